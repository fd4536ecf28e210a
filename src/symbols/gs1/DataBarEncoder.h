#pragma once
// The GS1 DataBar encoder (ISO/IEC 24724), every form: from the data and the
// form to the rows of the symbol as element widths in modules, separator rows
// included, and the human-readable text. It reads no module property and draws
// nothing: the maker (BarPatternModule::makeDatabar) paints from the result.
//
//   databar::Request r;
//   r.data = "20012345678909";              // Omnidirectional ... Limited: the GTIN
//   r.form = databar::Form::Omnidirectional;
//   databar::Symbol s = databar::encode(r);
//   s.rows.at(0).widths;                    // 1,1,... : 46 elements, 96 modules
//
// Below encode() are its steps, which the program's other DataBar routines
// (the row fitting of the palettes, the verification pass) and the tests call
// directly. Widths travel there as width lists (element widths joined by ","),
// modules as module strings ("1" dark, "0" light), as the program has always
// passed them.

#include <cstdint>
#include <string>
#include <vector>

namespace databar {

// The forms, numbered as the code table's sub-types of the DataBar family.
// GS1-Databar US Coupon is Expanded Stacked with a text of its own.
enum class Form : int64_t {
    Omnidirectional = 1,
    Truncated = 2,
    Stacked = 3,
    StackedOmnidirectional = 4,
    Limited = 5,
    Expanded = 6,
    ExpandedStacked = 7,
};

struct Request {
    // Omnidirectional to Limited: the GTIN, of which the first 13 digits are
    // encoded (the check digit is the reader's to add). Expanded and Expanded
    // Stacked: the element string, "(01)98898765432106(3103)001750".
    std::string data;
    Form form = Form::Omnidirectional;
    // Expanded Stacked: segments a row, as the palette gives them; kept to the
    // even numbers 2 to 20, and none (no layout) at 0 or below.
    int64_t segmentsPerRow = 0;
};

// One row of the symbol, top row first.
struct Row {
    std::vector<int64_t> widths;   // elements left to right, in modules
    bool firstIsBar = false;       // the first element is dark
    bool separator = false;        // a separator row: one module high
    // A row of bars: its part of the height the separator rows leave (Stacked
    // 5 and 7, every other form 1 a row).
    int64_t heightShare = 0;

    int64_t modules() const;       // the row's width
    std::string moduleString() const;
};

struct Symbol {
    std::string error;                 // a message for the user; no rows when set
    std::vector<Row> rows;
    int64_t width = 0;                 // modules, the widest row
    std::string text;                  // the human-readable text
    // Expanded: data that a compressed method could not take, and why (it is
    // encoded the general way instead, so the symbol stands).
    std::vector<std::string> notes;
    // Expanded, Expanded Stacked: the segments drawn (data characters and the
    // check character); Expanded Stacked: segments in the full rows and in the
    // last one.
    int64_t segments = 0;
    int64_t segmentsPerRow = 0;
    int64_t lastRowSegments = 0;

    bool ok() const { return error.empty(); }
};

Symbol encode(const Request& request);

// Messages of the encoder.
inline constexpr const char* kNoGTIN = "The data must begin with 13 digits.";
inline constexpr const char* kLimitedRange = "GS1 DataBar Limited data must begin with 0 or 1.";
inline constexpr const char* kNoGS1Data = "There is no GS1 data to encode.";
inline constexpr const char* kTooLong = "Data too long (more than 22 segments).";
inline constexpr const char* kNoRowLayout = "The segments per row cannot hold this symbol.";

// ---- symbol character widths ---------------------------------------------------------------

// The widths of the elements of one character value (the standard's width
// routine): value, modules, elements, widest element, no-narrow flag.
std::string myGetRSSWidths(int64_t value, int64_t modules, int64_t elements, int64_t widest, int64_t noNarrow);
int64_t myCombins(int64_t n, int64_t r);
std::string myInterleave(const std::string& first, const std::string& second);
std::string myFlip(const std::string& text);

// ---- Omnidirectional ------------------------------------------------------------------------

// The 46 element widths of a 13-digit value (divisor 4537077 splits it into
// its left and right pair).
std::string myRSS14pattern(int64_t value, int64_t divisor);
int64_t outsideChars(int64_t value, const std::string& selector);
int64_t insideChars(int64_t value, const std::string& selector);
int64_t myCheckMod79(const std::string& c1, const std::string& c2, const std::string& c3, const std::string& c4);
std::string myFinderPattern(int64_t value);

// ---- Limited --------------------------------------------------------------------------------

// The element widths of a value below 2 x 10^12 (divisor 2013571), ended by
// the five light modules the standard puts after the guard.
std::string myRSSLtdpattern(int64_t value, int64_t divisor);
int64_t ltdChars(int64_t value, const std::string& selector);
int64_t myCheckMod89(const std::string& left, const std::string& right);
std::string myRSSLtdCheckCharWidths(int64_t check, const std::string& unused);

// ---- module strings, stacking, separators ----------------------------------------------------

std::string myTenTwo(const std::string& widths, const std::string& first, const std::string& separator,
                     const std::string& joiner);
std::string myTenTwoFlatten(const std::string& widths, const std::string& first);
// A 96-module string as two 50-module rows joined by TAB.
std::string Stacker(const std::string& modules);
// The separator row of DataBar Stacked between its two rows.
std::string SeparatorCalc(const std::string& upper, const std::string& lower);
// Run lengths of equal characters: "0011101" gives "2,3,1,1".
std::string BinToDec(const std::string& text);

// The three separator rows of a Stacked Omnidirectional symbol from its two
// 50-module rows; empty when either row is not 50 modules.
struct StackedOmniSeparators {
    std::string upper, middle, lower;
};
StackedOmniSeparators StOmSepCalc(const std::string& top, const std::string& bottom);

// ---- Expanded: method, general-purpose data, pattern ---------------------------------------

std::string myIdentifyMethod(const std::string& elementString);
std::string myLookUpMethod(const std::string& positions);
std::string myBinaryChop(const std::string& text, int64_t n);

// The FNC1 of the general-purpose input text: character 185 (U+00B9), in UTF-8.
std::string FNC1();
// Whether the element string of an AI has a predefined length (GS1's table of
// the first two digits), so that no FNC1 follows it.
bool predefinedLength(const std::string& ai);
// Two lines joined by CR: the bits of the general-purpose field and, for a last
// single digit, the alternative ending (else empty). The mode the data ended
// in ("numeric", "alpha", "iso", or "" for none) goes to finalMethod.
std::string myEncodationGeneral(const std::string& text, int64_t bitsBefore, std::string* finalMethod = nullptr);
std::string myEncodationProfile(const std::string& text);
std::string myDetermineEncodation(const std::string& text);
std::string myEncodationNumeric(const std::string& first, const std::string& second);
std::string myEncodationAlphanumeric(const std::string& character);
std::string myEncodationISO(const std::string& character);

std::string myRSSExpandedPattern(const std::string& values);
int64_t expandedChars(int64_t value, const std::string& name);
std::string myFinderPatternList(int64_t symbolChars);
std::string myExpandedFinderWidths(const std::string& name);
int64_t myCheckMod211(const std::string& characterLines, const std::string& finders);
std::string myMod211Lookup(const std::string& label);

// The Expanded result record of an element string: main widths, main modules,
// even-form widths, even-form modules, "TRUE"/"FALSE", joined by CR. The even
// form holds one segment more where the main form's count is odd, for stacking.
// Data that needs more than 21 data characters gives empty lines 1 to 4 and
// "FALSE". Empty text for an empty element string or no GS1 data. Messages of
// data kept out of a compressed method go to notes.
std::string myRSSExpandedEncode(const std::string& elementString, std::vector<std::string>* notes = nullptr);

// ---- Expanded Stacked rows ------------------------------------------------------------------

// Segments of an Expanded symbol from the length of its module string, 1 to 22, else 0.
int64_t HowManySegs(const std::string& modules);
// Segments a row as the palette's value gives them: even, 2 to 20; 0 for none.
int64_t segmentsPerRow(int64_t typed);
// Rows of `segments` at `perRow` a row, and the segments of the last row (a
// last row of one segment takes two, the padded form of the data). False when
// there is no layout.
struct RowFit {
    int64_t rows = 0;
    int64_t lastRowSegments = 0;
};
bool fitRows(int64_t segments, int64_t perRow, RowFit* fit);
// The rows of an Expanded Stacked symbol: the module string of `segments`
// segments (or its padded form) cut into `rows` rows of `perRow` segments, the
// last of `lastRowSegments`, each row after the first preceded by its three
// separator rows, as module strings top first; each data row's direction ("0"
// left to right, "1" right to left, "2" left to right after one light module).
struct StackedRows {
    std::vector<std::string> lines;
    std::vector<std::string> directions;
};
// False, with no rows, when the module string cannot be cut.
bool mySplitter(const std::string& modules, int64_t segments, int64_t perRow, int64_t rows, int64_t lastRowSegments,
                StackedRows* result);

}  // namespace databar
