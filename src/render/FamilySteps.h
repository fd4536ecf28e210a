#pragma once
// The drawing's column of the family table (state/Families.h): each family's
// layout and makers, which live here in render, handed into the family's row.

#include <cstdint>

#include "state/Families.h"

namespace Drawing {

// The steps of family number f, the table's rows filled first; null for a
// number no family has.
const family::Steps* familySteps(int64_t f);

}  // namespace Drawing
