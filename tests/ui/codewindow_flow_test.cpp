// The code window end to end: an EAN-13 loaded as the program loads a code type,
// data typed into the data field, Draw pressed; verification hands the data to the
// drawing dispatcher and the display shows a symbol that decoders read. Then data
// of the wrong length: error lines, Save off, and the display no longer shows the
// previous symbol. The Correct button puts the computed check digit in.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "resources/ResourceText.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "render/Pass.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/VectorModule.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Verify.h"
#include "verify/Verify.h"
#include "app/APP.h"
#include "support/save_dialogs.h"

namespace {

const std::string kData = "4006381333931";

class CodeWindowFlow : public ::testing::TestWithParam<const char*> {
protected:
    std::string dir;
    int64_t saveDialogs = 0;

    void SetUp() override {
        Module1::theSep = "\t";
        Module1::theCR = "\r";
        SettingsModule::theSP = "|";
        SettingsModule::thePointFac = 72.0 / 25.4;
        SettingsModule::theScale = 2;
        HRCModule::thePictScale = 2;
        Module1::DataPark = res::_x_CodeDat::CodeDat();
        Module1::myParseCodeTable();
        Module1::HRCDataVar = res::_x_theHRCData::theHRCData();
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::clearShownMessages();

        ui::installHosts();
        CodeWindow::instance();
        Module1::myInfoSource = GetParam();
        ASSERT_TRUE(Module1::SetCodeParams());
        Module1::mag = 200;
        Module1::myheight = 22.85;
        Module1::DataKind = 0;
        Module1::VerifyMenuSelection = 0;  // "Verify": a wrong check digit is reported
        Module1::myBarColor = fw::colors::Black;
        Module1::MyBGColor = fw::colors::White;
        Module1::DetectChange = true;

        // The preview picture as start-up makes it.
        Drawing::miniPict = fw::Picture::create(600, 400, 32);
        BarPatternModule::g_g = &Drawing::miniPict->graphics();

        dir = vrxtest::scratchDir("codewindow_flow");
        vrxtest::answerSaveDialogs([this](const std::string&, const std::string&) {
            ++saveDialogs;
            return std::optional<fw::FolderItem>();
        });
    }

    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        BarPatternModule::g_g = nullptr;
        Drawing::miniPict.reset();
        fw::destroyAllWindows();
    }

    // Types the text, then presses Draw. The Draw-button length rules are not in
    // the window yet, so the button is enabled here as they would enable it.
    void typeAndDraw(const std::string& text) {
        CodeWindow& w = CodeWindow::instance();
        w.DataField.setText(text);
        EXPECT_EQ(APP::DataField_prf, text);
        w.DrawButton.setEnabled(true);
        w.DrawButton.Push();
    }

    // The display as its paint composes it, written as a PNG.
    std::string paintDisplay(const std::string& name) {
        CodeWindow& w = CodeWindow::instance();
        fw::Picture display(w.CodeDisplay.width(), w.CodeDisplay.height(), 32);
        w.CodeDisplay_Paint(display.graphics());
        const std::string path = dir + "/" + name + ".png";
        EXPECT_TRUE(display.Save(path, "PNG"));
        return path;
    }
};

TEST_P(CodeWindowFlow, DrawShowsTheSymbolAndAFailedPassLeavesNothingOld) {
    CodeWindow& w = CodeWindow::instance();
    typeAndDraw(kData);
    ASSERT_FALSE(verify::LastPassFailed()) << (verify::theDrawnLines.empty() ? "" : verify::theDrawnLines.at(0).text);
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_TRUE(w.SaveButton.enabled());
    EXPECT_TRUE(vrxtest::decodeCheck(paintDisplay("good"), kData));
    // The window's scroll bars show the ranges the maker set.
    EXPECT_EQ(w.hScrollBar.maximum(), BarPatternModule::theCodeWindow.hScrollBar.Maximum);
    EXPECT_EQ(w.vScrollBar.value(), BarPatternModule::theCodeWindow.vScrollBar.Value);

    // Twelve digits: the typed change queues a redraw; it fails the length check.
    w.DataField.setText("400638133393");
    ASSERT_TRUE(Drawing::RunPendingRedraw());
    EXPECT_TRUE(verify::LastPassFailed());
    EXPECT_FALSE(verify::theDrawnLines.empty());
    EXPECT_GT(Module1::MyBadCharCount, 0);
    EXPECT_FALSE(w.SaveButton.enabled());
    EXPECT_NE(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
    const std::string bad = paintDisplay("bad");
    EXPECT_FALSE(vrxtest::decodeCheck(bad, kData)) << "the previous symbol is still on show";
    // The error line stands at the top left of the display.
    {
        fw::Picture display(w.CodeDisplay.width(), w.CodeDisplay.height(), 32);
        w.CodeDisplay_Paint(display.graphics());
        int64_t dark = 0;
        for (int64_t y = 8; y < 24; ++y)
            for (int64_t x = 8; x < 200; ++x)
                if (display.Pixel(x, y).r < 128) ++dark;
        EXPECT_GT(dark, 0) << "no error line in the display";
    }

    // Pressing Draw with the same bad data draws no symbol either, and a Save
    // asked for anyway writes nothing.
    w.DrawButton.Push();
    EXPECT_TRUE(verify::LastPassFailed());
    EXPECT_FALSE(w.SaveButton.enabled());
    w.SaveButton_Action();
    EXPECT_EQ(saveDialogs, 0);
}

TEST_P(CodeWindowFlow, CorrectPutsTheComputedCheckDigitIn) {
    CodeWindow& w = CodeWindow::instance();
    typeAndDraw("4006381333932");
    EXPECT_TRUE(verify::LastPassFailed());
    ASSERT_TRUE(w.CorrectButton.enabled());
    EXPECT_FALSE(w.SaveButton.enabled());
    w.CorrectButton.Push();
    EXPECT_EQ(w.DataField.text(), kData);
    EXPECT_EQ(APP::DataField_prf, kData);
    EXPECT_FALSE(w.CorrectButton.enabled());
    ASSERT_FALSE(verify::LastPassFailed());
    EXPECT_TRUE(w.SaveButton.enabled());
    EXPECT_TRUE(vrxtest::decodeCheck(paintDisplay("corrected"), kData));
}

// "Auto-correct": the pass writes the corrected data into the window's own field.
TEST_P(CodeWindowFlow, AutoCorrectionWritesTheWindowsDataField) {
    CodeWindow& w = CodeWindow::instance();
    Module1::VerifyMenuSelection = 1;
    typeAndDraw("4006381333932");
    EXPECT_EQ(w.DataField.text(), kData);
    EXPECT_EQ(APP::DataField_prf, kData);
    EXPECT_FALSE(w.CorrectButton.enabled());
    ASSERT_FALSE(verify::LastPassFailed());
    EXPECT_TRUE(vrxtest::decodeCheck(paintDisplay("autocorrected"), kData));
}

INSTANTIATE_TEST_SUITE_P(Ean13, CodeWindowFlow, ::testing::Values("EAN-13", "EAN-13 Alternative"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Plain" : "Alternative"); });

}  // namespace
