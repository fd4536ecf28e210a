// Data Matrix symbol sizes, GF(256) arithmetic, Reed-Solomon error codewords,
// pad codewords and interleaving.

#include <array>
#include <stdexcept>

#include "framework/text.h"
#include "symbols/matrix/DataMatrixEncoder.h"

namespace datamatrixModule {

std::string ECC200Size::caption() const { return std::to_string(rows) + " x " + std::to_string(cols); }

const std::vector<ECC200Size>& ecc200Sizes() {
    // rows, cols, region rows, region cols, regions, capacity, data/block, ecc/block, blocks, square
    // (ISO/IEC 16022, the ECC 200 symbol attributes)
    static const std::vector<ECC200Size> sizes = {
        {10, 10, 8, 8, 1, 3, 3, 5, 1, true},           {12, 12, 10, 10, 1, 5, 5, 7, 1, true},
        {8, 18, 6, 16, 1, 5, 5, 7, 1, false},          {14, 14, 12, 12, 1, 8, 8, 10, 1, true},
        {8, 32, 6, 14, 2, 10, 10, 11, 1, false},       {16, 16, 14, 14, 1, 12, 12, 12, 1, true},
        {12, 26, 10, 24, 1, 16, 16, 14, 1, false},     {18, 18, 16, 16, 1, 18, 18, 14, 1, true},
        {20, 20, 18, 18, 1, 22, 22, 18, 1, true},      {12, 36, 10, 16, 2, 22, 22, 18, 1, false},
        {22, 22, 20, 20, 1, 30, 30, 20, 1, true},      {16, 36, 14, 16, 2, 32, 32, 24, 1, false},
        {24, 24, 22, 22, 1, 36, 36, 24, 1, true},      {26, 26, 24, 24, 1, 44, 44, 28, 1, true},
        {16, 48, 14, 22, 2, 49, 49, 28, 1, false},     {32, 32, 14, 14, 2, 62, 62, 36, 1, true},
        {36, 36, 16, 16, 2, 86, 86, 42, 1, true},      {40, 40, 18, 18, 2, 114, 114, 48, 1, true},
        {44, 44, 20, 20, 2, 144, 144, 56, 1, true},    {48, 48, 22, 22, 2, 174, 174, 68, 1, true},
        {52, 52, 24, 24, 2, 204, 102, 42, 2, true},    {64, 64, 14, 14, 4, 280, 140, 56, 2, true},
        {72, 72, 16, 16, 4, 368, 92, 36, 4, true},     {80, 80, 18, 18, 4, 456, 114, 48, 4, true},
        {88, 88, 20, 20, 4, 576, 144, 56, 4, true},    {96, 96, 22, 22, 4, 696, 174, 68, 4, true},
        {104, 104, 24, 24, 4, 816, 136, 56, 6, true},  {120, 120, 18, 18, 6, 1050, 175, 68, 6, true},
        {132, 132, 20, 20, 6, 1304, 163, 62, 8, true}, {144, 144, 22, 22, 6, 1558, 156, 62, 10, true},
    };
    return sizes;
}

const ECC200Size* ecc200Smallest(const std::string& shape, int64_t n) {
    bool square = fw::eq(shape, "Square");
    if (!square && !fw::eq(shape, "Rectangle")) return nullptr;
    for (const auto& s : ecc200Sizes())
        if (s.square == square && s.capacity >= n) return &s;
    return nullptr;
}

// ---------------------------------------------------------------- GF(256)

namespace {
struct Field {
    std::array<int, 256> alog{};
    std::array<int, 256> log{};
    Field() {
        alog[0] = 1;
        for (int i = 1; i < 256; ++i) {
            int v = alog[i - 1] << 1;
            if (v >= 256) v ^= 301;
            alog[i] = v;
        }
        for (int i = 1; i <= 255; ++i) log[alog[i]] = i;  // log(1) = 255, as alog(255) = 1
    }
};
const Field& field() {
    static const Field f;
    return f;
}
}  // namespace

int gfMultiply(int a, int b) {
    if (a == 0 || b == 0) return 0;
    const Field& f = field();
    return f.alog[(f.log.at(a) + f.log.at(b)) % 255];
}

const std::vector<int>& generatorFactors(int n) {
    static const std::vector<std::vector<int>> table = [] {
        std::vector<std::vector<int>> t(69);
        // g(x) = (x + 2^1)(x + 2^2)...(x + 2^n), coefficients low to high, leading 1 dropped.
        std::vector<int> g = {1};
        for (int k = 1; k <= 68; ++k) {
            int root = field().alog[k];
            std::vector<int> next(g.size() + 1, 0);
            for (size_t j = 0; j < g.size(); ++j) {
                next[j + 1] ^= g[j];
                next[j] ^= gfMultiply(g[j], root);
            }
            g = next;
            t[k] = std::vector<int>(g.begin(), g.end() - 1);
        }
        return t;
    }();
    static const std::vector<int> none;
    if (n < 1 || n > 68) return none;
    return table[n];
}

std::vector<uint8_t> myCorrectionCW(const std::vector<uint8_t>& block, int n) {
    const std::vector<int>& g = generatorFactors(n);
    if (g.empty()) throw std::invalid_argument("no generator polynomial for " + std::to_string(n) + " error codewords");
    // Division of D(x) x^n by g(x) in a shift register; e[j] is the coefficient of x^j.
    // Each factor's logarithm is taken once (-1 for a factor of 0), and the
    // feedback's once a codeword: a product is then one look-up, as
    // gfMultiply gives it. A 144 x 144 symbol takes some 100,000 of them.
    const Field& fl = field();
    std::vector<int> logG(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) logG[size_t(j)] = g[size_t(j)] ? fl.log.at(size_t(g[size_t(j)])) : -1;
    std::vector<int> e(n, 0);
    for (uint8_t d : block) {
        const int f = d ^ e[n - 1];
        const int logF = f ? fl.log.at(size_t(f)) : 0;
        for (int j = n - 1; j >= 0; --j) {
            const int logFactor = logG[size_t(j)];
            // Logarithms run from 1 to 255 and alog(255) = alog(0): the sum
            // less 255 where it reaches 255 is the sum modulo 255's place.
            int at = logF + logFactor;
            if (at >= 255) at -= 255;
            e[j] = f && logFactor >= 0 ? fl.alog[size_t(at)] : 0;
            if (j > 0) e[j] ^= e[j - 1];
        }
    }
    std::vector<uint8_t> out(n);
    for (int k = 0; k < n; ++k) out[k] = static_cast<uint8_t>(e[n - 1 - k]);
    return out;
}

int my253random(int value, int64_t position) {
    int r = static_cast<int>((149 * position) % 253) + 1;
    int t = value + r;
    return t <= 254 ? t : t - 254;
}

int my255random(int value, int64_t position) {
    int r = static_cast<int>((149 * position) % 255) + 1;
    int t = value + r;
    return t <= 255 ? t : t - 256;
}

std::vector<uint8_t> completeCodewords(std::vector<uint8_t> data, const ECC200Size& size) {
    const size_t capacity = static_cast<size_t>(size.capacity);
    if (data.size() > capacity) throw std::length_error("more data codewords than the symbol holds");
    if (data.size() < capacity) data.push_back(129);
    while (data.size() < capacity) data.push_back(static_cast<uint8_t>(my253random(129, data.size() + 1)));

    // Blocks are dealt cyclically: codeword q belongs to block q mod B, so the
    // data order is already the interleaved order.
    const int blocks = size.blocks;
    const int n = size.eccPerBlock;
    std::vector<uint8_t> out = data;
    out.resize(capacity + static_cast<size_t>(blocks) * n);
    for (int j = 0; j < blocks; ++j) {
        std::vector<uint8_t> block;
        for (size_t q = j; q < capacity; q += blocks) block.push_back(data[q]);
        std::vector<uint8_t> ecc = myCorrectionCW(block, n);
        for (int i = 0; i < n; ++i) out.at(capacity + static_cast<size_t>(i) * blocks + j) = ecc[i];
    }
    return out;
}

}  // namespace datamatrixModule
