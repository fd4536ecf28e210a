// The layout of Code 128 and GS1-128 symbols.

#include "symbols/linear/BarPatternModule.h"

namespace BarPatternModule {

// TODO(Code 128 and GS1-128 symbols): lays nothing out until the family's symbols are built.
int64_t myWidthSeven(int64_t family, int64_t subType) {
    (void)family;
    (void)subType;
    return 0;
}

}  // namespace BarPatternModule
