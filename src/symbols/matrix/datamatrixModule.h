#pragma once
// datamatrixModule: Data Matrix planning, error correction, encodation,
// placement and drawing.

#include <cstdint>
#include <string>

namespace datamatrixModule {

inline int64_t DMcantfit = 0;
inline std::string theShapeIn_s;

// Picks the symbol size for the current data; writes its second size value into
// the first and its first size value into the second out-parameter.
bool myPreEncodeDM(double& secondSize, double& firstSize);

}  // namespace datamatrixModule
