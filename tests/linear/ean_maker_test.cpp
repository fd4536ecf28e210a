// The EAN maker: encodation records, the bitmap read back by independent
// decoders, the bar modules of the bitmap and of the PostScript bar lines
// against the standard's patterns, add-ons, light-margin indicators and the
// presentation in the display picture.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "render/SymbolPostScript.h"
#include "support/decode_check.h"
#include "support/symbol_setup.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "resources/ResourceText.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/makers/BarPainters.h"
#include "render/makers/EANMaker.h"
#include "render/layouts/LayoutDispatcher.h"
#include "app/APP.h"
#include "render/Pass.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"

using namespace BarPatternModule;

namespace {

constexpr double kPointFac = 72.0 / 25.4;

// ISO/IEC 15420 number sets, written out here independently of the pattern table.
const char* const kSetA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011"};

std::string setA(char d) { return kSetA[d - '0']; }
std::string setC(char d) {
    std::string s = setA(d);
    for (char& c : s) c = c == '0' ? '1' : '0';
    return s;
}
std::string setB(char d) {
    std::string s = setC(d);
    return std::string(s.rbegin(), s.rend());
}

const char* const kEANLead[10] = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                  "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

std::string leftChar(char d, char set) { return set == 'A' ? setA(d) : setB(d); }

std::string ean13Modules(const std::string& data) {
    std::string m = "101";
    const std::string par = kEANLead[data.at(0) - '0'];
    for (int i = 1; i <= 6; ++i) m += leftChar(data.at(size_t(i)), par.at(size_t(i - 1)));
    m += "01010";
    for (int i = 7; i <= 12; ++i) m += setC(data.at(size_t(i)));
    return m + "101";
}

std::string ean8Modules(const std::string& data) {
    std::string m = "101";
    for (int i = 0; i < 4; ++i) m += setA(data.at(size_t(i)));
    m += "01010";
    for (int i = 4; i < 8; ++i) m += setC(data.at(size_t(i)));
    return m + "101";
}

std::string upcAModules(const std::string& data) { return ean13Modules("0" + data); }

std::string upcEModules(const std::string& data) {
    const char* const kUPCE[10] = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                                   "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};
    const std::string par = kUPCE[data.at(6) - '0'];
    std::string m = "101";
    for (int i = 0; i < 6; ++i) m += leftChar(data.at(size_t(i)), par.at(size_t(i)));
    return m + "010101";
}

std::string addonModules(const std::string& digits, const std::string& parity) {
    std::string m = "1011";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0) m += "01";
        m += leftChar(digits.at(i), parity.at(i));
    }
    return m;
}

// The modules of the PostScript bar lines: DG, DC, ES and the digit lines
// ("3 L 2 D 1 L 1 D", "2 l L", "1 s D"); wrapper lines carry no modules.
std::string psModules(const std::string& ps) {
    const std::map<std::string, std::string> named{
        {"DG", "101"}, {"DC", "01010"}, {"ES", "010101"}, {"SG", "1011"}, {"DL", "01"}};
    std::string m;
    for (const std::string& line : fw::SplitB(ps, "\r")) {
        int64_t count = 0;
        for (const std::string& tok : fw::SplitB(line, " ")) {
            if (auto it = named.find(tok); it != named.end()) {
                m += it->second;
            } else if (tok == "D" || tok == "L") {
                m += std::string(size_t(count), tok == "D" ? '1' : '0');
            } else if (!tok.empty() && std::isdigit(static_cast<unsigned char>(tok.at(0)))) {
                count = fw::ValInt(tok);
            }
        }
    }
    return m;
}

// The modules of a bitmap row, sampled at the module centres from x0.
std::string bitmapModules(const fw::Picture& pic, double x0, double y, double module, int64_t n) {
    std::string m;
    for (int64_t k = 0; k < n; ++k) {
        const auto px = static_cast<int64_t>(x0 + (double(k) + 0.5) * module);
        m += pic.Pixel(px, static_cast<int64_t>(y)).Red() < 128 ? '1' : '0';
    }
    return m;
}

struct EANMaker : ::testing::Test {
    fw::PicturePtr display;

    void SetUp() override {
        vrxtest::plainState({.mag = 300});
        display = fw::Picture::create(600, 400, 32);
    }

    double module() const { return vrxtest::drawingModule(); }

    // One drawing pass as the rendering dispatcher runs it. The bitmap has room
    // below the symbol for the guard bars' extension (no text is laid out here).
    bool draw(int64_t family, int64_t sub, const std::string& data, const std::string& name = "",
              int64_t addonState = 0) {
        return vrxtest::drawPass(display->graphics(), family, sub, data, name, addonState);
    }

    // The bitmap's modules along a row through the middle of the bars.
    std::string rowModules(int64_t n) const {
        const double y = Drawing::thePass.layout.qzTop + Drawing::thePass.layout.bbTop +
                         Drawing::thePass.layout.barBoxHeight * 2 / 2;
        return bitmapModules(*Drawing::thePass.theOSpict,
                             Drawing::thePass.layout.qzLeft + Drawing::thePass.layout.bbLeft, y, module(), n);
    }

    std::string savePNG(const std::string& name) const {
        // One folder per picture: the tests run in parallel processes.
        const std::string path = vrxtest::scratchDir("ean_maker_" + name) + "/" + name + ".png";
        EXPECT_TRUE(Drawing::thePass.theOSpict->Save(path, "PNG"));
        return path;
    }
};

// ---- symbols without add-on: decoded, bitmap modules, PostScript modules ----

struct MainCase {
    const char* label;
    int64_t family, sub;
    const char* data;
    const char* decoded;
    std::string (*modules)(const std::string&);
    int64_t moduleCount;
};

TEST_F(EANMaker, SymbolsReadBackAndMatchTheStandardModules) {
    const MainCase cases[] = {
        {"ean13", 1, 1, "4006381333931", "4006381333931", &ean13Modules, 95},
        {"ean13_lead5", 1, 1, "5901234123457", "5901234123457", &ean13Modules, 95},
        {"ean8", 1, 2, "96385074", "96385074", &ean8Modules, 67},
        {"upca", 4, 1, "036000291452", "036000291452", &upcAModules, 95},
        {"upce", 4, 4, "1234565", "01234565", &upcEModules, 51},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(draw(c.family, c.sub, c.data));
        const std::string expected = c.modules(c.data);
        EXPECT_EQ(rowModules(c.moduleCount), expected);
        // Vector groups: the background first, then one shape per bar (and its
        // black twin in the mask).
        int64_t bars = 0;
        for (size_t i = 0; i < expected.size(); ++i)
            if (expected.at(i) == '1' && (i == 0 || expected.at(i - 1) == '0')) ++bars;
        EXPECT_EQ(Drawing::thePass.vector.barcount_v, bars);
        EXPECT_EQ(Drawing::thePass.vector.grp_v->Item(0), Drawing::thePass.vector.back_v);
        EXPECT_EQ(Drawing::thePass.vector.mask_v->Item(0)->FillColor, fw::Color(0, 0, 0));
        EXPECT_EQ(psModules(Drawing::thePass.postScript.bars), expected);
        EXPECT_TRUE(vrxtest::decodeCheck(savePNG(c.label), c.decoded));
    }
}

TEST_F(EANMaker, IsbnAndIssnAreDrawnAsTheirEan13) {
    Module1::CodeTypeNumber = 3;
    ASSERT_TRUE(draw(3, 1, "978-0-306-40615-7", "ISBN 13"));
    EXPECT_EQ(Drawing::thePass.layout.codeData, "9780306406157");
    EXPECT_EQ(Drawing::thePass.hrcText, "978-0-306-40615-79780306406157");
    EXPECT_EQ(rowModules(95), ean13Modules("9780306406157"));

    ASSERT_TRUE(draw(8, 1, "0317-847100", "ISSN"));
    EXPECT_EQ(Drawing::thePass.layout.codeData, "9770317847001");
    EXPECT_EQ(rowModules(95), ean13Modules("9770317847001"));
}

// ---- add-ons: the add-on pass, then the main pass, composed as the preview does ----

TEST_F(EANMaker, AddonsAreDrawnInTheirPassAndTheMainSymbolStillReads) {
    struct Case {
        const char* label;
        int64_t family, mainSub, addonSub;
        const char* data;
        const char* addon;
        const char* decoded;
        std::string parity;
    };
    const Case cases[] = {
        {"ean13_2", 1, 3, 5, "4006381333931", "12", "4006381333931", "AA"},
        {"ean13_5", 1, 4, 6, "4006381333931", "52495", "4006381333931", "BABAA"},
        {"upca_2", 4, 2, 5, "036000291452", "53", "036000291452", "AB"},
        {"upca_5", 4, 3, 6, "036000291452", "52495", "036000291452", "BABAA"},
        {"upce_2", 4, 5, 5, "1234565", "12", "01234565", "AA"},
        {"upce_5", 4, 6, 6, "1234565", "52495", "01234565", "BABAA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Add-on pass: the add-on row (family 1) with its own data.
        Drawing::thePass.windowChanges = {};
        Drawing::thePass.pictures = {};
        Module1::AddonMinChars = -1;
        ASSERT_TRUE(draw(1, c.addonSub, c.addon, "EAN-Addon", 1));
        EXPECT_TRUE(Drawing::thePass.windowChanges.addonDrawn);
        EXPECT_TRUE(Drawing::thePass.postScript.addonAlone);
        EXPECT_EQ(Drawing::thePass.addonData, c.addon);
        EXPECT_DOUBLE_EQ(Drawing::thePass.addonHeight, Drawing::thePass.layout.codeBoxHeight * 2);
        const double addonModule = module();
        const int64_t addonCount = fw::Len(c.addon) == 2 ? 20 : 47;
        // The add-on's bars begin below its text room; sample near their feet.
        const double footY = Drawing::thePass.layout.barBoxHeight * 2 + 2 * addonModule;
        EXPECT_EQ(
            bitmapModules(*Drawing::thePass.theOSpict, Drawing::thePass.layout.qzLeft, footY, addonModule, addonCount),
            addonModules(c.addon, c.parity));
        EXPECT_EQ(psModules(Drawing::thePass.postScript.addonBars), addonModules(c.addon, c.parity));
        fw::PicturePtr addonPict = Drawing::thePass.pictures.addon;
        ASSERT_TRUE(addonPict);
        const std::string addonPS = Drawing::thePass.postScript.addonBars;

        const int64_t addonShapes = Drawing::thePass.vector.Agrp_v->Count();
        EXPECT_EQ(addonShapes, Drawing::thePass.vector.barcount_v);

        // Main pass.
        Module1::AddonMinChars = fw::Len(c.addon);
        ASSERT_TRUE(draw(c.family, c.mainSub, c.data, "", 0));
        EXPECT_FALSE(Drawing::thePass.postScript.addonAlone);
        EXPECT_EQ(Drawing::thePass.postScript.addonBars, addonPS) << "the main pass keeps the add-on's bars";
        EXPECT_EQ(Drawing::thePass.vector.Agrp_v->Count(), addonShapes) << "the main pass keeps the add-on's shapes";
        EXPECT_EQ(Drawing::thePass.vector.grp_v->Item(0), Drawing::thePass.vector.back_v);
        const std::string mainModules = c.family == 4 && c.mainSub > 3 ? upcEModules(c.data)
                                        : c.family == 4                ? upcAModules(c.data)
                                                                       : ean13Modules(c.data);
        EXPECT_EQ(rowModules(int64_t(mainModules.size())), mainModules);

        // The preview places the add-on picture at the layout's add-on offset.
        auto& og = Drawing::thePass.theOSpict->graphics();
        og.DrawPicture(*addonPict,
                       Drawing::thePass.layout.qzLeft + Drawing::thePass.layout.bbLeft +
                           Drawing::thePass.layout.addonOffset - addonModule,
                       Drawing::thePass.layout.qzTop);
        EXPECT_TRUE(vrxtest::decodeCheck(savePNG(c.label), c.decoded));
    }
}

TEST_F(EANMaker, AddonFormRowStillWritesItsPostScriptBars) {
    // A row drawn in the add-on form (negative add-on minimum, not one of the
    // add-on keys) lowers its bars under the text; its bars must reach the
    // document all the same, and no earlier symbol's bars may stand beside them.
    Drawing::thePass.postScript.bars = "previous";
    Drawing::thePass.postScript.addonBars.clear();
    Module1::AddonMinChars = -1;
    ASSERT_TRUE(draw(1, 2, "96385074", "", 1));
    EXPECT_EQ(Drawing::thePass.postScript.bars, "");
    EXPECT_NE(fw::InStrB(Drawing::thePass.postScript.addonBars, "\rLM BT moveto"), 0);
    EXPECT_EQ(psModules(Drawing::thePass.postScript.addonBars), ean8Modules("96385074"));
}

// ---- encodation ----

TEST_F(EANMaker, EncodationRecordsFollowTheLayoutKey) {
    Drawing::thePass.validChars = "0123456789";
    Drawing::thePass.theAddonState = 0;
    auto enc = [&](int64_t f, int64_t s, const std::string& data, int64_t addonState = 0) {
        Module1::CodeTypeNumber = f;
        Drawing::thePass.theAddonState = addonState;
        Drawing::thePass.data = data;
        return myEANEncode(vrxtest::handed(), f, s);
    };
    EANEncodation e = enc(1, 1, "4006381333931");
    EXPECT_EQ(e.parityPattern, "ABAABB");
    EXPECT_EQ(e.firstDigit, 2);
    EXPECT_EQ(e.leftHalfLength, 6);
    EXPECT_NEAR(Drawing::thePass.layout.xDimension, 0.33 * kPointFac, 1e-12);

    e = enc(4, 4, "1234560");
    EXPECT_EQ(e.parityPattern, "BBBAAA");
    EXPECT_EQ(e.undrawnTail, 1);
    EXPECT_EQ(fw::CountFieldsB(e.endGuard, "\t"), 7) << "the UPC-E end guard, six elements";

    e = enc(1, 5, "53");
    EXPECT_EQ(e.parityPattern, "AB");
    EXPECT_EQ(e.startGuard, "\t0.33\t0.33\t0.66");
    EXPECT_EQ(e.endGuard, "");
    EXPECT_TRUE(e.isAddonSymbol);

    EXPECT_EQ(enc(1, 6, "52495").parityPattern, "BABAA");
    EXPECT_EQ(enc(4, 2, "53").parityPattern, "AAAAAA");
    EXPECT_EQ(enc(4, 2, "53", 1).parityPattern, "AB");
    e = enc(3, 4, "978-0-306-40615-7");
    EXPECT_EQ(e.parityPattern, "");
    EXPECT_EQ(e.firstDigit, 0);

    Module1::ShortGuardBars = -1;
    EXPECT_EQ(enc(1, 1, "4006381333931").shortGuard, 0);

    // ISBN: the hyphenated form of the verification is drawn; in a data-file
    // batch without one, the record's data.
    Module1::CodeTypeName = "ISBN 13";
    theFreeISBNString = "978-0-306-40615-7";
    enc(3, 1, "9780306406157");
    EXPECT_EQ(Drawing::thePass.data, "978-0-306-40615-7");
    theFreeISBNString.clear();
    Drawing::thePass.batchRecord = true;
    Module1::MainCodeString = "978-0-306-40615-7";
    enc(3, 1, "");
    EXPECT_EQ(Drawing::thePass.layout.codeData, "9780306406157");
    // ISSN in a batch: data past 11 characters is cut off.
    enc(8, 1, "0317-8471001");
    EXPECT_EQ(Drawing::thePass.data, "0317-847100");
    EXPECT_EQ(Drawing::thePass.layout.codeData, "9770317847001");
    Drawing::thePass.batchRecord = false;
}

TEST_F(EANMaker, DualIsbnCarriesTheIsbn10FormInItsText) {
    Drawing::thePass.validChars = "0123456789-X";
    Module1::CodeTypeNumber = 3;
    Module1::CodeTypeName = "ISBN 13 + 5 Dual";
    Drawing::thePass.data = "978-0-12-345678-6";
    myEANEncode(vrxtest::handed(), 3, 3);
    EXPECT_EQ(Drawing::thePass.hrcText, "978-0-12-345678-60-12-345678-99780123456786");
}

// ---- guards, short bars and the UPC-A long digits in the PostScript ----

TEST_F(EANMaker, ShortGuardWrappersAreClosedWithinTheSymbol) {
    Module1::ShortGuardBars = 1;
    ASSERT_TRUE(draw(4, 1, "036000291452"));
    const std::vector<std::string> lines = fw::SplitB(Drawing::thePass.postScript.bars, "\r");
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines.at(0), "AH /AH BH def");
    EXPECT_EQ(lines.at(1), "DG");
    EXPECT_EQ(lines.at(2), "BH /BH AH def");
    EXPECT_EQ(lines.at(4), "/BH exch def");
    EXPECT_EQ(lines.at(5), "/AH exch def");
    int depthAH = 0, depthBH = 0;
    for (const auto& l : lines) {
        depthAH += fw::InStrB(l, "AH /AH BH def") > 0;
        depthAH -= fw::InStrB(l, "/AH exch def") > 0;
        depthBH += fw::InStrB(l, "BH /BH AH def") > 0;
        depthBH -= fw::InStrB(l, "/BH exch def") > 0;
    }
    EXPECT_EQ(depthAH, 0);
    EXPECT_EQ(depthBH, 0);
    EXPECT_EQ(psModules(Drawing::thePass.postScript.bars), upcAModules("036000291452"));

    Module1::ShortGuardBars = 0;
    Module1::ShortCentreBars = 1;
    ASSERT_TRUE(draw(1, 1, "4006381333931"));
    EXPECT_EQ(fw::NthFieldB(Drawing::thePass.postScript.bars, "\r", 1), "DG");
    EXPECT_NE(fw::InStrB(Drawing::thePass.postScript.bars, "AH /AH BH def DC /AH exch def"), 0);
}

TEST_F(EANMaker, GuardBarsReachFiveModulesBelowTheDigits) {
    ASSERT_TRUE(draw(1, 1, "4006381333931"));
    const fw::Picture& p = *Drawing::thePass.theOSpict;
    const double below = Drawing::thePass.layout.qzTop + Drawing::thePass.layout.barBoxHeight * 2 + 2.5 * module();
    const double x0 = Drawing::thePass.layout.qzLeft;
    EXPECT_EQ(bitmapModules(p, x0, below, module(), 95).substr(0, 3), "101");
    EXPECT_EQ(bitmapModules(p, x0, below, module(), 95).substr(3, 42), std::string(42, '0'));

    Module1::ShortGuardBars = 1;
    ASSERT_TRUE(draw(1, 1, "4006381333931"));
    EXPECT_EQ(bitmapModules(*Drawing::thePass.theOSpict, x0, below, module(), 3), "000");
}

// ---- light-margin indicators ----

TEST_F(EANMaker, LightMarginIndicatorsFollowTheOrigin) {
    ASSERT_TRUE(draw(1, 1, "4006381333931"));
    EXPECT_EQ(Drawing::thePass.postScript.extras, "") << "indicators off";

    // The origin comes from the text table through the text layout; the stage
    // is run here on the drawn symbol with each origin in turn.
    Module1::LMI = 1;
    Drawing::thePass.layout.lmiSize = 20;
    const std::string foot = "W BBM add RM sub RLM add H BH sub VBT sub VBT sub CB add moveto";
    struct Case {
        int64_t origin;
        int64_t figures;
        const char* firstLine;
    };
    for (const Case c : {Case{1, 1, foot.c_str()}, Case{2, 2, foot.c_str()},
                         Case{3, 1, "W BBM add RM sub RLM add BT 1.403 sub moveto"}}) {
        SCOPED_TRACE(c.origin);
        Drawing::thePass.text.theLMIorigin = c.origin;
        const int64_t before = Drawing::thePass.vector.grp_v->Count();
        const int64_t maskBefore = Drawing::thePass.vector.mask_v->Count();
        myLMIstep(vrxtest::handed());
        EXPECT_EQ(Drawing::thePass.vector.grp_v->Count() - before, c.figures);
        EXPECT_EQ(Drawing::thePass.vector.mask_v->Count() - maskBefore, c.figures);
        EXPECT_EQ(Drawing::thePass.vector.grp_v->Item(before)->kind(), fw::Object2D::Kind::Figure);
        EXPECT_EQ(fw::NthFieldB(Drawing::thePass.postScript.extras, "\r", 1), c.firstLine);
    }
    EXPECT_NE(fw::InStrB(Drawing::thePass.postScript.extras, "BT 1.403 sub moveto"), 0) << "X / 2 at 300 %";
    Module1::mag = 100;
    myLMIstep(vrxtest::handed());
    EXPECT_EQ(fw::NthFieldB(Drawing::thePass.postScript.extras, "\r", 1),
              "W BBM add RM sub RLM add BT 0.468 sub moveto");

    // An origin without indicators leaves no marks of the symbol before.
    Drawing::thePass.text.theLMIorigin = 0;
    myLMIstep(vrxtest::handed());
    EXPECT_EQ(Drawing::thePass.postScript.extras, "");
}

// ---- presentation and failures ----

TEST_F(EANMaker, PresentationCentresTheSymbolAndFitsTheScrollBars) {
    Module1::mag = 600;
    Drawing::thePass.hScrollXtra = 120;  // the main pass keeps this room beside the symbol
    Drawing::thePass.vScrollXtra = 60;
    const ScrollRange window = theCodeWindow.hScrollBar;
    ASSERT_TRUE(draw(1, 1, "4006381333931"));
    const double wd = double(Drawing::thePass.layout.codeWidth) / 2;
    ASSERT_GT(wd, 600 - 120);
    ASSERT_TRUE(Drawing::thePass.windowChanges.scroll);
    const ScrollRange& fitted = Drawing::thePass.windowChanges.scroll->h;
    EXPECT_EQ(fitted.Maximum, int64_t((wd - 480) / 2));
    EXPECT_EQ(fitted.Minimum, -fitted.Maximum);
    EXPECT_EQ(fitted.PageStep, 600);
    EXPECT_EQ(theCodeWindow.hScrollBar, window) << "the window's link is its asker's to set";
    EXPECT_EQ(Drawing::thePass.previewBox.w, int64_t(wd));
    const fw::PicturePtr surface = Drawing::thePass.design.surface;
    ASSERT_TRUE(surface);
    EXPECT_GE(surface->Width(), Drawing::thePass.previewBox.w);
    EXPECT_GE(surface->Height(), Drawing::thePass.previewBox.h);
    EXPECT_DOUBLE_EQ(Drawing::thePass.theAddonProps.at(2), Drawing::thePass.layout.codeBoxHeight);

    // A batch run leaves the scroll bars alone.
    Drawing::thePass.batchRecord = true;
    Drawing::thePass.windowChanges.scroll.reset();
    ASSERT_TRUE(draw(1, 1, "4006381333931"));
    EXPECT_FALSE(Drawing::thePass.windowChanges.scroll);
    Drawing::thePass.batchRecord = false;
}

TEST_F(EANMaker, WithoutAWorkingBitmapTheMakerFailsCleanly) {
    Module1::CodeTypeNumber = 1;
    Drawing::thePass.data = "4006381333931";
    Drawing::thePass.validChars = "0123456789";
    myWidthCalc(vrxtest::handed(), 1, 1);
    Drawing::thePass.theOSpict.reset();
    EXPECT_FALSE(makeEAN(display->graphics(), vrxtest::handed(), 1, 1));
}

TEST_F(EANMaker, LongDataIsNotCutAtAFixedBarCount) {
    // The bar arrays grow with the symbol: 800 painted bars all keep their shapes.
    Drawing::thePass.validChars = "0123456789";
    Drawing::thePass.theOSpict = fw::Picture::create(4000, 100, 32);
    std::string pattern;
    for (int i = 0; i < 1600; ++i) pattern += "\t0.33";
    Drawing::thePass.vector.barcount_v = 0;
    drawBars_2(Drawing::thePass.theOSpict->graphics(), vrxtest::handed(), pattern, 0, 0, 1601, true, 0, false, 0,
               "Main");
    EXPECT_EQ(Drawing::thePass.vector.barcount_v, 800);
    ASSERT_GT(Drawing::thePass.vector.bars_v.size(), 800u);
    EXPECT_TRUE(Drawing::thePass.vector.bars_v.at(800));
    EXPECT_TRUE(Drawing::thePass.vector.lbars_v.at(800));
}

}  // namespace
