#include "framework/text.h"

#include <gtest/gtest.h>

TEST(Text, FieldsCountSeparatorsPlusOne) {
    struct Case { const char* s; const char* sep; int64_t count; int n; const char* field; } cases[] = {
        {"a\tb\tc", "\t", 3, 2, "b"}, {"", "\t", 0, 1, ""}, {"a", "\t", 1, 2, ""},
        {"a\t\tc", "\t", 3, 2, ""},  {"xABy", "ab", 2, 2, "y"}, {"a||b", "||", 2, 2, "b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fw::CountFields(c.s, c.sep), c.count) << c.s;
        EXPECT_EQ(fw::NthField(c.s, c.sep, c.n), c.field) << c.s;
    }
}

TEST(Text, FormatMasks) {
    struct Case { double v; const char* mask; const char* out; } cases[] = {
        {0.5, "#.000", ".500"}, {37.5, "#.000", "37.500"}, {18.28, "#.000", "18.280"},
        {0.33, "#.00", ".33"},  {0.013, "#.0000", ".0130"}, {80, "#.0", "80.0"},
        {-1.5, "-#.000", "-1.500"}, {1.5, "-#.000", "1.500"}, {0.25, "0.00", "0.25"},
        {7, "00", "07"}, {0, "-0.000", "0.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::Format(c.v, c.mask), c.out) << c.v << " " << c.mask;
}
