#pragma once
// The palettes and the code window's fields show the design record.

#include <cstdint>
#include <string>
#include <utility>

#include "state/WindowHooks.h"

namespace ui {

// Puts the design being edited (state::theDesign) into every control that
// writes a value of it, without running the controls' handlers: no value of
// the design changes and nothing is drawn. A new design calls it before the
// new design's own values are put in (state/WindowHooks.h).
void ShowDesign();

// The windows show a document being opened, its design written already
// (WindowHooks::table.showOpenedDocument), with the controls' handlers running.
void showOpenedDocument(const WindowHooks::OpenedDocument& opened);

// The palettes at the places the design holds (Module1::Window2left,
// Window2top, Window3left, Window3top): a document shown, the start-up and a
// script's new design place them so.
void placePalettes();

// What a document's settings block takes from the fields and the font menus
// (WindowHooks::table.shownFields, shownFonts).
WindowHooks::ShownFields shownFields();
std::pair<std::string, std::string> shownFonts();
// What the prefs take from those fields, of the windows that exist only
// (WindowHooks::table.openFields).
WindowHooks::OpenFields openFields();

}  // namespace ui
