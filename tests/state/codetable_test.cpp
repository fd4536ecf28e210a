#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <sstream>

#include "state/Module1.h"
#include "ui/DelimWarning.h"

namespace {

std::string record(int fields, const std::string& name) {
    std::string r = "1\t" + name;
    for (int i = 3; i <= fields; ++i) r += "\tf" + std::to_string(i);
    return r;
}

}  // namespace

struct CodeTableCase {
    const char* what;
    std::string text;
    int64_t retCount, globalDelim, fields;
    bool caution;
};

inline void PrintTo(const CodeTableCase& c, std::ostream* os) { *os << c.what; }

class CodeTableParse : public ::testing::TestWithParam<CodeTableCase> {};

// The uneven-table caution is up.
bool cautionShown() { return DelimWarning::exists() && DelimWarning::instance().visible(); }

TEST_P(CodeTableParse, CountsRowsAndFieldsAndRaisesTheCautionOnlyForUnevenTables) {
    const auto& c = GetParam();
    Module1::DataPark = c.text;
    Module1::myParseCodeTable();
    EXPECT_EQ(Module1::RetCount, c.retCount);
    EXPECT_EQ(Module1::GlobalRetCount, c.retCount);
    EXPECT_EQ(Module1::GlobalDelim, c.globalDelim);
    EXPECT_EQ(Module1::BCArray.Ubound1(), c.fields);
    EXPECT_EQ(Module1::BCArray.Ubound2(), c.retCount);
    EXPECT_EQ(cautionShown(), c.caution);
}

const std::string r1 = record(47, "Alpha"), r2 = record(47, "Beta"), r3 = record(47, "Gamma"), r4 = record(47, "Delta");

INSTANTIATE_TEST_SUITE_P(
    Tables, CodeTableParse,
    ::testing::Values(CodeTableCase{"three rows, each ended", r1 + "\r" + r2 + "\r" + r3 + "\r", 3, 141, 47, false},
                      CodeTableCase{"four rows, last unended", r1 + "\r" + r2 + "\r" + r3 + "\r" + r4, 3, 187, 62,
                                    true},
                      CodeTableCase{"three rows, last unended", r1 + "\r" + r2 + "\r" + r3, 2, 140, 70, false},
                      CodeTableCase{"CR LF reads as CR", r1 + "\r\n" + r2 + "\r\n" + r3 + "\r\n", 3, 141, 47, false},
                      CodeTableCase{"no record at all", "", 0, 0, 0, true},
                      CodeTableCase{"text without a CR", r1, 0, 46, 0, true}));

TEST(CodeTableParse, FieldsLandAtFieldAndRow) {
    Module1::DataPark = r1 + "\r" + r2 + "\r" + r3 + "\r";
    Module1::myParseCodeTable();
    EXPECT_EQ(Module1::BCArray(2, 3), "Gamma");
    EXPECT_EQ(Module1::BCArray(47, 1), "f47");
    EXPECT_EQ(Module1::BCArray(0, 0), "");
    EXPECT_EQ(Module1::LinePark, r3);
}

TEST(CodeTableParse, CrLfTableGivesTheSameArrayAsCr) {
    Module1::DataPark = r1 + "\r" + r2 + "\r";
    Module1::myParseCodeTable();
    auto cr = Module1::BCArray;
    Module1::DataPark = r1 + "\r\n" + r2 + "\r\n";
    Module1::myParseCodeTable();
    EXPECT_EQ(Module1::BCArray, cr);
    EXPECT_EQ(Module1::BCArray(1, 2), "1");  // no LF at the start of the second record
}

TEST(CodeTableParse, UnevenTableIsStillBuiltWithTruncatedFieldCount) {
    Module1::DataPark = r1 + "\r" + r2 + "\r" + r3 + "\r" + r4;
    Module1::myParseCodeTable();
    EXPECT_EQ(Module1::BCArray(47, 3), "f47");
    EXPECT_EQ(Module1::BCArray(48, 3), "");
    EXPECT_EQ(Module1::BCArray(62, 1), "");
}

TEST(CodeTableParse, RowsWithOffsettingCountsPassWithoutCaution) {
    // One row a field too long, another a field too short: the totals still divide.
    Module1::DataPark = record(48, "Long") + "\r" + record(46, "Short") + "\r" + r3 + "\r";
    Module1::myParseCodeTable();
    EXPECT_FALSE(cautionShown());
    EXPECT_EQ(Module1::BCArray.Ubound1(), 47);
    EXPECT_EQ(Module1::BCArray(47, 1), "f47");  // its 48th field is not stored
    EXPECT_EQ(Module1::BCArray(47, 2), "");
}

TEST(CodeTableParse, MultiByteCharactersInFieldsStayWhole) {
    Module1::DataPark = "1\tCaf\xC3\xA9\tx\r1\t\xC2\xB9\ty\r";
    Module1::myParseCodeTable();
    EXPECT_EQ(Module1::BCArray(2, 1), "Caf\xC3\xA9");
    EXPECT_EQ(Module1::BCArray(2, 2), "\xC2\xB9");
}

TEST(CodeTableParse, ShippedTableIsEvenAndHoldsTheStartUpTypes) {
    std::ifstream in(std::string(VRX_SOURCE_DIR) + "/Resources/CodeDat.txt", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    Module1::DataPark = s.str();
    Module1::myParseCodeTable();
    EXPECT_FALSE(cautionShown());
    EXPECT_EQ(Module1::BCArray.Ubound1(), 47);
    EXPECT_GT(Module1::RetCount, 50);
    // The factory values, the factory reset and prefs of older versions name these.
    for (const char* name : {"EAN-13 Alternative", "UPC-A", "Code 39"}) {
        bool found = false;
        for (int64_t i = 1; i <= Module1::RetCount; ++i) found = found || Module1::BCArray(2, i) == name;
        EXPECT_TRUE(found) << name;
    }
}
