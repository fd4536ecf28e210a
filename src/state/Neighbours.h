#pragma once
// Properties of other modules that the start-up defaults and the prefs reader set.
//
// Each group is a stand-in for a module whose own code is not here yet; it holds
// only what the start-up and the prefs need. When the module arrives, its header
// takes these declarations over (same names, same types) and this file shrinks.

#include <cstdint>
#include <string>

#include "output/EPSModule.h"   // the font tables EPSModule.theATSlist ...
#include "framework/picture.h"
#include "state/Array2D.h"
#include "symbols/linear/ISBNModule.h"
#include "symbols/matrix/qrModuleTKD.h"

// The stand-in routines are weak: the module's own definition replaces them at
// link time as soon as it exists, without touching this subsystem.
#define VRX_STAND_IN __attribute__((weak))

// TODO(application shell and start-up)
namespace APP {
inline double BearAdj = 0.0;      // bearer bar width, millimetres
inline double BearAdjIn = 0.0;    // the same in inches
inline bool RecBearer = false;    // bearer bars take the recommended width
inline int64_t XtraQZ = 0;        // extra quiet zone in narrow bars
inline std::string CodeWindowTitle_prf;
inline int64_t Window2MeasUnits_prf = 0;
}  // namespace APP

// The human-readable text module: theUseOutlines, thePictScale, myETrotStrip, myBaseFonts.
#include "render/HRCModule.h"

// TODO(application shell and start-up)
namespace GraphicsModule {
// The scratch picture that layout draws into when a symbol is measured, not shown.
inline fw::PicturePtr miniPict;
inline int64_t rotation1 = 0;
inline int64_t rotation2 = 0;
inline bool theUvSB = false;
}  // namespace GraphicsModule

// TODO(update check)
namespace UpdateModule {
inline bool theCheckOne = false;
inline bool theCheckTwo = false;
inline std::string theCheckVersionOld;
}  // namespace UpdateModule

// TODO(bitmap export and TIFF preview)
namespace TIFFModule {
inline int64_t theJPEGres = 0;
inline int64_t theJPEGquality = 0;
inline int64_t theTIFFres = 0;
inline bool theTIFFComp = false;
void setTIFFdefaults();
}  // namespace TIFFModule

// TODO(code 39, Codabar and ITF symbols)
namespace FullASCIIModule {
inline std::string theC39FullASCIIDelSetting;
}  // namespace FullASCIIModule

// TODO(check digits and bar-drawing core)
namespace BarPatternModule {
inline float theLMIval = 0.0f;
}  // namespace BarPatternModule

