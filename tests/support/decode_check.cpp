#include "decode_check.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// zbar before ZXing: ZXing's error macros clash with zbar's C++ classes.
#include <zbar.h>
using namespace zbar;  // its C interface lives in this namespace under C++

#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>
#include <ZXing/Result.h>
#include <dmtx.h>

#include "framework/qt_access.h"

namespace vrxtest {
namespace {

// ---- texts and format names ----

bool validUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t more = c < 0x80                ? 0
                            : c >= 0xC2 && c < 0xE0 ? 1
                            : c >= 0xE0 && c < 0xF0 ? 2
                            : c >= 0xF0 && c < 0xF5 ? 3
                                                    : 9;
        if (more == 9 || (more > 0 && i + more >= s.size())) return false;
        for (size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += more + 1;
    }
    return true;
}

// Bytes as text: UTF-8 when they are UTF-8, else ISO 8859-1.
std::string asText(const std::string& bytes) {
    if (validUtf8(bytes)) return bytes;
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string squeezed(const std::string& name) {
    std::string s;
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ') s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool formatMatches(const std::string& wanted, const std::string& got) {
    return wanted.empty() || squeezed(wanted) == squeezed(got);
}

std::string zbarFormat(zbar_symbol_type_t type) {
    switch (type) {
        case ZBAR_EAN2:
            return "EAN-2";
        case ZBAR_EAN5:
            return "EAN-5";
        case ZBAR_EAN8:
            return "EAN-8";
        case ZBAR_UPCE:
            return "UPC-E";
        case ZBAR_ISBN10:
            return "ISBN-10";
        case ZBAR_UPCA:
            return "UPC-A";
        case ZBAR_EAN13:
        case ZBAR_ISBN13:
            return "EAN-13";
        case ZBAR_I25:
            return "ITF";
        case ZBAR_DATABAR:
            return "DataBar";
        case ZBAR_DATABAR_EXP:
            return "DataBarExpanded";
        case ZBAR_CODABAR:
            return "Codabar";
        case ZBAR_CODE39:
            return "Code39";
        case ZBAR_PDF417:
            return "PDF417";
        case ZBAR_QRCODE:
            return "QRCode";
        case ZBAR_SQCODE:
            return "SQCode";
        case ZBAR_CODE93:
            return "Code93";
        case ZBAR_CODE128:
            return "Code128";
        default:
            return zbar_get_symbol_name(type);
    }
}

// ---- the picture the decoders see ----

// 8-bit grey on white, with a light margin all round. The picture is laid on
// white and turned grey at its own size, then copied into the margin: the
// same pixels as painting it into the larger canvas, without compositing and
// converting the margin (up to ten times the picture for a band of bars).
QImage prepared(const QImage& image) {
    if (image.isNull()) return {};
    const int margin = std::max(20, static_cast<int>(0.1 * std::max(image.width(), image.height())));
    QImage grey;
    if (image.format() == QImage::Format_Grayscale8) {
        grey = image;
    } else {
        QImage flat(image.size(), QImage::Format_ARGB32);
        flat.fill(Qt::white);
        {
            QPainter p(&flat);
            p.drawImage(0, 0, image);
        }
        grey = flat.convertToFormat(QImage::Format_Grayscale8);
    }
    QImage canvas(image.width() + 2 * margin, image.height() + 2 * margin, QImage::Format_Grayscale8);
    canvas.fill(255);
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(canvas.scanLine(y + margin) + margin, grey.constScanLine(y), static_cast<size_t>(grey.width()));
    return canvas;
}

// ---- the three decoders ----

void readZXing(const QImage& grey, const std::string& format, std::vector<Reading>& out) {
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true).setTryRotate(true);
    if (!format.empty()) {
        const ZXing::BarcodeFormat f = ZXing::BarcodeFormatFromString(format);
        if (f != ZXing::BarcodeFormat::None) hints.setFormats(f);
        // ZXing 1.4 asserts when it compares two DataBar readings of one
        // picture (the rotated pass reads the symbol again): one pass, one reading.
        if (f == ZXing::BarcodeFormat::DataBar || f == ZXing::BarcodeFormat::DataBarExpanded)
            hints.setTryRotate(false).setMaxNumberOfSymbols(1);
    }
    // ZXing 1.4's down-scaling pass can fail on linear symbols: read the
    // picture as it is first, and down-scale only when that found nothing.
    for (bool downscale : {false, true}) {
        hints.setTryDownscale(downscale);
        const ZXing::Results results = ZXing::ReadBarcodes(view, hints);
        bool any = false;
        for (const auto& r : results) {
            if (!r.isValid()) continue;
            const auto& b = r.bytes();
            std::string bytes(reinterpret_cast<const char*>(b.data()), b.size());
            out.push_back({"zxing", ZXing::ToString(r.format()), asText(bytes)});
            any = true;
        }
        if (any) return;
    }
}

void collectZbar(const zbar_symbol_t* sym, std::vector<Reading>& out) {
    for (; sym; sym = zbar_symbol_next(sym)) {
        const zbar_symbol_type_t type = zbar_symbol_get_type(sym);
        if (type == ZBAR_COMPOSITE) {
            // A symbol with its add-on: report the parts.
            const zbar_symbol_set_t* parts = zbar_symbol_get_components(sym);
            if (parts) collectZbar(zbar_symbol_set_first_symbol(parts), out);
            continue;
        }
        std::string bytes(zbar_symbol_get_data(sym), zbar_symbol_get_data_length(sym));
        out.push_back({"zbar", zbarFormat(type), asText(bytes)});
    }
}

void readZbar(const QImage& grey, std::vector<Reading>& out) {
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    // Report UPC as UPC and read the add-ons, rather than folding them away.
    for (auto sym : {ZBAR_UPCA, ZBAR_UPCE, ZBAR_EAN2, ZBAR_EAN5})
        zbar_image_scanner_set_config(scanner, sym, ZBAR_CFG_ENABLE, 1);
#if VRX_TESTS_UNDER_ASAN
    // libzbar's own Codabar decoder (not built with the sanitizer) reads past
    // its 32-byte buffer in zbar_decode_width and then frees a pointer it did
    // not allocate, on some symbols: a fault of the library, not ours, which
    // AddressSanitizer stops the test for. Under the sanitizer zbar stays off
    // Codabar and ZXing reads it alone.
    zbar_image_scanner_set_config(scanner, ZBAR_CODABAR, ZBAR_CFG_ENABLE, 0);
#endif
    // zbar wants packed rows.
    const int w = grey.width(), h = grey.height();
    auto* data = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * h));
    for (int y = 0; y < h; ++y) std::memcpy(data + static_cast<size_t>(y) * w, grey.constScanLine(y), w);
    zbar_image_t* img = zbar_image_create();
    zbar_image_set_format(img, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(img, w, h);
    zbar_image_set_data(img, data, static_cast<unsigned long>(w) * h, zbar_image_free_data);
    if (zbar_scan_image(scanner, img) > 0) collectZbar(zbar_image_first_symbol(img), out);
    zbar_image_destroy(img);
    zbar_image_scanner_destroy(scanner);
}

void readDmtx(const QImage& grey, std::vector<Reading>& out) {
    // libdmtx wants packed rows, top row first (a mirrored symbol does not read).
    const int w = grey.width(), h = grey.height();
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) std::memcpy(pixels.data() + static_cast<size_t>(y) * w, grey.constScanLine(y), w);
    DmtxImage* img = dmtxImageCreate(pixels.data(), w, h, DmtxPack8bppK);
    if (!img) return;
    DmtxDecode* dec = dmtxDecodeCreate(img, 1);
    if (dec) {
        // A picture without a Data Matrix can keep the search busy for minutes.
        DmtxTime timeout = dmtxTimeAdd(dmtxTimeNow(), 15000);
        if (DmtxRegion* reg = dmtxRegionFindNext(dec, &timeout)) {
            if (DmtxMessage* msg = dmtxDecodeMatrixRegion(dec, reg, DmtxUndefined)) {
                std::string bytes(reinterpret_cast<const char*>(msg->output), msg->outputIdx);
                out.push_back({"dmtx", "DataMatrix", asText(bytes)});
                dmtxMessageDestroy(&msg);
            }
            dmtxRegionDestroy(&reg);
        }
        dmtxDecodeDestroy(&dec);
    }
    dmtxImageDestroy(&img);
}

// ---- a decoder's own failure ----

// ZXing is built with its assertions on, and some pictures fail one of them
// deep inside its readers (comparing two DataBar readings, a detector's
// sampling grid): the assertion aborts the whole test program, and a run of a
// thousand designs ends without a word about the symbol. Each decoder reads in
// a child process of its own and hands its readings back through a pipe.
void putText(std::string& to, const std::string& s) {
    const uint32_t n = static_cast<uint32_t>(s.size());
    to.append(reinterpret_cast<const char*>(&n), sizeof n);
    to += s;
}

bool takeText(const std::string& from, size_t& at, std::string& s) {
    uint32_t n = 0;
    if (from.size() - at < sizeof n) return false;
    std::memcpy(&n, from.data() + at, sizeof n);
    at += sizeof n;
    if (from.size() - at < n) return false;
    s = from.substr(at, n);
    at += n;
    return true;
}

}  // namespace

std::vector<Reading> readApart(const std::string& decoder, const std::function<void(std::vector<Reading>&)>& read) {
    std::vector<Reading> out;
    int ends[2];
    if (pipe(ends) != 0) {
        read(out);
        return out;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        read(out);
        return out;
    }
    if (child == 0) {
        close(ends[0]);
        // An abort here leaves no core file behind.
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::vector<Reading> found;
        read(found);
        std::string bytes;
        for (const Reading& r : found) {
            putText(bytes, r.decoder);
            putText(bytes, r.format);
            putText(bytes, r.text);
        }
        for (size_t at = 0; at < bytes.size();) {
            const ssize_t n = write(ends[1], bytes.data() + at, bytes.size() - at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) _exit(2);
            at += static_cast<size_t>(n);
        }
        _exit(0);  // no destructors, no exit handlers: they belong to the test program
    }
    close(ends[1]);
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            bytes.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR)
            break;
    }
    close(ends[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "decode support: %s ended %s %d; its readings are left out\n", decoder.c_str(),
                     WIFSIGNALED(status) ? "by signal" : "with status",
                     WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
        return out;
    }
    Reading r;
    for (size_t at = 0; takeText(bytes, at, r.decoder) && takeText(bytes, at, r.format) && takeText(bytes, at, r.text);)
        out.push_back(r);
    return out;
}

namespace {

// ---- files ----

uint32_t le32(const QByteArray& b, int at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + k]);
    return v;
}

QImage runGhostscript(const QStringList& args, std::string* error) {
    const QString gs = QStandardPaths::findExecutable("gs");
    if (gs.isEmpty()) {
        if (error) *error = "Ghostscript (gs) is not installed: run scripts/setup";
        return {};
    }
    QProcess p;
    p.start(gs, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        if (error) *error = "Ghostscript did not finish";
        return {};
    }
    const QByteArray png = p.readAllStandardOutput();
    QImage image;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !image.loadFromData(png, "PNG")) {
        if (error)
            *error = "Ghostscript failed (exit " + std::to_string(p.exitCode()) +
                     "): " + p.readAllStandardError().left(400).toStdString();
        return {};
    }
    return image;
}

}  // namespace

std::string describe(const std::vector<Reading>& readings) {
    if (readings.empty()) return "nothing";
    std::ostringstream s;
    for (size_t i = 0; i < readings.size(); ++i)
        s << (i ? "\n" : "") << readings[i].format << " \"" << readings[i].text << "\" (" << readings[i].decoder << ")";
    return s.str();
}

std::vector<Reading> readPicture(const QImage& image, const std::string& format,
                                 const std::function<bool(const Reading&)>& enough) {
    std::vector<Reading> out;
    const QImage grey = prepared(image);
    if (grey.isNull()) return out;
    auto keptOnly = [&] {
        if (!format.empty())
            out.erase(std::remove_if(out.begin(), out.end(),
                                     [&](const Reading& r) { return !formatMatches(format, r.format); }),
                      out.end());
        return out;
    };
    auto done = [&] {
        return enough && std::any_of(out.begin(), out.end(),
                                     [&](const Reading& r) { return formatMatches(format, r.format) && enough(r); });
    };
    // Each decoder reads apart (see readApart), so that a failed assertion
    // of one costs only its own reading.
    auto apart = [&](const char* decoder, const std::function<void(std::vector<Reading>&)>& read) {
        const std::vector<Reading> got = readApart(decoder, read);
        out.insert(out.end(), got.begin(), got.end());
    };
    apart("ZXing", [&](std::vector<Reading>& to) { readZXing(grey, format, to); });
    if (done()) return keptOnly();
    apart("zbar", [&](std::vector<Reading>& to) { readZbar(grey, to); });
    if (done()) return keptOnly();
    // libdmtx is the slow one on pictures without a Data Matrix: only when
    // Data Matrix is asked for, or nothing else was read.
    if (format.empty() ? out.empty() : formatMatches(format, "DataMatrix"))
        apart("libdmtx", [&](std::vector<Reading>& to) { readDmtx(grey, to); });
    return keptOnly();
}

std::vector<Reading> readPicture(const QImage& image, const std::string& format) {
    return readPicture(image, format, nullptr);
}

std::vector<Reading> readPicture(const fw::Picture& picture, const std::string& format) {
    return readPicture(fw::qimage(picture), format);
}

::testing::AssertionResult decodePictureCheck(const QImage& image, const std::string& expected,
                                              const std::string& format) {
    if (image.isNull()) return ::testing::AssertionFailure() << "an empty picture";
    const auto readings = readPicture(image, format);
    const bool found = std::any_of(readings.begin(), readings.end(), [&](const Reading& r) {
        return r.text == expected && formatMatches(format, r.format);
    });
    auto result = found ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
    result << "expected \"" << expected << "\"" << (format.empty() ? "" : " as " + format) << ", read:\n"
           << describe(readings);
    return result;
}

::testing::AssertionResult decodePictureCheck(const fw::Picture& picture, const std::string& expected,
                                              const std::string& format) {
    return decodePictureCheck(fw::qimage(picture), expected, format);
}

QImage rasterise(const std::string& path, int dpi, std::string* error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = "cannot open " + path;
        return {};
    }
    const QByteArray head = file.read(32);
    const QString res = "-r" + QString::number(dpi);
    const QStringList common{"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", res, "-sOutputFile=-"};

    if (head.startsWith("%PDF")) {
        file.close();
        return runGhostscript(
            common + QStringList{"-dUseCropBox", "-dFirstPage=1", "-dLastPage=1", QString::fromStdString(path)}, error);
    }
    if (head.startsWith("%!") || head.startsWith("\xC5\xD0\xD3\xC6")) {
        QString ps = QString::fromStdString(path);
        QTemporaryDir tmp;
        if (head.startsWith("\xC5\xD0\xD3\xC6")) {
            // The DOS EPS header: the PostScript is a slice of the file.
            if (head.size() < 12) {
                if (error) *error = "a DOS EPS header cut short";
                return {};
            }
            const uint32_t offset = le32(head, 4), length = le32(head, 8);
            if (static_cast<qint64>(offset) + length > file.size()) {
                if (error) *error = "the DOS EPS header points past the end of the file";
                return {};
            }
            file.seek(offset);
            const QByteArray body = file.read(length);
            ps = tmp.filePath("body.eps");
            QFile out(ps);
            if (!tmp.isValid() || !out.open(QIODevice::WriteOnly) || out.write(body) != body.size()) {
                if (error) *error = "cannot write the PostScript part of " + path;
                return {};
            }
        }
        file.close();
        // The page is the bounding box; the margin is added around the picture.
        return runGhostscript(common + QStringList{"-dEPSCrop", ps}, error);
    }
    file.close();
    QImage image(QString::fromStdString(path));
    if (image.isNull() && error) *error = "not a picture the tests can read: " + path;
    return image;
}

bool readPostScript(const std::string& path, QByteArray& body, std::string* error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    body = file.readAll();
    if (body.startsWith("\xC5\xD0\xD3\xC6")) {
        const uint32_t offset = body.size() >= 12 ? le32(body, 4) : 0, length = body.size() >= 12 ? le32(body, 8) : 0;
        if (body.size() < 12 || static_cast<qint64>(offset) + length > body.size()) {
            if (error) *error = "a damaged DOS EPS header";
            return false;
        }
        body = body.mid(offset, length);
    }
    return true;
}

QImage rasteriseAroundBox(const std::string& path, int dpi, int margin, QRect* box, std::string* error) {
    QByteArray body;
    if (!readPostScript(path, body, error)) return {};
    static const QRegularExpression boxLine("%%BoundingBox:\\s*(-?\\d+)\\s+(-?\\d+)\\s+(-?\\d+)\\s+(-?\\d+)");
    const auto m = boxLine.match(QString::fromLatin1(body));
    if (!m.hasMatch()) {
        if (error) *error = "no %%BoundingBox in " + path;
        return {};
    }
    const int x0 = m.captured(1).toInt(), y0 = m.captured(2).toInt(), x1 = m.captured(3).toInt(),
              y1 = m.captured(4).toInt();
    QTemporaryDir tmp;
    const QString ps = tmp.filePath("body.eps");
    QFile out(ps);
    if (!tmp.isValid() || !out.open(QIODevice::WriteOnly) || out.write(body) != body.size()) {
        if (error) *error = "cannot write the PostScript part of " + path;
        return {};
    }
    out.close();
    const int w = x1 - x0 + 2 * margin, h = y1 - y0 + 2 * margin;
    const QImage page =
        runGhostscript({"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r" + QString::number(dpi),
                        "-dTextAlphaBits=1", "-dGraphicsAlphaBits=1", "-dDEVICEWIDTHPOINTS=" + QString::number(w),
                        "-dDEVICEHEIGHTPOINTS=" + QString::number(h), "-dFIXEDMEDIA", "-sOutputFile=-", "-c",
                        QString::number(margin - x0) + " " + QString::number(margin - y0) + " translate", "-f", ps},
                       error);
    if (box && !page.isNull()) {
        const double k = dpi / 72.0;
        *box =
            QRect(QPoint(int(std::floor(margin * k)), int(std::floor(page.height() - (margin + y1 - y0) * k))),
                  QPoint(int(std::ceil((margin + x1 - x0) * k)) - 1, int(std::ceil(page.height() - margin * k)) - 1));
    }
    return page;
}

bool documentInk(const std::string& path, PointBox* box, PointBox* ink, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    QByteArray body;
    if (!readPostScript(path, body, error)) return false;
    // Four numbers after a header word, as in "%%HiResBoundingBox: 0 0 132.8 78.6".
    static const QString number = "\\s+(-?[0-9.]+(?:[eE][-+]?[0-9]+)?)";
    auto boxAfter = [&](const QString& text, const QString& word, PointBox* out) {
        const auto m = QRegularExpression(word + ":" + number + number + number + number).match(text);
        if (!m.hasMatch()) return false;
        *out = {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()};
        return true;
    };
    PointBox stated;
    if (!boxAfter(QString::fromLatin1(body), "%%HiResBoundingBox", &stated))
        return fail("no %%HiResBoundingBox in " + path);
    const QString gs = QStandardPaths::findExecutable("gs");
    if (gs.isEmpty()) return fail("Ghostscript (gs) is not installed: run scripts/setup");
    // The device sees only what falls on its page: the document is drawn a
    // margin in from the page's lower left and on a page that holds the
    // widest symbol, so ink left of or below the box is measured too. So
    // moved, the text is no EPS file to Ghostscript any more, which would end
    // its page for it.
    constexpr double kMargin = 200;
    const QByteArray moved = "%!PS\n" + QByteArray::number(kMargin) + " " + QByteArray::number(kMargin) +
                             " translate\n" + body + "\nshowpage\n";
    QTemporaryDir tmp;
    const QString ps = tmp.filePath("body.eps");
    QFile out(ps);
    if (!tmp.isValid() || !out.open(QIODevice::WriteOnly) || out.write(moved) != moved.size())
        return fail("cannot write the PostScript part of " + path);
    out.close();
    QProcess p;
    // Without its glyph cache: a small glyph drawn from the cache measures up
    // to a tenth of a point wider than its outline (an 8-point bold Courier
    // "A" 0.1 pt to the left), drawn from its outline it measures as the bars do.
    p.start(gs, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dNOCACHE", "-sDEVICE=bbox", "-dFIXEDMEDIA",
                 "-dDEVICEWIDTHPOINTS=3000", "-dDEVICEHEIGHTPOINTS=3000", ps});
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return fail("Ghostscript did not finish");
    }
    // The device writes its result where messages go.
    const QString said = QString::fromLatin1(p.readAllStandardError());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return fail("Ghostscript failed (exit " + std::to_string(p.exitCode()) + "): " + said.left(400).toStdString());
    PointBox painted;
    if (!boxAfter(said, "%%HiResBoundingBox", &painted))
        return fail("Ghostscript measured nothing: " + said.left(400).toStdString());
    if (!(painted.x1 > painted.x0 && painted.y1 > painted.y0)) return fail(path + " paints nothing");
    if (box) *box = stated;
    if (ink) *ink = {painted.x0 - kMargin, painted.y0 - kMargin, painted.x1 - kMargin, painted.y1 - kMargin};
    return true;
}

::testing::AssertionResult inkInsideBox(const PointBox& box, const PointBox& ink, double allowance) {
    std::string over;
    auto side = [&](bool outside, const char* name, double by) {
        if (outside) over += std::string(over.empty() ? "" : ", ") + name + " by " + std::to_string(by) + " pt";
    };
    side(ink.x0 < box.x0 - allowance, "left", box.x0 - ink.x0);
    side(ink.y0 < box.y0 - allowance, "bottom", box.y0 - ink.y0);
    side(ink.x1 > box.x1 + allowance, "right", ink.x1 - box.x1);
    side(ink.y1 > box.y1 + allowance, "top", ink.y1 - box.y1);
    if (over.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "ink from (" << ink.x0 << ", " << ink.y0 << ") to (" << ink.x1 << ", "
                                         << ink.y1 << ") points, box (" << box.x0 << ", " << box.y0 << ") to ("
                                         << box.x1 << ", " << box.y1 << "): over the " << over;
}

std::vector<DocumentDrawing> drawDocuments(const std::vector<std::string>& paths, int dpi, int margin,
                                           bool whiteIsInk) {
    std::vector<DocumentDrawing> out(paths.size());
    static const QString number = "\\s+(-?[0-9.]+(?:[eE][-+]?[0-9]+)?)";
    static const QRegularExpression hiRes("%%HiResBoundingBox:" + number + number + number + number);
    auto boxOf = [](const QRegularExpressionMatch& m) {
        return PointBox{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                        m.captured(4).toDouble()};
    };
    const QString gs = QStandardPaths::findExecutable("gs");
    QTemporaryDir tmp;
    if (gs.isEmpty() || !tmp.isValid()) {
        for (auto& d : out)
            d.error = gs.isEmpty() ? "Ghostscript (gs) is not installed: run scripts/setup" : "no temporary folder";
        return out;
    }
    // Each document on a page of its own, inside a save and restore of its own
    // (a document's PostScript ends what it began).
    std::vector<QByteArray> bodies(paths.size());
    std::vector<size_t> drawn;
    for (size_t i = 0; i < paths.size(); ++i) {
        std::string why;
        if (!readPostScript(paths[i], bodies[i], &why)) {
            out[i].error = why;
            continue;
        }
        const auto m = hiRes.match(QString::fromLatin1(bodies[i]));
        if (!m.hasMatch()) {
            out[i].error = "no %%HiResBoundingBox in " + paths[i];
            continue;
        }
        out[i].box = boxOf(m);
        drawn.push_back(i);
    }
    auto run = [&](const QStringList& args, const QByteArray& ps, QString* said) {
        QFile f(tmp.filePath("pages.ps"));
        if (!f.open(QIODevice::WriteOnly) || f.write(ps) != ps.size()) return false;
        f.close();
        QProcess p;
        p.start(gs, QStringList{"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE"} + args + QStringList{f.fileName()});
        if (!p.waitForFinished(600000)) {
            p.kill();
            p.waitForFinished();
            return false;
        }
        *said = QString::fromLatin1(p.readAllStandardError());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    // The ink: the documents a margin in from the lower left of a page that
    // holds the tallest bars (see documentInk).
    constexpr double kInkMargin = 200;
    auto measure = [&](const std::vector<size_t>& which) {
        QByteArray ps = "%!PS\n";
        for (size_t i : which)
            ps += "save " + QByteArray::number(kInkMargin) + " " + QByteArray::number(kInkMargin) + " translate\n" +
                  bodies[i] + "\nrestore showpage\n";
        QString said;
        // Glyphs drawn from their outlines, not the glyph cache (see documentInk).
        QStringList args = {"-dNOCACHE", "-sDEVICE=bbox", "-dFIXEDMEDIA", "-dDEVICEWIDTHPOINTS=8000",
                            "-dDEVICEHEIGHTPOINTS=8000"};
        if (whiteIsInk) args << "-dWhiteIsOpaque";
        if (!run(args, ps, &said)) return false;
        std::vector<PointBox> found;
        for (auto it = hiRes.globalMatch(said); it.hasNext();) found.push_back(boxOf(it.next()));
        if (found.size() != which.size()) return false;
        for (size_t j = 0; j < which.size(); ++j) {
            const PointBox& b = found[j];
            DocumentDrawing& d = out[which[j]];
            if (!(b.x1 > b.x0 && b.y1 > b.y0)) {
                d.error = paths[which[j]] + " paints nothing";
                continue;
            }
            d.ink = {b.x0 - kInkMargin, b.y0 - kInkMargin, b.x1 - kInkMargin, b.y1 - kInkMargin};
            d.ok = true;
        }
        return true;
    };
    if (!measure(drawn))
        for (size_t i : drawn)
            if (!measure({i})) out[i].error = "Ghostscript failed on " + paths[i];
    if (dpi <= 0) return out;
    // The pictures: each page the size of its document's box and the margin.
    auto picture = [&](const std::vector<size_t>& which) {
        QByteArray ps = "%!PS\n";
        for (size_t i : which) {
            const PointBox& b = out[i].box;
            const double w = std::ceil(b.x1 - b.x0) + 2 * margin, h = std::ceil(b.y1 - b.y0) + 2 * margin;
            ps += "<< /PageSize [" + QByteArray::number(w) + " " + QByteArray::number(h) + "] >> setpagedevice\n" +
                  "save " + QByteArray::number(margin - b.x0) + " " + QByteArray::number(margin - b.y0) +
                  " translate\n" + bodies[i] + "\nrestore showpage\n";
        }
        for (const QString& old : QDir(tmp.path()).entryList({"page-*.png"})) QFile::remove(tmp.filePath(old));
        QString said;
        if (!run({"-sDEVICE=pnggray", "-r" + QString::number(dpi), "-dTextAlphaBits=1", "-dGraphicsAlphaBits=1",
                  "-sOutputFile=" + tmp.filePath("page-%05d.png")},
                 ps, &said))
            return false;
        for (size_t j = 0; j < which.size(); ++j) {
            QImage page(tmp.filePath(QString::asprintf("page-%05d.png", int(j + 1))));
            if (page.isNull()) return false;
            out[which[j]].picture = page;
        }
        return true;
    };
    std::vector<size_t> measured;
    for (size_t i : drawn)
        if (out[i].ok) measured.push_back(i);
    if (!picture(measured))
        for (size_t i : measured)
            if (!picture({i})) {
                out[i].ok = false;
                out[i].error = "Ghostscript could not draw " + paths[i];
            }
    return out;
}

::testing::AssertionResult decodeCheck(const std::string& path, const std::string& expected, const std::string& format,
                                       int dpi) {
    std::string error;
    const QImage image = rasterise(path, dpi, &error);
    if (image.isNull()) return ::testing::AssertionFailure() << path << ": " << error;
    auto result = decodePictureCheck(image, expected, format);
    result << "\nin " << path;
    return result;
}

std::string scratchDir(const std::string& name) {
    namespace fs = std::filesystem;
    // Inside this process's own test home (see test_main.cpp): tests running
    // side by side may pick the same name without deleting each other's files.
    const char* home = std::getenv("HOME");
    fs::path base = home && *home ? fs::path(home) : fs::path(VRX_BUILD_DIR);
    fs::path dir = base / "scratch" / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir.string();
}

}  // namespace vrxtest
