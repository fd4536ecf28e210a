// With the host the program starts with, the verification and drawing draws
// valid data with the drawing dispatcher.
// (This file sees the makers' neighbours, so not the verification test support.)

#include <gtest/gtest.h>

#include "state/Design.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/picture.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "resources/ResourceText.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "render/Pass.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/VectorModule.h"
#include "ui/Redraw.h"
#include "verify/Verify.h"
#include "app/APP.h"

namespace {

TEST(DrawingBridge, ValidDataIsDrawnByTheDispatcher) {
    Module1::theSep = "\t";
    Module1::theCR = "\r";
    SettingsModule::theSP = "|";
    SettingsModule::thePointFac = 72.0 / 25.4;
    SettingsModule::theScale = 2;
    Module1::DataPark = res::_x_CodeDat::CodeDat();
    Module1::myParseCodeTable();
    Module1::HRCDataVar = res::_x_theHRCData::theHRCData();
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    Module1::myInfoSource = "EAN-13";
    ASSERT_TRUE(Module1::SetCodeParams());
    Module1::mag = 100;
    Module1::myheight = 22.85;
    Module1::DataKind = 0;
    Module1::VerifyMenuSelection = 0;
    Module1::DetectChange = true;

    // The preview picture as start-up makes it.
    auto pict = fw::Picture::create(600, 400);
    Drawing::miniPict = pict;
    BarPatternModule::g_g = &pict->graphics();
    state::theDesign.shown.DataField_prf = "4006381333931";
    APP::DataField_prf = "4006381333931";
    Drawing::theLastOutcome = Drawing::Outcome::NotRun;
    BarPatternModule::theCodeWindow.AddonGlobal = true;
    Module1::VerifyCheckAndDraw("", pict->graphics());
    EXPECT_FALSE(BarPatternModule::theCodeWindow.AddonGlobal);
    EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_FALSE(verify::LastPassFailed());
    BarPatternModule::g_g = nullptr;
    Drawing::miniPict.reset();
    fw::destroyAllWindows();
}

}  // namespace
