#include "state/BatchRun.h"

#include "state/Design.h"

namespace batch {

namespace {

BatchRun* gRunning = nullptr;

}  // namespace

BatchRun* running() { return gRunning; }

void setRunning(BatchRun* run) { gRunning = run; }

std::string recordData() { return gRunning != nullptr ? state::theDesign.shown.DataField_prf : std::string(); }

}  // namespace batch
