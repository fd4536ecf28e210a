// The QR matrix: function patterns, format and version information, data
// placement, on the encoder's grid of one byte per module (codes in
// QREncoder.h: 0 free, 1/2 light/dark timing, 3/4 light/dark other function
// module, 5/6 light/dark data module).

#include <array>
#include <stdexcept>
#include <string>

#include "symbols/matrix/QREncoder.h"
#include "symbols/matrix/QRModule.h"

namespace qr {

namespace {

const std::array<const char*, 8> kFinderRows{"122222221", "121111121", "121222121", "121222121",
                                             "121222121", "121111121", "122222221", "111111111"};
const std::array<const char*, 5> kAlignRows{"22222", "21112", "21212", "21112", "22222"};

// The format information the masks are scored with: level L, mask 010. The
// real one is written once the mask is chosen.
constexpr uint16_t kPlaceholder = 0b111110110101010;

// Bit k (0 the first, most significant) of 15 format bits.
int formatBit(uint16_t bits, int k) { return (bits >> (14 - k)) & 1; }

uint8_t code(const char* row, size_t k) { return uint8_t(row[k] - '0' + 2); }

void finders(Grid& m) {
    const int n = m.size;
    for (int i = 0; i <= 7; ++i) {
        const char* s = kFinderRows[size_t(i)];
        for (int j = 0; j <= 7; ++j) m.at(j, i) = code(s, size_t(j + 1));
        for (int j = 1; j <= 8; ++j) m.at(n - 9 + j, i) = code(s, size_t(j - 1));
        if (i <= 6)
            for (int j = 0; j <= 7; ++j) m.at(j, n - 7 + i) = code(s, size_t(j + 1));
    }
    for (int j = 0; j <= 7; ++j) m.at(j, n - 8) = FunctionLight;
}

void timing(Grid& m) {
    const int n = m.size;
    uint8_t t = TimingDark;
    for (int x = 0; x < n; ++x)
        if (m.at(x, 6) == Free) {
            m.at(x, 6) = t;
            t = t == TimingDark ? TimingLight : TimingDark;
        }
    t = TimingDark;
    for (int y = 0; y < n; ++y)
        if (m.at(6, y) == Free) {
            m.at(6, y) = t;
            t = t == TimingDark ? TimingLight : TimingDark;
        }
}

// Every pair of centres of the version's row holds a pattern, except where it
// would cover a finder; the timing patterns run under the patterns.
void alignment(Grid& m, const std::array<int, 7>& centres) {
    for (int x0 : centres)
        for (int y0 : centres) {
            if (m.at(x0, y0) > TimingDark) continue;
            if (x0 == 0 || y0 == 0) continue;
            for (int r = -2; r <= 2; ++r)
                for (int c = -2; c <= 2; ++c) m.at(x0 + c, y0 + r) = code(kAlignRows[size_t(r + 2)], size_t(c + 2));
        }
}

void placeholderFormat(Grid& m) {
    const int n = m.size;
    int k = 0;
    auto put = [&](int x, int y) {
        if (m.at(x, y) == Free) m.at(x, y) = uint8_t(FunctionLight + formatBit(kPlaceholder, k++));
    };
    for (int x = 0; x <= 7; ++x) put(x, 8);
    for (int y = 8; y >= 0; --y) put(8, y);
    for (int i = 0; i < 7; ++i) m.at(8, n - 1 - i) = uint8_t(FunctionLight + formatBit(kPlaceholder, i));
    for (int i = 0; i < 8; ++i) m.at(n - 8 + i, 8) = uint8_t(FunctionLight + formatBit(kPlaceholder, 7 + i));
    m.at(8, n - 8) = FunctionDark;  // the dark module
}

// Version information: bit i (0 the least significant) in the 6 x 3 block above
// the bottom-left finder at (i / 3, n - 11 + i % 3) and its mirror image.
void version(Grid& m, int v) {
    if (v <= 6) return;
    const uint32_t bits = versionInformation(v);
    const int n = m.size;
    for (int i = 0; i < 18; ++i) {
        const uint8_t c = uint8_t(FunctionLight + ((bits >> i) & 1));
        m.at(n - 11 + i % 3, i / 3) = c;
        m.at(i / 3, n - 11 + i % 3) = c;
    }
}

}  // namespace

void Grid::outside(int x, int y) const {
    throw std::out_of_range("module (" + std::to_string(x) + ", " + std::to_string(y) + ") outside a matrix of " +
                            std::to_string(size));
}

uint16_t formatInformation(Level level, int mask) {
    // Level bits: L 01, M 00, Q 11, H 10.
    static constexpr int kLevelBits[4] = {1, 0, 3, 2};
    const int d = kLevelBits[int(level)] << 3 | (mask & 7);
    // Five data bits, their BCH (15,5) remainder with the generator 10100110111,
    // the whole masked with 101010000010010.
    int rem = d << 10;
    for (int bit = 14; bit >= 10; --bit)
        if ((rem >> bit) & 1) rem ^= 0x537 << (bit - 10);
    return uint16_t(((d << 10) | rem) ^ 0x5412);
}

uint32_t versionInformation(int v) {
    if (v < 7 || v > 40) return 0;
    // Six data bits and their BCH (18,6) remainder with the generator 1111100100101.
    uint32_t rem = uint32_t(v) << 12;
    for (int bit = 17; bit >= 12; --bit)
        if ((rem >> bit) & 1) rem ^= 0x1F25u << (bit - 12);
    return uint32_t(v) << 12 | rem;
}

Grid functionPatterns(int v, const AlignmentTable& table) {
    if (v < 1 || v > 40) throw std::out_of_range("no QR Code version " + std::to_string(v));
    Grid m(4 * v + 17);
    finders(m);
    timing(m);
    alignment(m, table.at(size_t(v - 1)));
    placeholderFormat(m);
    version(m, v);
    return m;
}

void placeCodewords(Grid& m, const std::vector<uint8_t>& codewords, int v) {
    const int last = m.size - 1;
    int x = last, y = last;
    bool up = true;
    const int64_t total = QRModule::lookupTable13(v, "L", 1);
    // The walk must end at the leftmost pair, going down; a layout with too few
    // free modules (a damaged alignment table) stops there instead of running on.
    auto rightColumn = [](int xx) { return xx > 6 ? xx % 2 == 0 : xx % 2 == 1; };
    for (int64_t i = 0; i < 8 * total; ++i) {
        const size_t byte = size_t(i / 8);
        const int bit = byte < codewords.size() ? (codewords[byte] >> (7 - i % 8)) & 1 : 0;
        while (true) {
            if (y < 0 || y > last) {
                up = !up;
                y += up ? -1 : 1;
                if (x < 6) {
                    x -= x % 2 == 1 ? 2 : 1;
                } else {
                    x -= x % 2 == 0 ? 2 : 1;
                }
                // The vertical timing column belongs to no pair.
                if (x == 6) x = 5;
                if (x < 0) throw std::runtime_error("the matrix has too few free modules");
                continue;
            }
            bool placed = false;
            uint8_t& cell = m.at(x, y);
            if (cell == Free) {
                cell = uint8_t(DataLight + bit);
                placed = true;
            }
            if (rightColumn(x)) {
                x -= 1;
            } else {
                x += 1;
                y += up ? -1 : 1;
            }
            if (placed) break;
        }
    }
    // The remainder bits (all light) follow on in the last pair.
    const size_t remainder = QRModule::myPadFinalZeros(v).size();
    for (size_t k = 0; k < remainder; ++k) {
        m.at(x, y) = DataLight;
        if (x == 1) {
            x = 0;
        } else {
            x += 1;
            y += up ? -1 : 1;
        }
    }
}

void setFormatInformation(Grid& m, Level level, int mask) {
    const uint16_t f = formatInformation(level, mask);
    const int n = m.size;
    int k = 0;
    for (int x = 0; x <= 8; ++x)
        if (x != 6) m.at(x, 8) = uint8_t(formatBit(f, k++));
    for (int y = 7; y >= 0; --y)
        if (y != 6) m.at(8, y) = uint8_t(formatBit(f, k++));
    for (int i = 0; i < 7; ++i) m.at(8, n - 1 - i) = uint8_t(formatBit(f, i));
    for (int i = 0; i < 8; ++i) m.at(n - 8 + i, 8) = uint8_t(formatBit(f, 7 + i));
}

}  // namespace qr
