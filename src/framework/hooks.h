#pragma once
// The platform-side behaviours a test may replace, in one place: message boxes,
// opening a URL, running another program, the screen's size and the clock.
// Every hook is empty in the program, which then does the real thing (a real
// dialog, the real program); a test sets one for what it needs and each test
// runs in its own process.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core.h"
#include "datetime.h"
#include "dialogs.h"

namespace fw::hooks {

// Message boxes (MessageDialog::ShowModal): the button the user would press.
inline MessageAnswerer answerMessage;

// Opening a URL (ShowURL) with the system's handler: it gets the encoded URL.
inline std::function<bool(const std::string& encodedURL)> openURL;

// The modifier keys held down now (AsyncCommandKeyDown, AsyncShiftKeyDown).
struct ModifierKeys {
    bool command = false;
    bool shift = false;
};
inline std::function<ModifierKeys()> modifierKeys;

// Running another program (Shell).
inline std::function<ShellResult(const std::string& program, const std::vector<std::string>& args, int timeoutMs,
                                 const std::string& input)>
    shell;

// The main screen's usable size (mainScreenSize): width and height in pixels.
inline std::function<std::pair<int64_t, int64_t>()> screenSize;

// The clock (Date::Now and Date()): the local date and time now.
inline std::function<Date()> now;

}  // namespace fw::hooks
