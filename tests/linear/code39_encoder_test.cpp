// The Code 39 encoder: the symbol character patterns, the Full ASCII table and
// the pharmacy number's base-32 form, as the standards print them. It reads no
// module state, so these tests also run in the program that links the
// encoders alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "symbols/linear/Code39Encoder.h"

namespace {

c39::Request request(c39::Variant variant, const std::string& data) {
    c39::Request r;
    r.variant = variant;
    r.data = data;
    return r;
}

}  // namespace

// Bar, space, bar … bar; 1 a wide element, 0 a narrow one.
TEST(Code39Symbol, SymbolCharacterPatterns) {
    const struct {
        char c;
        std::string elements;
    } cases[] = {
        {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'9', "001100100"}, {'A', "100001001"},
        {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'$', "010101000"}, {'/', "010100010"},
        {'+', "010001010"}, {'%', "000101010"}, {'*', "010010100"},
    };
    for (const auto& c : cases) EXPECT_EQ(c39::pattern(c.c), c.elements) << c.c;

    // Every character: nine elements, three of them wide; no two alike.
    std::set<std::string> seen;
    for (char c : c39::characterSet() + "*") {
        const std::string& p = c39::pattern(c);
        EXPECT_EQ(p.size(), 9u) << c;
        EXPECT_EQ(std::count(p.begin(), p.end(), '1'), 3) << c;
        seen.insert(p);
    }
    EXPECT_EQ(seen.size(), 44u);
    EXPECT_EQ(c39::characterSet().size(), 43u);
    EXPECT_THROW(c39::pattern('a'), std::out_of_range);
    EXPECT_THROW(c39::pattern('\0'), std::out_of_range);
}

// The standard's Full ASCII table: each ASCII character as one or two Code 39 characters.
TEST(Code39Symbol, FullASCIITable) {
    const struct {
        char32_t c;
        std::string form;
    } cases[] = {
        {0, "%U"},   {1, "$A"},   {26, "$Z"},  {27, "%A"},  {31, "%E"},  {' ', " "},  {'!', "/A"},
        {',', "/L"}, {'-', "-"},  {'.', "."},  {'/', "/O"}, {'0', "0"},  {':', "/Z"}, {';', "%F"},
        {'?', "%J"}, {'@', "%V"}, {'A', "A"},  {'Z', "Z"},  {'[', "%K"}, {'_', "%O"}, {'`', "%W"},
        {'a', "+A"}, {'z', "+Z"}, {'{', "%P"}, {'~', "%S"}, {127, "%T"}, {0xE9, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c39::fullASCII(c.c), c.form) << int(c.c);
    EXPECT_EQ(c39::fullASCII(127, "%X"), "%X");
}

TEST(Code39Symbol, VariantsAndWholeSymbols) {
    const struct {
        const char* what;
        c39::Request request;
        std::string characters, text;
    } cases[] = {
        {"plain", request(c39::Variant::Standard, "CODE 39"), "CODE 39", "CODE 39"},
        {"PZN", request(c39::Variant::Standard, "-12345678"), "-12345678", "-12345678"},
        {"Full ASCII", request(c39::Variant::FullASCII, "Ab-"), "A+B-", "Ab-"},
        // 12345676 in base 32 (digits, then the letters without A, E, I, O):
        // 0, 11, 24, 24, 10, 12.
        {"Code 32", request(c39::Variant::Code32, "012345676"), "0CSSBD", "012345676"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const c39::Symbol s = c39::encode(c.request);
        EXPECT_EQ(s.error, "");
        EXPECT_EQ(s.characters, c.characters);
        EXPECT_EQ(s.text, c.text);
    }

    // "*A*": start, A, stop, one narrow space between characters.
    const c39::Symbol a = c39::encode(request(c39::Variant::Standard, "A"));
    EXPECT_EQ(a.elements(), std::string("010010100") + "0" + "100001001" + "0" + "010010100");
    // At 3 : 1 a character is 15 modules wide: 3 × (6 + 3 × 3) + 2 gaps.
    double modules = 0;
    for (double w : a.widths(3)) modules += w;
    EXPECT_EQ(modules, 47);
}

TEST(Code39Symbol, CharacterOutsideTheSetGivesNoSymbol) {
    const c39::Request requests[] = {
        request(c39::Variant::Standard, "AB#"),
        request(c39::Variant::Standard, "A\xC3\xA9"),
        request(c39::Variant::FullASCII, "caf\xC3\xA9"),
    };
    for (const auto& r : requests) {
        const c39::Symbol s = c39::encode(r);
        EXPECT_FALSE(s.ok()) << r.data;
        EXPECT_EQ(s.elements(), "");
    }
    // Small letters are read as capitals, as the pattern table always has.
    EXPECT_EQ(c39::encode(request(c39::Variant::Standard, "abc")).characters, "ABC");
}
