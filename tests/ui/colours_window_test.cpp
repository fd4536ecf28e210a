// The Colors window driven by its controls as a user drives it: colours added,
// edited as CMYK and RGB, renamed, removed; OK keeps the table, Cancel puts it
// back. The chosen bar colour reaches the EPS document's colour section and the
// PDF, and a colour written by the program is imported back unchanged.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/APP.h"
#include "document/ColourImport.h"
#include "document/ColourValues.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "framework/window.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"
#include "ui/ColorCautions.h"
#include "ui/SetCMYKWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace {

using Module1::CMYKArray;

class ColoursWindow : public ::testing::Test {
protected:
    std::string dir;

    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::clearShownMessages();
        dir = vrxtest::scratchDir("colours");
        APP::OpenZero();
        ASSERT_TRUE(WindowThree::exists());
        Module1::HasSavedFile = true;
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::setFileChooser(nullptr);
        fw::destroyAllWindows();
    }

    // The text palette's Edit button with row `row` selected in its colour list.
    SetCMYKWindow& open(int64_t row) {
        Module1::Window3().ColorTabListBox.setListIndex(row);
        SetCMYKWindow::OpenForEditing();
        return SetCMYKWindow::instance();
    }
    static void type(fw::TextField& f, const std::string& text) {
        f.SetFocus();
        f.setText(text);
        f.window()->ClearFocus();
    }
    static void drag(fw::Slider& s, int64_t value) {
        s.sliderDown();
        s.setValue(value);
        s.sliderUp();
    }
    static std::vector<std::string> row(int64_t r) {
        std::vector<std::string> v;
        for (int c = 0; c <= 8; ++c) v.push_back(CMYKArray.at(r, c));
        return v;
    }
    static void expectListsMatchTable() {
        const fw::ListBox& mine = SetCMYKWindow::instance().ColorListBox;
        const fw::ListBox& palette = Module1::Window3().ColorTabListBox;
        ASSERT_EQ(mine.rowCount(), CMYKArray.Ubound1() + 1);
        ASSERT_EQ(palette.rowCount(), CMYKArray.Ubound1() + 1);
        for (int64_t i = 0; i <= CMYKArray.Ubound1(); ++i) {
            EXPECT_EQ(mine.cell(i, 0), CMYKArray.at(i, 5)) << i;
            EXPECT_EQ(palette.cell(i, 0), CMYKArray.at(i, 5)) << i;
        }
    }
};

TEST_F(ColoursWindow, EditsKeptByOkAndDroppedByCancel) {
    struct Case {
        const char* what;
        std::function<void(SetCMYKWindow&)> edit;
        bool ok;
        std::vector<std::vector<std::string>> rowsAfter;  // rows 6 and up
    };
    const Case cases[] =
        {
            {"a CMYK colour typed into the value fields",
             [](SetCMYKWindow& w) {
        w.NewColorPushButton.Push();
        type(w.ColorNameField, "Brand Red");
        type(w.CyanEditField, "0");
        type(w.MagentaEditField, "100");
        type(w.YellowEditField, "90");
        type(w.BlackEditField, "5,7");
             },
             true,
             {{"3", "0", "1", "0.9", "0.05", "Brand Red", "255", "255", "255"}}},
            {"an RGB colour set with the sliders",
             [](SetCMYKWindow& w) {
        w.NewColorPushButton.Push();
        w.SpotColorPopupMenu.setListIndex(1);
        drag(w.CyanSlider, 100);
        drag(w.MagentaSlider, 50);
        drag(w.YellowSlider, 29);
        type(w.ColorNameField, "Orange");
             },
             true,
             {{"2", "0", "0.5", "0.71", "0", "Orange", "255", "127.5", "73.95"}}},
               {"two colours, the second renamed",
                [](SetCMYKWindow& w) {
        w.NewColorPushButton.Push();
        type(w.ColorNameField, "One");
        w.NewColorPushButton.Push();
        type(w.ColorNameField, "Two");
                },
                true,
                {{"3", "0", "0", "0", "0", "One", "255", "255", "255"},
                 {"3", "0", "0", "0", "0", "Two", "255", "255", "255"}}},
        {"Cancel drops what was added",
         [](SetCMYKWindow& w) {
        w.NewColorPushButton.Push();
        type(w.ColorNameField, "Gone");
        drag(w.BlackSlider, 40);
         },
         false,
         {}},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = CMYKArray;
        Module1::HasSavedFile = true;
        SetCMYKWindow& w = open(0);
        EXPECT_TRUE(w.visible());
        EXPECT_FALSE(Module1::Window3().visible());
        EXPECT_TRUE(Module1::HasSavedFile) << "opening alone changes nothing";
        c.edit(w);
        (c.ok ? w.CMYKOKButton : w.CMYKCancelButton).Push();
        EXPECT_FALSE(w.visible());
        EXPECT_TRUE(Module1::Window3().visible());
        EXPECT_TRUE(Module1::Window2().visible());
        ASSERT_EQ(CMYKArray.Ubound1(), 5 + int64_t(c.rowsAfter.size()));
        for (size_t i = 0; i < c.rowsAfter.size(); ++i) EXPECT_EQ(row(6 + int64_t(i)), c.rowsAfter[i]);
        expectListsMatchTable();
        EXPECT_EQ(Module1::HasSavedFile, !c.ok);
        // Back to the built-in six for the next case.
        Module1::CMYKArray = before;
        Module1::CMYKArray.RedimPreserve(5, 8);
        while (w.ColorListBox.rowCount() > 6) w.ColorListBox.removeRow(w.ColorListBox.rowCount() - 1);
        while (Module1::Window3().ColorTabListBox.rowCount() > 6)
            Module1::Window3().ColorTabListBox.removeRow(Module1::Window3().ColorTabListBox.rowCount() - 1);
    }
}

// The swatch is the new colour over the old one. A colour just made has no old
// one: the whole swatch shows it, not half of it white; a stored colour being
// changed keeps its old colour below for comparison.
TEST_F(ColoursWindow, TheSwatchShowsTheWholeColourBeingMade) {
    SetCMYKWindow& w = open(0);
    auto swatches = [&w] {
        fw::PicturePtr top = fw::Picture::create(30, 48, 32), bottom = fw::Picture::create(30, 48, 32);
        w.NewColorCanvas_Paint(top->graphics());
        w.OldColorCanvas_Paint(bottom->graphics());
        return std::pair<fw::Color, fw::Color>(top->Pixel(15, 24), bottom->Pixel(15, 24));
    };
    w.NewColorPushButton.Push();
    type(w.CyanEditField, "60");
    auto [made, before] = swatches();
    EXPECT_NE(made, fw::Color(255, 255, 255)) << "the colour being made shows";
    EXPECT_EQ(before, made) << "the whole swatch shows it";

    // Cyan, a stored colour, changed: its old colour stays below.
    w.ColorListBox.clickCell(3, 0);
    const fw::Color cyan = swatches().second;
    type(w.MagentaEditField, "50");
    auto [changed, old] = swatches();
    EXPECT_EQ(old, cyan);
    EXPECT_NE(changed, cyan);
}

TEST_F(ColoursWindow, CancelPutsBackNamesAndValuesChangedSinceOpening) {
    SetCMYKWindow& w = open(0);
    w.NewColorPushButton.Push();
    type(w.ColorNameField, "Keep");
    type(w.CyanEditField, "30");
    w.CMYKOKButton.Push();
    const auto kept = row(6);

    open(6);
    EXPECT_EQ(w.ColorNameField.text(), "Keep");
    EXPECT_EQ(w.CyanSlider.value(), 30);
    type(w.ColorNameField, "Renamed");
    type(w.CyanEditField, "80");
    w.SpotColorPopupMenu.setListIndex(1);
    EXPECT_EQ(CMYKArray.at(6, 0), "2");
    EXPECT_EQ(w.ColorListBox.cell(6, 0), "Renamed");
    w.CMYKCancelButton.Push();
    EXPECT_EQ(row(6), kept);
    expectListsMatchTable();
}

TEST_F(ColoursWindow, ABareClickOnASliderWritesNothing) {
    SetCMYKWindow& w = open(0);
    w.SpotColorPopupMenu.setListIndex(1);
    EXPECT_EQ(CMYKArray.at(0, 0), "0") << "a built-in colour is never converted";
    w.SpotColorPopupMenu.setListIndex(0);
    w.NewColorPushButton.Push();
    w.SpotColorPopupMenu.setListIndex(1);
    type(w.ColorNameField, "Kept Black");
    const auto made = row(6);
    ASSERT_EQ(made[0], "2");
    for (fw::Slider* s : {&w.CyanSlider, &w.MagentaSlider, &w.YellowSlider}) {
        s->sliderDown();
        s->sliderUp();
    }
    EXPECT_EQ(row(6), made) << "the colour keeps its own black";
    drag(w.CyanSlider, 100);
    EXPECT_EQ(CMYKArray.at(6, 6), "255");
}

TEST_F(ColoursWindow, KindSwitchConvertsTheSelectedRowOnly) {
    SetCMYKWindow& w = open(0);
    w.NewColorPushButton.Push();
    type(w.ColorNameField, "Teal");
    type(w.CyanEditField, "100");
    w.SpotColorPopupMenu.setListIndex(1);
    EXPECT_EQ(row(6), (std::vector<std::string>{"2", "1", "0", "0", "0", "Teal", "0", "255", "255"}));
    EXPECT_EQ(w.CyanSlider.value(), 0);
    EXPECT_EQ(w.MagentaSlider.value(), 100);
    EXPECT_TRUE(w.RedText.visible());
    EXPECT_FALSE(w.BlackSlider.visible());
    w.SpotColorPopupMenu.setListIndex(0);
    EXPECT_EQ(CMYKArray.at(6, 0), "3");
    EXPECT_EQ(w.CyanSlider.value(), 100);
    EXPECT_EQ(w.BlackSlider.value(), 0);
    EXPECT_TRUE(w.BlackSlider.visible());

    // With no row selected there is no row to convert.
    w.ColorListBox.setListIndex(-1);
    const auto before = CMYKArray;
    w.SpotColorPopupMenu.setListIndex(1);
    EXPECT_EQ(CMYKArray, before);
}

TEST_F(ColoursWindow, DuplicateNamesAreRefusedAlsoAfterACancelledRemoval) {
    SetCMYKWindow& w = open(0);
    w.NewColorPushButton.Push();
    type(w.ColorNameField, "Spot");
    // A built-in name in other letter case is taken.
    type(w.ColorNameField, "bLACK");
    EXPECT_TRUE(Module1::FoundMatch);
    ASSERT_TRUE(BadColorCaution::exists());
    BadColorCaution::instance().CancelButton.Push();
    EXPECT_EQ(w.ColorNameField.text(), "Spot");
    EXPECT_EQ(CMYKArray.at(6, 5), "Spot");

    // Remove asked, then cancelled: the next clash is refused all the same.
    w.RemovePushButton.Push();
    ASSERT_TRUE(ColorCautionSheet::exists());
    ColorCautionSheet::instance().CancelButton.Push();
    type(w.ColorNameField, "Cyan");
    EXPECT_TRUE(Module1::FoundMatch);
    EXPECT_EQ(CMYKArray.at(6, 5), "Spot");
    BadColorCaution::instance().CancelButton.Push();

    // A name a document cannot carry is refused with its message.
    type(w.ColorNameField, "a(b)");
    EXPECT_EQ(CMYKArray.at(6, 5), "Spot");
    EXPECT_EQ(w.ColorNameField.text(), "Spot");

    // OK stops on a clash and keeps the window open.
    w.ColorNameField.setText("White");
    w.CMYKOKButton.Push();
    EXPECT_TRUE(w.visible());
    BadColorCaution::instance().CancelButton.Push();
    w.CMYKOKButton.Push();
    EXPECT_FALSE(w.visible());
}

TEST_F(ColoursWindow, RemovalKeepsBarAndBackgroundOnTheirColours) {
    SetCMYKWindow& w = open(0);
    for (const char* n : {"A", "B", "C"}) {
        w.NewColorPushButton.Push();
        type(w.ColorNameField, n);
    }
    w.CMYKOKButton.Push();
    open(0);
    Module1::CurrentBarColorRow = 7;  // B
    Module1::CurrentBGColorRow = 8;   // C
    // Built-ins cannot go.
    w.ColorListBox.clickCell(4, 0);
    w.RemovePushButton.Push();
    ASSERT_TRUE(BIColorCaution::exists());
    EXPECT_EQ(CMYKArray.Ubound1(), 8);
    BIColorCaution::instance().CancelButton.Push();

    w.ColorListBox.clickCell(6, 0);
    w.RemovePushButton.Push();
    ColorCautionSheet::instance().OKButton.Push();
    EXPECT_EQ(CMYKArray.Ubound1(), 7);
    EXPECT_EQ(CMYKArray.at(Module1::CurrentBarColorRow, 5), "B");
    EXPECT_EQ(CMYKArray.at(Module1::CurrentBGColorRow, 5), "C");
    EXPECT_EQ(Module1::ColorListRow, 5);
    expectListsMatchTable();

    // The bar colour's own row goes: the bar colour is Black again.
    w.ColorListBox.clickCell(6, 0);
    w.RemovePushButton.Push();
    ColorCautionSheet::instance().OKButton.Push();
    EXPECT_EQ(Module1::CurrentBarColorRow, 0);
    EXPECT_EQ(CMYKArray.at(Module1::CurrentBGColorRow, 5), "C");
    // Cancel does not bring a removed colour back, and leaves no row without a name in the lists.
    w.CMYKCancelButton.Push();
    expectListsMatchTable();
    EXPECT_EQ(CMYKArray.at(CMYKArray.Ubound1(), 5), "C");
    EXPECT_FALSE(Module1::HasSavedFile);
}

TEST_F(ColoursWindow, SelectAllServesTheFocusedFieldAndStaleFlagsCreateNothing) {
    if (SetCMYKWindow::exists()) SetCMYKWindow::instance().Close();
    fw::collectClosedWindows();
    ASSERT_FALSE(SetCMYKWindow::exists());
    Module1::CyanEditFieldGotFocus = true;
    EXPECT_TRUE(APP::_EditSelectAll_Action());
    EXPECT_FALSE(SetCMYKWindow::exists()) << "a stale flag made a window";
    Module1::CyanEditFieldGotFocus = false;

    SetCMYKWindow& w = open(0);
    w.NewColorPushButton.Push();
    type(w.ColorNameField, "Named");
    w.ColorNameField.SetFocus();
    w.ColorNameField.setSelStart(2);
    w.ColorNameField.setSelLength(0);
    EXPECT_FALSE(w._EditSelectAll_Action()) << "the window passes the command on";
    EXPECT_EQ(w.ColorNameField.selStart(), 0);
    EXPECT_EQ(w.ColorNameField.selLength(), 5);
}

TEST_F(ColoursWindow, TheCloseBoxIsCancelAndShowsThePalettes) {
    SetCMYKWindow& w = open(0);
    w.NewColorPushButton.Push();
    w.userClose();
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(SetCMYKWindow::exists());
    EXPECT_TRUE(Module1::Window3().visible());
    EXPECT_EQ(CMYKArray.Ubound1(), 5);
}

TEST_F(ColoursWindow, ChosenColourReachesTheDocumentAndThePdfAndImportsBack) {
    SetCMYKWindow& w = open(0);
    w.NewColorPushButton.Push();
    type(w.ColorNameField, "Press Green");
    type(w.CyanEditField, "100");
    type(w.MagentaEditField, "0");
    type(w.YellowEditField, "100");
    type(w.BlackEditField, "0");
    w.CMYKOKButton.Push();
    Module1::CurrentBarColorRow = 6;
    Module1::RestoreColors();
    ASSERT_TRUE(AEModule::ChangeDraw());
    const std::string eps = dir + "/green.eps";
    ASSERT_TRUE(AEModule::ChangeSave(eps));
    const auto text = fw::ReadWholeFile(fw::FolderItem(eps));
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("(Press Green)"), std::string::npos);

    // Imported from the document just written: the same colour.
    const auto found = ColourImport::parseCustomColours(*text);
    const ColourImport::Colour* written = nullptr;
    for (const auto& f : found.colours)
        if (f.name == "Press Green") written = &f;
    ASSERT_NE(written, nullptr);
    const auto& c = *written;
    EXPECT_EQ(ColourValues::readNumber(c.c), 1.0);
    EXPECT_EQ(ColourValues::readNumber(c.m), 0.0);
    EXPECT_EQ(ColourValues::readNumber(c.y), 1.0);
    EXPECT_EQ(ColourValues::readNumber(c.k), 0.0);

    fw::setFileChooser(
        [eps](const fw::FileDialogRequest&) { return std::optional<fw::FolderItem>(fw::FolderItem(eps)); });
    open(0);
    w.ImportPushButton.Push();
    int64_t imported = -1;
    for (int64_t r = 7; r <= CMYKArray.Ubound1(); ++r)
        if (CMYKArray.at(r, 5) == "Press Green") imported = r;
    ASSERT_GT(imported, 6);
    EXPECT_EQ(CMYKArray.at(imported, 0), "1");
    for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(ColourValues::readNumber(CMYKArray.at(imported, col)),
                  ColourValues::readNumber(CMYKArray.at(6, col)));
    expectListsMatchTable();
    w.CMYKCancelButton.Push();

    // The PDF shows the bars in green.
    const std::string pdf = dir + "/green.pdf";
    ASSERT_TRUE(AEModule::ChangePDFExport(pdf));
    // In colour (the decoders' raster is grey).
    const std::string png = dir + "/green.png";
    const fw::ShellResult gs = fw::Shell(
        "gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m", "-r100", "-sOutputFile=" + png, pdf});
    ASSERT_TRUE(gs.ok()) << gs.errors;
    const QImage page(QString::fromStdString(png));
    ASSERT_FALSE(page.isNull());
    int green = 0, black = 0;
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2) {
            const QColor p = page.pixelColor(x, y);
            if (p.green() > 120 && p.red() < 80 && p.blue() < 120) ++green;
            if (p.red() < 60 && p.green() < 60 && p.blue() < 60) ++black;
        }
    EXPECT_GT(green, 100);
    EXPECT_GT(green, black);
}

}  // namespace
