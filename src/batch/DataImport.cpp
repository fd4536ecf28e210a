#include "batch/DataImport.h"

namespace Module1 {

// TODO(data import and batch cautions): the cut of the data into the result fields.
bool CalcTextImportOne(const std::string& caller) {
    (void)caller;
    return true;
}

}  // namespace Module1
