#pragma once
// The arithmetic of colour values, in one place: percentages on the colour
// editor's sliders, fractions 0..1 in the colour table's C, M, Y, K columns,
// channel values 0..255 in its R, G, B columns, and screen colours.
//
// Every conversion that cuts to a whole number cuts the exact value: 0.29 is 29 %
// (0.29 x 100 is 28.999... in binary and would otherwise become 28), 100 % is
// channel 255 and 127.5 is 50 %. Whole percentages are carried as integers as far
// as they go, so a value written into the table reads back as the same slider
// position.

#include <cstdint>
#include <string>

#include "framework/color.h"

namespace ColourValues {

// The whole part (toward zero) of a value computed in floating point, without
// the binary error just below a whole number.
int64_t wholePart(double v);
// Nearest whole number, an exact half away from zero.
int64_t nearest(double v);

// A number stored in the colour table: a decimal comma counts as a point, text
// that does not begin with a number reads as 0.
double readNumber(const std::string& text);

// A fraction 0..1 as a slider percentage: its whole part, held within 0..100.
int64_t fractionToPercent(double fraction);
// A channel 0..255 (may carry a fraction) as a slider percentage: whole part of
// channel / 2.55, held within 0..100.
int64_t channelToPercent(double channel);
// A slider percentage as the stored channel: percent x 255 / 100 with its
// fraction (50 gives 127.5).
double percentToChannel(int64_t percent);
// A slider percentage as a whole screen channel (50 gives 127, 100 gives 255).
int percentToWholeChannel(int64_t percent);

// A number as the colour table writes it: plain decimal text with a point and no
// needless digits ("0.5", "127.5", "1", "0").
std::string numberText(double v);
// A slider percentage as a stored fraction: "0.29" for 29.
std::string percentFractionText(int64_t percent);

// Cyan folded with black: min(1, c + k).
double folded(double part, double black);
// The screen colour of cyan, magenta and yellow fractions (red = 1 - cyan ...),
// each fraction held within 0..1 and taken to the nearest of 256 steps.
fw::Color cmyColor(double c, double m, double y);
// The screen colour of a CMYK entry: black folded into each channel.
fw::Color cmykScreenColor(double c, double m, double y, double k);

// The CMYK twin of an RGB colour given as slider percentages: black is the
// smallest complement; everything in whole percentages.
struct CMYKPercent {
    int64_t c = 0, m = 0, y = 0, k = 0;
};
CMYKPercent rgbPercentTwin(int64_t r, int64_t g, int64_t b);

// The kind switch from RGB to CMYK: the RGB slider percentages become whole
// channels, their CMY fractions lose the black they share, but never more black
// than `storedBlack` (the colour's own black, a fraction).
CMYKPercent rgbPercentToCMYK(int64_t r, int64_t g, int64_t b, double storedBlack);

// The kind switch from CMYK to RGB: the screen colour of the entry as whole
// channels, and those channels as the nearest slider percentages.
struct RGBChannels {
    int r = 0, g = 0, b = 0;
};
RGBChannels cmykToChannels(double c, double m, double y, double k);
int64_t channelToNearestPercent(int channel);

}  // namespace ColourValues
