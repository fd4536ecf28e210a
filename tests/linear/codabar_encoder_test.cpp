// The Codabar encoder: the symbol character patterns as the standard prints
// them, and whole symbols. It reads no module state, so these tests also run in
// the program that links the encoders alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "symbols/linear/CodabarEncoder.h"

namespace {

codabar::Symbol encode(const std::string& data) {
    codabar::Request r;
    r.data = data;
    return codabar::encode(r);
}

}  // namespace

// Bar, space … bar; 1 a wide element, 0 a narrow one.
TEST(CodabarSymbol, SymbolCharacterPatterns) {
    const struct {
        char c;
        std::string elements;
    } cases[] = {
        {'0', "0000011"}, {'1', "0000110"}, {'2', "0001001"}, {'3', "1100000"}, {'4', "0010010"},
        {'5', "1000010"}, {'6', "0100001"}, {'7', "0100100"}, {'8', "0110000"}, {'9', "1001000"},
        {'-', "0001100"}, {'$', "0011000"}, {':', "1000101"}, {'/', "1010001"}, {'.', "1010100"},
        {'+', "0010101"}, {'A', "0011010"}, {'B', "0101001"}, {'C', "0001011"}, {'D', "0001110"},
    };
    for (const auto& c : cases) EXPECT_EQ(codabar::pattern(c.c), c.elements) << c.c;
    // Digits, - and $ have two wide elements, the others three.
    for (char c : codabar::characterSet()) {
        const std::string& p = codabar::pattern(c);
        EXPECT_EQ(std::count(p.begin(), p.end(), '1'), std::string("0123456789-$").find(c) != std::string::npos ? 2 : 3)
            << c;
    }
    EXPECT_THROW(codabar::pattern('E'), std::out_of_range);
}

TEST(CodabarSymbol, WholeSymbolsAndText) {
    const codabar::Symbol s = encode("A1B");
    EXPECT_EQ(s.error, "");
    EXPECT_EQ(s.text, "1");
    EXPECT_EQ(s.elements(), std::string("0011010") + "0" + "0000110" + "0" + "0101001");
    // At 3 : 1: A and B 13 modules each, 1 11 modules, two gaps.
    double modules = 0;
    for (double w : s.widths(3)) modules += w;
    EXPECT_EQ(modules, 39);

    const struct {
        std::string data, characters, text;
    } cases[] = {
        {"A40156B", "A40156B", "40156"},
        {"C-$:/.+D", "C-$:/.+D", "-$:/.+"},
        {"a123d", "A123D", "123"},  // start and stop letters in either case
    };
    for (const auto& c : cases) {
        const codabar::Symbol r = encode(c.data);
        EXPECT_EQ(r.characters, c.characters) << c.data;
        EXPECT_EQ(r.text, c.text) << c.data;
    }
}

TEST(CodabarSymbol, CharacterOutsideTheSetGivesNoSymbol) {
    for (const std::string data : {"A12E4B", "A1*B",
                                   "A1\xC3\xA9"
                                   "B"}) {
        const codabar::Symbol s = encode(data);
        EXPECT_FALSE(s.ok()) << data;
        EXPECT_EQ(s.characters, "");
        EXPECT_EQ(s.elements(), "");
    }
}
