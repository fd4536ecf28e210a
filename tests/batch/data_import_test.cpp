// Extra texts cut from the bar code data, and the uneven-code-table report.

#include <gtest/gtest.h>

#include <string>

#include "batch/DataImport.h"
#include "state/Module1.h"
#include "ui/DelimWarning.h"

namespace {

TEST(DataImport, TypedTextFollowedByTheCutPositions) {
    struct Case {
        const char* data;
        int64_t from, to;
        bool leftToRight;
        const char* want;
    };
    const Case cases[] = {
        {"ABCDEFGH", 2, 4, true, "LOT BCD"},
        {"ABCDEFGH", 2, 4, false, "LOT EFG"},
        {"ABCDE", 2, 9, true, "LOT BCDE"},  // the end is cut back to the data
        {"ABCDE", 2, 9, false, "LOT ABCD"},
        {"ABCDE", 6, 4, true, "LOT "},  // an empty range: the typed text alone
        {"ABCDE", 7, 9, false, "LOT "},
        {"", 1, 3, true, "LOT "},
        {"ABCDE", 3, 3, true, "LOT C"},
        {"ABCDE", 1, 1, false, "LOT E"},
        // No position chosen (0) or a damaged one: counted from the first.
        {"ABCDE", 0, 2, true, "LOT AB"},
        {"ABCDE", -5, 2, false, "LOT DE"},
        {"ABCDE", 0, 0, true, "LOT "},
        // Characters, not bytes.
        {"\xC3\xA9t\xC3\xA9", 2, 3, true, "LOT t\xC3\xA9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Module1::myImportText("LOT ", c.data, c.from, c.to, c.leftToRight), c.want)
            << c.data << " " << c.from << "-" << c.to << (c.leftToRight ? " left" : " right");
    EXPECT_EQ(Module1::myImportText("", "12345", 2, 3, true), "23");
}

TEST(DataImport, TypedPartIsTheDrawnTextLessWhatThePositionsTake) {
    struct Case {
        const char* drawn;
        const char* data;
        int64_t from, to;
        bool leftToRight;
        const char* typed;
    };
    const Case cases[] = {
        {"LOT BCD", "ABCDEFGH", 2, 4, true, "LOT "},
        {"LOT EFG", "ABCDEFGH", 2, 4, false, "LOT "},
        {"LOT BCD", "ABCDEFGH", 2, 4, false, "LOT BCD"},  // other characters: nothing cut
        {"CD", "ABCDEFGH", 2, 4, true, "CD"},             // shorter than the taken part
        {"LOT ", "ABCDE", 6, 9, true, "LOT "},            // nothing taken
        {"A B C", "A\tB\x0b\rC", 1, 6, true, ""},         // taken as cleaned
    };
    for (const Case& c : cases)
        EXPECT_EQ(Module1::myTypedText(c.drawn, c.data, c.from, c.to, c.leftToRight), c.typed) << c.drawn;
    // What the import adds, the typed part takes back.
    for (const char* data : {"0123\t45\x04", "\xC3\xA9t\xC3\xA9x"})
        for (bool left : {true, false})
            EXPECT_EQ(Module1::myTypedText(Module1::myImportText("Lot ", data, 2, 4, left), data, 2, 4, left), "Lot ");
    EXPECT_EQ(Module1::myExtraTextClean("a\tb\rc\nd\x04\x08\x0b\x0c\x1b"), "a b cd\x1b");
}

TEST(DelimiterCaution, ReportLinkCarriesTheTableHeadEncoded) {
    Module1::DataPark = "1\tEAN-13 & more\t#x\r" + std::string(300, 'z');
    Module1::GlobalDelim = 140;
    Module1::GlobalRetCount = 3;
    const std::string link = DelimWarning::myReportLink();
    EXPECT_EQ(link.rfind("mailto:", 0), 0u);
    EXPECT_NE(link.find("?subject=Invalid%20Delimiters%20Report&body="), std::string::npos);
    EXPECT_NE(link.find("%09EAN-13%20%26%20more%09%23x%0D"), std::string::npos);
    EXPECT_NE(link.find("GlobalDelimCount%3D140%20%20GlobalRetCount%3D3"), std::string::npos);
    // At most 150 characters of the table.
    EXPECT_EQ(link.find(std::string(150, 'z')), std::string::npos);
    EXPECT_EQ(link.find('&', link.find("body=")), std::string::npos) << "one body, nothing after it";
}

}  // namespace
