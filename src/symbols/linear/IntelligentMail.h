#pragma once
// The Intelligent Mail encoder (USPS-B-3200): the data string of barcode
// identifier, service type, mailer identifier, serial number and routing code
// to the 65 bar states "t" tracker, "a" ascender, "d" descender, "h" full bar.
// The 102-bit value is carried as decimal text and divided by long division;
// nothing here touches module state, so the verifier and the batch thread call
// the same functions.

#include <cstdint>
#include <string>
#include <vector>

namespace BarPatternModule {

// ---- decimal-string arithmetic ----

// Quotient TAB remainder of a decimal text by a small divisor ("16", "636",
// "1365"). A dividend below the divisor comes back unchanged as the remainder;
// otherwise the remainder may keep leading zeros ("1605" / "16" = "100\t005").
std::string myLongMod(const std::string& dividend, const std::string& divisor);
// Twice the value, as many digits as the input (one more on a carry).
std::string myLongAdd(const std::string& value);
// The value in upper-case hexadecimal, no leading zeros ("0" for zero).
std::string myLongConvert(const std::string& value);

// ---- frame check and characters ----

// The 11-bit frame check sequence of the 26 hexadecimal digits of the binary
// value (CRC-11, generator 0xF35, preset 0x7FF, the 102 low bits).
uint64_t myCRCCalc(const std::string& hex26);
// 8191 - (character AND 8191): the 13-bit complement.
int64_t myNegate(int64_t character);
// The routing value of a routing code by its length (5, 9 or 11 digits; any
// other length is no routing code, 0).
int64_t RoutingCodeTKD(const std::string& routing);

// The standard's character tables: 1287 characters of five bits set and 78 of
// two bits set, in the standard's order, computed by the standard's rule.
const std::vector<int>& fiveOfThirteen();
const std::vector<int>& twoOfThirteen();
// The character of a codeword 0 to 1364 from those tables; -1 for any other value.
int64_t standardCharacter(int64_t codeword);

// The bar-to-character table: for each of the 65 bars the character (0 for A
// to 9 for J) and bit of its descender and of its ascender.
struct IMBarSource {
    int descChar = -1, descBit = 0, ascChar = -1, ascBit = 0;
};
// Read from the text of "IMBarChar.txt": 65 lines of "D,bit,A,bit", letters A
// to J in either case. Empty when the text does not hold 65 good lines.
std::vector<IMBarSource> readIMBarTable(const std::string& text);

// ---- the encoder ----

// Why the last verification's Intelligent Mail data made no bars ("" when it did).
inline std::string theIMDataError;

struct IMEncoding {
    bool ok = false;
    std::string error;  // why the data makes no symbol
    std::string hex;    // the binary value, 26 hexadecimal digits
    uint64_t fcs = 0;
    std::vector<int64_t> codewords;   // A to J, after the orientation and frame check steps
    std::vector<int64_t> characters;  // A to J, after the complement step
    std::string bars;                 // 65 letters, the leftmost bar first
};

// The data string: 20 digits of tracking code, then 0, 5, 9 or 11 digits of
// routing code. Anything else is refused with a message, as is a codeword the
// character tables do not hold.
// Codewords become characters through `character` (the standard's tables unless
// told otherwise). The program's own tables: IntelligentMailTables.h.
IMEncoding encodeIntelligentMail(const std::string& data, const std::vector<IMBarSource>& barTable,
                                 int64_t (*character)(int64_t codeword) = standardCharacter);

}  // namespace BarPatternModule
