#include "support/ink_compare.h"

#include "support/decode_check.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vrxtest {

namespace {

// A PostScript string literal of a file name.
QString psString(QString s) {
    s.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)");
    return "(" + s + ")";
}

// One bit a pixel, row by row; pixel (x, y) is stored at (x + pad, y + pad).
struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> bits;
    int pad = 0;
    bool at(int x, int y) const {
        x += pad, y += pad;
        return x >= 0 && y >= 0 && x < w && y < h && bits[size_t(y) * size_t(w) + size_t(x)];
    }
};

Mask inkOf(const QImage& grey, int below) {
    Mask m{grey.width(), grey.height(), std::vector<uint8_t>(size_t(grey.width()) * size_t(grey.height()))};
    for (int y = 0; y < m.h; ++y) {
        const uchar* p = grey.constScanLine(y);
        for (int x = 0; x < m.w; ++x) m.bits[size_t(y) * size_t(m.w) + size_t(x)] = p[x] < below;
    }
    return m;
}

// Every pixel within `reach` of ink (a square), rows then columns, on a mask
// `reach` wider on every side: ink at the picture's edge covers the pixels
// just past it.
Mask grown(const Mask& m, int reach) {
    const int r = reach, W = m.w + 2 * r, H = m.h + 2 * r;
    Mask across{W, H, std::vector<uint8_t>(size_t(W) * size_t(H)), r}, out = across;
    for (int y = -r; y < m.h + r; ++y)
        for (int x = -r; x < m.w + r; ++x) {
            bool any = false;
            for (int u = -reach; u <= reach && !any; ++u) any = m.at(x + u, y);
            across.bits[size_t(y + r) * size_t(W) + size_t(x + r)] = any;
        }
    for (int y = -r; y < m.h + r; ++y)
        for (int x = -r; x < m.w + r; ++x) {
            bool any = false;
            for (int v = -reach; v <= reach && !any; ++v) any = across.at(x, y + v);
            out.bits[size_t(y + r) * size_t(W) + size_t(x + r)] = any;
        }
    return out;
}

QRect bounds(const Mask& m) {
    QRect r;
    for (int y = 0; y < m.h; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < m.w; ++x)
            if (m.bits[size_t(y) * size_t(m.w) + size_t(x)]) {
                if (first < 0) first = x;
                last = x;
            }
        if (first >= 0) r |= QRect(first, y, last - first + 1, 1);
    }
    return r;
}

// Ink of `from` not covered by `cover` seen at an offset; `to` maps a pixel of
// `from` to one of `cover`, `where` is reported in document pixels.
int uncovered(const Mask& from, const Mask& cover, QPoint to, QPoint where, QRect* at) {
    int n = 0;
    for (int y = 0; y < from.h; ++y)
        for (int x = 0; x < from.w; ++x)
            if (from.bits[size_t(y) * size_t(from.w) + size_t(x)] && !cover.at(x + to.x(), y + to.y())) {
                ++n;
                if (at) *at |= QRect(x + where.x(), y + where.y(), 1, 1);
            }
    return n;
}

}  // namespace

std::string text(const QRect& r) {
    if (r.isEmpty()) return "(nowhere)";
    return "(" + std::to_string(r.left()) + ", " + std::to_string(r.top()) + ") to (" + std::to_string(r.right()) +
           ", " + std::to_string(r.bottom()) + ")";
}

std::vector<QImage> rasteriseDocument(const std::string& epsPath, const std::vector<int>& dpis,
                                      const std::string& pdfPath, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::vector<QImage>();
    };
    QByteArray body;
    if (!readPostScript(epsPath, body, error)) return {};
    static const QString number = "\\s+(-?[0-9.]+(?:[eE][-+]?[0-9]+)?)";
    auto m =
        QRegularExpression("%%HiResBoundingBox:" + number + number + number + number).match(QString::fromLatin1(body));
    if (!m.hasMatch())
        m = QRegularExpression("%%BoundingBox:" + number + number + number + number).match(QString::fromLatin1(body));
    if (!m.hasMatch()) return fail("no bounding box in " + epsPath);
    const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble(), x1 = m.captured(3).toDouble(),
                 y1 = m.captured(4).toDouble();
    if (!(x1 > x0 && y1 > y0)) return fail("an empty bounding box in " + epsPath);

    QTemporaryDir tmp;
    if (!tmp.isValid()) return fail("no temporary folder");
    const QString eps = tmp.filePath("document.eps");
    QFile out(eps);
    if (!out.open(QIODevice::WriteOnly) || out.write(body) != body.size()) return fail("cannot copy " + epsPath);
    out.close();
    const QString gs = QStandardPaths::findExecutable("gs");
    if (gs.isEmpty()) return fail("Ghostscript (gs) is not installed: run scripts/setup");

    // One page per resolution, the box as the page, the document inside a
    // save/restore with its own showpage turned off, as a page layout program
    // places an EPS.
    QString program = "/vrxpage { /vrxdpi exch def << /HWResolution [ vrxdpi vrxdpi ] /PageSize [ " +
                      QString::number(x1 - x0, 'f', 6) + " " + QString::number(y1 - y0, 'f', 6) +
                      " ] >> setpagedevice "
                      "save userdict begin /showpage {} def " +
                      QString::number(-x0, 'f', 6) + " " + QString::number(-y0, 'f', 6) + " translate " +
                      psString(eps) + " run end restore showpage } bind def ";
    for (int dpi : dpis) program += QString::number(dpi) + " vrxpage ";
    QStringList permits{"--permit-file-read=" + tmp.path() + "/"};
    if (!pdfPath.empty() && !dpis.empty()) {
        // The PDF's page is the document's box already.
        program += "<< /HWResolution [ " + QString::number(dpis.front()) + " dup ] >> setpagedevice " +
                   psString(QString::fromStdString(pdfPath)) + " run ";
        permits << "--permit-file-read=" + QString::fromStdString(pdfPath);
    }
    QProcess p;
    p.start(gs, QStringList{"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-dTextAlphaBits=1",
                            "-dGraphicsAlphaBits=1", "-sOutputFile=" + tmp.filePath("page%d.png")} +
                    permits + QStringList{"-c", program});
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return fail("Ghostscript did not finish");
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return fail("Ghostscript failed (exit " + std::to_string(p.exitCode()) +
                    "): " + p.readAllStandardError().left(400).toStdString() +
                    p.readAllStandardOutput().left(400).toStdString());
    std::vector<QImage> pages;
    const size_t wanted = dpis.size() + (pdfPath.empty() || dpis.empty() ? 0 : 1);
    for (size_t k = 1; k <= wanted; ++k) {
        QImage page(tmp.filePath("page" + QString::number(k) + ".png"));
        if (page.isNull())
            return fail("Ghostscript drew " + std::to_string(k - 1) + " of " + std::to_string(wanted) + " pages");
        pages.push_back(page);
    }
    return pages;
}

InkComparison compareInk(const QImage& document, const QImage& picture, const InkOptions& o) {
    const QImage dg = document.convertToFormat(QImage::Format_Grayscale8);
    const QImage pg = picture.convertToFormat(QImage::Format_Grayscale8);
    const Mask d = inkOf(dg, o.dark), p = inkOf(pg, o.dark);
    const Mask dCover = grown(d, o.reach),
               pCover = grown(o.faintPicture == o.dark ? p : inkOf(pg, o.faintPicture), o.reach);
    InkComparison best;
    int bestCount = std::numeric_limits<int>::max();
    for (int dy = -o.maxShift; dy <= o.maxShift; ++dy)
        for (int dx = -o.maxShift; dx <= o.maxShift; ++dx) {
            const QPoint s(dx, dy);
            // A document pixel q is shown by picture pixel q - s.
            const int missing = uncovered(d, pCover, -s, {}, nullptr);
            if (missing > bestCount) continue;
            const int extra = uncovered(p, dCover, s, s, nullptr);
            // Ties go to the offset nearest the origin.
            const int count = missing + extra;
            if (count < bestCount || (count == bestCount && dx * dx + dy * dy < best.shift.x() * best.shift.x() +
                                                                                    best.shift.y() * best.shift.y())) {
                bestCount = count;
                best.shift = s;
            }
        }
    best.missing = uncovered(d, pCover, -best.shift, {}, &best.missingWhere);
    best.extra = uncovered(p, dCover, best.shift, best.shift, &best.extraWhere);
    best.documentBounds = bounds(d);
    best.pictureBounds = bounds(p);
    best.documentInk = int(std::count(d.bits.begin(), d.bits.end(), 1));
    best.pictureInk = int(std::count(p.bits.begin(), p.bits.end(), 1));
    return best;
}

::testing::AssertionResult sameInk(const InkComparison& c) {
    if (c.documentInk > 0 && c.missing == 0 && c.extra == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << c.missing << " of the document's " << c.documentInk
                                         << " dark pixels missing, " << text(c.missingWhere) << "; " << c.extra
                                         << " of the picture's " << c.pictureInk << " extra, " << text(c.extraWhere)
                                         << " (document ink " << text(c.documentBounds) << ", picture ink "
                                         << text(c.pictureBounds) << ", picture offset " << c.shift.x() << ", "
                                         << c.shift.y() << ")";
}

::testing::AssertionResult sameColours(const QImage& document, const QImage& picture, const InkComparison& c,
                                       int tolerance) {
    const QImage d = document.convertToFormat(QImage::Format_RGB32), p = picture.convertToFormat(QImage::Format_RGB32);
    // Pixels whose whole neighbourhood is dark (or light) in both: edges are
    // left out, where smoothing and compression mix the two.
    double sum[2][2][3] = {};
    int count[2] = {};
    for (int y = 1; y + 1 < d.height(); ++y)
        for (int x = 1; x + 1 < d.width(); ++x) {
            const int px = x - c.shift.x(), py = y - c.shift.y();
            if (px < 1 || py < 1 || px + 1 >= p.width() || py + 1 >= p.height()) continue;
            int darkCount = 0;
            for (int v = -1; v <= 1; ++v)
                for (int u = -1; u <= 1; ++u) {
                    darkCount += qGray(d.pixel(x + u, y + v)) < 128;
                    darkCount += qGray(p.pixel(px + u, py + v)) < 128;
                }
            if (darkCount != 0 && darkCount != 18) continue;
            const int k = darkCount ? 0 : 1;
            const QRgb a = d.pixel(x, y), b = p.pixel(px, py);
            sum[k][0][0] += qRed(a), sum[k][0][1] += qGreen(a), sum[k][0][2] += qBlue(a);
            sum[k][1][0] += qRed(b), sum[k][1][1] += qGreen(b), sum[k][1][2] += qBlue(b);
            ++count[k];
        }
    const char* names[] = {"ink", "ground"};
    for (int k = 0; k < 2; ++k) {
        if (count[k] == 0) continue;
        for (int ch = 0; ch < 3; ++ch) {
            const double a = sum[k][0][ch] / count[k], b = sum[k][1][ch] / count[k];
            if (std::abs(a - b) > tolerance)
                return ::testing::AssertionFailure()
                       << "the " << names[k] << " is (" << int(sum[k][1][0] / count[k]) << ", "
                       << int(sum[k][1][1] / count[k]) << ", " << int(sum[k][1][2] / count[k]) << ") in the picture, ("
                       << int(sum[k][0][0] / count[k]) << ", " << int(sum[k][0][1] / count[k]) << ", "
                       << int(sum[k][0][2] / count[k]) << ") in the document";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace vrxtest
