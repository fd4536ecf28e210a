// The About box, the Preferences and the debug window, in the started program.
//   - About: the palettes go while it is up and come back when a click closes it;
//     the version is known from the start-up on.
//   - Preferences: each value set in its control is stored by Apply and read
//     back after a restart; Cancel (and the close box) keep the old one.
//   - Debug window: the level is the sum of 2^n of the ticked boxes; Apply runs
//     the start-up once, from the event loop; Save writes the trace list.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/hooks.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/HRCModule.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "framework/views.h"
#include "support/decode_check.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/CodeWindow.h"
#include "ui/BatchWindow.h"
#include "ui/DebugWindow.h"
#include "ui/NoWindow.h"
#include "ui/PrefsWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/keyboard/C128Keyboard.h"
#include "update/UpdateModule.h"
#include "support/wait.h"

namespace {

class DialogsWindows : public ::testing::Test {
protected:
    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::clearShownMessages();
        APP::buildMenuBar();
        APP::myInstallDocumentMenuHandlers();
        APP::installMenuHandlers();
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        // The splash has gone with the start-up, and nothing brings it back.
        fw::collectClosedWindows();
        EXPECT_FALSE(NoWindow::exists());
    }
    void TearDown() override {
        // The confirmation option is kept outside the prefs file: leave it off
        // for whatever runs next in this process.
        if (ISBNModule::theDunmereStatus != 0) {
            ISBNModule::theDunmereStatus = 0;
            SettingsModule::mySaveConfirmUPCA();
        }
        fw::setMessageAnswerer(nullptr);
        fw::setFileChooser(nullptr);
        fw::hooks::modifierKeys = nullptr;
        fw::destroyAllWindows();
    }
    static bool palettesUp() { return Module1::Window2().visible() && Module1::Window3().visible(); }
    static PrefsWindow& openPrefs() {
        EXPECT_TRUE(fw::dispatchMenu("SettingsPreferences"));
        PrefsWindow& p = PrefsWindow::instance();
        EXPECT_TRUE(p.visible());
        EXPECT_FALSE(palettesUp());
        return p;
    }
};

TEST_F(DialogsWindows, AboutBoxPutsThePalettesAwayUntilClicked) {
    // The version is there before anybody opened the About box: the prefs and
    // documents written at the start carry it.
    EXPECT_EQ(Module1::VersNo, APP::LongVersion);
    ASSERT_TRUE(palettesUp());
    fw::runMenuEnabling();
    EXPECT_TRUE(fw::app().menuBar.find("AboutMenuItem")->enabled());
    ASSERT_TRUE(fw::dispatchMenu("AboutMenuItem"));
    ASSERT_TRUE(NoWindow::exists());
    NoWindow& about = NoWindow::instance();
    EXPECT_TRUE(about.visible());
    EXPECT_FALSE(palettesUp());
    EXPECT_EQ(about.StaticText3.text(), "4.8.0");
    EXPECT_EQ(about.Label1.text(), "");
    const fw::ScreenSize screen = fw::mainScreenSize();
    EXPECT_EQ(about.left(), int((screen.width - 338) / 2));
    EXPECT_EQ(about.top(), int((screen.height - 283) / 2));
    about.Event_MouseDown(10, 10);
    fw::collectClosedWindows();
    EXPECT_FALSE(NoWindow::exists());
    EXPECT_TRUE(palettesUp());
    EXPECT_TRUE(CodeWindow::instance().visible());

    // A click on the code window's background closes it as well.
    ASSERT_TRUE(fw::dispatchMenu("AboutMenuItem"));
    CodeWindow::instance().Event_MouseDown(5, 5);
    fw::collectClosedWindows();
    EXPECT_FALSE(NoWindow::exists());
    EXPECT_TRUE(palettesUp());
}

// The About box's texts stand out from its picture as any text of the program
// does (a contrast of 4.5 to 1 at least, measured against every pixel under the
// label), and Escape puts it away like a click.
TEST_F(DialogsWindows, AboutBoxTextIsLegibleAndEscapeClosesIt) {
    auto luminance = [](fw::Color c) {
        auto lin = [](uint8_t v) {
            const double x = v / 255.0;
            return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    };
    ASSERT_TRUE(fw::dispatchMenu("AboutMenuItem"));
    NoWindow& about = NoWindow::instance();
    const fw::PicturePtr picture = about.AboutPicture.backdrop();
    ASSERT_TRUE(picture && !picture->isNull());
    for (const fw::StaticText* label : {&about.StaticText3, &about.Label1}) {
        SCOPED_TRACE(label->name());
        const double text = luminance(label->textColor());
        double worst = 21;
        for (int y = label->top(); y < label->top() + label->height(); ++y)
            for (int x = label->left(); x < label->left() + label->width(); ++x) {
                const double back = luminance(picture->Pixel(x, y));
                worst = std::min(worst, (std::max(text, back) + 0.05) / (std::min(text, back) + 0.05));
            }
        EXPECT_GE(worst, 4.5);
    }
    EXPECT_TRUE(about.keyPressed(27));
    fw::collectClosedWindows();
    EXPECT_FALSE(NoWindow::exists());
    EXPECT_TRUE(palettesUp());
}

TEST_F(DialogsWindows, PreferencesApplyStoresCancelKeeps) {
    struct Case {
        const char* what;
        std::function<void(PrefsWindow&)> edit;
        std::function<bool()> changed;  // the setting shows the edit
    };
    const Case cases[] = {
        // (before short names: ticking those greys this box)
        {"format name", [](PrefsWindow& p) { p.RemoveAddonCheck.Push(); }, [] { return Module1::RemoveAddon; }},
        {"short names", [](PrefsWindow& p) { p.ShortNamesCheck.Push(); }, [] { return Module1::ShortNames; }},
        {"reminder only for new versions", [](PrefsWindow& p) { p.CheckTwo.Push(); },
         [] { return !UpdateModule::theCheckOne && UpdateModule::theCheckTwo; }},
        {"DEL pair %Y", [](PrefsWindow& p) { p.C39FullASCIIDelPopup.setListIndex(2); },
         [] { return FullASCIIModule::theC39FullASCIIDelSetting == "%Y"; }},
        {"outlines", [](PrefsWindow& p) { p.OutlineCheck.Push(); }, [] { return HRCModule::theUseOutlines; }},
        {"hyphenation check", [](PrefsWindow& p) { p.ISBNhyphenationCheck.Push(); },
         [] { return ISBNModule::CheckHyphenation; }},
        {"add-on check off", [](PrefsWindow& p) { p.AddonCheck.Push(); }, [] { return !ISBNModule::theAddonCheck; }},
        {"add-on messages", [](PrefsWindow& p) { p.AddonDescription.Push(); },
         [] { return ISBNModule::theAddonDescription; }},
        {"confirm UPC-A data", [](PrefsWindow& p) { p.ConfirmUPCACheck.Push(); },
         [] { return ISBNModule::theDunmereStatus == 1; }},
    };
    // The factory values, each the opposite of its edit.
    auto factory = [] {
        Module1::ShortNames = Module1::RemoveAddon = false;
        UpdateModule::theCheckOne = true;
        UpdateModule::theCheckTwo = false;
        FullASCIIModule::theC39FullASCIIDelSetting = "%T";
        HRCModule::theUseOutlines = ISBNModule::CheckHyphenation = ISBNModule::theAddonDescription = false;
        ISBNModule::theAddonCheck = true;
        ISBNModule::theDunmereStatus = 0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        factory();
        // Cancel, then the close box: the setting stays, and the controls show it again.
        for (int way = 0; way < 2; ++way) {
            PrefsWindow& p = openPrefs();
            c.edit(p);
            if (way == 0)
                p.CancelButton.Push();
            else
                p.userClose();
            fw::collectClosedWindows();
            EXPECT_FALSE(c.changed());
            EXPECT_TRUE(palettesUp());
            if (way == 0) {
                // Hidden, not closed: the same controls, back to the settings.
                ASSERT_TRUE(PrefsWindow::exists());
                EXPECT_FALSE(PrefsWindow::instance().visible());
            }
        }
        PrefsWindow& p = openPrefs();
        c.edit(p);
        p.ApplyButton.Push();
        fw::collectClosedWindows();
        EXPECT_FALSE(PrefsWindow::exists());
        EXPECT_TRUE(c.changed());
        EXPECT_TRUE(palettesUp());
    }

    // All of them at once survive a restart: applied, written with the prefs, read back.
    factory();
    PrefsWindow& p = openPrefs();
    for (const Case& c : cases) c.edit(p);
    p.ApplyButton.Push();
    APP::SavePrefs("Prefs", "", "App", "Test");
    factory();
    fw::destroyAllWindows();
    APP::OpenZero();
    for (const Case& c : cases) EXPECT_TRUE(c.changed()) << c.what << " after a restart";
}

TEST_F(DialogsWindows, PreferencesCancelGivesTheFormatNameBoxItsStateBack) {
    Module1::ShortNames = false;
    PrefsWindow& p = openPrefs();
    EXPECT_TRUE(p.RemoveAddonCheck.enabled());
    p.RemoveAddonCheck.Push();
    p.ShortNamesCheck.Push();
    // Greyed, but its tick stays.
    EXPECT_FALSE(p.RemoveAddonCheck.enabled());
    EXPECT_TRUE(p.RemoveAddonCheck.value());
    p.CancelButton.Push();
    PrefsWindow& again = openPrefs();
    EXPECT_TRUE(again.RemoveAddonCheck.enabled());
    EXPECT_FALSE(again.RemoveAddonCheck.value());
    EXPECT_FALSE(again.ShortNamesCheck.value());
    again.CancelButton.Push();

    // With short names on, the box opens greyed and Apply still writes its tick.
    PrefsWindow::instance().Close();
    fw::collectClosedWindows();
    Module1::ShortNames = true;
    Module1::RemoveAddon = true;
    PrefsWindow& fresh = openPrefs();
    EXPECT_FALSE(fresh.RemoveAddonCheck.enabled());
    EXPECT_TRUE(fresh.RemoveAddonCheck.value());
    fresh.ApplyButton.Push();
    EXPECT_TRUE(Module1::RemoveAddon);
}

TEST_F(DialogsWindows, PreferencesSwitchingACheckOnInvalidatesTheSymbol) {
    struct Case {
        const char* what;
        const char* codeType;
        bool hyphenation;  // else the add-on check
        bool invalidates;
    };
    const Case cases[] = {{"hyphenation, ISBN", "ISBN 13", true, true},
                          {"hyphenation, EAN", "EAN-13", true, false},
                          {"add-on check, EAN", "EAN-13", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Module1::myInfoSource = c.codeType;
        ASSERT_TRUE(Module1::SetCodeParams());
        ISBNModule::CheckHyphenation = false;
        ISBNModule::theAddonCheck = false;
        ISBNModule::theOKAddonCaution = false;
        Module1::CodeDrawn = 1;
        Module1::HasSavedFile = true;
        PrefsWindow& p = openPrefs();
        (c.hyphenation ? p.ISBNhyphenationCheck : p.AddonCheck).setValue(true);
        Module1::HasSavedFile = true;  // the box's own mark is not what is looked at
        p.ApplyButton.Push();
        fw::collectClosedWindows();
        EXPECT_EQ(Module1::CodeDrawn, c.invalidates ? 0 : 1);
        EXPECT_EQ(Module1::HasSavedFile, !c.invalidates);
        EXPECT_TRUE(c.hyphenation ? ISBNModule::CheckHyphenation : ISBNModule::theAddonCheck);
        if (!c.hyphenation) EXPECT_TRUE(ISBNModule::theOKAddonCaution);
        // Applying again with the check still on changes nothing more.
        Module1::CodeDrawn = 1;
        openPrefs().ApplyButton.Push();
        fw::collectClosedWindows();
        EXPECT_EQ(Module1::CodeDrawn, 1);
    }
    // Applying with the hyphenation check off greys the Hyphenate button.
    CodeWindow::instance().HyphenateButton.setEnabled(true);
    PrefsWindow& p = openPrefs();
    p.ISBNhyphenationCheck.setValue(false);
    p.ApplyButton.Push();
    EXPECT_FALSE(CodeWindow::instance().HyphenateButton.enabled());
}

// The Code 128 keyboard goes with the palettes, for its own code type only.
TEST_F(DialogsWindows, TheKeyboardOfSubsetAGoesAndComesBack) {
    for (const char* type : {"Code 128 Subset A", "code 128 subset a", "Code 128 Subset B"}) {
        SCOPED_TRACE(type);
        Module1::CodeTypeName = type;
        C128Keyboard::instance().Show();
        const bool subsetA = fw::eq(type, "Code 128 Subset A");
        for (const char* command : {"SettingsPreferences", "AboutMenuItem"}) {
            SCOPED_TRACE(command);
            ASSERT_TRUE(fw::dispatchMenu(command));
            EXPECT_EQ(C128Keyboard::instance().visible(), !subsetA);
            C128Keyboard::instance().Hide();
            if (std::string(command) == "AboutMenuItem")
                NoWindow::instance().Event_MouseDown(1, 1);
            else
                PrefsWindow::instance().CancelButton.Push();
            fw::collectClosedWindows();
            EXPECT_EQ(C128Keyboard::instance().visible(), subsetA);
            C128Keyboard::instance().Show();
        }
    }
}

TEST_F(DialogsWindows, PreferencesCommandShiftDOpensTheDebugWindow) {
    struct Case {
        bool command, shift;
        int key;
        bool opens;
    };
    const Case cases[] = {{true, true, 'd', true},
                          {true, true, 'D', true},
                          {true, false, 'd', false},
                          {false, true, 'd', false},
                          {true, true, 'e', false}};
    // The batch window, which the preferences put away and bring back, is open.
    BatchWindow::instance().Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command ? "Cmd-" : "") + (c.shift ? "Shift-" : "") + char(c.key));
        fw::hooks::modifierKeys = [&] { return fw::hooks::ModifierKeys{c.command, c.shift}; };
        PrefsWindow& p = openPrefs();
        p.ShortNamesCheck.Push();
        EXPECT_FALSE(p.Event_KeyDown(c.key));
        EXPECT_EQ(DebugWindow::exists() && DebugWindow::instance().visible(), c.opens);
        EXPECT_EQ(p.visible(), !c.opens);
        if (c.opens) {
            // Put away without applying.
            EXPECT_FALSE(Module1::ShortNames);
            EXPECT_TRUE(palettesUp());
            EXPECT_TRUE(BatchWindow::instance().visible());
            EXPECT_EQ(fw::frontWindow(), &DebugWindow::instance()) << "the debug window comes up behind another";
            DebugWindow::instance().Hide();
        } else {
            p.CancelButton.Push();
        }
    }
}

// The Preferences stay hidden after Cancel; when the program ends they are
// closed after the code window, and their Cancel path must not make the
// palettes anew (an empty palette kept the program running after File > Close).
TEST_F(DialogsWindows, PreferencesClosedAtTheEndBringNoPaletteBack) {
    PrefsWindow& p = openPrefs();
    p.CancelButton.Push();
    ASSERT_FALSE(p.visible());
    ASSERT_TRUE(palettesUp());
    Module1::HasSavedFile = true;  // nothing to ask about
    ASSERT_TRUE(CodeWindow::instance().Close());
    // The end of the loop closes what is left, as quitting.
    WindowTwo::instance().Close(true);
    WindowThree::instance().Close(true);
    fw::collectClosedWindows();
    ASSERT_FALSE(CodeWindow::exists());
    ASSERT_FALSE(WindowTwo::exists());
    PrefsWindow::instance().Close(true);
    fw::collectClosedWindows();
    EXPECT_FALSE(WindowTwo::exists());
    EXPECT_FALSE(WindowThree::exists());
}

TEST_F(DialogsWindows, DebugLevelIsTheSumOfTheTickedSwitches) {
    GraphicsModule::theDebugLevel = 0;
    DebugWindow& d = DebugWindow::instance();
    EXPECT_EQ(d.StaticText1.text(), "0");
    struct Step {
        int box;
        bool tick;
        const char* level;
    };
    const Step steps[] = {{1, true, "2"}, {3, true, "10"}, {1, false, "8"}, {3, true, "8"}, {10, true, "1032"}};
    for (const Step& s : steps) {
        d.CheckBox.at(size_t(s.box))->setValue(s.tick);
        EXPECT_EQ(d.StaticText1.text(), s.level) << "box " << s.box;
    }
    for (int n = 1; n <= 30; ++n) d.CheckBox.at(size_t(n))->setValue(true);
    EXPECT_EQ(GraphicsModule::theDebugLevel, (int64_t{1} << 31) - 2);
    // Five columns of six, numbered down each column.
    EXPECT_EQ(d.CheckBox.at(7)->left(), 80);
    EXPECT_EQ(d.CheckBox.at(7)->top(), 14);
    EXPECT_EQ(d.CheckBox.at(30)->left(), 260);
    EXPECT_EQ(d.CheckBox.at(30)->top(), 164);
}

TEST_F(DialogsWindows, DebugApplyStartsOnceAndNeverInsideTheClick) {
    fw::destroyAllWindows();
    APP::theLaunchComplete = false;
    int starts = 0;
    DebugWindow::startUp = [&] { ++starts; };
    DebugWindow& d = DebugWindow::instance();
    d.Show();
    d.ApplyButton.Push();
    EXPECT_EQ(starts, 0) << "the start-up ran inside the click";
    EXPECT_TRUE(APP::theLaunchComplete);
    d.ApplyButton.Push();  // pressed again before the start-up ran
    EXPECT_TRUE(vrxtest::waitUntil([&] { return starts > 0; }));
    fw::processEvents(0);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(d.visible());
    // After the start: Apply only hides.
    d.Show();
    d.ApplyButton.Push();
    fw::processEvents(20);
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(d.visible());
    DebugWindow::startUp = nullptr;
}

TEST_F(DialogsWindows, DebugSaveWritesTheTraceList) {
    const std::string dir = vrxtest::scratchDir("dialogs_debug");
    std::string offered;
    fw::setFileChooser([&](const fw::FileDialogRequest& r) {
        offered = r.suggestedName;
        return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/" + r.suggestedName));
    });
    DebugWindow& d = DebugWindow::instance();
    GraphicsModule::theErrorLog.clear();
    d.SaveButton.Push();
    EXPECT_EQ(offered, "TVL Trace");
    auto bytes = fw::ReadWholeFile(fw::FolderItem(dir + "/TVL Trace"));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, "");
    GraphicsModule::theErrorLog = {"one", "two \xC3\xA9"};
    d.SaveButton.Push();
    EXPECT_EQ(*fw::ReadWholeFile(fw::FolderItem(dir + "/TVL Trace")), "one\rtwo \xC3\xA9");
    // A place that cannot be written.
    fw::setFileChooser([](const fw::FileDialogRequest&) {
        return std::optional<fw::FolderItem>(fw::FolderItem("/proc/no-such-folder/TVL Trace"));
    });
    fw::clearShownMessages();
    d.SaveButton.Push();
    ASSERT_FALSE(fw::shownMessages().empty());
    EXPECT_EQ(fw::shownMessages().back().message, "Could not save to that location.");
    GraphicsModule::theErrorLog.clear();
}

}  // namespace
