#pragma once
// Colours of pictures, graphics and vector shapes.

#include <cstdint>

namespace fw {

// A colour: red, green, blue and alpha, each 0 to 255. Alpha is the opacity:
// 255 (the default) is opaque, 0 fully transparent. The program's colour values
// (documents, prefs, "colour value 0" for black) are the &hRRGGBB integers of
// fromInt/toInt and carry no transparency.
struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color() = default;
    constexpr Color(int red, int green, int blue, int alpha = 255)
        : r(clamp(red)), g(clamp(green)), b(clamp(blue)), a(clamp(alpha)) {}

    // 0xRRGGBB, opaque.
    static constexpr Color fromInt(uint32_t rgb) {
        return Color(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    }
    constexpr uint32_t toInt() const { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

    constexpr int Red() const { return r; }
    constexpr int Green() const { return g; }
    constexpr int Blue() const { return b; }
    constexpr int Alpha() const { return a; }

    friend constexpr bool operator==(const Color&, const Color&) = default;

private:
    static constexpr uint8_t clamp(int v) { return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v)); }
};

constexpr Color RGB(int red, int green, int blue, int alpha = 255) { return Color(red, green, blue, alpha); }

namespace colors {
inline constexpr Color Black{0, 0, 0};
inline constexpr Color White{255, 255, 255};
inline constexpr Color Clear{0, 0, 0, 0};
}  // namespace colors

}  // namespace fw
