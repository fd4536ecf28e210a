#include "ui/DSUClass.h"

#include <algorithm>

#include "framework/dialogs.h"
#include "framework/text.h"
#include "state/Module1.h"

DSUClass::DSUClass(fw::Window* window, std::string name, int index) : fw::TextArea(window, std::move(name), index) {
    MenuHandlers["EditPaste"] = [this](int) { return _EditPaste_Action(); };
}

bool DSUClass::_EditPaste_Action() {
    // Data with line breaks is pasted as it is.
    if (!Module1::DataFieldGotFocus || family::of(Module1::CodeTypeNumber).multiLineData) return false;
    std::string clip = fw::Clipboard::hasText() ? fw::Clipboard::text() : std::string();
    clip = fw::ReplaceAllB(clip, "\r", "");
    clip = fw::ReplaceAllB(clip, "\n", "");
    clip = fw::ReplaceAllB(clip, "\v", "");
    const std::string t = text();
    const int64_t len = fw::Len(t);
    const int64_t p = std::clamp<int64_t>(selStart(), 0, len);
    const int64_t n = std::clamp<int64_t>(selLength(), 0, len - p);
    setText(fw::Left(t, p) + clip + fw::Right(t, len - p - n));
    setSelStart(p + fw::Len(clip));
    setSelLength(0);
    return true;
}
