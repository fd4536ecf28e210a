#pragma once
// The Interleaved 2 of 5 encoder (ITF, ITF-14 and the ITF add-ons): from the
// digits to the pairs they are interleaved in, the narrow and wide elements of
// the whole symbol and the human-readable text. It reads no module property
// and draws nothing: the maker (BarPatternModule::makeITF) paints from the result.

#include <cstdint>
#include <string>
#include <vector>

namespace itf {

// The five elements of a digit, '1' wide and '0' narrow: the bars of the first
// digit of a pair, the spaces of the second. Throws for anything but 0 … 9.
const std::string& pattern(int64_t digit);

// The start (narrow bar, space, bar, space) and stop (wide bar, narrow space,
// narrow bar) patterns.
inline const std::string kStart = "0000";
inline const std::string kStop = "100";

// What to encode.
struct Request {
    std::string data;  // an even number of digits, a check digit included where the type has one
};

// The symbol, or the reason there is none.
struct Symbol {
    std::string error;           // a message for the user; the rest empty when set
    std::vector<int64_t> pairs;  // the digit pairs, 0 … 99, left to right
    std::string text;            // the human-readable digits, centred under the symbol

    bool ok() const { return error.empty(); }
    // Every element from the start's first bar to the stop's last bar, '1'
    // wide and '0' narrow.
    std::string elements() const;
    // The same as widths in narrow modules, a wide element `ratio` of them.
    std::vector<double> widths(double ratio) const;
};

Symbol encode(const Request& request);

}  // namespace itf
