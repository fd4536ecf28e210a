// The POSTNET, PLANET and 4-state customer code encoders: the character tables
// and worked examples as the postal specifications print them. They read no
// module state, so these tests also run in the program that links the
// encoders alone.

#include <gtest/gtest.h>

#include <string>

#include "symbols/linear/PostalEncoder.h"

// POSTNET digits by the weights 7 4 2 1 0 (1 a full bar): 1 = 00011 …
// 0 = 11000; PLANET prints the same digits with the heights swapped.
TEST(PostalEncoder, PostnetAndPlanetDigits) {
    const std::string postnet[10] = {"11000", "00011", "00101", "00110", "01001",
                                     "01010", "01100", "10001", "10010", "10100"};
    for (char d = '0'; d <= '9'; ++d) {
        std::string full, planet;
        for (char b : postnet[d - '0']) {
            full += b == '1' ? 'F' : 'H';
            planet += b == '1' ? 'H' : 'F';
        }
        EXPECT_EQ(postal::postnetDigit(d, false), full) << d;
        EXPECT_EQ(postal::postnetDigit(d, true), planet) << d;
    }
    EXPECT_EQ(postal::postnetDigit('A', false), "");
}

TEST(PostalEncoder, PostnetWorkedExamples) {
    // ZIP+4 12345-6789: the digits add up to 45, so the check digit is 5.
    postal::PostnetRequest r;
    r.data = "12345-6789";
    const postal::PostnetSymbol s = postal::encodePostnet(r);
    EXPECT_EQ(s.digits, "1234567895");
    EXPECT_EQ(s.bars.size(), 2u + 10 * 5);
    EXPECT_EQ(s.bars.substr(0, 11), "F" + std::string("HHHFF") + "HHFHF");
    EXPECT_EQ(s.bars.back(), 'F');
    // ZIP 55555-1237: 38, check digit 2.
    r.data = "55555-1237";
    EXPECT_EQ(postal::encodePostnet(r).digits, "5555512372");
    r.planet = true;
    EXPECT_EQ(postal::encodePostnet(r).bars.substr(0, 6), "F" + std::string("FHFHF"));
}

// The 4-state characters by their top (ascender) and bottom (descender) halves:
// row 1 is 0011, 2 0101, 3 0110, 4 1001, 5 1010, 6 1100, and each character
// sits in the row of its top half and the column of its bottom half.
TEST(PostalEncoder, FourStateCharacters) {
    const struct {
        char c;
        std::string bars;
    } cases[] = {
        {'0', "tthh"},  // row 1, column 1
        {'1', "tdah"},  // row 1, column 2
        {'5', "ddaa"},  // row 1, column 6
        {'6', "tadh"},  // row 2, column 1
        {'B', "dhta"},  // row 2, column 6
        {'I', "atdh"},  // row 4, column 1
        {'Z', "hhtt"},  // row 6, column 6
        {'(', "a"},    {')', "h"},
    };
    for (const auto& c : cases) EXPECT_EQ(postal::fourStateCharacter(c.c), c.bars) << c.c;
    EXPECT_EQ(postal::fourStateCharacter('a'), "");
}

TEST(PostalEncoder, FourStateWorkedExample) {
    // BX11 LT with delivery point 1A: the top halves add up to 22 (4 modulo
    // 6), the bottom halves to 31 (1): the check character is I, row 4, column 1.
    postal::FourStateRequest r;
    r.data = "BX11 LT1A";
    const postal::FourStateSymbol s = postal::encodeFourState(r);
    EXPECT_EQ(s.characters, "BX11LT1AI");
    EXPECT_EQ(s.bars.size(), 2u + 9 * 4);
    EXPECT_EQ(s.bars.substr(0, 5), "a" + std::string("dhta"));
    EXPECT_EQ(s.bars.back(), 'h');
}
