// DataBar element tables: rows, heights, colours and symbol sizes of each variant.

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "framework/text.h"
#include "symbols/gs1/DatabarGrid.h"

using BarPatternModule::DatabarGrid;

namespace {

const double pointFac = 72.0 / 25.4;
const double X = 0.33;  // module at 100 %, millimetres

// A width list of n elements summing to `modules` (first n-1 of width 1).
std::string widths(int n, int modules) {
    std::string out;
    for (int i = 1; i < n; ++i) out += "1,";
    return out + std::to_string(modules - (n - 1));
}

std::vector<float> blockRow(const DatabarGrid& g, int64_t row) {
    std::vector<float> out;
    for (int64_t c = 1; c <= g.table.Ubound1(); ++c) out.push_back(g.table.at(c, row));
    return out;
}

std::vector<float> rowHeights(const DatabarGrid& g) {
    std::vector<float> out;
    for (int64_t r = 1; r <= g.rows; ++r) out.push_back(g.table.at(1, 5 * r - 3));
    return out;
}

}  // namespace

TEST(DatabarGrid, SingleRowTakesTheEncodersWidthsFromALightElement) {
    // Omnidirectional and Truncated: 46 elements, 96 modules, 33 narrow bars high.
    const std::string list = "1,1," + widths(42, 92) + ",1,1";
    const float h = BarPatternModule::myDatabarSingleRowHeight(33 * X * pointFac, pointFac, X);
    EXPECT_NEAR(h, 33.0f, 1e-4);
    const DatabarGrid g = BarPatternModule::myDatabarExpandedGrid(list, 33 * X * pointFac, pointFac, X);
    EXPECT_EQ(g.table.Ubound1(), 46);
    EXPECT_EQ(g.table.Ubound2(), 5);
    EXPECT_EQ(g.table.at(1, 0), 96.0f);
    EXPECT_NEAR(g.table.at(2, 0), 33.0f, 1e-4);
    EXPECT_EQ(g.rows, 1);
    EXPECT_EQ(g.tableRows, 5);
    const std::vector<float> colours = blockRow(g, 3);
    for (size_t i = 0; i < colours.size(); ++i) EXPECT_EQ(colours.at(i), i % 2 ? 1.0f : 0.0f) << i;
    EXPECT_EQ(blockRow(g, 4), std::vector<float>(46, 0.0f));
}

TEST(DatabarGrid, StackedRowsShareTheBarHeightFiveToSeven) {
    const std::string top = widths(25, 50), sep = widths(30, 50), bottom = widths(24, 50);
    struct Case {
        double heightInModules;
        std::vector<float> rows;
    };
    for (const Case& c : std::vector<Case>{{13, {5, 1, 7}}, {20, {7.91667f, 1, 11.08333f}}}) {
        const DatabarGrid g =
            BarPatternModule::myDatabarStackedGrid(top, sep, bottom, c.heightInModules * X * pointFac, pointFac, X);
        ASSERT_EQ(g.rows, 3);
        EXPECT_EQ(g.tableRows, 15);
        const std::vector<float> got = rowHeights(g);
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(got.at(i), c.rows.at(i), 1e-4) << c.heightInModules;
        EXPECT_NEAR(g.height, c.heightInModules, 1e-4);
        EXPECT_EQ(g.width, 50.0f);
        EXPECT_EQ(g.table.Ubound1(), 30);
        // The bottom row begins with its "10" guard, the only row whose first element is dark.
        EXPECT_EQ(g.table.at(1, 3), 0.0f);
        EXPECT_EQ(g.table.at(1, 8), 0.0f);
        EXPECT_EQ(g.table.at(1, 13), 1.0f);
        // A row shorter than the longest leaves its further cells at 0.
        EXPECT_EQ(g.table.at(30, 1), 0.0f);
        EXPECT_EQ(g.table.at(30, 11), 0.0f);
    }
}

TEST(DatabarGrid, StackedOmnidirectionalRows) {
    const std::string row = widths(25, 50), sep = widths(20, 50);
    const DatabarGrid g =
        BarPatternModule::myDatabarStackedOmniGrid(row, sep, sep, sep, widths(24, 50), 69 * X * pointFac, pointFac, X);
    ASSERT_EQ(g.rows, 5);
    EXPECT_EQ(g.tableRows, 25);
    const std::vector<float> heights = rowHeights(g);
    const std::vector<float> expected{33, 1, 1, 1, 33};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(heights.at(i), expected.at(i), 1e-4);
    EXPECT_NEAR(g.height, 69.0f, 1e-4);
    EXPECT_EQ(g.width, 50.0f);
    for (int64_t r = 1; r <= 5; ++r) {
        const std::vector<float> w = blockRow(g, 5 * r - 4);
        EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0.0f), 50.0f) << r;
    }
}

TEST(DatabarGrid, ExpandedStackedDataAndSeparatorRows) {
    // Three data rows of 98, 98 and 49 modules with three separator rows between each.
    std::string dec, bin;
    for (int k = 1; k <= 9; ++k) {
        const bool data = (k - 1) % 4 == 0;
        const int modules = k == 9 ? 49 : 98;
        const bool darkFirst = k == 5;  // the reversed middle row starts dark
        dec += widths(data ? 21 : 40, modules) + "\r";
        bin += std::string(darkFirst ? "1" : "0") + std::string(size_t(modules - 1), '1') + "\r";
    }
    dec += "98";
    // The minimum bar height at 100 %: 34 modules per data row, one per separator row.
    const DatabarGrid g =
        BarPatternModule::myDatabarExpandedStackedGrid(dec, bin, (34 * 3 + 6) * X * pointFac, pointFac, X);
    ASSERT_EQ(g.rows, 9);
    EXPECT_EQ(g.tableRows, 45);
    const std::vector<float> heights = rowHeights(g);
    for (int k = 1; k <= 9; ++k) EXPECT_NEAR(heights.at(size_t(k - 1)), (k - 1) % 4 == 0 ? 34.0f : 1.0f, 1e-4) << k;
    EXPECT_NEAR(g.height, 3 * 34 + 6, 1e-3);
    EXPECT_EQ(g.width, 98.0f);  // the narrower last row does not count
    EXPECT_EQ(g.table.Ubound1(), 40);
    EXPECT_EQ(g.table.at(1, 3), 0.0f);          // row 1 starts light: bars on even elements
    EXPECT_EQ(g.table.at(1, 5 * 5 - 2), 1.0f);  // row 5 starts dark: bars on odd elements
    EXPECT_EQ(g.table.at(2, 5 * 5 - 2), 0.0f);
    // No split: an empty table.
    const DatabarGrid none = BarPatternModule::myDatabarExpandedStackedGrid("", "", 100, pointFac, X);
    EXPECT_EQ(none.rows, 0);
    EXPECT_EQ(none.width, 0.0f);
}
