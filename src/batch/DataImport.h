#pragma once
// Extra texts taken from the bar code data: each extra text can be its typed
// text followed by a run of characters cut out of the data, for the document in
// the code window and for each record of a batch run.

#include <cstdint>
#include <string>

#include "state/ExtraTextImport.h"

namespace batch {
struct BatchRun;
}
namespace state {
struct Design;
}

namespace Module1 {

// Recomputes the imported texts of both extra texts from the drawers' position
// menus into the drawers' result fields. The caller text names the calling
// context and changes nothing. False only after a failure.
bool CalcTextImportOne(const std::string& caller);

// The batch twin, once per record: the positions come from the run's snapshot
// of the menus, the data and texts are the record's own design's, the results
// go to the run.
bool BatchCalcTextImport1(batch::BatchRun& run, const state::Design& record, const std::string& caller);

}  // namespace Module1
