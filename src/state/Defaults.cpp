// The factory code type and the flag texts of the prefs and documents.
#include <cmath>

#include "framework/text.h"
#include "state/Module1.h"
#include "state/Prefs.h"

namespace Module1 {

std::string myBooleanString(bool b) { return b ? "True" : "False"; }

bool myStringBoolean(const std::string& s) { return fw::eq(s, "True") || s == "1"; }

std::string myDefaultCodeType(double gmtOffsetHours) {
    int64_t z = int64_t(std::trunc(gmtOffsetHours));
    return (z > -10 && z < -3) ? "UPC-A" : "EAN-13 Alternative";
}

}  // namespace Module1
