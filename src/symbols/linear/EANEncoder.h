#pragma once
// The EAN/UPC encoder: from the data and the layout key of an EAN-13, EAN-8,
// UPC-A, UPC-E, ISBN or ISSN symbol (or a 2- or 5-digit add-on) to what the
// symbol is made of — the number sets of its characters, its bars and spaces
// in drawing order with their widths, and where each character stands. It
// reads no module property and draws nothing: the maker (BarPatternModule::
// makeEAN) paints the bitmap, vector and PostScript outputs from its result.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/Families.h"

namespace ean {

// The bar patterns of the symbol characters, as the EAN pattern table holds
// them: one line per digit, its label then twelve widths in millimetres at
// 100 % (sets A, B and C, four elements each, every field 11 characters), and
// the guard lines, each with a label field first.
struct Patterns {
    std::array<std::string, 10> digits;  // the line of digit 0 ... 9
    std::string normalGuard;             // bar, space, bar
    std::string centreGuard;             // space, bar, space, bar, space
    std::string upcEEndGuard;            // space, bar, ... six elements
    double xMM = 0;                      // the narrow module, millimetres at 100 %

    // The element widths of a digit in set 'A', 'B' or 'C' as the painters take
    // them: a TAB before each width. Empty for anything else.
    std::string block(int64_t digit, char set) const;

    // The patterns from the table's lines (CR split): line k of the table
    // belongs to the k-th character of `validChars`, the last four lines are
    // the normal guard, the centre guard, the UPC-E end guard and X.
    static Patterns fromTable(const std::vector<std::string>& lines, const std::string& validChars);
    // The standard's patterns in whole modules of 0.33 mm, without the width
    // corrections that a printed table may carry for some characters.
    static const Patterns& standard();
};

// The ISBN form of the code type, which its caller reads from the code type's
// name (state::isbn13, state::dualISBN, state::nsbnISBN).
struct IsbnForm {
    bool isbn13 = false;  // typed with its own 978 or 979 prefix; else an ISBN-10, under 978
    bool dual = false;    // the ISBN-10 travels in the text beside the ISBN-13
    bool nsbn = false;    // a dual 979 number's ten-digit form takes the NSBN check character
};

// What to encode.
struct Request {
    std::string data;              // the digits to draw; ISBN and ISSN as typed
    int64_t family = family::EAN;  // EAN, ISBN, UPC or ISSN
    // ISBN, ISSN: the book or serial number typed, which the symbol carries as
    // its EAN-13 (the family row's expansion).
    family::Expansion expansion = family::Expansion::None;
    int64_t subType = 1;     // the layout key's second number
    bool addonPass = false;  // the add-on pass of a row with an add-on
    IsbnForm isbn;           // an ISBN's form
};

// One painted stretch of bars and spaces: a guard, a delineator or a symbol character.
struct Run {
    enum class Kind { StartGuard, CentreGuard, EndGuard, Character, AddonGuard, Delineator };
    Kind kind = Kind::Character;
    std::string widths;  // TAB before each width; millimetres at 100 %
    bool startsWithBar = false;
    int64_t position = 0;    // Character: its position in codeData, from 1
    char set = 0;            // Character: 'A', 'B' or 'C'
    double startModule = 0;  // where the run begins, modules from the first bar
    double modules = 0;      // how many modules it spans
};

struct Symbol {
    std::string codeData;                           // the digits the symbol encodes
    std::string hrcText;                            // what the human-readable text is made from
    std::string parityPattern;                      // "A"/"B" per left-half (or add-on) character
    int64_t firstDigit = 0;                         // first position of codeData drawn as bars
    int64_t leftHalfLength = 0;                     // the centre guard comes before firstDigit + leftHalfLength
    int64_t undrawnTail = 0;                        // positions at the end not drawn (the UPC-E check digit)
    bool isAddonSymbol = false;                     // every character from set A or B
    bool addonAlone = false;                        // the layout key draws an add-on on its own ("1,5", "1,6")
    std::string startGuard, centreGuard, endGuard;  // guard lines, field 1 a label
    double xMM = 0;
    std::vector<Run> runs;  // in drawing order, left to right

    // The symbol module by module: "1" a bar module, "0" a space module, each
    // width rounded to whole modules.
    std::string modules() const;
    // The centre of each symbol character, in modules from the first bar, in
    // drawing order: where its human-readable digit belongs.
    std::vector<double> characterCentres() const;
};

// The layout key "family,subType".
std::string layoutKey(int64_t family, int64_t subType);

// The symbol for a request. A key the encoder does not know gives a symbol with
// its guards and no characters.
Symbol encode(const Request& request, const Patterns& patterns);

// The runs of an add-on on its own: the add-on guard, then each digit by its
// letter of `parity`, with a delineator between digits; widths from xMM.
std::vector<Run> addonRuns(const std::string& digits, const std::string& parity, double xMM, const Patterns& patterns);

}  // namespace ean
