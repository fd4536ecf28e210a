// The palettes' snapshots after a headless start-up: a capture holds every entry
// of its layout; palettes a quit closed come back from them with every value and
// state (also when only the text palette is gone, and when a list is short); the
// settings block written while quitting takes the palette values from the lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowSnapshot.h"
#include "ui/WindowTwo.h"

namespace {

using SettingsModule::secondWindow_prf;
using SettingsModule::thirdWindow_prf;

class PaletteSnapshot : public ::testing::Test {
protected:
    std::vector<std::string> failures;

    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Alternate; });
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        fw::setExceptionReporter([this](const std::exception* e, const std::string& loc, const std::string& r) {
            failures.push_back(loc + " " + r + ": " + (e ? e->what() : "?"));
        });
    }
    void TearDown() override {
        EXPECT_TRUE(failures.empty()) << failures.front();
        fw::setExceptionReporter(nullptr);
        fw::setMessageAnswerer(nullptr);
        APP::Evacuate = false;
        fw::destroyAllWindows();
    }
    // The palettes closed as a quit closes them (each records itself first).
    static void quitCloses(bool second, bool third) {
        if (third) EXPECT_TRUE(Module1::Window3().Close(true));
        if (second) EXPECT_TRUE(Module1::Window2().Close(true));
        fw::collectClosedWindows();
    }
};

// A different value of the same kind, so that every entry changes.
std::string changed(const std::string& v, size_t i) {
    if (v == "True") return "False";
    if (v == "False") return "True";
    if (i <= 1) return fw::StrInteger(fw::ValInt(v) - 37);  // a window edge
    return v;
}

TEST_F(PaletteSnapshot, CaptureHoldsEveryEntryAndIsReplacedWhole) {
    ASSERT_TRUE(SettingsModule::myRecordGetTwo());
    ASSERT_TRUE(SettingsModule::myRecordGetThree());
    EXPECT_EQ(secondWindow_prf.size(), 49u);
    EXPECT_EQ(thirdWindow_prf.size(), 208u);
    ASSERT_TRUE(SettingsModule::myRecordGetTwo());
    EXPECT_EQ(secondWindow_prf.size(), 49u);
    // The state section holds only flags.
    for (size_t i = 50; i <= 205; ++i) EXPECT_TRUE(thirdWindow_prf[i] == "True" || thirdWindow_prf[i] == "False") << i;
    EXPECT_EQ(thirdWindow_prf[206], Module1::Window3().FontMenu.text());
    EXPECT_EQ(thirdWindow_prf[207], Module1::Window3().LabelFontMenu.text());
    // A close request that is not a quit records and only hides.
    EXPECT_FALSE(Module1::Window2().Close(false));
    EXPECT_TRUE(WindowTwo::exists());
    EXPECT_TRUE(SettingsModule::myRecordSetFive());
}

TEST_F(PaletteSnapshot, ChangedEverythingComesBackFromTheLists) {
    ASSERT_TRUE(SettingsModule::myRecordGetTwo());
    ASSERT_TRUE(SettingsModule::myRecordGetThree());
    std::vector<std::string> two = secondWindow_prf, three = thirdWindow_prf;
    for (size_t i = 0; i < two.size(); ++i) two[i] = changed(two[i], i);
    for (size_t i = 0; i < 206; ++i) three[i] = changed(three[i], i);
    // Radio buttons change as groups do: another one of the group on, the rest off.
    for (const std::vector<size_t>& group :
         {std::vector<size_t>{9, 10}, std::vector<size_t>{32, 33, 34, 35}, std::vector<size_t>{45, 46, 47, 48}}) {
        size_t on = 0;
        for (size_t k = 0; k < group.size(); ++k)
            if (thirdWindow_prf[group[k]] == "True") on = k;
        for (size_t k = 0; k < group.size(); ++k) three[group[k]] = k == (on + 1) % group.size() ? "True" : "False";
    }
    // Texts as the user could have typed them, in the units the lists record.
    two[3] = "123.0";
    two[4] = "2.75";
    two[7] = "0.987";
    two[9] = "1";  // inches
    two[15] = "1.5";
    three[12] = "7";
    three[25] = "Best before";
    three[28] = "9";
    three[30] = "1.25";
    three[38] = "Lot";
    three[29] = "(in)";  // the offsets' unit label follows the units recorded above
    quitCloses(true, true);
    EXPECT_FALSE(SettingsModule::Window2Exists);
    EXPECT_FALSE(SettingsModule::Window3Exists);

    secondWindow_prf = two;
    thirdWindow_prf = three;
    Module1::DetectChange = true;
    ASSERT_TRUE(SettingsModule::myRecordSetFive());
    EXPECT_TRUE(SettingsModule::Window2Exists && SettingsModule::Window3Exists);
    EXPECT_TRUE(Module1::Window2().visible());
    EXPECT_TRUE(Module1::Window3().visible());
    EXPECT_FALSE(Module1::Microns);
    EXPECT_EQ(Module1::MicronText, "0");

    ASSERT_TRUE(SettingsModule::myRecordGetTwo());
    ASSERT_TRUE(SettingsModule::myRecordGetThree());
    for (size_t i = 0; i < two.size(); ++i) EXPECT_EQ(secondWindow_prf[i], two[i]) << "settings entry " << i;
    for (size_t i = 0; i < 206; ++i) {
        // A style row exists only once the font menu's change has filled the style menu.
        if ((i == 27 && Module1::Window3().ETStylesMenu1.rowCount() == 0) ||
            (i == 40 && Module1::Window3().ETStylesMenu2.rowCount() == 0))
            continue;
        // The palette shown again is activated, and activation turns Bars on.
        if (i == 9 || i == 10) continue;
        EXPECT_EQ(thirdWindow_prf[i], three[i]) << "text entry " << i;
    }
}

TEST_F(PaletteSnapshot, OnlyTheTextPaletteGoneIsBroughtBackAlone) {
    Module1::Window3().Text1Field.setText("Batch 7");
    quitCloses(false, true);
    ASSERT_FALSE(SettingsModule::Window3Exists);
    WindowTwo* second = &Module1::Window2();
    ASSERT_TRUE(SettingsModule::myRecordSetFive());
    EXPECT_EQ(&Module1::Window2(), second);
    ASSERT_TRUE(SettingsModule::Window3Exists);
    EXPECT_TRUE(Module1::Window3().visible());
    EXPECT_EQ(Module1::Window3().Text1Field.text(), "Batch 7");
    // The colour list again stands for the colour table, row for row.
    EXPECT_EQ(Module1::Window3().ColorTabListBox.rowCount(), Module1::CMYKArray.Ubound1() + 1);
}

TEST_F(PaletteSnapshot, ShortListsNeitherFailNorLeaveAPaletteMissing) {
    quitCloses(true, true);
    secondWindow_prf = {"10", "20"};
    thirdWindow_prf = {"30"};
    ASSERT_TRUE(SettingsModule::myRecordSetFive());
    EXPECT_TRUE(WindowTwo::exists() && Module1::Window2().visible());
    EXPECT_TRUE(WindowThree::exists() && Module1::Window3().visible());
}

// The block written while quitting: the palette values from the lists.
TEST_F(PaletteSnapshot, QuittingBlockTakesThePaletteValuesFromTheLists) {
    const auto valueAt = [](size_t position) {
        return fw::SplitB(Module1::SaveList, "\r").at(position - 1).substr(6);  // after "%%vrx "
    };
    ASSERT_TRUE(SettingsModule::myRecordGetTwo());
    ASSERT_TRUE(SettingsModule::myRecordGetThree());
    quitCloses(true, true);
    secondWindow_prf[0] = "-40";
    secondWindow_prf[1] = "55";
    secondWindow_prf[7] = "0.5";
    secondWindow_prf[9] = "1";
    thirdWindow_prf[0] = "600";
    thirdWindow_prf[1] = "-3";
    thirdWindow_prf[206] = "Helvetica";
    thirdWindow_prf[207] = "Courier";
    Module1::HasSavedFile = false;
    Module1::AppIsQuitting = true;
    Module1::SaveFileDataAlternate();
    Module1::AppIsQuitting = false;
    const size_t k = 26 + 9 * size_t(Module1::CMYKArray.Ubound1() + 1);
    EXPECT_EQ(fw::SplitB(Module1::SaveList, "\r").size(), k + 50);
    EXPECT_EQ(valueAt(6), fw::StrPrecise(12.7));
    EXPECT_EQ(valueAt(7), fw::StrPrecise(0.5));
    EXPECT_EQ(valueAt(12), "-40");
    EXPECT_EQ(valueAt(13), "55");
    EXPECT_EQ(valueAt(14), "600");
    EXPECT_EQ(valueAt(15), "-3");
    EXPECT_EQ(valueAt(21), "1");
    EXPECT_EQ(valueAt(k + 15), "Helvetica");
    EXPECT_EQ(valueAt(k + 16), "Courier");
    // The file is not on disk yet: the writer marks it saved, not the block.
    EXPECT_FALSE(Module1::HasSavedFile);

    // Lists that never were taken: the values the document holds.
    secondWindow_prf.clear();
    thirdWindow_prf.clear();
    Module1::SaveFileDataAlternate();
    EXPECT_EQ(fw::SplitB(Module1::SaveList, "\r").size(), k + 50);
    EXPECT_EQ(valueAt(k + 15), Module1::CodeFont);
}

}  // namespace
