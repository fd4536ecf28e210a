#include "document/ColourValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/text.h"

namespace ColourValues {

namespace {

// Far above the error of a few operations on numbers of this size, far below
// any step a user can set.
constexpr double kSlack = 1e-9;

int64_t percentRange(int64_t v) { return std::clamp<int64_t>(v, 0, 100); }
double unit(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

}  // namespace

int64_t wholePart(double v) {
    if (!std::isfinite(v)) return 0;
    const double t = v >= 0 ? std::floor(v + kSlack) : std::ceil(v - kSlack);
    if (t > 9.0e15) return int64_t(9.0e15);
    if (t < -9.0e15) return int64_t(-9.0e15);
    return int64_t(t);
}

int64_t nearest(double v) {
    if (!std::isfinite(v)) return 0;
    return wholePart(v >= 0 ? v + 0.5 : v - 0.5);
}

double readNumber(const std::string& text) {
    std::string t = text;
    std::replace(t.begin(), t.end(), ',', '.');
    const double v = fw::Val(t);
    return std::isfinite(v) ? v : 0.0;
}

int64_t fractionToPercent(double fraction) {
    if (!std::isfinite(fraction)) return 0;
    return percentRange(wholePart(std::clamp(fraction, -1.0, 2.0) * 100.0));
}

int64_t channelToPercent(double channel) {
    if (!std::isfinite(channel)) return 0;
    return percentRange(wholePart(std::clamp(channel, -1.0, 512.0) * 100.0 / 255.0));
}

double percentToChannel(int64_t percent) { return double(percentRange(percent) * 255) / 100.0; }

int percentToWholeChannel(int64_t percent) { return int(percentRange(percent) * 255 / 100); }

std::string numberText(double v) {
    if (!std::isfinite(v)) return "0";
    if (std::fabs(v) < 5e-13) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.12f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string percentFractionText(int64_t percent) { return numberText(double(percentRange(percent)) / 100.0); }

double folded(double part, double black) {
    const double s = (std::isfinite(part) ? part : 0.0) + (std::isfinite(black) ? black : 0.0);
    return s < 1.0 ? s : 1.0;
}

fw::Color cmyColor(double c, double m, double y) {
    auto step = [](double fraction) { return int(std::lround((1.0 - unit(fraction)) * 255.0)); };
    return fw::Color(step(c), step(m), step(y));
}

fw::Color cmykScreenColor(double c, double m, double y, double k) {
    return cmyColor(folded(c, k), folded(m, k), folded(y, k));
}

CMYKPercent rgbPercentTwin(int64_t r, int64_t g, int64_t b) {
    const int64_t cr = 100 - percentRange(r), cg = 100 - percentRange(g), cb = 100 - percentRange(b);
    const int64_t k = std::min({cr, cg, cb});
    return {cr - k, cg - k, cb - k, k};
}

CMYKPercent rgbPercentToCMYK(int64_t r, int64_t g, int64_t b, double storedBlack) {
    // Channels are whole steps of 255; the fractions and the black are carried
    // in 255ths so that no step is lost on the way back to percentages.
    const int64_t cr = 255 - percentToWholeChannel(r), cg = 255 - percentToWholeChannel(g),
                  cb = 255 - percentToWholeChannel(b);
    const double k0 = unit(storedBlack) * 255.0;
    const double w = std::min({double(cr), double(cg), double(cb), k0});
    auto pct = [](double in255ths) { return percentRange(wholePart(in255ths * 100.0 / 255.0)); };
    return {pct(cr - w), pct(cg - w), pct(cb - w), pct(w)};
}

RGBChannels cmykToChannels(double c, double m, double y, double k) {
    const fw::Color col = cmykScreenColor(c, m, y, k);
    return {col.Red(), col.Green(), col.Blue()};
}

int64_t channelToNearestPercent(int channel) {
    return percentRange(nearest(double(std::clamp(channel, 0, 255)) * 100.0 / 255.0));
}

}  // namespace ColourValues
