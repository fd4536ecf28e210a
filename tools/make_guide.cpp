// Writes the user guide the Help menu opens: the Markdown text of docs/ laid out
// as a PDF on A4 pages. Run by the build; needs no display.
//   make_guide <guide.md> <out.pdf>

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_guide GUIDE.md OUT.pdf\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_guide: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument doc;
    doc.setMarkdown(QString::fromUtf8(in.readAll()));

    // Written beside the target and renamed, so a failed run never leaves half a guide.
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QString part = out + ".part";
    {
        QPdfWriter pdf(part);
        pdf.setTitle("VRX User Guide");
        pdf.setCreator("VRX");
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                      QPageLayout::Millimeter));
        pdf.setResolution(300);
        doc.setDefaultFont(QFont("DejaVu Sans", 10));
        doc.print(&pdf);
    }
    QFile::remove(out);
    if (!QFile::rename(part, out)) {
        std::fprintf(stderr, "make_guide: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
