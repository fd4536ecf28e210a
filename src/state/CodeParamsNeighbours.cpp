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

