#pragma once
// The code window and the palettes as the verification pass reads them and what
// they show after it, and what the window does after each of its passes.

#include <string>

#include "render/Pass.h"
#include "verify/Verify.h"

namespace ui {

// What the verification reads of the code window, the settings palette and the
// Code 128 keyboard (a window that does not exist answers as none would).
verify::Inputs verifyInputs();
// The Code 128 keyboard's text as the check reads it (verifyInputs() without
// asking the display anything).
std::string checkedKeyboardText();
// The windows show what a check asked for, in its order.
void showVerdict(const verify::WindowChanges& changes);
// The windows show what a drawn half asks for (the pass never shows it
// itself): the raised height, the coupon editor put away, "Too much data!"
// once for the data, the scroll ranges fitted to the symbol, the add-on drawn;
// and they keep the pictures the pass leaves them (the surface, the add-on's).
// What the pass worked out goes into the drawing's work, when it has one (the
// next half and, once the drawing ends, the session take it from there), else
// into the session (verify::keepDrawnHalf). Without `showHeight` (an event
// wrote the height meanwhile) the height field keeps what it shows.
void showPassChanges(const Drawing::Pass& drawn, Drawing::PassStart* work = nullptr, bool showHeight = true);
// Says that the QR Code's data fits no version, once for the data however
// often it is drawn (until the data changes or Draw is pressed).
void sayTooMuchData(const std::string& message);

// Makes the code window the host of the drawing dispatcher. Called by the
// program's start and by the window's own handlers; a second call changes
// nothing.
void installHosts();

// After a pass of the code window: a failed pass leaves no symbol to show or to
// save (the previous symbol's pictures are not this data's), and the window's
// scroll bars take the ranges the makers set.
void afterCodeWindowPass();
// The preview's description, for a screen reader: the code type and data of the
// symbol it shows, or the messages it shows instead ("Nothing drawn" when it is
// empty). Every pass of the window ends with it.
void describePreview();

// True while the scroll bars are being set from the makers' link: their change
// events must not start another pass then.
bool syncingScrollBars();

}  // namespace ui
