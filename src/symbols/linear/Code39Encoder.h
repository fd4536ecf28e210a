#pragma once
// The Code 39 encoder: from the data of a Code 39 symbol (plain, PZN, Full
// ASCII, or the base-32 pharmacy number of Code 32) to the characters between
// its start and stop, the narrow and wide elements of each, and the
// human-readable text. It reads no module property and draws nothing: the
// maker (BarPatternModule::makeC39) builds the request from the document and
// paints from the result.

#include <cstdint>
#include <string>
#include <vector>

namespace c39 {

// The 43 data characters in value order (value 0 … 42); '*' is the start and stop.
const std::string& characterSet();

// The elements of a character, bar, space, bar … bar (nine): '1' wide, '0'
// narrow. Throws for a character Code 39 does not have.
const std::string& pattern(char c);

// The Full ASCII form of an ASCII character: one or two Code 39 characters;
// DEL takes `delForm` ("%T", or one of "%X", "%Y", "%Z" where a reader asks for
// it). "" for anything beyond ASCII.
std::string fullASCII(char32_t c, const std::string& delForm = "%T");

enum class Variant {
    Standard,   // the data are Code 39 characters (PZN: the hyphen and the digits)
    FullASCII,  // any ASCII text, each character in its Full ASCII form
    Code32,     // the nine-digit pharmacy number, encoded as six base-32 characters
};

// What to encode.
struct Request {
    Variant variant = Variant::Standard;
    std::string data;            // UTF-8; a check character is part of it already
    std::string delForm = "%T";  // FullASCII: the form of DEL
    std::string humanReadable;   // the text under the symbol; the data when empty
};

// The symbol, or the reason there is none.
struct Symbol {
    std::string error;       // a message for the user; the rest empty when set
    std::string characters;  // the Code 39 characters between start and stop
    std::string text;        // the human-readable characters, centred under the symbol

    bool ok() const { return error.empty(); }
    // Every element from the start's first bar to the stop's last, '1' wide and
    // '0' narrow, the one narrow space between characters included.
    std::string elements() const;
    // The same as widths in narrow modules, a wide element `ratio` of them.
    std::vector<double> widths(double ratio) const;
};

Symbol encode(const Request& request);

}  // namespace c39
