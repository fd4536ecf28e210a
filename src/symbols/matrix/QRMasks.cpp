// QR data masks and their penalty scores, on the encoder's grid of one byte per
// module: eight masks of a version 40 symbol are applied and scored in a few
// milliseconds.

#include <cmath>
#include <cstdlib>

#include "symbols/matrix/QREncoder.h"

namespace qr {

namespace {

// The mask condition of pattern r at row i, column j.
bool condition(int r, int i, int j) {
    switch (r) {
        case 0: return (i + j) % 2 == 0;
        case 1: return i % 2 == 0;
        case 2: return j % 3 == 0;
        case 3: return (i + j) % 3 == 0;
        case 4: return (i / 2 + j / 3) % 2 == 0;
        case 5: return (i * j) % 2 + (i * j) % 3 == 0;
        case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
        default: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    }
}

// Runs of five or more alike in one line: 3 for the fifth module, 1 for each
// further one.
int64_t runPenalty(const uint8_t* line, int n) {
    int64_t sum = 0;
    int run = 0;
    for (int k = 0; k < n; ++k) {
        run = k > 0 && line[k] == line[k - 1] ? run + 1 : 1;
        if (run == 5) sum += 3;
        if (run > 5) sum += 1;
    }
    return sum;
}

// Four light modules and dark-light-dark-dark-dark-light-dark, either way round,
// seen as the last eleven modules of a line read so far. Neither pattern
// overlaps itself, so every place counts.
constexpr unsigned kPatternAfterLight = 0b00001011101;
constexpr unsigned kPatternBeforeLight = 0b10111010000;

int64_t patternCount(const uint8_t* line, int n) {
    int64_t count = 0;
    unsigned window = 0;
    for (int k = 0; k < n; ++k) {
        window = ((window << 1) | line[k]) & 0x7FF;
        if (k >= 10 && (window == kPatternAfterLight || window == kPatternBeforeLight)) ++count;
    }
    return count;
}

}  // namespace

Grid applyMask(const Grid& unmasked, int mask) {
    const int n = unmasked.size;
    Grid out(n);
    for (int y = 0; y < n; ++y) {
        const uint8_t* in = unmasked.row(y);
        uint8_t* o = out.row(y);
        for (int x = 0; x < n; ++x) {
            switch (in[x]) {
                case TimingDark:
                case FunctionDark: o[x] = 1; break;
                case DataLight: o[x] = condition(mask, y, x) ? 1 : 0; break;
                case DataDark: o[x] = condition(mask, y, x) ? 0 : 1; break;
                default: o[x] = 0; break;   // light function modules, and any left free
            }
        }
    }
    return out;
}

int64_t penalty(const Grid& m) {
    const int n = m.size;
    if (n == 0) return 0;
    // The columns as rows, so that both are read the same way.
    Grid t(n);
    int64_t dark = 0;
    for (int y = 0; y < n; ++y) {
        const uint8_t* r = m.row(y);
        for (int x = 0; x < n; ++x) {
            t.cells[size_t(x) * size_t(n) + size_t(y)] = r[x];
            dark += r[x];
        }
    }
    int64_t runs = 0, blocks = 0, patterns = 0;
    for (int y = 0; y < n; ++y) {
        const uint8_t* r = m.row(y);
        runs += runPenalty(r, n) + runPenalty(t.row(y), n);
        patterns += 40 * (patternCount(r, n) + patternCount(t.row(y), n));
        if (y < n - 1) {
            const uint8_t* below = m.row(y + 1);
            for (int x = 0; x < n - 1; ++x) {
                const uint8_t c = r[x];
                if (r[x + 1] == c && below[x] == c && below[x + 1] == c) blocks += 3;
            }
        }
    }
    const double p = 100.0 * double(dark) / double(int64_t(n) * n) - 50.0;
    const int64_t k = std::llabs(int64_t(std::trunc(p))) / 5;
    return runs + blocks + patterns + 10 * k;
}

}  // namespace qr
