// The program's start without a prefs file: the tables are loaded, the code
// window opens with the code type that suits the local time zone and its first
// symbol drawn, the palettes are shown, nothing counts as unsaved; then data
// typed into the window draws a symbol that decoders read back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/hooks.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "state/Module1.h"
#include "state/Prefs.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "verify/Verify.h"
#include "support/fresh_process.h"

namespace {

struct ZoneCase {
    const char* tz;         // POSIX zone: name and hours west of UTC
    const char* codeType;   // the code type a first start chooses there
    const char* startData;  // the factory data of that code type
    const char* typed;      // valid data the user types next
};

const ZoneCase kZones[] = {
    {"XXX0", "EAN-13 Alternative", "0000000000000", "4006381333931"},
    {"XXX5", "UPC-A", "000000000000", "036000291452"},
};

void PrintTo(const ZoneCase& z, std::ostream* os) { *os << z.tz; }

class Startup : public ::testing::TestWithParam<ZoneCase> {
protected:
    std::string dir;
    bool ranElsewhere = false;  // a first start: the test ran alone in a process of its own

    void SetUp() override {
        if ((ranElsewhere = vrxtest::ranInAFreshProcess())) return;
        setenv("TZ", GetParam().tz, 1);
        tzset();
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        dir = vrxtest::scratchDir("startup");
        ASSERT_FALSE(std::filesystem::exists(Module1::myPrefsFilePath())) << "a first start has no prefs";
        APP::OpenZero();
    }

    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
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

TEST_P(Startup, OpensTheCodeWindowWithTheZonesCodeTypeDrawnAndNothingUnsaved) {
    if (ranElsewhere) return;
    const ZoneCase& z = GetParam();
    ASSERT_TRUE(CodeWindow::exists());
    CodeWindow& w = CodeWindow::instance();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(Module1::CodeTypeName, z.codeType);
    EXPECT_EQ(w.StaticText1.text(), z.codeType);
    // The palettes stand where the settings put them, not on each other.
    EXPECT_EQ(Module1::Window3().top(), Module1::Window3top);
    EXPECT_NE(Module1::Window2().top(), Module1::Window3().top());
    EXPECT_EQ(w.DataField.text(), z.startData);

    // The tables and the checksum object that the writers use.
    EXPECT_FALSE(Module1::DataPark.empty());
    EXPECT_FALSE(Module1::HRCDataVar.empty());
    ASSERT_TRUE(Module1::a32);
    EXPECT_EQ(Module1::a32->Checksum("abc"), "024D0127");

    // Both palettes made hidden by stage one, shown by stage two.
    ASSERT_TRUE(WindowTwo::exists());
    ASSERT_TRUE(WindowThree::exists());
    EXPECT_TRUE(WindowTwo::instance().visible());
    EXPECT_TRUE(WindowThree::instance().visible());

    // A fresh start is a document with nothing to save, listening for edits.
    EXPECT_TRUE(Module1::HasSavedFile);
    EXPECT_TRUE(Module1::DetectChange);
    EXPECT_FALSE(Module1::PrefsLoading);
    EXPECT_FALSE(SettingsModule::myLaunchBoolean);
    EXPECT_EQ(w.CheckText.text(), "Check digit is set to 'verify'");
    EXPECT_EQ(fw::NthField(Module1::ET1String, "\t", 4), "2");
    EXPECT_EQ(fw::NthField(Module1::ET2String, "\t", 4), "3");

    // The factory data is a valid symbol: the start-up pass drew it, Save is offered.
    EXPECT_TRUE(w.DrawButton.enabled());
    EXPECT_TRUE(w.DrawButton.visible());
    EXPECT_FALSE(verify::LastPassFailed()) << (verify::theDrawnLines.empty() ? "" : verify::theDrawnLines.at(0).text);
    EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_TRUE(w.SaveButton.enabled());
}

TEST_P(Startup, TypedDataAndDrawShowASymbolThatReads) {
    if (ranElsewhere) return;
    const ZoneCase& z = GetParam();
    CodeWindow& w = CodeWindow::instance();
    // At the factory 100 % a module is about one screen pixel, too fine for the
    // decoders; the palette's magnification field is not wired up yet.
    Module1::mag = 200;
    w.DataField.setText(z.typed);
    EXPECT_FALSE(Module1::HasSavedFile) << "typing is an edit";
    ASSERT_TRUE(w.DrawButton.enabled());
    w.DrawButton.Push();
    ASSERT_FALSE(verify::LastPassFailed()) << (verify::theDrawnLines.empty() ? "" : verify::theDrawnLines.at(0).text);
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_TRUE(w.SaveButton.enabled());
    EXPECT_TRUE(vrxtest::decodeCheck(paintDisplay("typed"), z.typed));
}

// Draw is offered only for data of a length the code type takes, and a change
// of data withdraws Save until the next symbol is drawn.
TEST_P(Startup, DrawFollowsTheDataLength) {
    if (ranElsewhere) return;
    const std::string typed = GetParam().typed;
    CodeWindow& w = CodeWindow::instance();
    struct Case {
        std::string data;
        bool draw;
    };
    const Case cases[] = {
        {"", false},
        {typed.substr(0, typed.size() - 1), false},
        {typed, true},
        {typed + "0", false},
    };
    for (const Case& c : cases) {
        w.DataField.setText(c.data);
        EXPECT_EQ(w.DrawButton.enabled(), c.draw) << "data \"" << c.data << "\"";
        EXPECT_FALSE(w.SaveButton.enabled()) << "data \"" << c.data << "\"";
    }
    // A code type that takes no add-on ignores the add-on field.
    w.DataField.setText(typed);
    w.AddonField.setText("12");
    w.IsItOKToEnableDrawButton();
    EXPECT_TRUE(w.DrawButton.enabled());
    w.AddonField.setText("");
    w.IsItOKToEnableDrawButton();
    EXPECT_TRUE(w.DrawButton.enabled());
}

INSTANTIATE_TEST_SUITE_P(Zones, Startup, ::testing::ValuesIn(kZones),
                         [](const ::testing::TestParamInfo<ZoneCase>& i) { return std::string(i.param.tz); });

// The palettes' places on a screen too short for them (a larger scale makes the
// screen's logical height small): both move up together, the text palette whole
// on the screen and still under the settings palette; a tall screen keeps them.
TEST(StartupPlaces, PalettesMoveUpTogetherOnAShortScreen) {
    struct Case {
        int64_t height;
        bool moved;
    };
    for (const Case c : {Case{500, true}, Case{1000, false}}) {
        SCOPED_TRACE(c.height);
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::hooks::screenSize = [h = c.height] { return std::pair<int64_t, int64_t>(800, h); };
        APP::OpenZero();
        WindowTwo& w2 = Module1::Window2();
        WindowThree& w3 = Module1::Window3();
        EXPECT_GE(w3.top() - w2.top(), 200) << "one above the other, as placed";
        if (c.moved) EXPECT_GE(w3.top(), w2.top() + w2.height() + 44) << "its title bar under the other's content";
        EXPECT_LE(w3.top() + w3.height() + 30, c.height) << "room for its menu bar";
        EXPECT_GE(w2.top(), 0);
        EXPECT_EQ(w2.top() != 100, c.moved);
        // The places kept at a quit are where the palettes come up at the next
        // start, and the one after.
        for (int restart = 1; restart <= 2; ++restart) {
            SCOPED_TRACE(restart);
            const int top2 = Module1::Window2().top(), top3 = Module1::Window3().top();
            APP::SavePrefs("Prefs", "", "App", "Test");
            fw::destroyAllWindows();
            APP::OpenZero();
            EXPECT_EQ(Module1::Window2().top(), top2);
            EXPECT_EQ(Module1::Window3().top(), top3);
        }
        fw::hooks::screenSize = nullptr;
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
        std::filesystem::remove(Module1::myPrefsFilePath());
    }
}

}  // namespace
