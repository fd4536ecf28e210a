#pragma once
// BarPatternModule, the quiet zones (light margins) of every family and of the
// variants that keep zones of their own, in one table, each entry with the
// standard or published rule its values come from. The layouts (and the postal
// makers, which set their frame again) take their zones from here and turn them
// into drawing units as each family measures: modules of the family's X at the
// magnification, or millimetres. The settings palette's extra quiet zone is
// added after, at the sides of the symbols that take it.

#include <cstdint>
#include <span>
#include <string_view>

namespace BarPatternModule {

enum class QZUnit {
    Modules,           // narrow elements of the symbol's X, magnified with it
    Millimetres,       // millimetres, magnified with the symbol
    FixedMillimetres,  // millimetres whatever the magnification
};

// The pass an entry holds for: EAN's add-on types are laid out alone as a
// document of their own, or beside a main symbol in its add-on pass.
enum class QZPass { Any, Alone, AddonPass };

struct QuietZones {
    int64_t family = 0;
    int64_t subType = 0;       // 0: every sub-type of the family
    std::string_view variant;  // a code type's name (compared ignoring case); "": any
    QZPass pass = QZPass::Any;
    QZUnit unit = QZUnit::Modules;
    double left = 0, right = 0, top = 0, bottom = 0;
    double leastPoints = 0;   // a side zone is at least this, in points at 100 %
    double addonRight = 0;    // an add-on's own zone, right of the extra quiet zone (unit)
    bool extra = true;        // takes the palette's extra quiet zone at the sides
    std::string_view source;  // where the values come from
};

// The zones of a symbol: the entry of its variant, else the one of its family
// and sub-type (in this pass), else its family's. nullptr where the table has
// none (a sub-type no layout knows).
const QuietZones* myQuietZones(int64_t family, int64_t subType, std::string_view codeTypeName, bool addonPass);

// As myQuietZones, for a symbol the table holds; any other is a fault
// (std::out_of_range, which the layout's failure guard reports).
const QuietZones& myQuietZonesOf(int64_t family, int64_t subType, std::string_view codeTypeName, bool addonPass);

// The whole table, in its order.
std::span<const QuietZones> myQuietZoneTable();

// ITF's light margin: 10.9 mm at X = 1.016 mm, in modules. Stored as a float
// value once, so the zone keeps exactly the width it has always had.
inline constexpr double kITFLightMarginModules = double(10.9f) / 1.016;

// The nominal-height run lays every symbol out at X = 0.33 mm with EAN-13's
// zones (11 and 8 modules) at 100 %, in drawing units (2 a point).
inline constexpr double kNominalQZLeft = 11 * 0.33 * (72.0 / 25.4) * 2;
inline constexpr double kNominalQZRight = 8 * 0.33 * (72.0 / 25.4) * 2;

}  // namespace BarPatternModule
