// Data Matrix symbols drawn the way the program draws them: the code window's
// data through the drawing dispatcher, the palette's shape, the layout and the
// maker; each symbol is read back by libdmtx and ZXing from its bitmap and from
// the EPS document. Also the maker's PostScript lines and the data that fits no
// symbol of the chosen shape.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/APP.h"
#include "render/Pass.h"
#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/picture.h"
#include "framework/shapes.h"
#include "framework/text.h"
#include "framework/window.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "render/SymbolPostScript.h"
#include "state/CodeParamsSteps.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "support/symbol_setup.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/makers/DataMatrixMaker.h"
#include "render/layouts/DataMatrixLayout.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"
#include "verify/Verify.h"
#include "support/save_dialogs.h"
#include "ui/DrawAction.h"
#include "ui/Redraw.h"

namespace {

// Both independent readers must give back exactly the data. ZXing 1.4 reads a
// 144 x 144 symbol only when its error codewords follow a rotated block order
// that some makers use; the standard's plain order is read by libdmtx alone.
::testing::AssertionResult bothRead(const std::vector<vrxtest::Reading>& readings, const std::string& expected,
                                    bool zxingReads = true) {
    bool zxing = !zxingReads, dmtx = false;
    for (const auto& r : readings) {
        if (r.text != expected) continue;
        zxing = zxing || r.decoder == "zxing";
        dmtx = dmtx || r.decoder == "dmtx";
    }
    if (zxing && dmtx) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "readings:\n" << vrxtest::describe(readings);
}

struct DMSymbol : ::testing::Test {
    std::string dir, chosen;

    void SetUp() override {
        vrxtest::plainState();
        ASSERT_TRUE(vrxtest::selectCodeType("Data Matrix"));
        SettingsModule::myLaunchBoolean = true;
        Module1::DetectChange = true;
        SettingsModule::AddonCodeName.clear();
        Drawing::miniPict = fw::Picture::create(700, 700, 32);
        BarPatternModule::g_g = &Drawing::miniPict->graphics();
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        dir = vrxtest::scratchDir("dm_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        vrxtest::answerSaveDialogs([this](const std::string&, const std::string&) {
            return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/" + chosen));
        });
        CodeWindow::instance().setTitle("untitled");
    }
    void TearDown() override { fw::setMessageAnswerer(nullptr); }

    void shape(int64_t row) {
        const bool saved = Module1::DetectChange;
        Module1::DetectChange = false;
        codeparams::popup(codeparams::W2(), "DMShapeMenu").setListIndex(row);
        Module1::DetectChange = saved;
    }

    bool draw(const std::string& data) {
        CodeWindow::instance().DataField.setText(data);
        Drawing::BarcodePaint(Drawing::host(), verify::passStartNow());
        return Drawing::theLastOutcome == Drawing::Outcome::Drawn;
    }

    std::string saveEps(const std::string& name) {
        chosen = name + ".eps";
        EXPECT_TRUE(EPSModule::myEPSsave(1));
        EXPECT_TRUE(EPSModule::theEPSwasSaved);
        return dir + "/" + chosen;
    }
};

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

struct Case {
    const char* what;
    std::string data;
    int64_t shape;     // 0 Square, 1 Rectangle
    char mode;         // a mode letter the encodation must use
    int rows, cols;    // the symbol the data must take
    double mag = 100;  // per cent: large symbols get modules of several pixels
};

TEST_F(DMSymbol, EveryModeAndSizeReadsBackFromBitmapAndDocument) {
    const double fourPoints = 400 / (72 / 25.4);  // 4-point modules
    const std::vector<Case> cases = {
        {"ASCII digit pairs, smallest square", "123456", 0, 'A', 10, 10},
        {"C40", "VRX DATA MATRIX CODE 40 TEST", 0, 'C', 20, 20},
        {"Text", "lower case text of the symbol", 0, 'T', 20, 20},
        {"X12", "ABC*DEF>GHI*JKL>MNO*PQR>STU\r", 0, 'X', 20, 20},
        {"EDIFACT", "A.B,C;D:E/F-G.H,I;J:K/L-M.N,O;P", 0, 'E', 22, 22},
        {"Base 256",
         repeat("Gr\xC3\xB6\xC3\x9F"
                "e \xC3\xA4\xC3\xB6\xC3\xBC ",
                3),
         0, 'B', 24, 24},
        {"smallest rectangle", "12345", 1, 'A', 8, 18},
        {"largest rectangle", std::string(98, '9'), 1, 'A', 16, 48},
        {"largest square, full", std::string(3116, '3'), 0, 'A', 144, 144, fourPoints},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shape(c.shape);
        Module1::mag = c.mag;
        ASSERT_TRUE(draw(c.data)) << Drawing::theLastMessage;
        EXPECT_NE(Drawing::thePass.dataMatrix.theSymbol_dm.modes.find(c.mode), std::string::npos)
            << Drawing::thePass.dataMatrix.theSymbol_dm.modes;
        EXPECT_EQ(Drawing::thePass.dataMatrix.DMarrayTwo.Ubound2() + 1, c.rows);
        EXPECT_EQ(Drawing::thePass.dataMatrix.DMarrayTwo.Ubound1() + 1, c.cols);
        const std::string expected = c.data;
        const bool zxingReads = c.rows != 144;
        EXPECT_TRUE(bothRead(vrxtest::readPicture(*Drawing::thePass.theOSpict, "DataMatrix"), expected, zxingReads))
            << "bitmap";
        const std::string eps = saveEps("case" + std::to_string(&c - cases.data()));
        std::string error;
        const QImage page = vrxtest::rasterise(eps, 150, &error);
        ASSERT_FALSE(page.isNull()) << error;
        EXPECT_TRUE(bothRead(vrxtest::readPicture(page, "DataMatrix"), expected, zxingReads)) << "document";
    }
}

TEST_F(DMSymbol, PostScriptLinesAndPicturesOfATenByTenSymbol) {
    shape(0);
    ASSERT_TRUE(draw("123456"));
    const std::vector<std::string> lines = fw::SplitB(Drawing::thePass.postScript.bars, "\r");
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "2.83465 2.83465 scale");
    // Half the symbol plus the two-module quiet zone.
    EXPECT_EQ(lines[1], "7.00000 7.00000 translate");
    EXPECT_EQ(lines[lines.size() - 2], "-7.00000 -7.00000 translate");
    EXPECT_EQ(lines.back(), ".35278 .35278 scale");
    // The finder's top-left module first, the bottom-right one last; positions
    // are counted from the symbol's centre.
    EXPECT_TRUE(lines[2].ends_with(" -5 4 qrBoxBWB")) << lines[2];
    EXPECT_TRUE(lines[lines.size() - 3].ends_with(" 4 -5 qrBoxBWB")) << lines[lines.size() - 3];
    int64_t dark = 0;
    for (int64_t y = 0; y < 10; ++y)
        for (int64_t x = 0; x < 10; ++x) dark += Drawing::thePass.dataMatrix.DMarrayTwo(x, y);
    EXPECT_EQ(int64_t(lines.size()) - 4, dark);
    // After the background, one copy per dark module, of one figure per
    // outline the modules share.
    const auto& grid = Drawing::thePass.dataMatrix.lmiGrid_dm->Items();
    ASSERT_EQ(grid.size(), 2u);
    const auto* modules = dynamic_cast<const fw::FigureCopies*>(grid[1].get());
    ASSERT_NE(modules, nullptr);
    EXPECT_EQ(modules->Count(), dark);
    EXPECT_LT(int64_t(modules->Figures().size()), dark);
    EXPECT_TRUE(Drawing::thePass.postScript.extras.empty());
    EXPECT_TRUE(Drawing::thePass.postScript.text.empty());
    // 14 modules of 2.83465 points: the one-to-one pictures are the whole points.
    EXPECT_EQ(Drawing::thePass.theOSpict->Width(), 39);
    EXPECT_EQ(Drawing::thePass.design.surface->Height(), 39);

    // A bar width adjustment moves the outline, not the positions.
    Module1::BarWidAdj = 20;
    ASSERT_TRUE(draw("123456"));
    const std::vector<std::string> adjusted = fw::SplitB(Drawing::thePass.postScript.bars, "\r");
    ASSERT_EQ(adjusted.size(), lines.size());
    EXPECT_NE(adjusted[2], lines[2]);
    EXPECT_TRUE(adjusted[2].ends_with(" -5 4 qrBoxBWB"));
    EXPECT_TRUE(vrxtest::decodePictureCheck(*Drawing::thePass.theOSpict, "123456", "DataMatrix"));

    // At 200 % the background still covers the code box, no more.
    Module1::mag = 200;
    ASSERT_TRUE(draw("123456"));
    const auto& items = Drawing::thePass.dataMatrix.lmiGrid_dm->Items();
    ASSERT_FALSE(items.empty());
    const auto* back = dynamic_cast<const fw::RectShape*>(items.front().get());
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(back->Width, Drawing::thePass.layout.codeBoxWidth, 1e-9);
    EXPECT_NEAR(back->Height, Drawing::thePass.layout.codeBoxHeight, 1e-9);
}

TEST_F(DMSymbol, DataThatFitsNoSymbolOfTheShapeGetsTheMessage) {
    shape(0);
    ASSERT_TRUE(draw("12345"));
    EXPECT_EQ(Drawing::drawnPass().windowChanges.canSave, true);
    // 50 codewords: no rectangle holds them.
    shape(1);
    EXPECT_FALSE(draw(std::string(100, '7')));
    EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::CantFit);
    EXPECT_EQ(Drawing::theLastMessage, Drawing::kCantFitMessage);
    EXPECT_TRUE(Drawing::thePass.postScript.bars.empty());
    EXPECT_EQ(Drawing::drawnPass().windowChanges.canSave, false);
    // The layout alone: no symbol size, the flag set, the width the quiet zones'.
    Drawing::thePass.dataMatrix.cantFit = false;
    const int64_t w = BarPatternModule::layoutDataMatrix(vrxtest::handed(), 13, 1);
    EXPECT_TRUE(Drawing::thePass.dataMatrix.cantFit);
    EXPECT_EQ(Drawing::thePass.layout.barWidth, 0.0f);
    EXPECT_EQ(w, int64_t(Drawing::thePass.layout.qzLeft + Drawing::thePass.layout.qzRight));
    // Should the maker meet such data anyway, it draws nothing and says why.
    Drawing::thePass.dataMatrix.cantFit = false;
    Drawing::thePass.dataError.clear();
    EXPECT_FALSE(BarPatternModule::makeDatamatrix(*BarPatternModule::g_g, vrxtest::handed()));
    EXPECT_EQ(Drawing::thePass.dataError, Drawing::kCantFitMessage);
}

TEST_F(DMSymbol, LayoutOfATenByTenSymbol) {
    shape(0);
    Module1::mag = 100;
    CodeWindow::instance().DataField.setText("123456");
    Drawing::thePass.data = "123456";
    BarPatternModule::layoutDataMatrix(vrxtest::handed(), 13, 1);
    EXPECT_DOUBLE_EQ(Drawing::thePass.layout.vectorScale, 72 / 25.4);
    EXPECT_DOUBLE_EQ(Drawing::thePass.layout.qzTop, 4 * 72 / 25.4);
    EXPECT_FLOAT_EQ(Drawing::thePass.layout.barWidth, float(20 * 72 / 25.4));
    EXPECT_DOUBLE_EQ(BarPatternModule::heightMM(Drawing::thePass.layout, Drawing::thePass.given()), 10);
}

// Typed into the code window and drawn as the Draw button does, verification
// first: what the pass accepts of Windows Latin-1 is encoded by its code there,
// 0x80 to 0x9F included. A reader without ECI support gives each byte back as
// the ISO 8859-1 character of that number.
TEST(DMWindow, WindowsLatin1DataThatThePassAcceptsIsDrawnAndReadBack) {
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    APP::OpenZero();
    ASSERT_TRUE(CodeWindow::exists());
    Module1::DetectChange = false;
    Module1::myInfoSource = "Data Matrix";
    Module1::CodeTypeName = "Data Matrix";
    Module1::CodeTypeNumber = 13;
    ASSERT_TRUE(Module1::SetCodeParams());
    Module1::Window2().DataKindPopup.setListIndex(1);
    Module1::DataKind = 1;
    Module1::DetectChange = true;
    SettingsModule::myLaunchBoolean = true;
    const struct {
        const char* what;
        std::string typed;
        std::string read;
    } cases[] = {
        {"euro sign", "Preis 5 \xE2\x82\xAC", "Preis 5 \xC2\x80"},
        {"0x80 to 0x9F beside Latin-1 letters",
         "\xC5\x92uvre \xE2\x80\x93 \xC5\xA0koda \xE2\x84\xA2 \xC3\xA9t\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D",
         "\xC2\x8Cuvre \xC2\x96 \xC2\x8Akoda \xC2\x99 \xC3\xA9t\xC3\xA9 \xC2\x93q\xC2\x94"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CodeWindow::instance().DataField.setText(c.typed);
        ui::DrawAction(Drawing::host(), ui::verifyAndDraw);
        std::string lines;
        for (const auto& l : verify::theDrawnLines) lines += "\n  " + l.text;
        ASSERT_FALSE(verify::LastPassFailed()) << lines;
        ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage << lines;
        ASSERT_TRUE(Drawing::thePass.theOSpict);
        EXPECT_TRUE(bothRead(vrxtest::readPicture(*Drawing::thePass.theOSpict, "DataMatrix"), c.read));
        EXPECT_EQ(CodeWindow::instance().DataField.text(), c.typed);
    }
    fw::setMessageAnswerer(nullptr);
    fw::destroyAllWindows();
}

}  // namespace
