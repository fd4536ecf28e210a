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
    std::vector<int64_t> widths;  // elements left to right, in modules
    bool firstIsBar = false;      // the first element is dark
    bool separator = false;       // a separator row: one module high
    // A row of bars: its part of the height the separator rows leave (Stacked
    // 5 and 7, every other form 1 a row).
    int64_t heightShare = 0;

    int64_t modules() const;  // the row's width
    std::string moduleString() const;
};

struct Symbol {
    std::string error;  // a message for the user; no rows when set
    std::vector<Row> rows;
    int64_t width = 0;  // modules, the widest row
    std::string text;   // the human-readable text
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

// The steps below used to carry other names, under which the failure guard
// still reports them (the name in brackets).

// ---- symbol character widths ---------------------------------------------------------------

// The widths of the elements of one character value (the standard's width
// routine): value, modules, elements, widest element, no-narrow flag.
// (myGetRSSWidths)
std::string characterWidths(int64_t value, int64_t modules, int64_t elements, int64_t widest, int64_t noNarrow);
// n over r. (myCombins)
int64_t combinations(int64_t n, int64_t r);
// The odd and the even elements of a character, one from each list in turn.
// (myInterleave)
std::string interleaveWidths(const std::string& first, const std::string& second);
// The text back to front; a character's widths read right to left. (myFlip)
std::string reversedText(const std::string& text);

// ---- Omnidirectional ------------------------------------------------------------------------

// The 46 element widths of a 13-digit value (divisor 4537077 splits it into
// its left and right pair). (myRSS14pattern)
std::string omnidirectionalWidths(int64_t value, int64_t divisor);
// A value of the group table of the outside (16-module) and inside
// (15-module) characters: "group", "sum", "oddMods" ... "evenTotal".
int64_t outsideChars(int64_t value, const std::string& selector);
int64_t insideChars(int64_t value, const std::string& selector);
// The check value of the four characters' widths, modulo 79. (myCheckMod79)
int64_t checkValue79(const std::string& c1, const std::string& c2, const std::string& c3, const std::string& c4);
// The finder pattern of a value 0 to 8, left to right. (myFinderPattern)
std::string omnidirectionalFinder(int64_t value);

// ---- Limited --------------------------------------------------------------------------------

// The element widths of a value below 2 x 10^12 (divisor 2013571), ended by
// the five light modules the standard puts after the guard. (myRSSLtdpattern)
std::string limitedWidths(int64_t value, int64_t divisor);
// A value of the Limited characters' group table, as outsideChars.
int64_t ltdChars(int64_t value, const std::string& selector);
// The check value of the two characters' widths, modulo 89. (myCheckMod89)
int64_t checkValue89(const std::string& left, const std::string& right);
// The check character's 14 widths, "" outside 0 to 88. (myRSSLtdCheckCharWidths)
std::string limitedCheckWidths(int64_t check, const std::string& unused);

// ---- module strings, stacking, separators ----------------------------------------------------

// The module string of a width list split by `separator`, its first element
// light when `first` is "space"; widths kept to 0 .. 20; the elements joined by
// `joiner`. (myTenTwo)
std::string modulesOfWidths(const std::string& widths, const std::string& first, const std::string& separator,
                            const std::string& joiner);
// The module string of a "," width list, its first element light when `first`
// is "0". (myTenTwoFlatten)
std::string modulesOfWidthList(const std::string& widths, const std::string& first);
// A 96-module string as two 50-module rows joined by TAB. (Stacker)
std::string stackedHalves(const std::string& modules);
// The separator row of DataBar Stacked between its two rows. (SeparatorCalc)
std::string stackedSeparator(const std::string& upper, const std::string& lower);
// Run lengths of equal characters: "0011101" gives "2,3,1,1". (BinToDec)
std::string runLengths(const std::string& text);

// The three separator rows of a Stacked Omnidirectional symbol from its two
// 50-module rows; empty when either row is not 50 modules. (StOmSepCalc)
struct StackedOmniSeparators {
    std::string upper, middle, lower;
};
StackedOmniSeparators omniSeparatorRows(const std::string& top, const std::string& bottom);

// ---- Expanded: method, general-purpose data, pattern ---------------------------------------

// The encodation method of an element string, as its bits: "1" a GTIN then
// general data, "00" general data only, "0100", "0101", "01100", "01101" and
// "0111xxx" the compressed ones. (myIdentifyMethod)
std::string encodationMethod(const std::string& elementString);
// The method of the places of the AIs that compress ("1(01),19(3103)"). (myLookUpMethod)
std::string methodOfPositions(const std::string& positions);
// The text in pieces of n characters joined by ",". (myBinaryChop)
std::string chopBits(const std::string& text, int64_t n);

// The FNC1 of the general-purpose input text: character 185 (U+00B9), in UTF-8.
std::string FNC1();
// Whether the element string of an AI has a predefined length (GS1's table of
// the first two digits), so that no FNC1 follows it.
bool predefinedLength(const std::string& ai);
// Two lines joined by CR: the bits of the general-purpose field and, for a last
// single digit, the alternative ending (else empty). The mode the data ended
// in ("numeric", "alpha", "iso", or "" for none) goes to finalMethod.
// (myEncodationGeneral)
std::string generalPurposeBits(const std::string& text, int64_t bitsBefore, std::string* finalMethod = nullptr);
// Each character's class: N numeric or FNC1, A alphanumeric, I ISO/IEC 646,
// F a closing FNC1. (myEncodationProfile)
std::string generalPurposeProfile(const std::string& text);
// The mode of the first character: "numeric", "alpha", "iso", "same" (a closing
// FNC1) or "". (myDetermineEncodation)
std::string firstCharacterMode(const std::string& text);
// The 7 bits of a digit pair, "10" or FNC1 standing for FNC1. (myEncodationNumeric)
std::string numericPairBits(const std::string& first, const std::string& second);
// One character's bits in the alphanumeric and ISO/IEC 646 sets, "" outside
// them. (myEncodationAlphanumeric, myEncodationISO)
std::string alphanumericCharacterBits(const std::string& character);
std::string isoCharacterBits(const std::string& character);

// Widths joined by ",", as every width list here is written.
std::string joinWidths(const std::vector<int64_t>& widths);
// The width list of a symbol from its data values ("," joined), with the
// check character and finders, guards included. (myRSSExpandedPattern)
std::string expandedWidths(const std::string& values);
// A value of the Expanded characters' group table, as outsideChars.
int64_t expandedChars(int64_t value, const std::string& name);
// The finders of a symbol of that many characters, "A1,A2,B1 ...". (myFinderPatternList)
std::string expandedFinderSequence(int64_t symbolChars);
// The widths of finder "A1" ... "F2" (2: reversed). (myExpandedFinderWidths)
std::string expandedFinderWidths(const std::string& name);
// The check character value (211 x (characters - 4) + the weighted sum modulo
// 211) of CR-separated character widths, the first line the check's own. (myCheckMod211)
int64_t checkValue211(const std::string& characterLines, const std::string& finders);
// The eight weights of a character place, "A1 Right" ... "F2 Right". (myMod211Lookup)
std::string checkWeights211(const std::string& label);

// The Expanded result record of an element string: main widths, main modules,
// even-form widths, even-form modules, "TRUE"/"FALSE", joined by CR. The even
// form holds one segment more where the main form's count is odd, for stacking.
// Data that needs more than 21 data characters gives empty lines 1 to 4 and
// "FALSE". Empty text for an empty element string or no GS1 data. Messages of
// data kept out of a compressed method go to notes. (myRSSExpandedEncode)
std::string expandedRecord(const std::string& elementString, std::vector<std::string>* notes = nullptr);

// ---- Expanded Stacked rows ------------------------------------------------------------------

// Segments of an Expanded symbol from the length of its module string, 1 to
// 22, else 0. (HowManySegs)
int64_t expandedSegments(const std::string& modules);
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
bool splitExpandedRows(const std::string& modules, int64_t segments, int64_t perRow, int64_t rows,
                       int64_t lastRowSegments, StackedRows* result);

}  // namespace databar
