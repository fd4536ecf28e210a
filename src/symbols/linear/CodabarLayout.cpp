// The layout of Codabar symbols.

#include "symbols/linear/BarPatternModule.h"

namespace BarPatternModule {

// TODO(Code 39, Codabar and ITF symbols): lays nothing out until the family's symbols are built.
int64_t myWidthNine(int64_t family, int64_t subType) {
    (void)family;
    (void)subType;
    return 0;
}

}  // namespace BarPatternModule
