#pragma once
// The limits within which a design's sizes are taken. The palette, scripting and
// the prefs reader share them: a value the palette or a script takes is one the
// next start reads back (a value beyond them used to be drawn and saved, and then
// the prefs were refused at the next start and the whole design was lost).

#include <cmath>
#include <cstdint>

namespace limits {

// The height, bar or overall, in millimetres and in inches as the prefs hold it.
constexpr double kMinHeightMM = 2;
constexpr double kMaxHeightMM = 500;
constexpr double kMinHeightIn = 0.095;
constexpr double kMaxHeightIn = 20;
// What both allow: a height is stored in both units.
constexpr double kLeastHeightMM = kMinHeightIn * 25.4 > kMinHeightMM ? kMinHeightIn * 25.4 : kMinHeightMM;
constexpr double kMostHeightMM = kMaxHeightIn * 25.4 < kMaxHeightMM ? kMaxHeightIn * 25.4 : kMaxHeightMM;
// In inches, the greatest value of three places within it.
inline double mostHeightInches() { return std::floor(kMostHeightMM / 25.4 * 1000) / 1000; }
inline double leastHeightInches() { return std::ceil(kLeastHeightMM / 25.4 * 1000 - 1e-9) / 1000; }

// The bar width adjustment and the device compensation: whole micrometres, and
// in thousandths of an inch the largest value of two places that stays within
// the micrometre limit (the drawing reads the micrometres).
constexpr int64_t kAdjustMicrons = 300;
constexpr double kAdjustThou = 12;   // the prefs' limit of the inch value
inline double adjustLimitThou() { return std::floor(double(kAdjustMicrons) / 25.4 * 100) / 100; }

}  // namespace limits
