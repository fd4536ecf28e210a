#include "framework/text.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace fw {

namespace {

// Decodes one UTF-8 sequence at s[i]; a malformed byte stands for itself.
char32_t decodeAt(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int n = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        n = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        n = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        n = 3;
        cp = c & 0x07;
    } else {
        ++i;
        return c;
    }
    for (int k = 1; k <= n; ++k) {
        if (i + k >= s.size()) {
            ++i;
            return c;
        }
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) {
            ++i;
            return c;
        }
        cp = (cp << 6) | (d & 0x3F);
    }
    // A character written in more bytes than it takes (C0 8D for a carriage
    // return, C0 A8 for "("), a surrogate or a number past Unicode is no
    // character: its first byte stands for itself, as any byte that starts no
    // character does, so no check that looks at the bytes is passed by a line
    // end or a parenthesis in disguise.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return c;
    }
    i += n + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Eight bytes from at, all of them ASCII.
bool eightAscii(std::string_view s, size_t at) {
    uint64_t w = 0;
    std::memcpy(&w, s.data() + at, sizeof w);
    return (w & 0x8080808080808080ull) == 0;
}

bool isAscii(std::string_view s) {
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8)
        if (!eightAscii(s, i)) return false;
    for (; i < s.size(); ++i)
        if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

// Byte offset of character `index` (0-based); s.size() when past the end.
size_t byteOffset(std::string_view s, int64_t index) {
    size_t i = 0;
    while (index > 0 && i < s.size()) {
        // Eight ASCII bytes are eight characters.
        if (index >= 8 && i + 8 <= s.size() && eightAscii(s, i)) {
            i += 8;
            index -= 8;
            continue;
        }
        // An ASCII character is its one byte.
        if (static_cast<unsigned char>(s[i]) < 0x80)
            ++i;
        else
            decodeAt(s, i);
        --index;
    }
    return i;
}

char32_t fold(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if (c > 0xFFFF) return c;
    return QChar(static_cast<char16_t>(c)).toCaseFolded().unicode();
}

bool hasLetters(std::string_view s) {
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80 || std::isalpha(u)) return true;
    }
    return false;
}

// Case-insensitive search over code points. Returns the byte offset of the match
// (npos when none) starting at byte offset `from`; sets matchLen to the bytes matched.
size_t findNoCase(std::string_view s, std::string_view find, size_t from, size_t& matchLen) {
    if (!hasLetters(find)) {
        matchLen = find.size();
        return s.find(find, from);
    }
    // ASCII in ASCII (the common case: a name searched for a word) is
    // compared byte by byte. A non-ASCII character may fold to an ASCII
    // letter (the Kelvin sign to k), so text that has one takes the walk below.
    if (from <= s.size() && isAscii(find) && isAscii(s.substr(from))) {
        matchLen = find.size();
        for (size_t start = from; start + find.size() <= s.size(); ++start) {
            size_t k = 0;
            while (k < find.size() &&
                   fold(static_cast<unsigned char>(s[start + k])) == fold(static_cast<unsigned char>(find[k])))
                ++k;
            if (k == find.size()) return start;
        }
        return std::string_view::npos;
    }
    std::vector<char32_t> f;
    for (size_t i = 0; i < find.size();) f.push_back(fold(decodeAt(find, i)));
    for (size_t start = from; start < s.size();) {
        size_t i = start;
        size_t k = 0;
        while (k < f.size() && i < s.size()) {
            if (fold(decodeAt(s, i)) != f[k]) break;
            ++k;
        }
        if (k == f.size()) {
            matchLen = i - start;
            return start;
        }
        decodeAt(s, start);
    }
    return std::string_view::npos;
}

int64_t charIndexOfByte(std::string_view s, size_t byte) {
    int64_t n = 0;
    for (size_t i = 0; i < byte && i < s.size();) {
        decodeAt(s, i);
        ++n;
    }
    return n;
}

std::string replaceImpl(std::string_view s, std::string_view find, std::string_view with, bool all, bool exact) {
    if (find.empty()) return std::string(s);
    std::string out;
    size_t pos = 0;
    while (pos <= s.size()) {
        size_t len = find.size();
        size_t hit = exact ? s.find(find, pos) : findNoCase(s, find, pos, len);
        if (hit == std::string_view::npos) break;
        out.append(s.substr(pos, hit - pos));
        out.append(with);
        pos = hit + len;
        if (!all) break;
    }
    if (pos < s.size()) out.append(s.substr(pos));
    return out;
}

}  // namespace

// --- length and slices ---

int64_t Len(std::string_view s) {
    if (isAscii(s)) return static_cast<int64_t>(s.size());
    int64_t n = 0;
    for (size_t i = 0; i < s.size();) {
        decodeAt(s, i);
        ++n;
    }
    return n;
}

int64_t LenB(std::string_view s) { return static_cast<int64_t>(s.size()); }

std::string Mid(std::string_view s, int64_t start) {
    if (start < 1) start = 1;
    size_t b = byteOffset(s, start - 1);
    return std::string(s.substr(b));
}

std::string Mid(std::string_view s, int64_t start, int64_t count) {
    if (start < 1) start = 1;
    if (count <= 0) return {};
    size_t b = byteOffset(s, start - 1);
    std::string_view rest = s.substr(b);
    size_t e = byteOffset(rest, count);
    return std::string(rest.substr(0, e));
}

std::string MidB(std::string_view s, int64_t start) {
    if (start < 1) start = 1;
    if (static_cast<size_t>(start - 1) >= s.size()) return {};
    return std::string(s.substr(start - 1));
}

std::string MidB(std::string_view s, int64_t start, int64_t count) {
    if (start < 1) start = 1;
    if (count <= 0 || static_cast<size_t>(start - 1) >= s.size()) return {};
    return std::string(s.substr(start - 1, count));
}

std::string Left(std::string_view s, int64_t count) {
    if (count <= 0) return {};
    return std::string(s.substr(0, byteOffset(s, count)));
}

std::string Right(std::string_view s, int64_t count) {
    if (count <= 0) return {};
    int64_t len = Len(s);
    if (count >= len) return std::string(s);
    return std::string(s.substr(byteOffset(s, len - count)));
}

std::string LeftB(std::string_view s, int64_t count) {
    if (count <= 0) return {};
    return std::string(s.substr(0, count));
}

std::string RightB(std::string_view s, int64_t count) {
    if (count <= 0) return {};
    if (static_cast<size_t>(count) >= s.size()) return std::string(s);
    return std::string(s.substr(s.size() - count));
}

// --- search ---

int64_t InStr(std::string_view s, std::string_view find) { return InStr(1, s, find); }

int64_t InStr(int64_t start, std::string_view s, std::string_view find) {
    if (start < 1) start = 1;
    size_t from = byteOffset(s, start - 1);
    if (find.empty()) return from <= s.size() && start <= Len(s) + 1 ? start : 0;
    size_t len = 0;
    size_t hit = findNoCase(s, find, from, len);
    if (hit == std::string_view::npos) return 0;
    return charIndexOfByte(s, hit) + 1;
}

int64_t InStrB(std::string_view s, std::string_view find) { return InStrB(1, s, find); }

int64_t InStrB(int64_t start, std::string_view s, std::string_view find) {
    if (start < 1) start = 1;
    if (static_cast<size_t>(start - 1) > s.size()) return 0;
    size_t hit = s.find(find, start - 1);
    return hit == std::string_view::npos ? 0 : static_cast<int64_t>(hit) + 1;
}

// --- fields ---

namespace {
// Readers take field 1, 2, 3 ... of the same long text one call at a time; walking
// from the start each time makes that quadratic. The last walk is remembered with a
// copy of the text up to where it stopped, and a later call resumes there only when
// its text begins with exactly those bytes (then the walk would find the same
// separators), so a changed or different text is never read from stale positions.
struct FieldWalk {
    std::string prefix;
    std::string sep;
    int64_t n = 0;
};
thread_local FieldWalk lastWalk;
constexpr int64_t kRememberFrom = 16;  // short walks are cheaper than the bookkeeping

size_t findSep(std::string_view s, std::string_view sep, size_t pos) {
    if (sep.size() == 1) {
        if (pos >= s.size()) return std::string_view::npos;
        const void* hit = std::memchr(s.data() + pos, sep[0], s.size() - pos);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - s.data()) : std::string_view::npos;
    }
    return s.find(sep, pos);
}

// Byte offset where field n (n >= 1) starts, npos when the text has fewer fields.
size_t fieldStartB(std::string_view s, std::string_view sep, int64_t n) {
    size_t pos = 0;
    int64_t k = 1;
    FieldWalk& w = lastWalk;
    bool resumed = false;
    if (n >= kRememberFrom && w.n > 1 && w.n <= n && w.sep == sep && w.prefix.size() <= s.size() &&
        std::memcmp(s.data(), w.prefix.data(), w.prefix.size()) == 0) {
        pos = w.prefix.size();
        k = w.n;
        resumed = true;
    }
    for (; k < n; ++k) {
        size_t hit = findSep(s, sep, pos);
        if (hit == std::string_view::npos) return std::string_view::npos;
        pos = hit + sep.size();
    }
    if (n >= kRememberFrom) {
        if (resumed)
            w.prefix.append(s.substr(w.prefix.size(), pos - w.prefix.size()));
        else
            w.prefix.assign(s.substr(0, pos));
        w.sep.assign(sep);
        w.n = n;
    }
    return pos;
}
}  // namespace

int64_t CountFields(std::string_view s, std::string_view sep) {
    if (!hasLetters(sep)) return CountFieldsB(s, sep);  // nothing to fold: the same as byte-exact
    if (s.empty()) return 0;
    if (sep.empty()) return 1;
    int64_t n = 1;
    size_t pos = 0, len = 0;
    while ((pos = findNoCase(s, sep, pos, len)) != std::string_view::npos) {
        ++n;
        pos += len;
    }
    return n;
}

std::string NthField(std::string_view s, std::string_view sep, int64_t n) {
    if (!hasLetters(sep)) return NthFieldB(s, sep, n);
    if (n < 1 || s.empty()) return {};
    if (sep.empty()) return n == 1 ? std::string(s) : std::string();
    size_t pos = 0, len = 0;
    for (int64_t k = 1; k < n; ++k) {
        size_t hit = findNoCase(s, sep, pos, len);
        if (hit == std::string_view::npos) return {};
        pos = hit + len;
    }
    size_t end = findNoCase(s, sep, pos, len);
    return std::string(s.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
}

int64_t CountFieldsB(std::string_view s, std::string_view sep) {
    if (s.empty()) return 0;
    if (sep.empty()) return 1;
    if (sep.size() == 1) return 1 + static_cast<int64_t>(std::count(s.begin(), s.end(), sep[0]));
    int64_t n = 1;
    for (size_t pos = s.find(sep); pos != std::string_view::npos; pos = s.find(sep, pos + sep.size())) ++n;
    return n;
}

std::string NthFieldB(std::string_view s, std::string_view sep, int64_t n) {
    if (n < 1 || s.empty()) return {};
    if (sep.empty()) return n == 1 ? std::string(s) : std::string();
    size_t pos = fieldStartB(s, sep, n);
    if (pos == std::string_view::npos) return {};
    size_t end = findSep(s, sep, pos);
    return std::string(s.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
}

std::vector<std::string> SplitB(std::string_view s, std::string_view sep) {
    std::vector<std::string> out;
    if (s.empty()) return out;
    if (sep.empty()) {
        out.emplace_back(s);
        return out;
    }
    size_t pos = 0;
    for (;;) {
        size_t hit = s.find(sep, pos);
        if (hit == std::string_view::npos) {
            out.emplace_back(s.substr(pos));
            break;
        }
        out.emplace_back(s.substr(pos, hit - pos));
        pos = hit + sep.size();
    }
    return out;
}

// --- replace ---

std::string Replace(std::string_view s, std::string_view f, std::string_view w) {
    return replaceImpl(s, f, w, false, false);
}
std::string ReplaceAll(std::string_view s, std::string_view f, std::string_view w) {
    return replaceImpl(s, f, w, true, false);
}
std::string ReplaceB(std::string_view s, std::string_view f, std::string_view w) {
    return replaceImpl(s, f, w, false, true);
}
std::string ReplaceAllB(std::string_view s, std::string_view f, std::string_view w) {
    return replaceImpl(s, f, w, true, true);
}

// --- trimming and case ---

namespace {
bool isTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
}  // namespace

std::string Trim(std::string_view s) { return RTrim(LTrim(s)); }

std::string LTrim(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && isTrimmed(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && isTrimmed(s[e - 1])) --e;
    return std::string(s.substr(0, e));
}

std::string Uppercase(std::string_view s) {
    if (isAscii(s)) {
        std::string r(s);
        for (char& c : r)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return r;
    }
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toUpper().toStdString();
}

std::string Lowercase(std::string_view s) {
    if (isAscii(s)) {
        std::string r(s);
        for (char& c : r)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return r;
    }
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toLower().toStdString();
}

std::string Titlecase(std::string_view s) {
    QString q = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toLower();
    bool start = true;
    for (auto& ch : q) {
        if (ch.isLetter()) {
            if (start) ch = ch.toUpper();
            start = false;
        } else {
            start = ch.isSpace();
        }
    }
    return q.toStdString();
}

// --- characters ---

int64_t Asc(std::string_view s) {
    if (s.empty()) return 0;
    size_t i = 0;
    return decodeAt(s, i);
}

int64_t AscB(std::string_view s) { return s.empty() ? 0 : static_cast<unsigned char>(s[0]); }

std::string Chr(int64_t cp) {
    std::string out;
    if (cp < 0 || cp > 0x10FFFF) return out;
    appendUtf8(out, static_cast<char32_t>(cp));
    return out;
}

std::string ChrB(int64_t b) { return std::string(1, static_cast<char>(b & 0xFF)); }

std::vector<char32_t> ToCodePoints(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) out.push_back(decodeAt(s, i));
    return out;
}

std::string FromCodePoints(const std::vector<char32_t>& cps) {
    std::string out;
    for (char32_t c : cps) appendUtf8(out, c);
    return out;
}

// --- comparison ---

int compare(std::string_view a, std::string_view b) {
    // Names and keys are plain ASCII: byte by byte while both are, which
    // decodes and folds alike (an ASCII character is one byte and folds only
    // A to Z). From the first byte that is not, the code points are compared.
    size_t i = 0, j = 0;
    for (const size_t n = std::min(a.size(), b.size()); i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80) break;
        const char32_t fx = fold(x), fy = fold(y);
        if (fx != fy) return fx < fy ? -1 : 1;
    }
    j = i;
    while (i < a.size() && j < b.size()) {
        char32_t x = fold(decodeAt(a, i));
        char32_t y = fold(decodeAt(b, j));
        if (x != y) return x < y ? -1 : 1;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

bool eq(std::string_view a, std::string_view b) {
    if (a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0) return true;
    // Two first characters both ASCII and unlike whatever their case: unequal,
    // as compare finds at its first step.
    if (!a.empty() && !b.empty()) {
        const auto x = static_cast<unsigned char>(a[0]), y = static_cast<unsigned char>(b[0]);
        if (x < 0x80 && y < 0x80 && fold(x) != fold(y)) return false;
    }
    return compare(a, b) == 0;
}

// --- numbers ---

double Val(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i + 1 < s.size() && s[i] == '&') {
        char k = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i + 1])));
        int base = k == 'h' ? 16 : k == 'o' ? 8 : k == 'b' ? 2 : 0;
        if (base) return static_cast<double>(ParseBase(s.substr(i + 2), base));
    }
    size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digitsStart = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    }
    if (i == digitsStart || (i == digitsStart + 1 && s[digitsStart] == '.')) return 0;
    const size_t end = i;  // the digits and point, before any exponent
    // Exponent only when digits follow it.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            i = j;
        }
    }
    // A plain number of at most fifteen digits (a width of a pattern table, a
    // size of a document) is its digits over a power of ten: both exact, so
    // the division rounds as strtod rounds the text.
    if (i == end && i - digitsStart <= 16) {
        static constexpr double kTens[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                           1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
        uint64_t digits = 0;
        int count = 0, after = 0;
        bool point = false;
        for (size_t k = digitsStart; k < i; ++k) {
            if (s[k] == '.') {
                point = true;
                continue;
            }
            digits = digits * 10 + uint64_t(s[k] - '0');
            ++count;
            if (point) ++after;
        }
        if (count <= 15) {
            const double v = after == 0 ? double(digits) : double(digits) / kTens[after];
            return s[start] == '-' ? -v : v;
        }
    }
    std::string num(s.substr(start, i - start));
    return std::strtod(num.c_str(), nullptr);  // "C" locale: the program never calls setlocale
}

const std::vector<double>& KeptNumbersAfterLabel(const std::string& line) {
    // Keyed on the whole text, so an entry is never stale; a table of the
    // user's own can bring any number of lines, so the store is bounded.
    static std::unordered_map<std::string, std::vector<double>> kept;
    if (auto it = kept.find(line); it != kept.end()) return it->second;
    if (kept.size() >= 1024) kept.clear();
    std::vector<double> numbers;
    FieldsB fields(line, '\t');
    fields.next();
    for (int64_t k = CountFieldsB(line, "\t"); k >= 2; --k) numbers.push_back(Val(fields.next()));
    return kept.emplace(line, std::move(numbers)).first->second;
}

int64_t ValInt(std::string_view s) {
    double v = Val(s);
    if (!std::isfinite(v)) return 0;
    if (v > 9.2e18) return INT64_MAX;
    if (v < -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(v);
}

namespace {
std::string trimZeros(std::string s) {
    size_t e = s.find_first_of("eE");
    std::string exp = e == std::string::npos ? "" : s.substr(e);
    std::string mant = e == std::string::npos ? s : s.substr(0, e);
    if (mant.find('.') != std::string::npos) {
        while (!mant.empty() && mant.back() == '0') mant.pop_back();
        if (!mant.empty() && mant.back() == '.') mant.pop_back();
    }
    return mant + exp;
}

std::string strDigits(double v, int digits) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        std::string r = buf;
        return r == "-0" ? "0" : r;
    }
    double a = std::fabs(v);
    char buf[64];
    if (a >= 1e15 || a < 1e-5) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, v);
        std::string r = buf;
        // 1.0e+20 form: keep one decimal in the mantissa.
        size_t e = r.find('e');
        std::string mant = trimZeros(r.substr(0, e));
        if (mant.find('.') == std::string::npos) mant += ".0";
        return mant + r.substr(e);
    }
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    std::string r = buf;
    if (r.find('e') != std::string::npos) {
        // %g chose the e-form for a value below 1e15: write it out plainly instead,
        // still rounded to the same number of significant digits.
        int exp10 = static_cast<int>(std::floor(std::log10(a)));
        int decimals = std::max(0, digits - 1 - exp10);
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        r = buf;
    }
    return trimZeros(r);
}

// Shortest decimal digits of a finite, non-negative value: the digits without a
// point and the position of the point counted from the left (may be <= 0 or past
// the end). 0 gives "0" and 1.
void shortestDigits(double a, std::string& digits, int& pointPos) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    size_t e = sci.find('e');
    std::string_view mant = sci.substr(0, e);
    int exp10 = std::atoi(std::string(sci.substr(e + 1)).c_str());
    digits.clear();
    for (char c : mant)
        if (c != '.') digits += c;
    pointPos = exp10 + 1;
}
// Format of a finite value with a mask of "#", "0" and one "." (the numbers
// of the PostScript and the settings block): the same steps in a buffer of
// its own, without the texts they make on the way. False (out untouched)
// for a value or mask too long for the buffer.
bool formatPlain(double v, int intZeros, int fracDigits, int fracZeros, std::string& out) {
    char sci[64];
    const auto res = std::to_chars(sci, sci + sizeof sci, std::fabs(v), std::chars_format::scientific);
    char digits[32];
    int nd = 0;
    const char* p = sci;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.' && nd < int(sizeof digits)) digits[nd++] = *p;
    if (p == res.ptr) return false;
    ++p;
    const bool minusExp = p < res.ptr && *p == '-';
    if (p < res.ptr && (*p == '-' || *p == '+')) ++p;
    int exp10 = 0;
    for (; p < res.ptr; ++p) exp10 = exp10 * 10 + (*p - '0');
    if (minusExp) exp10 = -exp10;
    const int pointPos = exp10 + 1;
    constexpr int kMax = 64;
    const int intLen = std::max(pointPos, 0);
    const int fracLen = pointPos <= 0 ? -pointPos + nd : std::max(nd - pointPos, 0);
    if (intLen > kMax || fracLen > kMax || fracDigits > kMax || intZeros > kMax) return false;
    // The integer digits, then the fraction's, in one run: rounding carries
    // from the one into the other.
    char all[2 * kMax + 2];
    char* const whole = all + 1;  // room for a carry to the front
    for (int k = 0; k < intLen; ++k) whole[k] = k < nd ? digits[k] : '0';
    char* const frac = whole + intLen;
    for (int k = 0; k < fracLen; ++k) {
        const int at = pointPos <= 0 ? k + pointPos : pointPos + k;  // index into digits
        frac[k] = at >= 0 && at < nd ? digits[at] : '0';
    }
    int fracKept = fracLen;
    char* start = whole;
    int startLen = intLen;
    if (fracLen > fracDigits) {
        const bool up = frac[fracDigits] >= '5';
        fracKept = fracDigits;
        if (up) {
            int i = intLen + fracKept - 1;
            while (i >= 0 && whole[i] == '9') whole[i--] = '0';
            if (i >= 0) {
                ++whole[i];
            } else {
                all[0] = '1';
                start = all;
                startLen = intLen + 1;
            }
        }
    }
    char* const fraction = start + startLen;
    while (fracKept < fracDigits) fraction[fracKept++] = '0';
    bool isZero = true;
    for (int k = 0; k < startLen + fracKept; ++k)
        if (start[k] != '0') isZero = false;
    int lead = 0;
    while (lead < startLen && start[lead] == '0') ++lead;
    int intShown = startLen - lead;
    int fracShown = fracKept;
    while (fracShown > fracZeros && fraction[fracShown - 1] == '0') --fracShown;
    out.clear();
    out.reserve(size_t(std::max(intShown, intZeros) + fracShown + 3));
    if (v < 0 && !isZero) out += '-';
    for (int k = intShown; k < intZeros; ++k) out += '0';
    out.append(start + lead, size_t(intShown));
    if (fracShown > 0) {
        out += '.';
        out.append(fraction, size_t(fracShown));
    } else if (intShown == 0 && intZeros == 0) {
        out += '0';
    }
    return true;
}

}  // namespace

std::string Str(double v) { return strDigits(v, 7); }
std::string StrInteger(int64_t v) { return std::to_string(v); }
std::string StrUnsigned(uint64_t v) { return std::to_string(v); }
std::string StrPrecise(double v) {
    // A document writes the same few numbers symbol after symbol: the texts
    // made are kept by value (and the decimal point the C library writes),
    // in places picked by the value.
    struct Made {
        uint64_t bits = 0;
        char point = 0;
        std::string text;
        bool used = false;
    };
    thread_local std::array<Made, 256> made;
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const char point = *std::localeconv()->decimal_point;
    const uint64_t h = bits * 0x9e3779b97f4a7c15ull;
    Made& m = made[size_t(h >> 56) % made.size()];
    if (m.used && m.bits == bits && m.point == point) return m.text;
    std::string text = strDigits(v, 15);
    m = Made{bits, point, text, true};
    return text;
}
std::string StrExact(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

double Round(double v) { return std::round(v); }

namespace {

std::string formatted(double v, std::string_view mask);

}  // namespace

std::string Format(double v, std::string_view mask) {
    // A document writes the same few numbers by the same few masks symbol
    // after symbol: the texts made are kept by value and mask, in places
    // picked by the two.
    struct Made {
        uint64_t bits = 0;
        std::string mask, text;
        bool used = false;
    };
    thread_local std::array<Made, 512> made;
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    size_t h = std::hash<std::string_view>()(mask) ^ (bits * 0x9e3779b97f4a7c15ull);
    Made& m = made[(h ^ (h >> 29)) % made.size()];
    if (m.used && m.bits == bits && m.mask == mask) return m.text;
    std::string text = formatted(v, mask);
    m.bits = bits;
    m.mask.assign(mask);
    m.text = text;
    m.used = true;
    return text;
}

namespace {

std::string formatted(double v, std::string_view mask) {
    if (std::isnan(v)) return "NaN";
    bool percent = mask.find('%') != std::string_view::npos;
    bool plusInMask = mask.find('+') != std::string_view::npos;
    bool thousands = mask.find(',') != std::string_view::npos;
    if (percent) v *= 100.0;
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    size_t dot = mask.find('.');
    std::string_view intMask = dot == std::string_view::npos ? mask : mask.substr(0, dot);
    std::string_view fracMask = dot == std::string_view::npos ? std::string_view() : mask.substr(dot + 1);
    int intZeros = 0;
    for (char c : intMask)
        if (c == '0') ++intZeros;
    int fracDigits = 0, fracZeros = 0;
    for (char c : fracMask) {
        if (c == '#' || c == '0') ++fracDigits;
        if (c == '0') fracZeros = fracDigits;  // zeros needed up to the last "0"
    }
    bool negative = v < 0;
    if (!percent && !plusInMask && !thousands) {
        std::string out;
        if (formatPlain(v, intZeros, fracDigits, fracZeros, out)) return out;
    }

    // Decimal digits as the value reads, then rounded half away from zero.
    std::string digits;
    int pointPos = 0;
    shortestDigits(std::fabs(v), digits, pointPos);
    std::string intPart, fracPart;
    if (pointPos <= 0) {
        fracPart = std::string(static_cast<size_t>(-pointPos), '0') + digits;
    } else if (static_cast<size_t>(pointPos) >= digits.size()) {
        intPart = digits + std::string(static_cast<size_t>(pointPos) - digits.size(), '0');
    } else {
        intPart = digits.substr(0, static_cast<size_t>(pointPos));
        fracPart = digits.substr(static_cast<size_t>(pointPos));
    }
    if (static_cast<int>(fracPart.size()) > fracDigits) {
        bool up = fracPart[static_cast<size_t>(fracDigits)] >= '5';
        fracPart.resize(static_cast<size_t>(fracDigits));
        if (up) {
            std::string all = intPart + fracPart;
            int i = static_cast<int>(all.size()) - 1;
            while (i >= 0 && all[static_cast<size_t>(i)] == '9') all[static_cast<size_t>(i--)] = '0';
            if (i >= 0)
                ++all[static_cast<size_t>(i)];
            else
                all.insert(all.begin(), '1');
            intPart = all.substr(0, all.size() - fracPart.size());
            fracPart = all.substr(all.size() - fracPart.size());
        }
    }
    while (static_cast<int>(fracPart.size()) < fracDigits) fracPart += '0';
    bool isZero =
        intPart.find_first_not_of('0') == std::string::npos && fracPart.find_first_not_of('0') == std::string::npos;

    // Integer part: strip leading zeros, then pad to the mask's "0" count.
    size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "" : intPart.substr(nz);
    while (static_cast<int>(intPart.size()) < intZeros) intPart.insert(intPart.begin(), '0');
    if (thousands && intPart.size() > 3) {
        std::string t;
        int n = 0;
        for (auto it = intPart.rbegin(); it != intPart.rend(); ++it) {
            if (n && n % 3 == 0) t.insert(t.begin(), ',');
            t.insert(t.begin(), *it);
            ++n;
        }
        intPart = t;
    }
    // Fraction: drop "#" positions that are trailing zeros.
    while (static_cast<int>(fracPart.size()) > fracZeros && fracPart.back() == '0') fracPart.pop_back();

    std::string out;
    if (negative && !isZero)
        out += "-";
    else if (plusInMask)
        out += "+";
    out += intPart;
    if (!fracPart.empty())
        out += "." + fracPart;
    else if (intPart.empty())
        out += "0";  // "#" or "#.##" of zero
    if (percent) out += "%";
    return out;
}

}  // namespace

std::string Bin(int64_t v) {
    uint64_t u = static_cast<uint64_t>(v);
    if (u == 0) return "0";
    std::string r;
    while (u) {
        r.insert(r.begin(), static_cast<char>('0' + (u & 1)));
        u >>= 1;
    }
    return r;
}

std::string Hex(int64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
    return buf;
}

std::string Oct(int64_t v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llo", static_cast<unsigned long long>(v));
    return buf;
}

int64_t ParseBase(std::string_view digits, int base) {
    uint64_t v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'z')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'Z')
            d = c - 'A' + 10;
        else
            break;
        if (d >= base) break;
        v = v * base + d;
    }
    return static_cast<int64_t>(v);
}

// --- encodings ---

namespace {
// 0x80..0x9F of code page 1252; 0 where the code page has no character.
constexpr std::array<char16_t, 32> kCp1252High = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// 0x80..0xFF of Mac Roman.
constexpr std::array<char16_t, 128> kMacRomanHigh = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};
}  // namespace

int Windows1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] && kCp1252High[i] == cp) return 0x80 + i;
    // The undefined bytes come back as the control characters they were read as.
    if (cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D) return static_cast<int>(cp);
    return -1;
}

int MacRomanByte(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (int i = 0; i < 128; ++i)
        if (kMacRomanHigh[i] == cp) return 0x80 + i;
    return -1;
}

char32_t Windows1252Char(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) return kCp1252High[b - 0x80] ? kCp1252High[b - 0x80] : b;
    return b;
}

char32_t MacRomanChar(unsigned char b) { return b < 0x80 ? b : kMacRomanHigh[b - 0x80]; }

std::string ToWindows1252(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        int b = Windows1252Byte(decodeAt(utf8, i));
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

std::string FromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    // Runs of ASCII go across whole (a batch file is mostly ASCII).
    for (size_t i = 0; i < bytes.size();) {
        size_t j = i;
        while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) < 0x80) ++j;
        out.append(bytes.substr(i, j - i));
        if (j == bytes.size()) break;
        appendUtf8(out, Windows1252Char(static_cast<unsigned char>(bytes[j])));
        i = j + 1;
    }
    return out;
}

std::string ToMacRoman(std::string_view utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        int b = MacRomanByte(decodeAt(utf8, i));
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

std::string FromMacRoman(std::string_view bytes) {
    std::string out;
    for (char c : bytes) appendUtf8(out, MacRomanChar(static_cast<unsigned char>(c)));
    return out;
}

bool IsValidUTF8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int n = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF)
            n = 1;
        else if (c == 0xE0) {
            n = 2;
            lo = 0xA0;
        } else if (c == 0xED) {
            n = 2;
            hi = 0x9F;
        }  // no surrogates
        else if (c >= 0xE1 && c <= 0xEF)
            n = 2;
        else if (c == 0xF0) {
            n = 3;
            lo = 0x90;
        } else if (c >= 0xF1 && c <= 0xF3)
            n = 3;
        else if (c == 0xF4) {
            n = 3;
            hi = 0x8F;
        } else
            return false;
        if (i + static_cast<size_t>(n) >= s.size()) return false;
        for (int k = 1; k <= n; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if (k == 1 ? (d < lo || d > hi) : (d & 0xC0) != 0x80) return false;
        }
        i += static_cast<size_t>(n) + 1;
    }
    return true;
}

std::string DefineUTF8OrLatin(std::string_view bytes) {
    return IsValidUTF8(bytes) ? std::string(bytes) : FromWindows1252(bytes);
}

std::string ReplaceLineEndings(std::string_view s, std::string_view with) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            out.append(with);
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
        } else if (s[i] == '\n') {
            out.append(with);
        } else {
            out += s[i];
        }
    }
    return out;
}

bool ToBool(std::string_view s) { return eq(s, "true") || s == "1"; }

}  // namespace fw
