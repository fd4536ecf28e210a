// QR version choice: the error correction characteristics of the 40 versions at
// the four levels (the block structure) and the smallest version that holds a
// stream.

#include <algorithm>
#include <array>
#include <stdexcept>

#include "framework/text.h"
#include "symbols/matrix/QRModule.h"

namespace QRModule {

namespace {

// One level of one version: error correction codewords per block, then the
// blocks and data codewords per block of the two groups (ISO/IEC 18004, the
// error correction characteristics table).
struct Level {
    int ec, b1, d1, b2, d2;
};
struct Version {
    int total;
    Level l, m, q, h;
};

constexpr std::array<Version, 40> kVersions{{
    {26, {7, 1, 19, 0, 0}, {10, 1, 16, 0, 0}, {13, 1, 13, 0, 0}, {17, 1, 9, 0, 0}},
    {44, {10, 1, 34, 0, 0}, {16, 1, 28, 0, 0}, {22, 1, 22, 0, 0}, {28, 1, 16, 0, 0}},
    {70, {15, 1, 55, 0, 0}, {26, 1, 44, 0, 0}, {18, 2, 17, 0, 0}, {22, 2, 13, 0, 0}},
    {100, {20, 1, 80, 0, 0}, {18, 2, 32, 0, 0}, {26, 2, 24, 0, 0}, {16, 4, 9, 0, 0}},
    {134, {26, 1, 108, 0, 0}, {24, 2, 43, 0, 0}, {18, 2, 15, 2, 16}, {22, 2, 11, 2, 12}},
    {172, {18, 2, 68, 0, 0}, {16, 4, 27, 0, 0}, {24, 4, 19, 0, 0}, {28, 4, 15, 0, 0}},
    {196, {20, 2, 78, 0, 0}, {18, 4, 31, 0, 0}, {18, 2, 14, 4, 15}, {26, 4, 13, 1, 14}},
    {242, {24, 2, 97, 0, 0}, {22, 2, 38, 2, 39}, {22, 4, 18, 2, 19}, {26, 4, 14, 2, 15}},
    {292, {30, 2, 116, 0, 0}, {22, 3, 36, 2, 37}, {20, 4, 16, 4, 17}, {24, 4, 12, 4, 13}},
    {346, {18, 2, 68, 2, 69}, {26, 4, 43, 1, 44}, {24, 6, 19, 2, 20}, {28, 6, 15, 2, 16}},
    {404, {20, 4, 81, 0, 0}, {30, 1, 50, 4, 51}, {28, 4, 22, 4, 23}, {24, 3, 12, 8, 13}},
    {466, {24, 2, 92, 2, 93}, {22, 6, 36, 2, 37}, {26, 4, 20, 6, 21}, {28, 7, 14, 4, 15}},
    {532, {26, 4, 107, 0, 0}, {22, 8, 37, 1, 38}, {24, 8, 20, 4, 21}, {22, 12, 11, 4, 12}},
    {581, {30, 3, 115, 1, 116}, {24, 4, 40, 5, 41}, {20, 11, 16, 5, 17}, {24, 11, 12, 5, 13}},
    {655, {22, 5, 87, 1, 88}, {24, 5, 41, 5, 42}, {30, 5, 24, 7, 25}, {24, 11, 12, 7, 13}},
    {733, {24, 5, 98, 1, 99}, {28, 7, 45, 3, 46}, {24, 15, 19, 2, 20}, {30, 3, 15, 13, 16}},
    {815, {28, 1, 107, 5, 108}, {28, 10, 46, 1, 47}, {28, 1, 22, 15, 23}, {28, 2, 14, 17, 15}},
    {901, {30, 5, 120, 1, 121}, {26, 9, 43, 4, 44}, {28, 17, 22, 1, 23}, {28, 2, 14, 19, 15}},
    {991, {28, 3, 113, 4, 114}, {26, 3, 44, 11, 45}, {26, 17, 21, 4, 22}, {26, 9, 13, 16, 14}},
    {1085, {28, 3, 107, 5, 108}, {26, 3, 41, 13, 42}, {30, 15, 24, 5, 25}, {28, 15, 15, 10, 16}},
    {1156, {28, 4, 116, 4, 117}, {26, 17, 42, 0, 0}, {28, 17, 22, 6, 23}, {30, 19, 16, 6, 17}},
    {1258, {28, 2, 111, 7, 112}, {28, 17, 46, 0, 0}, {30, 7, 24, 16, 25}, {24, 34, 13, 0, 0}},
    {1364, {30, 4, 121, 5, 122}, {28, 4, 47, 14, 48}, {30, 11, 24, 14, 25}, {30, 16, 15, 14, 16}},
    {1474, {30, 6, 117, 4, 118}, {28, 6, 45, 14, 46}, {30, 11, 24, 16, 25}, {30, 30, 16, 2, 17}},
    {1588, {26, 8, 106, 4, 107}, {28, 8, 47, 13, 48}, {30, 7, 24, 22, 25}, {30, 22, 15, 13, 16}},
    {1706, {28, 10, 114, 2, 115}, {28, 19, 46, 4, 47}, {28, 28, 22, 6, 23}, {30, 33, 16, 4, 17}},
    {1828, {30, 8, 122, 4, 123}, {28, 22, 45, 3, 46}, {30, 8, 23, 26, 24}, {30, 12, 15, 28, 16}},
    {1921, {30, 3, 117, 10, 118}, {28, 3, 45, 23, 46}, {30, 4, 24, 31, 25}, {30, 11, 15, 31, 16}},
    {2051, {30, 7, 116, 7, 117}, {28, 21, 45, 7, 46}, {30, 1, 23, 37, 24}, {30, 19, 15, 26, 16}},
    {2185, {30, 5, 115, 10, 116}, {28, 19, 47, 10, 48}, {30, 15, 24, 25, 25}, {30, 23, 15, 25, 16}},
    {2323, {30, 13, 115, 3, 116}, {28, 2, 46, 29, 47}, {30, 42, 24, 1, 25}, {30, 23, 15, 28, 16}},
    {2465, {30, 17, 115, 0, 0}, {28, 10, 46, 23, 47}, {30, 10, 24, 35, 25}, {30, 19, 15, 35, 16}},
    {2611, {30, 17, 115, 1, 116}, {28, 14, 46, 21, 47}, {30, 29, 24, 19, 25}, {30, 11, 15, 46, 16}},
    {2761, {30, 13, 115, 6, 116}, {28, 14, 46, 23, 47}, {30, 44, 24, 7, 25}, {30, 59, 16, 1, 17}},
    {2876, {30, 12, 121, 7, 122}, {28, 12, 47, 26, 48}, {30, 39, 24, 14, 25}, {30, 22, 15, 41, 16}},
    {3034, {30, 6, 121, 14, 122}, {28, 6, 47, 34, 48}, {30, 46, 24, 10, 25}, {30, 2, 15, 64, 16}},
    {3196, {30, 17, 122, 4, 123}, {28, 29, 46, 14, 47}, {30, 49, 24, 10, 25}, {30, 24, 15, 46, 16}},
    {3362, {30, 4, 122, 18, 123}, {28, 13, 46, 32, 47}, {30, 48, 24, 14, 25}, {30, 42, 15, 32, 16}},
    {3532, {30, 20, 117, 4, 118}, {28, 40, 47, 7, 48}, {30, 43, 24, 22, 25}, {30, 10, 15, 67, 16}},
    {3706, {30, 19, 118, 6, 119}, {28, 18, 47, 31, 48}, {30, 34, 24, 34, 25}, {30, 20, 15, 61, 16}},
}};

// Every row adds up to its version's codewords: a mistyped figure cannot pass.
constexpr bool rowsAddUp() {
    for (const Version& v : kVersions)
        for (const Level& l : {v.l, v.m, v.q, v.h})
            if (l.b1 * (l.d1 + l.ec) + l.b2 * (l.d2 + l.ec) != v.total) return false;
    return true;
}
static_assert(rowsAddUp(), "error correction characteristics do not add up");

const Level* levelOf(int64_t version, const std::string& level) {
    if (version < 1 || version > 40) return nullptr;
    const Version& v = kVersions[size_t(version - 1)];
    if (fw::eq(level, "L")) return &v.l;
    if (fw::eq(level, "M")) return &v.m;
    if (fw::eq(level, "Q")) return &v.q;
    if (fw::eq(level, "H")) return &v.h;
    return nullptr;
}

// The error correction capacity r of a block as the standard lists it: half the
// error correction codewords, less the misdecode protection of the small symbols.
int64_t capacity(int64_t version, int ec, const std::string& level) {
    if (version == 1) return fw::eq(level, "L") ? 2 : fw::eq(level, "M") ? 4 : fw::eq(level, "Q") ? 6 : 8;
    if (version == 2 && fw::eq(level, "L")) return 4;
    if (version == 3 && fw::eq(level, "L")) return 7;
    return ec / 2;
}

}  // namespace

int64_t lookupTable13(int64_t version, const std::string& level, int64_t item) {
    const Level* l = levelOf(version, level);
    if (l == nullptr) return 0;
    switch (item) {
        case 1:
            return kVersions[size_t(version - 1)].total;
        case 2:
            return int64_t(l->ec) * (l->b1 + l->b2);
        case 3:
            return l->b1;
        case 4:
            return l->d1 + l->ec;
        case 5:
            return l->d1;
        case 6:
            return capacity(version, l->ec, level);
        case 7:
            return l->b2;
        case 8:
            return l->b2 ? l->d2 + l->ec : 0;
        case 9:
            return l->d2;
        case 10:
            return l->b2 ? capacity(version, l->ec, level) : 0;
        default:
            return 0;
    }
}

int64_t myChooseVersion(const std::string& level, int64_t bits1, int64_t bits2, int64_t bits3, int64_t& codewords) {
    for (int64_t v = 1; v <= 40; ++v) {
        const int64_t cap = lookupTable13(v, level, 3) * lookupTable13(v, level, 5) +
                            lookupTable13(v, level, 7) * lookupTable13(v, level, 9);
        const int64_t bits = v <= 9 ? bits1 : v <= 26 ? bits2 : bits3;
        if (bits <= 8 * cap) {
            codewords = cap;
            return v;
        }
    }
    return 0;
}

}  // namespace QRModule
