// The Intelligent Mail character tables of the application object, filled once
// per run from the two tables of the Resources folder. Start-up has already
// refused tables whose lines do not end in a character of the right kind, so
// what is read here is sound; a short table still fills with "0" rather than
// failing, as the tables have always been read.

#include <cstdint>
#include <string>
#include <vector>

#include "symbols/linear/IntelligentMailCharacters.h"
#include "framework/core.h"
#include "framework/text.h"
#include "resources/ResourceText.h"

namespace APP {

namespace {

// The value of up to four hexadecimal digits, read from the left up to the
// first character that is not one ("" and "XYZ" are 0), as decimal text.
std::string hexToDecimal(const std::string& digits) {
    int64_t v = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else {
            break;
        }
        v = v * 16 + d;
    }
    return std::to_string(v);
}

// Line n (from 1) of an LF-separated text; "" past the last.
std::vector<std::string> lfLines(const std::string& text) { return fw::SplitB(text, "\n"); }

std::string lineAt(const std::vector<std::string>& lines, size_t n) {
    return n >= 1 && n <= lines.size() ? lines[n - 1] : std::string();
}

}  // namespace

bool myThirteenArrayPopulate() {
    return fw::guard<bool>("App", "myThirteenArrayPopulate", [] {
        const std::vector<std::string> two = lfLines(res::_x_TwoOf13::TwoOf13());
        for (size_t n = 0; n < 78; ++n) TwoofThirteenArray.at(n) = hexToDecimal(fw::RightB(lineAt(two, n + 1), 4));
        const std::vector<std::string> five = lfLines(res::_x_FiveOf13::FiveOf13());
        for (size_t n = 0; n < 1287; ++n)
            FiveofThirteenArray.at(n) = hexToDecimal(fw::RightB(fw::NthFieldB(lineAt(five, n + 1), ",", 2), 4));
        return true;
    }, false);
}

}  // namespace APP
