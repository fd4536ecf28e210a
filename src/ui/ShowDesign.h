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

// The steps of a document's open (WindowHooks::table.showOpenedFields ...),
// with the controls' handlers running.
void showOpenedFields(const std::string& data, const std::string& addon, int64_t unitsRow);
void showColourLists();
void showOpenedGripAndBearer(const std::string& grip, const std::string& bearer);
void keepTypedExtraTexts();

// What a document's settings block takes from the fields and the font menus
// (WindowHooks::table.shownFields, shownFonts).
WindowHooks::ShownFields shownFields();
std::pair<std::string, std::string> shownFonts();

}  // namespace ui
