// The code window answers the drawing dispatcher from its own controls: an
// EAN-13 typed into its data field is drawn, Save follows what the pass asks
// for, and the display's paint composes the drawn symbol. The Draw button fits
// a stacked Expanded DataBar's rows to the data before it draws.

#include <gtest/gtest.h>

#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "render/Pass.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/VectorModule.h"
#include "support/symbol_setup.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/QRModule.h"
#include "ui/CodeWindow.h"
#include "state/Design.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/DrawAction.h"
#include "verify/Verify.h"

namespace {

TEST(CodeWindowPaint, TheWindowsFieldsAndButtonsServeTheDrawing) {
    vrxtest::plainState({.mag = 200});
    Module1::Microns = true;
    Module1::RecHeight = true;
    ASSERT_TRUE(vrxtest::selectCodeType("EAN-13"));
    Drawing::miniPict = fw::Picture::create(600, 400, 32);
    BarPatternModule::g_g = &Drawing::miniPict->graphics();

    CodeWindow& w = CodeWindow::instance();
    w.DataField.setText("4006381333931");
    w.SaveButton.setEnabled(false);
    Drawing::PreviewHost& h = codeWindowPreviewHost();
    EXPECT_EQ(&Drawing::host(), &h);
    // The field writes the design, and the pass draws the design's data.
    EXPECT_EQ(state::theDesign.shown.DataField_prf, "4006381333931");
    EXPECT_EQ(h.DisplayHeight(), w.CodeDisplay.height());

    Drawing::BarcodePaint(h, verify::passStartNow());
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_EQ(Drawing::drawnPass().data, "4006381333931");
    EXPECT_FALSE(w.SaveButton.enabled()) << "the pass leaves the window to its asker";
    ui::showPassChanges(Drawing::drawnPass());
    EXPECT_TRUE(w.SaveButton.enabled());

    // Data that no maker draws turns Save off again.
    Module1::CodeTypeNumber = 99;  // a family the program has no maker for
    Drawing::BarcodePaint(h, verify::passStartNow());
    ui::showPassChanges(Drawing::drawnPass());
    EXPECT_FALSE(w.SaveButton.enabled());
}

// Draw fits the rows to the data about to be drawn, from the encoder's count
// of segments, and lowers the rows field's segments across until they fill two
// rows; the warnings and the beep may come again, and the document is unsaved.
TEST(CodeWindowPaint, DrawFitsStackedRowsFromTheEncoder) {
    vrxtest::plainState();
    AI_Module::myBuildAIarray();
    ASSERT_TRUE(vrxtest::selectCodeType("GS1-Databar Expanded Stacked"));
    Drawing::miniPict = fw::Picture::create(600, 400, 32);
    Drawing::PreviewHost& host = Drawing::setHost(nullptr);
    host.display = Drawing::miniPict;

    struct Case {
        const char* data;
        int64_t segments;  // symbol characters, the check character included
        const char* field;
        int64_t rows;
        const char* fieldAfter;
    };
    // The GTIN alone is 48 bits, 4 data characters; with "10" and twelve
    // letters (7 + 4 + 72 bits more) 11.
    const Case cases[] = {
        {"(01)12345678901231", 5, "4", 2, "4"},
        {"(01)12345678901231", 5, "6", 2, "4"},  // one row would do: lowered to two rows
        {"(01)12345678901231", 5, "", 1, ""},
        {"(01)12345678901231(10)ABCDEFGHIJKL", 12, "4", 3, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.data) + " at " + c.field);
        state::theDesign.shown.DataField_prf = c.data;
        EXPECT_EQ(DatabarModule::HowManySegs(fw::NthFieldB(DatabarModule::myRSSExpandedEncode(c.data), "\r", 2)),
                  c.segments);
        host.rowsText = c.field;
        QRModule::DataOverload = true;
        Module1::beeped = 1;
        Module1::HasSavedFile = true;
        const int64_t refreshes = host.refreshes;
        EXPECT_FALSE(ui::DrawAction(host, {}));
        EXPECT_EQ(DatabarModule::GlobalNoOfRows, c.rows);
        EXPECT_EQ(host.rowsText, c.fieldAfter);
        EXPECT_FALSE(QRModule::DataOverload);
        EXPECT_EQ(Module1::beeped, 0);
        EXPECT_FALSE(Module1::HasSavedFile);
        EXPECT_EQ(host.refreshes, refreshes + 1) << "the display shows the drawing";
    }
}

}  // namespace
