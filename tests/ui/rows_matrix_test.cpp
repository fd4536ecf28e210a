// The segments per row of the stacked DataBar Expanded kinds and the matrix
// symbols' menus, driven through the settings palette's real controls: values
// refused or kept, two-digit values typed, the arrows against the data's segment
// count, the row refit's two forms, the QR level and the Data Matrix size menu.

#include <gtest/gtest.h>

#include <string>

#include "app/APP.h"
#include "batch/BatchState.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "framework/window.h"
#include "document/SaveDocument.h"
#include "output/ExportModule.h"
#include "render/Dispatcher.h"
#include "scripting/AEModule.h"
#include "state/CodeParams.h"
#include "state/CodeParamsSteps.h"
#include "state/Design.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "program_fixture.h"
#include "ui/Redraw.h"
#include "verify/Verify.h"

namespace {

class Rows : public vrxtest::StartedProgram {
protected:
    void load(const std::string& name) { loadCodeType(name); }
    // GS1 data whose DataBar Expanded symbol has `segments` segments.
    std::string dataOf(int64_t segments) {
        for (int k = 1; k <= 20; ++k) {
            const std::string data = "(01)98898765432106(10)" + std::string(size_t(k), 'A');
            cw().DataField.setText(data);
            if (w().RefitSegments(WindowTwo::RefitForm::Checking) == segments) return data;
        }
        for (int k = 1; k <= 20; ++k) {
            const std::string data =
                "(01)98898765432106(10)" + std::string(20, 'A') + "(21)" + std::string(size_t(k), 'A');
            cw().DataField.setText(data);
            if (w().RefitSegments(WindowTwo::RefitForm::Checking) == segments) return data;
        }
        ADD_FAILURE() << "no data of " << segments << " segments";
        return {};
    }
    // The value as the palette leaves it (field, layout copy, document value).
    void expectSegments(const std::string& value) {
        EXPECT_EQ(w().DBExpSkdRowsField.text(), value);
        EXPECT_EQ(DatabarModule::GlobalSegsAcross, value);
        EXPECT_DOUBLE_EQ(Module1::ratio, fw::Val(value));
    }
    void setSegments(const std::string& value) {
        w().DBExpSkdRowsField.setText(value);
        ASSERT_EQ(w().DBExpSkdRowsField.text(), value);
    }
    void typeKeys(const std::string& keys) {
        w().DBExpSkdRowsField.SetFocus();
        w().DBExpSkdRowsField.selectAll();
        for (char k : keys) w().DBExpSkdRowsField.typeKey(k);
    }
};

TEST_F(Rows, TheRowMaximumFollowsTheVariant) {
    const struct {
        const char* name;
        int64_t max;
    } cases[] = {
        {"gs1-databar expanded stacked", 20},
        {"GS1-Databar US Coupon", 20},
        {"GS1-Databar Stacked", 2},
        {"GS1-Databar Stacked Omnidirectional", 2},
        {"GS1-Databar Expanded", 1},
        {"GS1-Databar Limited", 1},
        {"Code 128", 0},
    };
    for (const auto& c : cases) {
        Module1::CodeTypeName = c.name;
        EXPECT_EQ(w().DBRowChecker(), c.max) << c.name;
    }
    Module1::ratio = 26;
    load("GS1-Databar Expanded Stacked");
    EXPECT_EQ(w().DBExpSkdRowsField.text(), "20") << "a load lowers the field to the maximum";
}

TEST_F(Rows, AValueIsKeptOnlyWhenItLeavesTwoRows) {
    load("GS1-Databar Expanded Stacked");
    const std::string data = dataOf(8);
    setSegments("4");
    const struct {
        const char* typed;
        const char* kept;
        int64_t rows;
    } cases[] = {
        {"6", "6", 2}, {"8", "6", 2}, {"3", "6", 2}, {"02", "6", 2}, {"22", "6", 2}, {"2", "2", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w().DBExpSkdRowsField.setText(c.typed);
        expectSegments(c.kept);
        EXPECT_EQ(DatabarModule::GlobalNoOfRows, c.rows);
    }
}

TEST_F(Rows, TwoDigitValuesCanBeTyped) {
    load("GS1-Databar Expanded Stacked");
    dataOf(20);
    setSegments("6");
    typeKeys("12");
    expectSegments("12");
    EXPECT_EQ(DatabarModule::GlobalNoOfRows, 2);
    // A first digit left on its own is no value.
    typeKeys("1");
    w().ClearFocus();
    expectSegments("12");
}

TEST_F(Rows, ArrowsStepWithinTheSegmentCount) {
    load("GS1-Databar Expanded Stacked");
    const struct {
        int64_t segments;
        const char* start;
        bool up;
        const char* shown;
    } cases[] = {
        {20, "18", true, "18"}, {22, "18", true, "20"}, {22, "20", true, "20"}, {8, "4", true, "6"},
        {8, "6", true, "6"},    {8, "4", false, "2"},   {8, "2", false, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + (c.up ? " up" : " down") + " of " + std::to_string(c.segments));
        dataOf(c.segments);
        setSegments(c.start);
        Module1::HasSavedFile = true;
        if (c.up)
            w().DBExpSkdArrows.pressUp();
        else
            w().DBExpSkdArrows.pressDown();
        expectSegments(c.shown);
        EXPECT_FALSE(Module1::HasSavedFile);
    }
    // An empty field counts as 0: up gives 2.
    Module1::DetectChange = false;
    w().DBExpSkdRowsField.setText("");
    Module1::DetectChange = true;
    w().DBExpSkdArrows.pressUp();
    EXPECT_EQ(w().DBExpSkdRowsField.text(), "2");
}

TEST_F(Rows, TheShrinkingRefitAlwaysEnds) {
    load("GS1-Databar Expanded Stacked");
    const std::string eight = dataOf(8);
    setSegments("6");
    Module1::DetectChange = false;  // as a magnification step finds it
    w().DBExpSkdRowsField.setText("10");
    Module1::DetectChange = true;
    EXPECT_TRUE(w().DBRowRefit(WindowTwo::RefitForm::Shrinking, eight));
    EXPECT_EQ(w().DBExpSkdRowsField.text(), "6");
    EXPECT_EQ(DatabarModule::GlobalNoOfRows, 2);
    // No value to lower: it ends, rows as they were.
    Module1::DetectChange = false;
    w().DBExpSkdRowsField.setText("");
    Module1::DetectChange = true;
    DatabarModule::GlobalNoOfRows = 3;
    EXPECT_FALSE(w().DBRowRefit(WindowTwo::RefitForm::Shrinking, eight));
    EXPECT_EQ(DatabarModule::GlobalNoOfRows, 3);
}

TEST_F(Rows, DataThatFailTheProfileLeaveTheRows) {
    load("GS1-Databar Expanded Stacked");
    dataOf(8);
    setSegments("4");
    const int64_t rows = DatabarModule::GlobalNoOfRows;
    cw().DataField.setText("0198898765432106");  // no parentheses
    std::string report;
    EXPECT_FALSE(w().DBRowRefit(WindowTwo::RefitForm::Checking, cw().DataField.text(), &report));
    EXPECT_EQ(fw::Left(report, 6), "error\t");
    w().DBExpSkdRowsField.setText("6");
    expectSegments("6");
    EXPECT_EQ(DatabarModule::GlobalNoOfRows, rows);
}

TEST_F(Rows, TheStackedSymbolScansAfterARowChange) {
    load("GS1-Databar Expanded Stacked");
    const std::string data = dataOf(8);
    setSegments("4");
    w().DBExpSkdArrows.pressUp();
    expectSegments("6");
    const std::string path = vrxtest::scratchDir("rows") + "/rows.eps";
    ASSERT_TRUE(EPSModule::myWriteDocument(Drawing::drawnPass(), fw::FolderItem(path), "rows.eps"));
    EXPECT_TRUE(vrxtest::decodeCheck(path, "019889876543210610" + fw::Mid(data, 23), "DataBarExpanded"));
}

// ---------------------------------------------------------------- QR and Data Matrix

TEST_F(Rows, TheQRLevelIsStoredAndDrawn) {
    load("QR Code");
    cw().DataField.setText("https://example.org/vrx");
    const struct { int64_t row, level; } cases[] = {{0, -1}, {3, 2}, {1, 0}};
    for (const auto& c : cases) {
        Module1::HasSavedFile = true;
        w().QtySizeMenu.setListIndex(c.row);
        EXPECT_EQ(Module1::BearerBars, c.level);
        EXPECT_FALSE(Module1::HasSavedFile);
    }
    // A document applying its level is no edit.
    Module1::HasSavedFile = true;
    Module1::DetectChange = false;
    w().QtySizeMenu.setListIndex(2);
    Module1::DetectChange = true;
    EXPECT_EQ(Module1::BearerBars, 1);
    EXPECT_TRUE(Module1::HasSavedFile);
    const std::string path = vrxtest::scratchDir("qr") + "/qr.eps";
    ASSERT_TRUE(EPSModule::myWriteDocument(Drawing::drawnPass(), fw::FolderItem(path), "qr.eps"));
    EXPECT_TRUE(vrxtest::decodeCheck(path, "https://example.org/vrx", "QRCode"));
}

// The display of a QR Code once the window has drawn it and the event loop has
// run whatever came after: the symbol, read back from the canvas as it paints,
// with and without an extra text turned by the text palette's button. (A second
// pass the first asked for drew no symbol, and left a blank one-to-one picture
// over the display.)
TEST_F(Rows, TheDisplayShowsTheQRSymbolOnceEveryPassHasRun) {
    const std::string data = "https://example.com/vrx 0123456789";
    choose("QR Code", data);
    const std::string dir = vrxtest::scratchDir("qr_display");
    auto shown = [&](const std::string& name) {
        while (Drawing::RunPendingRedraw()) {}
        fw::Picture display(cw().CodeDisplay.width(), cw().CodeDisplay.height(), 32);
        cw().CodeDisplay_Paint(display.graphics());
        const std::string path = dir + "/" + name + ".png";
        EXPECT_TRUE(display.Save(path, "PNG"));
        return path;
    };
    cw().DrawButton.setEnabled(true);
    cw().DrawButton.Push();
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_TRUE(vrxtest::decodeCheck(shown("plain"), data, "QRCode"));
    WindowThree& w3 = Module1::Window3();
    w3.ETCheck.setValue(true);
    w3.RadioButton4.setValue(true);  // bottom right, clear of the finder patterns
    ASSERT_TRUE(AEModule::ChangeETone("Lot 4711/B")) << AEModule::theFailureText;
    w3.rotateCanvas1_MouseDown(0, 0);
    w3.rotateCanvas1_MouseUp(0, 0);
    ASSERT_EQ(state::theDesign.texts.rotation1, 1);
    EXPECT_TRUE(vrxtest::decodeCheck(shown("turned"), data, "QRCode"));
}

// The drawing takes the level from the design, which the menu writes: a design
// given otherwise (a document, a script) draws at its own level whatever the
// menu last showed.
// A redraw the window queued runs at a yield of the pass under way only once
// that pass has ended: run inside it, it drew into pictures of its own and
// freed the one the outer pass was still drawing the symbol into (a crash now
// and then, whenever the queued redraw's turn fell in the text's layout).
TEST_F(Rows, AQueuedRedrawWaitsForThePassUnderWay) {
    load("QR Code");
    for (const char* data : {"123456789012345678", "https://example.com/vrx 0123456789"}) {
        SCOPED_TRACE(data);
        cw().DataField.setText(data);
        Drawing::RequestRedraw(Drawing::host(), ui::redrawDisplay);
        fw::RestartYieldSlice();  // the pass's first yield turns the event loop
        Drawing::BarcodePaint(Drawing::host(), verify::passStartNow());
        ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
        EXPECT_FALSE(Drawing::PassUnderWay());
        // The request waited for the pass: it is still there, and runs now.
        EXPECT_TRUE(Drawing::RunPendingRedraw()) << "the queued redraw ran inside the pass";
    }
}

// The nominal-height run lets events through in its text's layout as a pass
// does, and a queued redraw waits for it too: run inside it, the redraw raised
// the stacked rows' height under the run, which measured the text's room on
// top of a height that held it already (49.79 mm against 42.72 now and then).
TEST_F(Rows, AQueuedRedrawWaitsForTheMeasuringRun) {
    load("GS1-Databar Expanded Stacked");
    cw().DataField.setText("(01)99501101530006(3103)001250(10)AB12");
    w().HeightMenu.setListIndex(1);
    Drawing::BarcodePaint(Drawing::host(), verify::passStartNow());
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    const double bar = Module1::mag / 100 * Module1::ImportBarHeight;
    const double alone = Drawing::overallHeight(verify::passStartNow(), bar);
    Drawing::RequestRedraw(Drawing::host(), ui::redrawDisplay);
    fw::RestartYieldSlice();  // the run's first yield turns the event loop
    const double queued = Drawing::overallHeight(verify::passStartNow(), bar);
    EXPECT_FALSE(Drawing::PassUnderWay());
    EXPECT_TRUE(Drawing::RunPendingRedraw()) << "the queued redraw ran inside the measuring run";
    EXPECT_DOUBLE_EQ(queued, alone);
}

TEST_F(Rows, TheQRLevelDrawnIsTheDesignsWhichTheMenuWrites) {
    load("QR Code");
    for (int64_t row : {0, 3, 1}) {
        w().QtySizeMenu.setListIndex(row);
        EXPECT_EQ(state::theDesign.shown.QRLevelRow, row);
    }
    const struct {
        int64_t level;
        int64_t version;  // 18 digits: version 1 at L, M or Q, version 2 at H
    } cases[] = {{3, 2}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        state::theDesign.shown.QRLevelRow = c.level;
        cw().DataField.setText(c.level == 3 ? "012345678901234567" : "123456789012345678");
        Drawing::BarcodePaint(Drawing::host(), verify::passStartNow());
        ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
        EXPECT_EQ(Drawing::thePass.qr.version, c.version);
        EXPECT_EQ(w().QtySizeMenu.listIndex(), 1) << "the drawing leaves the menu alone";
    }
}

// Laying a Data Matrix symbol out hands the palette its sizes, which the
// asker shows once the pass has ended: the pair to choose from where "Either"
// meets a capacity a square and a rectangle share, else every size, closed, at
// the size taken.
TEST_F(Rows, TheDataMatrixLayoutShowsItsSizesInTheSizeMenu) {
    load("Data Matrix");
    fw::PopupMenu& m = w().DMSizeMenu;
    auto rows = [&] {
        std::string s;
        for (int64_t i = 0; i < m.rowCount(); ++i) s += (i ? "|" : "") + m.list(i);
        return s;
    };
    w().DMShapeMenu.setEnabled(true);
    const struct {
        int64_t shapeRow;
        int64_t capacity;
        const char* rows;  // "" for every size
        const char* shown;
        bool open;
    } cases[] = {
        {2, 5, "12 x 12|8 x 18", "12 x 12", true},   {1, 5, "", "8 x 18", false},  {0, 22, "", "20 x 20", false},
        {2, 22, "20 x 20|12 x 36", "20 x 20", true}, {0, 8, "", "14 x 14", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.shapeRow) + " at " + std::to_string(c.capacity));
        Module1::DetectChange = false;
        w().DMShapeMenu.setListIndex(c.shapeRow);
        EXPECT_EQ(std::min<int64_t>(Module1::DMShapeMenuIndex, 2), c.shapeRow);
        std::string shape;
        int64_t columns = 0, sizeRows = 0;
        Drawing::Pass planned;
        auto& sizes = planned.windowChanges.dataMatrixSizes;
        datamatrixModule::myShapeSizeMenuOptions(datamatrixModule::planningNow(), c.capacity, shape, columns, sizeRows,
                                                 sizes);
        Module1::DetectChange = true;
        ASSERT_TRUE(sizes.has_value());
        ui::showPassChanges(planned);
        if (*c.rows)
            EXPECT_EQ(rows(), c.rows);
        else
            EXPECT_EQ(m.rowCount(), 30);
        EXPECT_EQ(m.text(), c.shown);
        EXPECT_EQ(m.enabled(), c.open);
    }
    // A drawing's pass plans the same way and leaves the menu to its asker.
    cw().DataField.setText("ABC123");
    Module1::DetectChange = false;
    w().LimitDMSizeMenu(5, "Either");
    Module1::DetectChange = true;
    ASSERT_EQ(rows(), "12 x 12|8 x 18");
    Drawing::BarcodePaint(Drawing::host(), verify::passStartNow());
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_EQ(rows(), "12 x 12|8 x 18") << "the pass refilled the menu itself";
    const auto& planned = Drawing::drawnPass().windowChanges.dataMatrixSizes;
    ASSERT_TRUE(planned.has_value());
    ASSERT_EQ(planned->rows.size(), 30u);
    ui::showPassChanges(Drawing::drawnPass());
    EXPECT_EQ(m.rowCount(), 30);
    EXPECT_EQ(m.text(), planned->rows.at(size_t(planned->selected)));
}

TEST_F(Rows, TheSizeMenuOffersTheSharedPair) {
    load("Data Matrix");
    fw::PopupMenu& m = w().DMSizeMenu;
    // As the Data Matrix planning calls them: its menu changes do not redraw.
    Module1::DetectChange = false;
    auto rows = [&] {
        std::string s;
        for (int64_t i = 0; i < m.rowCount(); ++i) s += (i ? "|" : "") + m.list(i);
        return s;
    };
    const struct {
        int64_t capacity;
        const char* shape;
        const char* rows;
        int64_t selected;
    } cases[] = {
        {5, "Either", "12 x 12|8 x 18", 0},
        {5, "either", "12 x 12|8 x 18", 0},
        {22, "EitherRectangle", "20 x 20|12 x 36", 1},
        {22, "EitherSquare", "20 x 20|12 x 36", 0},
        {22, "Square", "20 x 20", 0},
        {5, "Rectangle", "8 x 18", 0},
        {5, "", "8 x 18", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.capacity) + " " + c.shape);
        EXPECT_TRUE(w().LimitDMSizeMenu(c.capacity, c.shape));
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(m.listIndex(), c.selected);
        EXPECT_TRUE(m.enabled());
    }
    const std::string pair = rows();
    EXPECT_TRUE(w().LimitDMSizeMenu(8, "Either"));
    EXPECT_EQ(rows(), pair) << "other capacities change nothing";

    EXPECT_TRUE(w().RevertDMSizeMenu(9));
    EXPECT_EQ(m.rowCount(), 30);
    EXPECT_EQ(m.text(), "12 x 36");
    EXPECT_FALSE(m.enabled());
    Module1::DetectChange = true;
}

TEST_F(Rows, TheShapeEitherTakesThePairsChoice) {
    load("Data Matrix");
    Module1::DetectChange = false;
    w().DMShapeMenu.setEnabled(true);
    w().DMShapeMenu.setListIndex(2);
    EXPECT_EQ(Module1::DMShapeMenuIndex, 2);
    w().LimitDMSizeMenu(5, "Either");
    w().DMSizeMenu.setListIndex(1);
    EXPECT_EQ(Module1::DMShapeMenuIndex, 4);
    w().DMSizeMenu.setListIndex(0);
    EXPECT_EQ(Module1::DMShapeMenuIndex, 3);
    w().DMShapeMenu.setListIndex(0);
    EXPECT_EQ(Module1::DMShapeMenuIndex, 0);
    w().DMSizeMenu.setListIndex(1);
    EXPECT_EQ(Module1::DMShapeMenuIndex, 0) << "a fixed shape ignores the size menu";
    w().DMShapeMenu.setListIndex(2);
    EXPECT_EQ(Module1::DMShapeMenuIndex, 4);
    Module1::DetectChange = true;
}

}  // namespace
