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
inline int64_t GlobalDMShapeMenuListIndex = 0;   // the Data Matrix shape menu's row at the start
inline int64_t GlobalDMShapeMenuIndex = 0;       // and Module1.DMShapeMenuIndex (the size picked with "Either")
inline int64_t GlobalQtySizeMenuListindex = 1;        // the QR level menu's row at the start
inline std::string GlobalWindow2DBExpSkdRowsFieldtext;  // DataBar segments per row at the start
}  // namespace BatchWindowSnapshot
