// The QR encoder against the standard's worked examples and tables: the bit
// stream of each mode, the codewords and error correction of the 1-M example,
// the version choice at the class boundaries, the block interleaving, the
// function patterns of every version, the format and version information, the
// placement walk and the penalty rules; and whole symbols read back by ZXing
// and zbar. It reads no module state, so these tests also run in the program
// that links the encoders alone.

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "framework/text.h"
#include "support/decode_check.h"
#include "symbols/matrix/QREncoder.h"
#include "symbols/matrix/QRModule.h"

namespace {

std::string joinBits(std::initializer_list<const char*> parts) {
    std::string s;
    for (const char* p : parts) s += p;
    return s;
}

qr::Request request(const std::string& data, qr::Level level, int version = 0) {
    qr::Request r;
    r.data = data;
    r.level = level;
    r.version = version;
    return r;
}

// The symbol at `px` pixels a module with a quiet zone of four modules.
QImage picture(const qr::Symbol& s, int px = 3) {
    const int side = (s.size + 8) * px;
    QImage img(side, side, QImage::Format_Grayscale8);
    img.fill(255);
    for (int y = 0; y < s.size; ++y)
        for (int x = 0; x < s.size; ++x)
            if (s.dark(x, y))
                for (int dy = 0; dy < px; ++dy) {
                    uchar* line = img.scanLine((y + 4) * px + dy);
                    for (int dx = 0; dx < px; ++dx) line[(x + 4) * px + dx] = 0;
                }
    return img;
}

// Both independent readers give back exactly the data.
::testing::AssertionResult bothRead(const qr::Symbol& s, const std::string& expected) {
    const std::vector<vrxtest::Reading> readings = vrxtest::readPicture(picture(s), "QRCode");
    bool zxing = false, zbar = false;
    for (const auto& r : readings) {
        if (r.text != expected) continue;
        zxing = zxing || r.decoder == "zxing";
        zbar = zbar || r.decoder == "zbar";
    }
    if (zxing && zbar) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "readings:\n" << vrxtest::describe(readings);
}

int countCodes(const qr::Grid& m, uint8_t code) {
    int count = 0;
    for (uint8_t c : m.cells) count += c == code;
    return count;
}

}  // namespace

TEST(QRStream, ModesAndStreamsOfTheStandardExamples) {
    // The numeric and alphanumeric examples of ISO/IEC 18004.
    EXPECT_EQ(QRModule::myDataStream("01234567", 1),
              joinBits({"0001", "0000001000", "0000001100", "0101011001", "1000011"}));
    EXPECT_EQ(QRModule::myDataStream("AC-42", 1),
              joinBits({"0010", "000000101", "00111001110", "11100111001", "000010"}));

    struct Case {
        const char* text;
        int64_t version;
        const char* modes;
    };
    const Case cases[] = {
        {"a1234567", 1, "ENNNNNNN"},
        {"a123456", 1, "EEEEEEE"},
        {"1a", 1, "EE"},
        {"1A", 1, "AA"},
        {"123456A", 1, "AAAAAAA"},
        {"12345678a", 1, "NNNNNNNNE"},
        {"Abc", 1, "EEE"},
        {"a123456789", 1, "ENNNNNNNNN"},
        {"a123456789", 33, "EEEEEEEEEE"},
    };
    for (const Case& c : cases) EXPECT_EQ(QRModule::myModeString(c.text, c.version), c.modes) << c.text;

    // A CR LF pair is two byte characters.
    EXPECT_EQ(QRModule::myModeString("\r\n", 1), "EE");
    EXPECT_EQ(QRModule::myPadZeros(8, "101"), "00000101");
    EXPECT_EQ(QRModule::myPadZeros(4, "10101"), "10101");
    EXPECT_EQ(QRModule::myPadZeros(0, ""), "");
}

TEST(QRStream, CharactersBeyondLatin1GoAsUtf8UnderTheEci) {
    // "é" alone stays one Latin-1 byte, as documents drawn before expect.
    EXPECT_EQ(QRModule::myDataStream("\xC3\xA9", 1),
              "0100"
              "00000001"
              "11101001");
    // "€" (U+20AC) is three UTF-8 bytes behind the ECI designator 26.
    EXPECT_EQ(QRModule::myDataStream("\xE2\x82\xAC", 1),
              "0111"
              "00011010"
              "0100"
              "00000011"
              "11100010"
              "10000010"
              "10101100");
    // A control character the program gives no class still reaches the symbol,
    // as a byte; it no longer empties the stream or corrupts a numeric group.
    EXPECT_EQ(QRModule::myModeString(std::string("\x01") + "12", 1), "EEE");
    EXPECT_EQ(QRModule::myDataStream(std::string("\x01"), 1),
              "0100"
              "00000001"
              "00000001");
}

TEST(QRCodewords, TheOneMExampleOfTheStandard) {
    const qr::Symbol s = qr::encode(request("01234567", qr::Level::M));
    ASSERT_TRUE(s.fits) << s.error;
    EXPECT_EQ(s.version, 1);
    EXPECT_EQ(s.size, 21);
    EXPECT_EQ(s.level, qr::Level::M);
    const std::vector<uint8_t> data{16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17};
    const std::vector<uint8_t> ec{165, 36, 212, 193, 237, 54, 199, 135, 44, 85};
    EXPECT_EQ(s.dataCodewords, data);
    std::vector<uint8_t> all = data;
    all.insert(all.end(), ec.begin(), ec.end());
    EXPECT_EQ(s.codewords, all);
    EXPECT_TRUE(bothRead(s, "01234567"));
    // The text form of the same division.
    EXPECT_EQ(LookUpModule::myErrorCodeWords("00010000,00100000,00001100,01010110,01100001,10000000,11101100,"
                                             "00010001,11101100,00010001,11101100,00010001,11101100,00010001,"
                                             "11101100,00010001",
                                             10),
              "10100101,00100100,11010100,11000001,11101101,00110110,11000111,10000111,00101100,01010101");
}

TEST(QRCodewords, ReedSolomonEdges) {
    EXPECT_EQ(LookUpModule::lookUpExponent_qr(0, "Int"), 1);
    EXPECT_EQ(LookUpModule::lookUpExponent_qr(8, "int"), 29);
    EXPECT_EQ(LookUpModule::lookUpExponent_qr(255, "Int"), 1);
    EXPECT_EQ(LookUpModule::lookUpExponent_qr(256, "Int"), 0);
    EXPECT_EQ(LookUpModule::lookUpExponent_qr(2, "Exp"), 1);
    EXPECT_EQ(LookUpModule::lookUpExponent_qr(29, "Exp"), 8);
    EXPECT_EQ(LookUpModule::lookUpExponent_qr(300, "Exp"), 256);
    EXPECT_EQ(LookUpModule::lookUpA1_qr(7), "7,87,6,229,5,146,4,149,3,238,2,102,1,21");
    EXPECT_EQ(LookUpModule::lookUpA1_qr(8), "");
    EXPECT_EQ(LookUpModule::myErrorCodeWords("00000000,00000000,00000000", 7),
              "00000000,00000000,00000000,00000000,00000000,00000000,00000000");
    // Fewer data than error correction codewords (1-H: 9 and 17).
    EXPECT_EQ(fw::CountFields(LookUpModule::myErrorCodeWords("00000001,00000010", 17), ","), 17);
    // The block of the standard's 1-M example ("01234567"), and the same block
    // behind leading zero codewords, which do not shift the division: the ten
    // error correction codewords the standard prints.
    const std::vector<uint8_t> annex{16, 32, 12, 86, 97, 128, 236, 17, 236, 17, 236, 17, 236, 17, 236, 17};
    const std::vector<uint8_t> annexEc{165, 36, 212, 193, 237, 54, 199, 135, 44, 85};
    EXPECT_EQ(LookUpModule::myErrorBytes(annex, 10), annexEc);
    std::vector<uint8_t> padded{0, 0, 0};
    padded.insert(padded.end(), annex.begin(), annex.end());
    EXPECT_EQ(LookUpModule::myErrorBytes(padded, 10), annexEc);
    EXPECT_EQ(LookUpModule::myErrorBytes({0, 0, 5, 7}, 10), LookUpModule::myErrorBytes({5, 7}, 10));
    EXPECT_EQ(LookUpModule::binaryFieldsToDecimal("01000001,00100000,1"), "65,32,1");
    EXPECT_EQ(LookUpModule::decimalFieldsToBinary("65,32", "8,8"), "01000001,00100000");
    EXPECT_EQ(LookUpModule::decimalFieldsToBinary("5,300", "4"), "0101,100101100");
    EXPECT_EQ(LookUpModule::decimalFieldsToBinary("0", "3"), "000");
}

TEST(QRVersions, TableLookupsAndChoiceAtTheBoundaries) {
    EXPECT_EQ(QRModule::lookupTable13(1, "L", 1), 26);
    EXPECT_EQ(QRModule::lookupTable13(1, "l", 5), 19);
    EXPECT_EQ(QRModule::lookupTable13(40, "H", 2), 2430);
    EXPECT_EQ(QRModule::lookupTable13(5, "Q", 7), 2);
    EXPECT_EQ(QRModule::lookupTable13(41, "L", 1), 0);
    EXPECT_EQ(QRModule::lookupTable13(1, "X", 1), 0);
    EXPECT_EQ(QRModule::lookupTable13(1, "L", 11), 0);
    // Data capacities in codewords per level (ISO/IEC 18004): a few anchors.
    struct Cap {
        int64_t v;
        const char* level;
        int64_t codewords;
    };
    for (const Cap& c : {Cap{1, "L", 19}, Cap{1, "H", 9}, Cap{9, "L", 232}, Cap{10, "L", 274}, Cap{21, "M", 714},
                         Cap{40, "L", 2956}, Cap{40, "M", 2334}, Cap{40, "Q", 1666}, Cap{40, "H", 1276}}) {
        int64_t cw = 0;
        // The capacity of exactly 8 x codewords bits chooses the version; one more bit does not.
        const int64_t bits = 8 * c.codewords;
        const int64_t v =
            QRModule::myChooseVersion(c.level, c.v <= 9 ? bits : 1 << 20, c.v >= 10 && c.v <= 26 ? bits : 1 << 20,
                                      c.v >= 27 ? bits : 1 << 20, cw);
        EXPECT_EQ(v, c.v) << c.v << c.level;
        EXPECT_EQ(cw, c.codewords);
    }
    int64_t cw = 0;
    EXPECT_EQ(QRModule::myChooseVersion("L", 152, 0, 0, cw), 1);
    EXPECT_EQ(QRModule::myChooseVersion("L", 153, 0, 0, cw), 2);
    EXPECT_EQ(QRModule::myChooseVersion("L", 1900, 1920, 0, cw), 10);
    EXPECT_EQ(QRModule::myChooseVersion("L", 1850, 99999, 0, cw), 9);
    EXPECT_EQ(QRModule::myChooseVersion("L", 99999, 99999, 23649, cw), 0);
    EXPECT_EQ(QRModule::myChooseVersion("", 0, 0, 0, cw), 1);
    EXPECT_EQ(QRModule::myChooseVersion("", 1, 1, 1, cw), 0);
}

TEST(QRVersions, BlocksInterleaveColumnByColumn) {
    // 5-H: two blocks of 11 and two of 12 data codewords, 22 error correction
    // codewords each. The data go position by position across the blocks, the
    // longer blocks' last codewords at the end; then the error correction.
    const qr::Symbol s = qr::encode(request(std::string(40, 'x'), qr::Level::H, 5));
    ASSERT_TRUE(s.fits) << s.error;
    const std::vector<uint8_t>& d = s.dataCodewords;
    ASSERT_EQ(d.size(), 46u);
    ASSERT_EQ(s.codewords.size(), 134u);
    const size_t head[] = {0, 11, 22, 34, 1, 12, 23, 35};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(s.codewords[i], d[head[i]]) << i;
    const size_t tail[] = {10, 21, 32, 44, 33, 45};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(s.codewords[40 + i], d[tail[i]]) << i;
    const std::pair<size_t, size_t> blocks[] = {{0, 11}, {11, 11}, {22, 12}, {34, 12}};
    for (size_t j = 0; j < 4; ++j) {
        const auto ec =
            LookUpModule::myErrorBytes(std::vector<uint8_t>(d.begin() + ptrdiff_t(blocks[j].first),
                                                            d.begin() + ptrdiff_t(blocks[j].first + blocks[j].second)),
                                       22);
        EXPECT_EQ(s.codewords[46 + j], ec.front()) << "block " << j;
        EXPECT_EQ(s.codewords[46 + 21 * 4 + j], ec.back()) << "block " << j;
    }
}

TEST(QRMatrix, FunctionPatternsLeaveTheDataModulesOfEveryVersion) {
    // Codewords per version and remainder bits (ISO/IEC 18004): what is left
    // free after the function patterns must hold exactly these.
    const int codewords[40] = {26,   44,   70,   100,  134,  172,  196,  242,  292,  346,  404,  466,  532,  581,
                               655,  733,  815,  901,  991,  1085, 1156, 1258, 1364, 1474, 1588, 1706, 1828, 1921,
                               2051, 2185, 2323, 2465, 2611, 2761, 2876, 3034, 3196, 3362, 3532, 3706};
    auto remainder = [](int v) {
        return v >= 2 && v <= 6 ? 7 : (v >= 14 && v <= 20) || (v >= 28 && v <= 34) ? 3 : v >= 21 && v <= 27 ? 4 : 0;
    };
    for (int v = 1; v <= 40; ++v) {
        SCOPED_TRACE("version " + std::to_string(v));
        const qr::Grid m = qr::functionPatterns(v, qr::standardAlignment());
        ASSERT_EQ(m.size, 4 * v + 17);
        EXPECT_EQ(countCodes(m, qr::Free), 8 * codewords[v - 1] + remainder(v));
        EXPECT_EQ(m.at(8, m.size - 8), qr::FunctionDark);   // the dark module
        EXPECT_EQ(m.at(7, m.size - 7), qr::FunctionLight);  // separator
        EXPECT_EQ(m.at(6, m.size - 7), qr::FunctionDark);   // finder
        // Every data module is filled, and nothing else is touched.
        qr::Grid placed = m;
        qr::placeCodewords(placed, std::vector<uint8_t>(size_t(codewords[v - 1]), 0xFF), v);
        EXPECT_EQ(countCodes(placed, qr::Free), 0);
        EXPECT_EQ(countCodes(placed, qr::DataDark), 8 * codewords[v - 1]);
        EXPECT_EQ(countCodes(placed, qr::DataLight), remainder(v));
    }
    // Version 7: the alignment pattern at (6, 22) sits on the vertical timing pattern.
    const qr::Grid m7 = qr::functionPatterns(7, qr::standardAlignment());
    for (int y = 20; y <= 24; ++y) EXPECT_EQ(m7.at(6, y), y % 2 == 0 ? qr::FunctionDark : qr::FunctionLight);
    EXPECT_THROW(qr::functionPatterns(41, qr::standardAlignment()), std::out_of_range);
}

TEST(QRMatrix, FormatAndVersionInformation) {
    struct Format {
        qr::Level level;
        int mask;
        uint16_t bits;
    };
    for (const Format& f : {Format{qr::Level::M, 0, 0b101010000010010}, Format{qr::Level::L, 2, 0b111110110101010},
                            Format{qr::Level::H, 3, 0b001100111010000}, Format{qr::Level::M, 2, 0b101111001111100},
                            Format{qr::Level::Q, 7, 0b010101111101101}})
        EXPECT_EQ(qr::formatInformation(f.level, f.mask), f.bits) << qr::letterOf(f.level) << f.mask;
    EXPECT_EQ(qr::versionInformation(7), 0b000111110010010100u);
    EXPECT_EQ(qr::versionInformation(40), 0b101000110001101001u);
    EXPECT_EQ(qr::versionInformation(6), 0u);
    for (int v = 7; v <= 40; ++v)
        EXPECT_EQ(fw::ParseBase(LookUpModule::versionInformationBits(v), 2), int64_t(qr::versionInformation(v))) << v;

    // Version 7's information blocks, above the bottom-left and left of the
    // top-right finder, mirror images of each other.
    const qr::Grid m7 = qr::functionPatterns(7, qr::standardAlignment());
    const int rows[6][3] = {{3, 3, 4}, {3, 4, 3}, {3, 4, 3}, {3, 4, 4}, {4, 4, 4}, {3, 3, 3}};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(m7.at(34 + x, y), rows[y][x]) << x << "," << y;
            EXPECT_EQ(m7.at(y, 34 + x), rows[y][x]);
        }

    // The finished symbol carries the format information of its level and mask
    // in both places.
    const qr::Symbol s = qr::encode(request("FORMAT", qr::Level::Q));
    ASSERT_TRUE(s.fits);
    const uint16_t f = qr::formatInformation(qr::Level::Q, s.mask);
    auto bit = [&](int k) { return (f >> (14 - k)) & 1; };
    const int n = s.size;
    int k = 0;
    for (int x = 0; x <= 8; ++x)
        if (x != 6) EXPECT_EQ(s.dark(x, 8), bit(k++) == 1);
    for (int y = 7; y >= 0; --y)
        if (y != 6) EXPECT_EQ(s.dark(8, y), bit(k++) == 1);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s.dark(8, n - 1 - i), bit(i) == 1);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(s.dark(n - 8 + i, 8), bit(7 + i) == 1);
}

TEST(QRMatrix, PlacementWalkOfVersionsOneAndTwo) {
    qr::Grid m = qr::functionPatterns(1, qr::standardAlignment());
    // Every bit 1 but the ones we trace: 208 bits, the 25th and the last 0.
    std::vector<uint8_t> codewords(26, 0xFF);
    codewords[3] = 0x7F;
    codewords[25] = 0xFE;
    qr::placeCodewords(m, codewords, 1);
    EXPECT_EQ(m.at(20, 20), qr::DataDark);
    EXPECT_EQ(m.at(18, 9), qr::DataLight);
    EXPECT_EQ(m.at(0, 12), qr::DataLight);
    EXPECT_EQ(m.at(5, 9), qr::DataDark);
    EXPECT_EQ(countCodes(m, qr::Free), 0);

    // Version 2: the seven remainder modules at the end of the walk are light.
    qr::Grid m2 = qr::functionPatterns(2, qr::standardAlignment());
    qr::placeCodewords(m2, std::vector<uint8_t>(44, 0xFF), 2);
    for (auto [x, y] : {std::pair{0, 13}, {1, 14}, {0, 14}, {1, 15}, {0, 15}, {1, 16}, {0, 16}})
        EXPECT_EQ(m2.at(x, y), qr::DataLight) << x << "," << y;
}

TEST(QRMasks, PenaltyRules) {
    // Runs of five: 3, and 1 for each further module; 2 x 2 blocks: 3; the
    // finder-like pattern beside four light modules: 40; every 5 % away from
    // half dark: 10.
    auto grid = [](int n, auto dark) {
        qr::Grid g(n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) g.at(x, y) = dark(x, y) ? 1 : 0;
        return g;
    };
    struct Case {
        const char* what;
        qr::Grid g;
        int64_t penalty;
    };
    qr::Grid finderRow = grid(11, [](int x, int y) { return (x + y) % 2 == 0; });
    const char* row = "00001011101";
    for (int x = 0; x < 11; ++x) finderRow.at(x, 5) = uint8_t(row[x] - '0');
    const Case cases[] = {
        // 10 lines of one run of five, 16 blocks, no dark module.
        {"all light", grid(5, [](int, int) { return false; }), 10 * 3 + 16 * 3 + 100},
        {"all dark", grid(5, [](int, int) { return true; }), 10 * 3 + 16 * 3 + 100},
        {"checkerboard", grid(6, [](int x, int y) { return (x + y) % 2 == 0; }), 0},
        // Six columns of a run of six; columns 4 and 5 form five blocks; 66.7 % dark.
        {"stripes", grid(6, [](int x, int) { return x % 2 == 0 || x == 5; }), 6 * 4 + 5 * 3 + 3 * 10},
        // Each row a run of seven: 3 + 1 + 1.
        {"runs of seven", grid(7, [](int, int y) { return y % 2 == 0; }), 7 * 5 + 10},
        {"pattern", finderRow, 40},
    };
    for (const Case& c : cases) EXPECT_EQ(qr::penalty(c.g), c.penalty) << c.what;
}

TEST(QRMasks, TheChosenMaskIsTheFirstLowestPenalty) {
    // The larger symbols' choice stops counting a mask once it reaches the
    // best before it: the choice must be the full count's.
    std::string large;
    while (large.size() < 1200)
        large += "https://example.org/track?lot=4711-b&qty=" + std::to_string(large.size()) + " ";
    for (const std::string& data :
         {std::string("01234567"), std::string("HELLO WORLD"),
          std::string("mask choice of a larger symbol, version four or so"), large.substr(0, 300), large}) {
        SCOPED_TRACE(data.size());
        const qr::Symbol s = qr::encode(request(data, qr::Level::M));
        ASSERT_TRUE(s.fits);
        qr::Grid unmasked = qr::functionPatterns(s.version, qr::standardAlignment());
        qr::placeCodewords(unmasked, s.codewords, s.version);
        int64_t best = -1;
        int first = -1;
        for (int mask = 0; mask < 8; ++mask) {
            const int64_t p = qr::penalty(qr::applyMask(unmasked, mask));
            if (first < 0 || p < best) {
                best = p;
                first = mask;
            }
        }
        EXPECT_EQ(s.mask, first);
        // The data modules under mask 0 ((row + column) even inverted) differ
        // from the unmasked ones exactly there.
        const qr::Grid m0 = qr::applyMask(unmasked, 0);
        for (int y = 0; y < s.size; ++y)
            for (int x = 0; x < s.size; ++x) {
                const uint8_t c = unmasked.at(x, y);
                if (c != qr::DataLight && c != qr::DataDark) continue;
                EXPECT_EQ(m0.at(x, y), (c == qr::DataDark) != ((x + y) % 2 == 0)) << x << "," << y;
            }
    }
}

TEST(QRSymbols, ReadBackAtEveryLevelAndMode) {
    struct Case {
        const char* what;
        std::string data;
        qr::Level level;
        int version;   // asked for, 0 the smallest
        int expected;  // the version the symbol takes
    };
    const Case cases[] = {
        {"numeric, the standard's example", "01234567", qr::Level::M, 0, 1},
        {"alphanumeric", "HELLO WORLD 42", qr::Level::Q, 0, 1},
        {"byte, Latin-1",
         "Gr\xC3\xBC\xC3\x9F"
         "e aus K\xC3\xB6ln",
         qr::Level::L, 0, 1},
        {"beyond Latin-1, UTF-8 under the ECI", "\xE2\x82\xAC 10 \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC", qr::Level::H,
         0, 3},
        {"mixed segments", "ABC-1234567890123456789/lower case", qr::Level::M, 0, 2},
        {"line ends", "line one\r\nline two", qr::Level::M, 0, 2},
        {"capacity of 1-H", "01234567890123456", qr::Level::H, 0, 1},
        {"one digit over 1-H", "012345678901234567", qr::Level::H, 0, 2},
        {"a larger version asked for", "SMALL", qr::Level::L, 10, 10},
        {"version 40 at L, full", std::string(7089, '7'), qr::Level::L, 0, 40},
        {"empty", "", qr::Level::L, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qr::Symbol s = qr::encode(request(c.data, c.level, c.version));
        ASSERT_TRUE(s.fits) << s.error;
        EXPECT_EQ(s.version, c.expected);
        EXPECT_EQ(s.level, c.level);
        if (!c.data.empty()) EXPECT_TRUE(bothRead(s, c.data));
    }
}

TEST(QRSymbols, EveryVersionReadsBack) {
    const qr::Level levels[] = {qr::Level::L, qr::Level::M, qr::Level::Q, qr::Level::H};
    for (int v = 1; v <= 40; ++v) {
        SCOPED_TRACE("version " + std::to_string(v));
        const std::string data = "VERSION " + std::to_string(v);
        const qr::Symbol s = qr::encode(request(data, levels[v % 4], v));
        ASSERT_TRUE(s.fits) << s.error;
        EXPECT_EQ(s.size, 4 * v + 17);
        EXPECT_TRUE(bothRead(s, data));
    }
}

TEST(QRSymbols, RefusedRequestsSayWhy) {
    struct Case {
        const char* what;
        qr::Request r;
        const char* error;
    };
    const Case cases[] = {
        {"one digit beyond version 40", request(std::string(7090, '1'), qr::Level::L), "Too much data!"},
        {"beyond version 40 at H", request(std::string(1900, 'x'), qr::Level::H), "Too much data!"},
        {"too much for the version asked for", request("0123456789012345678", qr::Level::H, 1),
         "the data does not fit version 1"},
        {"no version 41", request("1", qr::Level::L, 41), "there is no QR Code version 41"},
        {"no version -1", request("1", qr::Level::L, -1), "there is no QR Code version -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qr::Symbol s = qr::encode(c.r);
        EXPECT_FALSE(s.fits);
        EXPECT_EQ(s.error, c.error);
        EXPECT_TRUE(s.modules.cells.empty());
    }
    EXPECT_EQ(qr::encode(request(std::string(7089, '1'), qr::Level::L)).version, 40);
    EXPECT_EQ(qr::levelOf("q"), qr::Level::Q);
    EXPECT_EQ(qr::levelOf(""), std::nullopt);
    EXPECT_EQ(qr::levelOf("LM"), std::nullopt);
}
