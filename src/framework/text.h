#pragma once
// The program's text and number functions.
//
// Text is std::string holding UTF-8. The plain forms count characters (code
// points); the B forms count bytes. Positions start at 1. Search, replace and
// equality ignore letter case unless the name says B (byte-exact).

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace fw {

// --- length and slices (characters) ---
int64_t Len(std::string_view s);
int64_t LenB(std::string_view s);
// Mid from `start` (1-based) to the end, or `count` characters. start < 1 counts as 1.
std::string Mid(std::string_view s, int64_t start);
std::string Mid(std::string_view s, int64_t start, int64_t count);
std::string MidB(std::string_view s, int64_t start);
std::string MidB(std::string_view s, int64_t start, int64_t count);
std::string Left(std::string_view s, int64_t count);
std::string Right(std::string_view s, int64_t count);
std::string LeftB(std::string_view s, int64_t count);
std::string RightB(std::string_view s, int64_t count);

// --- search: 1-based, 0 when not found ---
// InStr ignores case; an empty needle is found at the start position.
int64_t InStr(std::string_view s, std::string_view find);
int64_t InStr(int64_t start, std::string_view s, std::string_view find);
int64_t InStrB(std::string_view s, std::string_view find);
int64_t InStrB(int64_t start, std::string_view s, std::string_view find);

// --- fields ---
// CountFields: number of separators + 1 for a non-empty text, 0 for an empty one.
// NthField: field n from 1; a field past the last (or n < 1) is "".
// Separators may be several characters long and are matched ignoring case.
int64_t CountFields(std::string_view s, std::string_view sep);
std::string NthField(std::string_view s, std::string_view sep, int64_t n);
// Byte-exact forms.
int64_t CountFieldsB(std::string_view s, std::string_view sep);
std::string NthFieldB(std::string_view s, std::string_view sep, int64_t n);
// All fields at once (byte-exact separator), the same as NthFieldB 1..CountFieldsB.
std::vector<std::string> SplitB(std::string_view s, std::string_view sep);
// The numbers of a tab-separated line's fields after its first (a label),
// each as Val reads it: the widths of a pattern table's line. The lines of the
// program's tables come back in every symbol, so each is read once and kept by
// its whole text, so an entry is never stale (the store is bounded: a table
// of the user's own can bring any number of lines). The reference holds until
// the next call, which may drop what is kept: take what is needed from it
// before asking for another line.
const std::vector<double>& KeptNumbersAfterLabel(const std::string& line);
// s's fields in turn (one byte separates them), each read once: next() is NthFieldB(s, sep, 1), 2 ..., then "".
class FieldsB {
public:
    FieldsB(std::string_view s, char sep) : rest_(s), sep_(sep), done_(s.empty()) {}
    std::string_view next() {
        if (done_) return {};
        const size_t at = rest_.find(sep_);
        const std::string_view field = rest_.substr(0, at);
        if (at == std::string_view::npos)
            done_ = true;
        else
            rest_.remove_prefix(at + 1);
        return field;
    }

private:
    std::string_view rest_;
    char sep_;
    bool done_;
};

// --- replace ---
std::string Replace(std::string_view s, std::string_view find, std::string_view with);
std::string ReplaceAll(std::string_view s, std::string_view find, std::string_view with);
std::string ReplaceB(std::string_view s, std::string_view find, std::string_view with);
std::string ReplaceAllB(std::string_view s, std::string_view find, std::string_view with);

// --- trimming and case ---
std::string Trim(std::string_view s);  // blanks, tabs and line ends at both ends
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);
std::string Uppercase(std::string_view s);
std::string Lowercase(std::string_view s);
std::string Titlecase(std::string_view s);

// --- characters ---
// Asc: code point of the first character (0 for empty text). Chr: UTF-8 of a
// code point; Chr(185) is the one character U+00B9.
int64_t Asc(std::string_view s);
int64_t AscB(std::string_view s);  // first byte
std::string Chr(int64_t codePoint);
std::string ChrB(int64_t byte);  // one raw byte
// Code points of a text, and back.
std::vector<char32_t> ToCodePoints(std::string_view s);
std::string FromCodePoints(const std::vector<char32_t>& cps);

// --- comparison ---
bool eq(std::string_view a, std::string_view b);      // ignoring case
int compare(std::string_view a, std::string_view b);  // ignoring case: <0, 0, >0
struct LessNoCase {
    bool operator()(std::string_view a, std::string_view b) const { return compare(a, b) < 0; }
};

// --- numbers ---
// Val: the number at the start of the text ("12abc" -> 12, "abc" -> 0, "" -> 0,
// " 1.5" -> 1.5 (leading blanks and tabs skipped), "-.5" -> -0.5, "+2" -> 2, "1e3" -> 1000,
// "1e" -> 1, "1,5" -> 1, "." -> 0, "&h1F" -> 31, "&o17" -> 15, "&b101" -> 5 (prefix letters
// in either case; "&hFFFFFFFFFFFFFFFF" -> -1 as a 64-bit integer). The decimal point is
// always ".", whatever the locale.
double Val(std::string_view s);
// Integer fields take Val truncated toward zero.
int64_t ValInt(std::string_view s);
// Str: the default number-to-text form ("general text form"). Whole values print
// without a point ("3", "-12", "0" also for -0); others with 7 significant digits
// (but all whole-number digits: 12345678.9 -> "12345679"), no trailing zeros, "." as
// the point ("0.33", "2.834646", 2.8f -> "2.8", 0.1 + 0.2 -> "0.3"); magnitudes
// of 1e15 and above or below 1e-5 in the e-form ("1.0e+20", "1.5e-06"), which Val
// reads back. NaN -> "NaN", infinities -> "INF" / "-INF".
std::string Str(double v);
std::string StrInteger(int64_t v);
std::string StrUnsigned(uint64_t v);
// Every integer type prints as its decimal digits with a leading "-" when negative.
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) inline std::string Str(T v) {
    if constexpr (std::is_signed_v<T>)
        return StrInteger(static_cast<int64_t>(v));
    else
        return StrUnsigned(static_cast<uint64_t>(v));
}
std::string StrPrecise(double v);  // up to 15 significant digits, otherwise as Str
std::string StrExact(double v);    // the shortest text that reads back as the same double
// Round: to the nearest whole number, an exact half away from zero (2.5 -> 3, -2.5 -> -3).
double Round(double v);
// Format with a mask of "#", "0", ".", "-", "+", ",", "%":
//   "#" a digit shown only when needed (no leading zero: "#.000" of 0.5 -> ".500"),
//   "0" a digit always shown ("00" of 7 -> "07", "-0.00" of -0.25 -> "-0.25"),
//   "." the point, always "." whatever the locale (PostScript and files need it),
//   "-" a minus sign for negatives only (nothing for zero and positives),
//   "+" the sign always, "," thousands separators, "%" multiplies by 100.
// A mask without any digit before the point prints no integer digit for 0 ("#.000"
// of 0 -> ".000"); a mask of only "#" prints "0" for zero. Without a "-" or "+" in
// the mask a negative number still gets its minus sign. A value that rounds to zero
// prints without a sign ("-#.000" of -0.0004 -> ".000"). Other mask characters are
// ignored.
// Rounding: half away from zero, judged on the shortest decimal text of the value,
// so a number rounds the way it reads ("#.00" of 2.675 -> "2.68", of 0.125 -> ".13",
// "#.0" of -0.25 -> "-.3"), never by the binary fraction underneath.
// NaN -> "NaN", infinities -> "INF" / "-INF".
std::string Format(double v, std::string_view mask);
// Bin, Hex (upper case) and Oct: no leading zeros; negatives in 64-bit two's complement.
std::string Bin(int64_t v);
std::string Hex(int64_t v);
std::string Oct(int64_t v);
// Parses digits of a base ("777" base 8 -> 511, "1F" base 16 -> 31, "101" base 2 -> 5),
// letters in either case; stops at the first foreign digit; "" -> 0.
int64_t ParseBase(std::string_view digits, int base);

// --- encodings ---
// Code page 1252 and Mac Roman: one byte per character. A character the code
// page lacks becomes "?". The five bytes that code page 1252 leaves undefined
// (81, 8D, 8F, 90, 9D) stand for the control characters of the same number, so
// every byte survives a round trip through UTF-8.
std::string ToWindows1252(std::string_view utf8);
std::string FromWindows1252(std::string_view bytes);
std::string ToMacRoman(std::string_view utf8);
std::string FromMacRoman(std::string_view bytes);
// Byte of one code point in the code page, or -1 when it lacks it.
int Windows1252Byte(char32_t cp);
int MacRomanByte(char32_t cp);
char32_t Windows1252Char(unsigned char b);
char32_t MacRomanChar(unsigned char b);
// Text whose bytes are not valid UTF-8 is read as code page 1252.
std::string DefineUTF8OrLatin(std::string_view bytes);
// Strict: no overlong forms, no surrogates, nothing above U+10FFFF, no cut-off sequence.
bool IsValidUTF8(std::string_view bytes);

// --- line ends ---
std::string ReplaceLineEndings(std::string_view s, std::string_view with);  // CRLF, CR, LF -> with

// --- booleans in text files ---
// "True" in any case or "1" is true; everything else false.
bool ToBool(std::string_view s);

}  // namespace fw
