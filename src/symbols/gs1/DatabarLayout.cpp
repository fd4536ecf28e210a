// The layout of GS1 DataBar symbols.

#include "symbols/linear/BarPatternModule.h"

namespace BarPatternModule {

// TODO(two-dimensional and DataBar symbol layout): lays nothing out until the family's symbols are built.
int64_t myWidthTwelve(int64_t family, int64_t subType) {
    (void)family;
    (void)subType;
    return 0;
}

}  // namespace BarPatternModule
