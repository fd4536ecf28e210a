// QR mode segmentation and the data bit stream.
//
// The segmentation looks ahead over fixed windows that depend only on the
// version class (1-9, 10-26, 27-40), so the pipeline measures the stream once per
// class. Which modules a symbol has follows from these rules; they stay exactly
// as they are for documents already drawn with them.

#include <array>

#include "framework/core.h"
#include "framework/text.h"
#include "symbols/matrix/QRModule.h"

namespace QRModule {

namespace {

int64_t versionClass(int64_t version) {
    if (version < 10) return 1;
    if (version <= 26) return 2;
    return 3;
}

std::string binary(int64_t value) { return value <= 0 ? std::string("0") : fw::Bin(value); }

// Characters beyond Latin-1, and the controls the program gives no class, are
// carried in byte mode: the segmentation treats them as byte characters, and a
// text holding one beyond Latin-1 is written as UTF-8 under the ECI designator.
struct Chars {
    std::vector<char32_t> cps;
    std::vector<char> cls;  // 'E', 'A', 'N'
    bool utf8 = false;
};

char classOf(char32_t c) {
    const std::string k = myCharSets(int64_t(c));
    return k.empty() ? 'E' : k[0];
}

Chars classify(const std::string& data) {
    Chars out;
    out.cps = fw::ToCodePoints(data);
    out.cls.reserve(out.cps.size());
    for (char32_t c : out.cps) {
        out.cls.push_back(classOf(c));
        if (c > 255) out.utf8 = true;
    }
    return out;
}

std::string modes(const Chars& t, int64_t version) {
    const int64_t n = int64_t(t.cls.size());
    // c(p), p from 1; nothing beyond the end.
    auto c = [&](int64_t p) -> char { return p >= 1 && p <= n ? t.cls[size_t(p - 1)] : '\0'; };
    const int64_t W1 = myVersionValues(version, 1), W2 = myVersionValues(version, 2), W3 = myVersionValues(version, 3),
                  W4 = myVersionValues(version, 4), W5 = myVersionValues(version, 5);
    std::string out;
    out.reserve(size_t(n));
    if (n == 0) return out;

    char m = c(1);
    if (m == 'A') {
        for (int64_t j = 1; j <= W1; ++j)
            if (c(1 + j) == 'E') m = 'E';
    } else if (m == 'N') {
        int64_t limit = W2;
        for (int64_t j = 1; j <= limit; ++j) {
            if (c(1 + j) == 'E') {
                m = 'E';
            } else {
                limit = W1;
                if (c(1 + j) == 'A') m = 'A';
            }
        }
    }
    out.push_back(m);

    // A run of `want` class characters over the window after i.
    auto runOf = [&](int64_t i, int64_t w, char want) {
        for (int64_t k = i + 1; k <= i + w; ++k)
            if (c(k) != want) return false;
        return true;
    };
    for (int64_t i = 2; i <= n; ++i) {
        const char ci = c(i);
        if (m == 'E') {
            if (ci == 'N') {
                m = runOf(i, W3, 'N') ? 'N' : 'E';
            } else if (ci == 'A') {
                m = runOf(i, W4, 'A') ? 'A' : 'E';
            }
        } else if (m == 'A') {
            if (ci == 'E') {
                m = 'E';
            } else if (ci == 'N') {
                m = runOf(i, W5, 'N') ? 'N' : 'A';
            }
        } else if (m == 'N') {
            if (ci == 'E') {
                m = 'E';
            } else if (ci == 'A') {
                m = 'A';
            }
        }
        out.push_back(m);
    }
    return out;
}

std::string countBits(int64_t count, int64_t version, const std::string& mode) {
    return myPadZeros(characterCountBits(version, mode), binary(count));
}

std::string numericBits(const std::vector<char32_t>& cps, size_t from, size_t to, int64_t version) {
    std::string out = "0001" + countBits(int64_t(to - from), version, "N");
    for (size_t i = from; i < to; i += 3) {
        const size_t len = std::min<size_t>(3, to - i);
        int64_t v = 0;
        for (size_t k = i; k < i + len; ++k) v = v * 10 + (int64_t(cps[k]) - '0');
        out += myPadZeros(len == 3 ? 10 : len == 2 ? 7 : 4, binary(v));
    }
    return out;
}

int64_t alnumValue(char32_t c) {
    if (c >= '0' && c <= '9') return int64_t(c - '0');
    if (c >= 'A' && c <= 'Z') return int64_t(c - 'A') + 10;
    if (c >= 'a' && c <= 'z') return int64_t(c - 'a') + 10;
    switch (c) {
        case ' ':
            return 36;
        case '$':
            return 37;
        case '%':
            return 38;
        case '*':
            return 39;
        case '+':
            return 40;
        case '-':
            return 41;
        case '.':
            return 42;
        case '/':
            return 43;
        case ':':
            return 44;
        default:
            return 0;
    }
}

std::string alnumBits(const std::vector<char32_t>& cps, size_t from, size_t to, int64_t version) {
    std::string out = "0010" + countBits(int64_t(to - from), version, "A");
    size_t i = from;
    for (; i + 1 < to; i += 2) out += myPadZeros(11, binary(45 * alnumValue(cps[i]) + alnumValue(cps[i + 1])));
    if (i < to) out += myPadZeros(6, binary(alnumValue(cps[i])));
    return out;
}

std::string byteBits(const std::vector<char32_t>& cps, size_t from, size_t to, int64_t version, bool utf8) {
    std::string bytes;
    for (size_t i = from; i < to; ++i) {
        if (utf8) {
            bytes += fw::FromCodePoints({cps[i]});
        } else {
            bytes.push_back(char(uint8_t(cps[i])));
        }
    }
    std::string out = "0100" + countBits(int64_t(bytes.size()), version, "E");
    // Each byte's eight bits as digits, most significant first.
    static const std::array<std::array<char, 8>, 256> digits = [] {
        std::array<std::array<char, 8>, 256> t{};
        for (int b = 0; b < 256; ++b)
            for (int bit = 7; bit >= 0; --bit) t[size_t(b)][size_t(7 - bit)] = ((b >> bit) & 1) ? '1' : '0';
        return t;
    }();
    out.reserve(out.size() + bytes.size() * 8);
    for (unsigned char b : bytes) out.append(digits[b].data(), 8);
    return out;
}

std::string stream(const Chars& t, int64_t version) {
    const std::string m = modes(t, version);
    // The UTF-8 ECI (26) in front of the segments.
    std::string out = t.utf8 ? std::string("011100011010") : std::string();
    size_t start = 0;
    for (size_t k = 1; k <= m.size(); ++k) {
        if (k < m.size() && m[k] == m[start]) continue;
        switch (m[start]) {
            case 'N':
                out += numericBits(t.cps, start, k, version);
                break;
            case 'A':
                out += alnumBits(t.cps, start, k, version);
                break;
            default:
                out += byteBits(t.cps, start, k, version, t.utf8);
                break;
        }
        start = k;
    }
    return out;
}

}  // namespace

std::string myCharSets(int64_t code) {
    if (code >= 48 && code <= 57) return "N";
    if (code == 32 || code == 36 || code == 37 || code == 42 || code == 43 || (code >= 45 && code <= 58) ||
        (code >= 65 && code <= 90))
        return "A";
    if (code == 10 || code == 13 || (code >= 32 && code <= 126) || (code >= 160 && code <= 255)) return "E";
    return "";
}

int64_t myVersionValues(int64_t version, int64_t rule) {
    static constexpr std::array<std::array<int64_t, 3>, 5> windows{
        {{6, 7, 8}, {4, 4, 5}, {6, 8, 9}, {11, 15, 16}, {13, 15, 17}}};
    if (rule < 1 || rule > 5) return 0;
    return windows[size_t(rule - 1)][size_t(versionClass(version) - 1)];
}

int64_t characterCountBits(int64_t version, const std::string& mode) {
    if (version < 1) return 0;
    const int64_t k = versionClass(version);
    if (mode == "N") return k == 1 ? 10 : k == 2 ? 12 : 14;
    if (mode == "A") return k == 1 ? 9 : k == 2 ? 11 : 13;
    if (mode == "E") return k == 1 ? 8 : 16;
    return 0;
}

int64_t alphanumericValue(const std::string& character) {
    const auto cps = fw::ToCodePoints(character);
    return cps.empty() ? 0 : alnumValue(cps.front());
}

std::string myPadZeros(int64_t width, const std::string& bits) {
    if (int64_t(bits.size()) >= width) return bits;
    return std::string(size_t(width) - bits.size(), '0') + bits;
}

std::string numericSegment(const std::string& text, int64_t version) {
    return fw::guard("QRModule", "myN", [&] {
        const auto cps = fw::ToCodePoints(text);
        return numericBits(cps, 0, cps.size(), version);
    }, std::string());
}

std::string alphanumericSegment(const std::string& text, int64_t version) {
    return fw::guard("QRModule", "MyA", [&] {
        const auto cps = fw::ToCodePoints(text);
        return alnumBits(cps, 0, cps.size(), version);
    }, std::string());
}

std::string byteSegment(const std::string& text, int64_t version) {
    return fw::guard("QRModule", "MyE", [&] {
        const auto cps = fw::ToCodePoints(text);
        bool utf8 = false;
        for (char32_t c : cps) utf8 = utf8 || c > 255;
        return byteBits(cps, 0, cps.size(), version, utf8);
    }, std::string());
}

std::string myModeString(const std::string& data, int64_t version) { return modes(classify(data), version); }

std::string myDataStream(const std::string& data, int64_t version) { return stream(classify(data), version); }

std::string myPadFinalZeros(int64_t version) {
    if (version >= 2 && version <= 6) return "0000000";
    if ((version >= 14 && version <= 20) || (version >= 28 && version <= 34)) return "000";
    if (version >= 21 && version <= 27) return "0000";
    return "";
}

}  // namespace QRModule
