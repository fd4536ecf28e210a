// Descriptions of five-digit add-on codes from the add-on list.

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>

#include "RangeListFiles.h"
#include "symbols/linear/ISBNModule.h"

namespace {

using ISBNModule::myRangeFinder;
using ISBNModule::theAddonRangeID;

void setAddonTable(std::initializer_list<std::array<const char*, 6>> rows) {
    ISBNModule::theAddonRange.Redim(6, int64_t(rows.size()));
    int64_t r = 0;
    for (const auto& row : rows) {
        ++r;
        for (int64_t c = 1; c <= 6; ++c) ISBNModule::theAddonRange.at(c, r) = row.at(size_t(c - 1));
    }
}

TEST(ISBNAddonText, ShippedListDescribesPricesAndSpecialCodes) {
    isbntest::loadAllLists();
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"51995", "The add-on '51995' is the price $19.95 in US dollars."},
        {"50799", "The add-on '50799' is the price $07.99 in US dollars."},
        {"59999", "The add-on '59999' stands for a price of 99.99 or more in US dollars."},
        {"01995", "The add-on '01995' is the price $19.95 in British pounds."},
        {"10500", "The add-on '10500' is the price $05.00 in British pounds."},
        {"32500", "The add-on '32500' is the price $25.00 in Australian dollars."},
        {"41000", "The add-on '41000' is the price $10.00 in New Zealand dollars."},
        {"61250", "The add-on '61250' is the price $12.50 in Canadian dollars."},
        {"90000", "The add-on '90000' means that no suggested retail price is given."},
        {"91234", "The add-on '91234' is for the publisher's internal use (no price)."},
        {"99990", "The add-on '99990' marks a used book (college stores)."},
        {"99991", "The add-on '99991' marks a complimentary desk copy (college stores)."},
        {"20000", "The add-on code 20000 is invalid."},
        {"75000", "The add-on code 75000 is invalid."},
    };
    for (const auto& c : cases) EXPECT_EQ(myRangeFinder(3, c.code), c.text) << c.code;
}

TEST(ISBNAddonText, PriceKindsAndBounds) {
    setAddonTable({
        {"10000", "19999", "T1", "T2", "T3", "Price2"},
        {"20000", "29999", "T1", "T2", "T3", "price3"},  // the kind ignores letter case
        {"30000", "39999", "T1", "T2", "T3", "Price4"},  // an unknown kind: the invalid text, but a match
        {"40000", "40000", "Only", "this code", "", ""},
        {"40000", "49999", "Later", "row", "", ""},  // overlaps the row above: the earlier one answers
    });
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"12345", "T1 '12345' T2 $123.45 T3"},
        {"10000", "T1 '10000' T2 $100.00 T3"},  // both bounds are inclusive
        {"19999", "T1 '19999' T2 $199.99 T3"},
        {"23456", "T1 '23456' T2 $34.56 T3"},
        {"35000", "The add-on code 35000 is invalid."},
        {"40000", "Only '40000' this code"},
        {"40001", "Later '40001' row"},
        {"212", "The add-on code 212 is invalid."},  // 212 lies below every range
        {"2", "The add-on code 2 is invalid."},
    };
    for (const auto& c : cases) EXPECT_EQ(myRangeFinder(3, c.code), c.text) << c.code;

    // A short code gives short price pieces, cut by position.
    setAddonTable({{"0", "99999", "T1", "T2", "T3", "Price3"}});
    EXPECT_EQ(myRangeFinder(3, "512"), "T1 '512' T2 $12. T3");
    EXPECT_EQ(myRangeFinder(3, "00995"), "T1 '00995' T2 $09.95 T3");  // leading zeros stay
    setAddonTable({{"0", "99999", "T1", "T2", "T3", "Price2"}});
    EXPECT_EQ(myRangeFinder(3, "5"), "T1 '5' T2 $5. T3");
    // A code that is no number counts as 0.
    setAddonTable({{"0", "0", "Zero", "row", "", ""}});
    EXPECT_EQ(myRangeFinder(3, "abc"), "Zero 'abc' row");
}

TEST(ISBNAddonText, MatchRecord) {
    theAddonRangeID = {};  // the rows matched so far are this test's own
    setAddonTable({
        {"50000", "59998", "A", "B", "C", "Price3"},
        {"90000", "90000", "A", "B", "", ""},
        {"60000", "69999", "A", "B", "", "Bogus"},
    });
    EXPECT_EQ(theAddonRangeID, (std::array<int64_t, 4>{0, 0, 0, 0}));
    // A code in no range changes nothing.
    myRangeFinder(3, "70000");
    EXPECT_EQ(theAddonRangeID, (std::array<int64_t, 4>{0, 0, 0, 0}));
    // The first match marks its row as already shown, so no caution opens for it.
    myRangeFinder(3, "51995");
    EXPECT_EQ(theAddonRangeID, (std::array<int64_t, 4>{0, 1, 1, 1}));
    myRangeFinder(3, "52000");
    EXPECT_EQ(theAddonRangeID, (std::array<int64_t, 4>{0, 1, 1, 2}));
    // Another row: elements 1 and 2 differ.
    myRangeFinder(3, "90000");
    EXPECT_EQ(theAddonRangeID, (std::array<int64_t, 4>{0, 2, 1, 3}));
    // A row with an unknown price kind still counts as a match.
    EXPECT_EQ(myRangeFinder(3, "61000"), "The add-on code 61000 is invalid.");
    EXPECT_EQ(theAddonRangeID, (std::array<int64_t, 4>{0, 3, 1, 4}));
    myRangeFinder(3, "99999");
    EXPECT_EQ(theAddonRangeID, (std::array<int64_t, 4>{0, 3, 1, 4}));
}

TEST(ISBNAddonText, EmptyOrBlankRowsDescribeNothing) {
    theAddonRangeID = {};  // the rows matched so far are this test's own
    ISBNModule::theAddonRange.Redim(6, 0);
    EXPECT_EQ(myRangeFinder(3, "51995"), "The add-on code 51995 is invalid.");
    // A blank line of a CR LF list is a row of empty texts: it is no range and
    // must not make the code 00000 (or a code of letters) look valid.
    setAddonTable({{"", "", "", "", "", ""}});
    EXPECT_EQ(myRangeFinder(3, "00000"), "The add-on code 00000 is invalid.");
    EXPECT_EQ(myRangeFinder(3, "x"), "The add-on code x is invalid.");
    EXPECT_EQ(theAddonRangeID, (std::array<int64_t, 4>{0, 0, 0, 0}));
}

}  // namespace
