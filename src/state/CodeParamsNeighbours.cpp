// Weak stand-ins for the routines of other modules that a code-type load calls.
// Each does the least the load needs; the module's own definition replaces it.

#include "state/CodeParamsNeighbours.h"

#include "framework/core.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"

namespace datamatrixModule {
VRX_STAND_IN bool myPreEncodeDM(double& secondSize, double& firstSize) {
    (void)secondSize;
    (void)firstSize;
    return false;
}
}  // namespace datamatrixModule

namespace QRModule {
VRX_STAND_IN bool PreEncoder(const std::string& data, int64_t unused) {
    (void)data;
    (void)unused;
    return true;
}
}  // namespace QRModule

namespace qrModuleTKD {
VRX_STAND_IN int64_t myVersionMatrixConversion(int64_t n, const std::string& mode) {
    if (fw::eq(mode, "Matrix")) return 4 * n + 17;
    if (fw::eq(mode, "Version")) return (n - 17) / 4;
    return 0;
}
}  // namespace qrModuleTKD
