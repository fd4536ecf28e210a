// The EAN/UPC encoder against the standard's own numbers: the symbol character
// patterns of number sets A, B and C, the number-set choices, and whole
// symbols module by module.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/text.h"
#include "symbols/linear/EANEncoder.h"

namespace {

// The symbol characters as the standard prints them, seven modules each, "1" a bar.
const char* const kSetA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kSetB[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                               "0111001", "0000101", "0010001", "0001001", "0010111"};
const char* const kSetC[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                               "1001110", "1010000", "1000100", "1001000", "1110100"};

// The modules of one block of widths, starting with a space (sets A, B) or a bar (C).
std::string blockModules(const ean::Patterns& p, int64_t digit, char set) {
    ean::Symbol s;
    s.xMM = p.xMM;
    s.runs.push_back(ean::Run{ean::Run::Kind::Character, p.block(digit, set), set == 'C'});
    return s.modules();
}

TEST(EANEncoder, SymbolCharactersAreTheStandardsPatterns) {
    const ean::Patterns& p = ean::Patterns::standard();
    for (int64_t d = 0; d <= 9; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(blockModules(p, d, 'A'), kSetA[d]);
        EXPECT_EQ(blockModules(p, d, 'B'), kSetB[d]);
        EXPECT_EQ(blockModules(p, d, 'C'), kSetC[d]);
    }
    EXPECT_DOUBLE_EQ(p.xMM, 0.33);  // X at 100 % magnification
}

struct Case {
    const char* label;
    int64_t family, subType;
    family::Expansion expansion;
    const char* data;
    ean::IsbnForm isbn;
    const char* codeData;
    const char* parity;
    const char* modules;
};

constexpr family::Expansion None = family::Expansion::None;
constexpr ean::IsbnForm kAny{}, kIsbn13{.isbn13 = true};

// Whole symbols, module by module, as composed from the standard's tables:
// guards 101 / 01010 (UPC-E end 010101), add-on guard 1011 and delineator 01.
const Case kCases[] = {
    {"EAN-13", 1, 1, None, "4006381333931", kAny, "4006381333931", "ABAABB",
     "10100011010100111010111101111010001001011001101010100001010000101000010111010010000101100110101"},
    {"EAN-8", 1, 2, None, "96385074", kAny, "96385074", "AAAA",
     "1010001011010111101111010110111010101001110111001010001001011100101"},
    {"UPC-A", 4, 1, None, "036000291452", kAny, "036000291452", "AAAAAA",
     "10100011010111101010111100011010001101000110101010110110011101001100110101110010011101101100101"},
    {"UPC-E, check digit 5", 4, 4, None, "1234565", kAny, "1234565", "BAABBA",
     "101011001100100110111101001110101110010101111010101"},
    {"2-digit add-on, 12 mod 4 = 0", 1, 5, None, "12", kAny, "12", "AA", "10110011001010010011"},
    {"5-digit add-on 52495, check value 1", 1, 6, None, "52495", kAny, "52495", "BABAA",
     "10110111001010010011010011101010001011010110001"},
    {"ISBN-13", 3, 1, family::Expansion::ISBN, "978-0-306-40615-7", kIsbn13, "9780306406157", "ABBABA",
     "10101110110001001010011101111010100111010111101010101110011100101010000110011010011101000100101"},
    {"ISSN with sequence variant 00", 8, 1, family::Expansion::ISSN, "0317-847100", kAny, "9770317847001", "ABBABA",
     "10101110110010001010011101111010110011011101101010100100010111001000100111001011100101100110101"},
};

TEST(EANEncoder, SymbolsModuleByModule) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        ean::Request r;
        r.family = c.family;
        r.expansion = c.expansion;
        r.subType = c.subType;
        r.data = c.data;
        r.isbn = c.isbn;
        const ean::Symbol s = ean::encode(r, ean::Patterns::standard());
        EXPECT_EQ(s.codeData, c.codeData);
        EXPECT_EQ(s.parityPattern, c.parity);
        EXPECT_EQ(s.modules(), c.modules);
    }
}

TEST(EANEncoder, CharactersStandWhereTheirModulesAre) {
    ean::Request r;
    r.data = "4006381333931";
    const ean::Symbol s = ean::encode(r, ean::Patterns::standard());
    // Twelve drawn characters: after the 3-module guard, seven modules each,
    // the 5-module centre guard between the halves.
    const std::vector<double> centres = s.characterCentres();
    ASSERT_EQ(centres.size(), 12u);
    EXPECT_DOUBLE_EQ(centres.front(), 3 + 3.5);
    EXPECT_DOUBLE_EQ(centres.at(5), 3 + 5 * 7 + 3.5);
    EXPECT_DOUBLE_EQ(centres.at(6), 3 + 6 * 7 + 5 + 3.5);
    EXPECT_DOUBLE_EQ(centres.back(), 95 - 3 - 3.5);
}

TEST(EANEncoder, FollowsTheRequestOnly) {
    // The ISBN rule follows the request's code type.
    ean::Request r;
    r.family = 3;
    r.expansion = family::Expansion::ISBN;
    r.data = "978-0-306-40615-7";
    r.isbn = {.isbn13 = true, .dual = true};
    const ean::Symbol s = ean::encode(r, ean::Patterns::standard());
    EXPECT_EQ(s.codeData, "9780306406157");
    // A dual ISBN's text carries the ISBN-10 body and its check character.
    EXPECT_EQ(s.hrcText, std::string("978-0-306-40615-7") + "0-306-40615-" + "2" + "9780306406157");
    // UPC-A with an add-on takes the add-on's number sets in the add-on pass only.
    ean::Request upc;
    upc.family = 4;
    upc.subType = 2;
    upc.data = "13";
    EXPECT_EQ(ean::encode(upc, ean::Patterns::standard()).parityPattern, "AAAAAA");
    upc.addonPass = true;
    EXPECT_EQ(ean::encode(upc, ean::Patterns::standard()).parityPattern, "AB");
}

}  // namespace
