// QR data masks and their penalty scores.

#include <cmath>
#include <cstdlib>

#include "framework/core.h"
#include "framework/text.h"
#include "symbols/matrix/qrModuleTKD.h"

namespace qrModuleTKD {

namespace {

const char* const kRefs[8] = {"000", "001", "010", "011", "100", "101", "110", "111"};

bool condition(int64_t r, int64_t i, int64_t j) {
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

// Runs of five or more in one line of values.
int64_t runPenalty(const std::string& line) {
    int64_t sum = 0, run = 0;
    for (size_t k = 0; k < line.size(); ++k) {
        run = k > 0 && line[k] == line[k - 1] ? run + 1 : 1;
        if (run == 5) sum += 3;
        if (run > 5) sum += 1;
    }
    return sum;
}

int64_t patternCount(const std::string& line, const std::string& pattern) {
    int64_t count = 0;
    size_t pos = line.find(pattern);
    while (pos != std::string::npos) {
        ++count;
        pos = line.find(pattern, pos + pattern.size());
    }
    return count;
}

}  // namespace

int64_t myVersionMatrixConversion(int64_t n, const std::string& kind) {
    if (fw::eq(kind, "Matrix")) return 4 * n + 17;
    if (fw::eq(kind, "Version")) return (n - 17) / 4;
    return 0;
}

int64_t myMaskSetup(QRModule::Matrix& m, int64_t n, const std::string& reference) {
    int64_t r = -1;
    for (int64_t k = 0; k < 8; ++k)
        if (reference == kRefs[k]) {
            r = k;
            break;
        }
    if (r < 0) return 0;
    return fw::guard("qrModuleTKD", "myMaskSetup", [&]() -> int64_t {
        for (int64_t y = 0; y < n; ++y)
            for (int64_t x = 0; x < n; ++x) m.at(x, y, r + 1) = condition(r, y, x) ? 2 : 1;
        return r + 1;
    }, int64_t(0));
}

bool myApplyMask(QRModule::Matrix& m, int64_t n, int64_t source, int64_t mask, int64_t target) {
    return fw::guard("qrModuleTKD", "myApplyMask", [&] {
        for (int64_t y = 0; y < n; ++y)
            for (int64_t x = 0; x < n; ++x) {
                const int64_t s = m.at(x, y, source);
                const bool invert = m.at(x, y, mask) == 2;
                switch (s) {
                    case 0:
                    case 1:
                    case 3: m.at(x, y, target) = 1; break;
                    case 2:
                    case 4: m.at(x, y, target) = 2; break;
                    case 5: m.at(x, y, target) = invert ? 2 : 1; break;
                    case 6: m.at(x, y, target) = invert ? 1 : 2; break;
                    default: break;
                }
            }
        return true;
    }, false);
}

int64_t myPenaltySearch(const QRModule::Matrix& m, int64_t n, int64_t layer) {
    return fw::guard("qrModuleTKD", "myPenaltySearch", [&]() -> int64_t {
        std::vector<std::string> rows(size_t(n), std::string(size_t(n), '1'));
        std::vector<std::string> cols(size_t(n), std::string(size_t(n), '1'));
        int64_t dark = 0, blocks = 0;
        for (int64_t y = 0; y < n; ++y)
            for (int64_t x = 0; x < n; ++x) {
                const int64_t v = m.at(x, y, layer);
                const char c = char('0' + v);
                rows[size_t(y)][size_t(x)] = c;
                cols[size_t(x)][size_t(y)] = c;
                if (v == 2) ++dark;
            }
        int64_t runs = 0, patterns = 0;
        for (int64_t y = 0; y < n; ++y) {
            const std::string& r = rows[size_t(y)];
            runs += runPenalty(r);
            if (y < n - 1) {
                const std::string& below = rows[size_t(y + 1)];
                for (int64_t x = 0; x < n - 1; ++x) {
                    const char c = r[size_t(x)];
                    if (r[size_t(x + 1)] == c && below[size_t(x)] == c && below[size_t(x + 1)] == c) blocks += 3;
                }
            }
        }
        for (const std::string& c : cols) runs += runPenalty(c);
        for (const auto* lines : {&rows, &cols})
            for (const std::string& l : *lines)
                patterns += 40 * (patternCount(l, "11112122212") + patternCount(l, "21222121111"));
        const double p = 100.0 * double(dark) / double(n * n) - 50.0;
        const int64_t t = int64_t(std::trunc(p));
        const int64_t k = std::llabs(t) / 5;
        return runs + blocks + patterns + 10 * k;
    }, int64_t(0));
}

int64_t myChooseMask(QRModule::Matrix& m, int64_t n) {
    int64_t best = 999999, chosen = 0;
    for (int64_t j = 1; j <= 8; ++j) {
        mask_qr = kRefs[j - 1];
        const int64_t layer = myMaskSetup(m, n, mask_qr);
        myApplyMask(m, n, 0, layer, 9);
        const int64_t p = myPenaltySearch(m, n, 9);
        if (p < best) {
            best = p;
            chosen = j;
        }
    }
    myApplyMask(m, n, 0, chosen, 9);
    return chosen;
}

int64_t myMaskSetup(const std::string& reference) { return myMaskSetup(APP::QRMap, matrixsize_qr, reference); }
bool myApplyMask(int64_t source, int64_t mask, int64_t target) {
    return myApplyMask(APP::QRMap, matrixsize_qr, source, mask, target);
}
int64_t myPenaltySearch(int64_t layer, int64_t unused) {
    (void)unused;
    return myPenaltySearch(APP::QRMap, matrixsize_qr, layer);
}

}  // namespace qrModuleTKD
