#pragma once
// The running batch as the symbol planners below the batch see it: a
// batch::RunScope (batch/BatchState.h) fills these from its run and puts back
// what was there before. Outside a run BatchProcessing is false. A drawing
// pass is handed a copy as it begins (Drawing::PassInputs::batch) and reads
// that one.

#include <cstdint>
#include <string>

namespace BatchWindowSnapshot {

struct Snapshot {
    bool BatchProcessing = false;
    int64_t GlobalHeightMenuListIndex = 0;
    int64_t GlobalmeasUnitslistIndex = 0;
    std::string GlobalHeightFieldText;
    int64_t GlobalDMShapeMenuListIndex = 0;          // the Data Matrix shape menu's row at the start
    int64_t GlobalDMShapeMenuIndex = 0;              // and Module1.DMShapeMenuIndex (the size picked with "Either")
    int64_t GlobalQtySizeMenuListindex = 1;          // the QR level menu's row at the start
    std::string GlobalWindow2DBExpSkdRowsFieldtext;  // DataBar segments per row at the start

    bool operator==(const Snapshot&) const = default;
};

inline Snapshot theSnapshot;

inline bool& BatchProcessing = theSnapshot.BatchProcessing;
inline int64_t& GlobalHeightMenuListIndex = theSnapshot.GlobalHeightMenuListIndex;
inline int64_t& GlobalmeasUnitslistIndex = theSnapshot.GlobalmeasUnitslistIndex;
inline std::string& GlobalHeightFieldText = theSnapshot.GlobalHeightFieldText;
inline int64_t& GlobalDMShapeMenuListIndex = theSnapshot.GlobalDMShapeMenuListIndex;
inline int64_t& GlobalDMShapeMenuIndex = theSnapshot.GlobalDMShapeMenuIndex;
inline int64_t& GlobalQtySizeMenuListindex = theSnapshot.GlobalQtySizeMenuListindex;
inline std::string& GlobalWindow2DBExpSkdRowsFieldtext = theSnapshot.GlobalWindow2DBExpSkdRowsFieldtext;

}  // namespace BatchWindowSnapshot
