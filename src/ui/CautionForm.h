#pragma once
// The form every small caution shares: 400 by 129 points, the program's icon
// on the left, a bold line and a smaller line beside it, its buttons at the
// bottom right (top 89, 20 high).

#include <string>

#include "framework/control.h"
#include "framework/window.h"

namespace ui {

// The frame of a caution window: no title, of the size given, not resizable,
// without close, minimize and maximize boxes, shown only when asked.
void cautionFrame(fw::Window& w, int width, int height);
// The common form at 400 by 129 with its icon and two lines.
void layoutCaution(fw::Window& w, fw::Canvas& icon, fw::StaticText& bold, fw::StaticText& small,
                   const std::string& line1, const std::string& line2);
// The icon: the program's picture as the canvas's backdrop.
void showCautionIcon(fw::Canvas& icon);
// A caution button at `left` (top 89, 20 high).
void cautionButton(fw::PushButton& b, int left, int width, const std::string& caption, bool isDefault, bool isCancel);

}  // namespace ui
