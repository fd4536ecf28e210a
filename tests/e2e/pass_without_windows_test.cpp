// A drawing is a function of the design: the same design drawn with the
// program's windows and without any writes the same document, and what the
// windows are to show of the pass (a raised height, the coupon editor put
// away) comes back with the pass for its asker to show.

#include <gtest/gtest.h>

#include <string>

#include "output/DosEps.h"
#include "output/EPSModule.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "render/Pass.h"
#include "state/Design.h"
#include "state/Module1.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/Redraw.h"
#include "ui/ShowDesign.h"
#include "ui/coupon/Coupon.h"
#include "ui/program_fixture.h"

namespace {

class PassWithoutWindows : public vrxtest::StartedProgram {
protected:
    // The design's document as a pass draws it now (the main half, as the
    // verification hands it on), but its settings block: that records where
    // the windows stand.
    static std::string drawn(const state::Design& design) {
        state::theDesign = design;
        Drawing::BarcodePaint(Drawing::host(), Drawing::Half{});
        EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
        const Drawing::Pass& pass = Drawing::drawnPass();
        const std::string text = EPSModule::myEPSHeader(pass, "symbol.eps", 1, pass.postScript, "");
        return EPSModule::myBinaryPreamble() + text;
    }
};

TEST_F(PassWithoutWindows, TheSameDesignWritesTheSameDocument) {
    const struct Case {
        const char* codeType;
        const char* data;
        bool raised;       // the rows need more than the 3 mm given
        bool heightShown;  // the pass has the height field show its height
    } cases[] = {
        {"EAN-13", "4006381333931", false, false},
        {"Code 128", "VRX-0001", false, false},
        {"QR Code", "https://example.com/vrx", false, true},
        {"Data Matrix", "ABC123", false, false},
        {"GS1-Databar Expanded Stacked", "(01)09501101530003(10)AB12(21)12345678", true, true},
        {"GS1-Databar US Coupon", "(8110)106141416543213250110120", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeType);
        loadCodeType(c.codeType, true);
        cw().DataField.setText(c.data);
        if (c.raised) Module1::myheight = 3;
        const state::Design design = state::theDesign;

        const std::string withWindows = drawn(design);
        ASSERT_FALSE(withWindows.empty());
        const Drawing::WindowChanges shown = Drawing::drawnPass().windowChanges;
        EXPECT_EQ(shown.heightField.has_value(), c.heightShown);
        if (c.raised) EXPECT_GT(Module1::myheight, 3.0);
        const state::Design after = state::theDesign;

        fw::destroyAllWindows();
        Drawing::setHost(nullptr);
        EXPECT_EQ(drawn(design), withWindows);
        EXPECT_EQ(Drawing::drawnPass().windowChanges.heightField, shown.heightField);
        EXPECT_EQ(state::theDesign.shown.HeightField_prf, after.shown.HeightField_prf);
        EXPECT_EQ(Module1::myheight, after.size.myheight);

        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
    }
}

// The windows show what the pass asks for once it has drawn: the coupon editor
// is put away when a coupon is made from the data field.
TEST_F(PassWithoutWindows, TheWindowsShowWhatThePassAsks) {
    loadCodeType("GS1-Databar US Coupon", true);
    cw().DataField.setText("(8110)106141416543213250110120");
    Coupon::instance().Show();
    ASSERT_TRUE(Coupon::instance().visible());
    const fw::PicturePtr picture = fw::Picture::create(400, 300);
    Module1::VerifyCheckAndDraw("", picture->graphics());
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_TRUE(Drawing::drawnPass().windowChanges.couponEditorAway);
    EXPECT_FALSE(Coupon::instance().visible());
}

}  // namespace
