#pragma once
// The settings palette's height controls laid out for the code type just loaded.

namespace ui {

// The height step of a code-type load (WindowHooks::heightControlsForCodeType).
void heightControlsForCodeType();

}  // namespace ui
