// The GS1 DataBar encoder against worked values: character widths, the
// Omnidirectional and Limited patterns, module strings and separators, the
// Expanded method choice, general-purpose data and the value lists of whole
// symbols. Decoding of drawn symbols is in databar_symbol_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "framework/text.h"
#include "symbols/gs1/DataBarEncoder.h"

namespace {

using namespace databar;

// Limited pattern widths as module runs, from a module dump (hex, first module
// in the high bit) of an independent encoder: zint 2.11.1, "zint -b 30 --dump".
std::string widthsOfHexDump(const std::string& hex, size_t modules) {
    std::string bits;
    for (char c : hex) {
        if (c == ' ') continue;
        const int v = c <= '9' ? c - '0' : c - 'A' + 10;
        for (int b = 3; b >= 0; --b) bits += ((v >> b) & 1) ? '1' : '0';
    }
    return runLengths(bits.substr(0, modules));
}

TEST(DatabarWidths, CharacterWidthsAndCombinations) {
    struct Case {
        int64_t v, n, k, m, z;
        const char* widths;
    };
    for (const Case& c : std::vector<Case>{{0, 12, 4, 8, 1, "1,1,2,8"},
                                           {1, 12, 4, 8, 1, "1,1,3,7"},
                                           {160, 12, 4, 8, 1, "8,2,1,1"},
                                           {0, 12, 4, 8, 0, "1,1,2,8"},
                                           {125, 12, 4, 8, 0, "8,2,1,1"},
                                           {0, 5, 4, 2, 0, "1,1,1,2"},
                                           {1, 5, 4, 2, 0, "1,1,2,1"},
                                           {0, 17, 7, 6, 1, "1,1,1,1,1,6,6"}})
        EXPECT_EQ(characterWidths(c.v, c.n, c.k, c.m, c.z), c.widths) << c.v << " " << c.n << " " << c.z;
    EXPECT_EQ(combinations(5, 2), 10);
    EXPECT_EQ(combinations(10, 3), 120);
    EXPECT_EQ(combinations(4, 0), 1);
    EXPECT_EQ(combinations(2, 3), 1);
    EXPECT_EQ(combinations(3, -1), 1);
    EXPECT_EQ(interleaveWidths("1,2,3", "4,5"), "1,4,2,5");
    EXPECT_EQ(interleaveWidths("", "1"), "");
    EXPECT_EQ(reversedText("1,8,4,1"), "1,4,8,1");
    // Every value of a 4-element, 12-module set gives a different pattern.
    std::vector<std::string> seen;
    for (int64_t v = 0; v <= 125; ++v) seen.push_back(characterWidths(v, 12, 4, 8, 0));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());
}

TEST(DatabarWidths, OmnidirectionalPatterns) {
    EXPECT_EQ(omnidirectionalWidths(0, 4537077),
              "1,1,1,1,1,1,2,1,8,1,3,8,2,1,1,7,2,1,1,1,1,1,1,1,1,1,1,1,1,2,7,1,1,9,1,3,1,8,1,2,1,1,1,1,1,1");
    // Check values that skip to the finder pairs: 70 -> 71 (7, 8), 33 -> 34 (3, 7), 4 -> (0, 4).
    struct Case {
        int64_t value;
        const char* left;
        const char* rightReversed;
    };
    for (const Case& c : std::vector<Case>{{4335855, "1,5,7,1,1", "1,1,9,3,1"},
                                           {4337451, "3,1,9,1,1", "1,1,7,5,1"},
                                           {1516, "3,8,2,1,1", "1,1,4,7,2"}}) {
        const std::string p = omnidirectionalWidths(c.value, 4537077);
        const std::vector<std::string> f = fw::SplitB(p, ",");
        ASSERT_EQ(f.size(), 46u);
        std::string left, right;
        for (size_t i = 10; i < 15; ++i) left += (i > 10 ? "," : "") + f[i];
        for (size_t i = 31; i < 36; ++i) right += (i > 31 ? "," : "") + f[i];
        EXPECT_EQ(left, c.left) << c.value;
        EXPECT_EQ(right, c.rightReversed) << c.value;
    }
    // Every 13-digit number: 46 single-digit widths of 96 modules.
    for (int64_t v : {int64_t(0), int64_t(1), int64_t(9999999999999), int64_t(950110153000), int64_t(4537076)}) {
        int64_t sum = 0;
        const std::vector<std::string> f = fw::SplitB(omnidirectionalWidths(v, 4537077), ",");
        EXPECT_EQ(f.size(), 46u);
        for (const auto& w : f) sum += fw::ValInt(w);
        EXPECT_EQ(sum, 96) << v;
    }
    EXPECT_EQ(omnidirectionalFinder(9), "");
    EXPECT_EQ(outsideChars(2841, "sum"), 0);
    EXPECT_EQ(insideChars(1516, "ODDTOTAL"), 81);
}

TEST(DatabarWidths, LimitedPatternsAgreeWithAnIndependentEncoder) {
    // Worked values: 0 and the largest admitted number.
    EXPECT_EQ(limitedWidths(0, 2013571),
              "1,1,1,1,1,1,1,1,1,1,1,1,6,1,6,3,1,1,1,3,1,1,1,1,2,1,2,1,1,1,1,1,1,1,1,1,1,1,1,1,6,1,6,3,1,1,5");
    EXPECT_EQ(limitedWidths(1999999999999, 2013571),
              "1,1,2,4,2,2,1,2,1,1,1,2,1,5,1,1,1,1,1,1,1,2,1,1,1,2,3,1,1,1,1,1,4,1,1,3,3,2,1,1,1,4,2,1,1,1,5");
    // GTINs checked against zint's module dumps (74 modules; this program adds
    // the standard's closing five-module space after the guard).
    struct Case {
        int64_t value;
        const char* dump;
    };
    for (const Case& c : std::vector<Case>{{1501234567890, "46 63 6A 74 AD 34 96 37 33 40"},
                                           {950110153000, "58 67 B5 12 AE 94 8B 64 E7 40"},
                                           {0, "55 50 20 75 D4 95 55 02 07 40"}}) {
        const std::string expected = widthsOfHexDump(c.dump, 74) + ",5";
        EXPECT_EQ(limitedWidths(c.value, 2013571), expected) << c.value;
    }
    EXPECT_EQ(ltdChars(183063, "group"), 1);
    EXPECT_EQ(ltdChars(183064, "group"), 2);
    EXPECT_EQ(ltdChars(2013571, "group"), 0);
    EXPECT_EQ(ltdChars(1996939, "evenTotal"), 16632);
    EXPECT_EQ(checkValue89("1,1,1,1,1,1,1,1,1,1,1,1,1,1", "1,1,1,1,1,1,1,1,1,1,1,1,1,1"), 66);
    EXPECT_EQ(limitedCheckWidths(88, ""), "2,1,1,1,1,1,1,1,2,2,1,2,1,1");
    EXPECT_EQ(limitedCheckWidths(89, ""), "");
}

TEST(DatabarWidths, ModuleStringsStackingAndSeparators) {
    EXPECT_EQ(modulesOfWidths("1,2,3", "space", ",", ""), "011000");
    EXPECT_EQ(modulesOfWidths("1,2,3", "bar", ",", ""), "100111");
    EXPECT_EQ(modulesOfWidths("25", "bar", ",", "").size(), 20u);
    EXPECT_EQ(modulesOfWidthList("25", "1").size(), 25u);
    EXPECT_EQ(modulesOfWidthList("1,2,3", "0"), "011000");
    const std::string two = stackedHalves(std::string(48, '1') + std::string(48, '0'));
    EXPECT_EQ(two, std::string(48, '1') + "10\t10" + std::string(48, '0'));
    EXPECT_EQ(stackedHalves(std::string(95, '1')), "length error\tlength error");
    EXPECT_EQ(stackedSeparator("011000111100", "100011110000"), "000001000000");
    EXPECT_EQ(runLengths("0011101"), "2,3,1,1");
    EXPECT_EQ(runLengths("0000"), "4");

    // Stacked Omnidirectional: the finder rule over the top finder 3,8,2 and
    // the special case of finder value 3 in the bottom row.
    const std::string top = std::string(18, '0') + "000" + "11111111" + "00" + "1" + "0" + std::string(17, '1');
    std::string bottom = std::string(19, '1') + "1111111110111" + std::string(18, '0');
    const StackedOmniSeparators sep = omniSeparatorRows(top, bottom);
    EXPECT_EQ(sep.upper.substr(18, 13), "1010000000010");
    EXPECT_EQ(sep.lower.substr(19, 13), "0000000000100");
    EXPECT_EQ(sep.middle, "00000" + std::string("10101010101010101010101010101010101010101") + "0000");
    EXPECT_EQ(omniSeparatorRows(top + "0", bottom).upper, "");
}

TEST(DatabarExpanded, MethodChoice) {
    struct Case {
        const char* data;
        const char* method;
    };
    for (const Case& c : std::vector<Case>{{"(01)98898765432106(3103)001750", "0100"},
                                           {"(01)98898765432106(3202)001750", "0101"},
                                           {"(01)98898765432106(3922)12345", "01100"},
                                           {"(01)98898765432106(3932)97812345", "01101"},
                                           {"(01)98898765432106(3103)001750(11)200101", "0111000"},
                                           {"(01)98898765432106(3202)001750(17)211231", "0111111"},
                                           {"(01)98898765432106(3102)001750", "1"},
                                           {"(01)98898765432106(11)200101(3103)001750", "1"},
                                           {"(01)98898765432106(3103)001750(10)ABC123", "1"},
                                           {"(01)98898765432106(3922)12345(10)AB", "01100"},
                                           {"(01)98898765432106(3922)12345(11)200101", "1"},
                                           {"(10)ABC(01)98898765432106", "00"},
                                           {"", "00"}})
        EXPECT_EQ(encodationMethod(c.data), c.method) << c.data;
    EXPECT_EQ(chopBits(std::string(25, '1'), 12), std::string(12, '1') + "," + std::string(12, '1') + ",1");
    EXPECT_EQ(chopBits("", 12), "");
}

TEST(DatabarExpanded, GeneralPurposeData) {
    struct Case {
        const char* text;
        int64_t before;
        const char* line1;
        const char* line2;
        const char* finalMethod;
    };
    const std::string fnc1 = FNC1();
    for (const Case& c : std::vector<Case>{{"12", 20, "0010101", "", "numeric"},
                                           {"1", 30, "0010", "0011101", "numeric"},
                                           {"1", 20, "0011101", "", "numeric"},
                                           {"A", 20, "0000100000", "", "alpha"},
                                           {"a", 20, "0000001001011010", "", "iso"},
                                           {"A1234", 20,
                                            "00001000000000010101"
                                            "0101101",
                                            "", "numeric"},
                                           {"A123", 20, "0000100000001100011101000", "", "alpha"},
                                           {"12345", 30, "001010101011010110", "001010101011011001001", "numeric"}}) {
        std::string finalMethod = "unset";
        const std::string r = generalPurposeBits(c.text, c.before, &finalMethod);
        EXPECT_EQ(fw::NthFieldB(r, "\r", 1), c.line1) << c.text;
        EXPECT_EQ(fw::NthFieldB(r, "\r", 2), c.line2) << c.text;
        EXPECT_EQ(finalMethod, c.finalMethod) << c.text;
    }
    std::string finalMethod = "unset";
    EXPECT_EQ(generalPurposeBits("", 20, &finalMethod), "\r");
    EXPECT_EQ(finalMethod, "");
    // FNC1 then 2 inside numeric data: 11 x 10 + 2 + 8 = 120.
    EXPECT_EQ(fw::NthFieldB(generalPurposeBits(fnc1 + "2", 20), "\r", 1), "1111000");
    // An FNC1 of the alphanumeric or ISO/IEC 646 set latches back to numeric:
    // the digits after it are numeric pairs, with no latch of their own.
    EXPECT_EQ(fw::NthFieldB(generalPurposeBits("A" + fnc1 + "12", 20), "\r", 1),
              "0000"
              "100000"
              "01111"
              "0010101");
    EXPECT_EQ(fw::NthFieldB(generalPurposeBits("a" + fnc1 + "12", 20), "\r", 1),
              "0000"
              "00100"
              "1011010"
              "01111"
              "0010101");
    // A final FNC1 is never paired: latch, the digit in alphanumeric mode, FNC1.
    EXPECT_EQ(fw::NthFieldB(generalPurposeBits("1" + fnc1, 20), "\r", 1),
              "0000"
              "00110"
              "01111");
}

TEST(DatabarExpanded, WholeSymbolsFromTheirValueLists) {
    struct Case {
        const char* data;
        const char* mainValues;
        const char* evenValues;  // "" when the even form is the main form
    };
    for (const Case& c :
         std::vector<Case>{{"(01)98898765432106", "1693,3702,3207,3282", "1181,3702,3207,3282,33"},
                           {"(01)98898765432106(3103)001750", "623,950,1086,1680,1750", ""},
                           {"(01)98898765432106(3202)001750", "751,950,1086,1680,1750", ""},
                           {"(01)98898765432106(3203)001750", "751,950,1086,1682,3558", ""},
                           {"(01)98898765432106(3103)001750(11)200101", "909,3702,3207,3282,1178,2913,3585", ""}}) {
        const std::string record = expandedRecord(c.data);
        ASSERT_EQ(fw::NthFieldB(record, "\r", 5), "TRUE") << c.data;
        EXPECT_EQ(fw::NthFieldB(record, "\r", 1), expandedWidths(c.mainValues)) << c.data;
        EXPECT_EQ(fw::NthFieldB(record, "\r", 2), modulesOfWidthList(expandedWidths(c.mainValues), "0"));
        const std::string even = *c.evenValues ? expandedWidths(c.evenValues) : expandedWidths(c.mainValues);
        EXPECT_EQ(fw::NthFieldB(record, "\r", 3), even) << c.data;
    }
    EXPECT_EQ(expandedWidths("0,0,0"),
              "1,1,1,1,6,1,3,2,2,1,1,8,4,1,1,2,7,1,3,1,1,1,1,1,1,1,1,3,1,7,2,1,1,4,8,1,2,7,1,3,1,1,1,1,1,1");
    EXPECT_EQ(checkWeights211("a2 left"), "20,60,180,118,143,7,21,63");
    EXPECT_EQ(checkWeights211("A1 Left"), "");
    EXPECT_EQ(expandedFinderSequence(5), expandedFinderSequence(6));
    EXPECT_EQ(expandedFinderSequence(23), "");
    // 21 values: 22 symbol characters, 543 modules.
    std::string v21;
    for (int i = 0; i < 21; ++i) v21 += (i ? "," : "") + std::to_string(i * 199);
    EXPECT_EQ(modulesOfWidthList(expandedWidths(v21), "0").size(), 543u);
}

TEST(DatabarExpanded, DataOutsideTheCompressedLimitsIsNeverCompressedWrongly) {
    // A GTIN not beginning with 9, a weight beyond 32,767: the checks record
    // their messages and the symbol carries the data by method "1".
    struct Case {
        const char* data;
        const char* message;
    };
    for (const Case& c : std::vector<Case>{
             {"(01)08898765432103(3103)001750", "The data following AI 01 must begin with '9' if followed by AI 3103."},
             {"(01)98898765432106(3103)032768", "The data following AI 3103 must not exceed 32,767."},
             {"(01)98898765432106(3203)022768", "The data following AI 3203 must not exceed 22,767."}}) {
        std::vector<std::string> notes;
        const std::string record = expandedRecord(c.data, &notes);
        EXPECT_EQ(notes, std::vector<std::string>{c.message}) << c.data;
        // Asked again, the same record with the same messages.
        std::vector<std::string> again;
        EXPECT_EQ(expandedRecord(c.data, &again), record);
        EXPECT_EQ(again, notes);
        ASSERT_EQ(fw::NthFieldB(record, "\r", 5), "TRUE");
        // Method "1" puts the linkage flag 0 and the method bit 1 first: the
        // first symbol character after the check character is 2048 or more.
        EXPECT_EQ(expandedSegments(fw::NthFieldB(record, "\r", 2)) >= 5, true);
    }
    // At the limit: nothing recorded, compressed.
    std::vector<std::string> notes{"unset"};
    expandedRecord("(01)98898765432106(3103)032767", &notes);
    EXPECT_EQ(notes, std::vector<std::string>{});
    // Too long: a data error and no symbol of other content.
    const std::string record = expandedRecord("(10)" + std::string(60, 'a') + "(21)" + std::string(20, 'z'), &notes);
    EXPECT_EQ(fw::NthFieldB(record, "\r", 5), "FALSE");
    EXPECT_EQ(fw::NthFieldB(record, "\r", 1), "");
    EXPECT_EQ(notes, std::vector<std::string>{kTooLong});
    EXPECT_EQ(expandedRecord(""), "");
}

}  // namespace

namespace {

TEST(DatabarExpanded, ModulesAgreeWithAnIndependentEncoder) {
    // Module dumps of zint 2.11.1 ("zint -b 31 --gs1 --dump"), first module in
    // the high bit; the general-purpose modes, a price method and FNC1. (zint
    // chooses other mode switches in some ISO/IEC 646 data than the look-ahead
    // this program uses; both read back, see the symbol tests.)
    struct Case {
        const char* data;
        const char* dump;
    };
    for (const Case& c : std::vector<Case>{{"(10)abc123", "50 8E 6F F0 A2 02 D6 FC EB C0 E4 17 74 4C F8 FC 2F 71 14"},
                                           {"(01)98898765432106(3922)12345(10)AB-12",
                                            "57 C2 6F F0 B0 6C 9A 06 2B E0 69 C0 94 FB 98 FC 2B 0B E5 C8 42 FF 38 F5 "
                                            "3D 80 A2 30 0A 73 DD 20 E4 BF E6 8"}}) {
        const std::string modules = fw::NthFieldB(expandedRecord(c.data), "\r", 2);
        EXPECT_EQ(runLengths(modules), widthsOfHexDump(c.dump, modules.size())) << c.data;
    }
}

}  // namespace

namespace {

std::string joined(const std::vector<int64_t>& widths) {
    std::string out;
    for (size_t i = 0; i < widths.size(); ++i) out += (i ? "," : "") + std::to_string(widths[i]);
    return out;
}

databar::Symbol encoded(databar::Form form, const std::string& data, int64_t segmentsPerRow = 0) {
    databar::Request r;
    r.form = form;
    r.data = data;
    r.segmentsPerRow = segmentsPerRow;
    return databar::encode(r);
}

TEST(DataBarEncode, TheRowsOfEveryFixedLengthForm) {
    using F = databar::Form;
    // Rows as (modules, separator, height share), top first: 96 modules in one
    // row; Stacked its two halves of 50 in 5 and 7 parts of the height with one
    // separator row; Stacked Omnidirectional the same halves of equal height
    // with three; Limited 74 modules and the closing light 5.
    struct Case {
        F form;
        std::vector<std::array<int64_t, 3>> rows;
    };
    const std::vector<Case> cases = {
        {F::Omnidirectional, {{96, 0, 1}}},
        {F::Truncated, {{96, 0, 1}}},
        {F::Stacked, {{50, 0, 5}, {50, 1, 0}, {50, 0, 7}}},
        {F::StackedOmnidirectional, {{50, 0, 1}, {50, 1, 0}, {50, 1, 0}, {50, 1, 0}, {50, 0, 1}}},
        {F::Limited, {{79, 0, 1}}},
    };
    const std::string omni = encoded(F::Omnidirectional, "20012345678909").rows.at(0).moduleString();
    for (const Case& c : cases) {
        SCOPED_TRACE(int64_t(c.form));
        const databar::Symbol s = encoded(c.form, "10012345678902");
        ASSERT_TRUE(s.ok()) << s.error;
        EXPECT_EQ(s.text, "(01)10012345678902");
        ASSERT_EQ(s.rows.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(s.rows[i].modules(), c.rows[i][0]) << i;
            EXPECT_EQ(s.rows[i].separator, c.rows[i][1] == 1) << i;
            EXPECT_EQ(s.rows[i].heightShare, c.rows[i][2]) << i;
        }
        EXPECT_EQ(s.width, c.rows[0][0]);
        // Every row of bars opens with its light-dark guard, or in the bottom
        // half of a stacked form with the dark-light one.
        const databar::Row& last = s.rows.back();
        EXPECT_EQ(last.moduleString().substr(0, 2), s.rows.size() > 1 ? "10" : "01");
    }
    // The stacked forms are the Omnidirectional symbol cut after 48 modules, each
    // half closed by a guard of its own; separator rows keep four light modules
    // at each end.
    EXPECT_EQ(omni.size(), 96u);
    for (F form : {F::Stacked, F::StackedOmnidirectional}) {
        const databar::Symbol s = encoded(form, "20012345678909");
        const std::string top = s.rows.front().moduleString(), bottom = s.rows.back().moduleString();
        EXPECT_EQ(top.substr(0, 48) + bottom.substr(2), omni);
        EXPECT_EQ(top.substr(48), "10");
        for (const databar::Row& r : s.rows) {
            if (!r.separator) continue;
            EXPECT_EQ(r.moduleString().substr(0, 4), "0000");
            EXPECT_EQ(r.moduleString().substr(46), "0000");
        }
    }
    // Omnidirectional and Truncated differ only in height, which is the layout's.
    EXPECT_EQ(joined(encoded(F::Truncated, "20012345678909").rows.at(0).widths),
              joined(encoded(F::Omnidirectional, "20012345678909").rows.at(0).widths));
}

TEST(DataBarEncode, ExpandedAndItsRows) {
    using F = databar::Form;
    // Five segments (four data characters and the check character): 4 guard
    // modules, 17 a character, 15 a finder for each pair.
    const databar::Symbol e = encoded(F::Expanded, "(01)98898765432106");
    ASSERT_TRUE(e.ok()) << e.error;
    ASSERT_EQ(e.rows.size(), 1u);
    EXPECT_EQ(e.segments, 5);
    EXPECT_EQ(e.width, 4 + 17 * 5 + 15 * 3);
    EXPECT_EQ(e.text, "(01)98898765432106");
    EXPECT_FALSE(e.rows[0].firstIsBar);

    // Rows of four segments (two pairs, 2 + 49 + 49 + 2 modules), the second
    // read right to left; three separator rows between two rows of bars.
    const databar::Symbol s = encoded(F::ExpandedStacked, "(01)98898765432106(10)ABCD1234(21)1234", 4);
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.rows.size(), 9u);
    EXPECT_EQ(s.segmentsPerRow, 4);
    for (size_t i = 0; i < s.rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.rows[i].separator, i % 4 != 0);
        EXPECT_EQ(s.rows[i].heightShare, i % 4 == 0 ? 1 : 0);
    }
    EXPECT_EQ(s.rows[0].modules(), 102);
    EXPECT_EQ(s.rows[4].modules(), 102);
    EXPECT_EQ(s.width, 102);
    // The middle separator row alternates from the sixth module on.
    EXPECT_EQ(s.rows[2].moduleString().substr(0, 8), "00000101");

    // The segments per row as the palette may give them.
    struct Width {
        int64_t typed, used;
    };
    for (const Width& w : std::vector<Width>{{4, 4}, {25, 20}, {3, 2}, {1, 2}, {0, 0}, {-6, 0}})
        EXPECT_EQ(databar::segmentsPerRow(w.typed), w.used) << w.typed;
}

TEST(DataBarEncode, DataThatCannotBeEncodedSaysWhy) {
    using F = databar::Form;
    struct Case {
        F form;
        std::string data;
        int64_t segmentsPerRow;
        const char* error;
    };
    const std::vector<Case> cases = {
        {F::Omnidirectional, "09501A01530003", 0, databar::kNoGTIN},
        {F::Stacked, "123456789012", 0, databar::kNoGTIN},
        {F::Limited, "25011015300030", 0, databar::kLimitedRange},
        {F::Expanded, "", 0, databar::kNoGS1Data},
        {F::Expanded, "(10)" + std::string(60, 'a') + "(21)" + std::string(20, 'z'), 0, databar::kTooLong},
        {F::ExpandedStacked, "(01)98898765432106(10)ABCD1234", 0, databar::kNoRowLayout},
        {databar::Form(8), "09501101530003", 0, "There is no such GS1 DataBar form."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const databar::Symbol s = encoded(c.form, c.data, c.segmentsPerRow);
        EXPECT_EQ(s.error, c.error);
        EXPECT_TRUE(s.rows.empty());
    }
}

}  // namespace
