#pragma once
// The running batch as the symbol planners below the batch see it: a
// batch::RunScope (batch/BatchState.h) fills these from its run and puts back
// what was there before. Outside a run BatchProcessing is false.

#include <cstdint>
#include <string>

namespace BatchWindowSnapshot {
inline bool BatchProcessing = false;
inline int64_t GlobalHeightMenuListIndex = 0;
inline int64_t GlobalmeasUnitslistIndex = 0;
inline std::string GlobalHeightFieldText;
inline int64_t GlobalDMShapeMenuListIndex = 0;          // the Data Matrix shape menu's row at the start
inline int64_t GlobalDMShapeMenuIndex = 0;              // and Module1.DMShapeMenuIndex (the size picked with "Either")
inline int64_t GlobalQtySizeMenuListindex = 1;          // the QR level menu's row at the start
inline std::string GlobalWindow2DBExpSkdRowsFieldtext;  // DataBar segments per row at the start
}  // namespace BatchWindowSnapshot
