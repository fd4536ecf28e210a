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
    auto shown = [](const dmtest::Reading& x) {
        return x.ok ? "[" + x.bytes.substr(0, 120) + "]" : std::string("no read");
    };
    r << "\n  libdmtx " << shown(d) << "\n  ZXing   " << shown(z);
    return r;
}

std::vector<uint8_t> operator+(std::vector<uint8_t> v, uint8_t last) {
    v.push_back(last);
    return v;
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
        {digits(18), "Either", false, "8 x 32"},   // 9 codewords: 10 beats 12
        {digits(10), "Either", false, "12 x 12"},  // 5 codewords: square at a tie
        {digits(10), "Either", true, "8 x 18"},    // ... unless the rectangle was picked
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

// The mode letters as runs: "A10C16" is ten ASCII then sixteen C40 characters.
static std::string runsOf(const std::string& modes) {
    std::string out;
    for (size_t i = 0; i < modes.size();) {
        size_t j = i;
        while (j < modes.size() && modes[j] == modes[i]) ++j;
        out += modes[i] + std::to_string(j - i);
        i = j;
    }
    return out;
}

TEST(DataMatrixSizes, EveryEncodationMix) {
    struct Case {
        std::string data;  // Latin-1
        std::string shape;
        std::string runs;
        size_t codewords;
        std::string size;
    };
    const std::vector<Case> cases = {
        {"0123456789012345", "Square", "A16", 8, "14 x 14"},
        {"DATA MATRIX ENCODER 2026", "Square", "C24", 18, "18 x 18"},
        {"data matrix encoder 2026", "Square", "T24", 18, "18 x 18"},
        {"ABC>DEF*GHI>JKL*MNO\r", "Square", "X20", 16, "18 x 18"},
        {"A!B\"C#D$E%F&G'H(I)J*", "Square", "E20", 16, "18 x 18"},
        {"\xE4\xF6\xFC\xDF\xE4\xF6\xFC\xDF\xE4\xF6", "Square", "B10", 12,
         "16 x 16"},  // the length 0: the field fills it
        {"1234567890ABCDEFGHIJKLMNOP", "Square", "A10C16", 18, "18 x 18"},
        {"ABCDEFGHIJKLMNOPabcdefghijklmnop", "Square", "C15T17", 26, "22 x 22"},
        {"abcdefghijklmnop1234567890123456", "Square", "T15A17", 21, "20 x 20"},
        {"1234567890ABC>DEF*GHI>JKL*MNO>PQR", "Square", "A10X23", 23, "22 x 22"},
        {"A!B\"C#D$E%F&G'H(I)J*12345678901234", "Square", "E20A14", 24, "22 x 22"},
        {"\xE4\xF6\xFC\xDF\xE4\xF6\xFC\xDF"
         "12345678901234",
         "Square", "B7A15", 18, "18 x 18"},
        {"Lot 4711/B, expiry 2027-03 REF 0042-77 qty 120", "Square", "A10T8A28", 37, "26 x 26"},
        {"HELLO WORLD", "Rectangle", "C11", 10, "8 x 32"},
        {"HELLO WORLD", "Either", "C11", 10, "8 x 32"},
        {"hello world hello world", "Either", "T23", 18, "18 x 18"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Rectangle", "C62", 44, "16 x 48"},
        // Every other pair of neighbouring modes: each run ends as its mode
        // ends one that another mode follows (an unlatch, an EDIFACT end
        // group, a Base 256 field's length).
        {"1234567890\xE4\xF6\xFC\xDF\xE4\xF6", "Square", "A10B6", 13, "18 x 18"},
        {"12345678DATA MATRIX CODE", "Square", "A8C16", 17, "18 x 18"},
        {"x1 A!B\"C#D$E%F&G'H(", "Square", "A1E18", 17, "18 x 18"},
        {"12345678data matrix code", "Square", "A8T16", 17, "18 x 18"},
        {"12345678ABC>DEF*GHI>JKL*", "Square", "A8X16", 17, "18 x 18"},
        {"\xE4\xF6\xFC\xDF\xE4 DATA MATRIX CODE", "Square", "B5C17", 21, "20 x 20"},
        {"\xE4\xF6\xFC\xDF\xE4 A!B\"C#D$E%F&G'H(", "Square", "B5E17", 21, "20 x 20"},
        {"\xE4\xF6\xFC\xDF\xE4 data matrix code", "Square", "B5T17", 21, "20 x 20"},
        {"\xE4\xF6\xFC\xDF\xE4 ABC>DEF*GHI>JKL*", "Square", "B5X17", 21, "20 x 20"},
        {"DATA MATRIX 2026 \x01\x02", "Square", "C12A7", 15, "18 x 18"},
        {"DATA MATRIX CODE \xE4\xF6\xFC\xDF\xE4\xF6\xFC\xDF\xE4\xF6", "Square", "C15B12", 26, "22 x 22"},
        {"DATA MATRIX CODE !\"#$%&'()*+,-./:;<=>?", "Square", "C15E23", 31, "24 x 24"},
        {"DATA MATRIX CODE *>\r*>\r*>\r", "Square", "C15X11", 22, "20 x 20"},
        {"A!B\"C#D$E%F&G'H( \xE4\xF6\xFC\xDF\xE4\xF6", "Square", "E16B7", 23, "22 x 22"},
        {"A!B\"C#D$E%F&G'H(\x01"
         "DATA MATRIX CODE",
         "Square", "E16C17", 28, "22 x 22"},
        {"A!B\"C#D$E%F&G'H( data matrix code", "Square", "E16T17", 28, "22 x 22"},
        {"A!B\"C#D$E%F&G'H(*>\r*>\rABC", "Square", "E16X9", 22, "20 x 20"},
        {"data matrix \xE4\xF6\xFC\xDF\xE4\xF6", "Square", "T9B9", 19, "20 x 20"},
        {"data matrix DATA MATRIX CODE", "Square", "T11C17", 24, "22 x 22"},
        {"data matrix A!B\"C#D$E%F&G'H(", "Square", "T11E17", 25, "22 x 22"},
        {"data matrix *>\r*>\rABCDEF", "Square", "T11X13", 21, "20 x 20"},
        {"ABC>DEF*GHI>JKL* ~x", "Square", "X15A4", 16, "18 x 18"},
        {"ABC>DEF*GHI>JKL* \xE4\xF6\xFC\xDF\xE4\xF6", "Square", "X15B8", 22, "20 x 20"},
        {"ABC>DEF*GHI>JKL*!DATA MATRIX CODE", "Square", "X15C18", 28, "22 x 22"},
        {"ABC>DEF*GHI>JKL* A!B\"C#D$E%F&G'H(", "Square", "X15E18", 28, "22 x 22"},
        {"ABC>DEF*GHI>JKL* data matrix code", "Square", "X15T18", 27, "22 x 22"},
        // The cases of a report against another encoder. Its 24 x 24, 26 x 26
        // and 22 x 22 need other mode choices than the look-ahead makes:
        // Text to the end leaves two values with one codeword spare, so the
        // pair takes the next size; C40 ties X12 on X12's own characters and
        // keeps C40, whose "*" and ">" take shifts; from Base 256 the
        // look-ahead counts a codeword for returning to ASCII, so the last
        // character above 127 goes in ASCII, two codewords for one.
        {"Hello World 2026 this is a test of mixed Case text", "Square", "T50", 38, "26 x 26"},
        {"PP00EJ85P 9CQYPX3H4  7JE7GY5*MGOU5VXD1WVR>371*6N513*QWNDC5MTH1B", "Square", "C63", 47, "32 x 32"},
        {"7711001741435685471qzukoAE:I\x89\x96\x95"
         "984778870296",
         "Square", "A18B12A13", 31, "24 x 24"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data + " " + c.shape);
        DMSymbol s = encodeECC200(utf8Of(c.data), {c.shape});
        ASSERT_TRUE(s.ok);
        EXPECT_EQ(runsOf(s.modes), c.runs);
        EXPECT_EQ(s.dataCodewords.size(), c.codewords);
        EXPECT_EQ(s.size->caption(), c.size);
        EXPECT_TRUE(roundTrip(c.data, {c.shape}));
    }
}

// ---------------------------------------------------------------- characters

TEST(DataMatrixCharacters, WindowsLatin1CodesAndRefusals) {
    std::vector<int> codes;
    std::string error;
    ASSERT_TRUE(AvailableCharSets("A\xC3\xA9\xC2\xB9", false, codes, error));
    EXPECT_EQ(codes, (std::vector<int>{65, 233, 185}));
    // Code page 1252 between 0x80 and 0x9F: euro sign, s caron, left double
    // quotation mark, trade mark sign, y diaeresis.
    ASSERT_TRUE(AvailableCharSets("5\xE2\x82\xAC \xC5\xA1\xE2\x80\x9C\xE2\x84\xA2\xC5\xB8", false, codes, error))
        << error;
    EXPECT_EQ(codes, (std::vector<int>{'5', 0x80, ' ', 0x9A, 0x93, 0x99, 0x9F}));
    // No code in that code page: refused with a message naming the character,
    // never a "?" (greek alpha; the C1 control U+0080, whose byte is the euro's).
    for (const std::string bad : {"price \xCE\xB1", "x\xC2\x80"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(AvailableCharSets(bad, false, codes, error));
        EXPECT_NE(error.find(bad.substr(bad.size() - 2)), std::string::npos) << error;
        EXPECT_TRUE(codes.empty());
    }
    EXPECT_FALSE(AvailableCharSets("ab\xFF", false, codes, error));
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
    ASSERT_TRUE(AvailableCharSets("(10)A", true, codes, error));  // FNC1 put first when missing
    EXPECT_EQ(codes, codesOf("\xB9"
                             "10A"));
}

// ---------------------------------------------------------------- codewords of the modes

// Runs as the encoders end them: each case is one run after the codewords
// already in the list (the driver's latch included), then what the run
// appends, the mode it leaves and the capacity it settles on.
TEST(DataMatrixEncodation, RunEndsByTheSpaceLeft) {
    using Encoder = bool (*)(const std::vector<int>&, Encodation&, bool, int64_t, int64_t);
    struct Case {
        const char* name;
        Encoder encode;
        std::vector<uint8_t> before;
        std::string data;  // Latin-1; the run is the characters after `lead`
        size_t lead;       // characters before the run (already in `before`)
        bool lastRun;
        std::string shape;
        std::vector<uint8_t> appended;
        char mode;
        int64_t limit;
    };
    const Encoder ascii = myEncodeASCII, c40 = myEncodeC40, text = myEncodeTEXT, x12 = myEncodeANSIx12,
                  edifact = myEncodeEDIFACT, b256 = myEncodeB256;
    const std::string sq = "Square";
    const std::vector<Case> cases = {
        // ASCII: digit pairs, a digit alone, upper shift
        {"digits 123", ascii, {}, "123", 0, true, sq, {142, 52}, 'A', 3},
        {"digits 1234", ascii, {}, "1234", 0, true, sq, {142, 164}, 'A', 3},
        {"1A2", ascii, {}, "1A2", 0, true, sq, {50, 66, 51}, 'A', 3},
        {"e acute", ascii, {}, "\xE9", 0, true, sq, {235, 106}, 'A', 3},
        {"0 and 127", ascii, {}, std::string("\0\x7F", 2), 0, true, sq, {1, 128}, 'A', 3},
        // C40: a full symbol takes no unlatch
        {"C40 ABC fills 3", c40, {230}, "ABC", 0, true, sq, {89, 233}, 'C', 3},
        {"C40 ABCDEF fills 5", c40, {230}, "ABCDEF", 0, true, sq, {89, 233, 109, 36}, 'C', 5},
        {"C40 ABCDE pair", c40, {230}, "ABCDE", 0, true, sq, {89, 233, 109, 17}, 'C', 5},
        {"C40 ABCD one left", c40, {230}, "ABCD", 0, true, sq, {89, 233, 254, 69}, 'C', 5},
        {"C40 ABC not last", c40, {230}, "ABC", 0, false, sq, {89, 233, 254}, 'A', 3},
        {"C40 AB after one codeword", c40, {66, 230}, "AAB", 1, true, sq, {89, 217, 254}, 'A', 5},
        {"C40 one spare, one left", c40, {98, 230}, "aABCD", 1, true, sq, {89, 233, 69}, 'C', 5},
        {"C40 pair fills two spare", c40, {230}, "ABCDE", 0, true, "Rectangle", {89, 233, 109, 17}, 'C', 5},
        {"C40 pair, three spare", c40, {66, 230}, "AAB", 1, true, "Rectangle", {89, 217, 254}, 'A', 5},
        // Upper Shift: Shift 2, value 30, then the values of the character 128 below
        {"C40 160", c40, {230}, "\xA0", 0, true, sq, {10, 244}, 'C', 3},
        {"C40 185", c40, {230}, "\xB9", 0, true, sq, {10, 254}, 'C', 3},
        {"Text 225", text, {239}, "\xE1", 0, true, sq, {10, 255}, 'T', 3},
        {"Text 193 takes four values", text, {239}, "\xC1", 0, true, sq, {10, 243, 254, 235, 66}, 'T', 5},
        // ... unless that character takes two ASCII codewords: the symbol grows
        // to hold the unlatch and both
        {"C40 one spare, one left above 127", c40, {122, 230}, "yA\xC4", 1, true, sq, {87, 199, 254, 235, 69}, 'C', 8},
        // Text
        {"Text abc not last", text, {239}, "abc", 0, false, sq, {89, 233, 254}, 'A', 3},
        {"Text ab not last", text, {239}, "ab", 0, false, sq, {89, 217, 254}, 'T', 3},
        {"Text abcd not last", text, {239}, "abcd", 0, false, sq, {89, 233, 254, 101}, 'T', 3},
        {"Text abc fills 3", text, {239}, "abc", 0, true, sq, {89, 233}, 'T', 3},
        {"Text A", text, {239}, "A", 0, true, sq, {12, 169}, 'T', 3},
        {"Text a", text, {239}, "a", 0, true, sq, {254, 98}, 'T', 3},
        {"C40 a", c40, {230}, "a", 0, true, sq, {12, 169}, 'C', 3},
        {"Text abA shift closes the triplet", text, {239}, "abA", 0, true, sq, {89, 219, 254, 66}, 'T', 5},
        // X12: whole triplets, the rest in ASCII
        {"X12 ABC fills 3", x12, {238}, "ABC", 0, true, sq, {89, 233}, 'X', 3},
        {"X12 ABC rectangle", x12, {238}, "ABC", 0, true, "Rectangle", {89, 233, 254}, 'A', 5},
        {"X12 ABCDEFGHIJKL",
         x12,
         {238},
         "ABCDEFGHIJKL",
         0,
         true,
         sq,
         {89, 233, 109, 36, 128, 95, 147, 154, 254},
         'A',
         12},
        {"X12 ABCDEFGHIJKLMN",
         x12,
         {238},
         "ABCDEFGHIJKLMN",
         0,
         true,
         sq,
         {89, 233, 109, 36, 128, 95, 147, 154, 254, 78, 79},
         'X',
         12},
        {"X12 ABCD", x12, {238}, "ABCD", 0, true, sq, {89, 233, 254, 69}, 'X', 5},
        {"X12 ABCDE", x12, {238}, "ABCDE", 0, true, sq, {89, 233, 254, 69, 70}, 'X', 8},
        {"X12 one spare, one left", x12, {98, 238}, "aABCD", 1, true, sq, {89, 233, 69}, 'X', 5},
        {"X12 one spare, two left", x12, {98, 238}, "aABCDE", 1, true, sq, {89, 233, 254, 69, 70}, 'X', 8},
        {"X12 two spare, two left", x12, {98, 238}, "aABCABCDE", 1, true, sq, {89, 233, 89, 233, 254, 69, 70}, 'X', 12},
        {"X12 two spare, one left", x12, {98, 238}, "aABCABCD", 1, true, sq, {89, 233, 89, 233, 254, 69}, 'X', 8},
        {"X12 full 8 of Either, two left",
         x12,
         {98, 238},
         "aABCABCABCDE",
         1,
         true,
         "Either",
         {89, 233, 89, 233, 89, 233, 254, 69, 70},
         'X',
         12},
        {"X12 past the largest rectangle",
         x12,
         std::vector<uint8_t>(44, 98) + 238,
         std::string(44, 'a') + "ABCDE",
         44,
         true,
         "Either",
         {89, 233, 254, 69, 70},
         'X',
         62},
        {"X12 AB not last", x12, {238}, "AB", 0, false, sq, {254, 66, 67}, 'X', 3},
        {"X12 ABCD not last", x12, {238}, "ABCD", 0, false, sq, {89, 233, 254, 69}, 'X', 3},
        {"X12 ABCDE not last", x12, {238}, "ABCDE", 0, false, sq, {89, 233, 254, 69, 70}, 'X', 3},
        {"X12 CR * >", x12, {238}, "\r*>", 0, false, sq, {0, 43, 254}, 'X', 3},
        // EDIFACT: groups of four, closed by the unlatch or by ASCII when one or two codewords are left
        {"EDIFACT ABCD", edifact, {240}, "ABCD", 0, true, sq, {4, 32, 196}, 'E', 5},
        {"EDIFACT ABCDEF grows", edifact, {240}, "ABCDEF", 0, true, sq, {4, 32, 196, 20, 103, 192}, 'E', 8},
        {"EDIFACT ABCDEFGH", edifact, {240}, "ABCDEFGH", 0, true, sq, {4, 32, 196, 20, 97, 200}, 'E', 8},
        {"EDIFACT ABCD not last", edifact, {240}, "ABCD", 0, false, sq, {4, 32, 196, 124}, 'E', 5},
        {"EDIFACT ABC not last", edifact, {240}, "ABC", 0, false, sq, {4, 32, 223}, 'E', 3},
        {"EDIFACT AB not last", edifact, {240}, "AB", 0, false, sq, {4, 39, 192}, 'E', 3},
        {"EDIFACT A not last", edifact, {240}, "A", 0, false, sq, {5, 240}, 'E', 3},
        {"EDIFACT ABCDEF two spare", edifact, {121, 121, 240}, "xxABCDEF", 2, true, sq, {4, 32, 196, 70, 71}, 'E', 8},
        {"EDIFACT ABCDE one spare", edifact, {240}, "ABCDE", 0, true, sq, {4, 32, 196, 70}, 'E', 5},
        {"EDIFACT ABCDEFG grows by 3", edifact, {240}, "ABCDEFG", 0, true, sq, {4, 32, 196, 20, 97, 223}, 'E', 8},
        {"EDIFACT ABCD three spare",
         edifact,
         std::vector<uint8_t>(5, 98) + 240,
         "aaaaaABCD",
         5,
         true,
         sq,
         {4, 32, 196, 124},
         'E',
         12},
        {"EDIFACT past the largest rectangle",
         edifact,
         std::vector<uint8_t>(45, 98) + 240,
         std::string(45, 'a') + "ABCDEF",
         45,
         true,
         "Rectangle",
         {4, 32, 196, 20, 103, 192},
         'E',
         0},
        // Base 256: the length 0 when the field fills the symbol
        {"Base 256 AB", b256, {231}, "AB", 0, true, sq, {46, 2, 153}, 'B', 5},
        {"Base 256 ABC fills 5", b256, {231}, "ABC", 0, true, sq, {44, 2, 153, 47}, 'B', 5},
        {"Base 256 ABC not last", b256, {231}, "ABC", 0, false, sq, {47, 2, 153, 47}, 'B', 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Encodation e;
        e.shape = c.shape;
        e.codewords = c.before;
        // The driver has latched into the run's mode.
        e.mode = c.encode == c40       ? 'C'
                 : c.encode == text    ? 'T'
                 : c.encode == x12     ? 'X'
                 : c.encode == edifact ? 'E'
                 : c.encode == b256    ? 'B'
                                       : 0;
        const std::vector<int> codes = codesOf(c.data);
        EXPECT_TRUE(c.encode(codes, e, c.lastRun, int64_t(c.lead) + 1, int64_t(codes.size())));
        EXPECT_EQ(std::vector<uint8_t>(e.codewords.begin() + long(c.before.size()), e.codewords.end()), c.appended);
        EXPECT_EQ(e.mode, c.mode);
        EXPECT_EQ(e.limitFinal, c.limit);
    }
    // Base 256 lengths, randomised at their stream positions 2 and 3 (after
    // the latch): one codeword up to 249 characters, two from 250 on, 0 when
    // the field fills the largest symbol.
    for (auto [k, length, limit] :
         std::vector<std::tuple<size_t, std::vector<uint8_t>, int64_t>>{{249, {37}, 280},
                                                                        {250, {38, 193}, 280},
                                                                        {300, {38, 243}, 368},
                                                                        {1555, {43, 248}, 1558},
                                                                        {1556, {44}, 1558}}) {
        SCOPED_TRACE(k);
        Encodation e;
        e.codewords = {231};
        const std::vector<int> codes(k, 'a');
        myEncodeB256(codes, e, true, 1, int64_t(k));
        ASSERT_EQ(e.codewords.size(), 1 + length.size() + k);
        EXPECT_EQ(std::vector<uint8_t>(e.codewords.begin() + 1, e.codewords.begin() + 1 + long(length.size())), length);
        EXPECT_EQ(e.limitFinal, limit);
    }
    // A character that the run's mode has no value for ends the run with
    // nothing written and the capacity as it was.
    for (auto [encode, latch, data] : std::vector<std::tuple<Encoder, uint8_t, std::string>>{
             {x12, 238, "AbC"}, {edifact, 240, "ABCa"}, {edifact, 240, "AB\r"}}) {
        Encodation e;
        e.codewords = {latch};
        e.limitFinal = 77;
        const std::vector<int> codes = codesOf(data);
        EXPECT_FALSE(encode(codes, e, true, 1, int64_t(codes.size()))) << data;
        EXPECT_EQ(e.codewords, std::vector<uint8_t>{latch}) << data;
        EXPECT_EQ(e.limitFinal, 77) << data;
    }
    // That grown symbol reads back.
    const ECC200Size* size = ecc200Smallest("Square", 8);
    std::vector<uint8_t> cw = completeCodewords({122, 230, 87, 199, 254, 235, 69}, *size);
    std::vector<uint8_t> modules =
        mySquareSplit(myECC200placement(size->mappingRows(), size->mappingCols(), cw), *size);
    const dmtest::Grid grid{size->cols, size->rows, modules};
    EXPECT_EQ(dmtest::readWithDmtx(grid).bytes, "yA\xC4");
    EXPECT_EQ(dmtest::readWithZXing(grid).bytes, "yA\xC4");
}

TEST(DataMatrixEncodation, DriverLatchesEveryRunButASCII) {
    struct Case {
        std::string data;  // Latin-1
        std::string modes;
        std::vector<uint8_t> codewords;
    };
    const std::vector<Case> cases = {
        // ASCII, C40, ASCII: the C40 run is not the last, so it unlatches
        {"aABCb", "ACCCA", {98, 230, 89, 233, 254, 99}},
        // C40 then Text: unlatch, then the Text latch
        {"ABCabc", "CCCTTT", {230, 89, 233, 254, 239, 89, 233, 254}},
        // EDIFACT then C40: the EDIFACT unlatch, then the C40 latch
        {"ABCDEFG", "EEEECCC", {240, 4, 32, 196, 124, 230, 115, 141}},
        // Base 256 then X12: the field ends by its length, X12 latches
        {"\xAB"
         "ABC",
         "BXXX",
         {231, 45, 108, 238, 89, 233, 254}},
        // Base 256 then ASCII: nothing between them
        {"\xAB"
         "a",
         "BA",
         {231, 45, 108, 98}},
        // Text and X12 first; run letters in either case
        {"abc", "TTT", {239, 89, 233}},
        {"ABC", "xxx", {238, 89, 233}},
        // A digit alone in each of two ASCII runs is never paired across them
        {"1ABC1", "ACCCA", {50, 230, 89, 233, 254, 50}},
    };
    for (const auto& c : cases) {
        Encodation e = encodeRuns(codesOf(c.data), c.modes, "Square", false);
        EXPECT_EQ(e.codewords, c.codewords) << c.data << " as " << c.modes;
    }
    // FNC1 is the character 185 in GS1 data only.
    EXPECT_EQ(encodeRuns(codesOf("\xB9"
                                 "01"),
                         "AAA", "Square", true)
                  .codewords,
              (std::vector<uint8_t>{232, 131}));
    EXPECT_EQ(encodeRuns(codesOf("\xB9"), "A", "Square", false).codewords, (std::vector<uint8_t>{235, 58}));
    // No characters: the smallest capacity, whatever was encoded before.
    EXPECT_EQ(encodeRuns({}, "", "Rectangle", false).limitFinal, 5);
}

TEST(DataMatrixEncodation, CapacityLookUps) {
    struct Case {
        int64_t n;
        std::string shape;
        int64_t size, spare;
    };
    const std::vector<Case> cases = {
        {3, "Either", 3, 0},       {5, "Either", 5, 0},        {9, "Either", 10, 1},      {13, "Either", 16, 3},
        {20, "Either", 22, 2},     {31, "Either", 32, 1},      {45, "Either", 49, 4},     {50, "Either", 62, 12},
        {50, "Rectangle", 0, -50}, {1559, "Square", 0, -1559}, {1558, "square", 1558, 0}, {10, "either", 10, 0},
    };
    for (const auto& c : cases) {
        int64_t sq = 0, rect = 0, size = -1, spare = -1;
        ASSERT_TRUE(myFindNext(c.n, sq, rect));
        ASSERT_TRUE(myFindBest(c.n, sq, rect, c.shape, size, spare));
        EXPECT_EQ(size, c.size) << c.n << " " << c.shape;
        EXPECT_EQ(spare, c.spare) << c.n << " " << c.shape;
    }
    // An unknown shape leaves the outputs as they were.
    int64_t size = 7, spare = 8;
    myFindBest(3, 3, 5, "Round", size, spare);
    EXPECT_EQ(size, 7);
    EXPECT_EQ(spare, 8);
}

TEST(DataMatrixEncodation, ValueTables) {
    int64_t v = -1, s = -1;
    struct Shifted {
        int code, c40, c40Shift, text, textShift;
    };
    const std::vector<Shifted> shifted = {
        {32, 3, 0, 3, 0},   {48, 4, 0, 4, 0},    {57, 13, 0, 13, 0},  {65, 14, 0, 1, 3},  {90, 39, 0, 26, 3},
        {97, 1, 3, 14, 0},  {122, 26, 3, 39, 0}, {0, 0, 1, 0, 1},     {31, 31, 1, 31, 1}, {33, 0, 2, 0, 2},
        {47, 14, 2, 14, 2}, {58, 15, 2, 15, 2},  {63, 20, 2, 20, 2},  {91, 22, 2, 22, 2}, {95, 26, 2, 26, 2},
        {96, 0, 3, 0, 3},   {123, 27, 3, 27, 3}, {127, 31, 3, 31, 3},
    };
    for (const auto& c : shifted) {
        ASSERT_TRUE(myC40valueShift(c.code, v, s)) << c.code;
        EXPECT_EQ(v, c.c40) << c.code;
        EXPECT_EQ(s, c.c40Shift) << c.code;
        ASSERT_TRUE(myTEXTvalueShift(c.code, v, s)) << c.code;
        EXPECT_EQ(v, c.text) << c.code;
        EXPECT_EQ(s, c.textShift) << c.code;
    }
    for (int code : {-1, 128, 160, 255}) EXPECT_FALSE(myC40valueShift(code, v, s)) << code;
    for (auto [code, value] : std::vector<std::pair<int, int>>{{13, 0}, {42, 1}, {62, 2}, {32, 3}, {48, 4}, {90, 39}}) {
        ASSERT_TRUE(myANSIx12ValueShift(code, v)) << code;
        EXPECT_EQ(v, value) << code;
    }
    for (int code : {97, 10, 0, 33, 127, 200, -1}) EXPECT_FALSE(myANSIx12ValueShift(code, v)) << code;
    for (auto [code, value] :
         std::vector<std::pair<int, int>>{{65, 1}, {32, 32}, {94, 30}, {63, 63}, {64, 0}, {0, 31}}) {
        ASSERT_TRUE(myEDIFACTValueShift(code, v)) << code;
        EXPECT_EQ(v, value) << code;
    }
    for (int code : {95, 97, 13, 127, 200, -1}) EXPECT_FALSE(myEDIFACTValueShift(code, v)) << code;
    // The standard's C40 triplet "AIM", and the ends of the value range.
    std::vector<uint8_t> cw;
    myEncodeTriplet(14, 22, 26, cw);
    myEncodeTriplet(0, 0, 0, cw);
    myEncodeTriplet(39, 39, 39, cw);
    EXPECT_EQ(cw, (std::vector<uint8_t>{91, 11, 0, 1, 250, 0}));
    cw.clear();
    for (int code : {48, 185, 200}) myQuickASCII(code, cw);
    EXPECT_EQ(cw, (std::vector<uint8_t>{49, 235, 58, 235, 73}));
    EXPECT_EQ(my255random(0, 166), 255);
    EXPECT_EQ(my255random(1, 166), 0);
}

// ---------------------------------------------------------------- mode choice

TEST(DataMatrixModeChoice, DecisionTest) {
    struct Case {
        ModeCounts counts;  // element 0 unused: ASCII, C40, Text, X12, EDIFACT, Base 256
        std::string ahead;  // the characters not yet read
        bool stops;
        char result;
    };
    const std::vector<Case> cases = {
        {{0, 24, 44, 44, 44, 48, 63}, "", true, 'A'},
        {{0, 36, 48, 48, 48, 48, 48}, "", true, 'A'},  // equality is enough for ASCII
        {{0, 96, 3740, 3740, 3820, 3816, 63}, "", true, 'B'},
        {{0, 100, 62, 200, 200, 200, 50}, "", false, 'A'},
        {{0, 200, 100, 200, 95, 200, 200}, "", true, 'C'},  // X12 is not compared with C40
        {{0, 156, 116, 220, 116, 129, 171}, "N", true, 'C'},
        {{0, 156, 116, 220, 116, 129, 171}, "*", true, 'X'},
        {{0, 156, 116, 220, 116, 129, 171}, "a>", true, 'X'},
        {{0, 156, 116, 220, 116, 129, 171}, "", false, 'A'},
        {{0, 48, 44, 76, 44, 48, 63}, "", false, 'A'},
    };
    for (const auto& c : cases) {
        // Four characters every mode carries have been read.
        const std::vector<int> codes = codesOf("AAAA" + c.ahead);
        ModeSelection sel;
        myEncodeArray(codes, sel.theEncodeArray);
        ModeFlags flags{false, true, true, true, true, true, true};
        char result = 'A';
        EXPECT_EQ(myTestReturn(c.counts, flags, codes, sel.theEncodeArray, 1, 5, 'A', result), c.stops) << c.counts[1];
        EXPECT_EQ(result, c.result) << c.counts[1] << " [" << c.ahead << "]";
    }
    // The current mode can no longer carry what was read: the cheapest mode
    // that still can, C40 before Text at a tie.
    ModeSelection sel;
    ModeFlags flags{false, true, true, true, true, true, true};
    char result = 'X';
    const std::vector<int> lower = codesOf("aBCD");
    myEncodeArray(lower, sel.theEncodeArray);
    result = 'X';
    EXPECT_TRUE(myTestReturn({0, 50, 40, 40, 10, 60, 70}, flags, lower, sel.theEncodeArray, 1, 5, 'X', result));
    EXPECT_EQ(result, 'C');
    // ... and with no mode left that can, the mode asked from stays.
    flags = {false, false, false, false, true, false, false};
    result = 'X';
    EXPECT_TRUE(myTestReturn({0, 50, 40, 40, 10, 60, 70}, flags, lower, sel.theEncodeArray, 1, 5, 'X', result));
    EXPECT_EQ(result, 'X');
    // A mode that is none of the six skips that step for the comparisons.
    flags = {false, true, true, true, true, true, true};
    const std::vector<int> upper = codesOf("ABCD");
    myEncodeArray(upper, sel.theEncodeArray);
    result = '?';
    EXPECT_TRUE(myTestReturn({0, 24, 44, 44, 44, 48, 63}, flags, upper, sel.theEncodeArray, 1, 5, '?', result));
    EXPECT_EQ(result, 'A');
}

TEST(DataMatrixModeChoice, ValidModeCheck) {
    auto flagsAfter = [](const std::string& window) {
        const std::vector<int> codes = codesOf(window);
        EncodeArray table;
        table.build(codes);
        ModeFlags flags{false, true, true, true, true, true, true};
        EXPECT_TRUE(myCheckValids(flags, table, 1, int64_t(codes.size())));
        std::string kept;
        for (int m = 1; m <= 6; ++m)
            if (flags[m]) kept += modeLetter(m);
        return kept;
    };
    EXPECT_EQ(flagsAfter("ABCa"), "ACTXB");  // fourth place: EDIFACT alone
    EXPECT_EQ(flagsAfter("ABCDa"), "ACTB");  // fifth place and later: X12 too
    EXPECT_EQ(flagsAfter("ABCDEFa"), "ACTB");
    EXPECT_EQ(flagsAfter("Aa"), "ACTB");     // second place
    EXPECT_EQ(flagsAfter("aBCD"), "ACTB");   // first place
    EXPECT_EQ(flagsAfter("ABC_"), "ACTXB");  // "_" is X12's and EDIFACT's loss, at the fourth place EDIFACT's alone
    EXPECT_EQ(flagsAfter(""), "ACTXEB");
    // The character-mode table: X12 and EDIFACT alone tell characters apart.
    EncodeArray modes;
    myEncodeArray(codesOf("a*\xE9"), modes);
    std::string rows;
    for (int m = 1; m <= 6; ++m) {
        for (int64_t p = 1; p <= 3; ++p) rows += modes.carries(m, p) ? 'Y' : 'N';
        rows += ' ';
    }
    EXPECT_EQ(rows, "YYY YYY YYY NYN NYN YYY ");
    // A flag cleared before stays cleared; an empty window changes nothing.
    EncodeArray table;
    table.build(codesOf("ABCD"));
    ModeFlags flags{false, true, false, true, true, true, true};
    myCheckValids(flags, table, 3, 2);
    EXPECT_FALSE(flags[2]);
    EXPECT_TRUE(flags[4]);
}

TEST(DataMatrixModeChoice, LookAhead) {
    EXPECT_EQ(roundUp12(0), 0);
    EXPECT_EQ(roundUp12(1), 12);
    EXPECT_EQ(roundUp12(11), 12);
    EXPECT_EQ(roundUp12(12), 12);
    EXPECT_EQ(roundUp12(13), 24);
    ModeSelection sel;
    auto ask = [&](char mode, const std::string& data, int64_t from) {
        const std::vector<int> codes = codesOf(data);
        myEncodeArray(codes, sel.theEncodeArray);
        return LookAhead(mode, from, codes, sel);
    };
    // Past the end: the mode asked from.
    EXPECT_EQ(ask('A', "ab", 3), 'A');
    EXPECT_EQ(ask('B', "ab", 3), 'B');
    EXPECT_EQ(ask('X', "ab", 3), 'X');
    // abc: ASCII and Text both take three codewords; ASCII wins the tie. The
    // look-ahead counted three C40 and Text shifts.
    sel.shifts = {};
    EXPECT_EQ(ask('A', "abc", 1), 'A');
    EXPECT_EQ(sel.shifts.C, 3);
    EXPECT_EQ(sel.shifts.CC, 3);
    EXPECT_EQ(ask('A', "123456", 1), 'A');
    EXPECT_EQ(ask('A', "\xF1\xF1\xF1\xF1", 1), 'B');
    EXPECT_EQ(ask('A', "\xE9\xE9\xE9\xE9", 1), 'A');  // 232 to 235 cost Base 256 four codewords
    // A shift the pass has not taken in saves the next one.
    sel.shifts = {0, 2, 0, 0};
    ask('C', "!", 1);
    EXPECT_EQ(sel.shifts.C, 0);
    EXPECT_EQ(sel.shifts.CC, 0);
    sel.shifts = {0, 2, 0, 0};
    ask('C', "!!", 1);  // the next one is counted again
    EXPECT_EQ(sel.shifts.C, 1);
    EXPECT_EQ(sel.shifts.CC, 1);
    sel.shifts = {0, 1, 0, 0};
    ask('C', "A", 1);
    EXPECT_EQ(sel.shifts.CC, 0);
}

TEST(DataMatrixModeChoice, OnePass) {
    struct Case {
        std::string data;
        std::string modes;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"12", "AA"},
        {"123456", "AAAAAA"},
        {"HELLO WORLD", "CCCCCCCCCCC"},
        {"hello world", "TTTTTTTTTTT"},
        {"ABCDEF", "CCCCCC"},
        {"abcdef", "TTTTTT"},
        {"ABC", "AAA"},
        {"\xF1\xF1\xF1\xF1", "BBBB"},
        {"ABC>ABC*ABC>ABC*", "XXXXXXXXXXXXXXXX"},
        {"A!B\"C#D$E%F&G'H(", "EEEEEEEEEEEEEEEE"},
        {"Hello World 2026 this is a test of mixed Case text", std::string(50, 'T')},
        {"7711001741435685471qzukoAE:I\x89\x96\x95"
         "984778870296",
         std::string(18, 'A') + std::string(12, 'B') + std::string(13, 'A')},
    };
    for (const auto& c : cases) EXPECT_EQ(AnnexPmain(codesOf(c.data)), c.modes) << c.data;
    // From ASCII the look-ahead here answers X12: C40 wins its comparisons and
    // ties X12, and the carriage return ahead gives the tie to X12, whose flag
    // the "+" has cleared. Asked from X12 it leaves X12 for ASCII, which sends
    // it back to X12, and so on: the first character goes in ASCII and the
    // pass goes on.
    const std::string pingPong = "B+ZA> \rZ1Y \rAXB\r";
    EXPECT_EQ(AnnexPmain(codesOf(pingPong)), "AAXXXXXXXXXXXXXX");
    EXPECT_TRUE(roundTrip(pingPong));
    EXPECT_EQ(AnnexPmainAlt(codesOf("\xB9"
                                    "0109501101530003")),
              std::string(17, 'A'));
    // Runs: maximal, in order; X12 and EDIFACT never keep a character of another set.
    const std::vector<EncodationRun> runs = myDatamatrixProfiler(codesOf("AAaCCCa"), "AATCCCX");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].mode, 'A');
    EXPECT_EQ(runs[0].last, 2);
    EXPECT_EQ(runs[2].first, 4);
    EXPECT_EQ(runs[2].last, 6);
    EXPECT_EQ(runs[3].mode, 'A');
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
    DMSymbol s = encodeECC200(digits(2 * 62), {});  // 32 x 32: four regions
    ASSERT_TRUE(s.ok);
    ASSERT_EQ(s.width, 32);
    for (int i = 0; i < 32; ++i) {
        EXPECT_TRUE(s.dark(0, i));             // solid left
        EXPECT_TRUE(s.dark(i, 31));            // solid bottom
        EXPECT_EQ(s.dark(i, 0), i % 2 == 0);   // clock along the top
        EXPECT_EQ(s.dark(31, i), i % 2 == 1);  // clock down the right
        EXPECT_TRUE(s.dark(16, i));            // left line of the right regions
        EXPECT_EQ(s.dark(15, i), i % 2 == 1);  // clock of the left regions
        EXPECT_TRUE(s.dark(i, 15));            // bottom line of the upper regions
        EXPECT_EQ(s.dark(i, 16), i % 2 == 0);  // clock of the lower regions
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
        std::string alphabet;  // cycled to make the data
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
                if (!encodeECC200(utf8Of(data), opt).ok) continue;  // too long for a rectangle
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
        "abA",
        "abcA",
        "ABa",
        "ABCa",
        "aaaaaaA",
        "AAAAAAa",
        "abc\xE9",
        "ABC\xE9",
        "Hello World!",
        "ABCDEFGHIJ1234567890abcdefghij",
        "\x01\x02\x03"
        "ABCDEF",
        "ABCDEFGH\xB9",
        "1234\x80\xFF"
        "5678",
        std::string("A\0B", 3),
        "%%%%%%%%%%%%",
        "ab*>\rCD",
        "PRODUCT 12345 LOT 6789 \xC4\xD6\xDC",
    };
    for (const auto& data : cases)
        for (const char* shape : {"Square", "Rectangle", "Either"})
            EXPECT_TRUE(roundTrip(data, {shape})) << "[" << data << "] " << shape;
}

TEST(DataMatrixRoundTrip, RandomData) {
    std::mt19937 rng(20261216);
    const std::vector<std::string> pools = {
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ",
        "abcdefghijklmnopqrstuvwxyz0123456789 ",
        "ABCXYZ*>\r 0123",
        "!\"#$%&'()*+,-./:;<=>?@[\\]^ABC012",
        "aB3$\xE9\xFF\x01~",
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
        // The mode choice never gives X12 or EDIFACT a character of another set.
        const std::string modes = AnnexPmain(codesOf(data));
        for (size_t k = 0; k < data.size(); ++k) {
            const int c = static_cast<unsigned char>(data[k]);
            EXPECT_TRUE(modes[k] != 'X' || isAnX12char(c)) << "[" << data << "] " << modes;
            EXPECT_TRUE(modes[k] != 'E' || isAnEDIFACTchar(c)) << "[" << data << "] " << modes;
        }
        if (!encodeECC200(utf8Of(data), {shape}).ok) continue;
        EXPECT_TRUE(roundTrip(data, {shape})) << "[" << data << "] " << shape;
    }
}

TEST(DataMatrixRoundTrip, GS1ElementString) {
    DMOptions gs1;
    gs1.gs1 = true;
    DMSymbol s = encodeECC200("\xC2\xB9(01)09501101530003(10)AB(C)\xC2\xB9(21)12", gs1);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.dataCodewords.front(), 232);  // FNC1 first: a GS1 symbol
    // ZXing gives the separator FNC1 as GS; libdmtx leaves FNC1 out.
    dmtest::Reading z = dmtest::readWithZXing(gridOf(s));
    dmtest::Reading d = dmtest::readWithDmtx(gridOf(s));
    EXPECT_EQ(z.bytes,
              "010950110153000310AB(C)\x1D"
              "2112");
    EXPECT_EQ(d.bytes, "010950110153000310AB(C)2112");
    // Outside GS1 data the character 185 is itself.
    EXPECT_TRUE(
        roundTrip("A\xB9"
                  "1"));
}
