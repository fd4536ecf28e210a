#pragma once
// BarPatternModule, the two-width and module-width linear makers.

#include <cstdint>
#include <string>

#include "symbols/linear/Code39Encoder.h"

namespace fw {
class Graphics;
}  // namespace fw

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace BarPatternModule {

// Code 128 and GS1-128, Codabar, Code 39 (Code 32, Full ASCII) and ITF (ITF-14
// and its add-ons): the symbol into the pass's theOSpict, the vector groups
// and the EPS drawing buffers, presented in g. False after a failure, and for
// Code 128 data that has no Code 128 form (the pass's dataError says why). Each draws
// the pass's data; Code 128 paints the symbol its layout encoded into the
// pass (with the FNC1 the preparation put in front of the data).
bool makeC128(fw::Graphics& g, Drawing::Pass& pass);
bool makeCodabar(fw::Graphics& g, Drawing::Pass& pass);
bool makeC39(fw::Graphics& g, Drawing::Pass& pass);
// The Code 39 encoder's request for the pass's code type and `data`: Code 32
// for the pharmacy numbers, the Full ASCII types as the verifier converted them.
c39::Request myC39Request(const Drawing::Pass& pass, const std::string& data);
bool makeITF(fw::Graphics& g, Drawing::Pass& pass, int64_t family, int64_t subType);

}  // namespace BarPatternModule
