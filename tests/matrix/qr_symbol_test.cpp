// QR Code symbols drawn the way the program draws them: the code window's data
// through the drawing dispatcher, the palette's level, the maker; each symbol is
// read back by independent readers from its bitmap and from the EPS document.
// Also the maker's PostScript lines, the mask choice of the standard's example
// and the faults around the level and the overload.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "render/SymbolPostScript.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "support/symbol_setup.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/matrix/QRModule.h"
#include "app/APP.h"
#include "render/Pass.h"
#include "render/makers/QRMaker.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "batch/BatchState.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/WindowTwo.h"
#include "support/save_dialogs.h"
#include "verify/Verify.h"

namespace {

// Both independent readers must give back exactly the data.
::testing::AssertionResult bothRead(const std::vector<vrxtest::Reading>& readings, const std::string& expected) {
    bool zxing = false, zbar = false;
    for (const auto& r : readings) {
        if (r.text != expected) continue;
        zxing = zxing || r.decoder == "zxing";
        zbar = zbar || r.decoder == "zbar";
    }
    if (zxing && zbar) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "readings:\n" << vrxtest::describe(readings);
}

struct QRSymbol : ::testing::Test {
    std::string dir, chosen;

    void SetUp() override {
        vrxtest::plainState();
        ASSERT_TRUE(vrxtest::selectCodeType("QR Code"));
        Module1::DetectChange = true;  // the code height follows the symbol
        SettingsModule::AddonCodeName.clear();
        Drawing::miniPict = fw::Picture::create(700, 700, 32);
        BarPatternModule::g_g = &Drawing::miniPict->graphics();
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::clearShownMessages();
        dir = vrxtest::scratchDir("qr_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        vrxtest::answerSaveDialogs([this](const std::string&, const std::string&) {
            return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/" + chosen));
        });
        CodeWindow::instance().setTitle("untitled");
    }
    void TearDown() override { fw::setMessageAnswerer(nullptr); }

    void level(int64_t index) {
        const bool saved = Module1::DetectChange;
        Module1::DetectChange = false;
        Module1::Window2().QtySizeMenu.setListIndex(index);
        Module1::DetectChange = saved;
    }

    // Types the data and draws; true when the symbol was drawn.
    bool draw(const std::string& data) {
        // Typing installs the code window as the drawing's host.
        CodeWindow::instance().DataField.setText(data);
        QRModule::Overloadwarned = false;
        Drawing::BarcodePaint(Drawing::host(), verify::passStartNow());
        ui::showPassChanges(Drawing::drawnPass());
        return Drawing::theLastOutcome == Drawing::Outcome::Drawn;
    }

    std::string saveEps(const std::string& name) {
        chosen = name + ".eps";
        EXPECT_TRUE(EPSModule::myEPSsave(1));
        EXPECT_TRUE(EPSModule::theEPSwasSaved);
        return dir + "/" + chosen;
    }
};

struct Case {
    const char* what;
    std::string data;
    int64_t level;     // 0 L, 1 M, 2 Q, 3 H
    int64_t version;   // the version the data must take
    double mag = 100;  // per cent: large symbols are drawn with modules of several pixels
};

TEST_F(QRSymbol, EveryModeAndLevelReadsBackFromBitmapAndDocument) {
    const std::vector<Case> cases = {
        {"numeric", "01234567", 1, 1},
        {"alphanumeric", "HELLO WORLD 42", 2, 1},
        {"byte, Latin-1",
         "Gr\xC3\xBC\xC3\x9F"
         "e aus K\xC3\xB6ln",
         0, 1},
        {"byte, beyond Latin-1 (UTF-8)", "\xE2\x82\xAC 10 \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC", 3, 3},
        {"mixed segments", "ABC-1234567890123456789/lower case", 1, 2},
        {"line ends", "line one\rline two", 1, 2},
        {"smallest version, capacity of 1-H", "01234567890123456", 3, 1},
        {"one character over 1-H", "012345678901234567", 3, 2},
        {"largest version at L, full", std::string(7089, '7'), 0, 40, 800 / (72 / 25.4)},  // 8-pixel modules
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level(c.level);
        Module1::mag = c.mag;
        ASSERT_TRUE(draw(c.data)) << Drawing::theLastMessage;
        EXPECT_EQ(Drawing::thePass.qr.version, c.version);
        const std::string expected = fw::ReplaceAllB(c.data, "\r", "\r\n");
        EXPECT_TRUE(bothRead(vrxtest::readPicture(*Drawing::thePass.theOSpict, "QRCode"), expected)) << "bitmap";
        const std::string eps = saveEps("case" + std::to_string(&c - cases.data()));
        std::string error;
        const QImage page = vrxtest::rasterise(eps, 150, &error);
        ASSERT_FALSE(page.isNull()) << error;
        EXPECT_TRUE(bothRead(vrxtest::readPicture(page, "QRCode"), expected)) << "document";
    }
}

TEST_F(QRSymbol, OneOverTheLargestVersionGetsTheMessageAndDrawsNothing) {
    level(0);
    ASSERT_TRUE(draw("12345"));
    Drawing::thePass.postScript.bars = "left from before";
    EXPECT_FALSE(draw(std::string(7090, '7')));
    EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Overload);
    ASSERT_EQ(fw::shownMessages().size(), 1u);
    EXPECT_EQ(fw::shownMessages().back().message, "Too much data!");
    EXPECT_TRUE(Drawing::thePass.postScript.bars.empty());
    // A lower level afterwards: the same drawing call builds the symbol.
    level(0);
    EXPECT_TRUE(draw(std::string(7089, '7')));
}

TEST_F(QRSymbol, TheMakerDrawsTheLevelTheSymbolWasEncodedWith) {
    level(3);
    ASSERT_TRUE(draw("LEVEL H"));
    const std::string drawn = Drawing::thePass.postScript.bars;
    // The palette changes after encoding; the maker must not take it up.
    level(0);
    fw::Picture pic(1, 1, 32);
    ASSERT_TRUE(qrModuleTKD::makeQR(pic.graphics(), vrxtest::handed()));
    EXPECT_EQ(Drawing::thePass.qr.theSymbol.level, qr::Level::H);
    EXPECT_EQ(Drawing::thePass.postScript.bars, drawn);
    EXPECT_TRUE(bothRead(vrxtest::readPicture(*Drawing::thePass.theOSpict, "QRCode"), "LEVEL H"));
}

// Every pixel of a picture, for comparing two drawings.
std::vector<uint32_t> pixelsOf(const fw::Picture& p) {
    std::vector<uint32_t> v;
    for (int64_t y = 0; y < p.Height(); ++y)
        for (int64_t x = 0; x < p.Width(); ++x) {
            const fw::Color c = p.Pixel(x, y);
            v.push_back(uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    return v;
}

TEST_F(QRSymbol, ARedrawOfTheSameSymbolFollowsEveryChangeOfHowItsModulesLook) {
    // A redraw of unchanged data (a repaint, a save) may take the modules of
    // the drawing before; any change of what they are made from must make
    // them anew, exactly as a first drawing would.
    level(1);
    const std::string data = "SAME DATA 0123456789";
    struct Look {
        const char* what;
        double mag;
        int64_t adjustment;
        fw::Color bar;
    };
    const Look looks[] = {
        {"as it starts", 100, 0, {0, 0, 0}},          {"bar width reduced", 100, -20, {0, 0, 0}},
        {"bar width grown", 100, 15, {0, 0, 0}},      {"magnified", 150, 15, {0, 0, 0}},
        {"another bar colour", 150, 15, {200, 0, 0}},
    };
    const int64_t adjustment = Module1::BarWidAdj;
    const fw::Color bar = Module1::myBarColor;
    std::string previous;
    std::vector<uint32_t> previousPixels;
    for (const Look& look : looks) {
        SCOPED_TRACE(look.what);
        Module1::mag = look.mag;
        Module1::BarWidAdj = look.adjustment;
        Module1::myBarColor = look.bar;
        // Straight after the change, the same data as the drawing before...
        ASSERT_TRUE(draw(data));
        const std::string changed = Drawing::thePass.postScript.bars;
        const std::vector<uint32_t> changedPixels = pixelsOf(*Drawing::thePass.theOSpict);
        const std::vector<uint32_t> changedPreview = pixelsOf(*Drawing::miniPict);
        // ...and after another symbol, whose modules cannot serve the next drawing.
        ASSERT_TRUE(draw("OTHER DATA"));
        ASSERT_TRUE(draw(data));
        const std::string fresh = Drawing::thePass.postScript.bars;
        const std::vector<uint32_t> freshPixels = pixelsOf(*Drawing::thePass.theOSpict);
        const std::vector<uint32_t> freshPreview = pixelsOf(*Drawing::miniPict);
        EXPECT_EQ(changed, fresh);
        EXPECT_EQ(changedPixels, freshPixels);
        EXPECT_EQ(changedPreview, freshPreview) << "the preview";
        // Drawn again with nothing changed, then after the look changed back and forth.
        ASSERT_TRUE(draw(data));
        EXPECT_EQ(Drawing::thePass.postScript.bars, fresh);
        EXPECT_EQ(pixelsOf(*Drawing::thePass.theOSpict), freshPixels);
        EXPECT_EQ(pixelsOf(*Drawing::miniPict), freshPreview) << "the preview";
        EXPECT_TRUE(fresh != previous || freshPixels != previousPixels)
            << "the change reached neither lines nor pixels";
        const fw::Color kept = Module1::myBarColor;
        Module1::myBarColor = {0, 0, 200};
        ASSERT_TRUE(draw(data));
        const std::vector<uint32_t> blue = pixelsOf(*Drawing::thePass.theOSpict);
        EXPECT_NE(std::find(blue.begin(), blue.end(), 0xFF0000C8u), blue.end())
            << "the new bar colour was not taken up";
        Module1::myBarColor = kept;
        ASSERT_TRUE(draw(data));
        EXPECT_EQ(Drawing::thePass.postScript.bars, fresh);
        EXPECT_EQ(pixelsOf(*Drawing::thePass.theOSpict), freshPixels);
        EXPECT_EQ(pixelsOf(*Drawing::miniPict), freshPreview) << "the preview";
        bool barColoured = false;
        for (uint32_t px : freshPixels)
            barColoured =
                barColoured || (px & 0xFFFFFF) == (uint32_t(look.bar.r) << 16 | uint32_t(look.bar.g) << 8 | look.bar.b);
        EXPECT_TRUE(barColoured) << "no module in the bar colour";
        previous = fresh;
        previousPixels = freshPixels;
    }
    Module1::BarWidAdj = adjustment;
    Module1::myBarColor = bar;
}

TEST_F(QRSymbol, ASymbolDrawnInTheModulesOfTheOneBeforeIsTheSymbolDrawnAnew) {
    // A drawing of new data gives the module copies of the drawing before the
    // new modules' places where nobody else holds them; while the symbol before
    // is held (here by its grid), its copies stay as they are and new ones are
    // made. Both must draw and export the same.
    level(1);
    const std::string before(300, 'A'), after = "ANOTHER SYMBOL 0123456789 OF ANOTHER SIZE";
    struct Drawn {
        std::string lines;
        std::vector<uint32_t> pixels, exported;
    };
    auto drawn = [&]() {
        Drawn d{Drawing::thePass.postScript.bars, pixelsOf(*Drawing::thePass.theOSpict), {}};
        const auto exportPic = TIFFModule::myExportPicture(Drawing::drawnPass(), 300, nullptr, nullptr);
        if (exportPic) d.exported = pixelsOf(*exportPic);
        return d;
    };
    const int64_t adjustment = Module1::BarWidAdj;
    for (int64_t a : {int64_t(0), int64_t(-20)}) {
        SCOPED_TRACE(a);
        Module1::BarWidAdj = a;
        ASSERT_TRUE(draw(before));
        std::shared_ptr<fw::Group2D> held = Drawing::thePass.qr.lmiGrid_qr;
        ASSERT_TRUE(draw(after));
        const Drawn made = drawn();
        ASSERT_TRUE(draw(before));
        held.reset();
        held = Drawing::thePass.qr.lmiGrid_qr;  // the grid before this drawing goes, and with it
        held.reset();                           // the last holder of its copies but the maker
        ASSERT_TRUE(draw(after));
        const Drawn reused = drawn();
        ASSERT_FALSE(made.exported.empty());
        EXPECT_EQ(reused.lines, made.lines);
        EXPECT_EQ(reused.pixels, made.pixels);
        EXPECT_EQ(reused.exported, made.exported) << "the export at 300 dpi";
        EXPECT_TRUE(bothRead(vrxtest::readPicture(*Drawing::thePass.theOSpict, "QRCode"), after));
    }
    Module1::BarWidAdj = adjustment;
}

TEST_F(QRSymbol, PostScriptLinesOfAVersionOneSymbol) {
    level(1);
    ASSERT_TRUE(draw("01234567"));
    const std::string& ps = Drawing::thePass.postScript.bars;
    const std::vector<std::string> lines = fw::SplitB(ps, "\r");
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "2.83465 2.83465 scale");
    EXPECT_EQ(lines[1], "14.00000 14.00000 translate");
    EXPECT_EQ(lines[lines.size() - 2], "-14.00000 -14.00000 translate");
    EXPECT_EQ(lines.back(), ".35278 .35278 scale");
    // The top-left module (a finder's corner) comes first; every module line
    // has thirteen pairs, its position and the procedure's name.
    EXPECT_TRUE(lines[2].ends_with(" -10 10 qrBoxBWB")) << lines[2];
    for (size_t i = 2; i + 2 < lines.size(); ++i)
        EXPECT_EQ(fw::CountFieldsB(lines[i], " "), 26 + 2 + 1 + 2 * 12) << lines[i];
    EXPECT_TRUE(Drawing::thePass.postScript.extras.empty());
}

TEST_F(QRSymbol, DrawsTheEncodersSymbolForThePalettesLevelAndTheAlignmentTable) {
    // The program's alignment table ("APArraySource.txt") is the standard's.
    ASSERT_TRUE(APP::MyBuildAPArray());
    for (int64_t v = 1; v <= 40; ++v)
        for (int64_t k = 1; k <= 7; ++k)
            EXPECT_EQ(APP::APArray.at(v, k), qr::standardAlignment().at(size_t(v - 1)).at(size_t(k - 1)))
                << "version " << v << ", centre " << k;

    level(2);
    ASSERT_TRUE(draw("DRAWN AS ENCODED 0123456789"));
    qr::Request r;
    r.data = "DRAWN AS ENCODED 0123456789";
    r.level = qr::Level::Q;
    const qr::Symbol s = qr::encode(r);
    EXPECT_EQ(Drawing::thePass.qr.theSymbol.modules.cells, s.modules.cells);
    EXPECT_EQ(Drawing::thePass.qr.theSymbol.mask, s.mask);
    EXPECT_EQ(APP::VersionNumber, s.version);
    // One PostScript line per dark module between the frame's four lines.
    int64_t dark = 0;
    for (uint8_t c : s.modules.cells) dark += c;
    EXPECT_EQ(fw::CountFieldsB(Drawing::thePass.postScript.bars, "\r"), dark + 4);
}

}  // namespace
