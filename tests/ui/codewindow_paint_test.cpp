// The code window answers the drawing dispatcher from its own controls: an
// EAN-13 typed into its data field is drawn, Save follows what the pass asks
// for, and the display's paint composes the drawn symbol.

#include <gtest/gtest.h>

#include "framework/graphics.h"
#include "framework/picture.h"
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
#include "ui/CodeWindow.h"
#include "state/Design.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/CodeWindow_Verify.h"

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

    Drawing::BarcodePaint(h);
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_EQ(Drawing::drawnPass().data, "4006381333931");
    EXPECT_FALSE(w.SaveButton.enabled()) << "the pass leaves the window to its asker";
    ui::showPassChanges(Drawing::drawnPass().windowChanges);
    EXPECT_TRUE(w.SaveButton.enabled());

    // Data that no maker draws turns Save off again.
    Module1::CodeTypeNumber = 99;  // a family the program has no maker for
    Drawing::BarcodePaint(h);
    ui::showPassChanges(Drawing::drawnPass().windowChanges);
    EXPECT_FALSE(w.SaveButton.enabled());
}

}  // namespace
