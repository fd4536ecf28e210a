#pragma once
// The state of a batch run as the rest of the program sees it.

#include <cstdint>
#include <string>

// TODO(batch processing): the batch window's snapshot of the palette settings.
namespace BatchWindowSnapshot {
inline bool BatchProcessing = false;
inline int64_t GlobalHeightMenuListIndex = 0;
inline int64_t GlobalmeasUnitslistIndex = 0;
inline std::string GlobalHeightFieldText;
}  // namespace BatchWindowSnapshot
