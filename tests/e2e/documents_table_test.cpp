// The EAN family end to end: every variant with and without its 2- and 5-digit
// add-on is drawn by the EAN maker and written as an EPS document (with and
// without preview pixels), a PDF, a JPEG and a TIFF; independent decoders read
// the right digits from each, and the document's settings block reads back as
// it was written. Magnification, bearer bars and bar width reduction are run
// through the EPS document on a few variants. One more case writes a sample of
// each output into the build's samples folder.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "document/DocumentModule.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "output/TiffPreview.h"
#include "resources/ResourceText.h"
#include "state/Module1.h"
#include "state/Neighbours.h"
#include "state/SettingsModule.h"
#include "state/Windows.h"
#include "support/decode_check.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/EANNeighbours.h"

namespace {

struct Variant {
    const char* label;      // file stem and test name
    const char* name;       // code-table variant
    int64_t family, sub;
    const char* data;       // as typed
    const char* decoded;    // what the decoders read
    const char* addon;      // "" without
    const char* skip = "";  // why the combination cannot be made
    // The same digits as some decoders give them: UPC-A and UPC-E as the EAN-13
    // they stand for.
    const char* ean13Form = "";
};

void PrintTo(const Variant& v, std::ostream* os) { *os << v.label; }

const Variant kVariants[] = {
    {"ean13", "EAN-13", 1, 1, "4006381333931", "4006381333931", ""},
    {"ean13_2", "EAN-13 + 2", 1, 3, "4006381333931", "4006381333931", "12"},
    {"ean13_5", "EAN-13 + 5", 1, 4, "4006381333931", "4006381333931", "52495"},
    {"ean8", "EAN-8", 1, 2, "96385074", "96385074", ""},
    {"ean8_2", "EAN-8", 1, 2, "96385074", "96385074", "12", "the code table offers no EAN-8 with an add-on"},
    {"ean8_5", "EAN-8", 1, 2, "96385074", "96385074", "52495", "the code table offers no EAN-8 with an add-on"},
    {"upca", "UPC-A", 4, 1, "036000291452", "036000291452", "", "", "0036000291452"},
    {"upca_2", "UPC-A + 2", 4, 2, "036000291452", "036000291452", "53", "", "0036000291452"},
    {"upca_5", "UPC-A + 5", 4, 3, "036000291452", "036000291452", "52495", "", "0036000291452"},
    {"upce", "UPC-E", 4, 4, "1234565", "01234565", "", "", "0012345000065"},
    {"upce_2", "UPC-E + 2", 4, 5, "1234565", "01234565", "12", "", "0012345000065"},
    {"upce_5", "UPC-E + 5", 4, 6, "1234565", "01234565", "52495", "", "0012345000065"},
    {"isbn13", "ISBN 13", 3, 1, "978-0-306-40615-7", "9780306406157", ""},
    {"isbn13_2", "ISBN 13 + 2", 3, 2, "978-0-306-40615-7", "9780306406157", "12"},
    {"isbn13_5", "ISBN 13 + 5", 3, 3, "978-0-306-40615-7", "9780306406157", "52495"},
    {"issn", "ISSN", 8, 1, "0317-847100", "9770317847001", ""},
    {"issn_2", "ISSN + 2", 8, 2, "0317-847100", "9770317847001", "12"},
    {"issn_5", "ISSN + 5", 8, 3, "0317-847100", "9770317847001", "52495"},
};

std::string validCharsOf(int64_t family) {
    std::string found;
    for (const std::string& line : fw::SplitB(res::_x_validChars::validChars(), "\r"))
        if (fw::NthFieldB(line, "\t", 1) == fw::Str(family)) found = fw::NthFieldB(line, "\t", 2);
    return found;
}

// The document state every case starts from: factory colours, no marks.
void factoryState() {
    SettingsModule::thePointFac = 72.0 / 25.4;
    SettingsModule::theScale = 2;
    SettingsModule::theSP = "|";
    HRCModule::thePictScale = 2;
    Module1::theCR = "\r";
    Module1::theSep = "\t";
    Module1::mag = 100;
    Module1::myheight = 22.85;
    Module1::BarHeightSelected = true;
    Module1::AddonMinChars = 0;
    Module1::BearerBars = 0;
    Module1::BarWidAdj = 0;
    Module1::LMI = 0;
    Module1::ShortGuardBars = 0;
    Module1::ShortCentreBars = 0;
    Module1::ShortAddon = 0;
    Module1::Hguages = 0;
    Module1::myBarColor = fw::colors::Black;
    Module1::MyBGColor = fw::colors::White;
    auto& a = Module1::CMYKArray;
    a.Redim(5, 8);
    const char* rows[6][6] = {{"0", "0", "0", "0", "1", "Black"},   {"0", "0", "0", "0", "0", "White"},
                              {"0", "0", "0", "0", "0", "None"},    {"0", "1", "0", "0", "0", "Cyan"},
                              {"0", "0", "1", "0", "0", "Magenta"}, {"0", "0", "0", "1", "0", "Yellow"}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) a.at(r, c) = rows[r][c];
    Module1::CurrentBarColorRow = 0;
    Module1::CurrentBGColorRow = 1;
    BarPatternModule::appXtraQZ() = 0;
    BarPatternModule::appBearAdj() = 0;
    BarPatternModule::graphicsUvSB() = true;
}

// One drawing pass as the rendering dispatcher runs it.
bool drawPass(int64_t family, int64_t sub, const std::string& data, const std::string& name, int64_t addonState) {
    using namespace BarPatternModule;
    Module1::CodeTypeNumber = family;
    Module1::SubTypeNumber = sub;
    Module1::CodeTypeName = name;
    GraphicsModule::theAddonState = addonState;
    theBarCodeString = data;
    HRCModule::theValidChars = validCharsOf(family);
    const int64_t w = myWidthCalc(family, sub);
    if (w <= 0) return false;
    const double module = theXDimension * Module1::mag / 100 * 2;
    GraphicsModule::theOSpict =
        fw::Picture::create(w, int64_t(std::trunc(CodeBoxHeight * 2 + 12 * module)), 32);
    auto display = fw::Picture::create(600, 400, 32);
    return makeEAN(display->graphics(), family, sub);
}

// The add-on pass (the add-on row of family 1 with its own data), then the main
// pass, and the add-on picture placed beside the symbol as the preview does.
bool drawVariant(const Variant& v) {
    using namespace BarPatternModule;
    const std::string addon = v.addon;
    fw::PicturePtr addonPict;
    double addonModule = 0;
    if (!addon.empty()) {
        theCodeWindow.AddonGlobal = false;
        Module1::AddonMinChars = -1;
        if (!drawPass(1, addon.size() == 2 ? 5 : 6, addon, "EAN-Addon", 1)) return false;
        addonPict = theCodeWindow.AddonHDef;
        if (!addonPict) return false;
        addonModule = theXDimension * Module1::mag / 100 * 2;
        Module1::AddonMinChars = int64_t(addon.size());
    } else {
        Module1::AddonMinChars = 0;
    }
    if (!drawPass(v.family, v.sub, v.data, v.name, 0)) return false;
    if (addonPict) {
        auto& og = GraphicsModule::theOSpict->graphics();
        og.DrawPicture(*addonPict, theQZLeft + theBBLeft + SettingsModule::offsetX_d - addonModule, theQZTop);
    }
    TIFFModule::theTIFFscreenW = GraphicsModule::theOSpict->Width();
    TIFFModule::theTIFFscreenH = GraphicsModule::theOSpict->Height();
    return true;
}

class Documents : public ::testing::Test {
protected:
    std::string dir;
    std::string chosen;

    void SetUp() override {
        factoryState();
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::clearShownMessages();
        document::resetHooks();
        dir = vrxtest::scratchDir("documents_" + testName());
        useFolder(dir);
        state::Windows().CodeWindow.Title = "untitled";
        state::Windows().Window2.HeightField = "22.850";
        TIFFModule::theJPEGres = 600;
        TIFFModule::theJPEGquality = 100;
        TIFFModule::theTIFFres = 600;
        TIFFModule::theTIFFComp = true;
    }
    void TearDown() override { fw::setMessageAnswerer(nullptr); }

    static std::string testName() {
        std::string n = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : n)
            if (c == '/') c = '_';
        return n;
    }

    void useFolder(const std::string& folder) {
        document::hooks().saveDialog = [this, folder](const std::string&, const std::string&) {
            return std::optional<fw::FolderItem>(fw::FolderItem(folder + "/" + chosen));
        };
        document::hooks().previewPicture = [] { return GraphicsModule::theOSpict; };
    }

    void typed(const Variant& v) {
        state::Windows().CodeWindow.DataFieldText = v.data;
        state::Windows().CodeWindow.AddonFieldText = v.addon;
    }

    // Writes one output; the request flag names its kind (none: the EPS document).
    std::string save(const std::string& name, bool* flag = nullptr) {
        chosen = name;
        if (flag) *flag = true;
        Module1::SaveAsSelected = true;
        EXPECT_TRUE(EPSModule::myEPSsave(1));
        EXPECT_TRUE(EPSModule::theEPSwasSaved) << name;
        return fw::FolderItem(dir + "/" + name).Exists() ? dir + "/" + name : std::string();
    }

    // The document's settings block reads back as written, with the design in it.
    static void expectBlock(const std::string& path, const Variant& v) {
        const auto bytes = fw::ReadWholeFile(fw::FolderItem(path));
        ASSERT_TRUE(bytes.has_value()) << path;
        EXPECT_EQ(bytes->substr(0, 4), "\xC5\xD0\xD3\xC6");
        const auto block = document::cutSettingsBlock(*bytes);
        ASSERT_TRUE(block.has_value());
        const auto values = document::settingsValues(*block);
        EXPECT_EQ(values, document::settingsValues(Module1::SaveList));
        ASSERT_GE(values.size(), 130u);
        EXPECT_EQ(values.at(0), fw::Str(v.family));
        EXPECT_EQ(values.at(1), v.name);
        EXPECT_EQ(values.at(3), v.data);
        EXPECT_DOUBLE_EQ(fw::Val(values.at(4)), Module1::mag);
        EXPECT_EQ(values.at(19), v.addon);
        // The add-on's bars travel with the document.
        if (*v.addon) EXPECT_NE(bytes->find(EPSModule::theEPSaddonbars), std::string::npos);
    }

    static void expectDecoded(const std::string& path, const Variant& v) {
        if (!vrxtest::decodeToolsPresent()) return;
        const auto first = vrxtest::decodeCheck(path, v.decoded);
        if (first) return;
        // A decoder that reads a UPC symbol as its EAN-13 has read the right digits.
        if (*v.ean13Form && vrxtest::decodeCheck(path, v.ean13Form)) return;
        ADD_FAILURE() << first.message() << path;
    }

    // The decoders read PNG: the pictures are read back and handed over as such.
    static std::string asPNG(const std::string& picture) {
        const auto pic = fw::Picture::Open(picture);
        EXPECT_TRUE(pic) << picture;
        if (!pic) return {};
        const std::string png = picture + ".png";
        EXPECT_TRUE(pic->Save(png, "PNG"));
        return png;
    }
};

// ---- every variant and add-on at 100 %, all four outputs ----

class EveryVariant : public Documents, public ::testing::WithParamInterface<Variant> {};

TEST_P(EveryVariant, AllOutputsReadBack) {
    const Variant& v = GetParam();
    if (*v.skip) GTEST_SKIP() << v.skip;
    typed(v);
    ASSERT_TRUE(drawVariant(v)) << v.label;
    const std::string stem = v.label;

    const std::string eps = save(stem + ".eps");
    ASSERT_FALSE(eps.empty());
    expectBlock(eps, v);
    expectDecoded(eps, v);

    TIFFModule::theTIFFscreenW = 0;   // no preview pixels
    const std::string bare = save(stem + "-nopreview.eps");
    ASSERT_FALSE(bare.empty());
    expectBlock(bare, v);
    expectDecoded(bare, v);
    TIFFModule::theTIFFscreenW = GraphicsModule::theOSpict->Width();

    const std::string pdf = save(stem + ".pdf", &APP::thePDF);
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(fw::ReadWholeFile(fw::FolderItem(pdf))->substr(0, 4), "%PDF");
    expectDecoded(pdf, v);

    for (const auto& [name, flag] : {std::pair{stem + ".jpg", &APP::theJPEG}, std::pair{stem + ".tif", &APP::theTIFF}}) {
        SCOPED_TRACE(name);
        const std::string pic = save(name, flag);
        ASSERT_FALSE(pic.empty());
        const std::string png = asPNG(pic);
        if (!png.empty()) expectDecoded(png, v);
    }
}

INSTANTIATE_TEST_SUITE_P(EAN, EveryVariant, ::testing::ValuesIn(kVariants),
                         [](const ::testing::TestParamInfo<Variant>& i) { return std::string(i.param.label); });

// ---- magnification, bearer bars and bar width reduction, through the EPS document ----

struct Print {
    double mag;
    int64_t bearer;      // 0 none, 2 enclosing box
    int64_t reduction;   // bar width adjustment, micrometres
};

class PrintAxes : public Documents, public ::testing::WithParamInterface<const Variant*> {};

TEST_P(PrintAxes, EpsDocumentReadsBackAtEverySize) {
    const Variant& v = *GetParam();
    typed(v);
    const Print prints[] = {{80, 0, 0},  {200, 0, 0},   {80, 2, 0},   {100, 2, 0},   {200, 2, 0},
                            {80, 0, 20}, {100, 0, 20},  {200, 0, 20}, {80, 2, 20},   {200, 2, 20}};
    for (const Print& p : prints) {
        const std::string label = std::string(v.label) + "_" + fw::Str(int64_t(p.mag)) + (p.bearer ? "_bearer" : "") +
                                  (p.reduction ? "_bwr" : "");
        SCOPED_TRACE(label);
        factoryState();
        Module1::mag = p.mag;
        Module1::BearerBars = p.bearer;
        Module1::BarWidAdj = p.reduction;
        APP::BearAdj = p.bearer ? 4.8 : 0;
        BarPatternModule::appBearAdj() = APP::BearAdj;
        ASSERT_TRUE(drawVariant(v));
        const std::string eps = save(label + ".eps");
        ASSERT_FALSE(eps.empty());
        expectBlock(eps, v);
        const auto values = document::settingsValues(*document::cutSettingsBlock(*fw::ReadWholeFile(fw::FolderItem(eps))));
        const size_t k = 26 + 9 * 6;   // the factory colour table
        EXPECT_EQ(values.at(k + 7 - 1), fw::Str(p.bearer));
        EXPECT_EQ(values.at(k + 11 - 1), fw::Str(p.reduction));
        expectDecoded(eps, v);
    }
}

INSTANTIATE_TEST_SUITE_P(EAN, PrintAxes, ::testing::Values(&kVariants[0], &kVariants[8], &kVariants[10]),
                         [](const ::testing::TestParamInfo<const Variant*>& i) { return std::string(i.param->label); });

// ---- the samples folder of the build ----

TEST_F(Documents, SamplesOfEveryOutputAreWrittenIntoTheBuild) {
    // The bundle is $VRX_BUNDLE (the build folder for tests), else the folder
    // above the test program's, which is the build folder too.
    const std::string samples = fw::SpecialFolder::Bundle().NativePath() + "/samples";
    ASSERT_TRUE(fw::FolderItem(samples).CreateAsFolder() || fw::FolderItem(samples).Exists());
    dir = samples;
    useFolder(samples);
    const Variant& v = kVariants[2];   // EAN-13 with a 5-digit add-on
    typed(v);
    ASSERT_TRUE(drawVariant(v));
    EXPECT_FALSE(save("sample-ean13_5.eps").empty());
    TIFFModule::theTIFFscreenW = 0;
    EXPECT_FALSE(save("sample-ean13_5-nopreview.eps").empty());
    TIFFModule::theTIFFscreenW = GraphicsModule::theOSpict->Width();
    EXPECT_FALSE(save("sample-ean13_5.pdf", &APP::thePDF).empty());
    EXPECT_FALSE(save("sample-ean13_5.jpg", &APP::theJPEG).empty());
    EXPECT_FALSE(save("sample-ean13_5.tif", &APP::theTIFF).empty());
    expectBlock(samples + "/sample-ean13_5.eps", v);
}

}  // namespace
