// ISBN and ISSN data turned into the EAN-13 digits the symbol encodes.

#include <gtest/gtest.h>

#include "state/CodeVariants.h"
#include "symbols/linear/BarPatternModule_ISBN.h"

namespace {

struct IsbnCase {
    const char* variant;
    const char* data;
    const char* ean;
};

TEST(ISBNExpansion, IsbnDataGivesEan13WithNewCheckDigit) {
    const IsbnCase cases[] = {
        // ISBN-10 variants get 978 in front; the ISBN check character, X too, is replaced.
        {"ISBN 10", "0-306-40615-2", "9780306406157"},
        {"ISBN 10 + 5", "0-8044-2957-X", "9780804429573"},
        {"ISBN 10", "0306406152", "9780306406157"},
        // ISBN-13 variants keep their own prefix, hyphenated or not.
        {"ISBN 13", "978-0-306-40615-7", "9780306406157"},
        {"ISBN 13 Freeform", "9780306406157", "9780306406157"},
        {"isbn 13 + 5 dual", "979-10-323-0082-4", "9791032300824"},
        {"ISBN 13 + 2 Freeform", "9798886450002", "9798886450002"},
        // A wrong check digit typed in never reaches the bars.
        {"ISBN 13", "978-0-306-40615-0", "9780306406157"},
        {"ISBN 13", "9791032300820", "9791032300824"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BarPatternModule::myISBNexpansion(c.data, state::isbn13(c.variant)), c.ean)
            << c.variant << " " << c.data;
}

TEST(ISBNExpansion, IssnDataGivesEan13WithSequenceDigits) {
    const struct {
        const char* data;
        const char* ean;
    } cases[] = {
        {"0317-847100", "9770317847001"},
        {"2434-561X05", "9772434561051"},
        {"0317-847X00", "9770317847001"},  // the ISSN check character is dropped, whatever it is
        {"0317-847103", "9770317847032"},  // the sequence digits are kept as typed
    };
    for (const auto& c : cases) EXPECT_EQ(BarPatternModule::myISSNexpansion(c.data), c.ean) << c.data;
}

TEST(ISBNExpansion, ShortOrEmptyDataDoesNotFail) {
    EXPECT_EQ(BarPatternModule::myISBNexpansion("", false), "9782");
    EXPECT_EQ(BarPatternModule::myISSNexpansion("").substr(0, 3), "977");
    EXPECT_EQ(BarPatternModule::myISSNexpansion("1").substr(0, 3), "977");
}

}  // namespace
