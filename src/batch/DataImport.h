#pragma once
// Extra texts taken from the data: the cut of the data into the import drawers'
// result fields.

#include <string>

namespace Module1 {

// Recomputes the imported texts of both extra texts into the drawers' result fields.
bool CalcTextImportOne(const std::string& caller);

}  // namespace Module1
