#pragma once
// The Code 128 encoder: from the data and the options of a Code 128 or GS1-128
// symbol to its symbol characters (start, data codewords with code-set switches
// and FNC1, check character, stop), their bars and spaces in modules and the
// human-readable text. It reads no module property and draws nothing: the
// Code 128 data preparation (BarPatternModule::myC128Prepare, Code128.h) builds
// the request from the document, and the maker (makeC128) paints from the result.
//
// The codeword list that the document's code data keeps is text: decimal values
// separated by TAB, none at either end. A code set C pair is written as its two
// digits ("05"); every reader takes a field's numeric value.

#include <cstdint>
#include <string>
#include <vector>

namespace BarPatternModule {

// The FNC1 character of entered data and of GS1 element strings.
inline constexpr char32_t kC128FNC1 = 185;

// The run list of the data: a TAB, then one field per maximal run of one class
// ("N" digits, "C" FNC1 characters, "A" anything else) with its length, e.g.
// "\tA2\tC1\tN5"; "" for empty data.
std::string myC128Format(const std::string& s);

// The outcome of a codeword-list builder: the list, or the reason there is none.
struct C128Codewords {
    std::string list;   // "" when error is set
    std::string error;  // a message for the user: the data has no Code 128 form
};

// The codeword list of `data` (whose run list is `runs`) with code sets B and C;
// with `minimizeLength` off everything goes into code set B.
C128Codewords myC128Encode(const std::string& runs, const std::string& data, bool minimizeLength);

// The codeword list of a Subset A value list ("A33,B65,C12," — set letter and
// value per item; the Code 128 keyboard's C128Keyboard::C128FontMap): Start A,
// the switches the set letters ask for, each value as written, check and stop.
// The value after a SHIFT is written without a switch. An error instead for
// "fail" (the keyboard's restore), a letter or value out of range, a code set
// switch as data, a SHIFT with no character after it, or no value at all.
C128Codewords myC128EncodeA(const std::string& valueList);

// The Subset A value list of a text typed as plain characters: control codes
// and the upper half of ASCII from code set A, the lower-case half from code
// set B. "fail" when a character has no Code 128 value.
std::string myC128ValueListOf(const std::string& text);

}  // namespace BarPatternModule

namespace c128 {

// The symbol character patterns: for each value 0 … 105 the widths of its bar,
// space, bar, space, bar, space in modules ("212222"); 106, the stop, has seven
// elements, its closing bar included.
const std::string& pattern(int64_t value);

enum class Variant {
    Automatic,  // code sets B and C chosen from the data (Code 128, every GS1-128 type)
    SubsetA,    // the Code 128 keyboard's value list, Start A
};

// What to encode.
struct Request {
    Variant variant = Variant::Automatic;
    // Automatic: the characters to encode, UTF-8, FNC1 as U+00B9.
    std::string data;
    // Automatic: pack digit runs into code set C (the document's Minimize
    // Length); off, every character goes into code set B.
    bool minimizeLength = true;
    // Automatic: the symbol begins with FNC1 (GS1-128); added in front of the
    // data when it does not begin with one already.
    bool fnc1Start = false;
    // SubsetA: the value list ("A33,B65,C12,"), see myC128EncodeA.
    std::string valueList;
    // The text the human-readable line is made from; the data when empty.
    // GS1-128 encodes the element string but shows the entered data.
    std::string humanReadable;
};

// The symbol, or the reason there is none.
struct Symbol {
    std::string error;            // a message for the user; everything else empty when set
    std::vector<int64_t> values;  // start, data codewords, check, stop
    std::string codeData;         // the same as the document keeps it: TAB between values, C pairs as two digits
    std::string text;             // the human-readable characters: the text without FNC1, centred under the symbol

    bool ok() const { return error.empty(); }
    // Bars and spaces in modules, bar first, from the start character's first
    // bar to the stop's closing bar.
    std::vector<int64_t> widths() const;
    // "1" a bar module, "0" a space module, left to right.
    std::string modules() const;
};

Symbol encode(const Request& request);

// The human-readable characters of data: the data without its FNC1 characters.
std::string shownText(const std::string& data);

}  // namespace c128
