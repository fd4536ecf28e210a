#pragma once
// What the code-type load needs of modules whose own code is not here yet. The
// windows' handlers (src/ui) use the same properties through this one header.
//
// Each group stands in for one module: the properties it holds and weak routines
// (VRX_STAND_IN) that the module's own definitions replace at link time. When the
// module's header arrives it takes these declarations over (same names, same
// types) and this file shrinks.

#include <cstdint>
#include <string>

#include "render/HRCModule.h"
#include "state/Neighbours.h"
#include "symbols/linear/BarPatternModule.h"   // myHeightFactor
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"

// TODO(application shell and start-up)
namespace APP {
inline int64_t Algorithm_prf = 0;     // selected row of the check-algorithm popup
inline int64_t HeightMenu_prf = 0;    // selected row of the height menu
inline int64_t VersionNumber = 1;     // QR version the pre-encoder chose last
inline std::string MainFont_prf;      // family of the human-readable font
inline std::string LabelFont_prf;     // family of the label font
}  // namespace APP

// TODO(human-readable text sizing and fonts): the module's header has the
// routines; the current code type's line of the human-readable-text table is kept here.
namespace HRCModule {
inline std::string theHRCinfo;
}  // namespace HRCModule

// TODO(DataBar encoder)
namespace DatabarModule {
inline std::string GlobalSegsAcross;
inline int64_t GlobalNoOfRows = 1;
}  // namespace DatabarModule

// TODO(Data Matrix planning and error correction)
namespace datamatrixModule {
inline int64_t DMcantfit = 0;
inline std::string theShapeIn_s;
// Picks the symbol size for the current data; writes its second size value into
// the first and its first size value into the second out-parameter.
bool myPreEncodeDM(double& secondSize, double& firstSize);
}  // namespace datamatrixModule

// TODO(batch processing): the batch window's snapshot of the palette settings.
namespace BatchWindowSnapshot {
inline bool BatchProcessing = false;
inline int64_t GlobalHeightMenuListIndex = 0;
inline int64_t GlobalmeasUnitslistIndex = 0;
inline std::string GlobalHeightFieldText;
inline int64_t GlobalQtySizeMenuListindex = 1;        // the QR level menu's row at the start
inline std::string GlobalWindow2DBExpSkdRowsFieldtext;  // DataBar segments per row at the start
}  // namespace BatchWindowSnapshot

// TODO(code table, defaults and settings store): column 42 of the code table.
namespace SettingsModule {
inline double AddonRatio = 0.0;
}  // namespace SettingsModule
