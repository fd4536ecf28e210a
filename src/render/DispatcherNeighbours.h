#pragma once
// Properties of other modules that the drawing dispatcher reads and writes, for
// the modules whose own headers do not declare them yet. Same names, same types:
// when a module's header takes one over, its line here goes.

#include <cstdint>
#include <string>

#include "framework/picture.h"

// TODO(QR matrix, masking and drawing)
namespace qrModuleTKD {
// True from the end of a first interactive QR pass until the repaint's pass.
inline bool drawAgain_qr = false;
// The picture (preview size) through whose graphics the QR maker draws.
inline fw::PicturePtr hackPic_qr;
}  // namespace qrModuleTKD

// TODO(QR encoding)
namespace QRModule {
// Set by the pre-encoder when the data fits no version up to 40.
inline bool DataOverload = false;
// The "Too much data!" message has been shown for the current overload.
inline bool Overloadwarned = false;
}  // namespace QRModule

// TODO(application shell and start-up): the settings palette's height field,
// mirrored by its change handlers.
namespace APP {
inline std::string HeightField_prf;
}  // namespace APP
