// Reading the range lists: line ends, the date line, rows, and damaged files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RangeListFiles.h"
#include "framework/text.h"
#include "symbols/linear/ISBNModule.h"
#include "support/fresh_process.h"

namespace {

using isbntest::freshBundle;
using isbntest::writeBytes;

TEST(ISBNRangeLists, LineEndNormalisation) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\r\nb", "a\rb"},                            // CR LF is one line end
        {"a\r\n\r\nb", "a\r\rb"},                      // a blank line of a CR LF file stays as one empty line
        {"a\n\nb", "a\rb"},                            // an LF blank line disappears
        {"a\r\rb", "a\rb"},                            // so does a CR one
        {"a\nb\n", "a\rb\r"},     {"\r\r\r", "\r\r"},  // n line ends become ceil(n/2)
        {"\n\n\n\n", "\r\r"},     {"a\tb", "a\tb"},   {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ISBNModule::myEnforceLines(c.in, "\r", "\n"), c.out) << c.in;
}

// Rows of a small 978 list and the same list in every line-end form.
const std::vector<std::string> kRows = {"0\t00\t19\t1\t2\t6", "0\t200\t699\t1\t3\t5", "85\t350\t399\t2\t3\t4"};

std::string listWith(const std::string& eol, bool finalLineEnd) {
    std::string text = "2024\t3\t15\tsmall test list";
    for (const auto& r : kRows) text += eol + r;
    if (finalLineEnd) text += eol;
    return text;
}

TEST(ISBNRangeLists, SameListInEveryLineEndFormGivesSameTable) {
    isbntest::ReporterWatch watch;
    for (const std::string eol : {"\r", "\n", "\r\n"}) {
        for (bool finalLineEnd : {true, false}) {
            const std::string data = freshBundle("forms");
            writeBytes(data + "/978RangeList.tab", listWith(eol, finalLineEnd));
            ISBNModule::myLoadRangeFiles("978RangeList");
            ASSERT_TRUE(ISBNModule::myBuildRange(1));
            SCOPED_TRACE(std::string(eol == "\r"   ? "CR"
                                     : eol == "\n" ? "LF"
                                                   : "CR LF") +
                         (finalLineEnd ? " with" : " without") + " final line end");

            EXPECT_TRUE(ISBNModule::theRangePresent.at(1));
            EXPECT_EQ(ISBNModule::theRangeDate.at(1, 1), 2024);
            EXPECT_EQ(ISBNModule::theRangeDate.at(1, 2), 3);
            EXPECT_EQ(ISBNModule::theRangeDate.at(1, 3), 15);
            EXPECT_EQ(ISBNModule::nseRangeList, kRows.at(0) + "\r" + kRows.at(1) + "\r" + kRows.at(2));
            const auto& t = ISBNModule::theISBNRange;
            ASSERT_EQ(t.Ubound2(), 3);
            const int64_t expect[3][6] = {{0, 0, 19, 1, 2, 6}, {0, 200, 699, 1, 3, 5}, {85, 350, 399, 2, 3, 4}};
            for (int64_t r = 1; r <= 3; ++r)
                for (int64_t c = 1; c <= 6; ++c) EXPECT_EQ(t.at(c, r), expect[r - 1][c - 1]) << c << "," << r;
            EXPECT_EQ(ISBNModule::myRangeFinder(1, "8535902778"), "85-359-0277-8");
        }
    }
    EXPECT_EQ(watch.calls, 0) << watch.last;
}

TEST(ISBNRangeLists, BlankLinesAndShortRows) {
    // A blank line of an LF or CR file is dropped; one of a CR LF file is a row of
    // zeros (978, 979) or of empty texts (add-on list).
    const std::string data = freshBundle("blank");
    writeBytes(data + "/978RangeList.tab", "2024\t1\t2\n0\t00\t19\t1\t2\t6\n\n0\t200\t699\t1\t3\t5\n");
    writeBytes(data + "/979RangeList.tab", "2024\t1\t2\r\n10\t00\t19\t2\t2\t5\r\n\r\n10\t200\t699\r\n");
    writeBytes(data + "/Addon5RangeList.tab", "2024.5\t1\r\n50000\t59998\tA\tB\tC\tPrice3\r\n\r\n90000\r\n\r\n");
    isbntest::loadAllLists();

    EXPECT_EQ(ISBNModule::theISBNRange.Ubound2(), 2);
    ASSERT_EQ(ISBNModule::theNSBNRange.Ubound2(), 3);
    for (int64_t c = 1; c <= 6; ++c) EXPECT_EQ(ISBNModule::theNSBNRange.at(c, 2), 0) << c;
    // A row of three fields gets 0 in the others.
    EXPECT_EQ(ISBNModule::theNSBNRange.at(3, 3), 699);
    EXPECT_EQ(ISBNModule::theNSBNRange.at(4, 3), 0);
    EXPECT_EQ(ISBNModule::theNSBNRange.at(5, 3), 0);
    EXPECT_EQ(ISBNModule::theNSBNRange.at(6, 3), 0);

    // ... but a blank line at the very end is no row.
    ASSERT_EQ(ISBNModule::theAddonRange.Ubound2(), 3);
    EXPECT_EQ(ISBNModule::theAddonRange.at(3, 1), "A");
    for (int64_t c = 1; c <= 6; ++c) EXPECT_EQ(ISBNModule::theAddonRange.at(c, 2), "") << c;
    // Date fields are whole numbers; missing ones are 0.
    EXPECT_EQ(ISBNModule::theRangeDate.at(3, 1), 2024);
    EXPECT_EQ(ISBNModule::theRangeDate.at(3, 2), 1);
    EXPECT_EQ(ISBNModule::theRangeDate.at(3, 3), 0);
}

TEST(ISBNRangeLists, NamesIgnoreLetterCaseAndUnknownNamesLoadNothing) {
    if (vrxtest::ranInAFreshProcess()) return;
    const std::string data = freshBundle("names");
    writeBytes(data + "/979RangeList.tab", "2023\t7\t1\r10\t00\t19\t2\t2\t5\r");
    ISBNModule::myLoadRangeFiles("979rangelist");
    ISBNModule::myBuildRange(2);
    EXPECT_TRUE(ISBNModule::theRangePresent.at(2));
    EXPECT_EQ(ISBNModule::theRangeDate.at(2, 1), 2023);
    EXPECT_EQ(ISBNModule::myRangeFinder(2, "1012345678"), "10-12-34567-8");

    ISBNModule::myLoadRangeFiles("980RangeList");
    EXPECT_TRUE(ISBNModule::myBuildRange(7));
    EXPECT_FALSE(ISBNModule::theRangePresent.at(1));
    EXPECT_EQ(ISBNModule::theRangeDate.at(1, 1), 0);
}

TEST(ISBNRangeLists, MissingFolderMissingFileAndEmptyFile) {
    isbntest::ReporterWatch watch;
    freshBundle("nofolder", /*withDataFolder=*/false);
    isbntest::loadAllLists();
    for (int64_t k = 1; k <= 3; ++k) {
        EXPECT_FALSE(ISBNModule::theRangePresent.at(size_t(k))) << k;
        for (int64_t f = 1; f <= 3; ++f) EXPECT_EQ(ISBNModule::theRangeDate.at(k, f), 0);
        EXPECT_EQ(ISBNModule::theRangeListProblem.at(size_t(k)), "") << "a missing list is not a damaged one";
    }
    EXPECT_EQ(ISBNModule::theISBNRange.Ubound2(), 0);
    EXPECT_EQ(ISBNModule::theNSBNRange.Ubound2(), 0);
    EXPECT_EQ(ISBNModule::theAddonRange.Ubound2(), 0);
    EXPECT_EQ(ISBNModule::myRangeFinder(1, "0306406157"), "Invalid data");
    EXPECT_EQ(ISBNModule::myRangeFinder(3, "51995"), "The add-on code 51995 is invalid.");

    // An empty file is there, with date 0 0 0 and no rows; so is a date line alone.
    const std::string data = freshBundle("empty");
    writeBytes(data + "/978RangeList.tab", "");
    writeBytes(data + "/979RangeList.tab", "2024\t1\t1\r\n");
    isbntest::loadAllLists();
    EXPECT_TRUE(ISBNModule::theRangePresent.at(1));
    EXPECT_EQ(ISBNModule::theRangeDate.at(1, 1), 0);
    EXPECT_EQ(ISBNModule::theISBNRange.Ubound2(), 0);
    EXPECT_TRUE(ISBNModule::theRangePresent.at(2));
    EXPECT_EQ(ISBNModule::theRangeDate.at(2, 1), 2024);
    EXPECT_EQ(ISBNModule::theNSBNRange.Ubound2(), 0);
    EXPECT_FALSE(ISBNModule::theRangePresent.at(3));
    EXPECT_EQ(watch.calls, 0) << watch.last;
}

// A list file that is there but is no list at all must not stop the program:
// it counts as missing (so the verification says it could not be read) and its
// reason is kept for the start-up to show.
TEST(ISBNRangeLists, UnreadableFilesCountAsMissingWithAReason) {
    isbntest::ReporterWatch watch;
    const std::string data = freshBundle("unreadable");
    // Far larger than any range list.
    std::string huge;
    huge.reserve(size_t(ISBNModule::kMaxRangeFileBytes) + 64);
    huge = "2024\t1\t1\r";
    while (int64_t(huge.size()) <= ISBNModule::kMaxRangeFileBytes) huge += "0\t200\t699\t1\t3\t5\r";
    writeBytes(data + "/978RangeList.tab", huge);
    // Binary data.
    writeBytes(data + "/979RangeList.tab", std::string("2024\t1\t1\r10\t0\0\0\x01\t19", 17));
    // A folder where the add-on list should be.
    std::filesystem::create_directories(data + "/Addon5RangeList.tab");
    isbntest::loadAllLists();

    for (int64_t k = 1; k <= 3; ++k) {
        EXPECT_FALSE(ISBNModule::theRangePresent.at(size_t(k))) << k;
        EXPECT_EQ(ISBNModule::theRangeDate.at(k, 1), 0) << k;
    }
    EXPECT_EQ(ISBNModule::theISBNRange.Ubound2(), 0);
    EXPECT_EQ(ISBNModule::theNSBNRange.Ubound2(), 0);
    EXPECT_EQ(ISBNModule::theAddonRange.Ubound2(), 0);
    EXPECT_EQ(ISBNModule::theRangeListProblem.at(1),
              "The file '978RangeList.tab' is larger than 2 MB; it is not a range list and was not read.");
    EXPECT_EQ(ISBNModule::theRangeListProblem.at(2),
              "The file '979RangeList.tab' is not a text file and was not read.");
    EXPECT_EQ(ISBNModule::theRangeListProblem.at(3), "The file 'Addon5RangeList.tab' is not a file and was not read.");
    EXPECT_EQ(ISBNModule::myRangeFinder(1, "0306406157"), "Invalid data");
    EXPECT_EQ(watch.calls, 0) << watch.last;
}

// Damaged rows are kept (row numbers stay stable), counted, and cannot turn
// into a wrong hyphenation or a false add-on description.
TEST(ISBNRangeLists, DamagedRowsAreReportedAndHarmless) {
    isbntest::ReporterWatch watch;
    const std::string data = freshBundle("damaged");
    std::filesystem::copy_file(std::string(VRX_FIXTURES) + "/isbn/damaged978.tab", data + "/978RangeList.tab");
    std::filesystem::copy_file(std::string(VRX_FIXTURES) + "/isbn/damagedAddon5.tab", data + "/Addon5RangeList.tab");
    isbntest::loadAllLists();

    ASSERT_TRUE(ISBNModule::theRangePresent.at(1));
    EXPECT_EQ(ISBNModule::theRangeDate.at(1, 1), 2024);
    EXPECT_EQ(ISBNModule::theISBNRange.Ubound2(), 7);
    EXPECT_EQ(ISBNModule::theRangeListProblem.at(1),
              "The file '978RangeList.tab' has 4 damaged rows (the first is row 2 after the date line); "
              "please replace it with a current list.");
    // The sound rows still work, the damaged ones answer nothing wrong.
    EXPECT_EQ(ISBNModule::myRangeFinder(1, "0306406157"), "0-306-40615-7");
    EXPECT_EQ(ISBNModule::myRangeFinder(1, "1234567890"), "Invalid data");  // group 1 row: 1 + 8 digits
    EXPECT_EQ(ISBNModule::myRangeFinder(1, "8535902778"), "85-359-0277-8");
    // The row of four fields keeps them and gets 0 in columns 5 and 6.
    EXPECT_EQ(ISBNModule::theISBNRange.at(1, 7), 2);
    EXPECT_EQ(ISBNModule::theISBNRange.at(3, 7), 19);
    EXPECT_EQ(ISBNModule::theISBNRange.at(4, 7), 1);
    EXPECT_EQ(ISBNModule::theISBNRange.at(5, 7), 0);
    EXPECT_EQ(ISBNModule::theISBNRange.at(6, 7), 0);
    EXPECT_EQ(ISBNModule::myRangeFinder(1, "2012345678"), "Invalid data");

    ASSERT_TRUE(ISBNModule::theRangePresent.at(3));
    EXPECT_EQ(ISBNModule::theRangeListProblem.at(3),
              "The file 'Addon5RangeList.tab' has 2 damaged rows (the first is row 1 after the date line); "
              "please replace it with a current list.");
    EXPECT_EQ(ISBNModule::myRangeFinder(3, "00000"), "The add-on code 00000 is invalid.");  // a heading is no range
    EXPECT_EQ(ISBNModule::myRangeFinder(3, "51995"), "The add-on '51995' is the price $19.95 in US dollars.");
    EXPECT_EQ(watch.calls, 0) << watch.last;
}

TEST(ISBNRangeLists, TooManyRowsIsRefused) {
    const std::string data = freshBundle("rows");
    std::string many = "2024\t1\t1\r";
    for (int64_t i = 0; i <= ISBNModule::kMaxRangeRows; ++i) many += "0\r";
    writeBytes(data + "/978RangeList.tab", many);
    ISBNModule::myLoadRangeFiles("978RangeList");
    ISBNModule::myBuildRange(1);
    EXPECT_FALSE(ISBNModule::theRangePresent.at(1));
    EXPECT_EQ(ISBNModule::theISBNRange.Ubound2(), 0);
    EXPECT_EQ(ISBNModule::theRangeListProblem.at(1),
              "The file '978RangeList.tab' has more than 50000 rows; it is not a range list and was not read.");
}

// The lists shipped in Data/ are sound and dated.
TEST(ISBNRangeLists, ShippedListsAreSound) {
    isbntest::loadAllLists();
    for (int64_t k = 1; k <= 3; ++k) {
        EXPECT_TRUE(ISBNModule::theRangePresent.at(size_t(k))) << k;
        EXPECT_EQ(ISBNModule::theRangeListProblem.at(size_t(k)), "") << k;
        EXPECT_GE(ISBNModule::theRangeDate.at(k, 1), 2022) << k;
        EXPECT_GE(ISBNModule::theRangeDate.at(k, 2), 1) << k;
        EXPECT_GE(ISBNModule::theRangeDate.at(k, 3), 1) << k;
    }
    EXPECT_GT(ISBNModule::theISBNRange.Ubound2(), 1000);
    EXPECT_GT(ISBNModule::theNSBNRange.Ubound2(), 10);
    // No stray line end inside a row: every row has its six fields.
    for (const std::string* list : {&ISBNModule::nseRangeList, &ISBNModule::nsnRangeList, &ISBNModule::afRangeList})
        for (const auto& line : fw::SplitB(*list, "\r")) EXPECT_EQ(fw::CountFieldsB(line, "\t"), 6) << line;
}

}  // namespace
