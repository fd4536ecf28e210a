#pragma once
// What the human-readable text and the vector marks need of modules whose own
// code is not here yet: their properties under their own names and types, so
// the storage is the same wherever the module's header later declares them.
// Only the rendering sources and their tests include this file.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/picture.h"
#include "framework/shapes.h"
#include "state/Array2D.h"
#include "symbols/gs1/AI_Module.h"          // AI_Module.theData_s
#include "symbols/matrix/qrModuleTKD.h"
#include "state/CodeParamsNeighbours.h"   // HRCModule.theHRCinfo; via state/Neighbours.h
                                          // GraphicsModule.rotation1/2, qrModuleTKD.blur_qr

// TODO(application shell and start-up, symbol rendering dispatcher)
namespace GraphicsModule {
inline int64_t theAddonState = 0;    // 1 while the add-on is painted
// The picture turned clockwise by quarterTurns x 90 degrees, into a new picture of
// the given depth; 0 and 4 give the picture itself; other values a blank picture.
fw::PicturePtr myPictureRotate(const fw::PicturePtr& pic, int64_t quarterTurns, int depth);
}  // namespace GraphicsModule

// TODO(Code 39, Codabar and ITF symbols)
namespace FullASCIIModule {
inline std::string theC39FullASCIIData;        // the data as Code 39 Full ASCII characters
inline std::string theC39FullASCIISubstitute;  // the characters a "Full ASCII N" entry stands for
}  // namespace FullASCIIModule

// TODO(two-dimensional and DataBar symbol layout)
namespace DatabarModule {
inline int64_t GlobalTopRowSegs = 0;
inline std::string CouponHRCtext;
}  // namespace DatabarModule


// TODO(DataBar encoder)
namespace RSSModule {
inline std::shared_ptr<fw::Group2D> lmiGrid_rss;
}  // namespace RSSModule
