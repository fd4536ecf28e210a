// ISBN hyphenation from the 978 and 979 range tables.

#include <gtest/gtest.h>

#include <initializer_list>

#include "RangeListFiles.h"
#include "symbols/linear/ISBNModule.h"
#include "support/fresh_process.h"

namespace {

using ISBNModule::myRangeFinder;

struct Row {
    int64_t group, lo, hi, groupLen, regLen;
};

void setTable(state::Array2D<int64_t>& table, std::initializer_list<Row> rows) {
    table.Redim(6, int64_t(rows.size()));
    int64_t r = 0;
    for (const Row& row : rows) {
        ++r;
        table.at(1, r) = row.group;
        table.at(2, r) = row.lo;
        table.at(3, r) = row.hi;
        table.at(4, r) = row.groupLen;
        table.at(5, r) = row.regLen;
    }
}

// The lists shipped in Data/, as the start-up loads them.
TEST(ISBNHyphenation, ShippedListsHyphenateRealNumbers) {
    isbntest::ReporterWatch watch;
    isbntest::loadAllLists();
    ASSERT_TRUE(ISBNModule::theRangePresent.at(1));
    ASSERT_TRUE(ISBNModule::theRangePresent.at(2));
    EXPECT_EQ(ISBNModule::theRangeListProblem.at(1), "");
    EXPECT_EQ(ISBNModule::theRangeListProblem.at(2), "");

    const struct {
        int64_t kind;
        const char* digits;
        const char* hyphenated;
    } cases[] = {
        {1, "0306406157", "0-306-40615-7"},                                      // English, 3-digit registrant
        {1, "0804429573", "0-8044-2957-3"},                                      // English, 4-digit registrant
        {1, "0198526636", "0-19-852663-6"},                                      // English, 2-digit registrant
        {1, "1861978769", "1-86197-876-9"}, {1, "2070368228", "2-07-036822-8"},  // French
        {1, "3161484100", "3-16-148410-0"},                                      // German
        {1, "4101092058", "4-10-109205-8"},                                      // Japan
        {1, "8535902778", "85-359-0277-8"},                                      // two-digit group
        {1, "9500404235", "950-04-0423-5"},                                      // three-digit group
        {1, "6001191251", "600-119-125-1"}, {1, "9992158104", "99921-58-10-4"},  // five-digit group
        {1, "030640615X", "0-306-40615-X"},  // the check character is copied as it is
        {2, "1032300824", "10-323-0082-4"},  // 979-10 France
        {2, "1188888887", "11-88888-88-7"},  // 979-11 Korea
        {2, "8886450002", "8-88645-000-2"},  // 979-8 United States
        {2, "1210000003", "Invalid data"},   // 979-12 has no registrant range 1000000
        {2, "0306406157", "Invalid data"},   // 979-0 is no book group
        {1, "6600000000", "Invalid data"},   // 978-66 is not assigned
    };
    for (const auto& c : cases) EXPECT_EQ(myRangeFinder(c.kind, c.digits), c.hyphenated) << c.kind << " " << c.digits;
    EXPECT_EQ(watch.calls, 0) << watch.last;
}

TEST(ISBNHyphenation, LookupRulesOnSmallTables) {
    // Group 0 with a 2-digit range 0-19 and a 3-digit range 200-699.
    setTable(ISBNModule::theISBNRange, {{0, 0, 19, 1, 2}, {0, 200, 699, 1, 3}});
    EXPECT_EQ(myRangeFinder(1, "0306406157"), "0-306-40615-7");
    EXPECT_EQ(myRangeFinder(1, "0123456789"), "0-12-345678-9");
    EXPECT_EQ(myRangeFinder(1, "0000000000"), "0-00-000000-0");  // leading zeros kept in every element
    EXPECT_EQ(myRangeFinder(1, "0700000000"), "Invalid data");   // 70 and 700 lie in no range
    EXPECT_EQ(myRangeFinder(1, "1306406157"), "Invalid data");   // group 1 is not listed

    // Overlapping ranges of one group: the earlier row answers.
    setTable(ISBNModule::theISBNRange, {{5, 0, 99, 1, 2}, {5, 0, 999, 1, 3}});
    EXPECT_EQ(myRangeFinder(1, "5123456789"), "5-12-345678-9");

    // The shortest group length that matches wins, whatever the row order:
    // a later one-digit group 9 beats an earlier two-digit group 99.
    setTable(ISBNModule::theISBNRange, {{99, 0, 99, 2, 2}, {9, 0, 9999, 1, 4}});
    EXPECT_EQ(myRangeFinder(1, "9912345678"), "9-9123-4567-8");

    // Groups 0 and 00 are told apart by the group length.
    setTable(ISBNModule::theISBNRange, {{0, 500, 599, 2, 3}, {0, 1, 9, 1, 1}});
    EXPECT_EQ(myRangeFinder(1, "0112345678"), "0-1-1234567-8");  // one-digit group 0 is tried first
    EXPECT_EQ(myRangeFinder(1, "0055512345"), "00-555-1234-5");
}

TEST(ISBNHyphenation, KindsAreSeparateAndOthersGiveEmptyText) {
    setTable(ISBNModule::theISBNRange, {{0, 200, 699, 1, 3}});
    ISBNModule::theNSBNRange.Redim(6, 0);
    EXPECT_EQ(myRangeFinder(1, "0306406157"), "0-306-40615-7");
    EXPECT_EQ(myRangeFinder(2, "0306406157"), "Invalid data");
    EXPECT_EQ(myRangeFinder(0, "0306406157"), "");
    EXPECT_EQ(myRangeFinder(4, "0306406157"), "");
    EXPECT_EQ(myRangeFinder(-1, "0306406157"), "");
}

TEST(ISBNHyphenation, StartUpTablesBeforeAnyListHyphenateNothing) {
    if (vrxtest::ranInAFreshProcess()) return;
    // The tables the program starts with (rows of zeros) match no number.
    EXPECT_EQ(myRangeFinder(1, "0306406157"), "Invalid data");
    EXPECT_EQ(myRangeFinder(2, "1032300824"), "Invalid data");
}

// A damaged row whose group and registrant lengths leave no publication digit
// (or whose registrant length is not positive) must give "Invalid data", never
// a hyphenation with a negative or empty publication element.
TEST(ISBNHyphenation, RowsWithImpossibleLengthsGiveInvalidData) {
    isbntest::ReporterWatch watch;
    const Row damaged[] = {
        {0, 0, 99999999, 1, 8},   // 1 + 8 = 9: no publication digit
        {0, 0, 999999999, 1, 9},  // would leave -1 publication digits
        {12, 0, 9999999, 2, 7},   // 2 + 7 = 9
        {0, 0, 0, 1, 0},          // no registrant
        {0, -5, 5, 1, -3},        // negative registrant length
        {0, 0, 999, 1, int64_t(1) << 62},
    };
    for (const Row& row : damaged) {
        setTable(ISBNModule::theISBNRange, {row});
        const std::string digits = row.group == 12 ? "1234567890" : "0123456789";
        EXPECT_EQ(myRangeFinder(1, digits), "Invalid data") << row.groupLen << "+" << row.regLen;
    }
    // A sound row right at the limit (1 + 7 leaves one publication digit) still works.
    setTable(ISBNModule::theISBNRange, {{0, 6398000, 6399999, 1, 7}});
    EXPECT_EQ(myRangeFinder(1, "0639812345"), "0-6398123-4-5");
    EXPECT_EQ(watch.calls, 0) << watch.last;
}

}  // namespace
