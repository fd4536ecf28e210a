// The batch's text work: data files into record lists, the type detection, the
// spaces and blank lines of the records and the increment numbering.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/BatchProduction.h"

namespace {

using namespace batch;

struct ImportCase {
    const char* what;
    std::string file;
    int64_t type;
    std::string records;
    int64_t handledAs;
    std::string message;
};

TEST(BatchImport, RecordListsOfEachFileType) {
    const std::vector<ImportCase> cases = {
        {"comma: commas and lines end records", "A,B\rC", CommaDelimited, "A\rB\rC", CommaDelimited, ""},
        {"comma: empty fields give no record", "A,,B", CommaDelimited, "A\rB", CommaDelimited, ""},
        {"blank lines give no record, spaces stay", "1\r\r  \r2\r", CommaDelimited, "1\r  \r2", CommaDelimited, ""},
        {"CR LF, LF and LF CR line ends", "1\r\n2\n3\n\r4", CommaDelimited, "1\r2\r3\r4", CommaDelimited, ""},
        {"comma file holding tabs is imported with a caution", "1\t2\r3", CommaDelimited, "1\t2\r3",
         CommaDelimited, "Tabs detected. Have you selected the correct file type?"},
        {"a leading tab is not looked at", "\t1\t2", CommaDelimited, "\t1\t2", CommaDelimited, ""},
        {"tab file", "A\tB\rC", TabDelimited, "A\rB\rC", TabDelimited, ""},
        {"multi-column comma: columns joined by TAB", "a,b\nc,d\n", MultiComma, "a\tb\rc\td", MultiComma, ""},
        {"multi-column: inconsistent lines import nothing", "a,b\r\rc,d\r", MultiComma, "", MultiComma,
         "The import file has an inconsistent number of commas per line. "},
        {"multi-column: last line without line end is free", "a,b\rc,d,e", MultiComma, "a\tb\rc\td\te", MultiComma, ""},
        {"multi-column tab with commas imports nothing", "a\tb,c\rd\te,f\r", MultiTab, "", MultiTab,
         "Commas detected. Make sure correct file type is selected and import again."},
        {"auto: digits only is comma-delimited", "1234\r5678\r", AutoDetect, "1234\r5678", CommaDelimited, ""},
        {"auto: two columns by commas", "a,b\rc,d\r", AutoDetect, "a\tb\rc\td", MultiComma, ""},
        {"auto: one line of three columns", "a,b,c", AutoDetect, "a\tb\tc", MultiComma, ""},
        {"auto: two columns by tabs", "a\tb\rc\td\r", AutoDetect, "a\tb\rc\td", MultiTab, ""},
        {"auto: uneven commas are not classified", "a,b,c\rd,e,f,g\rh\r", AutoDetect, "", AutoDetect, ""},
        {"auto: as many tabs as commas is BAD", "a,b,c,d,e,f\t\t\t\t\t\r\r\r", AutoDetect, "", AutoDetect, ""},
    };
    for (const ImportCase& c : cases) {
        const ImportResult r = prepareRecords(c.file, c.type);
        EXPECT_EQ(r.records, c.records) << c.what;
        EXPECT_EQ(r.type, c.handledAs) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
    }
}

TEST(BatchImport, ClassesAndFieldCounts) {
    EXPECT_EQ(classifyText("a,b,c\rd,e\r"), "COMCR");   // 3 commas, 2 line ends: 3 mod 3
    EXPECT_EQ(classifyText("1\r2\r"), "CR");
    EXPECT_EQ(classifyText("a\tb"), "TABLF");
    EXPECT_EQ(classifyText("a,b,c,d,e,f\r\r\r"), "");
    EXPECT_TRUE(uniformity(",", "a,b\rc,d\r"));
    EXPECT_FALSE(uniformity(",", "a,b\r\rc,d\r"));
    EXPECT_TRUE(uniformity(",", "a,b"));
}

TEST(BatchImport, ALatin1FileIsConvertedAndSaidSo) {
    bool latin1 = false;
    EXPECT_EQ(decodeDataFile("Caf\xE9,1", &latin1), "Caf\xC3\xA9,1");
    EXPECT_TRUE(latin1);
    EXPECT_EQ(decodeDataFile("Caf\xC3\xA9", &latin1), "Caf\xC3\xA9");
    EXPECT_FALSE(latin1);
}

TEST(BatchSpaces, DetectionAndTheCautionsFixes) {
    struct Case {
        std::string data, flags, spaces, blanks, both;
    };
    const std::vector<Case> cases = {
        {"A\r B", "Spa ", "A\rB", "A\r B", "A\rB"},
        {"A \rB", "Spa ", "A\rB", "A \rB", "A\rB"},
        {"A\r\rB", "Del ", "A\r\rB", "A\rB", "A\rB"},
        {"A\r \r\rB", "Spa Spa Del ", "A\r\r\rB", "A\r \rB", "A\rB"},
        {" A", "", "A", " A", "A"},
        // A blank first line goes too: it would be an empty first record.
        {"\r\rA", "Del ", "\r\rA", "A", "A"},
        {"\rA\r\rB", "Del ", "\rA\r\rB", "A\rB", "A\rB"},
        {"A\r\rB\r", "Del ", "A\r\rB\r", "A\rB", "A\rB"},
        {"A\r\r\r\rB", "Del ", "A\r\r\r\rB", "A\rB", "A\rB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RetSpaceDetector(c.data, 13), c.flags) << c.data;
        EXPECT_EQ(SpaceRemover(c.data, 13), c.spaces) << c.data;
        EXPECT_EQ(DSUEmptyFieldRemover(c.data, 13), c.blanks) << c.data;
        EXPECT_EQ(DSUEmptyFieldRemover(SpaceRemover(c.data, 13), 13), c.both) << c.data;
    }
    // An empty first or last column of a multi-column record stays a column.
    EXPECT_EQ(SpaceRemover("a\t \r\tb", 13), "a\t\r\tb");
}

TEST(BatchNumbering, RecordsOfTheCounter) {
    struct Case {
        std::string templ, qty, inc;
        std::vector<std::string> records;   // the first ones, then the last
        std::string last;
    };
    const std::vector<Case> cases = {
        {"ABC-0099-X", "3", "1", {"ABC-0100-X", "ABC-0101-X"}, "ABC-0102-X"},
        {"7-390", "20", "10", {"7-400"}, "7-590"},
        {"A1B2C3", "5", "2", {"A1B2C5", "A1B2C7", "A1B2C9", "A1B3C1"}, "A1B3C3"},
        {"0000", "3", "1", {"0001", "0002"}, "0003"},
        {"0009", "1", "1", {}, "0010"},
        {"4006381333931", "3", "10", {"4006381333941"}, "4006381333961"},
        {"ABC", "2", "1", {"ABC"}, "ABC"},
        {"0001", "3", "Other...", {"0001"}, "0001"},
    };
    for (const Case& c : cases) {
        const Numbering num = setUpNumbering(c.templ, c.qty, c.inc);
        ASSERT_TRUE(num.refusal.empty()) << c.templ << ": " << num.refusal;
        for (size_t i = 0; i < c.records.size(); ++i) EXPECT_EQ(num.record(int64_t(i) + 1), c.records.at(i)) << c.templ;
        EXPECT_EQ(num.record(num.quantity), c.last) << c.templ;
    }
    EXPECT_EQ(setUpNumbering("0001", "", "1").quantity, 0);
    EXPECT_EQ(myFillNumber("A1B2", "9"), "A9B");
    EXPECT_EQ(myStripNumber("7-390x"), "7390");
}

TEST(BatchNumbering, CountersThatCannotBeMadeAreRefused) {
    // Negative amounts would put a minus sign into a digit position.
    EXPECT_FALSE(setUpNumbering("0001", "3", "-1").refusal.empty());
    // More than ten counting digits.
    EXPECT_FALSE(setUpNumbering("123456789012", "99999", "1000000000").refusal.empty());
    // The data has fewer digits than the counter needs.
    EXPECT_FALSE(setUpNumbering("5", "100", "1").refusal.empty());
    EXPECT_TRUE(setUpNumbering("0005", "100", "1").refusal.empty());
}

}  // namespace
