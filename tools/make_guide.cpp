// Writes the user guide the Help menu opens: the Markdown text of docs/ laid out
// as a PDF on A4 pages, with the pictures of the windows and the tables that
// make_guide_pictures took from the program. Run by the build; needs no display.
//   make_guide <guide.md> <parts folder> <out.pdf>
//
// A line "<!-- include: NAME -->" of the text is replaced by the Markdown of
// NAME in the parts folder; a picture "![...](NAME.png)" is read from there.
// A window's picture is printed at the size it has on a screen of 96 dpi (its
// PNG's resolution says how many of its pixels make one of that screen),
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
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <map>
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

// A heading of the outline: its text, its level (2 a section, 3 a part of
// one), the page it stands on (from 0) and its top in points from the page's foot.
struct OutlineEntry {
    QString title;
    int level = 2;
    int page = 0;
    double top = 0;
};

// A line of the contents: where it stands (page, rectangle in points) and
// where it leads (page, top in points).
struct PageLink {
    int page = 0;
    QRectF rect;
    int toPage = 0;
    double toTop = 0;
};

QByteArray pdfNumber(double v) { return QByteArray::number(v, 'f', 2); }

// A text of the outline as PDF writes any text: UTF-16 with its byte-order mark, in hex.
QByteArray pdfText(const QString& s) {
    QByteArray bytes("\xFE\xFF", 2);
    for (QChar c : s) {
        bytes += char(c.unicode() >> 8);
        bytes += char(c.unicode() & 0xFF);
    }
    return "<" + bytes.toHex().toUpper() + ">";
}

// The PDF's outline (bookmarks) and its contents lines' links, added to the
// file Qt wrote as an update at its end: the objects Qt wrote stay as they are,
// a new catalog names the outline, and the first page's list of annotations
// gets the links. False, with the reason, when the file is not as expected.
bool addOutlineAndLinks(const QString& path, const std::vector<OutlineEntry>& outline,
                        const std::vector<PageLink>& links, QString* why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return (*why = "cannot open " + path), false;
    const QByteArray pdf = file.readAll();
    const QString text = QString::fromLatin1(pdf);
    const auto tail = QRegularExpression(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$")).match(text);
    const qsizetype trailerAt = text.lastIndexOf(QStringLiteral("trailer"));
    if (!tail.hasMatch() || trailerAt < 0) return (*why = "no trailer"), false;
    const QString trailer = text.mid(trailerAt, tail.capturedStart() - trailerAt);
    auto field = [](const QString& in, const QString& pattern) {
        const auto m = QRegularExpression(pattern).match(in);
        return m.hasMatch() ? m.captured(1).toLongLong() : -1;
    };
    const qint64 size = field(trailer, "/Size (\\d+)"), root = field(trailer, "/Root (\\d+) 0 R");
    const qint64 info = field(trailer, "/Info (\\d+) 0 R");
    if (size <= 0 || root <= 0) return (*why = "no catalog in the trailer"), false;

    // The offsets of the objects, from the cross-reference table.
    std::map<qint64, qint64> offsets;
    {
        qsizetype at = qsizetype(tail.captured(1).toLongLong());
        if (text.mid(at, 4) != "xref") return (*why = "no cross-reference table"), false;
        at = text.indexOf('\n', at) + 1;
        const QRegularExpression section(QStringLiteral("^(\\d+) (\\d+)\\s*\\n"));
        for (;;) {
            const auto m = section.match(text.mid(at, 40));
            if (!m.hasMatch()) break;
            const qint64 first = m.captured(1).toLongLong(), count = m.captured(2).toLongLong();
            at += m.capturedLength();
            for (qint64 k = 0; k < count; ++k, at += 20)
                if (text.mid(at + 17, 1) == "n") offsets[first + k] = text.mid(at, 10).toLongLong();
        }
    }
    auto object = [&](qint64 n) -> QString {
        const auto o = offsets.find(n);
        if (o == offsets.end()) return {};
        const qsizetype from = text.indexOf(QStringLiteral(" obj"), qsizetype(o->second));
        const qsizetype to = text.indexOf(QStringLiteral("endobj"), from);
        return from < 0 || to < 0 ? QString() : text.mid(from + 4, to - from - 4).trimmed();
    };
    const QString catalog = object(root);
    const qint64 pagesTree = field(catalog, "/Pages (\\d+) 0 R");
    const auto kidsMatch = QRegularExpression(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]")).match(object(pagesTree));
    if (!catalog.startsWith("<<") || !kidsMatch.hasMatch()) return (*why = "no page tree"), false;
    std::vector<qint64> pageObjects;
    for (auto it = QRegularExpression(QStringLiteral("(\\d+) 0 R")).globalMatch(kidsMatch.captured(1)); it.hasNext();)
        pageObjects.push_back(it.next().captured(1).toLongLong());
    if (pageObjects.empty()) return (*why = "no pages"), false;
    auto pageRef = [&](int page) {
        return QByteArray::number(pageObjects.at(size_t(std::clamp<int>(page, 0, int(pageObjects.size()) - 1)))) +
               " 0 R";
    };
    auto destination = [&](int page, double top) {
        return "[" + pageRef(page) + " /XYZ null " + pdfNumber(top) + " null]";
    };

    qint64 next = size;
    std::vector<std::pair<qint64, QByteArray>> written;

    // The outline: the sections, each with its parts below it, open.
    const qint64 outlineRoot = next++;
    struct Item {
        qint64 number = 0;
        size_t entry = 0;
        std::vector<size_t> children;  // indexes into items
        qint64 parent = 0;
    };
    std::vector<Item> items;
    std::vector<size_t> top;
    for (size_t e = 0; e < outline.size(); ++e) {
        items.push_back({next++, e, {}, outlineRoot});
        if (outline.at(e).level == 3 && !top.empty()) {
            items.back().parent = items.at(top.back()).number;
            items.at(top.back()).children.push_back(items.size() - 1);
        } else {
            top.push_back(items.size() - 1);
        }
    }
    auto siblings = [&](const std::vector<size_t>& list) {
        for (size_t k = 0; k < list.size(); ++k) {
            const Item& item = items.at(list.at(k));
            const OutlineEntry& e = outline.at(item.entry);
            QByteArray o = "<<\n/Title " + pdfText(e.title) + "\n/Parent " + QByteArray::number(item.parent) + " 0 R\n";
            if (k > 0) o += "/Prev " + QByteArray::number(items.at(list.at(k - 1)).number) + " 0 R\n";
            if (k + 1 < list.size()) o += "/Next " + QByteArray::number(items.at(list.at(k + 1)).number) + " 0 R\n";
            if (!item.children.empty())
                o += "/First " + QByteArray::number(items.at(item.children.front()).number) + " 0 R\n/Last " +
                     QByteArray::number(items.at(item.children.back()).number) + " 0 R\n/Count " +
                     QByteArray::number(qint64(item.children.size())) + "\n";
            o += "/Dest " + destination(e.page, e.top) + "\n>>";
            written.emplace_back(item.number, o);
        }
    };
    siblings(top);
    for (const size_t t : top) siblings(items.at(t).children);
    QByteArray rootObject = "<<\n/Type /Outlines\n";
    if (!top.empty())
        rootObject += "/First " + QByteArray::number(items.at(top.front()).number) + " 0 R\n/Last " +
                      QByteArray::number(items.at(top.back()).number) + " 0 R\n";
    rootObject += "/Count " + QByteArray::number(qint64(items.size())) + "\n>>";
    written.emplace_back(outlineRoot, rootObject);

    // The catalog again, naming the outline and showing it when the guide opens.
    QString catalogBody = catalog.mid(2, catalog.lastIndexOf(">>") - 2);
    written.emplace_back(root, "<<" + catalogBody.toLatin1() + "/Outlines " + QByteArray::number(outlineRoot) +
                                   " 0 R\n/PageMode /UseOutlines\n>>");

    // The links, into the annotations of the pages they stand on.
    std::map<int, std::vector<qint64>> annotations;
    for (const PageLink& l : links) {
        const qint64 n = next++;
        annotations[l.page].push_back(n);
        written.emplace_back(n, "<<\n/Type /Annot\n/Subtype /Link\n/Rect [" + pdfNumber(l.rect.left()) + " " +
                                    pdfNumber(l.rect.top()) + " " + pdfNumber(l.rect.right()) + " " +
                                    pdfNumber(l.rect.bottom()) + "]\n/Border [0 0 0]\n/Dest " +
                                    destination(l.toPage, l.toTop) + "\n>>");
    }
    for (const auto& [page, numbers] : annotations) {
        QByteArray refs;
        for (qint64 n : numbers) refs += QByteArray::number(n) + " 0 R ";
        const qint64 pageObject = pageObjects.at(size_t(page));
        const QString dict = object(pageObject);
        const qint64 list = field(dict, "/Annots (\\d+) 0 R");
        if (list > 0) {
            const QString before = object(list);
            if (!before.startsWith('[') || !before.endsWith(']'))
                return (*why = "an annotation list is not an array"), false;
            written.emplace_back(list, "[ " + before.mid(1, before.size() - 2).trimmed().toLatin1() + " " + refs + "]");
        } else if (!dict.contains("/Annots") && dict.startsWith("<<")) {
            written.emplace_back(
                pageObject, "<<" + dict.mid(2, dict.lastIndexOf(">>") - 2).toLatin1() + "/Annots [ " + refs + "]\n>>");
        } else {
            return (*why = "the annotations of a page are not where expected"), false;
        }
    }

    // The update: its objects, their cross-reference entries, a trailer that
    // points back at the table before.
    QByteArray update = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
    std::map<qint64, qint64> at;
    for (const auto& [n, body] : written) {
        at[n] = pdf.size() + update.size();
        update += QByteArray::number(n) + " 0 obj\n" + body + "\nendobj\n";
    }
    const qint64 xrefAt = pdf.size() + update.size();
    update += "xref\n";
    for (const auto& [n, offset] : at)
        update += QByteArray::number(n) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    update += "trailer\n<<\n/Size " + QByteArray::number(next) + "\n/Root " + QByteArray::number(root) + " 0 R\n";
    if (info > 0) update += "/Info " + QByteArray::number(info) + " 0 R\n";
    update += "/Prev " + tail.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    if (!file.seek(pdf.size()) || file.write(update) != update.size() || !file.flush())
        return (*why = "cannot write " + path), false;
    return true;
}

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
    std::vector<OutlineEntry> outline;
    std::vector<PageLink> links;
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
                // The picture's own resolution says how many of its pixels make
                // one of a screen of 96 dpi (more than one: it stays sharp in print).
                const double perInch = picture.dotsPerMeterX() * 0.0254;
                const double pixelsAPoint = perInch >= 96 ? perInch / 96.0 : 1.0;
                const double width = picture.width() / pixelsAPoint, height = picture.height() / pixelsAPoint;
                const double widest = body.width() * 96.0 / dpi;
                const double scale = std::min(1.0, widest / width);
                image.setWidth(width * scale);
                image.setHeight(height * scale);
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

        std::vector<int> contentsLines;  // the blocks of the contents, in the order of their sections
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
                contentsLines.push_back(b.blockNumber());
            }
            doc.markContentsDirty(0, doc.characterCount());
        }

        // Where the PDF's outline and the contents' links lead: the top of each
        // heading of a section (##) or of a part of one (###), in points on its
        // page, whose origin is the page's lower left corner.
        const double pointsAPixel = 72.0 / dpi;
        const QRect full = pdf.pageLayout().fullRectPixels(dpi);
        auto pointsX = [&](double x) { return (page.left() + x) * pointsAPixel; };
        auto pointsY = [&](double y) { return (full.height() - page.top() - y) * pointsAPixel; };
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const int level = b.blockFormat().headingLevel();
            if (level != 2 && level != 3) continue;
            const QRectF r = doc.documentLayout()->blockBoundingRect(b);
            const int onPage = int(r.top() / body.height());
            outline.push_back({b.text().trimmed(), level, onPage, pointsY(r.top() - onPage * body.height())});
        }
        std::vector<size_t> sectionEntries;
        for (size_t e = 0; e < outline.size(); ++e)
            if (outline.at(e).level == 2) sectionEntries.push_back(e);
        for (size_t k = 0; k < contentsLines.size() && k < sectionEntries.size(); ++k) {
            const QTextBlock b = doc.findBlockByNumber(contentsLines.at(k));
            if (b.layout() == nullptr || b.layout()->lineCount() == 0) continue;
            const OutlineEntry& section = outline.at(sectionEntries.at(k));
            const QRectF line = b.layout()->lineAt(0).naturalTextRect().translated(b.layout()->position());
            const int onPage = int(line.top() / body.height());
            const double top = line.top() - onPage * body.height(), bottom = line.bottom() - onPage * body.height();
            links.push_back(
                {onPage,
                 QRectF(QPointF(pointsX(line.left()), pointsY(bottom)), QPointF(pointsX(line.right()), pointsY(top))),
                 section.page, section.top});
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
    {
        QString why;
        if (!addOutlineAndLinks(part, outline, links, &why)) {
            std::fprintf(stderr, "make_guide: the outline could not be added: %s\n", qPrintable(why));
            QFile::remove(part);
            return 1;
        }
    }
    QFile::remove(out);
    if (!QFile::rename(part, out)) {
        std::fprintf(stderr, "make_guide: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
