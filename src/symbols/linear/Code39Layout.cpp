// The layout of Code 39, Code 32 and Full ASCII symbols.

#include "symbols/linear/BarPatternModule.h"

namespace BarPatternModule {

// TODO(Code 39, Codabar and ITF symbols): lays nothing out until the family's symbols are built.
int64_t myWidthFive(int64_t family, int64_t subType) {
    (void)family;
    (void)subType;
    return 0;
}

}  // namespace BarPatternModule
