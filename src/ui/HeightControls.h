#pragma once
// The settings palette's height controls laid out for the code type just loaded.

#include <string>

namespace ui {

// The height step of a code-type load (WindowHooks::heightControlsForCodeType).
void heightControlsForCodeType();
// The palette's height field shows `text` as code writes it, its handler kept
// out: it would take the height back rounded to the places shown.
void showHeightField(const std::string& text);

}  // namespace ui
