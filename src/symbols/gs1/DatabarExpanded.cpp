// GS1 DataBar Expanded for the program's callers: the encoder's result record of
// an element string.

#include "symbols/gs1/DataBarEncoder.h"
#include "symbols/gs1/DatabarModule.h"

namespace DatabarModule {

std::string myRSSExpandedEncode(const std::string& es) { return databar::expandedRecord(es); }

}  // namespace DatabarModule
