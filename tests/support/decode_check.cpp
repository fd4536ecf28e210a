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
#include <vector>
#include <stdexcept>
#include <cstring>
#include <filesystem>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "framework/qt_access.h"
#include "support/other_user.h"

extern char** environ;

namespace vrxtest {
namespace {

// ---- format names ----

std::string squeezed(const std::string& name) {
    std::string s;
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ') s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool formatMatches(const std::string& wanted, const std::string& got) {
    return wanted.empty() || squeezed(wanted) == squeezed(got);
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

// ---- a decoder's own failure ----

// ZXing is built with its assertions on, and some pictures fail one of them
// deep inside its readers (comparing two DataBar readings, a detector's
// sampling grid): the assertion aborts the program it runs in, and a run of a
// thousand designs would end without a word about the symbol. So each decoder
// reads in a new process of its own, the program decode_apart (support/
// decode_apart.cpp), started with an argument list (never a fork of this
// threaded process), and hands its readings back through a pipe.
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

// The picture as the reader's standard input: a file in memory, so that a
// reader that ends before it has read it all blocks nothing.
int pictureInput(const QImage& grey) {
    const int fd = ::memfd_create("vrx-picture", MFD_CLOEXEC);
    if (fd < 0) return -1;
    bool ok = true;
    for (int y = 0; ok && y < grey.height(); ++y) {
        const char* row = reinterpret_cast<const char*>(grey.constScanLine(y));
        for (size_t at = 0, n = static_cast<size_t>(grey.width()); ok && at < n;) {
            const ssize_t put = ::write(fd, row + at, n - at);
            if (put < 0 && errno == EINTR) continue;
            ok = put > 0;
            if (ok) at += static_cast<size_t>(put);
        }
    }
    if (!ok || ::lseek(fd, 0, SEEK_SET) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::vector<Reading> failedRead(const std::string& decoder, const std::string& why) {
    std::fprintf(stderr, "decode support: %s %s; its readings are left out\n", decoder.c_str(), why.c_str());
    return {};
}

}  // namespace

std::vector<Reading> readApart(const std::string& decoder, const std::string& format, const QImage& image) {
    const QImage grey =
        image.format() == QImage::Format_Grayscale8 ? image : image.convertToFormat(QImage::Format_Grayscale8);
    const int input = pictureInput(grey);
    if (input < 0) return failedRead(decoder, std::string("had no picture: ") + std::strerror(errno));
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input);
        return failedRead(decoder, std::string("had no pipe: ") + std::strerror(errno));
    }
    // Everything the new process is handed is made before it starts.
    std::vector<std::string> words = {VRX_DECODE_APART, decoder, format, std::to_string(grey.width()),
                                      std::to_string(grey.height())};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    pid_t child = -1;
    const int started = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input);
    ::close(output[1]);
    if (started != 0) {
        ::close(output[0]);
        return failedRead(decoder, "could not be started (" + words[0] + "): " + std::strerror(started));
    }
    // The deadline only ends a hang (libdmtx bounds its own search to 15 s).
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    std::string bytes;
    char buffer[65536];
    bool ended = false, late = false;
    while (!ended && !late) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            late = true;
            break;
        }
        pollfd wait{output[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        const ssize_t n = ::read(output[0], buffer, sizeof buffer);
        if (n > 0)
            bytes.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            ended = true;
    }
    ::close(output[0]);
    int status = 0;
    if (late) {
        ::kill(child, SIGKILL);
        waitForChild(child, &status, 10);
        return failedRead(decoder, "had not ended after two minutes");
    }
    if (!waitForChild(child, &status, 10)) return failedRead(decoder, "had not ended after its output");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return failedRead(decoder, std::string("ended ") + (WIFSIGNALED(status) ? "by signal " : "with status ") +
                                       std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status)));
    std::vector<Reading> out;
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
    auto apart = [&](const char* decoder) {
        const std::vector<Reading> got = readApart(decoder, format, grey);
        out.insert(out.end(), got.begin(), got.end());
    };
    apart("ZXing");
    if (done()) return keptOnly();
    apart("zbar");
    if (done()) return keptOnly();
    // libdmtx is the slow one on pictures without a Data Matrix: only when
    // Data Matrix is asked for, or nothing else was read.
    if (format.empty() ? out.empty() : formatMatches(format, "DataMatrix")) apart("libdmtx");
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

std::string runtimeFolder() {
    namespace fs = std::filesystem;
    static std::vector<std::string> made;
    static const bool removing = [] {
        std::atexit([] {
            std::error_code ec;
            for (const std::string& dir : made) fs::remove_all(dir, ec);
        });
        return true;
    }();
    (void)removing;
    std::string pattern = (fs::temp_directory_path() / "vrx-run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no runtime folder: " + pattern);
    made.push_back(pattern);
    return pattern;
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
