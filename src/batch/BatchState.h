#pragma once
// The state of a batch run as the rest of the program sees it.
//
// A run's settings are taken once, when Run is pressed, into a BatchRun
// (state/BatchRun.h): the batch thread, the batch drawing and the document
// output read the run, never the windows, so the user may go on working while
// the run produces its files.
// While a RunScope is alive the engine's batch branches (the makers, the
// verification, the EPS writer, the Data Matrix and QR planners) see the run:
// BatchWindowSnapshot (state/BatchWindowSnapshot.h) is the mirror those
// branches read.

#include <functional>

#include "state/BatchRun.h"
#include "state/BatchWindowSnapshot.h"

namespace batch {

// Makes `run` the running batch for its lifetime: BatchProcessing reads True in
// every batch branch, and the mirrors above and the document writer follow the
// run. Nested scopes of the same run are allowed; the outermost restores.
class RunScope {
public:
    explicit RunScope(BatchRun& run);
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;
    // The design as it was before the run, given back when the scope ends.
    struct Saved;

private:
    Saved* saved_ = nullptr;
};

// Copies the run's values into the mirrors (after a record changed one of them).
void publish(const BatchRun& run);

// True while a run is at the boundary between two records: the one before is
// written whole and the next not begun. The user's own write of the document
// is served only there.
bool betweenRecords();
// Runs `fn` with the user's design in place of the run's record, as it stands
// once the run is over, and puts the record back after it: a Save served
// between a run's records writes the design the windows show, not the record
// the engine's state holds. Outside a run `fn` just runs.
void withTheDesign(const std::function<void()>& fn);

}  // namespace batch
