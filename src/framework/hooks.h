#pragma once
// The platform-side behaviours a test may replace, in one place: message boxes,
// opening a URL and running another program. Every hook
// is empty in the program, which then does the real thing (a real dialog, the
// real program); a test sets one for what it needs and each test runs in its
// own process.

#include <functional>
#include <string>
#include <vector>

#include "core.h"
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
inline std::function<ShellResult(const std::string& program, const std::vector<std::string>& args,
                                 int timeoutMs, const std::string& input)>
    shell;

}  // namespace fw::hooks
