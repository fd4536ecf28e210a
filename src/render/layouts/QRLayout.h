#pragma once
// BarPatternModule, the QR Code layout (family 11): quiet zones of four modules
// (plus the extra quiet zone), no bearer bars, the text sizing and the width.

#include <cstdint>

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace BarPatternModule {

int64_t layoutQRCode(Drawing::Pass& pass, int64_t family, int64_t subType);  // myWidthEleven

}  // namespace BarPatternModule
