// datamatrixModule: the current symbol's planning from the code window or the
// batch record, the shape and size menus, placement into the symbol grid, and
// the shaped-module outline.

#include <gtest/gtest.h>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/window.h"
#include "batch/BatchState.h"
#include "state/CodeParamsSteps.h"
#include "state/Module1.h"
#include "state/WindowHooks.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"

using namespace datamatrixModule;

namespace {

class WindowsGoFirst : public ::testing::Environment {
public:
    void TearDown() override { fw::destroyAllWindows(); }
};
const auto* const kWindowsGoFirst = ::testing::AddGlobalTestEnvironment(new WindowsGoFirst);

fw::PopupMenu& shapeMenu() { return codeparams::popup(codeparams::W2(), "DMShapeMenu"); }
fw::PopupMenu& sizeMenu() { return codeparams::popup(codeparams::W2(), "DMSizeMenu"); }

// The symbol the planning works on, as a drawing pass would hand it.
SymbolWork work;

struct Prepared {
    double cols = -1, rows = -1;
};

Prepared prepare(const std::string& data, int64_t shapeRow) {
    codeparams::field(codeparams::CW(), "DataField").setText(data);
    shapeMenu().setListIndex(shapeRow);
    Prepared p;
    work.sizeMenu.reset();
    EXPECT_TRUE(myPreEncodeDM(work, planningNow(), p.cols, p.rows));
    // The asker shows the sizes the planning hands it.
    EXPECT_TRUE(work.sizeMenu.has_value());
    if (work.sizeMenu && WindowHooks::table.showDataMatrixSizes != nullptr)
        WindowHooks::table.showDataMatrixSizes(work.sizeMenu->rows, work.sizeMenu->selected, work.sizeMenu->choosable);
    return p;
}

std::string digits(size_t n) { return std::string(n, '7'); }

}  // namespace

TEST(DataMatrixPreparation, SizeFollowsTheShapeMenuEveryTime) {
    Module1::CodeTypeName = "Data Matrix";
    // 10 digits: 5 codewords, the capacity of 12 x 12 and of 8 x 18 alike.
    Prepared p = prepare(digits(10), 1);  // "Rectangle"
    EXPECT_EQ(p.cols, 18);
    EXPECT_EQ(p.rows, 8);
    p = prepare(digits(10), 1);  // the same again: the shape is stable
    EXPECT_EQ(p.cols, 18);
    EXPECT_FALSE(sizeMenu().enabled());
    EXPECT_EQ(sizeMenu().text(), "8 x 18");

    p = prepare(digits(10), 0);  // "Square"
    EXPECT_EQ(p.cols, 12);
    EXPECT_EQ(sizeMenu().text(), "12 x 12");
    EXPECT_EQ(work.bitString_s.size(), 12u);  // 5 data + 7 error codewords
    for (const auto& b : work.bitString_s) EXPECT_EQ(b.size(), 8u);
    EXPECT_FALSE(work.cantFit);

    // "Either": the two sizes are offered and the user's pick holds.
    p = prepare(digits(10), 2);
    EXPECT_EQ(p.cols, 12);
    ASSERT_EQ(sizeMenu().rowCount(), 2);
    EXPECT_TRUE(sizeMenu().enabled());
    EXPECT_EQ(theShapeChooseFlag_s, "Choose");
    sizeMenu().setListIndex(1);
    EXPECT_EQ(Module1::DMShapeMenuIndex, 4);
    p = prepare(digits(10), 2);
    EXPECT_EQ(p.cols, 18);
    EXPECT_EQ(sizeMenu().listIndex(), 1);
    // Another capacity brings back the full, closed size list.
    p = prepare(digits(14), 2);
    EXPECT_EQ(p.cols, 14);
    EXPECT_EQ(sizeMenu().rowCount(), 30);
    EXPECT_FALSE(sizeMenu().enabled());
    EXPECT_EQ(theShapeChooseFlag_s, "Fixed");
}

TEST(DataMatrixPreparation, DataThatCannotBeDrawn) {
    Module1::CodeTypeName = "Data Matrix";
    Prepared p = prepare(digits(100), 1);  // 50 codewords: no rectangle holds them
    EXPECT_TRUE(work.cantFit);
    EXPECT_EQ(p.cols, 0);
    EXPECT_EQ(p.rows, 0);
    EXPECT_TRUE(work.bitString_s.empty());
    EXPECT_TRUE(work.theSymbol_dm.error.empty());

    p = prepare("5 \xCE\xB1", 0);  // greek alpha has no code in Windows Latin-1
    EXPECT_TRUE(work.cantFit);
    EXPECT_FALSE(work.theSymbol_dm.error.empty());
    EXPECT_EQ(p.cols, 0);

    // Empty data after a symbol: the smallest symbol, nothing kept from before.
    prepare(digits(40), 0);
    p = prepare("", 0);
    EXPECT_FALSE(work.cantFit);
    EXPECT_EQ(p.cols, 10);
    EXPECT_EQ(work.capacity, 3);
}

TEST(DataMatrixPreparation, BatchRunsUseTheirSnapshot) {
    Module1::CodeTypeName = "Data Matrix";
    prepare(digits(8), 0);
    const std::string menuBefore = sizeMenu().text();
    double cols = 0, rows = 0;
    {
        batch::BatchRun run;
        run.GlobalDMShapeMenuListIndex = 1;         // "Rectangle" when the run started
        APP::DataField_prf = std::string(44, '1');  // the record in hand
        // A record's pass plans with the run's snapshot, as it is handed it.
        const BatchWindowSnapshot::Snapshot snapshot = batch::snapshotOf(run);
        ASSERT_TRUE(myPreEncodeDM(work, {state::theDesign, snapshot, AI_Module::theProfile}, cols, rows));
    }
    EXPECT_EQ(cols, 36);  // 22 codewords in a rectangle: 12 x 36
    EXPECT_EQ(rows, 12);
    EXPECT_EQ(sizeMenu().text(), menuBefore);  // the palette is left alone
}

TEST(DataMatrixPreparation, GS1FromTheCheckedElementString) {
    Module1::CodeTypeName = "GS1-Datamatrix";
    // The element string checked for this data, as the profile leaves it.
    AI_Module::theGS1data_s = "\xC2\xB9(01)09501101530003(10)A(1)";
    AI_Module::theGS1source_s = "(01)09501101530003(10)A(1)";
    prepare("(01)09501101530003(10)A(1)", 0);
    ASSERT_TRUE(work.theSymbol_dm.ok);
    // FNC1 first, then the AIs without their brackets; the value keeps its own.
    std::vector<uint8_t> expected = {232, 131, 139, 180, 141, 131, 183, 130, 133, 140, 66, 41, 50, 42};
    EXPECT_EQ(work.theSymbol_dm.dataCodewords, expected);
    Module1::CodeTypeName = "Data Matrix";
}

TEST(DataMatrixPlacementState, SymbolGridFromTheCodewords) {
    Module1::CodeTypeName = "Data Matrix";
    Prepared p = prepare("Hello, World! 0123456789", 0);
    const DMSymbol& s = work.theSymbol_dm;
    ASSERT_TRUE(s.ok);
    ASSERT_TRUE(myMain(work, s.size->mappingRows(), s.size->mappingCols(), "Square"));
    ASSERT_EQ(work.DMarrayTwo.Ubound1() + 1, p.cols);
    ASSERT_EQ(work.DMarrayTwo.Ubound2() + 1, p.rows);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) ASSERT_EQ(work.DMarrayTwo(x, y), s.dark(x, y) ? 1 : 0) << x << "," << y;
    // A size without a placement is an error, and leaves no stale grid behind.
    EXPECT_FALSE(myMain(work, 7, 8, "Square"));
    EXPECT_EQ(work.DMarrayTwo.Ubound1(), 0);
}

// ---------------------------------------------------------------- outlines

TEST(ModuleOutline, EdgeAndCornerCodes) {
    struct Case {
        const char* name;
        std::vector<uint8_t> around;  // 3 x 3, the module in the middle
        int edge, corner;
    };
    const std::vector<Case> cases = {
        {"alone", {0, 0, 0, 0, 1, 0, 0, 0, 0}, 15, 15},
        {"surrounded", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 0},
        {"top-left diagonal light", {0, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 1},
        {"bottom-right diagonal light", {1, 1, 1, 1, 1, 1, 1, 1, 0}, 0, 4},
        {"light above and left", {1, 0, 1, 0, 1, 1, 1, 1, 1}, 5, 11},
    };
    for (const auto& c : cases) {
        auto codes = outlineCodes(c.around, 3, 3);
        EXPECT_EQ(codes[4].edge, c.edge) << c.name;
        EXPECT_EQ(codes[4].corner, c.corner) << c.name;
    }
    // The outside of the grid counts as light; light cells have no codes.
    auto codes = outlineCodes({1, 1, 1, 1, 0, 1}, 3, 2);
    EXPECT_EQ(codes[0].edge & 5, 5);
    EXPECT_EQ(codes[0].corner & 11, 11);
    EXPECT_EQ(codes[2].edge & 2, 2);
    EXPECT_EQ(codes[4].edge, 0);
    EXPECT_EQ(codes[4].corner, 0);
}

// The one-number outlines are the codes' edge and corner, 0 for light modules,
// whatever the grid's shape.
TEST(ModuleOutline, KeysAreTheCodesInOneNumber) {
    struct Case {
        int width, height;
        uint32_t seed;
    };
    for (const Case c : {Case{1, 1, 1}, Case{3, 2, 7}, Case{13, 9, 42}, Case{21, 21, 2024}}) {
        std::vector<uint8_t> grid(size_t(c.width * c.height));
        uint32_t v = c.seed;
        for (auto& cell : grid) {
            v = v * 1664525u + 1013904223u;
            cell = uint8_t(v >> 31);
        }
        const auto codes = outlineCodes(grid, c.width, c.height);
        const auto keys = outlineKeys(grid, c.width, c.height);
        ASSERT_EQ(keys.size(), grid.size());
        for (size_t i = 0; i < grid.size(); ++i) {
            const int expected = grid[i] ? (codes[i].edge & 15) * 16 + (codes[i].corner & 15) : 0;
            EXPECT_EQ(int(keys[i]), expected) << c.width << " x " << c.height << ", module " << i;
        }
    }
}

TEST(ModuleOutline, RecordsOfTheSymbolGrid) {
    work.DMarrayTwo.Redim(0, 0);
    work.DMarrayTwo(0, 0) = 1;  // a 1 x 1 grid with a dark cell
    ASSERT_TRUE(myExpandArrayDM(work, 5));
    myCheckAdjoiningDM(work, 1, 5, 5);
    ASSERT_TRUE(myCheckCornersDM(work, 1, 1, 5));
    EXPECT_EQ(work.DMarrayThree.Ubound1(), 2);
    EXPECT_EQ(work.DMarrayThree.Ubound2(), 10);
    std::vector<int64_t> record;
    for (int r = 1; r <= 5; ++r) record.push_back(work.DMarrayThree(1, r));
    EXPECT_EQ(record, (std::vector<int64_t>{1, 1, 1, 15, 15}));
}

TEST(ModuleOutline, PostScriptOperands) {
    const std::vector<double> shrink = {0, 0.8, 0.9, 0.1};
    EXPECT_EQ(myDMbwr(shrink, 15, 15),
              ".000 .000   .800 .000   .000 .000   .000 .000   .000 .800   .000 .000   .000 .000   "
              "-.800 .000   .000 .000   .000 .000   .000 -.800   .000 .000   .900 .900");
    // Without adjustment the outline is the unit square from its top-right corner.
    const std::vector<double> none = {0, 1, 1, 0};
    for (int code : {0, 5, 15}) {
        auto p = modulePoints(code, code, 1, 0);
        EXPECT_EQ(p[0], (std::array<double, 2>{1, 1}));
        EXPECT_EQ(p[6], (std::array<double, 2>{0, 0}));
        EXPECT_EQ(myDMbwr(none, code, code).substr(myDMbwr(none, code, code).size() - 11), "1.000 1.000");
    }
    // Only the top exposed: the rectangle 0..1 by 0..0.9.
    auto p = modulePoints(4, 3, 0.9, 0.1);
    EXPECT_EQ(p[0], (std::array<double, 2>{0.9, 0.9}));
    EXPECT_EQ(p[10], (std::array<double, 2>{0.1, 0.9}));
    EXPECT_EQ(p[3], (std::array<double, 2>{1, 0}));
}

TEST(ModuleOutline, VectorFigurePlacedOnTheGrid) {
    const std::vector<double> shrink = {0, 0.8, 0.9, 0.1};
    auto g = myDrawBlobDM(10, 10, 0, 0, 0, shrink, 15, 15, 2.0, Module1::myBarColor);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->Count(), 1);
    auto f = std::dynamic_pointer_cast<fw::FigureShape>(g->Item(0));
    ASSERT_TRUE(f);
    EXPECT_DOUBLE_EQ(f->X, -10.0);
    EXPECT_DOUBLE_EQ(f->Y, -10.0);
    EXPECT_DOUBLE_EQ(f->Scale, 2.0);
    auto pts = f->Points();
    ASSERT_GE(pts.size(), 12u);
    for (const auto& pt : pts) {
        EXPECT_NEAR(pt.x, pt.x < 0.5 ? 0.1 : 0.9, 1e-6);
        EXPECT_NEAR(pt.y, pt.y < 0.5 ? 0.1 : 0.9, 1e-6);
    }
    auto base = myDrawBaseDM(12, 12, 2.0, Module1::MyBGColor);
    ASSERT_TRUE(base);
    auto r = std::dynamic_pointer_cast<fw::RectShape>(base->Item(0));
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->Width, 24.0);
}
