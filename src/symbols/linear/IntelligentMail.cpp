// The Intelligent Mail encoder: routing code and tracking code to the binary
// value (as decimal text), its frame check, ten codewords, ten 13-bit
// characters and the 65 bars of the standard's bar-to-character table.

#include "symbols/linear/IntelligentMail.h"

#include <stdexcept>

#include "framework/core.h"
#include "framework/text.h"

namespace BarPatternModule {

namespace {

const char* kLoc = "BarPatternModule";

// The value of a decimal text is below d (d at most a few thousand): only the
// digits after the leading zeros count.
bool below(const std::string& text, uint64_t d) {
    size_t k = 0;
    while (k < text.size() && text[k] == '0') ++k;
    if (text.size() - k > 18) return false;
    uint64_t v = 0;
    for (; k < text.size(); ++k) v = v * 10 + uint64_t(text[k] - '0');
    return v < d;
}

uint64_t valueOf(const std::string& text) {
    uint64_t v = 0;
    for (char c : text) v = v * 10 + uint64_t(c - '0');
    return v;
}

bool allDigits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

const char* kHexDigits = "0123456789ABCDEF";

// The N-of-13 table of the standard: the 13-bit values with n bits set, each
// with its bit-reversed twin next to it from the front, the symmetric ones
// from the back.
std::vector<int> nOfThirteen(int n, size_t length) {
    std::vector<int> table(length, 0);
    size_t low = 0, high = length - 1;
    for (int count = 0; count < 8192; ++count) {
        if (__builtin_popcount(unsigned(count)) != n) continue;
        int reverse = 0;
        for (int b = 0; b < 13; ++b)
            if (count & (1 << b)) reverse |= 1 << (12 - b);
        if (reverse < count) continue;
        if (reverse == count) {
            table.at(high--) = count;
        } else {
            table.at(low++) = count;
            table.at(low++) = reverse;
        }
    }
    return table;
}

}  // namespace

// ---- decimal-string arithmetic ----

std::string myLongMod(const std::string& dividend, const std::string& divisor) {
    return fw::guard(kLoc, "myLongMod", [&]() -> std::string {
        const uint64_t d = valueOf(divisor);
        if (d == 0) throw std::invalid_argument("division by zero");
        if (below(dividend, d)) return "0\t" + dividend;
        std::string quotient, work = dividend, previous;
        bool first = true;
        while (true) {
            // Digits from the left until the part is at least the divisor.
            size_t taken = 0;
            uint64_t part = 0;
            while (taken < work.size() && part < d) part = part * 10 + uint64_t(work[taken++] - '0');
            const uint64_t q = part / d, r = part % d;
            // One zero of the quotient for each digit brought down beyond the first.
            if (!first && taken > previous.size() + 1) quotient.append(taken - previous.size() - 1, '0');
            first = false;
            quotient += std::to_string(q);
            const size_t rest = work.size() - taken;
            previous = std::to_string(r);
            work = previous + work.substr(taken);
            if (below(work, d)) {
                quotient.append(rest, '0');
                return quotient + "\t" + work;
            }
        }
    }, std::string());
}

std::string myLongAdd(const std::string& value) {
    return fw::guard(kLoc, "myLongAdd", [&] {
        std::string out(value.size(), '0');
        int carry = 0;
        for (size_t k = value.size(); k-- > 0;) {
            const int s = 2 * (value[k] - '0') + carry;
            out[k] = char('0' + s % 10);
            carry = s / 10;
        }
        if (carry) out.insert(out.begin(), '1');
        return out;
    }, std::string());
}

std::string myLongConvert(const std::string& value) {
    return fw::guard(kLoc, "myLongConvert", [&] {
        std::string hex, work = value.empty() ? "0" : value;
        while (!below(work, 16)) {
            const std::string r = myLongMod(work, "16");
            const size_t tab = r.find('\t');
            if (tab == std::string::npos) throw std::runtime_error("no quotient");
            hex.insert(hex.begin(), kHexDigits[valueOf(r.substr(tab + 1))]);
            work = r.substr(0, tab);
        }
        const uint64_t v = valueOf(work);
        if (v != 0 || hex.empty()) hex.insert(hex.begin(), kHexDigits[v]);
        return hex;
        },
        std::string());
}

// ---- frame check and characters ----

uint64_t myCRCCalc(const std::string& hex26) {
    return fw::guard(
        kLoc, "myCRCCalc",
        [&]() -> uint64_t {
            auto nibble = [&](size_t k) -> uint64_t {
                if (k >= hex26.size()) return 0;
                const char c = char(std::toupper(static_cast<unsigned char>(hex26[k])));
                if (c >= '0' && c <= '9') return uint64_t(c - '0');
                if (c >= 'A' && c <= 'F') return uint64_t(c - 'A' + 10);
                throw std::invalid_argument("not a hexadecimal digit");
            };
            uint64_t fcs = 0x7FF;
            auto steps = [&](uint64_t data, int count) {
                for (int i = 0; i < count; ++i) {
                    fcs = ((fcs ^ data) & 0x400) ? (fcs << 1) ^ 0xF35 : fcs << 1;
                    fcs &= 0x7FF;
                    data <<= 1;
                }
            };
            steps(((nibble(0) << 4) | nibble(1)) << 5, 6);  // the low six bits of byte 0
            for (size_t i = 1; i < 13; ++i) steps(((nibble(2 * i) << 4) | nibble(2 * i + 1)) << 3, 8);
            return fcs;
        },
        uint64_t(0));
}

int64_t myNegate(int64_t character) { return 8191 - (character & 8191); }

int64_t RoutingCodeTKD(const std::string& routing) {
    return fw::guard(
        kLoc, "RoutingCodeTKD",
        [&]() -> int64_t {
            if (!allDigits(routing)) return 0;
            const int64_t v = int64_t(valueOf(routing));
            switch (routing.size()) {
                case 5:
                    return v + 1;
                case 9:
                    return v + 100000 + 1;
                case 11:
                    return v + 1000000000 + 100000 + 1;
                default:
                    return 0;
            }
        },
        int64_t(0));
}

const std::vector<int>& fiveOfThirteen() {
    static const std::vector<int> t = nOfThirteen(5, 1287);
    return t;
}

const std::vector<int>& twoOfThirteen() {
    static const std::vector<int> t = nOfThirteen(2, 78);
    return t;
}

int64_t standardCharacter(int64_t codeword) {
    if (codeword >= 0 && codeword < 1287) return fiveOfThirteen().at(size_t(codeword));
    if (codeword >= 1287 && codeword <= 1364) return twoOfThirteen().at(size_t(codeword - 1287));
    return -1;
}

std::vector<IMBarSource> readIMBarTable(const std::string& text) {
    std::vector<IMBarSource> table;
    for (std::string line : fw::SplitB(fw::ReplaceAllB(text, "\r", ""), "\n")) {
        if (line.empty()) continue;
        const std::vector<std::string> f = fw::SplitB(line, ",");
        if (f.size() != 4) return {};
        auto letter = [](const std::string& s) {
            const char c = s.size() == 1 ? char(std::toupper(static_cast<unsigned char>(s[0]))) : '?';
            return c >= 'A' && c <= 'J' ? c - 'A' : -1;
        };
        auto bit = [](const std::string& s) {
            return allDigits(s) && !s.empty() && s.size() <= 2 && valueOf(s) <= 12 ? int(valueOf(s)) : -1;
        };
        IMBarSource b{letter(f[0]), bit(f[1]), letter(f[2]), bit(f[3])};
        if (b.descChar < 0 || b.descBit < 0 || b.ascChar < 0 || b.ascBit < 0) return {};
        table.push_back(b);
    }
    if (table.size() != 65) return {};
    return table;
}

// ---- the encoder ----

IMEncoding encodeIntelligentMail(const std::string& data, const std::vector<IMBarSource>& barTable,
                                 int64_t (*character)(int64_t codeword)) {
    IMEncoding out;
    const size_t n = data.size();
    if (!allDigits(data)) {
        out.error = "Intelligent Mail data must be made of digits only.";
        return out;
    }
    if (n != 20 && n != 25 && n != 29 && n != 31) {
        out.error = "Intelligent Mail data must be 20, 25, 29 or 31 digits long.";
        return out;
    }
    if (data[1] > '4') {
        out.error = "2nd digit of Barcode Identifier must be 0-4.";
        return out;
    }
    if (barTable.size() != 65) {
        out.error = "The Intelligent Mail bar table \"IMBarChar.txt\" is damaged.";
        return out;
    }
    const std::string tracking = data.substr(0, 20), routing = data.substr(20);
    const uint64_t head =
        (uint64_t(RoutingCodeTKD(routing)) * 10 + uint64_t(tracking[0] - '0')) * 5 + uint64_t(tracking[1] - '0');
    const std::string binary = std::to_string(head) + tracking.substr(2);
    const std::string hex = myLongConvert(binary);
    out.hex = std::string(hex.size() < 26 ? 26 - hex.size() : 0, '0') + hex;
    out.fcs = myCRCCalc(out.hex);

    // Codewords J, I, ... B by successive division; the last quotient is A.
    std::vector<std::string> cw(10);
    auto split = [](const std::string& r, std::string& q, std::string& rem) {
        const size_t tab = r.find('\t');
        if (tab == std::string::npos) throw std::runtime_error("no quotient");
        q = r.substr(0, tab);
        rem = r.substr(tab + 1);
    };
    std::string q;
    split(myLongMod(binary, "636"), q, cw[9]);
    for (int k = 8; k >= 1; --k) split(myLongMod(q, "1365"), q, cw[size_t(k)]);
    cw[0] = q;
    cw[9] = myLongAdd(cw[9]);  // the orientation rule: codeword J doubled
    for (const std::string& c : cw) out.codewords.push_back(int64_t(valueOf(c)));
    if (out.fcs & 0x400) out.codewords[0] += 659;

    for (int64_t c : out.codewords) {
        const int64_t ch = character(c);
        if (ch < 0) {
            out.error = "Codeword Conversion Error";
            return out;
        }
        out.characters.push_back(ch);
    }
    for (size_t i = 0; i < 10; ++i)
        if (out.fcs & (uint64_t(1) << i)) out.characters[i] = myNegate(out.characters[i]);

    out.bars.reserve(65);
    for (const IMBarSource& b : barTable) {
        const bool asc = (out.characters.at(size_t(b.ascChar)) >> b.ascBit) & 1;
        const bool desc = (out.characters.at(size_t(b.descChar)) >> b.descBit) & 1;
        out.bars += asc ? (desc ? 'h' : 'a') : (desc ? 'd' : 't');
    }
    out.ok = true;
    return out;
}

}  // namespace BarPatternModule
