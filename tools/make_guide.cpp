// Writes the user guide the Help menu opens: the Markdown text of docs/ laid out
// as a PDF on A4 pages, with the pictures of the windows and the tables that
// make_guide_pictures took from the program. Run by the build; needs no display.
//   make_guide <guide.md> <parts folder> <out.pdf>
//
// A line "<!-- include: NAME -->" of the text is replaced by the Markdown of
// NAME in the parts folder; a picture "![...](NAME.png)" is read from there.
// A window's picture is printed at the size it has on a screen of 96 dpi,
// narrowed to the text's width where it is wider.

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

// The offscreen platform's notes on what it cannot do for a window (raise it,
// size hints) and on a missing runtime folder say nothing about the guide.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg &&
        (message.startsWith("This plugin does not support") || message.contains("XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

// What stands for a section's page number until the pages are known.
const QString kPagePlaceholder = QStringLiteral("  (page)");

QString readText(const QString& path, bool* ok) {
    QFile in(path);
    *ok = in.open(QIODevice::ReadOnly);
    return *ok ? QString::fromUtf8(in.readAll()) : QString();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_guide GUIDE.md PARTS-FOLDER OUT.pdf\n");
        return 2;
    }
    qInstallMessageHandler(quietQt);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString parts = QString::fromLocal8Bit(argv[2]);
    bool ok = false;
    QString text = readText(QString::fromLocal8Bit(argv[1]), &ok);
    if (!ok) {
        std::fprintf(stderr, "make_guide: cannot read %s\n", argv[1]);
        return 1;
    }
    const QRegularExpression include(QStringLiteral("^<!-- include: ([A-Za-z0-9_.-]+) -->$"),
                                     QRegularExpression::MultilineOption);
    for (auto m = include.match(text); m.hasMatch(); m = include.match(text)) {
        const QString part = readText(parts + "/" + m.captured(1), &ok);
        if (!ok) {
            std::fprintf(stderr, "make_guide: cannot read the part %s\n", qPrintable(m.captured(1)));
            return 1;
        }
        text.replace(m.capturedStart(), m.capturedLength(), part);
    }
    // "<!-- contents -->" becomes the list of the sections (the "## " headings
    // after it, outside code), each with a page number filled in once laid out.
    const QString contentsMark = QStringLiteral("<!-- contents -->");
    const qsizetype contentsAt = text.indexOf(contentsMark);
    QStringList sections;
    if (contentsAt >= 0) {
        bool code = false;
        for (const QString& line : text.mid(contentsAt).split('\n')) {
            if (line.startsWith("```"))
                code = !code;
            else if (!code && line.startsWith("## "))
                sections << line.mid(3).trimmed();
        }
        QString list;
        for (const QString& s : sections) list += "- " + s + kPagePlaceholder + "\n";
        text.replace(contentsAt, contentsMark.size(), list);
    }

    // Written beside the target and renamed, so a failed run never leaves half a guide.
    const QString out = QString::fromLocal8Bit(argv[3]);
    const QString part = out + ".part";
    {
        QPdfWriter pdf(part);
        pdf.setTitle("VRX User Guide");
        pdf.setCreator("VRX");
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 16),
                                      QPageLayout::Millimeter));
        pdf.setResolution(300);
        const int dpi = pdf.resolution();

        QTextDocument doc;
        doc.documentLayout()->setPaintDevice(&pdf);
        doc.setDefaultFont(QFont("DejaVu Sans", 10));
        doc.setBaseUrl(QUrl::fromLocalFile(QFileInfo(parts).absoluteFilePath() + "/"));
        doc.setMarkdown(text);
        const QRect page = pdf.pageLayout().paintRectPixels(dpi);
        const int footer = dpi / 4;
        const QSizeF body(page.width(), page.height() - footer);
        doc.setPageSize(body);

        // The pictures at their screen size (96 dpi), no wider than the text. The
        // layout takes an image's size in pixels of 96 dpi and scales it to the
        // page's resolution itself. The sizes are found first and set after: a
        // format changed while the fragments are walked leaves the text after it
        // unlaid.
        std::vector<std::pair<int, QTextImageFormat>> sized;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (!f.charFormat().isImageFormat()) continue;
                QTextImageFormat image = f.charFormat().toImageFormat();
                const QImage picture(QUrl(doc.baseUrl()).resolved(QUrl(image.name())).toLocalFile());
                if (picture.isNull()) {
                    std::fprintf(stderr, "make_guide: cannot read the picture %s\n", qPrintable(image.name()));
                    return 1;
                }
                const double widest = body.width() * 96.0 / dpi;
                const double scale = std::min(1.0, widest / picture.width());
                image.setWidth(picture.width() * scale);
                image.setHeight(picture.height() * scale);
                for (int at = f.position(); at < f.position() + f.length(); ++at) sized.emplace_back(at, image);
            }
        }
        for (const auto& [at, image] : sized) {
            QTextCursor c(&doc);
            c.setPosition(at);
            c.setPosition(at + 1, QTextCursor::KeepAnchor);
            c.setCharFormat(image);
        }
        // The tables across the text's width, with room around the words.
        for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
            auto* table = qobject_cast<QTextTable*>(frame);
            if (table == nullptr) continue;
            QTextTableFormat f = table->format();
            f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            f.setCellPadding(3);  // pixels of 96 dpi, as the pictures'
            // The code types' tables: the variants' names want the room.
            if (table->columns() == 5) {
                const double share[] = {38, 10, 24, 10, 18};
                QList<QTextLength> widths;
                for (double w : share) widths << QTextLength(QTextLength::PercentageLength, w);
                f.setColumnWidthConstraints(widths);
            }
            f.setCellSpacing(0);
            f.setBorderCollapse(true);
            f.setBorderBrush(QColor(150, 150, 150));
            table->setFormat(f);
        }
        doc.markContentsDirty(0, doc.characterCount());

        // The contents have the first page to themselves, so that the page
        // numbers filled into them move nothing after them.
        if (!sections.isEmpty()) {
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
                if (b.blockFormat().headingLevel() != 2) continue;
                QTextBlockFormat f = b.blockFormat();
                f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(b).setBlockFormat(f);
                break;
            }
        }

        // A heading goes with what follows it: one that would end a page alone
        // starts the next page, until none does.
        for (bool moved = true; moved;) {
            moved = false;
            auto* layout = doc.documentLayout();
            for (QTextBlock b = doc.begin(); b.isValid() && b.next().isValid(); b = b.next()) {
                if (b.blockFormat().headingLevel() == 0) continue;
                const int page = int(layout->blockBoundingRect(b).top() / body.height());
                const int next = int(layout->blockBoundingRect(b.next()).bottom() / body.height());
                if (next == page || b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) continue;
                QTextBlockFormat f = b.blockFormat();
                f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                QTextCursor(b).setBlockFormat(f);
                moved = true;
                break;
            }
        }

        if (!sections.isEmpty()) {
            std::vector<int> pages;
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
                if (b.blockFormat().headingLevel() == 2)
                    pages.push_back(int(doc.documentLayout()->blockBoundingRect(b).top() / body.height()) + 1);
            size_t next = 0;
            for (QTextBlock b = doc.begin(); b.isValid() && next < pages.size(); b = b.next()) {
                if (!b.text().endsWith(kPagePlaceholder)) continue;
                QTextCursor c(b);
                c.setPosition(b.position() + b.length() - 1 - int(kPagePlaceholder.size()));
                c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
                c.insertText(QString("  %1").arg(pages.at(next++)));
            }
            doc.markContentsDirty(0, doc.characterCount());
        }

        // Pictures go into the PDF losslessly (compressed with Flate): a
        // window's flat colours compress far better so than as JPEG, and stay sharp.
        QPainter p(&pdf);
        p.setRenderHint(QPainter::LosslessImageRendering);
        const int pages = doc.pageCount();
        for (int i = 0; i < pages; ++i) {
            if (i > 0) pdf.newPage();
            p.save();
            p.translate(0, -i * body.height());
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = QRectF(0, i * body.height(), body.width(), body.height());
            p.setClipRect(ctx.clip);
            doc.documentLayout()->draw(&p, ctx);
            p.restore();
            p.setFont(QFont("DejaVu Sans", 8));
            p.setPen(QColor(90, 90, 90));
            p.drawText(QRectF(0, body.height(), body.width(), footer), Qt::AlignRight | Qt::AlignBottom,
                       QString("VRX User Guide  %1").arg(i + 1));
        }
        p.end();
    }
    QFile::remove(out);
    if (!QFile::rename(part, out)) {
        std::fprintf(stderr, "make_guide: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
