#pragma once
// The code window and the palettes as the verification pass sees them, and what
// the window does after each of its passes.

#include <memory>

#include "verify/Verify.h"

namespace ui {

// The verification host backed by the code window, the settings palette and the
// text palette. Without a window each question gets the stand-in's answer.
std::shared_ptr<verify::Host> makeCodeWindowVerifyHost();

// Makes the code window the host of the verification pass and of the drawing
// dispatcher. Called by the program's start and by the window's own handlers;
// a second call changes nothing.
void installHosts();

// After a pass of the code window: a failed pass leaves no symbol to show or to
// save (the previous symbol's pictures are not this data's), and the window's
// scroll bars take the ranges the makers set.
void afterCodeWindowPass();

// True while the scroll bars are being set from the makers' link: their change
// events must not start another pass then.
bool syncingScrollBars();

}  // namespace ui
