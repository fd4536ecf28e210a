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

// TODO(QR encoding)
namespace QRModule {
// Pre-encodes the data at the chosen level and stores the version in APP.VersionNumber.
bool PreEncoder(const std::string& data, int64_t unused);
}  // namespace QRModule

// TODO(QR matrix, masking and drawing)
namespace qrModuleTKD {
inline int64_t version_qr = 1;
inline int64_t matrixsize_qr = 21;
// "Matrix": version to modules per side; "Version": modules per side to version.
int64_t myVersionMatrixConversion(int64_t n, const std::string& mode);
}  // namespace qrModuleTKD

// TODO(batch processing): the batch window's snapshot of the palette settings.
namespace BatchWindowSnapshot {
inline bool BatchProcessing = false;
inline int64_t GlobalHeightMenuListIndex = 0;
inline int64_t GlobalmeasUnitslistIndex = 0;
inline std::string GlobalHeightFieldText;
}  // namespace BatchWindowSnapshot

// TODO(code table, defaults and settings store): column 42 of the code table.
namespace SettingsModule {
inline double AddonRatio = 0.0;
}  // namespace SettingsModule
