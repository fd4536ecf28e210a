#pragma once
// Properties of other modules that the drawing dispatcher reads and writes, for
// the modules whose own headers do not declare them yet. Same names, same types:
// when a module's header takes one over, its line here goes.

#include <cstdint>
#include <string>

#include "framework/picture.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"

// TODO(application shell and start-up): the settings palette's height field,
// mirrored by its change handlers.
namespace APP {
inline std::string HeightField_prf;
}  // namespace APP
