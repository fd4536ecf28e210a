// The layout of Intelligent Mail (POSTNET, PLANET) and the 4-state customer code symbols.

#include "symbols/linear/BarPatternModule.h"

namespace BarPatternModule {

// TODO(postal symbols): lays nothing out until the family's symbols are built.
int64_t myWidthSix(int64_t family, int64_t subType) {
    (void)family;
    (void)subType;
    return 0;
}

// TODO(postal symbols): lays nothing out until the family's symbols are built.
int64_t myWidthTen(int64_t family, int64_t subType) {
    (void)family;
    (void)subType;
    return 0;
}

}  // namespace BarPatternModule
