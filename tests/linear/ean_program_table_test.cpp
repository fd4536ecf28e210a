// The program's own EAN pattern table (Resources) against the standard's: its
// widths of 1, 2, 7 and 8 are corrected by a fraction of a module, and still
// round to the standard's patterns, symbol by symbol. The encoder's own tests
// run without the program's tables or module state (test_encoders_alone).

#include <gtest/gtest.h>

#include <string>

#include "framework/text.h"
#include "resources/ResourceText.h"
#include "state/CodeVariants.h"
#include "state/Module1.h"
#include "symbols/linear/EANEncoder.h"

namespace {

ean::Patterns programTable() {
    const std::string& text = res::_x_barpatternsEAN::barpatternsEAN();
    return ean::Patterns::fromTable(fw::SplitB(text, "\r"), "0123456789");
}

TEST(EANProgramTable, DrawsTheStandardsModules) {
    const ean::Patterns table = programTable();
    EXPECT_DOUBLE_EQ(table.xMM, 0.33);  // X at 100 % magnification
    const struct {
        int64_t family, subType;
        const char* data;
        const char* codeTypeName;
    } cases[] = {
        {1, 1, "4006381333931", "EAN-13"},
        {1, 2, "96385074", "EAN-8"},
        {4, 1, "036000291452", "UPC-A"},
        {4, 4, "1234565", "UPC-E"},
        {1, 5, "12", "Add-on 2"},
        {1, 6, "52495", "Add-on 5"},
        {3, 1, "978-0-306-40615-7", "ISBN 13"},
        {8, 1, "0317-847100", "ISSN"},
    };
    // The program hands the encoder its family row's expansion.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codeTypeName);
        ean::Request r;
        r.family = c.family;
        r.expansion = family::of(c.family).expansion;
        r.subType = c.subType;
        r.data = c.data;
        r.isbn = {state::isbn13(c.codeTypeName), state::dualISBN(c.codeTypeName), state::nsbnISBN(c.codeTypeName)};
        EXPECT_EQ(ean::encode(r, table).modules(), ean::encode(r, ean::Patterns::standard()).modules());
    }
}

TEST(EANProgramTable, TheCurrentCodeTypeDoesNotReachTheEncoder) {
    // The ISBN rule follows the request's code type, not the one loaded now.
    Module1::CodeTypeName = "ISBN 10";
    ean::Request r;
    r.family = 3;
    r.expansion = family::Expansion::ISBN;
    r.data = "978-0-306-40615-7";
    const std::string name = "ISBN 13 Dual";
    r.isbn = {state::isbn13(name), state::dualISBN(name), state::nsbnISBN(name)};
    EXPECT_EQ(ean::encode(r, programTable()).codeData, "9780306406157");
}

}  // namespace
