// The Data tab of the settings palette: the kind of data (numeric only or
// alphanumeric), the fixed data length, the check algorithm and what is done
// with the check digit in the data (verify, auto-correct, ignore).
//
// Settings applied by the program (a document, a code type, undo) write these
// controls too, with change detection off; their handlers then keep the values
// in step but neither draw nor count as the user's edit.

#include <algorithm>
#include <cmath>
#include <string>

#include "state/AppState.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"
#include "ui/Redraw.h"
#include "ui/WindowTwo.h"
#include "state/CodeVariants.h"

namespace {

void drawButtonRule() {
    if (CodeWindow::exists()) CodeWindow::instance().IsItOKToEnableDrawButton();
}

// The check-digit handling that alphanumeric data forced on the check-digit
// menu, and what the user had chosen before: switching back to numeric data
// gives the user's choice back, so "Ignore" is not left behind silently.
struct ForcedHandling {
    bool active = false;
    int64_t forced = 0;
    int64_t before = 0;
};
ForcedHandling& forcedHandling() {
    static ForcedHandling f;
    return f;
}
// True while the data kind itself writes the check-digit menu.
bool& forcingHandling() {
    static bool b = false;
    return b;
}

}  // namespace

// ---------------------------------------------------------------- data kind

bool WindowTwo::DataKindPopup_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    return fw::guard<bool>("Window2.DataKindPopup", "MouseDown", [this] {
        Module1::ArmUndo("Data Kind", &DataKindPopup);
        return false;
    }, false);
}

void WindowTwo::DataKindPopup_Change() {
    fw::guard("Window2.DataKindPopup", "Change", [this] {
        Module1::CommitArmedUndo(&DataKindPopup);
        ForcedHandling& forced = forcedHandling();
        const bool user = Module1::DetectChange;
        if (DataKindPopup.listIndex() == 1) {
            Module1::DataKind = 1;
            // The modulo-10 routines (and "Mod103_1") cannot check letters.
            if (fw::eq(fw::Left(Module1::CheckAlgorithm, 5), "Mod10")) {
                if (CodeWindow::exists()) {
                    CodeWindow& cw = CodeWindow::instance();
                    cw.ShowCheckStatus(fw::Color(255, 0, 0), "Check digit is set to 'ignore'");
                }
                const state::Variant v = state::codeVariant();
                int64_t row = 2;
                bool menuEnabled = false;
                if (state::freeformGS1_128(v)) {
                    row = 0;
                } else if (v == state::Variant::Code39Felgate) {
                    row = 1;
                    menuEnabled = true;
                }
                // Remember what the user had, once: a second alphanumeric choice
                // must not take the forced entry for the user's own.
                if (user && !forced.active) forced = ForcedHandling{true, row, VerifyMenu.listIndex()};
                if (!user) forced = ForcedHandling{};
                forcingHandling() = true;
                if (VerifyMenu.listIndex() != row) {
                    VerifyMenu.setListIndex(row);
                } else {
                    // Already on the forced entry: the status line written above
                    // goes back to what that entry says.
                    VerifyMenu_Change();
                }
                forcingHandling() = false;
                VerifyMenu.setEnabled(menuEnabled);
                VerifyText.setEnabled(menuEnabled);
            }
        } else {
            Module1::DataKind = 0;
            VerifyMenu.setEnabled(true);
            VerifyText.setEnabled(true);
            const bool giveBack = user && forced.active && VerifyMenu.listIndex() == forced.forced &&
                                  forced.before >= 0 && forced.before < VerifyMenu.rowCount();
            const int64_t before = forced.before;
            forced = ForcedHandling{};
            if (giveBack && before != VerifyMenu.listIndex()) {
                // The menu's own change handling stores the choice and redraws.
                VerifyMenu.setListIndex(before);
            } else if (CodeWindow::exists() && CodeWindow::instance().DrawButton.enabled()) {
                ui::VerifyAndDrawByRule();
            }
        }
        if (user) Module1::HasSavedFile = false;
    });
}

// ---------------------------------------------------------------- fixed length

bool WindowTwo::FixedLengthCheckBox_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    return fw::guard<bool>("Window2.FixedLengthCheckBox", "MouseDown", [this] {
        Module1::ArmUndo("Fixed Length", &FixedLengthCheckBox);
        return false;
    }, false);
}

void WindowTwo::FixedLengthCheckBox_Action() {
    fw::guard("Window2.FixedLengthCheckBox", "Action", [this] {
        Module1::CommitArmedUndo(&FixedLengthCheckBox);
        if (FixedLengthCheckBox.value()) {
            FixedLengthField.setVisible(true);
            CharStaticText.setVisible(true);
            FixedLengthArrows.setVisible(true);
            Module1::FixedLengthChecked = 1;
            // The user's click takes the length of the data as typed; a document or
            // undo keeps the length it applied.
            if (Module1::DetectChange && CodeWindow::exists())
                Module1::BCLen = fw::Len(CodeWindow::instance().DataField.text());
            if (Module1::BCLen > Module1::MaxChars) Module1::BCLen = Module1::MaxChars;
            if (Module1::BCLen < Module1::MinChars) Module1::BCLen = Module1::MinChars;
            const bool detect = Module1::DetectChange;
            Module1::DetectChange = false;
            FixedLengthField.setText(fw::StrInteger(Module1::BCLen));
            Module1::DetectChange = detect;
        } else {
            FixedLengthArrows.setVisible(false);
            FixedLengthField.setVisible(false);
            CharStaticText.setVisible(false);
            Module1::FixedLengthChecked = 0;
            const int64_t row = Module1::TheBarCodeArrayNumber;
            Module1::MaxChars = int64_t(std::trunc(fw::Val(Module1::BCArray(12, row))));
            Module1::MinChars = int64_t(std::trunc(fw::Val(Module1::BCArray(13, row))));
        }
        // The next Draw-button check keeps the Save button as it is: the box
        // changes which data may be drawn, not the symbol already drawn.
        APP::FixedLenSpecial = true;
        if (Module1::DetectChange) {
            drawButtonRule();
            Module1::HasSavedFile = false;
        }
    });
}

void WindowTwo::FixedLengthField_GotFocus() {
    fw::guard("Window2.FixedLengthField", "GotFocus", [this] {
        Module1::ArmUndo("Fixed Code Length", &FixedLengthField);
        Module1::FixedLengthFieldGotFocus = true;
    });
}

void WindowTwo::FixedLengthField_LostFocus() {
    fw::guard("Window2.FixedLengthField", "LostFocus", [this] {
        Module1::DisarmUndo(&FixedLengthField);
        Module1::FixedLengthFieldGotFocus = false;
    });
}

void WindowTwo::FixedLengthField_TextChange() {
    fw::guard("Window2.FixedLengthField", "TextChange", [this] {
        if (!Module1::DetectChange) return;
        Module1::CommitArmedUndo(&FixedLengthField);
        // The length is kept within the code type's limits as it is typed; a value
        // out of them is replaced by the limit at once (which runs this again).
        const double typed = HRCModule::myESR(FixedLengthField.text());
        if (typed <= double(Module1::MaxChars)) {
            Module1::BCLen = int64_t(std::trunc(typed));
        } else {
            Module1::BCLen = Module1::MaxChars;
            FixedLengthField.setText(fw::StrInteger(Module1::BCLen));
        }
        const double now = HRCModule::myESR(FixedLengthField.text());
        if (now >= double(Module1::MinChars)) {
            Module1::BCLen = int64_t(std::trunc(now));
        } else {
            Module1::BCLen = Module1::MinChars;
            FixedLengthField.setText(fw::StrInteger(Module1::BCLen));
        }
        Module1::HasSavedFile = false;
        drawButtonRule();
    });
}

void WindowTwo::FixedLengthArrows_MouseExit() {
    fw::guard("Window2.FixedLengthArrows", "MouseExit", [] { Module1::OKToRecordForUndo = true; });
}

namespace {

void fixedLengthStep(WindowTwo& w, bool up) {
    // A length being typed is taken first.
    w.ClearFocus();
    const int64_t len = Module1::BCLen;
    const fw::UpDownArrows::Range r = w.FixedLengthArrows_Limits();
    int64_t next = len;
    if (up && double(len) < r.most) next = len + 1;
    if (!up && double(len) > r.least) next = len - 1;
    if (next != len) {
        Module1::RecordUndo("Fixed Length Arrows", true);
        Module1::BCLen = next;
        w.FixedLengthField.setText(fw::StrInteger(next));
        w.FixedLengthField.Refresh();
    }
    if (Module1::DetectChange) Module1::HasSavedFile = false;
    drawButtonRule();
}

}  // namespace

// Within the code type's lengths, 1 to 127 characters.
fw::UpDownArrows::Range WindowTwo::FixedLengthArrows_Limits() {
    return {double(std::max<int64_t>(1, Module1::MinChars)), double(std::min<int64_t>(127, Module1::MaxChars)), 1};
}

void WindowTwo::FixedLengthArrows_Up() {
    fw::guard("Window2.FixedLengthArrows", "Up", [this] { fixedLengthStep(*this, true); });
}

void WindowTwo::FixedLengthArrows_Down() {
    fw::guard("Window2.FixedLengthArrows", "Down", [this] { fixedLengthStep(*this, false); });
}

// ---------------------------------------------------------------- check algorithm

bool WindowTwo::AlogorithmPopup_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    return fw::guard<bool>("Window2.AlogorithmPopup", "MouseDown", [this] {
        Module1::ArmUndo("Check Algorithm", &AlogorithmPopup);
        return false;
    }, false);
}

void WindowTwo::AlogorithmPopup_Change() {
    fw::guard("Window2.AlogorithmPopup", "Change", [this] {
        // Muted while the code parameters take the alternate row away.
        if (Module1::thePopupMute) return;
        Module1::CommitArmedUndo(&AlogorithmPopup);
        Module1::SpecialCheck = AlogorithmPopup.listIndex();
        APP::Algorithm_prf = AlogorithmPopup.listIndex();
        // The other algorithm may find the data's check digit right or wrong:
        // the preview shows what the new algorithm says, not the old one.
        if (Module1::DetectChange) {
            Module1::HasSavedFile = false;
            ui::VerifyAndDrawByRule();
        }
    });
}

// ---------------------------------------------------------------- check digit

bool WindowTwo::VerifyMenu_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    return fw::guard<bool>("Window2.VerifyMenu", "MouseDown", [this] {
        Module1::ArmUndo("Check Digit Verification", &VerifyMenu);
        return false;
    }, false);
}

void WindowTwo::VerifyMenu_Change() {
    fw::guard("Window2.VerifyMenu", "Change", [this] {
        Module1::CommitArmedUndo(&VerifyMenu);
        // The user's own choice replaces whatever the data kind forced.
        if (!forcingHandling() && Module1::DetectChange) forcedHandling() = ForcedHandling{};
        const int64_t i = VerifyMenu.listIndex();
        // Stored before the redraw, so the redraw already follows the new choice.
        Module1::VerifyMenuSelection = i;
        if (Module1::DetectChange) ui::VerifyAndDrawByRule();
        Module1::CheckDigitType = ShowCheckDigitSetting();
        if (Module1::DetectChange) Module1::HasSavedFile = false;
    });
}

int64_t WindowTwo::ShowCheckDigitSetting() {
    struct Status {
        int64_t type;
        fw::Color colour;
        const char* text;
    };
    static const Status kStatus[] = {
        {0, fw::Color(80, 80, 80), "Check digit is set to 'verify'"},
        {1, fw::Color(80, 80, 244), "Check digit is set to 'auto-correct'"},
        {2, fw::Color(255, 0, 0), "Check digit is set to 'ignore'"},
    };
    const Status off{2, fw::Color(80, 80, 80), "Check digit is off"};
    const int64_t i = VerifyMenu.listIndex();
    const Status& s = (i >= 0 && i <= 2) ? kStatus[i] : off;
    if (CodeWindow::exists()) { CodeWindow::instance().ShowCheckStatus(s.colour, s.text); }
    return s.type;
}
