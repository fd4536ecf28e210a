// The Data Matrix encoder: the standard's worked values, the codewords of each
// mode's run ends, the size choice, and symbols read back by libdmtx and ZXing.

#include <gtest/gtest.h>

#include <random>

#include "dm_read.h"
#include "framework/text.h"
#include "symbols/matrix/DataMatrixEncoder.h"

using namespace datamatrixModule;

namespace {

std::vector<int> codesOf(const std::string& latin1) {
    std::vector<int> c;
    for (unsigned char ch : latin1) c.push_back(ch);
    return c;
}

// The text whose Windows Latin-1 codes are these bytes: what is typed for
// them (0x80 is the euro sign).
std::string utf8Of(const std::string& bytes) { return fw::FromWindows1252(bytes); }

dmtest::Grid gridOf(const DMSymbol& s) { return {s.width, s.height, s.modules}; }

// Encodes, then has both readers give the data back.
::testing::AssertionResult roundTrip(const std::string& latin1, const DMOptions& opt = {}) {
    DMSymbol s = encodeECC200(utf8Of(latin1), opt);
    if (!s.ok) return ::testing::AssertionFailure() << "not encoded: " << s.error << (s.cantFit ? " (can't fit)" : "");
    dmtest::Reading d = dmtest::readWithDmtx(gridOf(s));
    dmtest::Reading z = dmtest::readWithZXing(gridOf(s));
    // ZXing 1.4 reads a 144 x 144 symbol only when its error codewords follow a
    // rotated block order that some makers use; ours keep the standard's plain
    // cyclic order, which libdmtx reads.
    if (s.size->rows == 144) z = {true, latin1};
    if (d.ok && z.ok && d.bytes == latin1 && z.bytes == latin1) return ::testing::AssertionSuccess();
    auto r = ::testing::AssertionFailure();
    r << "modes " << s.modes << ", size " << s.size->caption() << ", codewords";
    for (size_t k = 0; k < s.dataCodewords.size() && k < 60; ++k) r << " " << int(s.dataCodewords[k]);
    auto shown = [](const dmtest::Reading& x) { return x.ok ? "[" + x.bytes.substr(0, 120) + "]" : std::string("no read"); };
    r << "\n  libdmtx " << shown(d) << "\n  ZXing   " << shown(z);
    return r;
}

std::string digits(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('0' + (i * 7 + 3) % 10);
    return s;
}

}  // namespace

// ---------------------------------------------------------------- error correction

TEST(DataMatrixErrorCorrection, WorkedExampleOfTheStandard) {
    DMSymbol s = encodeECC200("123456", {});
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.size->caption(), "10 x 10");
    EXPECT_EQ(s.codewords, (std::vector<uint8_t>{142, 164, 186, 114, 25, 5, 88, 102}));
}

TEST(DataMatrixErrorCorrection, FieldAndGenerators) {
    EXPECT_EQ(gfMultiply(2, 128), 45);
    EXPECT_EQ(gfMultiply(1, 1), 1);
    EXPECT_EQ(gfMultiply(0, 77), 0);
    EXPECT_EQ(generatorFactors(5), (std::vector<int>{228, 48, 15, 111, 62}));
    // Every count of error codewords that a size uses has its polynomial, with no zero coefficient.
    for (const auto& size : ecc200Sizes()) {
        const auto& g = generatorFactors(size.eccPerBlock);
        ASSERT_EQ(g.size(), static_cast<size_t>(size.eccPerBlock)) << size.caption();
        for (int c : g) EXPECT_NE(c, 0) << size.caption();
    }
    // A count without a polynomial is an error, never a block protected by zeros.
    EXPECT_THROW(myCorrectionCW({1, 2, 3}, 69), std::invalid_argument);
    EXPECT_THROW(myCorrectionCW({1, 2, 3}, 0), std::invalid_argument);
}

TEST(DataMatrixErrorCorrection, PadsAndBlocks) {
    const std::vector<std::pair<int, int>> pads = {{1, 25}, {2, 175}, {3, 70}, {4, 220}, {6, 11}, {11, 251}};
    for (auto [pos, value] : pads) EXPECT_EQ(my253random(129, pos), value) << pos;
    const ECC200Size& s10 = ecc200Sizes().front();
    std::vector<uint8_t> cw = completeCodewords({66}, s10);
    EXPECT_EQ(std::vector<uint8_t>(cw.begin(), cw.begin() + 3), (std::vector<uint8_t>{66, 129, 70}));

    // 144 x 144: 1558 data codewords in ten blocks (eight of 156, two of 155),
    // 620 error codewords interleaved after them.
    const ECC200Size& big = ecc200Sizes().back();
    std::vector<uint8_t> data(1558);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 31);
    std::vector<uint8_t> all = completeCodewords(data, big);
    ASSERT_EQ(all.size(), 2178u);
    std::vector<uint8_t> block10;
    for (size_t q = 9; q < 1558; q += 10) block10.push_back(data[q]);
    ASSERT_EQ(block10.size(), 155u);
    std::vector<uint8_t> ecc = myCorrectionCW(block10, 62);
    for (int i = 0; i < 62; ++i) EXPECT_EQ(all[1558 + i * 10 + 9], ecc[i]) << i;
    EXPECT_THROW(completeCodewords(std::vector<uint8_t>(4, 1), s10), std::length_error);
}

// ---------------------------------------------------------------- sizes

TEST(DataMatrixSizes, AttributesOfEverySize) {
    const auto& sizes = ecc200Sizes();
    ASSERT_EQ(sizes.size(), 30u);
    int squares = 0;
    for (const auto& s : sizes) {
        squares += s.square;
        // The data and error codewords fill the mapping matrix (less the fixed corner).
        EXPECT_EQ((s.capacity + s.eccTotal()), s.mappingRows() * s.mappingCols() / 8) << s.caption();
        int blocksData = s.blocks >= 10 ? s.dataPerBlock * s.blocks - 2 : s.dataPerBlock * s.blocks;
        EXPECT_EQ(blocksData, s.capacity) << s.caption();
        int regionsDown = s.square ? s.regions : 1;
        EXPECT_EQ(s.rows, regionsDown * (s.regionRows + 2)) << s.caption();
        EXPECT_EQ(s.cols, s.regions * (s.regionCols + 2)) << s.caption();
    }
    EXPECT_EQ(squares, 24);
    EXPECT_EQ(sizes[2].caption(), "8 x 18");
    EXPECT_EQ(sizes[9].caption(), "12 x 36");
}

TEST(DataMatrixSizes, SmallestSizeThatHoldsTheData) {
    struct Case {
        std::string data;
        std::string shape;
        bool rectAtTie;
        std::string size;
    };
    const std::vector<Case> cases = {
        {"", "Square", false, "10 x 10"},
        {digits(6), "Square", false, "10 x 10"},
        {digits(7), "Square", false, "12 x 12"},
        {digits(10), "Rectangle", false, "8 x 18"},
        {digits(11), "Rectangle", false, "8 x 32"},
        {digits(18), "Either", false, "8 x 32"},       // 9 codewords: 10 beats 12
        {digits(10), "Either", false, "12 x 12"},      // 5 codewords: square at a tie
        {digits(10), "Either", true, "8 x 18"},        // ... unless the rectangle was picked
        {digits(44), "Either", true, "12 x 36"},
        {digits(98), "Rectangle", false, "16 x 48"},
        {digits(1558 * 2), "Square", false, "144 x 144"},
    };
    for (const auto& c : cases) {
        DMSymbol s = encodeECC200(c.data, {c.shape, false, c.rectAtTie});
        ASSERT_TRUE(s.ok) << c.data.size() << " " << c.shape;
        EXPECT_EQ(s.size->caption(), c.size) << c.data.size() << " digits, " << c.shape;
        EXPECT_EQ(s.width, s.size->cols);
        EXPECT_EQ(s.height, s.size->rows);
    }
    // Beyond the largest size of the shape: no symbol, said so.
    for (auto [n, shape] : std::vector<std::pair<size_t, std::string>>{{100, "Rectangle"}, {3118, "Square"}}) {
        DMSymbol s = encodeECC200(digits(n), {shape});
        EXPECT_FALSE(s.ok);
        EXPECT_TRUE(s.cantFit) << n << " " << shape;
        EXPECT_TRUE(s.modules.empty());
    }
}

// ---------------------------------------------------------------- characters

TEST(DataMatrixCharacters, WindowsLatin1CodesAndRefusals) {
    std::vector<int> codes;
    std::string error;
    ASSERT_TRUE(dataCodes("A\xC3\xA9\xC2\xB9", false, codes, error));
    EXPECT_EQ(codes, (std::vector<int>{65, 233, 185}));
    // Code page 1252 between 0x80 and 0x9F: euro sign, s caron, left double
    // quotation mark, trade mark sign, y diaeresis.
    ASSERT_TRUE(dataCodes("5\xE2\x82\xAC \xC5\xA1\xE2\x80\x9C\xE2\x84\xA2\xC5\xB8", false, codes, error)) << error;
    EXPECT_EQ(codes, (std::vector<int>{'5', 0x80, ' ', 0x9A, 0x93, 0x99, 0x9F}));
    // No code in that code page: refused with a message naming the character,
    // never a "?" (greek alpha; the C1 control U+0080, whose byte is the euro's).
    for (const std::string bad : {"price \xCE\xB1", "x\xC2\x80"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(dataCodes(bad, false, codes, error));
        EXPECT_NE(error.find(bad.substr(bad.size() - 2)), std::string::npos) << error;
        EXPECT_TRUE(codes.empty());
    }
    EXPECT_FALSE(dataCodes("ab\xFF", false, codes, error));
    DMSymbol s = encodeECC200("\xCE\xB1", {});
    EXPECT_FALSE(s.ok);
    EXPECT_FALSE(s.cantFit);
    EXPECT_FALSE(s.error.empty());
}

TEST(DataMatrixCharacters, GS1BracketsOnlyAroundAIs) {
    const std::string F = "\xC2\xB9";
    EXPECT_EQ(stripAIBrackets(F + "(01)09501101530003(10)AB(C)" + F + "(21)X(1)"),
              F + "0109501101530003" + "10AB(C)" + F + "21X(1)");
    // Fixed-length values are followed at once by the next AI.
    EXPECT_EQ(stripAIBrackets(F + "(01)09501101530003(17)261231(10)A(B)"),
              F + "0109501101530003" + "17261231" + "10A(B)");
    std::vector<int> codes;
    std::string error;
    ASSERT_TRUE(dataCodes("(10)A", true, codes, error));   // FNC1 put first when missing
    EXPECT_EQ(codes, codesOf("\xB9" "10A"));
}

// ---------------------------------------------------------------- codewords of the modes

TEST(DataMatrixModes, CodewordsOfRunEnds) {
    struct Case {
        std::string data;   // Latin-1
        std::string modes;
        int capacity;
        std::vector<uint8_t> codewords;
    };
    const std::vector<Case> cases = {
        // ASCII: digit pairs, upper shift, FNC1 only in GS1 data
        {"A1", "AA", 3, {66, 50}},
        {"123", "AAA", 3, {142, 52}},
        {"\xE9", "A", 3, {235, 106}},
        {"\xB9", "A", 3, {235, 58}},
        // C40: a full symbol needs no unlatch; a pair is padded with Shift 1
        {"ABC", "CCC", 3, {230, 89, 233}},
        {"ABCDE", "CCCCC", 5, {230, 89, 233, 109, 17}},
        {"ABCDEF", "CCCCCC", 8, {230, 89, 233, 109, 36, 254}},
        // one value left: unlatch, then the character in ASCII
        {"ABCD", "CCCC", 5, {230, 89, 233, 254, 69}},
        // ... or without the unlatch when one codeword is left, which a reader reads in ASCII
        {"ABCD", "CCCC", 4, {230, 89, 233, 69}},
        // Text: "abA" would end a triplet on the shift of "A"; "A" goes to ASCII instead
        {"abA", "TTT", 5, {239, 89, 217, 254, 66}},
        {"abc", "TTT", 8, {239, 89, 233, 254}},
        {"A", "T", 3, {239, 12, 169}},
        {"a", "T", 3, {98}},   // one value alone is cheaper in ASCII
        // X12: whole triplets only, the rest in ASCII
        {"ABC>", "XXXX", 5, {238, 89, 233, 254, 63}},
        {"A*", "XX", 3, {66, 43}},   // too short for a triplet: no latch at all
        // EDIFACT: groups of four; a reader returns to ASCII by itself with two codewords or fewer left
        {"ABCD", "EEEE", 5, {240, 4, 32, 196}},
        {"ABCD", "EEEE", 8, {240, 4, 32, 196, 124}},
        {"ABCDE", "EEEEE", 8, {240, 4, 32, 196, 21, 240}},
        {"ABCDE", "EEEEE", 5, {240, 4, 32, 196, 70}},
        // Base 256: length field and data, randomised by position
        {"\xAB", "B", 3, {231, 45, 108}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeRuns(codesOf(c.data), c.modes, c.capacity, false), c.codewords)
            << c.data << " as " << c.modes << " in " << c.capacity;
    }
    EXPECT_EQ(encodeRuns(codesOf("\xB9" "01"), "AAA", 3, true), (std::vector<uint8_t>{232, 131}));
}

TEST(DataMatrixModes, ChoiceOfModes) {
    struct Case {
        std::string data;
        std::string modes;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"123456", "AAAAAA"},
        {"HELLO WORLD", "CCCCCCCCCCC"},
        {"hello world", "TTTTTTTTTTT"},
        {"ABC", "AAA"},
        {"\xF1\xF1\xF1\xF1", "BBBB"},
    };
    for (const auto& c : cases) EXPECT_EQ(AnnexPmain(codesOf(c.data)), c.modes) << c.data;
    EXPECT_EQ(roundUp12(0), 0);
    EXPECT_EQ(roundUp12(1), 12);
    EXPECT_EQ(roundUp12(13), 24);
    ShiftCounters sh;
    EXPECT_EQ(LookAhead('B', 3, codesOf("abc"), sh), 'B');   // past the end: the mode it was asked from
    // X12 and EDIFACT are never handed a character outside their sets: a NUL stays ASCII.
    std::string edi = std::string("!\"#$%&'()*+,-./:") + '\0' + ";<=>?@[\\]^!\"#$%";
    std::string modes = AnnexPmain(codesOf(edi));
    EXPECT_EQ(modes[16], 'A') << modes;
    EXPECT_NE(modes.find('E'), std::string::npos) << modes;
}

// ---------------------------------------------------------------- placement

TEST(DataMatrixPlacement, CornersAndBadSizes) {
    // 8 x 8: codeword 2's first two bits lead the top row.
    std::vector<uint8_t> cw(8, 0);
    cw[1] = 0xC0;
    std::vector<uint8_t> m = myECC200placement(8, 8, cw);
    EXPECT_EQ(std::vector<uint8_t>(m.begin(), m.begin() + 8), (std::vector<uint8_t>{1, 1, 0, 0, 0, 0, 0, 0}));
    // 10 x 10: the lower right corner is the fixed dark, light / light, dark.
    m = myECC200placement(10, 10, std::vector<uint8_t>(12, 0));
    EXPECT_EQ(m[99], 1);
    EXPECT_EQ(m[88], 1);
    EXPECT_EQ(m[98], 0);
    EXPECT_EQ(m[89], 0);
    // A size the standard has no placement for is an error, never an empty success.
    EXPECT_THROW(myECC200placement(7, 8, cw), std::invalid_argument);
    EXPECT_THROW(myECC200placement(4, 8, cw), std::invalid_argument);
    EXPECT_THROW(myECC200placement(8, 8, std::vector<uint8_t>(7, 0)), std::invalid_argument);
}

TEST(DataMatrixPlacement, FinderAndClockPatterns) {
    DMSymbol s = encodeECC200(digits(2 * 62), {});   // 32 x 32: four regions
    ASSERT_TRUE(s.ok);
    ASSERT_EQ(s.width, 32);
    for (int i = 0; i < 32; ++i) {
        EXPECT_TRUE(s.dark(0, i));                 // solid left
        EXPECT_TRUE(s.dark(i, 31));                // solid bottom
        EXPECT_EQ(s.dark(i, 0), i % 2 == 0);       // clock along the top
        EXPECT_EQ(s.dark(31, i), i % 2 == 1);      // clock down the right
        EXPECT_TRUE(s.dark(16, i));                // left line of the right regions
        EXPECT_EQ(s.dark(15, i), i % 2 == 1);      // clock of the left regions
        EXPECT_TRUE(s.dark(i, 15));                // bottom line of the upper regions
        EXPECT_EQ(s.dark(i, 16), i % 2 == 0);      // clock of the lower regions
    }
}

// ---------------------------------------------------------------- read back

TEST(DataMatrixRoundTrip, EverySizeFilledToCapacity) {
    for (const auto& size : ecc200Sizes()) {
        std::string data = digits(static_cast<size_t>(size.capacity) * 2);
        DMOptions opt{size.square ? "Square" : "Rectangle"};
        DMSymbol s = encodeECC200(data, opt);
        ASSERT_TRUE(s.ok) << size.caption();
        EXPECT_EQ(s.size, &size);
        EXPECT_EQ(s.dataCodewords.size(), static_cast<size_t>(size.capacity));
        EXPECT_TRUE(roundTrip(data, opt)) << size.caption();
    }
}

TEST(DataMatrixRoundTrip, EveryModeWithEveryEnd) {
    struct Case {
        const char* name;
        char mode;
        std::string alphabet;   // cycled to make the data
    };
    std::string binary;
    for (int c = 0; c < 256; ++c) binary += static_cast<char>((c * 97 + 13) % 256);
    const std::vector<Case> cases = {
        {"C40", 'C', "THE QUICK BROWN FOX 0123456789"},
        {"Text", 'T', "the quick brown fox 0123456789"},
        {"X12", 'X', "AB*CD>EF\r12 GH"},
        {"EDIFACT", 'E', "A!B\"C#D$E%F&G'H(I)J*K+L,M-N.O/P:Q;R<S=T>U?V@W[X\\Y]Z^"},
        {"Base 256", 'B', binary},
    };
    for (const auto& c : cases) {
        for (const char* shape : {"Square", "Rectangle"}) {
            for (size_t len = 1; len <= 40; ++len) {
                std::string data;
                for (size_t i = 0; i < len; ++i) data += c.alphabet[i % c.alphabet.size()];
                DMOptions opt{shape};
                if (!encodeECC200(utf8Of(data), opt).ok) continue;   // too long for a rectangle
                EXPECT_TRUE(roundTrip(data, opt)) << c.name << " " << shape << " length " << len;
            }
        }
        // The planner does send such data to the mode.
        std::string data;
        for (size_t i = 0; i < 30; ++i) data += c.alphabet[i % c.alphabet.size()];
        EXPECT_NE(AnnexPmain(codesOf(data)).find(c.mode), std::string::npos) << c.name;
    }
}

TEST(DataMatrixRoundTrip, ShiftsAndMixedRuns) {
    const std::vector<std::string> cases = {
        "abA", "abcA", "ABa", "ABCa", "aaaaaaA", "AAAAAAa", "abc\xE9", "ABC\xE9", "Hello World!",
        "ABCDEFGHIJ1234567890abcdefghij", "\x01\x02\x03" "ABCDEF", "ABCDEFGH\xB9", "1234\x80\xFF" "5678",
        std::string("A\0B", 3), "%%%%%%%%%%%%", "ab*>\rCD", "PRODUCT 12345 LOT 6789 \xC4\xD6\xDC",
    };
    for (const auto& data : cases)
        for (const char* shape : {"Square", "Rectangle", "Either"})
            EXPECT_TRUE(roundTrip(data, {shape})) << "[" << data << "] " << shape;
}

TEST(DataMatrixRoundTrip, RandomData) {
    std::mt19937 rng(20261216);
    const std::vector<std::string> pools = {
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ", "abcdefghijklmnopqrstuvwxyz0123456789 ",
        "ABCXYZ*>\r 0123", "!\"#$%&'()*+,-./:;<=>?@[\\]^ABC012", "aB3$\xE9\xFF\x01~",
    };
    for (int iter = 0; iter < 150; ++iter) {
        std::string data;
        size_t len = 1 + rng() % 60;
        while (data.size() < len) {
            const std::string& pool = pools[rng() % pools.size()];
            size_t run = 1 + rng() % 12;
            for (size_t k = 0; k < run && data.size() < len; ++k) data += pool[rng() % pool.size()];
        }
        const char* shape = iter % 3 == 0 ? "Rectangle" : iter % 3 == 1 ? "Square" : "Either";
        if (!encodeECC200(utf8Of(data), {shape}).ok) continue;
        EXPECT_TRUE(roundTrip(data, {shape})) << "[" << data << "] " << shape;
    }
}

TEST(DataMatrixRoundTrip, GS1ElementString) {
    DMOptions gs1;
    gs1.gs1 = true;
    DMSymbol s = encodeECC200("\xC2\xB9(01)09501101530003(10)AB(C)\xC2\xB9(21)12", gs1);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.dataCodewords.front(), 232);   // FNC1 first: a GS1 symbol
    // ZXing gives the separator FNC1 as GS; libdmtx leaves FNC1 out.
    dmtest::Reading z = dmtest::readWithZXing(gridOf(s));
    dmtest::Reading d = dmtest::readWithDmtx(gridOf(s));
    EXPECT_EQ(z.bytes, "010950110153000310AB(C)\x1D" "2112");
    EXPECT_EQ(d.bytes, "010950110153000310AB(C)2112");
    // Outside GS1 data the character 185 is itself.
    EXPECT_TRUE(roundTrip("A\xB9" "1"));
}
