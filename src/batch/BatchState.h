#pragma once
// The state of a batch run as the rest of the program sees it.
//
// A run's settings are taken once, when Run is pressed, into a BatchRun
// (state/BatchRun.h), and so is the design it makes its records from, a
// value of its own (batch::Record, batch/BatchRecord.h): the batch thread,
// the record's drawing and its output read the run and the record, never the
// windows nor the session's design, so the user may go on working, and save
// and export what the windows show, while the run produces its files.

#include "state/BatchRun.h"
#include "state/BatchWindowSnapshot.h"

namespace batch {

// Makes `run` the running batch for its lifetime (batch::running()): a
// script's add-on goes to the run while it lasts. Nested scopes of the same
// run are allowed; the outermost ends it.
class RunScope {
public:
    explicit RunScope(BatchRun& run);
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    bool outer_ = false;
    BatchRun* previous_ = nullptr;
};

// The run's settings as the symbol planners read them (the batch snapshot a
// record's pass is handed).
BatchWindowSnapshot::Snapshot snapshotOf(const BatchRun& run);

}  // namespace batch
