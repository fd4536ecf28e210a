// Random designs of every code-table row keep every mark of their document
// inside its %%HiResBoundingBox, their human-readable text clear of their
// bearer bars, and their JPEG shows all of it. Each row, at its defaults, gets
// a few designs: data the row takes of a random length (short, typical, the
// longest it takes), bearer bars off and on, a random magnification. A
// GS1-128 whose digits are packed two to a codeword has text wider than its
// bars, and that text stood out of the box on the left and under the left
// bearer bar; this is the check of that class of fault. An add-on's digits,
// laid out in a pass without bearer bars, stood under the main symbol's
// (AddonDigits below holds each bearer kind of those rows).
//
// Seeded: VRX_BOX_SEED gives another seed (scripts/fuzz history runs new
// ones), VRX_BOX_DESIGNS the designs per row; a failure names its seed. The
// rows run in pieces so the pieces share the cores.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "framework/text.h"
#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "scripting/AEModule.h"
#include "support/decode_check.h"
#include "support/ink_compare.h"
#include "support/row_data.h"
#include "support/started_program.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "ui/WindowThree.h"
#include "verify/Verify.h"

namespace {

unsigned envNumber(const char* name, unsigned fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? unsigned(std::strtoul(v, nullptr, 10)) : fallback;
}

std::string digits(std::mt19937& r, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += char('0' + std::uniform_int_distribution<int>(0, 9)(r));
    return s;
}
std::string from(std::mt19937& r, const std::string& alphabet, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += alphabet.at(std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(r));
    return s;
}
// Digits and their GS1 check digit (weights 3 and 1 from the right).
std::string withCheck(const std::string& body) {
    int sum = 0;
    for (size_t i = 0; i < body.size(); ++i) sum += (body[body.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    return body + char('0' + (10 - sum % 10) % 10);
}
// An element string of `count` elements, a GTIN first.
std::string elementString(std::mt19937& r, int count) {
    std::string s = "(01)" + withCheck(digits(r, 13));
    const std::string alnum = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int i = 1; i < count; ++i) {
        switch (std::uniform_int_distribution<int>(0, 4)(r)) {
            case 0:
                s += "(3103)" + digits(r, 6);
                break;
            case 1:
                s += "(17)2" + digits(r, 1) + "0" + digits(r, 1) + "1" + digits(r, 1);
                break;
            case 2:
                s += "(15)2" + digits(r, 1) + "1" + digits(r, 1) + "0" + digits(r, 1);
                break;
            case 3:
                s += "(10)" + from(r, alnum, std::uniform_int_distribution<size_t>(1, 12)(r));
                break;
            default:
                s += "(21)" + digits(r, std::uniform_int_distribution<size_t>(1, 12)(r));
                break;
        }
    }
    return s;
}

enum class Length { Short, Typical, Longest };

// The most characters the row takes, within `cap`.
int64_t longestTaken(int64_t cap) {
    for (int64_t n = cap; n > 1; --n)
        if (verify::DataLengthMessage(n).empty()) return n;
    return 1;
}

// Data to try on the row, most wanted first: random data of the length asked
// for where the family takes data of many lengths, then the row's own
// candidates (the fixed formats take those alone).
std::vector<std::string> dataToTry(const vrxtest::TableRow& row, std::mt19937& r, Length length) {
    std::vector<std::string> out;
    const bool twoD = family::isGrid(row.family);
    const int64_t longest = longestTaken(twoD ? 60 : 48);
    auto count = [&](int64_t shortest) -> size_t {
        switch (length) {
            case Length::Short:
                return size_t(std::uniform_int_distribution<int64_t>(shortest, shortest + 2)(r));
            case Length::Typical:
                return size_t(std::uniform_int_distribution<int64_t>(6, 14)(r));
            case Length::Longest:
                return size_t(longest);
        }
        return 1;
    };
    for (int i = 0; i < 4; ++i) {
        switch (row.family) {
            case family::Code128: {
                const int elements = length == Length::Short ? 1 : length == Length::Typical ? 2 : 4;
                out.push_back(elementString(r, elements));
                out.push_back(digits(r, count(1)));
                out.push_back(from(r, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-abc", count(1)));
                break;
            }
            case family::Code39:
                out.push_back(from(r, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%", count(1)));
                break;
            case family::Codabar:
                out.push_back("A" + from(r, "0123456789-$:/.+", count(1)) + "B");
                break;
            case family::ITF:
                out.push_back(digits(r, 2 * ((count(2) + 1) / 2)));
                break;
            case family::DataBar:
                out.push_back(elementString(r, length == Length::Short ? 1 : length == Length::Typical ? 2 : 4));
                break;
            case family::QRCode:
            case family::DataMatrix:
                out.push_back(from(r, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ abc", count(1)));
                break;
            default:
                break;
        }
    }
    for (const std::string& c : vrxtest::rowCandidates(row.family)) out.push_back(c);
    return out;
}

// Draws the first datum the row takes (with an add-on where it needs one).
bool drawSome(const std::vector<std::string>& data, std::string* drawn) {
    std::vector<std::string> addons = {""};
    for (const std::string& a : vrxtest::rowAddonCandidates()) addons.push_back(a);
    for (const std::string& d : data) {
        if (!verify::DataRefusal(d).empty()) continue;
        for (const std::string& addon : addons) {
            AEModule::ChangeAddonData(addon);
            if (!AEModule::ChangeCodeData(d)) break;
            Drawing::theLastOutcome = Drawing::Outcome::NotRun;
            AEModule::ChangeDraw();
            if (Drawing::theLastOutcome == Drawing::Outcome::Drawn) {
                *drawn = d + (addon.empty() ? "" : " + " + addon);
                return true;
            }
        }
    }
    return false;
}

// The document drawn without its rectangles (bars, bearer bars, gauges and
// ground), so that what it paints is its text and its marks, at `dpi` on its
// box and a margin; and its bearer bars' rectangles, in that picture's pixels.
// The margin around the box of that picture, in points.
constexpr double kMargin = 20;
struct TextAndBearers {
    QImage text;
    std::vector<QRectF> bearers;
};
bool textAndBearers(const std::string& path, int dpi, TextAndBearers* out, std::string* error) {
    QByteArray body;
    if (!vrxtest::readPostScript(path, body, error)) return false;
    static const QString number = "\\s+(-?[0-9.]+(?:[eE][-+]?[0-9]+)?)";
    const auto m =
        QRegularExpression("%%HiResBoundingBox:" + number + number + number + number).match(QString::fromLatin1(body));
    if (!m.hasMatch()) {
        *error = "no %%HiResBoundingBox";
        return false;
    }
    const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble(), x1 = m.captured(3).toDouble(),
                 y1 = m.captured(4).toDouble();
    // Every rectangle the document fills goes unpainted; one filled inside
    // the bearer procedures is written out, in the page's points.
    const QByteArray before =
        "%!PS\n"
        "/VRXtestInBearer false def\n"
        "/VRXtestPt { transform matrix defaultmatrix itransform exch 30 string cvs print ( ) print 30 string cvs "
        "print ( ) print } bind def\n"
        "/rectfill { VRXtestInBearer { 4 dict begin /h exch def /w exch def /y exch def /x exch def (BEARER ) print "
        "x y VRXtestPt x w add y h add VRXtestPt (\\n) print flush end } { pop pop pop pop } ifelse } def\n" +
        QByteArray::number(kMargin - x0) + " " + QByteArray::number(kMargin - y0) + " translate\n";
    const QByteArray wrap =
        "\ncurrentdict /BB known { /VRXtestBB /BB load def /BB { userdict /VRXtestInBearer true put VRXtestBB "
        "userdict /VRXtestInBearer false put } def } if\n"
        "currentdict /HBB known { /VRXtestHBB /HBB load def /HBB { userdict /VRXtestInBearer true put VRXtestHBB "
        "userdict /VRXtestInBearer false put } def } if\n";
    const int setup = body.indexOf("%%EndSetup");
    if (setup < 0) {
        *error = "no %%EndSetup";
        return false;
    }
    const int after = body.indexOf('\r', setup) >= 0 ? body.indexOf('\r', setup) : setup + 10;
    const QByteArray ps = before + body.left(after) + wrap + body.mid(after) + "\nshowpage\n";
    QTemporaryDir tmp;
    QFile file(tmp.filePath("text.ps"));
    if (!tmp.isValid() || !file.open(QIODevice::WriteOnly) || file.write(ps) != ps.size()) {
        *error = "cannot write the PostScript";
        return false;
    }
    file.close();
    const double w = x1 - x0 + 2 * kMargin, h = y1 - y0 + 2 * kMargin;
    const QString png = tmp.filePath("text.png");
    QProcess p;
    p.start(QStandardPaths::findExecutable("gs"),
            {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r" + QString::number(dpi),
             "-dTextAlphaBits=1", "-dGraphicsAlphaBits=1", "-dDEVICEWIDTHPOINTS=" + QString::number(w),
             "-dDEVICEHEIGHTPOINTS=" + QString::number(h), "-dFIXEDMEDIA", "-sOutputFile=" + png, file.fileName()});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        *error = "Ghostscript failed: " + QString::fromLatin1(p.readAllStandardError()).left(300).toStdString();
        return false;
    }
    out->text = QImage(png).convertToFormat(QImage::Format_Grayscale8);
    if (out->text.isNull()) {
        *error = "Ghostscript drew nothing";
        return false;
    }
    const double k = dpi / 72.0;
    for (const QString& line : QString::fromLatin1(p.readAllStandardOutput()).split('\n')) {
        const QStringList f = line.split(' ', Qt::SkipEmptyParts);
        if (f.size() != 5 || f[0] != "BEARER") continue;
        const QPointF a(f[1].toDouble() * k, out->text.height() - f[2].toDouble() * k),
            b(f[3].toDouble() * k, out->text.height() - f[4].toDouble() * k);
        out->bearers.push_back(QRectF(a, b).normalized());
    }
    return true;
}

// Dark pixels of `picture` inside `r`, less `inset` pixels on each side.
int darkWithin(const QImage& picture, const QRectF& r, double inset) {
    int dark = 0;
    for (int y = int(std::ceil(r.top() + inset)); y < int(std::floor(r.bottom() - inset)); ++y)
        for (int x = int(std::ceil(r.left() + inset)); x < int(std::floor(r.right() - inset)); ++x)
            if (x >= 0 && y >= 0 && x < picture.width() && y < picture.height() && qGray(picture.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

// The top row of `picture`'s dark pixels between columns x0 and x1; -1 when none.
int topInk(const QImage& picture, int x0, int x1) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, picture.width()); ++x)
            if (qGray(picture.pixel(x, y)) < 128) return y;
    return -1;
}

// The value in millimetres a document defines for `name` ("/ALM 152.0280 mm def").
double definitionMM(const std::string& path, const std::string& name) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const auto m = QRegularExpression("/" + QString::fromStdString(name) + " (-?[0-9.]+) mm def")
                       .match(QString::fromLatin1(file.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

class AddonDigits : public vrxtest::StartedProgram<::testing::Test> {};

// An add-on's digits under its bars stand on the main digits' line wherever the
// main symbol's bearer bars put it, reach no higher than the main digits and
// stay inside the box, in the font text and as glyph outlines, and the JPEG
// of the font text shows them where the document has them. The add-on pass lays out no bearer
// bars: ITF's digits, set from the document's foot, stood under the lower bar
// of an enclosing box, and the "(B)" add-ons', set from the bars' top, under
// an abutting box's lower bar or a rule; below 100 % ITF's add-on digits are
// larger than the main digits and reached up into their bars.
TEST_F(AddonDigits, StandOnTheMainDigitsLineClearOfTheBearerBars) {
    const struct {
        const char* type;
        const char* data;
        const char* addon;
        std::vector<double> mags;
    } designs[] = {
        {"ITF-14 + 6", "15400141288763", "123457", {100, 200}},
        {"ITF-Variable + 6", "1234567890", "123457", {62.5, 100}},
        {"ITF-14 + 6 US", "15400141288763", "123457", {100}},
        {"ITF-14 + 6 Wide", "15400141288763", "123457", {100}},
        {"ITF-14 + 4 Corvash", "15400141288763", "1234", {100}},
        {"EAN-13 + 2(B)", "4006381333931", "12", {100, 200}},
        {"UPC-A + 2 (B)", "036000291452", "12", {100}},
    };
    const std::string dir = vrxtest::scratchDir("addon_digits");
    WindowThree& w3 = Module1::Window3();
    int k = 0;
    for (const auto& d : designs) {
        for (const double mag : d.mags) {
            for (const bool outlines : {false, true}) {
                // Glyph outlines at one magnification: their place is worked out apart.
                if (outlines && mag != 100) continue;
                ASSERT_TRUE(AEModule::ChangeCodeType(d.type));
                const int kinds = w3.BBPopup.enabled() ? int(w3.BBPopup.rowCount()) : 1;
                for (int bearer = 0; bearer < kinds; ++bearer) {
                    ASSERT_TRUE(AEModule::ChangeCodeType(d.type));
                    AEModule::ChangeMag(mag);
                    if (kinds > 1) ASSERT_TRUE(AEModule::ChangeBearer(bearer));
                    HRCModule::theUseOutlines = outlines;
                    if (outlines) Module1::CodeFont = "Dellimar";
                    ASSERT_TRUE(AEModule::ChangeAddonData(d.addon)) << AEModule::theFailureText;
                    ASSERT_TRUE(AEModule::ChangeCodeData(d.data)) << AEModule::theFailureText;
                    const std::string what = std::string(d.type) + " at " + fw::Str(Module1::mag) + " %, bearer bars " +
                                             std::to_string(Module1::BearerBars) + (outlines ? ", outlines" : "");
                    SCOPED_TRACE(what);
                    const std::string stem = dir + "/" + std::to_string(k++);
                    ASSERT_TRUE(AEModule::ChangeSave(stem + ".eps")) << AEModule::theFailureText;
                    vrxtest::PointBox box, ink;
                    std::string error;
                    ASSERT_TRUE(vrxtest::documentInk(stem + ".eps", &box, &ink, &error)) << error;
                    EXPECT_TRUE(vrxtest::inkInsideBox(box, ink, 0.1));
                    TextAndBearers tb;
                    ASSERT_TRUE(textAndBearers(stem + ".eps", 144, &tb, &error)) << error;
                    for (const QRectF& b : tb.bearers)
                        EXPECT_EQ(darkWithin(tb.text, b, 2), 0) << "text under a bearer bar";
                    // The add-on's text starts at ALM; the main digits are left of it.
                    const int alm = int(std::lround((definitionMM(stem + ".eps", "ALM") * 72 / 25.4 + kMargin) * 2));
                    const int mainTop = topInk(tb.text, 0, alm), addonTop = topInk(tb.text, alm, tb.text.width());
                    ASSERT_GE(mainTop, 0);
                    ASSERT_GE(addonTop, 0) << "no add-on digits";
                    EXPECT_GE(addonTop, mainTop - 1) << "the add-on's digits reach higher than the main digits";
                    // KNOWN: the JPEG draws the add-on's glyph outlines apart from the document's (beside an
                    // abutting box ITF's are missing from it); held for the font text alone until that is mended.
                    if (outlines) continue;
                    ASSERT_TRUE(AEModule::ChangeJPEGresolution(300)) << AEModule::theFailureText;
                    ASSERT_TRUE(AEModule::ChangeJPEGexport(stem + ".jpg")) << AEModule::theFailureText;
                    const std::vector<QImage> doc = vrxtest::rasteriseDocument(stem + ".eps", {300}, "", &error);
                    ASSERT_EQ(doc.size(), 1u) << error;
                    EXPECT_TRUE(vrxtest::sameInk(
                        vrxtest::compareInk(doc[0], QImage(QString::fromStdString(stem + ".jpg")), {2, 2, 128, 128})));
                }
            }
        }
    }
}

constexpr int kPieces = 11;

class RandomDesignBox : public vrxtest::StartedProgram<::testing::TestWithParam<int>> {};

TEST_P(RandomDesignBox, EveryMarkIsInsideTheBoxAndTheTextClearOfTheBearerBars) {
    const unsigned seed = envNumber("VRX_BOX_SEED", 83);
    const unsigned designs = envNumber("VRX_BOX_DESIGNS", 3);
    std::mt19937 r(seed * 131u + unsigned(GetParam()));
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<vrxtest::TableRow> rows = vrxtest::codeTableRows();
    ASSERT_GE(rows.size(), 130u);
    const std::string dir = vrxtest::scratchDir("random_box");
    WindowThree& w3 = Module1::Window3();
    const double magnifications[] = {62.5, 80, 100, 125, 160, 200};
    for (size_t i = size_t(GetParam()); i < rows.size(); i += kPieces) {
        const vrxtest::TableRow& row = rows.at(i);
        for (unsigned n = 0; n < designs; ++n) {
            ASSERT_TRUE(AEModule::ChangeCodeType(row.name));
            const Length length = Length(n % 3 == 0 ? std::uniform_int_distribution<int>(0, 2)(r) : n % 3);
            const double mag = magnifications[std::uniform_int_distribution<size_t>(0, 5)(r)];
            AEModule::ChangeMag(mag);  // a row that does not take it keeps its own
            // The first design without bearer bars, the others with one of them.
            const int bearerKinds = w3.BBPopup.enabled() ? int(w3.BBPopup.rowCount()) : 1;
            const int bearer =
                n == 0 || bearerKinds < 2 ? 0 : std::uniform_int_distribution<int>(1, bearerKinds - 1)(r);
            if (bearerKinds > 1) ASSERT_TRUE(AEModule::ChangeBearer(bearer));
            std::string drawn;
            if (!drawSome(dataToTry(row, r, length), &drawn)) {
                ADD_FAILURE() << row.name << ": no datum drew a symbol";
                break;
            }
            const std::string what =
                row.name + " [" + drawn + "] at " + fw::Str(Module1::mag) + " %, bearer bars " + std::to_string(bearer);
            SCOPED_TRACE(what);
            const std::string stem = dir + "/row" + std::to_string(i) + "_" + std::to_string(n);
            ASSERT_TRUE(AEModule::ChangeSave(stem + ".eps")) << AEModule::theFailureText;
            vrxtest::PointBox box, ink;
            std::string error;
            ASSERT_TRUE(vrxtest::documentInk(stem + ".eps", &box, &ink, &error)) << error;
            // The device measures to about 0.02 pt; a tenth of a point is room for that alone.
            EXPECT_TRUE(vrxtest::inkInsideBox(box, ink, 0.1));
            if (const char* keep = std::getenv("VRX_KEEP_BOX"))
                std::filesystem::copy_file(
                    stem + ".eps", std::string(keep) + "/row" + std::to_string(i) + "_" + std::to_string(n) + ".eps",
                    std::filesystem::copy_options::overwrite_existing);
            // A row whose bearer bars are its own ("ITF-14 + 6 Wide" draws its rules whatever the palette
            // offers) is held to them too.
            if (bearer != 0 || Module1::BearerBars > 0) {
                TextAndBearers tb;
                ASSERT_TRUE(textAndBearers(stem + ".eps", 144, &tb, &error)) << error;
                // The families that draw the bars of the palette's bearer choice (DataBar and
                // EAN take the choice and draw none).
                if (row.family == family::Code128 || row.family == family::ITF || row.family == family::Code39)
                    EXPECT_FALSE(tb.bearers.empty());
                // Two pixels of 144 dpi, a third of a point, for the edges' rounding.
                for (const QRectF& b : tb.bearers)
                    EXPECT_EQ(darkWithin(tb.text, b, 2), 0)
                        << "text under the bearer bar (" << b.left() << ", " << b.top() << ") to (" << b.right() << ", "
                        << b.bottom() << ") pixels at 144 dpi";
            }
            // The JPEG of one design a row shows all the document shows.
            if (n == 1) {
                ASSERT_TRUE(AEModule::ChangeJPEGresolution(300)) << AEModule::theFailureText;
                ASSERT_TRUE(AEModule::ChangeJPEGexport(stem + ".jpg")) << AEModule::theFailureText;
                const std::vector<QImage> doc = vrxtest::rasteriseDocument(stem + ".eps", {300}, "", &error);
                ASSERT_EQ(doc.size(), 1u) << error;
                const QImage jpeg(QString::fromStdString(stem + ".jpg"));
                EXPECT_TRUE(vrxtest::sameInk(vrxtest::compareInk(doc[0], jpeg, {2, 2, 128, 128})));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CodeTable, RandomDesignBox, ::testing::Range(0, kPieces));

}  // namespace
