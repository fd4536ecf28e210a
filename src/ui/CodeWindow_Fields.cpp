// The code window's second row and its rules: the add-on field (key filter,
// change, focus), the information pane's focus, the FNC1 button and the two
// FNC1 checks of the verification, the payload Format menu, and the rules that
// decide whether Draw may be pressed.

#include <string>

#include "document/Undo.h"
#include "state/AppState.h"
#include "ui/MenuLock.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "state/Module1.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/WindowTwo.h"
#include "verify/Verify.h"
#include "state/CodeVariants.h"
#include "ui/Redraw.h"

namespace {

const std::string& fnc1() {
    static const std::string c = fw::Chr(185);
    return c;
}

// The Code 128 keyboard's window, when it is open.
fw::Window* keyboardWindow() {
    for (fw::Window* w : fw::allWindows())
        if (!w->closed() && fw::eq(w->name(), "C128Keyboard")) return w;
    return nullptr;
}

bool isSubsetA() { return state::codeVariant() == state::Variant::Code128SubsetA; }

void nameUndo(const std::string& text) {
    APP::EditUndoText = text;
    if (fw::MenuItem* undo = fw::app().menuBar.find("EditUndo")) undo->setText(APP::EditUndoText);
    GraphicsModule::myEnableMenuItems();
}

// The data length rule: exactly the fixed length while that option is on, else
// within the code type's range (both ends allowed).
bool lengthRuleHolds(int64_t length) {
    const bool fixed = WindowTwo::exists() && WindowTwo::instance().FixedLengthCheckBox.value();
    if (fixed) return length == Module1::BCLen;
    return length >= Module1::MinChars && length <= Module1::MaxChars;
}

}  // namespace

// ---------------------------------------------------------------- Draw button

void CodeWindow::ShowCheckStatus(const fw::Color& colour, const std::string& text) {
    CheckText.setTextColor(colour);
    CheckText.setText(Module1::VerifyCheckDigit == -1 ? std::string() : text);
}

void CodeWindow::IsItOKToEnableDrawButton() {
    fw::guard("CodeWindow", "IsItOKToEnableDrawButton", [this] {
        using namespace Module1;
        // While settings are applied by code, or before the window is open,
        // nothing is decided: the step that applies them runs the rules after.
        if (!CodeWindowExists || !DetectChange) return;
        // What Save would write was drawn from the data before this change;
        // turning Fixed Length off changes nothing that was drawn, so that one
        // run keeps the save permission.
        if (APP::FixedLenSpecial) {
            APP::FixedLenSpecial = false;
        } else {
            SaveButton.setEnabled(false);
            SavePrintEnabled = false;
        }

        const int64_t L = fw::Len(DataField.text());
        bool draw = lengthRuleHolds(L);
        const int64_t A = fw::Len(AddonField.text());
        if (AddonMinChars > 0 && A < AddonMinChars) draw = false;
        if (AddonMaxChars > 0 && A > AddonMaxChars) draw = false;
        if (state::codeVariant() == state::Variant::ITFVariable && L % 2 == 1) draw = false;
        // The tracking code alone, or with a routing code of 5, 9 or 11 digits.
        // POSTNET and PLANET share the family but keep the length rule of their
        // own code-table rows: the Intelligent Mail lengths would never let them draw.
        if (state::codeVariant() == state::Variant::IntelligentMail) draw = L == 20 || L == 25 || L == 29 || L == 31;
        if (isSubsetA()) {
            // Subset A data comes from the Code 128 keyboard, which has a Draw of its own.
            fw::Window* keyboard = keyboardWindow();
            auto* keys = keyboard ? dynamic_cast<fw::TextControl*>(keyboard->findControl("customdatafield")) : nullptr;
            const std::string k = keys ? keys->text() : ui::checkedKeyboardText();
            if (fw::Trim(k).empty()) draw = false;
            if (auto* b = keyboard ? dynamic_cast<fw::PushButton*>(keyboard->findControl("DrawButton1")) : nullptr)
                b->setEnabled(lengthRuleHolds(fw::Len(k)));
        }
        DrawButton.setEnabled(draw);
    });
}

// ---------------------------------------------------------------- add-on field

void CodeWindow::AddonField_GotFocus() {
    fw::guard("CodeWindow.AddonField", "GotFocus", [] {
        Module1::SaveUndo();
        Module1::AddonFieldGotFocus = true;
    });
}

void CodeWindow::AddonField_LostFocus() {
    fw::guard("CodeWindow.AddonField", "LostFocus", [] { Module1::AddonFieldGotFocus = false; });
}

bool CodeWindow::AddonField_KeyDown(int key) {
    return fw::guard<bool>(
        "CodeWindow.AddonField", "KeyDown",
        [&] {
        using namespace Module1;
        nameUndo("Undo Addon Data");
        const std::string text = AddonField.text();
        beeped = 0;
        switch (key) {
            case fw::keys::Backspace:
            case fw::keys::Return:
            case fw::keys::Enter:
            case fw::keys::Tab:
            case fw::keys::Left:
            case fw::keys::Right:
            case fw::keys::Delete:
            case fw::keys::Escape:
                return false;
            default:
                break;
        }
        auto refuse = [&] {
            if (beeped == 0) fw::Beep();
            beeped = 1;
            return true;
        };
        if (fw::InStrB(1, CharsAllowed, fw::Chr(key)) == 0) return refuse();
        // The typed character replaces the selection: room is what is left after it.
        if (fw::Len(text) - AddonField.selLength() < AddonMaxChars) return false;
        return refuse();
    }, false);
}

void CodeWindow::AddonField_TextChange() {
    fw::guard("CodeWindow.AddonField", "TextChange", [this] {
        // For Code 128 Subset A the field carries the keyboard's page-code map,
        // which is no edit of its own.
        if (!isSubsetA()) {
            Module1::CodeDrawn = 0;
            Drawing::DrawBlank(codeWindowPreviewHost(), ui::redrawDisplay);
            if (Module1::DetectChange) ISBNModule::theOKAddonCaution = true;
            IsItOKToEnableDrawButton();
            Module1::HasSavedFile = false;
        }
        APP::AddonField_prf = AddonField.text();
    });
}

void CodeWindow::ExtraField_GotFocus() {
    fw::guard("CodeWindow.ExtraField", "GotFocus", [] { Module1::ExtraFieldGotFocus = true; });
}

void CodeWindow::ExtraField_LostFocus() {
    fw::guard("CodeWindow.ExtraField", "LostFocus", [] { Module1::ExtraFieldGotFocus = false; });
}

// ---------------------------------------------------------------- FNC1

void CodeWindow::FNC1Button_Action() {
    fw::guard("CodeWindow.FNC1Button", "Action", [this] {
        // A hidden field (Code 128 Subset A) cannot take the caret.
        if (DataField.effectivelyVisible() && DataField.effectivelyEnabled()) DataField.SetFocus();
        if (!Module1::DataFieldGotFocus || !DataField.hasFocus()) return;
        const std::string t = DataField.text();
        const int64_t p = DataField.selStart();
        const int64_t s = DataField.selLength();
        const int64_t tail = fw::Len(t) - p - s;
        DataField.setText(fw::Left(t, p) + fnc1() + (tail > 0 ? fw::Right(t, tail) : std::string()));
        DataField.setSelStart(p + 1);
    });
}

bool CodeWindow::FNC1Check() {
    return fw::guard<bool>(
        "CodeWindow", "FNC1Check", [this] { return verify::FNC1Check(DataField.text()); }, false);
}

bool CodeWindow::EANFNCcheck() {
    return fw::guard<bool>(
        "CodeWindow", "EANFNCcheck", [this] { return verify::EANFNCcheck(DataField.text()); }, false);
}

// ---------------------------------------------------------------- Format menu

void CodeWindow::FormatMenu_Change() {
    fw::guard("CodeWindow.FormatMenu", "Change", [this] {
        // Data of the other formats is composed by their editors only.
        DataField.setEnabled(FormatMenu.listIndex() == 0);
    });
}
