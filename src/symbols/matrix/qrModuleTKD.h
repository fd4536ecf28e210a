#pragma once
// qrModuleTKD: the QR Code symbol maker, its masks and its module shapes.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/picture.h"
#include "framework/shapes.h"

namespace qrModuleTKD {

inline int64_t version_qr = 1;
inline int64_t matrixsize_qr = 21;
inline int64_t blur_qr = 0;
inline std::shared_ptr<fw::Group2D> lmiGrid_qr;
// True from the end of a first interactive QR pass until the repaint's pass.
inline bool drawAgain_qr = false;
// The picture (preview size) through whose graphics the QR maker draws.
inline fw::PicturePtr hackPic_qr;

// "Matrix": version to modules per side; "Version": modules per side to version.
int64_t myVersionMatrixConversion(int64_t n, const std::string& mode);

}  // namespace qrModuleTKD
