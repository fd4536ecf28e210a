// QR Reed-Solomon error correction over GF(256) with the field polynomial 285,
// and the conversions between base-2 and decimal comma lists that the DataBar
// Expanded encoder shares. The power and logarithm tables and the generator
// polynomials are computed once, not typed.

#include <array>
#include <cmath>
#include <sstream>

#include "framework/core.h"
#include "framework/text.h"
#include "symbols/matrix/QRModule.h"

namespace LookUpModule {

namespace {

struct Field {
    std::array<int, 256> exp{};  // alpha^i, i = 0..255 (alpha^255 = 1)
    std::array<int, 256> log{};  // log of 1..255
    Field() {
        int v = 1;
        for (int i = 0; i < 256; ++i) {
            exp[size_t(i)] = v;
            if (i < 255 && log[size_t(v)] == 0 && v != 1) log[size_t(v)] = i;
            v <<= 1;
            if (v > 255) v ^= 285;
        }
        log[1] = 0;
    }
    int mul(int a, int b) const {
        if (a == 0 || b == 0) return 0;
        return exp[size_t((log[size_t(a)] + log[size_t(b)]) % 255)];
    }
};

const Field& field() {
    static const Field f;
    return f;
}

// The error correction counts per block that the QR tables use.
bool usedCount(int64_t n) {
    for (int64_t k : {7, 10, 13, 15, 16, 17, 18, 20, 22, 24, 26, 28, 30})
        if (k == n) return true;
    return false;
}

// g(x) = (x - a^0)(x - a^1)...(x - a^(n-1)); coefficients from x^n down to x^0.
std::vector<int> generator(int64_t n) {
    const Field& f = field();
    std::vector<int> g{1};
    for (int64_t i = 0; i < n; ++i) {
        std::vector<int> next(g.size() + 1, 0);
        for (size_t k = 0; k < g.size(); ++k) {
            next[k] ^= g[k];
            next[k + 1] ^= f.mul(g[k], f.exp[size_t(i)]);
        }
        g = std::move(next);
    }
    return g;
}

const std::vector<int>& cachedGenerator(int64_t n) {
    static std::array<std::vector<int>, 31> cache;
    std::vector<int>& g = cache.at(size_t(n));
    if (g.empty()) g = generator(n);
    return g;
}

std::vector<std::string> fields(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t comma = s.find(',', start);
        out.push_back(s.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

int64_t fromBinary(const std::string& s) {
    int64_t v = 0;
    for (char c : s) {
        if (c != '0' && c != '1') break;
        v = v * 2 + (c - '0');
    }
    return v;
}

std::string toBinary8(int v) {
    std::string out(8, '0');
    for (int bit = 0; bit < 8; ++bit)
        if ((v >> (7 - bit)) & 1) out[size_t(bit)] = '1';
    return out;
}

}  // namespace

int64_t lookUpExponent_qr(int64_t value, const std::string& mode) {
    const Field& f = field();
    if (fw::eq(mode, "Int")) return value >= 0 && value <= 255 ? f.exp[size_t(value)] : 0;
    if (fw::eq(mode, "Exp")) {
        if (value == 0 || value == 1) return 0;
        if (value < 0 || value > 255) return 256;
        return f.log[size_t(value)];
    }
    return 0;
}

std::string lookUpA1_qr(int64_t n) {
    if (!usedCount(n)) return "";
    const std::vector<int>& g = cachedGenerator(n);
    std::string out;
    for (int64_t i = n; i >= 1; --i) {
        if (!out.empty()) out += ",";
        // the coefficient of x^(i-1) is g[n - i + 1]
        out += fw::Str(i) + "," + fw::Str(lookUpExponent_qr(g[size_t(n - i + 1)], "Exp"));
    }
    return out;
}

std::vector<uint8_t> myErrorBytes(const std::vector<uint8_t>& data, int64_t n) {
    if (!usedCount(n)) return {};
    const Field& f = field();
    const std::vector<int>& g = cachedGenerator(n);
    std::vector<int> rem(size_t(n), 0);
    for (uint8_t d : data) {
        const int lead = d ^ rem[0];
        rem.erase(rem.begin());
        rem.push_back(0);
        if (lead != 0)
            for (int64_t k = 0; k < n; ++k) rem[size_t(k)] ^= f.mul(g[size_t(k + 1)], lead);
    }
    return std::vector<uint8_t>(rem.begin(), rem.end());
}

std::string myErrorCodeWords(const std::string& data, int64_t n) {
    return fw::guard("LookUpModule", "myErrorCodeWords", [&] {
        std::vector<uint8_t> bytes;
        for (const std::string& fld : fields(data)) bytes.push_back(uint8_t(fromBinary(fld) & 0xFF));
        std::string out;
        for (uint8_t b : myErrorBytes(bytes, n)) {
            if (!out.empty()) out += ",";
            out += toBinary8(b);
        }
        return out;
    }, std::string());
}

std::string binaryFieldsToDecimal(const std::string& list) {
    return fw::guard("LookUpModule", "MyTen_Two", [&] {
        if (list.empty()) return std::string();
        std::string out;
        bool first = true;
        for (const std::string& fld : fields(list)) {
            if (!first) out += ",";
            first = false;
            out += fw::Str(fromBinary(fld));
        }
        return out;
    }, std::string());
}

std::string decimalFieldsToBinary(const std::string& values, const std::string& widths) {
    return fw::guard("LookUpModule", "MyTwo_Ten", [&] {
        if (values.empty()) return std::string();
        const std::vector<std::string> w = fields(widths);
        std::string out;
        size_t i = 0;
        for (const std::string& fld : fields(values)) {
            const int64_t v = int64_t(std::trunc(fw::Val(fld)));
            std::string bits = v == 0 ? std::string("0") : fw::Bin(v);
            const int64_t width = i < w.size() ? int64_t(std::trunc(fw::Val(w[i]))) : 0;
            if (int64_t(bits.size()) < width) bits.insert(0, size_t(width) - bits.size(), '0');
            if (i > 0) out += ",";
            out += bits;
            ++i;
        }
        return out;
    }, std::string());
}

std::string versionInformationBits(int64_t version) {
    if (version < 7 || version > 40) return "";
    // Version information: the six version bits and their BCH (18,6) remainder
    // with the generator 1111100100101.
    int64_t rem = version << 12;
    for (int bit = 17; bit >= 12; --bit)
        if ((rem >> bit) & 1) rem ^= int64_t(0x1F25) << (bit - 12);
    const int64_t word = (version << 12) | rem;
    std::string out(18, '0');
    for (int bit = 0; bit < 18; ++bit)
        if ((word >> (17 - bit)) & 1) out[size_t(bit)] = '1';
    return out;
}

}  // namespace LookUpModule
