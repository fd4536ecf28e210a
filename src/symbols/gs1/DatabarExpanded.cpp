// GS1 DataBar Expanded for the program's callers: the encoder's result record of
// an element string, and of the data in the code window or the batch record.

#include "state/BatchWindowSnapshot.h"
#include "state/Design.h"
#include "framework/core.h"
#include "state/Design.h"
#include "symbols/gs1/DataBarEncoder.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/BarPatternModule.h"

namespace DatabarModule {

std::string myRSSExpandedEncode(const std::string& es) { return databar::expandedRecord(es); }

std::string myRSSExpandedInitial() {
    return fw::guard("DatabarModule", "myRSSExpandedInitial", [&]() -> std::string {
        std::string data;
        if (BatchWindowSnapshot::BatchProcessing) {
            data = state::theDesign.shown.DataField_prf;
        } else {
            data = state::theDesign.shown.DataField_prf;
        }
        BarPatternModule::theBarCodeString = data;
        return databar::expandedRecord(data);
    }, std::string());
}

}  // namespace DatabarModule
