#include "ui/WindowThree_Steps.h"

#include "document/DocumentModule.h"
#include "framework/control.h"
#include "framework/text.h"
#include "framework/window.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "state/Session.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/Redraw.h"
#include "verify/Verify.h"

namespace textpalette {

void undoStep(fw::Window& w, const std::string& name, bool clearFocus) {
    if (clearFocus) w.ClearFocus();
    Module1::RecordUndo(name);
}

void fieldUndoOnFocus(const void* field, const std::string& name) { Module1::ArmUndo(name, field); }

void fieldFocused(const fw::TextControl& field) {
    state::theSession.windows.fieldAtFocus = &field;
    state::theSession.windows.textAtFocus = field.text();
}

bool onlyLookedInto(const fw::TextControl& field) {
    auto& w = state::theSession.windows;
    const bool looked = w.fieldAtFocus == &field && w.textAtFocus == field.text();
    w.fieldAtFocus = nullptr;
    w.textAtFocus.clear();
    return looked;
}

void fieldUndoOnKey(const void* field, int key) {
    // Keys that move the caret, leave the field or press a button edit nothing.
    if (key == 3 || key == 9 || key == 13 || key == 27 || (key >= 28 && key <= 31)) return;
    // Taking the snapshot changes nothing; the key's edit marks the document.
    Module1::IgnoreEvent = true;
    Module1::CommitArmedUndo(field);
    Module1::IgnoreEvent = false;
}

void armedUndo(fw::Window* w, const std::string& name) {
    if (w) w->ClearFocus();
    Module1::RecordUndo(name, true);
}

// The display verifies and draws when it repaints: a handler raised in the middle
// of a code type's load never draws a half-applied symbol.
void redrawStep() { ui::RedrawByRule(); }

void redrawWhenDrawable() {
    if (CodeWindow::exists() && CodeWindow::instance().DrawButton.enabled()) ui::RedrawSymbol();
}

void verifyAndDraw() {
    if (!CodeWindow::exists()) return;
    ui::installHosts();
    if (BarPatternModule::g_g) Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
    codeWindowPreviewHost().RefreshDisplay();
}

void rebuildStyleMenu(fw::PopupMenu& menu, int64_t slot) {
    static const char* const kFaces[] = {"Bold", "Italic", "Bold Italic"};
    // Whether the family looked up has a plain face, before the rows go: the
    // menu's change handling, which their going runs, looks up both lines'
    // families again, and the flag then told of the other line's.
    const bool plain = SettingsModule::thePlainPresent;
    menu.deleteAllRows();
    if (plain) menu.addRow("Plain");
    bool styled = false;
    for (int64_t r = 1; r <= 3; ++r)
        if (!EPSModule::theFontStyles.at(r, slot).empty()) {
            menu.addRow(kFaces[r - 1]);
            styled = true;
        }
    if (styled) {
        menu.setEnabled(true);
        menu.setListIndex(0);
    } else {
        if (menu.rowCount() > 0) menu.setListIndex(0);
        menu.setEnabled(false);
    }
}

std::string styleCode(const std::string& face) {
    if (fw::eq(face, "Plain")) return "0";
    if (fw::eq(face, "Bold")) return "1";
    if (fw::eq(face, "Italic")) return "2";
    if (fw::eq(face, "Bold Italic")) return "3";
    return "";
}

bool commitFieldOnReturn(fw::Window& w, int key) {
    if (key != fw::keys::Return && key != fw::keys::Enter) return false;
    auto* field = dynamic_cast<fw::TextField*>(w.focus());
    if (field == nullptr) return false;
    // The field's own LostFocus is the one rule for a typed value, whichever
    // key or click ends the typing.
    w.ClearFocus();
    // A value brought into its limits gives the focus back itself.
    if (w.focus() == nullptr) field->SetFocus();
    // The value now shown is selected, as a field reached with Tab shows it:
    // the next digits typed replace it.
    if (field->hasFocus()) field->selectAll();
    return true;
}

}  // namespace textpalette
