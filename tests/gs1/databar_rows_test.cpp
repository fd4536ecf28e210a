// The DataBar module drawing's edge codes and outlines, and the Expanded
// Stacked rows as the palettes see them: the segments per row in force, the
// fitting and the split of the current data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/BatchState.h"
#include "framework/text.h"
#include "support/symbol_setup.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/gs1/DataBarEncoder.h"
#include "symbols/gs1/DatabarGrid.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/BarPatternModule.h"

namespace {

TEST(DatabarOutline, TheLastColumnIsAModuleNotTheOutside) {
    // One row: light, light, dark, dark. Narrowing the bars must not open a
    // hairline between the last two columns, so column 3 has no light right side.
    state::Array2D<float> grid =
        DatabarModule::moduleGrid(BarPatternModule::myDatabarRows({{"2,2", false, 1.0f}}).table);
    ASSERT_EQ(grid.Ubound1(), 4);
    DatabarModule::writeOutlineCodes(grid);
    EXPECT_EQ(grid.at(3, 4), 1 + 4 + 8);
    EXPECT_EQ(grid.at(4, 4), 2 + 4 + 8);
    EXPECT_EQ(grid.at(3, 5), 15);
    EXPECT_EQ(grid.at(2, 4), 0);
    // The outline of an isolated module at r = 0.1, widened across its row
    // only (its height stays one row), and of a tall one at r = 0.
    EXPECT_EQ(DatabarModule::moduleOutlineOperands(1, {0, 1.1, 1.05, -0.05}, 15, 15),
              ".000 .000   1.100 .000   .000 .000   .000 .000   .000 1.000   .000 .000   .000 .000   "
              "-1.100 .000   .000 .000   .000 .000   .000 -1.000   .000 .000   1.050 1.000");
    const std::string tall = DatabarModule::moduleOutlineOperands(33, {0, 1, 1, 0}, 15, 15);
    EXPECT_EQ(fw::NthFieldB(tall, "   ", 5), ".000 33.000");
    EXPECT_EQ(fw::NthFieldB(tall, "   ", 11), ".000 -33.000");
}

TEST(DatabarRows, KeptOutlineOperandsAreEachOutlinesOwn) {
    // Outlines that differ in one thing only (the adjustment, the height, an
    // edge or a corner code) follow each other, twice over: an outline kept by
    // less than all of them gives another's operands.
    const std::vector<double> none{0, 1, 1, 0}, wider{0, 1.1, 1.05, -0.05}, narrower{0, 0.9, 0.95, 0.05};
    struct Case {
        double h;
        const std::vector<double>* adjust;
        int64_t edge, corner;
    };
    const Case cases[] = {{33, &none, 15, 15}, {33, &wider, 15, 15}, {33, &narrower, 15, 15}, {34, &wider, 15, 15},
                          {34, &wider, 5, 15}, {34, &wider, 5, 3},   {1, &wider, 5, 3},       {1, &none, 0, 0}};
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "round " << round << ", height " << c.h << ", edge " << c.edge
                                              << ", corner " << c.corner << ", adjust " << (*c.adjust)[1]);
            EXPECT_EQ(DatabarModule::keptOutlineOperands(c.h, *c.adjust, c.edge, c.corner),
                      DatabarModule::moduleOutlineOperands(c.h, *c.adjust, c.edge, c.corner));
        }
}

TEST(DatabarRows, SegmentsPerRowAreKeptInRangeAndTakenFromTheBatchSnapshot) {
    struct Case {
        const char* field;
        int64_t width;
    };
    for (const Case& c : std::vector<Case>{{"4", 4}, {"25", 20}, {"3", 2}, {"1", 2}, {"", 0}, {"-6", 0}}) {
        DatabarModule::GlobalSegsAcross = c.field;
        EXPECT_EQ(DatabarModule::SegmentsPerRow(DatabarModule::thePaletteRows, BatchWindowSnapshot::theSnapshot),
                  c.width)
            << c.field;
    }
    DatabarModule::GlobalSegsAcross = "2";
    BatchWindowSnapshot::BatchProcessing = true;
    BatchWindowSnapshot::GlobalWindow2DBExpSkdRowsFieldtext = "6";
    DatabarModule::myGlobalSegs = 9;
    EXPECT_EQ(DatabarModule::CanWeFitThis(DatabarModule::thePaletteRows, BatchWindowSnapshot::theSnapshot, 9, 0, ""),
              "2,3");
    BatchWindowSnapshot::BatchProcessing = false;
    EXPECT_EQ(DatabarModule::CanWeFitThis(DatabarModule::thePaletteRows, BatchWindowSnapshot::theSnapshot, 9, 0, ""),
              "5,2");
}

TEST(DatabarRows, SplitRowsSeparatorsAndDirections) {
    vrxtest::engineConstants();
    AI_Module::myBuildAIarray();
    // Rows of four segments; separator rows between them.
    const std::string data = "(01)98898765432106(10)ABCD1234(21)1234";
    const std::string modules = fw::NthFieldB(DatabarModule::myRSSExpandedEncode(data), "\r", 2);
    const int64_t segments = DatabarModule::HowManySegs(modules);
    ASSERT_GE(segments, 6);
    DatabarModule::GlobalSegsAcross = "4";
    ASSERT_EQ(DatabarModule::NoOfSegsPerRow(DatabarModule::thePaletteRows, BatchWindowSnapshot::theSnapshot, modules, 0,
                                            data),
              1);
    const std::vector<std::string> lines = fw::SplitB(DatabarModule::FinalExpStkBinString, "\r");
    const int64_t rows = DatabarModule::GlobalNoOfRows;
    ASSERT_EQ(int64_t(lines.size()), 4 * rows - 3 + 1);  // and the empty text after the last CR
    EXPECT_EQ(lines[0].size(), 102u);
    // Separator rows: four light modules at each end; the middle one alternates.
    EXPECT_EQ(lines[1].substr(0, 4), "0000");
    EXPECT_EQ(lines[2].substr(0, 7), "0000010");
    // Top separator: the complement of the row outside the finders.
    EXPECT_EQ(lines[1][5], lines[0][5] == '1' ? '0' : '1');
    // Three rows of two pairs: the even-numbered row is printed right to left.
    ASSERT_EQ(rows, 3);
    databar::StackedRows split;
    ASSERT_TRUE(databar::splitExpandedRows(DatabarModule::myGlobalSource, DatabarModule::myGlobalSegs, 4, rows,
                                           DatabarModule::GlobalBotRowSegs, &split));
    EXPECT_EQ(split.directions, (std::vector<std::string>{"0", "1", "0"}));
    EXPECT_EQ(databar::runLengths(lines[0]) + "\r", fw::NthFieldB(DatabarModule::FinalExpStkDecString, "\r", 1) + "\r");
    // A width that cannot be laid out draws nothing of an earlier split.
    DatabarModule::GlobalSegsAcross = "";
    EXPECT_EQ(DatabarModule::NoOfSegsPerRow(DatabarModule::thePaletteRows, BatchWindowSnapshot::theSnapshot, modules, 0,
                                            data),
              -2);
}

}  // namespace
