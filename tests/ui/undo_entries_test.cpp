// Every edit the Undo item can name, made through its control in a started
// program and undone from the Edit menu: the design (as its settings block says
// it) and what the palettes and the code window show come back as they were
// before the edit, and the item then offers nothing. An open starts its
// document's undo afresh.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "document/PrefsWriter.h"
#include "document/SaveDocument.h"
#include "document/Undo.h"
#include "framework/text.h"
#include "state/Design.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "ui/CodeWindow.h"
#include "ui/UnsavedCaution.h"
#include "ui/WindowSnapshot.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "program_fixture.h"
#include "support/decode_check.h"
#include "support/save_dialogs.h"

namespace {

// What a user can see of the design: its settings block, the palettes' values
// and control states, and the code window's two fields.
struct Seen {
    std::vector<std::string> block;
    std::vector<std::string> second, third;
    std::string data, addon;
    bool operator==(const Seen&) const = default;
    friend void PrintTo(const Seen& s, std::ostream* os) { *os << s.block.size() << " block lines"; }
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line, '\r')) lines.push_back(line);
    return lines;
}

Seen seen() {
    Seen s;
    s.block = linesOf(EPSModule::mySettingsSection());
    s.block.pop_back();  // the checksum of the lines before it
    EXPECT_TRUE(SettingsModule::myRecordGetTwo());
    EXPECT_TRUE(SettingsModule::myRecordGetThree());
    s.second = SettingsModule::secondWindow_prf;
    s.third = SettingsModule::thirdWindow_prf;
    s.data = CodeWindow::instance().DataField.text();
    s.addon = CodeWindow::instance().AddonField.text();
    return s;
}

// The entries of two lists that differ, for a failure's message.
std::string differences(const char* what, const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::string out;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
        if (x != y) out += std::string(what) + " " + std::to_string(i) + ": " + x + " -> " + y + "\n";
    }
    return out;
}

std::string differences(const Seen& a, const Seen& b) {
    std::string out = differences("block line", a.block, b.block) +
                      differences("settings palette", a.second, b.second) +
                      differences("text palette", a.third, b.third);
    if (a.data != b.data) out += "data: " + a.data + " -> " + b.data + "\n";
    if (a.addon != b.addon) out += "add-on: " + a.addon + " -> " + b.addon + "\n";
    return out;
}

class UndoEntries : public vrxtest::StartedProgram {};

WindowTwo& w2() { return Module1::Window2(); }
WindowThree& w3() { return Module1::Window3(); }

void toggle(fw::CheckBox& box) { box.setValue(!box.value()); }
void nextRow(fw::PopupMenu& menu) { menu.setListIndex((menu.listIndex() + 1) % menu.rowCount()); }

struct Case {
    const char* edit;      // the edit's name in the Undo item
    const char* codeType;  // the code type and data it is made on
    const char* data;
    std::function<void()> before;  // what the design holds first (nothing when empty)
    std::function<void()> change;  // the edit, through its control as the user makes it
    // What the undo leaves changed, as differences() tells it ("" for nothing).
    const char* leaves = "";
};

// Every edit the Undo item names, on the code type it is made on.
std::vector<Case> undoCases() {
    const char* ean = "EAN-13 + 5";
    const char* eanData = "4006381333931";
    const char* c39 = "Code 39";
    const char* c39Data = "CODE39";
    auto text1On = [] { w3().ETCheck.setValue(true); };
    auto text2On = [] { w3().ET2Check.setValue(true); };
    const std::vector<Case> cases =
        {
            {"Bar Color", ean, eanData, [] { w3().BarsRadioButton.setValue(true); },
             [] { w3().ColorTabListBox_CellClick(3, 0, 0, 0); }},
            {"Background Color", ean, eanData, [] { w3().BGRadioButton.setValue(true); },
             [] { w3().ColorTabListBox_CellClick(4, 0, 0, 0); }},
            {"Addon Data", ean, eanData, [] { CodeWindow::instance().AddonField.setText("12345"); },
             [] { CodeWindow::instance().AddonField.setText("54321"); }},
            {"Bar Code Data", ean, eanData, nullptr, [] { CodeWindow::instance().DataField.setText("9780306406157"); }},
            {"Device Compensation", ean, eanData, nullptr, [] { w2().DevCompField.setText("12"); }},
            {"Bar Width Adjustment", ean, eanData, nullptr, [] { w2().BWAField.setText("-9"); }},
            // A variant's own algorithm is the menu's second row.
            {"Check Algorithm", c39, c39Data, [] { w2().AlogorithmPopup.addRow("Alternative (1-6)"); },
             [] { nextRow(w2().AlogorithmPopup); }},
            {"Check Digit Verification", c39, c39Data, nullptr, [] { nextRow(w2().VerifyMenu); }},
            {"Fixed Code Length", c39, c39Data, [] { w2().FixedLengthCheckBox.setValue(true); },
             [] { w2().FixedLengthField.setText("9"); }},
            {"Fixed Length Arrows", c39, c39Data, [] { w2().FixedLengthCheckBox.setValue(true); },
             [] { w2().FixedLengthField.setText("11"); }},
            {"Fixed Length", c39, c39Data, nullptr, [] { toggle(w2().FixedLengthCheckBox); }},
            {"Data Kind", c39, c39Data, nullptr, [] { nextRow(w2().DataKindPopup); }},
            {"Height", ean, eanData,
             [] {
        w2().RecHeightCheck.setValue(false);
        w2().HeightField.setText("20.000");
             },
             [] { w2().HeightField.setText("31.000"); }},
            {"Height Arrows", ean, eanData, [] { w2().RecHeightCheck.setValue(false); },
             [] { w2().HeightField.setText("24.000"); }},
            {"Size Change", ean, eanData, nullptr, [] { w2().MagField.setText("120.0"); }},
            {"Ratio", c39, c39Data, nullptr, [] { w2().WNField.setText("3.0"); }},
            {"Recommended Height", ean, eanData, [] { w2().RecHeightCheck.setValue(true); },
             [] { toggle(w2().RecHeightCheck); }},
            // The units' change handling converts every dimension shown, the
            // offsets of the extra texts written with two places then.
            {"in/mm Menu", ean, eanData, nullptr, [] { nextRow(w2().MeasUnits); },
             "text palette 30: 0 -> 0.00\ntext palette 31: 0 -> 0.00\ntext palette 43: 0 -> 0.00\n"
             "text palette 44: 0 -> 0.00\n"},
            {"Height Menu", ean, eanData, nullptr, [] { nextRow(w2().HeightMenu); }},
            {"Magnification/Narrow Bar", c39, c39Data, nullptr, [] { nextRow(w2().MagMenu); }},
            {"Bearer Type", "ITF-14", "1540014128876", nullptr, [] { nextRow(w3().BBPopup); }},
            {"Left H Guage", "ITF-14", "1540014128876", [] { w3().HGuageCheck.setValue(true); },
             [] { nextRow(w3().LGuagePopup); }},
            {"Right H Guage", "ITF-14", "1540014128876", [] { w3().HGuageCheck.setValue(true); },
             [] { nextRow(w3().RGuagePopup); }},
            {"Short Addon Bars", ean, eanData, nullptr, [] { toggle(w3().ShAddBarCheck); }},
            {"Short Centre Bars", ean, eanData, nullptr, [] { toggle(w3().ShortCCheck); }},
            {"Short Guard Bars", ean, eanData, nullptr, [] { toggle(w3().ShGuardCheck); }},
            {"H Gauges", "ITF-14", "1540014128876", nullptr, [] { toggle(w3().HGuageCheck); }},
            {"Light Margin Indicators", ean, eanData, nullptr, [] { toggle(w3().LMICheck); }},
            {"Show Start Stop", c39, c39Data, nullptr, [] { toggle(w3().StartStopCheck); }},
            {"Minimize Length", "Code 128", "ABC123", nullptr, [] { toggle(w3().MinCheck); }},
            {"Code Font", ean, eanData, nullptr, [] { nextRow(w3().FontMenu); }},
            // Both font menus come back, each with its Style menu as it stood.
            {"Label Font", ean, eanData, [] { w3().ShowLabelCheck.setValue(true); },
             [] { nextRow(w3().LabelFontMenu); }},
            {"Show Label", ean, eanData, nullptr, [] { toggle(w3().ShowLabelCheck); },
             "text palette 4: -1 -> 0\ntext palette 56: False -> True\ntext palette 60: False -> True\n"},
            {"Overprint", ean, eanData, nullptr, [] { toggle(w3().OPrintCheck); }},
            {"Grip Amount", ean, eanData, nullptr, [] { w3().GripField.setText("-30"); }},
            {"Text 1", ean, eanData, text1On, [] { w3().Text1Field.setText("Made here"); }},
            {"Text 1 Check", ean, eanData, nullptr, [] { toggle(w3().ETCheck); }},
            {"Text 1 Font", ean, eanData, text1On, [] { nextRow(w3().TextFontMenu1); }},
            {"Text 1 Style", ean, eanData, text1On, [] { nextRow(w3().ETStylesMenu1); }},
            {"Text 1 X Offset", ean, eanData, text1On, [] { w3().Offset1x.setText("3.5"); }},
            {"Text 1 Y Offset", ean, eanData, text1On, [] { w3().Offset1y.setText("-2"); }},
            {"Text 1 Size", ean, eanData, text1On, [] { w3().Size1EditField.setText("14"); }},
            // An origin's undo turns on the button its handler recorded before
            // the click (Orig1Undo), not the one the click turned off.
            {"Text 1 Origin", ean, eanData, text1On, [] { w3().RadioButton3.setValue(true); },
             "block line 108: %%vrx 0\t0\t\t2\t0\t0\t0\tArial\t6.3\tArial\t0 -> "
             "%%vrx 0\t0\t\t3\t0\t0\t0\tArial\t6.3\tArial\t0\ntext palette 32: True -> False\n"
             "text palette 34: False -> True\n"},
            {"Text 1 Rotation", ean, eanData, text1On, [] { w3().rotateCanvas1_MouseDown(1, 1); }},
            // The switch goes back; the flag that a second text was ever on stays.
            {"Text 2 Check", ean, eanData, nullptr, [] { toggle(w3().ET2Check); },
             "block line 110: %%vrx 1 -> %%vrx 0\n"},
            {"Text 2", ean, eanData, text2On, [] { w3().Text2Field.setText("Second line"); }},
            {"Text 2 Font", ean, eanData, text2On, [] { nextRow(w3().TextFontMenu2); }},
            {"Text 2 Style", ean, eanData, text2On, [] { nextRow(w3().ETStylesMenu2); }},
            {"Text 2 X Offset", ean, eanData, text2On, [] { w3().Offset2x.setText("1.25"); }},
            {"Text 2 Y Offset", ean, eanData, text2On, [] { w3().Offset2y.setText("4"); }},
            {"Text 2 Size", ean, eanData, text2On, [] { w3().Size2EditField.setText("9"); }},
            {"Text 2 Origin", ean, eanData, text2On, [] { w3().RadioButton9.setValue(true); },
             "block line 109: %%vrx 0\t0\t\t3\t0\t0\t0\tArial\t6.3\tArial\t0 -> "
             "%%vrx 0\t0\t\t0\t0\t0\t0\tArial\t6.3\tArial\t0\ntext palette 46: True -> False\n"
             "text palette 47: False -> True\n"},
            {"Text 2 Rotation", ean, eanData, text2On, [] { w3().rotateCanvas2_MouseDown(1, 1); }},
            {"App.XtraQZField", ean, eanData, nullptr, [] { w2().XtraQZField.setText("6"); }},
            {"App.BearerField", "ITF-14", "1540014128876", [] { w2().RecBearerCheck.setValue(false); },
             [] { w2().BearerField.setText("7.25"); }},
            {"Recommended Bearer", "ITF-14", "1540014128876", [] { w2().RecBearerCheck.setValue(false); },
             [] { toggle(w2().RecBearerCheck); }},
            {"Hide HRC's", ean, eanData, nullptr, [] { toggle(w3().HideHRCcheck); }},
    };
    return cases;
}

// Each edit made and undone, with `between` run before the edit and again
// after it, before its undo. Every look at the design builds its settings block, so the table also
// holds that writing the block leaves the undo's copies alone.
void editAndUndo(const std::function<void()>& between) {
    for (const Case& c : undoCases()) {
        SCOPED_TRACE(c.edit);
        UndoEntries::choose(c.codeType, c.data);
        if (c.before) c.before();
        if (between) between();  // what the write itself settles (the document's name) is settled first
        const Seen before = seen();
        // The recording handler's step: the snapshot, then the edit.
        Module1::RecordUndo(c.edit);
        ASSERT_EQ(APP::EditUndoText, std::string("Undo ") + c.edit);
        c.change();
        const Seen edited = seen();
        EXPECT_NE(edited, before) << "the edit changed nothing";
        if (between) between();
        APP::EditUndoText = std::string("Undo ") + c.edit;
        ASSERT_TRUE(APP::EditUndoEnabled());
        EXPECT_TRUE(APP::_EditUndo_Action());
        const Seen undone = seen();
        EXPECT_EQ(differences(before, undone), c.leaves);
        EXPECT_EQ(APP::EditUndoText, "Can't Undo");
        EXPECT_FALSE(APP::EditUndoEnabled()) << "an undo is not undone";
    }
}

TEST_F(UndoEntries, EveryEditComesBackAsItWas) { editAndUndo(nullptr); }

// What the program writes between an edit and its undo (the document, its PDF,
// the prefs lines that the quit and the error log write) leaves the undo to put
// back the design from before the edit: the height and the magnification were
// once restored as the last save had written them.
TEST_F(UndoEntries, AWriteBetweenAnEditAndItsUndoChangesNothingItRestores) {
    const std::string dir = vrxtest::scratchDir("undo_entries_writes");
    vrxtest::answerSaveDialogs([dir](const std::string&, const std::string& offered) {
        return std::optional<fw::FolderItem>(fw::FolderItem(dir + "/" + offered));
    });
    editAndUndo([] {
        EXPECT_TRUE(APP::_FileSaveas_Action());
        EXPECT_TRUE(APP::_FilePDF_Action());
        EXPECT_FALSE(APP::myPrefsLines().empty());
    });
}

}  // namespace

namespace {

// An open replaces the design the recorded edit was of: the item offers no undo,
// and the next edit's undo goes back to the document opened, not to the design
// from before the open.
TEST_F(UndoEntries, AnOpenStartsItsDocumentsUndoAfresh) {
    choose("Code 39", "OPENED");
    w2().WNField.setText("2.8");
    const std::string path = vrxtest::scratchDir("undo_entries") + "/ratio.eps";
    vrxtest::answerSaveDialogs(
        [path](const std::string&, const std::string&) { return std::optional<fw::FolderItem>(fw::FolderItem(path)); });
    ASSERT_TRUE(APP::_FileSaveas_Action());

    Module1::RecordUndo("Ratio");
    w2().WNField.setText("3.0");
    Module1::HasSavedFile = true;  // no question before the open
    APP::Event_OpenDocument(fw::FolderItem(path));
    ASSERT_FALSE(UnsavedCaution::Up());
    EXPECT_EQ(Module1::ratio, 2.8);
    EXPECT_EQ(APP::EditUndoText, "Can't Undo");
    EXPECT_FALSE(APP::EditUndoEnabled());

    Module1::RecordUndo("Ratio");
    w2().WNField.setText("2.2");
    EXPECT_TRUE(APP::_EditUndo_Action());
    EXPECT_EQ(Module1::ratio, 2.8);
    EXPECT_EQ(w2().WNField.text(), "2.8");
    EXPECT_EQ(APP::EditUndoText, "Can't Undo");
}

}  // namespace
