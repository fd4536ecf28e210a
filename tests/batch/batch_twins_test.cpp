// The batch twins on a run's settings: the record's symbol height and the
// settings block every batch document carries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/BatchRecord.h"
#include "document/DocumentModule.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "support/symbol_setup.h"
#include "symbols/matrix/qrModuleTKD.h"

namespace {

TEST(BatchHeight, FromTheRunsSettings) {
    struct Case {
        const char* what;
        int64_t family;
        double mag;
        int64_t matrix;
        std::string recommended;
        bool fixed;
        int64_t heightMenu;
        int64_t units;
        double expected;  // millimetres; < 0: unchanged
    };
    const std::vector<Case> cases = {
        {"QR at 100 %", 11, 100, 25, "false", false, 0, 0, 25},
        {"QR at 200 %", 11, 200, 25, "false", false, 0, 0, 50},
        {"recommended height off", 1, 100, 0, "false", false, 0, 0, -1},
        {"fixed height, bar height", 1, 50, 0, "TRUE", true, 0, 0, 15},
        {"nominal 20 mm at 50 %", 1, 50, 0, "true", false, 0, 0, 10},
    };
    for (const Case& c : cases) {
        vrxtest::plainState();
        Module1::DetectChange = true;
        Module1::CodeTypeNumber = c.family;
        Module1::mag = c.mag;
        qrModuleTKD::matrixsize_qr = c.matrix;
        Module1::RecommendedHeightCheck = c.recommended;
        Module1::FixedHeight = c.fixed;
        Module1::InitialHeight = 15;
        Module1::ImportBarHeight = 20;
        Module1::myheight = 99;
        Module1::MyHeightInches = 7;
        batch::BatchRun run;
        run.GlobalHeightMenuListIndex = c.heightMenu;
        run.GlobalmeasUnitslistIndex = c.units;
        EXPECT_TRUE(Module1::BatchUpdateCodeHeight(run)) << c.what;
        // The record's own design takes it; the user's keeps its height.
        const state::Design::Dimensions& record = batch::recordOf(run).start.design.size;
        EXPECT_DOUBLE_EQ(record.myheight, c.expected < 0 ? 99 : c.expected) << c.what;
        EXPECT_DOUBLE_EQ(record.MyHeightInches, 7) << c.what << ": millimetres leave the inches alone";
        EXPECT_DOUBLE_EQ(Module1::myheight, 99) << c.what;
    }
    // In inches the inch height follows.
    Module1::CodeTypeNumber = 11;
    Module1::mag = 100;
    qrModuleTKD::matrixsize_qr = 25;
    batch::BatchRun run;
    run.GlobalmeasUnitslistIndex = 1;
    Module1::BatchUpdateCodeHeight(run);
    EXPECT_DOUBLE_EQ(batch::recordOf(run).start.design.size.MyHeightInches, 25 / 25.4);
    // Changes switched off: nothing moves.
    Module1::DetectChange = false;
    Module1::myheight = 3;
    batch::BatchRun still;
    EXPECT_TRUE(Module1::BatchUpdateCodeHeight(still));
    EXPECT_DOUBLE_EQ(batch::recordOf(still).start.design.size.myheight, 3);
}

std::string position(const std::string& block, int64_t n) {
    const std::string line = fw::NthFieldB(block, "\r", n);
    return line.rfind("%%vrx ", 0) == 0 ? line.substr(6) : line;
}

TEST(BatchSettingsBlock, TheRecordsDataAndTheRunsHeight) {
    vrxtest::plainState();
    Module1::CodeTypeNumber = 1;
    Module1::HasSavedFile = false;
    Module1::SaveList = "the open document's block";
    struct Case {
        int64_t units;
        std::string height;
        std::string mm, in;
    };
    for (const Case& c : std::vector<Case>{{0, "25.4", "25.4", "1"}, {1, "1", "25.4", "1"}, {-1, "2", "50.8", "2"}}) {
        batch::BatchRun run;
        run.GlobalmeasUnitslistIndex = c.units;
        run.GlobalHeightFieldText = c.height;
        const std::string block = Module1::SaveFileDataBatch(run, "4006381333931");
        ASSERT_FALSE(block.empty());
        EXPECT_EQ(position(block, 4), "4006381333931");
        EXPECT_EQ(position(block, 6), c.mm) << c.units;
        EXPECT_EQ(position(block, 7), c.in) << c.units;
    }
    // A batch saves no document of the user's, and builds no block of it.
    EXPECT_FALSE(Module1::HasSavedFile);
    EXPECT_EQ(Module1::SaveList, "the open document's block");
    // QR Code line breaks travel as TABs.
    Module1::CodeTypeNumber = 11;
    batch::BatchRun run;
    EXPECT_EQ(position(Module1::SaveFileDataBatch(run, "line 1\rline 2"), 4), "line 1\tline 2");
}

}  // namespace
