// QR data masks and their penalty scores. The scoring reads each row as bits, so
// the eight masks of a version 40 symbol are applied and scored in well under a
// millisecond.

#include <cstdint>
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "symbols/matrix/QREncoder.h"

namespace qr {

namespace {

// The mask condition of pattern r at row i, column j.
bool condition(int r, int i, int j) {
    switch (r) {
        case 0:
            return (i + j) % 2 == 0;
        case 1:
            return i % 2 == 0;
        case 2:
            return j % 3 == 0;
        case 3:
            return (i + j) % 3 == 0;
        case 4:
            return (i / 2 + j / 3) % 2 == 0;
        case 5:
            return (i * j) % 2 + (i * j) % 3 == 0;
        case 6:
            return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
        default:
            return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

// Every condition repeats after twelve rows and after twelve columns (the
// periods are 2, 3 and 6): each mask's conditions over one such square, looked
// up instead of worked out module by module. A mask beyond 7 is mask 7, as in
// the condition's own last case.
using MaskSquare = std::array<std::array<uint8_t, 12>, 12>;
const std::array<MaskSquare, 8>& maskSquares() {
    static const std::array<MaskSquare, 8> squares = [] {
        std::array<MaskSquare, 8> m{};
        for (int r = 0; r < 8; ++r)
            for (int i = 0; i < 12; ++i)
                for (int j = 0; j < 12; ++j) m[size_t(r)][size_t(i)][size_t(j)] = condition(r, i, j) ? 1 : 0;
        return m;
    }();
    return squares;
}
const MaskSquare& maskSquare(int mask) { return maskSquares()[size_t(mask >= 0 && mask < 7 ? mask : 7)]; }

// A row of up to 192 modules as bits: module x is bit x % 64 of word x / 64,
// 1 dark.
constexpr int kWords = 3;
using Bits = std::array<uint64_t, kWords>;

// Bit x of the result is bit x - k of v (0 for x < k): each module beside the
// one k places before it.
Bits before(const Bits& v, int k) {
    Bits out{};
    const int w = k / 64, b = k % 64;
    for (int i = kWords - 1; i >= w; --i) {
        uint64_t x = v[size_t(i - w)] << b;
        if (b > 0 && i - w - 1 >= 0) x |= v[size_t(i - w - 1)] >> (64 - b);
        out[size_t(i)] = x;
    }
    return out;
}
Bits operator&(const Bits& a, const Bits& b) { return {a[0] & b[0], a[1] & b[1], a[2] & b[2]}; }
Bits operator^(const Bits& a, const Bits& b) { return {a[0] ^ b[0], a[1] ^ b[1], a[2] ^ b[2]}; }
Bits operator~(const Bits& a) { return {~a[0], ~a[1], ~a[2]}; }
// The bits set in one word, counted in the word itself: built for any x86-64,
// std::popcount is a call into the compiler's support library, and the
// scoring counts about two hundred thousand words a symbol.
int ones(uint64_t v) {
    v = v - ((v >> 1) & 0x5555555555555555u);
    v = (v & 0x3333333333333333u) + ((v >> 2) & 0x3333333333333333u);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return int((v * 0x0101010101010101u) >> 56);
}
int64_t count(const Bits& a) { return ones(a[0]) + ones(a[1]) + ones(a[2]); }
// Bits from..n-1 set.
Bits span(int from, int n) {
    Bits out{};
    for (int x = from; x < n; ++x) out[size_t(x / 64)] |= uint64_t(1) << (x % 64);
    return out;
}

// Four light modules and dark-light-dark-dark-dark-light-dark, either way round,
// the eleven modules ending at x: bit k of a pattern is the module k places back.
constexpr unsigned kPatternAfterLight = 0b00001011101;
constexpr unsigned kPatternBeforeLight = 0b10111010000;

// Runs of five or more alike: 3 for the fifth module and 1 for each further
// one, that is length - 2 a run. `five` marks the modules that end five alike.
int64_t runPenalty(const Bits& five) { return count(five) + 2 * count(five & ~before(five, 1)); }

// The penalty of a matrix of n rows of bits by the four rules. Neither pattern
// overlaps itself, so every place where one ends counts. Every rule adds, so
// once the rows so far reach `limit` the count stops there: a penalty of at
// least `limit` is all the caller needs to know.
int64_t penaltyOfRows(const std::vector<Bits>& rows, int n, int64_t limit = INT64_MAX) {
    const Bits valid = span(0, n), fromOne = span(1, n), fromTen = span(10, n);
    int64_t runs = 0, blocks = 0, patterns = 0, dark = 0;
    // Per column: alike with the row above, for the last four rows; and five alike.
    Bits same[4]{}, fivePrev{};
    for (int y = 0; y < n; ++y) {
        const Bits& v = rows[size_t(y)];
        dark += count(v & valid);
        // The row.
        const Bits alikeLeft = ~(v ^ before(v, 1)) & fromOne;
        runs += runPenalty(alikeLeft & before(alikeLeft, 1) & before(alikeLeft, 2) & before(alikeLeft, 3));
        Bits after = fromTen, beforeLight = fromTen;
        for (int k = 0; k <= 10; ++k) {
            const Bits back = before(v, k);
            after = after & (((kPatternAfterLight >> k) & 1) ? back : ~back);
            beforeLight = beforeLight & (((kPatternBeforeLight >> k) & 1) ? back : ~back);
        }
        patterns += count(after) + count(beforeLight);
        if (runs + 3 * blocks + 40 * patterns >= limit) return runs + 3 * blocks + 40 * patterns;
        if (y == 0) continue;
        // The columns, down to this row, and the 2 x 2 blocks with the row above.
        const Bits& up = rows[size_t(y - 1)];
        const Bits alikeUp = ~(v ^ up) & valid;
        blocks += count(alikeUp & alikeLeft & ~(up ^ before(up, 1)));
        same[3] = same[2];
        same[2] = same[1];
        same[1] = same[0];
        same[0] = alikeUp;
        const Bits five = same[0] & same[1] & same[2] & same[3];
        runs += count(five) + 2 * count(five & ~fivePrev);
        fivePrev = five;
        if (y >= 10) {
            Bits down = valid, downBefore = valid;
            for (int k = 0; k <= 10; ++k) {
                const Bits& r = rows[size_t(y - k)];
                down = down & (((kPatternAfterLight >> k) & 1) ? r : ~r);
                downBefore = downBefore & (((kPatternBeforeLight >> k) & 1) ? r : ~r);
            }
            patterns += count(down) + count(downBefore);
        }
    }
    const double p = 100.0 * double(dark) / double(int64_t(n) * n) - 50.0;
    const int64_t k = std::llabs(int64_t(std::trunc(p))) / 5;
    return runs + 3 * blocks + 40 * patterns + 10 * k;
}

}  // namespace

Grid applyMask(const Grid& unmasked, int mask) {
    const int n = unmasked.size;
    Grid out(n);
    const MaskSquare& square = maskSquare(mask);
    for (int y = 0; y < n; ++y) {
        const uint8_t* in = unmasked.row(y);
        uint8_t* o = out.row(y);
        const std::array<uint8_t, 12>& holds = square[size_t(y % 12)];
        for (int x = 0; x < n; ++x) {
            const uint8_t h = holds[size_t(x % 12)];
            switch (in[x]) {
                case TimingDark:
                case FunctionDark:
                    o[x] = 1;
                    break;
                case DataLight:
                    o[x] = h;
                    break;
                case DataDark:
                    o[x] = h ^ 1;
                    break;
                default:
                    o[x] = 0;
                    break;  // light function modules, and any left free
            }
        }
    }
    return out;
}

int64_t penalty(const Grid& m) {
    const int n = m.size;
    if (n == 0) return 0;
    if (n > 64 * kWords) throw std::out_of_range("a matrix wider than any QR Code symbol");
    std::vector<Bits> rows(static_cast<size_t>(n));
    for (int y = 0; y < n; ++y) {
        const uint8_t* r = m.row(y);
        for (int x = 0; x < n; ++x)
            if (r[x]) rows[size_t(y)][size_t(x / 64)] |= uint64_t(1) << (x % 64);
    }
    return penaltyOfRows(rows, n);
}

int chooseMask(const Grid& unmasked) {
    const int n = unmasked.size;
    if (n > 64 * kWords) throw std::out_of_range("a matrix wider than any QR Code symbol");
    // Dark modules and data modules as bits; a mask inverts the data modules
    // where its condition holds.
    std::vector<Bits> dark(static_cast<size_t>(n)), data(static_cast<size_t>(n));
    for (int y = 0; y < n; ++y) {
        const uint8_t* r = unmasked.row(y);
        for (int x = 0; x < n; ++x) {
            const uint64_t bit = uint64_t(1) << (x % 64);
            const size_t w = size_t(x / 64);
            if (r[x] == TimingDark || r[x] == FunctionDark || r[x] == DataDark) dark[size_t(y)][w] |= bit;
            if (r[x] == DataLight || r[x] == DataDark) data[size_t(y)][w] |= bit;
        }
    }
    // The first of the lowest penalties.
    int chosen = 0;
    int64_t best = 0;
    std::vector<Bits> masked(static_cast<size_t>(n));
    for (int mask = 0; mask < 8; ++mask) {
        // Every condition repeats after twelve rows.
        const MaskSquare& square = maskSquare(mask);
        Bits pattern[12]{};
        for (int y = 0; y < 12 && y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (square[size_t(y)][size_t(x % 12)]) pattern[y][size_t(x / 64)] |= uint64_t(1) << (x % 64);
        for (int y = 0; y < n; ++y) masked[size_t(y)] = dark[size_t(y)] ^ (pattern[y % 12] & data[size_t(y)]);
        // A mask whose penalty reaches the best so far cannot be the first
        // of the lowest: its count may stop there.
        const int64_t p = penaltyOfRows(masked, n, mask == 0 ? INT64_MAX : best);
        if (mask == 0 || p < best) {
            best = p;
            chosen = mask;
        }
    }
    return chosen;
}

}  // namespace qr
