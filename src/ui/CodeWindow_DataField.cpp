// The data field's key filter: which typed keys the field takes, which become
// another character, which are refused, and which press Draw.

#include <string>

#include "document/Undo.h"
#include "ui/MenuLock.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "symbols/linear/FullASCIIModule.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"
#include "state/CodeVariants.h"

namespace {

// One refusal sound per drawing cycle, shared with verification.
void beepOnce() {
    if (Module1::beeped != 0) return;
    fw::Beep();
    Module1::beeped = 1;
}

// The characters the numeric-only data kind takes; the later rules win.
std::string numericSet() {
    using namespace Module1;
    const std::string& name = CodeTypeName;
    const family::Row& row = family::of(CodeTypeNumber);
    std::string set = row.numericKeys;
    if (row.fnc1) set += fw::Chr(185);
    // The variants that start with FNC1 take the brackets as typed: the free-form
    // ones read them as AI brackets, the others say how to enter the data instead
    // of dropping a key without a word.
    if (row.bracketsSubType != 0 && SubTypeNumber == row.bracketsSubType) set = "()" + set;
    if (state::isbn13(name)) set = "0123456789-";
    if (state::isbnFreeform(state::variantOf(name))) set = "0123456789";
    if (state::expandedForm(state::variantOf(name))) set = "()0123456789";
    return set;
}

}  // namespace

int64_t CodeWindow::WLconverter(int64_t codePoint) {
    if ((codePoint >= 1 && codePoint <= 127) || (codePoint >= 161 && codePoint <= 255)) return codePoint;
    switch (codePoint) {
        case 338:
            return 140;
        case 339:
            return 156;
        case 352:
            return 138;
        case 376:
            return 159;
        case 402:
            return 131;
        case 8211:
            return 150;
        case 8212:
            return 151;
        case 8224:
            return 134;
        case 8225:
            return 135;
        case 8230:
            return 133;
        case 8240:
            return 137;
        case 8364:
            return 128;
        case 8482:
            return 153;
        default:
            return 0;
    }
}

bool CodeWindow::DataField_KeyDown(int key) {
    return fw::guard<bool>(
        "CodeWindow.DataField", "KeyDown",
        [&]() -> bool {
            using namespace Module1;
            // A key that only moves the caret, leaves the field or presses Draw
            // edits nothing: the undo stays with the last edit.
            const bool edits = !(key == 3 || key == 9 || key == 13 || key == 27 || (key >= 28 && key <= 31));
            if (edits) {
                // The data as the field got it, recorded once a visit; taking the
                // snapshot is no change of the document.
                IgnoreEvent = true;
                CommitArmedUndo(&DataField);
                IgnoreEvent = false;
                APP::EditUndoText = "Undo Bar Code Data";
                if (fw::MenuItem* undo = fw::app().menuBar.find("EditUndo")) undo->setText(APP::EditUndoText);
                GraphicsModule::myEnableMenuItems();
            }
            GlobalDelKeyPressed = key == 8;

            const bool alphanumeric = WindowTwo::exists() && WindowTwo::instance().DataKindPopup.listIndex() == 1;
            using family::DataKeys;
            const family::Row& row = family::of(CodeTypeNumber);
            std::string allowed = alphanumeric ? std::string() : numericSet();
            if (state::codeVariant() == state::Variant::Code39FullASCIIA)
                allowed = FullASCIIModule::myMakeFullASCIISet(1);
            if (state::codeVariant() == state::Variant::Code39FullASCIIN)
                allowed = FullASCIIModule::myMakeFullASCIISet(2);
            const std::string typed = fw::Chr(key);

            if (row.keys == DataKeys::Latin1) {
                if (key == '?') return false;
                // Data Matrix takes the characters of Windows Latin-1; a key it cannot
                // hold is refused without a sound.
                const int byte = fw::Windows1252Byte(char32_t(key));
                if (byte < 0 || byte > 255 || byte == '?') return true;
                if (WLconverter(key) == 0) return true;
                if (key == 13) {
                    DrawButton.Push();
                    return true;
                }
                return false;
            }

            switch (key) {
                case 3:
                    DrawButton.Push();
                    return true;
                case 8:
                case 9:
                case 27:
                case 28:
                case 29:
                case 127:
                    return false;
                case 13:
                    for (int i = 0; i < row.returnDraws; ++i) DrawButton.Push();
                    return true;
                default:
                    break;
            }

            std::string candidate = typed;
            if (!alphanumeric) {
                if (fw::InStrB(allowed, typed) == 0) {
                    if (fw::InStr(allowed, typed) == 0) {
                        beepOnce();
                        return true;
                    }
                    candidate = fw::Chr(key - 32);
                }
            } else if (row.keys == DataKeys::Printable && ((key >= 162 && key <= 254) || (key >= 32 && key <= 126))) {
                return false;
            }

            const int64_t staying = fw::Len(DataField.text()) - DataField.selLength();
            const bool fixed = WindowTwo::exists() && WindowTwo::instance().FixedLengthCheckBox.value();
            if (staying >= MaxChars || (fixed && staying >= BCLen)) {
                beepOnce();
                return true;
            }
            if (candidate.empty()) return false;
            const std::string& text = DataField.text();
            const int64_t start = DataField.selStart();
            const std::string after = fw::Mid(text, start + DataField.selLength() + 1);
            DataField.setText(fw::Left(text, start) + candidate + after);
            DataField.setSelStart(start + 1);
            DataField.setSelLength(0);
            return true;
        },
        false);
}
