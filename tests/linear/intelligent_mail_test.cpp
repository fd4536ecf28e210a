// The Intelligent Mail encoder against the four worked examples of USPS-B-3200
// (no routing code, and routing codes of 5, 9 and 11 digits): binary value,
// frame check, codewords, characters and the 65 bars, exactly. Also the
// decimal-string arithmetic, the frame check and the character tables on their
// own, and the data the encoder refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbols/linear/IntelligentMailCharacters.h"
#include "resources/ResourceText.h"
#include "symbols/linear/IntelligentMailTables.h"

using namespace BarPatternModule;

namespace {

// The standard writes the bars T, A, D, F.
std::string letters(std::string standard) {
    for (char& c : standard) c = c == 'T' ? 't' : c == 'A' ? 'a' : c == 'D' ? 'd' : 'h';
    return standard;
}

struct Example {
    std::string data;
    std::string hex;
    uint64_t fcs;
    std::vector<int64_t> codewords;   // after the orientation and frame check steps
    std::vector<int64_t> characters;  // after the complement step
    std::string bars;
};

TEST(IntelligentMail, WorkedExamplesOfTheStandard) {
    const std::vector<Example> examples = {
        {"01234567094987654321",
         "00000000001122103B5C2004B1",
         0x051,
         {0, 0, 0, 0, 559, 202, 508, 451, 124, 34},
         {0x1FE0, 0x001F, 0x001F, 0x001F, 0x0ADB, 0x01A3, 0x1BC3, 0x1838, 0x012B, 0x0076},
         "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
        {"0123456709498765432101234",
         "0000000D138A87BAB5CF3804B1",
         0x065,
         {0, 0, 15, 14, 290, 567, 385, 48, 388, 666},
         {0x1FE0, 0x001F, 0x02BF, 0x0057, 0x0255, 0x18DB, 0x1B17, 0x009D, 0x030B, 0x0583},
         "DTTAFADDTTFTDTFTFDTDDADADAFADFATDDFTAAAFDTTADFAAATDFDTDFADDDTDFFT"},
        {"01234567094987654321012345678",
         "000202BDC097711204D21804B1",
         0x606,
         {659, 110, 1113, 1363, 198, 413, 470, 468, 1333, 1026},
         {0x1154, 0x1F07, 0x01FE, 0x0110, 0x019A, 0x1298, 0x03A2, 0x03A1, 0x0084, 0x14EE},
         "ADFTTAFDTTTTFATTADTAAATFTFTATDAAAFDDADATATDTDTTDFDTDATADADTDFFTFA"},
        {"0123456709498765432101234567891",
         "016907B2A24ABC16A2E5C004B1",
         0x751,
         {673, 787, 607, 1022, 861, 19, 816, 1294, 35, 602},
         {0x0DCB, 0x085C, 0x08E4, 0x0B06, 0x06DD, 0x1740, 0x17C6, 0x1200, 0x123F, 0x1B2B},
         "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.data);
        const IMEncoding r = encodeIntelligentMail(e.data);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.hex, e.hex);
        EXPECT_EQ(r.fcs, e.fcs);
        EXPECT_EQ(r.codewords, e.codewords);
        EXPECT_EQ(r.characters, e.characters);
        EXPECT_EQ(r.bars, letters(e.bars));
    }
}

TEST(IntelligentMail, NineDigitMailerAndEdgeValues) {
    // The split of mailer and serial changes no bar: the first 20 digits count.
    EXPECT_EQ(encodeIntelligentMail("01234912345678654321").bars.size(), 65u);
    // The routing code 00000 is the routing value 1, not "no routing code".
    EXPECT_EQ(RoutingCodeTKD("00000"), 1);
    EXPECT_NE(encodeIntelligentMail("0123456709498765432100000").bars,
              encodeIntelligentMail("01234567094987654321").bars);
    EXPECT_EQ(RoutingCodeTKD("123"), 0);
    EXPECT_EQ(RoutingCodeTKD("99999999999"), 99999999999 + 1000000000 + 100000 + 1);
    // Twenty zeros: binary value 0, frame check of 26 zeros (bit 10 set), A = 659.
    const IMEncoding z = encodeIntelligentMail(std::string(20, '0'));
    ASSERT_TRUE(z.ok);
    EXPECT_EQ(z.hex, std::string(26, '0'));
    EXPECT_EQ(z.codewords, (std::vector<int64_t>{659, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(IntelligentMail, DataThatMakesNoSymbolIsRefusedWithAMessage) {
    const std::vector<std::string> bad = {
        "0123456709498765432",        // too short
        "012345670949876543210123",   // routing code of 4 digits
        "0123456709498765432A",       // not a digit
        "01234567094987654321 1234",  // a blank
        "05234567094987654321",       // barcode identifier's 2nd digit above 4
    };
    for (const std::string& d : bad) {
        const IMEncoding r = encodeIntelligentMail(d);
        EXPECT_FALSE(r.ok) << d;
        EXPECT_FALSE(r.error.empty()) << d;
        EXPECT_TRUE(r.bars.empty()) << d;
    }
    // A damaged bar table refuses too, rather than drawing wrong bars.
    EXPECT_FALSE(encodeIntelligentMail("01234567094987654321", {}).ok);
    EXPECT_TRUE(readIMBarTable("A,1,B,2\n").empty());
    EXPECT_EQ(CodeWord2CharTKD(1365), -1);
}

TEST(IntelligentMail, CharacterAndBarTables) {
    const auto& five = fiveOfThirteen();
    const auto& two = twoOfThirteen();
    ASSERT_EQ(five.size(), 1287u);
    ASSERT_EQ(two.size(), 78u);
    EXPECT_EQ(five.at(0), 0x001F);
    EXPECT_EQ(five.at(1), 0x1F00);
    for (int v : five) EXPECT_EQ(__builtin_popcount(unsigned(v)), 5);
    for (int v : two) EXPECT_EQ(__builtin_popcount(unsigned(v)), 2);
    EXPECT_EQ(CodeWord2CharTKD(1286), five.at(1286));
    EXPECT_EQ(CodeWord2CharTKD(1364), two.at(77));
    // The resource: 65 bars, every character bit used exactly once.
    const auto table = readIMBarTable(res::_x_IMBarChar::IMBarChar());
    ASSERT_EQ(table.size(), 65u);
    std::vector<int> uses(130, 0);
    for (const auto& b : table) {
        ++uses.at(size_t(b.descChar * 13 + b.descBit));
        ++uses.at(size_t(b.ascChar * 13 + b.ascBit));
    }
    for (int u : uses) EXPECT_EQ(u, 1);
    // Letters in either case read alike.
    std::string lower = res::_x_IMBarChar::IMBarChar();
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(encodeIntelligentMail("01234567094987654321", readIMBarTable(lower)).bars,
              encodeIntelligentMail("01234567094987654321").bars);
}

// The program draws from the application's tables, read from the shipped
// files: they must be the standard's, entry for entry.
TEST(IntelligentMail, ApplicationTablesAreTheStandards) {
    ASSERT_TRUE(APP::myThirteenArrayPopulate());
    const auto& five = fiveOfThirteen();
    const auto& two = twoOfThirteen();
    for (size_t n = 0; n < 1287; ++n) ASSERT_EQ(APP::FiveofThirteenArray.at(n), std::to_string(five.at(n))) << n;
    for (size_t n = 0; n < 78; ++n) ASSERT_EQ(APP::TwoofThirteenArray.at(n), std::to_string(two.at(n))) << n;
    for (int64_t c : {int64_t(0), int64_t(1286), int64_t(1287), int64_t(1364)})
        EXPECT_EQ(CodeWord2CharTKD(c), standardCharacter(c)) << c;
}

TEST(DecimalStrings, DivisionDoublingAndHexadecimal) {
    struct Div {
        const char *dividend, *divisor, *result;
    };
    const std::vector<Div> divisions = {
        {"1625", "16", "101\t9"},     {"1700", "16", "106\t4"},
        {"100", "16", "6\t4"},        {"1605", "16", "100\t005"},
        {"27301", "1365", "20\t01"},  {"13660", "1365", "10\t10"},
        {"16", "16", "1\t0"},         {"1365", "1365", "1\t0"},
        {"636", "636", "1\t0"},       {"15", "16", "0\t15"},
        {"0", "636", "0\t0"},         {"", "636", "0\t"},
        {"0001400", "1365", "1\t35"}, {"00000000000000000015", "16", "0\t00000000000000000015"},
    };
    for (const Div& d : divisions) EXPECT_EQ(myLongMod(d.dividend, d.divisor), d.result) << d.dividend;
    for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"999", "1998"}, {"50", "100"}, {"005", "010"}, {"0", "0"}, {"", ""}})
        EXPECT_EQ(myLongAdd(in), out) << in;
    for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"256", "100"},
             {"4096", "1000"},
             {"16", "10"},
             {"5", "5"},
             {"0", "0"},
             {"5070602400912917605986812821503", "3FFFFFFFFFFFFFFFFFFFFFFFFF"}})
        EXPECT_EQ(myLongConvert(in), out) << in;
}

TEST(DecimalStrings, FrameCheckAndComplement) {
    EXPECT_EQ(myCRCCalc(std::string(26, '0')), 0x6E0u);
    EXPECT_EQ(myCRCCalc(std::string(26, 'F')), 0x7BEu);
    EXPECT_EQ(myCRCCalc("3F" + std::string(24, 'F')), 0x7BEu);
    EXPECT_EQ(myCRCCalc("0000000d138a87bab5cf3804b1"), 0x065u);
    EXPECT_EQ(myNegate(0), 8191);
    EXPECT_EQ(myNegate(31), 8160);
    EXPECT_EQ(myNegate(8160), 31);
    EXPECT_EQ(myNegate(8192), 8191);
}

}  // namespace
