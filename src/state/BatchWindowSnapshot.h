#pragma once
// The running batch as the symbol planners below the batch see it: a batch
// record's pass is handed the run's (batch::snapshotOf, in its
// Drawing::PassInputs::batch) and reads that one. The session's below stays as
// it starts, BatchProcessing false: the windows' design is never a record's,
// whatever runs.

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
