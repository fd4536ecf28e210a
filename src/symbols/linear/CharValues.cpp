// Character values and check characters of the alphanumeric linear families:
// Code 39 (modulo 43), Codabar (modulo 16), Code 128 (modulo 103, unweighted
// over a text and weighted over a codeword list) and the 4-state customer code
// (row and column sums modulo 6).

#include <vector>

#include "framework/core.h"
#include "framework/text.h"
#include "symbols/linear/CheckSums.h"

namespace CheckSums {

namespace {

constexpr const char* kLocation = "CheckSums";

// Code 39 characters in value order; "*", the start/stop character, is 43.
constexpr std::string_view kCode39 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
// Codabar characters in value order.
constexpr std::string_view kCodabar = "0123456789-$:/.+ABCD";
// The 4-state table: six rows of six.
constexpr std::string_view kFourState = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

constexpr char32_t kFNC1 = 185;     // the FNC1 character of entered data
constexpr char32_t kFNC1Alt = 218;  // the second character that stands for FNC1

// The single character of `ch`, or 0 when `ch` is not exactly one character.
char32_t single(std::string_view ch) {
    const auto cps = fw::ToCodePoints(ch);
    return cps.size() == 1 ? cps.at(0) : 0;
}

// The tables that match by text ignore letter case; their letters are ASCII,
// so only a–z need folding.
char32_t upper(char32_t c) { return (c >= U'a' && c <= U'z') ? c - 32 : c; }

// Position of `c` in an ASCII table, or -1.
int64_t indexIn(std::string_view table, char32_t c) {
    if (c == 0 || c > 127) return -1;
    const auto pos = table.find(static_cast<char>(upper(c)));
    return pos == std::string_view::npos ? -1 : static_cast<int64_t>(pos);
}

}  // namespace

// --- Code 39 ------------------------------------------------------------------------

int64_t Code39LookValOut(std::string_view ch) {
    return fw::guard(kLocation, "Code39LookValOut", [&] {
        const int64_t v = indexIn(kCode39, single(ch));
        return v < 0 ? int64_t{0} : v;
    }, int64_t{0});
}

std::string Code39LookValIn(int64_t value) {
    return fw::guard(kLocation, "Code39LookValIn", [&] {
        if (value < 0 || value > 43) return std::string();
        return std::string(1, kCode39.at(static_cast<size_t>(value)));
    }, std::string());
}

std::string Mod43_1(std::string_view data) {
    return fw::guard(kLocation, "Mod43_1", [&] {
        int64_t sum = 0;
        for (char32_t c : fw::ToCodePoints(data)) sum += Code39LookValOut(fw::FromCodePoints({c}));
        return Code39LookValIn(sum % 43);
    }, std::string());
}

// --- Codabar ------------------------------------------------------------------------

std::string Mod16CheckLook(int64_t value) {
    return fw::guard(kLocation, "Mod16CheckLook", [&] {
        if (value < 0 || value > 19) return std::string();
        return std::string(1, kCodabar.at(static_cast<size_t>(value)));
    }, std::string());
}

std::string Mod16_1(std::string_view data) {
    return fw::guard(kLocation, "Mod16_1", [&] {
        int64_t sum = 0;
        for (char32_t c : fw::ToCodePoints(data)) {
            const int64_t v = indexIn(kCodabar, c);
            if (v >= 0) sum += v;
        }
        int64_t check = 16 - (sum % 16);
        if (check == 16) check = 0;
        return Mod16CheckLook(check);
    }, std::string());
}

// --- Code 128 -----------------------------------------------------------------------

int64_t C128LookValOut(std::string_view ch) {
    return fw::guard(kLocation, "C128LookValOut", [&] {
        const auto cps = fw::ToCodePoints(ch);
        auto digit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
        if (cps.size() == 2 && digit(cps.at(0)) && digit(cps.at(1)))
            return static_cast<int64_t>((cps.at(0) - U'0') * 10 + (cps.at(1) - U'0'));
        if (cps.size() != 1) return int64_t{0};
        const char32_t c = cps.at(0);
        if (c == kFNC1 || c == kFNC1Alt) return int64_t{102};
        if (c >= 32 && c <= 126) return static_cast<int64_t>(c) - 32;  // case-exact: "a" 65, "A" 33
        return int64_t{0};
        },
        int64_t{0});
}

std::string C128LookValIn(int64_t value, std::string_view subset) {
    return fw::guard(
        kLocation, "C128LookValIn",
        [&] {
        if (fw::eq(subset, "C")) {
            if (value < 0 || value > 99) return std::string();
            return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
        }
        if (fw::eq(subset, "B")) {
            if (value < 0 || value > 94) return std::string();
            return std::string(1, static_cast<char>(value + 32));
        }
        return std::string();
    }, std::string());
}

std::string Mod103_1(std::string_view data) {
    return fw::guard(kLocation, "Mod103_1", [&] {
        int64_t sum = 0;
        for (char32_t c : fw::ToCodePoints(data)) sum += C128LookValOut(fw::FromCodePoints({c}));
        // Remainders 95 to 102 have no subset B character: the result is ""
        // and myCheckFor reports that no check character exists.
        return C128LookValIn(sum % 103, "B");
    }, std::string());
}

std::string Mod103_2(std::string_view codewords) {
    return fw::guard(kLocation, "Mod103_2", [&] {
        // The number in a field is its leading decimal number; it is taken
        // modulo 103 digit by digit, so an absurdly long field cannot overflow.
        auto fieldValue = [](std::string_view f) {
            size_t i = 0;
            while (i < f.size() && (f[i] == ' ')) ++i;
            bool negative = false;
            if (i < f.size() && (f[i] == '-' || f[i] == '+')) negative = f[i++] == '-';
            int64_t v = 0;
            for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i) v = (v * 10 + (f[i] - '0')) % 103;
            return negative ? (103 - v) % 103 : v;
        };
        const std::vector<std::string> fields = fw::SplitB(codewords, "\t");
        const int64_t n = static_cast<int64_t>(fields.size());
        int64_t sum = n >= 1 ? fieldValue(fields.at(0)) : 0;  // the start value, weight 1
        // The last field does not count: a list closed by a TAB ends with an empty field.
        for (int64_t i = 2; i <= n - 1; ++i)
            sum = (sum + fieldValue(fields.at(static_cast<size_t>(i - 1))) * ((i - 1) % 103)) % 103;
        return fw::Str(sum % 103);
        },
        std::string());
}

// --- 4-state customer code -------------------------------------------------------------

std::string Mod36_1(std::string_view data) {
    return fw::guard(
        kLocation, "Mod36_1",
        [&] {
        int64_t rows = 0, cols = 0;
        for (char32_t c : fw::ToCodePoints(data)) {
            const int64_t n = indexIn(kFourState, c);
            if (n < 0) continue;  // callers filter the data; anything else adds nothing
            rows += n / 6 + 1;
            cols += n % 6 + 1;
        }
        int64_t r = rows % 6, col = cols % 6;
        if (r == 0) r = 6;
        if (col == 0) col = 6;
        return std::string(1, kFourState.at(static_cast<size_t>(6 * (r - 1) + col - 1)));
    }, std::string());
}

}  // namespace CheckSums
