// Data Matrix planning.

#include "symbols/matrix/datamatrixModule.h"

namespace datamatrixModule {

// TODO(Data Matrix planning and error correction): the encodation plan and the
// symbol size; until then no size is chosen and the sizes stay as they are.
bool myPreEncodeDM(double& secondSize, double& firstSize) {
    (void)secondSize;
    (void)firstSize;
    return false;
}

}  // namespace datamatrixModule
