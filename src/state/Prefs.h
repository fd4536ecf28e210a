#pragma once
// Where the prefs file lives.

#include <string>

namespace Module1 {

// "<preferences folder>/VRX4.8 Prefs", the preferences folder being
// $XDG_CONFIG_HOME/VRX (default ~/.config/VRX).
std::string myPrefsFilePath();

}  // namespace Module1
