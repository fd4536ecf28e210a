#pragma once
// The Codabar encoder: from the data of a Codabar symbol, its start and stop
// characters included, to the narrow and wide elements of each character and
// the human-readable text. It reads no module property and draws nothing: the
// maker (BarPatternModule::makeCodabar) paints from the result.

#include <string>
#include <vector>

namespace codabar {

// The 20 characters: digits, - $ : / . + and the start/stop characters A B C D.
const std::string& characterSet();

// The elements of a character, bar, space … bar (seven): '1' wide, '0'
// narrow. Throws for a character Codabar does not have.
const std::string& pattern(char c);

// What to encode.
struct Request {
    std::string data;  // start character, data (with its check character, if any), stop character
};

// The symbol, or the reason there is none.
struct Symbol {
    std::string error;       // a message for the user; the rest empty when set
    std::string characters;  // every character drawn, start and stop included
    std::string text;        // the human-readable characters: the data between start and stop

    bool ok() const { return error.empty(); }
    // Every element, '1' wide and '0' narrow, the one narrow space between
    // characters included.
    std::string elements() const;
    // The same as widths in narrow modules, a wide element `ratio` of them.
    std::vector<double> widths(double ratio) const;
};

Symbol encode(const Request& request);

}  // namespace codabar
