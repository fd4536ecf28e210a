// Check digits, check characters, number-form conversions, EAN parity patterns
// and the shared bearer-bar and nominal-height steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework/text.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/EANParity.h"
#include "render/layouts/LayoutDispatcher.h"
#include "symbols/linear/CheckSums.h"

using namespace CheckSums;

namespace {

using Routine = std::function<std::string(std::string_view)>;

struct Case {
    const char* what;
    Routine routine;
    std::string data;
    std::string expected;
};

void runCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) EXPECT_EQ(c.routine(c.data), c.expected) << c.what << " of \"" << c.data << "\"";
}

}  // namespace

TEST(NumericCheckDigits, WorkedValuesOf123) {
    runCases({
        {"Mod10_1", Mod10_1, "123", "6"},
        {"Mod10_4", Mod10_4, "123", "4"},
        {"Mod10_8", Mod10_8, "123", "4"},
        {"Mod11_2", Mod11_2, "123", "3"},
        {"Mod11_4", Mod11_4, "123", "6"},
        {"Mod11_3", Mod11_3, "123", "9"},
        {"Mod11_3b", Mod11_3b, "123", "3"},
        {"Mod11_5", Mod11_5, "123", "1"},
    });
}

TEST(NumericCheckDigits, HyphensAreDroppedOrKeepTheirPositions) {
    // Routines that strip non-digits give the same result; Mod10_4 counts them
    // as 0; Mod11_5 keeps their positions, so the weights shift.
    runCases({
        {"Mod10_1", Mod10_1, "1-2-3", "6"},
        {"Mod10_4", Mod10_4, "1-2-3", "4"},
        {"Mod10_8", Mod10_8, "1-2-3", "4"},
        {"Mod11_2", Mod11_2, "1-2-3", "3"},
        {"Mod11_4", Mod11_4, "1-2-3", "6"},
        {"Mod11_3", Mod11_3, "1-2-3", "9"},
        {"Mod11_3b", Mod11_3b, "1-2-3", "3"},
        {"Mod11_5", Mod11_5, "1-2-3", "8"},
    });
}

TEST(NumericCheckDigits, EmptyAndDigitlessData) {
    for (const std::string data : {"", "ABC-"}) {
        runCases({
            {"Mod10_1", Mod10_1, data, "0"},
            {"Mod10_4", Mod10_4, data, "0"},
            {"Mod10_8", Mod10_8, data, "0"},
            {"Mod11_2", Mod11_2, data, "0"},
            {"Mod11_4", Mod11_4, data, "0"},
            {"Mod11_3", Mod11_3, data, "0"},
            {"Mod11_3b", Mod11_3b, data, "0"},
            {"Mod11_5", Mod11_5, data, "5"},
        });
    }
}

TEST(NumericCheckDigits, PublishedNumbersAndSpecialRemainders) {
    runCases({
        // EAN-13, UPC-A, EAN-8 and an SSCC from public examples.
        {"Mod10_1", Mod10_1, "400638133393", "1"},
        {"Mod10_1", Mod10_1, "03600029145", "2"},
        {"Mod10_1", Mod10_1, "9638507", "4"},
        {"Mod10_1", Mod10_1, "10614141192837465", "7"},
        // ISBN-10 0-306-40615-2, ISSN 0317-8471 and 2049-3630.
        {"Mod11_2", Mod11_2, "030640615", "2"},
        {"Mod11_4", Mod11_4, "0317847", "1"},
        {"Mod11_4", Mod11_4, "2049363", "0"},
        // Remainder 1 gives X.
        {"Mod11_4", Mod11_4, "6", "X"},
        {"Mod11_2", Mod11_2, "000000006", "X"},
        // PZN: remainder 10 means no check digit exists.
        {"Mod11_3", Mod11_3, "5", "10"},
        // S10 item number RR 47312482 9 GB; 11 becomes 5, 10 becomes 0.
        {"Mod11_5", Mod11_5, "47312482", "9"},
        {"Mod11_5", Mod11_5, "473124829999", "9"},  // past the eighth character nothing counts
        {"Mod11_5", Mod11_5, "00000000", "5"},
        {"Mod11_5", Mod11_5, "00000008", "0"},  // 56 mod 11 = 1: 10 becomes 0
    });
}

TEST(NumericCheckDigits, Mod11_2NegativeSumHasNoCheckCharacter) {
    EXPECT_EQ(Mod11_2("000000000009"), "");  // the twelfth digit weighs −1
    EXPECT_EQ(Mod11_2("00000000000"
                      "99999"),
              "");
}

TEST(NumericCheckDigits, Mod11CheckLookAndMod10_7) {
    const std::vector<std::pair<int64_t, std::string>> look{{0, "0"},  {1, "X"}, {2, "9"}, {5, "6"},
                                                            {10, "1"}, {11, ""}, {-1, ""}};
    for (const auto& [r, expected] : look) EXPECT_EQ(Mod11CheckLook(r), expected) << r;

    const std::string letters = "KABCDEFGHJ";
    for (int d = 0; d <= 9; ++d) EXPECT_EQ(Mod10_7(std::to_string(d)), std::string(1, letters.at(d)));
    for (const char* other : {"12", "A", "", " "}) EXPECT_EQ(Mod10_7(other), "0") << other;
}

TEST(TextUtilities, StripNumbersReverseFix) {
    EXPECT_EQ(myStripAlpha("a1-2 3é4"), "1234");
    EXPECT_EQ(myStripAlpha(""), "");
    EXPECT_EQ(myNumbersOnly("-12,5", "."), ".12.5");
    EXPECT_EQ(myNumbersOnly("1a2", ""), "12");
    EXPECT_EQ(myNumbersOnly("1a2", "xy"), "1xy2");
    EXPECT_EQ(myReverse("abç1"), "1çba");
    EXPECT_EQ(myReverse(""), "");
    EXPECT_EQ(myStringFix("", "0", 6), "000000");
    EXPECT_EQ(myStringFix("12345678", "0", 6), "345678");
    EXPECT_EQ(myStringFix("123456", "0", 6), "123456");
    EXPECT_EQ(myStringFix("7", "0", 6), "000007");
    EXPECT_EQ(myStringFix("7", "ab", 3), "abab7");  // a longer pad overshoots
}

// --- number-form conversions -----------------------------------------------------------

TEST(UPCEConversion, ZeroInsertionTable) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"123450", "1200000345"},
        {"123451", "1210000345"},
        {"123452", "1220000345"},
        {"123453", "1230000045"},
        {"123454", "1234000005"},
        {"123457", "1234500007"},
        {"", "0000"},
        {"12", "120000"},
    };
    for (const auto& [e, a] : cases) EXPECT_EQ(myZeroInsertion(e), a) << e;
}

TEST(UPCEConversion, SuppressionRulesAndRoundTrip) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"1200000345", "123450"},
        {"1230000045", "123453"},
        {"1234000005", "123454"},
        {"1234500007", "123457"},
        {"1234000007", "123474"},  // a non-canonical body comes back in the rules' form
        {"", ""},
        {"12A0000005", ""},  // M5 is 0 but no rule fits: no UPC-E form
    };
    for (const auto& [a, e] : cases) EXPECT_EQ(myZeroSuppression(a), e) << a;

    // Every body that follows the rules survives insertion and suppression.
    for (int n = 0; n < 1000000; n += 997) {
        std::string body = std::to_string(n);
        body.insert(0, 6 - body.size(), '0');
        const char x6 = body.at(5);
        const bool follows =
            !(x6 == '3' && body.at(2) < '3') && !(x6 == '4' && body.at(3) == '0') && !(x6 >= '5' && body.at(4) == '0');
        if (!follows) continue;
        EXPECT_EQ(myZeroSuppression(myZeroInsertion(body)), body) << body;
    }
}

TEST(UPCEConversion, NumberWithoutUPCEFormStillGivesSixCharacters) {
    const std::string e = myZeroSuppression("1234567890");
    EXPECT_EQ(e, "123450");
    EXPECT_NE(myZeroInsertion(e), "1234567890");
}

TEST(PharmacyBase32, LookUpTable) {
    const std::string digits = "0123456789BCDFGHJKLMNPQRSTUVWXYZ";
    for (int v = 0; v < 32; ++v) EXPECT_EQ(myPARAFLookUp(v), std::string(1, digits.at(v))) << v;
    EXPECT_EQ(myPARAFLookUp(-1), "");
    EXPECT_EQ(myPARAFLookUp(32), "");
}

TEST(PharmacyBase32, Conversion) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"10", "00000B"},
        {"31", "00000Z"},
        {"32", "000010"},
        {"479", "0000GZ"},
        {"999", "0000Z7"},
        {"0", "000000"},
        {"", "000000"},
        {"abc", "000000"},
        {"-45", "000000"},
        {"12.9", "00000D"},
        {"1073741823", "ZZZZZZ"},
        {"1073741824", "000000"},
        {"1073741834", "00000B"},               // only the last six base-32 digits remain
        {"99999999999999999999999", "V00000"},  // 1e23 modulo 32^6, no overflow
        {"012345676", "0CSSBD"},                // a nine-digit pharmacy number
    };
    for (const auto& [n, b] : cases) EXPECT_EQ(myPARAFconvert(n), b) << n;
    EXPECT_EQ(fw::Len(myPARAFconvert("1e300")), 6);
}

// --- character values and check characters ------------------------------------------------

TEST(Code39Check, Mod43) {
    runCases({
        {"Mod43_1", Mod43_1, "CODE39", "W"},
        {"Mod43_1", Mod43_1, "code39", "W"},
        {"Mod43_1", Mod43_1, "*CODE39*", "W"},
        {"Mod43_1", Mod43_1, "HELLO WORLD", "."},
        {"Mod43_1", Mod43_1, "", "0"},
        {"Mod43_1", Mod43_1, "CODE#39", "W"},  // a character outside the table adds 0
    });
    EXPECT_EQ(Code39LookValOut("#"), 0);
    EXPECT_EQ(Code39LookValOut("*"), 43);
    EXPECT_EQ(Code39LookValOut("%"), 42);
    EXPECT_EQ(Code39LookValOut("z"), 35);
    EXPECT_EQ(Code39LookValOut("AB"), 0);
    EXPECT_EQ(Code39LookValIn(44), "");
    EXPECT_EQ(Code39LookValIn(-1), "");
    for (int v = 0; v <= 43; ++v) EXPECT_EQ(Code39LookValOut(Code39LookValIn(v)), v);
}

TEST(CodabarCheck, Mod16) {
    runCases({
        {"Mod16_1", Mod16_1, "A40156B", "+"},
        {"Mod16_1", Mod16_1, "a40156b", "+"},
        {"Mod16_1", Mod16_1, "A0A", "0"},
        {"Mod16_1", Mod16_1, "", "0"},
        {"Mod16_1", Mod16_1, "A4#0156B", "+"},  // a character outside the table adds nothing
    });
    const std::string chars = "0123456789-$:/.+ABCD";
    for (int v = 0; v < 20; ++v) EXPECT_EQ(Mod16CheckLook(v), std::string(1, chars.at(v)));
    EXPECT_EQ(Mod16CheckLook(20), "");
    EXPECT_EQ(Mod16CheckLook(-1), "");
}

TEST(Code128Values, LookValOutAndIn) {
    const std::vector<std::pair<std::string, int64_t>> out{
        {" ", 0},  {"~", 94}, {"a", 65},        {"A", 33}, {fw::Chr(185), 102}, {fw::Chr(218), 102},
        {"\t", 0}, {"07", 7}, {"99", 99},       {"00", 0}, {"7", 23},           {fw::Chr(127), 0},
        {"7a", 0}, {"", 0},   {fw::Chr(233), 0}};
    for (const auto& [ch, v] : out) EXPECT_EQ(C128LookValOut(ch), v) << ch;

    EXPECT_EQ(C128LookValIn(2, "B"), "\"");
    EXPECT_EQ(C128LookValIn(64, "B"), "`");
    EXPECT_EQ(C128LookValIn(94, "B"), "~");
    EXPECT_EQ(C128LookValIn(95, "B"), "");
    EXPECT_EQ(C128LookValIn(7, "C"), "07");
    EXPECT_EQ(C128LookValIn(100, "C"), "");
    EXPECT_EQ(C128LookValIn(5, "A"), "");
    EXPECT_EQ(C128LookValIn(5, "b"), "%");
}

TEST(Code128Check, Mod103Unweighted) {
    runCases({
        {"Mod103_1", Mod103_1, "", " "},
        {"Mod103_1", Mod103_1, "ABC", ""},
        {"Mod103_1", Mod103_1, "Code 128", "!"},
    });
}

TEST(Code128Check, Mod103Weighted) {
    runCases({
        {"Mod103_2", Mod103_2, "104\t33\t34\t35\t", "1"},
        {"Mod103_2", Mod103_2, "104\t33\t34\t35", "102"},
        {"Mod103_2", Mod103_2, "105\t12\t34\t56\t", "44"},
        {"Mod103_2", Mod103_2, "104\t", "1"},
        {"Mod103_2", Mod103_2, "105\t05\t", "7"},
        {"Mod103_2", Mod103_2, "105\t5\t", "7"},
        {"Mod103_2", Mod103_2, "", "0"},
        {"Mod103_2", Mod103_2, "104\tx\t\t33\t", "100"},  // 104 + 0 + 0 + 3 × 33 = 203
        // A field too long for an integer still counts by its value modulo 103.
        {"Mod103_2", Mod103_2, "105\t999999999999999999999999\t", "65"},
    });
}

TEST(FourStateCheck, Mod36) {
    runCases({
        {"Mod36_1", Mod36_1, "SN34RD1A", "K"},
        {"Mod36_1", Mod36_1, "BX11LT1A", "I"},
        {"Mod36_1", Mod36_1, "LU178XE", "U"},
        {"Mod36_1", Mod36_1, "55", "B"},
        {"Mod36_1", Mod36_1, "5", "5"},
        {"Mod36_1", Mod36_1, "Z", "Z"},
        {"Mod36_1", Mod36_1, "", "Z"},
        {"Mod36_1", Mod36_1, "sn34rd1a", "K"},
    });
}

// --- selection by name and the "no check character" answer -----------------------------------

TEST(CheckSelection, NamesSelectTheirRoutines) {
    EXPECT_TRUE(isCheckAlgorithm("mod11_3B"));
    EXPECT_FALSE(isCheckAlgorithm("Mod10_4"));  // never selected by name
    EXPECT_FALSE(isCheckAlgorithm("None"));

    const auto ean = myCheckFor("MOD10_1", "400638133393");
    EXPECT_TRUE(ean.selected);
    EXPECT_TRUE(ean.exists);
    EXPECT_EQ(ean.check, "1");

    const auto none = myCheckFor("", "123");
    EXPECT_FALSE(none.selected);
    EXPECT_FALSE(none.exists);
}

TEST(CheckSelection, NoCheckCharacterIsReportedDistinctly) {
    // Code 128 data whose sum leaves 95 to 102 has no check character; the
    // routine's plain result is "", which auto-correct must never write back
    // (it would cut the last data character). The answer says so on its own.
    for (const char* data : {"ABC", "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~"}) {
        const auto r = myCheckFor("Mod103_1", data);
        const int64_t sum = [&] {
            int64_t s = 0;
            for (char32_t c : fw::ToCodePoints(data)) s += C128LookValOut(fw::FromCodePoints({c}));
            return s % 103;
        }();
        if (sum < 95) continue;
        EXPECT_TRUE(r.selected) << data;
        EXPECT_FALSE(r.exists) << data;
        EXPECT_EQ(r.check, "") << data;
    }
    const auto space = myCheckFor("Mod103_1", "");
    EXPECT_TRUE(space.exists);  // remainder 0: the check character is a space
    EXPECT_EQ(space.check, " ");

    const auto pzn = myCheckFor("Mod11_3", "5");
    EXPECT_FALSE(pzn.exists);
    EXPECT_EQ(pzn.check, "10");
    EXPECT_FALSE(myCheckFor("Mod11_2", "000000000009").exists);
    EXPECT_TRUE(myCheckFor("Mod11_2", "000000001").exists);  // "X" is a check character
}

// --- EAN / UPC number-set patterns ------------------------------------------------------------

TEST(EANParity, PatternsOfTheStandard) {
    EXPECT_EQ(BarPatternModule::myEANparity(0), "AAAAAA");
    EXPECT_EQ(BarPatternModule::myEANparity(4), "ABAABB");
    EXPECT_EQ(BarPatternModule::myEANparity(9), "ABBABA");
    EXPECT_EQ(BarPatternModule::myEANparity(10), "");
    EXPECT_EQ(BarPatternModule::myEANparity(-1), "");
    EXPECT_EQ(BarPatternModule::myUPCparity(0), "BBBAAA");
    EXPECT_EQ(BarPatternModule::myUPCparity(9), "BAABAB");
    EXPECT_EQ(BarPatternModule::myUPCparity(10), "");
    // Every EAN-13 pattern starts with set A and holds three of each set but the
    // first; every UPC-E pattern holds three of each (number system 0).
    for (int d = 0; d <= 9; ++d) {
        const std::string e = BarPatternModule::myEANparity(d);
        EXPECT_EQ(e.at(0), 'A');
        if (d > 0) EXPECT_EQ(std::count(e.begin(), e.end(), 'B'), 3) << d;
        const std::string u = BarPatternModule::myUPCparity(d);
        EXPECT_EQ(std::count(u.begin(), u.end(), 'B'), 3) << d;
    }
}

TEST(EANParity, AddOns) {
    EXPECT_EQ(BarPatternModule::myAddon2Parity(53), "AB");
    EXPECT_EQ(BarPatternModule::myAddon2Parity(0), "AA");
    EXPECT_EQ(BarPatternModule::myAddon2Parity(2), "BA");
    EXPECT_EQ(BarPatternModule::myAddon2Parity(99), "BB");
    EXPECT_EQ(BarPatternModule::myAddon5Check("52495"), 1);  // 15 + 18 + 12 + 81 + 15 = 141
    EXPECT_EQ(BarPatternModule::myAddon5Parity("52495"), "BABAA");
    EXPECT_EQ(BarPatternModule::myAddon5Parity("00000"), "BBAAA");
    EXPECT_EQ(BarPatternModule::myAddon5Parity("5x"), "AABBA");     // 15 → 5; a non-digit counts 0
    EXPECT_EQ(BarPatternModule::myAddon5Parity("24536"), "BAABA");  // 6 + 36 + 15 + 27 + 18 = 102 → 2
}

// --- bearer-bar step and nominal height -------------------------------------------------------

TEST(BearerStep, RoomsByTypeAndCodeType) {
    using BarPatternModule::BearerInputs;
    const double mm = 72.0 / 25.4 * 2;  // drawing units per millimetre
    struct Row {
        const char* what;
        BearerInputs in;
        double side, topBottom;
    };
    auto in = [](int64_t type, const char* name, int64_t family, double mag, double ratio) {
        BearerInputs b;
        b.bearerBars = type;
        b.bearAdj = 4.80;
        b.codeTypeName = name;
        b.family = family;
        b.mag = mag;
        b.ratio = ratio;
        b.xDimension = 0.33 * 72 / 25.4;
        return b;
    };
    const std::vector<Row> rows{
        {"abutting", in(1, "EAN13", 1, 100, 0), 27.212598, 27.212598},
        {"enclosing", in(2, "EAN13", 1, 100, 0), 27.212598, 27.212598},
        {"Quastel 7 abutting", in(1, "quastel 7", 1, 100, 0), 11.905512, 11.905512},
        {"Quastel 7 enclosing", in(2, "Quastel 7", 1, 100, 0), 27.212598, 27.212598},
        {"Telmor8a at 100", in(2, "Telmor8a", 1, 100, 0), 2.267717, 2.267717},
        {"Telmor8a at 80", in(2, "Telmor8a", 1, 80, 0), 2.267717, 2.267717},
        {"Telmor8a at 100.5", in(2, "Telmor8a", 1, 100.5, 0), 5.669291, 5.669291},
        {"Ostrel", in(2, "EAN13 - Ostrel", 1, 150, 0), 17.007874, 17.007874},
        {"Brovik family 7", in(1, "Brovik SSCC-18 C2", 7, 100, 0), 6.803150, 6.803150},
        {"Brovik family 7 enclosing", in(2, "Brovik SSCC-18 C2", 7, 100, 0), 6.803150, 6.803150},
        {"Code 128 beside Brovik", in(1, "Code 128", 7, 100, 0), 27.212598, 27.212598},
        {"Fenwold EAN8 small", in(2, "EAN8 - Fenwold", 1, 100, 0), 0.5 * mm, 0.5 * mm},
        {"Fenwold EAN13 large", in(2, "EAN13 - Fenwold", 1, 120, 0), 1.0 * mm, 1.0 * mm},
        {"rule, ratio 0", in(3, "EAN13", 1, 100, 0), 0, 4.677165},
        {"rule, ratio 3", in(3, "Code 39", 5, 100, 3), 0, 5.612598},
        {"rule at 200", in(3, "EAN13", 1, 200, 0), 0, 9.354331},
        {"none", in(0, "EAN13", 1, 100, 0), 0, 0},
        {"not offered", in(-1, "EAN13", 1, 100, 0), 0, 0},
    };
    for (const auto& r : rows) {
        const auto b = BarPatternModule::myBearerRooms(r.in);
        EXPECT_NEAR(b.left, r.side, 1e-6) << r.what;
        EXPECT_NEAR(b.right, r.side, 1e-6) << r.what;
        EXPECT_NEAR(b.top, r.topBottom, 1e-6) << r.what;
        EXPECT_NEAR(b.bottom, r.topBottom, 1e-6) << r.what;
        EXPECT_EQ(b.gaugeRoom, 0) << r.what;
    }
}

TEST(BearerStep, AddonPassAndGauges) {
    BarPatternModule::BearerInputs in;
    in.bearerBars = 2;
    in.bearAdj = 1;
    in.addonState = 1;
    in.hGauges = 1;
    in.family = 2;
    in.codeTypeName = "ITF-Addon 4";
    auto b = BarPatternModule::myBearerRooms(in);
    EXPECT_EQ(b.left + b.right + b.top + b.bottom, 0);
    EXPECT_NEAR(b.gaugeRoom, 17.007874, 1e-6);  // 3 mm, in the add-on pass too

    in.codeTypeName = "itf-addon 6 wide";  // keeps its rooms in the add-on pass
    b = BarPatternModule::myBearerRooms(in);
    EXPECT_NEAR(b.left, 5.669291, 1e-6);

    // Applied to a layout: the side quiet zones grow by the gauge room, and an
    // earlier symbol's bearer rooms do not survive.
    BarPatternModule::Layout layout;
    layout.qzLeft = 10;
    layout.qzRight = 20;
    layout.bbTop = 99;
    in.bearerBars = 0;
    BarPatternModule::myBearerCalc(layout, in);
    EXPECT_NEAR(layout.qzLeft, 27.007874, 1e-6);
    EXPECT_NEAR(layout.qzRight, 37.007874, 1e-6);
    EXPECT_EQ(layout.bbTop, 0);
}

TEST(NominalHeight, HeightFactor) {
    // myHeightFactor(100, 50): bars of 50 mm are 141.732283 points.
    auto h = BarPatternModule::myNominalHeight(100, 50, 10, 20, false);
    EXPECT_NEAR(h.barBoxHeight, 141.732283, 1e-6);
    EXPECT_NEAR(h.codeBoxHeight, 141.732283 + 15, 1e-6);
    EXPECT_TRUE(h.factorSet);
    EXPECT_NEAR(h.minHeightFactor, 15 / (72 / 25.4), 1e-9);

    // At 200 % the same room is half as much per 100 %.
    h = BarPatternModule::myNominalHeight(200, 50, 10, 20, false);
    EXPECT_NEAR(h.minHeightFactor, 15 / (72 / 25.4) / 2, 1e-9);

    h = BarPatternModule::myNominalHeight(100, 50, 10, 20, true);  // add-on pass: factor untouched
    EXPECT_FALSE(h.factorSet);

    BarPatternModule::Layout layout;
    layout.bbLeft = 7;
    BarPatternModule::mySetNominalLayout(layout, "4006381333931");
    // The nominal EAN/UPC symbol: X = 0.33 mm, light margins of 11 and 8 modules
    // (drawing units: two per point).
    const double X = 0.33 * 72 / 25.4;
    EXPECT_NEAR(layout.xDimension, X, 1e-6);
    EXPECT_NEAR(layout.margins.at(1), 11 * X * 2, 1e-6);
    EXPECT_NEAR(layout.margins.at(2), 8 * X * 2, 1e-6);
    EXPECT_EQ(layout.qzLeft, layout.margins.at(1));
    EXPECT_EQ(layout.bbLeft, 0);
    EXPECT_EQ(layout.codeData, "4006381333931");
}
