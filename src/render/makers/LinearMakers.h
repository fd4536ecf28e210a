#pragma once
// BarPatternModule, the two-width and module-width linear makers.

#include <cstdint>

#include "symbols/linear/Code39Encoder.h"

namespace fw {
class Graphics;
}  // namespace fw

namespace BarPatternModule {

// Code 128 and GS1-128, Codabar, Code 39 (Code 32, Full ASCII) and ITF (ITF-14
// and its add-ons): the symbol into Drawing::thePass.theOSpict, the vector groups
// and the EPS drawing buffers, presented in g. False after a failure, and for
// Code 128 data that has no Code 128 form (theDataError says why).
bool makeC128(fw::Graphics& g);
bool makeCodabar(fw::Graphics& g);
bool makeC39(fw::Graphics& g);
// The Code 39 encoder's request for the current code type and data: Code 32
// for the pharmacy numbers, the Full ASCII types as the verifier converted them.
c39::Request myC39Request();
bool makeITF(fw::Graphics& g, int64_t family, int64_t subType);

}  // namespace BarPatternModule
