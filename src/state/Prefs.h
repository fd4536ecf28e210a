#pragma once
// Where the prefs file lives.

#include <cstdint>
#include <string>

namespace Module1 {

// "True" / "False", as prefs and documents write a flag.
std::string myBooleanString(bool b);

// "<preferences folder>/VRX4.8 Prefs", the preferences folder being
// $XDG_CONFIG_HOME/VRX (default ~/.config/VRX).
std::string myPrefsFilePath();

// The prefs as read (thePrefsArray), line by line, for whoever applies them.
namespace prefslines {
// Line k, or "" when the file does not hold it.
const std::string& line(int64_t k);
int64_t lastLine();
int64_t intLine(int64_t k);
double numLine(int64_t k);
bool flagLine(int64_t k);
// Window places and sizes as the windows take them; the checks have already
// rejected anything that is not a whole number.
int pixels(int64_t v);
// The shift of every line after the colour rows: 9 per colour row beyond row 0.
int64_t colourShift();
}  // namespace prefslines

}  // namespace Module1
