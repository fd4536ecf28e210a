#pragma once
// Properties of other modules that the verification pass reads and writes.
//
// Each group stands in for a module whose own header is not here yet: same names,
// same types, so the storage is the same wherever the module's header later
// declares them. When that header arrives it takes these over and the group goes.
// Only the verification sources and their tests include this file.

#include <cstdint>
#include <string>

#include "state/Module1.h"
#include "state/CodeParamsNeighbours.h"   // APP.Algorithm_prf, HRCModule.theHRCinfo, DMcantfit ...
#include "state/Neighbours.h"             // GraphicsModule.miniPict / theUvSB

#include "symbols/linear/FullASCIIModule.h"
#include "verify/VerifyData.h"   // APP.DataField_prf ...

// TODO(application shell and start-up, symbol rendering dispatcher)
namespace GraphicsModule {
inline int64_t theAddonState = 0;    // 1 while the add-on is painted
}  // namespace GraphicsModule


// TODO(code parameters): the family's line of the allowed-characters resource,
// read by the key filters of the data and add-on fields.
namespace Module1 {
inline std::string BarCharsAllowed;
}  // namespace Module1
