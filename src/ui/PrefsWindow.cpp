// The Preferences dialog and its values.
#include "ui/PrefsWindow.h"

#include <utility>

#include "ui/ToolWindows.h"
#include "framework/core.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/CodeWindow.h"
#include "ui/DebugWindow.h"
#include "ui/UpdateWindow.h"
#include "update/UpdateModule.h"

namespace {

const char* const kDelPairs[] = {"%T", "%X", "%Y", "%Z"};

void label(fw::StaticText& t, int top, const std::string& text) {
    t.setBounds(20, top, 130, 20);
    t.setText(text);
    t.setAlignment(3);
    t.setTextSize(12);
}

void box(fw::CheckBox& b, int top, const std::string& caption, const std::string& tip) {
    b.setBounds(158, top, 300, 20);
    b.setCaption(caption);
    b.setHelpTag(tip);
    b.setTextSize(12);
}

void rule(fw::Separator& s, int top) { s.setBounds(0, top, 480, 4); }

// The current symbol no longer counts as drawn: a check just switched on may
// refuse what was drawn without it.
void invalidateSymbol() {
    Module1::CodeDrawn = 0;
    if (CodeWindow::exists()) {
        CodeWindow& cw = CodeWindow::instance();
        cw.CodeDisplay.Refresh();
        cw.IsItOKToEnableDrawButton();
    }
    Module1::HasSavedFile = false;
}

}  // namespace

PrefsWindow::PrefsWindow() : fw::Window("PrefsWindow", fw::WindowKind::MovableModal) {
    setTitle("Preferences");
    setWidth(480);
    setHeight(482);
    resizable = false;
    hasCloseBox = true;
    hasMinimizeBox = false;
    hasMaximizeBox = false;
    visibleAtOpen = false;

    label(StaticShortNames, 14, "Default filename:");
    box(ShortNamesCheck, 14, "Omit symbology/format name from filename.", "Use only code data for the default name.");
    box(RemoveAddonCheck, 42, "Use format name in place of symbology name.",
        "Typically longer and more specific names.");
    rule(Separator2, 74);
    label(StaticVersion, 97, "Software Version:");
    GroupBox1.setBounds(162, 88, 298, 72);
    CheckOne.setParent(&GroupBox1);
    CheckOne.setBounds(172, 97, 280, 20);
    CheckOne.setCaption("Remind me if my software is out of date.");
    CheckTwo.setParent(&GroupBox1);
    CheckTwo.setBounds(172, 129, 280, 20);
    CheckTwo.setCaption("Only tell me when a new version is available.");
    CheckOne.setValue(true);
    rule(Separator4, 172);
    label(StaticC39FullDel, 184, "C39 Full ASCII '127':");
    C39FullASCIIDelPopup.setBounds(158, 184, 80, 20);
    for (const char* pair : kDelPairs) C39FullASCIIDelPopup.addRow(pair);
    C39FullASCIIDelPopup.setListIndex(0);
    C39FullASCIIDelPopup.setHelpTag("The character pair to use for 'DEL'.");
    rule(Separator1, 216);
    label(StaticOutlineHead, 228, "'Save' font as outlines:");
    OutlineCheck.setBounds(158, 228, 20, 20);
    OutlineCheck.setHelpTag("This option only applies to fonts supplied with VRX4.");
    StaticOutlineText.setBounds(178, 228, 282, 30);
    StaticOutlineText.multiline = true;
    StaticOutlineText.setAlignment(1);
    StaticOutlineText.setText("Applies to: Dellimar, Trevanor, Rovena, VRX3 Symbols, Wenlow-Bold, Wenlow-Condensed.");
    rule(Separator5, 270);
    label(StaticHyphenation, 282, "ISBN Data Entry:");
    box(ISBNhyphenationCheck, 282, "Verify hyphenation for all ISBN 13 codes.",
        "Looks for reference in external range files.");
    label(StaticHyphenationCheck, 310, "Hyphenation lists:");
    StaticHyphenationHead.setBounds(178, 310, 180, 20);
    StaticHyphenationHead.setAlignment(1);
    StaticHyphenationHead.setText("Check website for updates.");
    ISBNUpdateButton.setBounds(375, 310, 85, 20);
    ISBNUpdateButton.setCaption("Check Now");
    // With the update check turned off nothing may ask the server.
    ISBNUpdateButton.setEnabled(UpdateModule::theUpdateCheckOn);
    label(StaticAddon, 342, "Add-on Data Entry:");
    box(AddonCheck, 342, "Verify add-on data for all ISBN+5 codes.", "Looks for reference in external range file.");
    AddonCheck.setValue(true);
    label(StaticAddonDescription, 370, "Add-on Description:");
    box(AddonDescription, 370, "Show Add-on messages.", "Shows description from external range file.");
    label(StaticConfirmUPCA, 398, "UPC-A Data Entry:");
    box(ConfirmUPCACheck, 398, "Confirm UPC-A data before drawing.",
        "Asks for typed UPC-A data a second time; batch runs do not ask.");
    rule(Separator3, 430);
    CancelButton.setBounds(278, 442, 85, 20);
    CancelButton.setCaption("Cancel");
    CancelButton.setCancel(true);
    CancelButton.setHelpTag("Close the window without applying settings.");
    ApplyButton.setBounds(375, 442, 85, 20);
    ApplyButton.setCaption("Apply");
    ApplyButton.setDefault(true);
    ApplyButton.setHelpTag("Apply the settings and close the window.");

    ApplyButton.Action = [this] { ApplyButton_Action(); };
    ISBNUpdateButton.Action = [this] { ISBNUpdateButton_Action(); };
    CancelButton.Action = [this] { CancelButton_Action(); };
    ShortNamesCheck.Action = [this] { ShortNamesCheck_Action(); };
    ISBNhyphenationCheck.Action = [this] { MarkChanged_Action("ISBNhyphenationCheck"); };
    AddonCheck.Action = [this] { MarkChanged_Action("AddonCheck"); };
    RemoveAddonCheck.Action = [this] { MarkChanged_Action("RemoveAddonCheck"); };
    AddonDescription.Action = [this] { MarkChanged_Action("AddonDescription"); };
    OutlineCheck.Action = [this] { MarkChanged_Action("OutlineCheck"); };
}

void PrefsWindow::loadValues() {
    using namespace Module1;
    ShortNamesCheck.setValue(ShortNames);
    RemoveAddonCheck.setValue(RemoveAddon);
    CheckOne.setValue(UpdateModule::theCheckOne);
    CheckTwo.setValue(!UpdateModule::theCheckOne);
    int64_t row = 0;
    for (int64_t i = 0; i < 4; ++i)
        if (fw::eq(FullASCIIModule::theC39FullASCIIDelSetting, kDelPairs[i])) {
            row = i;
            break;
        }
    C39FullASCIIDelPopup.setListIndex(row);
    ISBNhyphenationCheck.setValue(ISBNModule::CheckHyphenation);
    AddonCheck.setValue(ISBNModule::theAddonCheck);
    AddonDescription.setValue(ISBNModule::theAddonDescription);
    OutlineCheck.setValue(HRCModule::theUseOutlines);
    ConfirmUPCACheck.setValue(ISBNModule::theDunmereStatus == 1);
}

void PrefsWindow::Event_Open() {
    fw::guard("PrefsWindow", "Open", [this] {
        setTitle("Preferences");
        // Filling the controls is not an edit: the document stays as saved.
        const bool saved = Module1::HasSavedFile;
        loadValues();
        RemoveAddonCheck.setEnabled(!Module1::ShortNames);
        Module1::HasSavedFile = saved;
    });
}

void PrefsWindow::mySetValues_m(const std::string& action) {
    fw::guard("PrefsWindow", "mySetValues_m", [&] {
        if (fw::eq(action, "Cancel")) {
            const bool saved = Module1::HasSavedFile;
            loadValues();
            Module1::HasSavedFile = saved;
            // The box follows the restored setting, not the edit that was dropped.
            RemoveAddonCheck.setEnabled(!Module1::ShortNames);
            Hide();
            APP::myShowToolWindows();
            fw::giveKeysBack(std::exchange(openedFrom, {}));
            return;
        }
        if (!fw::eq(action, "Apply")) return;
        using namespace Module1;
        ShortNames = ShortNamesCheck.value();
        RemoveAddon = RemoveAddonCheck.value();
        UpdateModule::theCheckOne = CheckOne.value();
        UpdateModule::theCheckTwo = !CheckOne.value();
        const int64_t row = C39FullASCIIDelPopup.listIndex();
        if (row >= 0 && row < 4) FullASCIIModule::theC39FullASCIIDelSetting = kDelPairs[row];
        if (ISBNhyphenationCheck.value()) {
            if (!ISBNModule::CheckHyphenation && family::of(CodeTypeNumber).hyphenates) invalidateSymbol();
            ISBNModule::CheckHyphenation = true;
        } else {
            if (CodeWindow::exists()) CodeWindow::instance().HyphenateButton.setEnabled(false);
            ISBNModule::CheckHyphenation = false;
        }
        if (AddonCheck.value()) {
            if (!ISBNModule::theAddonCheck) invalidateSymbol();
            ISBNModule::theOKAddonCaution = true;
            ISBNModule::theAddonCheck = true;
        } else {
            ISBNModule::theAddonCheck = false;
        }
        ISBNModule::theAddonDescription = AddonDescription.value();
        HRCModule::theUseOutlines = OutlineCheck.value();
        const int64_t confirm = ConfirmUPCACheck.value() ? 1 : 0;
        if (confirm != ISBNModule::theDunmereStatus) {
            ISBNModule::theDunmereStatus = confirm;
            // Switched on, the data on screen has not been confirmed yet: the
            // next drawing asks. The option is not part of the document, and the
            // prefs file has no place for it, so it is written at once.
            if (confirm == 1) ISBNModule::theDunmereCheck = 0;
            SettingsModule::mySaveConfirmUPCA();
        }
        // Closing runs the Cancel path, which now finds the values just stored
        // and shows the tool windows.
        Close();
    });
}

void PrefsWindow::ISBNUpdateButton_Action() {
    fw::guard("PrefsWindow.ISBNUpdateButton", "Action", [] {
        UpdateModule::WhichVersion_s = "ISBN";
        // An open progress window is only brought forward: no second request.
        UpdateWindow::instance().Show();
    });
}

void PrefsWindow::Event_Close() {
    fw::guard("PrefsWindow", "Close", [this] { mySetValues_m("Cancel"); });
}

bool PrefsWindow::Event_KeyDown(int key) {
    fw::guard("PrefsWindow", "KeyDown", [&] {
        if (!fw::AsyncCommandKeyDown() || !fw::AsyncShiftKeyDown()) return;
        if (key != 'd' && key != 'D') return;
        // The preferences go first: putting them away brings the palettes and
        // the batch window back, which would stand over a window shown before.
        mySetValues_m("Cancel");
        DebugWindow::Raise();
    });
    return false;
}

void PrefsWindow::ApplyButton_Action() {
    fw::guard("PrefsWindow.ApplyButton", "Action", [this] { mySetValues_m("Apply"); });
}

void PrefsWindow::CancelButton_Action() {
    fw::guard("PrefsWindow.CancelButton", "Action", [this] { mySetValues_m("Cancel"); });
}

void PrefsWindow::ShortNamesCheck_Action() {
    fw::guard("PrefsWindow.ShortNamesCheck", "Action", [this] {
        RemoveAddonCheck.setEnabled(!ShortNamesCheck.value());
        Module1::HasSavedFile = false;
    });
}

void PrefsWindow::MarkChanged_Action(const std::string& control) {
    fw::guard("PrefsWindow." + control, "Action", [] { Module1::HasSavedFile = false; });
}
