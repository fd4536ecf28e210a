// The human-readable text of the EAN family as the EAN maker draws it with the
// real text table: every digit sits in its place under (or beside) the bars,
// no text runs into the bars or off the symbol box, the ISBN/ISSN line stands
// above the bars, the PostScript names the face that stands in for the text's
// font, and the symbol with its text still reads.
//
// The text pixels are those of the text picture itself (Drawing::thePass.theHRCpict,
// which the maker lays over the symbol), so bars and text can be told apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/fonts.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "render/HRCModule.h"
#include "state/HRCTables.h"
#include "app/APP.h"
#include "render/SymbolPostScript.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "batch/BatchState.h"
#include "render/Pass.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/linear/ISBNModule.h"
#include "render/VectorModule.h"
#include "resources/ResourceText.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/makers/EANMaker.h"
#include "render/layouts/LayoutDispatcher.h"
#include "support/symbol_setup.h"

using namespace BarPatternModule;

namespace {

constexpr double kPointFac = 72.0 / 25.4;

// A digit box in modules from the left edge of the bars (right end exclusive).
struct Box {
    double from, to;
};

struct Case {
    const char* label;
    int64_t family, sub;
    const char* name;  // code type, as in the tables
    const char* data;
    const char* decoded;
    std::vector<Box> digits;  // boxes of the digits below the bars
    std::vector<Box> guards;  // guard bars, which no digit may touch
    double barModules;
    const char* above;       // text expected above the bars ("" none)
    int64_t addonChars = 0;  // main pass of a symbol with an add-on
};

std::vector<Box> run(double first, int n, double pitch = 7) {
    std::vector<Box> out;
    for (int k = 0; k < n; ++k) out.push_back({first + pitch * k, first + pitch * (k + 1)});
    return out;
}

std::vector<Box> join(std::vector<Box> a, const std::vector<Box>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The standard's layout: EAN-13 leading digit left of the left guard, two
// groups of six between the guards; EAN-8 two groups of four; UPC-A its outer
// digits outside the guards; UPC-E the number system left, the check digit
// right of the bars.
const std::vector<Box> kEan13Digits = join(join({{-9, -1}}, run(3, 6)), run(50, 6));
const std::vector<Box> kEan13Guards = {{0, 3}, {45, 50}, {92, 95}};

const Case kCases[] = {
    {"ean13", 1, 1, "EAN-13", "4006381333931", "4006381333931", kEan13Digits, kEan13Guards, 95, ""},
    {"ean8", 1, 2, "EAN-8", "96385074", "96385074", join(run(3, 4), run(36, 4)), {{0, 3}, {31, 36}, {64, 67}}, 67, ""},
    {"upca",
     4,
     1,
     "UPC-A",
     "036000291452",
     "036000291452",
     join(join(join({{-9, -1}}, run(10, 5)), run(50, 5)), {{96, 104}}),
     {{0, 10}, {45, 50}, {85, 95}},
     95,
     ""},
    {"upce",
     4,
     4,
     "UPC-E",
     "1234565",
     "01234565",
     join(join({{-9, -1}}, run(3, 6)), {{52, 60}}),
     {{0, 3}, {45, 51}},
     51,
     ""},
    {"isbn13", 3, 1, "ISBN 13", "978-0-306-40615-7", "9780306406157", kEan13Digits, kEan13Guards, 95,
     "ISBN 978-0-306-40615-7"},
    {"issn", 8, 1, "ISSN", "0317-847100", "9770317847001", kEan13Digits, kEan13Guards, 95, "ISSN 0317-8471"},
    // Two lines above the bars: the ISBN-13 and the ISBN-10 under it.
    {"isbn13dual", 3, 3, "ISBN 13 + 5 Dual", "978-0-306-40615-7", "9780306406157", kEan13Digits, kEan13Guards, 95,
     "ISBN 978-0-306-40615-7", 5},
};

std::string validCharsOf(int64_t family) {
    std::string found;
    for (const std::string& line : fw::SplitB(res::_x_validChars::validChars(), "\r"))
        if (fw::NthFieldB(line, "\t", 1) == fw::Str(family)) found = fw::NthFieldB(line, "\t", 2);
    return found;
}

std::string codeTableColumn(const std::string& name, int64_t column) {
    for (const std::string& line : fw::SplitB(res::_x_CodeDat::CodeDat(), "\r"))
        if (fw::eq(fw::NthFieldB(line, "\t", 2), name)) return fw::NthFieldB(line, "\t", column);
    return "";
}

struct Param {
    const Case* c;
    double mag;
};

std::string paramName(const ::testing::TestParamInfo<Param>& info) {
    return std::string(info.param.c->label) + "_" + fw::Str(int64_t(info.param.mag));
}

class EanTextBase : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsModule::thePointFac = kPointFac;
        SettingsModule::theScale = 2;
        HRCModule::thePictScale = 2;
        Module1::theCR = "\r";
        Module1::theSep = "\t";
        Module1::myheight = 22.85;
        Module1::BarHeightSelected = true;
        Module1::ShortGuardBars = 0;
        Module1::ShortCentreBars = 0;
        Module1::ShortAddon = 0;
        Module1::AddonMinChars = 0;
        Module1::LMI = 0;
        Module1::BearerBars = 0;
        Module1::Hguages = 0;
        Module1::ShowLabel = 1;
        Module1::myBarColor = fw::colors::Black;
        Module1::MyBGColor = fw::colors::White;
        for (int c = 0; c <= 3; ++c) EPSModule::theFontStyles.at(0, c) = "0";
        VectorModule::VectorDefaults(Drawing::thePass.vector);
        APP::XtraQZ = 0;
        Drawing::thePass.theUvSB = true;
        // The text table as the program reads it at start, and the code type's
        // record and fonts as loading its parameters sets them.
        Module1::HRCDataVar = res::_x_theHRCData::theHRCData();
        display = fw::Picture::create(600, 400, 32);
    }

    bool draw(const Case& c, double mag, int64_t addonState = 0) {
        Module1::mag = mag;
        Module1::CodeTypeNumber = c.family;
        Module1::SubTypeNumber = c.sub;
        Module1::CodeTypeName = c.name;
        HRCModule::theHRCinfo = HRCModule::myHRCparser(c.family, c.name);
        if (HRCModule::theHRCinfo.empty()) return false;
        Module1::HRCFixedFont = fw::NthFieldB(HRCModule::theHRCinfo, "\t", 13);
        Module1::HRCCodeFont = fw::NthFieldB(HRCModule::theHRCinfo, "\t", c.family == 8 ? 57 : 21);
        Module1::CodeFont = Module1::HRCCodeFont;
        Module1::LabelFont = codeTableColumn(c.name, 19);
        Drawing::thePass.theAddonState = addonState;
        if (addonState == 0) Module1::AddonMinChars = c.addonChars;
        Drawing::thePass.data = c.data;
        Drawing::thePass.validChars = validCharsOf(c.family);
        Drawing::thePass.postScript.text.clear();
        const int64_t w = myWidthCalc(vrxtest::handed(), c.family, c.sub);
        if (w <= 0) return false;
        // Room below the code box, so text running past it would show.
        Drawing::thePass.theOSpict = fw::Picture::create(
            w, static_cast<int64_t>(std::trunc(Drawing::thePass.layout.codeBoxHeight * 2 + 12 * module())), 32);
        return makeEAN(display->graphics(), vrxtest::handed(), c.family, c.sub);
    }

    double module() const { return Drawing::thePass.layout.xDimension * Module1::mag / 100 * 2; }

    fw::PicturePtr display;
};

class EanText : public EanTextBase, public ::testing::WithParamInterface<Param> {};

// Text pixels: dark, opaque pixels of the text picture.
bool isText(const fw::Picture& p, int64_t x, int64_t y) {
    const fw::Color c = p.Pixel(x, y);
    return c.Alpha() > 127 && c.Red() < 128;
}

int64_t textIn(const fw::Picture& p, double x0, double x1, double y0, double y1) {
    int64_t n = 0;
    // Every pixel the rectangle touches.
    for (int64_t y = std::max<int64_t>(0, int64_t(std::floor(y0)));
         y < std::min<int64_t>(p.Height(), int64_t(std::ceil(y1))); ++y)
        for (int64_t x = std::max<int64_t>(0, int64_t(std::floor(x0)));
             x < std::min<int64_t>(p.Width(), int64_t(std::ceil(x1))); ++x)
            if (isText(p, x, y)) ++n;
    return n;
}

TEST_P(EanText, DigitsSitUnderTheBarsBetweenTheGuardsAndTheSymbolReads) {
    const Case& c = *GetParam().c;
    const double mag = GetParam().mag;
    ASSERT_TRUE(draw(c, mag));
    ASSERT_TRUE(Drawing::thePass.theHRCpict);
    const fw::Picture& text = *Drawing::thePass.theHRCpict;

    const double u = module();
    const double left = Drawing::thePass.layout.qzLeft + Drawing::thePass.layout.bbLeft;
    const double top = Drawing::thePass.layout.qzTop + Drawing::thePass.layout.bbTop;
    const double bottom = top + Drawing::thePass.layout.barBoxHeight * 2;  // foot of the ordinary bars
    const double guardFoot = bottom + 5 * u;
    const double boxW = Drawing::thePass.layout.codeBoxWidth * 2, boxH = Drawing::thePass.layout.codeBoxHeight * 2;
    auto at = [&](double modules) { return left + modules * u; };

    // Every digit has ink in its box under the bars, reaching no lower than the
    // guards' foot plus a digit's height.
    const double digitRoom = 3.4 * mag / 100 * kPointFac * 2;
    for (size_t k = 0; k < c.digits.size(); ++k) {
        const Box& b = c.digits.at(k);
        EXPECT_GT(textIn(text, at(b.from) + 1, at(b.to) - 1, bottom, guardFoot + digitRoom), 0)
            << "digit " << k + 1 << " of " << c.label;
    }
    // No text runs into the bars: nothing between their top and half a module
    // below the foot of the ordinary bars (the standard leaves a module there);
    // nothing on the guards' extension.
    EXPECT_EQ(textIn(text, at(0), at(c.barModules), top, bottom + u / 2), 0) << "text inside the bars";

    // Each digit stands in the middle of its symbol character: over the
    // 7-module characters, the ink leaves as much room on the left as on the
    // right (single digits differ by their shapes, so the mean is taken).
    double leftRoom = 0, rightRoom = 0;
    int64_t inner = 0;
    for (const Box& b : c.digits) {
        if (b.to - b.from != 7) continue;
        int64_t x0 = -1, x1 = -1;
        for (int64_t x = int64_t(std::ceil(at(b.from))); x < int64_t(at(b.to)); ++x)
            if (textIn(text, double(x), double(x + 1), bottom, boxH) > 0) {
                if (x0 < 0) x0 = x;
                x1 = x + 1;
            }
        if (x0 < 0) continue;
        leftRoom += (double(x0) - at(b.from)) / u;
        rightRoom += (at(b.to) - double(x1)) / u;
        ++inner;
    }
    ASSERT_GT(inner, 0);
    // Positions land on whole pixels: allow half a pixel besides 0.4 module.
    EXPECT_NEAR(leftRoom / double(inner), rightRoom / double(inner), 0.4 + 0.5 / u)
        << "digits off the middle of their characters";
    // Half a module of clearance: a digit nearer than that runs into the
    // guard as soon as the ink spreads.
    for (const Box& g : c.guards)
        EXPECT_EQ(textIn(text, at(g.from - 0.5), at(g.to + 0.5), bottom, guardFoot), 0)
            << "text on the guard at module " << g.from;

    // The text above the bars: present across the bars, clear of them.
    if (*c.above)
        EXPECT_GT(textIn(text, at(0), at(c.barModules), 0, top), 0) << "no line above the bars";
    else
        EXPECT_EQ(textIn(text, 0, boxW, 0, top), 0) << "text above the bars";

    // Nothing is cut off: the text keeps clear of the code box's edges (the
    // box is what the EPS bounding box and the exports take).
    EXPECT_EQ(textIn(text, 0, boxW, boxH - 1, text.Height()), 0) << "text at the foot of the code box";
    EXPECT_EQ(textIn(text, 0, 1, 0, boxH), 0) << "text at the left edge";
    EXPECT_EQ(textIn(text, boxW - 1, boxW, 0, boxH), 0) << "text at the right edge";
    EXPECT_EQ(textIn(text, 0, boxW, 0, 1), 0) << "text at the top edge";

    // The digits are OCR-B about 2.75 mm high at 100 %: measure the first
    // digit under the left half.
    const Box& d = c.digits.at(1);
    int64_t y0 = -1, y1 = -1;
    for (int64_t y = int64_t(bottom); y < int64_t(boxH); ++y)
        if (textIn(text, at(d.from), at(d.to), double(y), double(y + 1)) > 0) {
            if (y0 < 0) y0 = y;
            y1 = y;
        }
    ASSERT_GE(y0, 0);
    const double heightMM = double(y1 - y0 + 1) / 2 / kPointFac / (mag / 100);
    EXPECT_NEAR(heightMM, 2.75, 0.35) << "digit height at " << mag << " %";

    // The symbol with its text still reads. Where the bars alone do not read
    // (a UPC-E at 80 % has modules of 1.5 pixels) the text cannot be blamed:
    // then the same symbol without its text must not read either.
    const std::string path = vrxtest::scratchDir("ean_text_" + paramName({GetParam(), 0})) + "/" + c.label + ".png";
    ASSERT_TRUE(Drawing::thePass.theOSpict->Save(path, "PNG"));
    const ::testing::AssertionResult withText = vrxtest::decodeCheck(path, c.decoded);
    if (!withText) {
        auto bare = Drawing::thePass.theOSpict->Clone();
        for (int64_t y = 0; y < text.Height(); ++y)
            for (int64_t x = 0; x < text.Width(); ++x)
                if (isText(text, x, y)) bare->SetPixel(x, y, Module1::MyBGColor);
        ASSERT_TRUE(bare->Save(path + ".bars.png", "PNG"));
        EXPECT_FALSE(vrxtest::decodeCheck(path + ".bars.png", c.decoded))
            << "the text spoils reading: " << withText.message();
        if (mag >= 100) EXPECT_TRUE(withText);
    }
}

TEST_P(EanText, PostScriptTextNamesTheMappedFace) {
    const Case& c = *GetParam().c;
    ASSERT_TRUE(draw(c, GetParam().mag));
    // The records ask for OCR-B, the face the standard names for these digits.
    EXPECT_TRUE(fw::eq(Module1::CodeFont, "OCR-B")) << Module1::CodeFont;
    const std::string face = fw::fonts::resolve(Module1::CodeFont).postScriptName;
    ASSERT_FALSE(face.empty());
    const std::string label = fw::fonts::resolve(Module1::LabelFont).postScriptName;
    int64_t fonts = 0;
    std::string shown;
    for (const std::string& line : fw::SplitB(Drawing::thePass.postScript.text, "\r")) {
        if (fw::InStrB(line, " findfont ") > 0) {
            ++fonts;
            const std::string named = fw::Mid(fw::NthFieldB(line, " ", 1), 2);
            EXPECT_TRUE(named == face || (c.family == 8 && named == label)) << line;
        }
        // The strings shown: "<hex> Ashow", one per piece.
        if (fw::InStrB(line, " Ashow") > 0) {
            const int64_t open = fw::InStrB(line, "<"), close = fw::InStrB(line, ">");
            if (open > 0 && close > open) {
                const std::string hex = fw::MidB(line, open + 1, close - open - 1);
                for (size_t k = 0; k + 1 < hex.size(); k += 2) shown += char(std::stoi(hex.substr(k, 2), nullptr, 16));
            }
        }
    }
    EXPECT_GT(fonts, 0);
    // The digits under the bars, in order, after any line above them.
    const std::string digits = c.decoded;
    EXPECT_EQ(shown.substr(shown.size() >= digits.size() ? shown.size() - digits.size() : 0), digits) << shown;
    if (*c.above) {
        std::string expected = c.above;
        std::string compact;
        for (char ch : expected)
            if (ch != ' ') compact += ch;
        std::string got;
        for (char ch : shown)
            if (ch != ' ') got += ch;
        EXPECT_NE(got.find(compact), std::string::npos) << shown;
    }
}

// The add-on's digits stand above its bars, one over each 7-module character
// (characters 9 modules apart, the first after the 4-module start pattern).
TEST_F(EanTextBase, AddonDigitsStandOverTheirCharacters) {
    const Case cases[] = {
        {"addon2", 1, 5, "EAN-Addon 2", "12", "", {}, {}, 20, ""},
        {"addon5", 1, 6, "EAN-Addon 5", "52495", "", {}, {}, 47, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Module1::AddonMinChars = -1;  // the add-on pass draws the add-on form
        ASSERT_TRUE(draw(c, 100, 1));
        ASSERT_TRUE(Drawing::thePass.theHRCpict);
        const fw::Picture& text = *Drawing::thePass.theHRCpict;
        const fw::Picture& all = *Drawing::thePass.theOSpict;
        const double u = module();
        const double left = Drawing::thePass.layout.qzLeft + Drawing::thePass.layout.bbLeft;
        auto at = [&](double modules) { return left + modules * u; };
        // The bars' top: the first dark pixel of the start pattern's first bar
        // that is not text.
        const auto barX = int64_t(at(0.5));
        int64_t barTop = -1;
        for (int64_t y = 0; y < all.Height() && barTop < 0; ++y)
            if (all.Pixel(barX, y).Red() < 128 && !isText(text, barX, y)) barTop = y;
        ASSERT_GT(barTop, 0);
        const int64_t n = fw::Len(c.data);
        double leftRoom = 0, rightRoom = 0;
        for (int64_t k = 0; k < n; ++k) {
            const double from = 4 + 9.0 * double(k), to = from + 7;
            int64_t x0 = -1, x1 = -1;
            for (int64_t x = int64_t(std::ceil(at(from))); x < int64_t(at(to)); ++x)
                if (textIn(text, double(x), double(x + 1), 0, double(barTop)) > 0) {
                    if (x0 < 0) x0 = x;
                    x1 = x + 1;
                }
            ASSERT_GE(x0, 0) << "no digit over character " << k + 1;
            leftRoom += (double(x0) - at(from)) / u;
            rightRoom += (at(to) - double(x1)) / u;
        }
        EXPECT_NEAR(leftRoom / double(n), rightRoom / double(n), 0.4 + 0.5 / u) << "digits off their characters";
        EXPECT_EQ(textIn(text, 0, text.Width(), double(barTop), text.Height()), 0) << "text on the bars";
        EXPECT_EQ(textIn(text, 0, text.Width(), 0, 1), 0) << "text cut at the top";
        // Kept for a look: the add-on alone is not read by the decoders.
        EXPECT_TRUE(all.Save(vrxtest::scratchDir(std::string("ean_text_") + c.label) + "/" + c.label + ".png", "PNG"));
    }
}

// With and without its text the symbol stays inside its code box (the EAN box
// keeps room for the digits either way), the quiet zones keep the standard's 11
// and 7 modules, and the bars start where the layout says.
TEST_F(EanTextBase, CodeBoxAndQuietZonesWithAndWithoutText) {
    const Case& c = kCases[0];  // EAN-13
    for (double mag : {100.0, 200.0}) {
        SCOPED_TRACE(mag);
        struct Drawn {
            double boxH, qzl, qzr;
        };
        auto measure = [&](bool hide) {
            Module1::theHideHRC = hide;
            EXPECT_TRUE(draw(c, mag));
            const fw::Picture& pic = *Drawing::thePass.theOSpict;
            const double u = module();
            const double boxBottom = Drawing::thePass.layout.codeBoxHeight * SettingsModule::theScale;
            // Nothing is drawn below the code box.
            int64_t below = 0;
            for (int64_t y = int64_t(std::ceil(boxBottom)) + 1; y < pic.Height(); ++y)
                for (int64_t x = 0; x < pic.Width(); ++x)
                    if (isText(pic, x, y)) ++below;
            EXPECT_EQ(below, 0) << (hide ? "bare" : "with text");
            // The first bar starts at the left quiet zone.
            const int64_t midRow = int64_t(Drawing::thePass.layout.qzTop + Drawing::thePass.layout.bbTop + 10 * u);
            int64_t firstBar = -1;
            for (int64_t x = 0; x < pic.Width() && firstBar < 0; ++x)
                if (isText(pic, x, midRow)) firstBar = x;
            EXPECT_NEAR(double(firstBar), Drawing::thePass.layout.qzLeft + Drawing::thePass.layout.bbLeft, 1.0);
            EXPECT_GE(Drawing::thePass.layout.qzLeft, 11 * u - 1) << "left quiet zone";
            EXPECT_GE(Drawing::thePass.layout.qzRight, 7 * u - 1) << "right quiet zone";
            return Drawn{Drawing::thePass.layout.codeBoxHeight, Drawing::thePass.layout.qzLeft,
                         Drawing::thePass.layout.qzRight};
        };
        const Drawn withText = measure(false);
        const Drawn bare = measure(true);
        EXPECT_GE(withText.boxH, bare.boxH);
        EXPECT_GE(withText.qzl, bare.qzl);
        EXPECT_GE(withText.qzr, bare.qzr);
    }
    Module1::theHideHRC = false;
}

std::vector<Param> params() {
    std::vector<Param> out;
    for (const Case& c : kCases)
        for (double m : {80.0, 100.0, 200.0}) out.push_back({&c, m});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Symbols, EanText, ::testing::ValuesIn(params()), paramName);

}  // namespace
