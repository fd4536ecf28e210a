#pragma once
// The Code 128 encoders: from data to the list of symbol characters (start
// character, data codewords with code-set switches and FNC1, check character,
// stop). Pure functions of their arguments: the interactive drawing and the
// batch thread call them alike, and the tests feed them the standard's examples.
//
// A codeword list is text: decimal values separated by TAB, none at either end.
// A code set C pair is written as its two digits ("05"); every reader takes a
// field's numeric value.

#include <cstdint>
#include <string>

namespace BarPatternModule {

// The FNC1 character of entered data and of GS1 element strings.
inline constexpr char32_t kC128FNC1 = 185;

// The run list of the data: a TAB, then one field per maximal run of one class
// ("N" digits, "C" FNC1 characters, "A" anything else) with its length, e.g.
// "\tA2\tC1\tN5"; "" for empty data.
std::string myC128Format(const std::string& s);

// The outcome of an encoder: the codeword list, or the reason there is none.
struct C128Codewords {
    std::string list;    // "" when error is set
    std::string error;   // a message for the user: the data has no Code 128 form
};

// The codeword list of `data` (whose run list is `runs`) with code sets B and C;
// with `minimizeLength` off everything goes into code set B.
C128Codewords myC128Encode(const std::string& runs, const std::string& data, bool minimizeLength);
// The same under the document's Minimize Length setting; "" when the data has
// no Code 128 form.
std::string myC128Breakdown(const std::string& runs, const std::string& data);

// The codeword list of a Subset A value list ("A33,B65,C12," — set letter and
// value per item; the Code 128 keyboard's C128Keyboard::C128FontMap): Start A,
// the switches the set letters ask for, each value as written, check and stop.
// The value after a SHIFT is written without a switch. An error instead for
// "fail" (the keyboard's restore), a letter or value out of range, a code set
// switch as data, a SHIFT with no character after it, or no value at all.
C128Codewords myC128EncodeA(const std::string& valueList);
std::string myC128BreakdownA(const std::string& valueList);

// The Subset A value list of a text typed as plain characters: control codes
// and the upper half of ASCII from code set A, the lower-case half from code
// set B. "fail" when a character has no Code 128 value.
std::string myC128ValueListOf(const std::string& text);

// The Code 128 data preparation of the current code type: FNC1 in front of
// sub-type 2 data, the text the automatic encoder reads, and theCodeData. The
// number of codewords; 0 (and theC128Error set) when the data has no Code 128
// form. `batchData`, when given, is the batch record's own data: a Subset A
// symbol of a batch run encodes it rather than the keyboard's value list.
int64_t myC128Prepare(const std::string* batchData = nullptr);
// The reason the last preparation gave no codewords, "" after a sound one.
extern std::string theC128Error;

}  // namespace BarPatternModule
