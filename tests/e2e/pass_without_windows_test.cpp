// A drawing is a function of the design: the same design drawn with the
// program's windows and without any writes the same document, and what the
// windows are to show of the pass (a raised height, the coupon editor put
// away) comes back with the pass for its asker to show.

#include <gtest/gtest.h>

#include <string>

#include "output/DosEps.h"
#include "output/EPSModule.h"
#include "framework/dialogs.h"
#include "framework/graphics.h"
#include "framework/hooks.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "render/Pass.h"
#include "state/BatchRun.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow_Paint.h"
#include "state/Design.h"
#include "state/Module1.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/Redraw.h"
#include "ui/ShowDesign.h"
#include "ui/WindowTwo.h"
#include "ui/coupon/Coupon.h"
#include "ui/program_fixture.h"
#include "verify/Verify.h"

namespace {

class PassWithoutWindows : public vrxtest::StartedProgram {
protected:
    // The design's document as a pass draws it now (the main half, as the
    // verification hands it on; a design with an add-on its add-on half
    // first), but its settings block: that records where the windows stand.
    static std::string drawn(const state::Design& design, bool addon = false) {
        state::theDesign = design;
        Drawing::PassStart work = verify::passStartNow();
        if (addon) {
            const Drawing::Half half{1, false, std::nullopt};
            const verify::HalfParams params(half, work);
            Drawing::BarcodePaint(Drawing::host(), work, half);
        }
        {
            const verify::HalfParams params(Drawing::Half{}, work);
            Drawing::BarcodePaint(Drawing::host(), work, Drawing::Half{});
        }
        const Drawing::Pass& pass = Drawing::drawnPass();
        // The pass leaves the design as it was handed it; the height it worked
        // out the askers write into the design, as here.
        EXPECT_EQ(state::theDesign.size.myheight, design.size.myheight);
        EXPECT_EQ(state::theDesign.size.NarrowBarMM, design.size.NarrowBarMM);
        EXPECT_EQ(state::theDesign.shown.HeightField_prf, design.shown.HeightField_prf);
        EXPECT_EQ(state::theDesign.size.RecHeight, design.size.RecHeight);
        pass.windowChanges.height.into(state::theDesign);
        return undated(EPSModule::myEPSHeader(pass, "symbol.eps", 1, pass.postScript, "").bytes());
    }

    // A document without the time it was written, which is the clock's, not
    // the design's.
    static std::string undated(std::string document) {
        const size_t from = document.find("%%CreationDate:");
        EXPECT_NE(from, std::string::npos);
        if (from != std::string::npos) document.erase(from, document.find('\r', from) - from);
        return document;
    }
};

TEST_F(PassWithoutWindows, TheSameDesignWritesTheSameDocument) {
    // A slow drawing may see the minute change: here each reading of the clock
    // is a minute on from the one before.
    int minutes = 0;
    fw::hooks::now = [&minutes] {
        ++minutes;
        return fw::Date(2026, 3, 5, (9 + minutes / 60) % 24, minutes % 60);
    };
    const struct Case {
        const char* codeType;
        std::string data;
        bool raised;             // the rows need more than the 3 mm given
        bool heightWorked;       // the pass works the height out of the symbol
        bool heightShown;        // the pass has the height field show its height
        const char* qrVersion;   // the version the pass has the palette show ("" none, null not checked)
        Drawing::Outcome drawn;  // the symbol is drawn, and so may be saved
        int64_t dmShape = 0;     // Data Matrix: square, rectangle, either
        const char* addon = "";  // the add-on's data: both halves are drawn
    } cases[] = {
        {"EAN-13", "4006381333931", false, false, false, "", Drawing::Outcome::Drawn},
        // The add-on stands where the main symbol's layout put it.
        {"EAN-13 + 5", "4006381333931", false, false, false, "", Drawing::Outcome::Drawn, 0, "52495"},
        {"ITF-14 + 6", "15400141288763", false, false, false, "", Drawing::Outcome::Drawn, 0, "123456"},
        {"Code 128", "VRX-0001", false, false, false, "", Drawing::Outcome::Drawn},
        {"QR Code", "https://example.com/vrx", false, true, true, "2", Drawing::Outcome::Drawn},
        // More digits than a version 40 symbol holds: nothing to save.
        {"QR Code", std::string(7100, '7'), false, true, true, nullptr, Drawing::Outcome::Overload},
        {"Data Matrix", "ABC123", false, true, false, "", Drawing::Outcome::Drawn},
        // 50 codewords: no rectangle holds them.
        {"Data Matrix", std::string(100, '7'), false, true, false, "", Drawing::Outcome::CantFit, 1},
        {"GS1-Databar Expanded Stacked", "(01)09501101530003(10)AB12(21)12345678", true, true, true, "",
         Drawing::Outcome::Drawn},
        {"GS1-Databar US Coupon", "(8110)106141416543213250110120", true, true, true, "", Drawing::Outcome::Drawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codeType) + " " + fw::Left(c.data, 20));
        loadCodeType(c.codeType, true);
        cw().DataField.setText(c.data);
        const bool addon = *c.addon != 0;
        if (addon) cw().AddonField.setText(c.addon);
        if (c.raised) Module1::myheight = 3;
        Module1::DMShapeMenuIndex = c.dmShape;
        const state::Design design = state::theDesign;

        const std::string withWindows = drawn(design, addon);
        ASSERT_FALSE(withWindows.empty());
        EXPECT_EQ(Drawing::theLastOutcome, c.drawn) << Drawing::theLastMessage;
        const Drawing::WindowChanges shown = Drawing::drawnPass().windowChanges;
        EXPECT_EQ(shown.height.mm.has_value(), c.heightWorked);
        EXPECT_EQ(shown.height.text.has_value(), c.heightShown);
        if (shown.height.mm) EXPECT_EQ(Module1::myheight, *shown.height.mm);
        if (shown.height.text) EXPECT_EQ(state::theDesign.shown.HeightField_prf, *shown.height.text);
        if (c.qrVersion) EXPECT_EQ(shown.qrVersion.value_or(""), c.qrVersion);
        EXPECT_EQ(shown.canSave, c.drawn == Drawing::Outcome::Drawn);
        if (c.raised) EXPECT_GT(Module1::myheight, 3.0);
        const state::Design after = state::theDesign;
        const std::string message = Drawing::theLastMessage;

        fw::destroyAllWindows();
        Drawing::setHost(nullptr);
        EXPECT_EQ(drawn(design, addon), withWindows);
        EXPECT_EQ(Drawing::theLastOutcome, c.drawn);
        EXPECT_EQ(Drawing::theLastMessage, message);
        EXPECT_TRUE(Drawing::drawnPass().windowChanges == shown);
        EXPECT_EQ(state::theDesign.shown.HeightField_prf, after.shown.HeightField_prf);
        EXPECT_EQ(Module1::myheight, after.size.myheight);

        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
    }
}

// The code window's link (its scroll bars as a pass takes them, the add-on drawn
// and its picture) and the preview surface are set by the code window's drawing
// alone: a pass drawn without windows, as a script or a batch record draws it,
// fits the bars its host hands it, leaves the link as it was and hands back
// what it is to take. The code window's redraw puts it there: its bars show
// the ranges fitted to the symbol, a scroll place beyond them brought within.
TEST_F(PassWithoutWindows, TheCodeWindowsLinkIsSetByItsOwnDrawingAlone) {
    const struct Case {
        const char* codeType;
        std::string data;
        const char* addon;
        double mag;
        bool scrolls;  // wider than the display picture
    } cases[] = {
        {"Code 128", std::string(48, 'V'), "", 200, true},
        {"EAN-13 + 5", "4006381333931", "52495", 100, false},
    };
    BarPatternModule::CodeWindowLink& link = BarPatternModule::theCodeWindow;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeType);
        const bool addon = *c.addon != 0;
        const auto setUp = [&] {
            loadCodeType(c.codeType, true);
            cw().DataField.setText(c.data);
            if (addon) cw().AddonField.setText(c.addon);
            Module1::mag = c.mag;
            link = {};
            link.hScrollBar.Value = 100000;  // beyond any range
            return state::theDesign;
        };
        const state::Design design = setUp();
        const BarPatternModule::CodeWindowLink before = link;
        const auto expectLinkUntouched = [&] {
            EXPECT_EQ(link.hScrollBar, before.hScrollBar);
            EXPECT_EQ(link.vScrollBar, before.vScrollBar);
            EXPECT_FALSE(link.AddonGlobal);
            EXPECT_FALSE(link.AddonHDef);
            EXPECT_FALSE(BarPatternModule::theSurfacePic);
        };

        fw::destroyAllWindows();
        // The stand-in hands the pass its own bars, the place beyond any range.
        Drawing::setHost(nullptr).scrollBars.h.Value = 100000;
        BarPatternModule::theSurfacePic.reset();
        drawn(design, addon);
        ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
        const Drawing::Pass& pass = Drawing::drawnPass();
        ASSERT_TRUE(pass.windowChanges.scroll);
        const BarPatternModule::ScrollRange fitted = pass.windowChanges.scroll->h;
        EXPECT_EQ(fitted.Maximum > 0, c.scrolls);
        EXPECT_EQ(fitted.Value, fitted.Maximum) << "the scroll place brought within the range";
        EXPECT_EQ(pass.windowChanges.addonDrawn, addon);
        EXPECT_EQ(bool(pass.pictures.addon), addon);
        EXPECT_TRUE(pass.pictures.surface);
        expectLinkUntouched();

        // A batch record draws from its run: it fits nothing and keeps nothing of the window's.
        Drawing::BatchContext batch;
        batch.BatchBCdata = c.data;
        batch.GlobalAddonfieldText = c.addon;
        batch::BatchRun run;
        batch.run = &run;
        Drawing::PassStart work = verify::passStartNow();
        if (addon) {
            const verify::HalfParams params(Drawing::Half{1, false, std::nullopt}, work);
            Drawing::BatchBarcodePaint(Drawing::host(), work, batch, Drawing::Half{1, false, std::nullopt});
        }
        {
            const verify::HalfParams params(Drawing::Half{}, work);
            EXPECT_TRUE(Drawing::BatchBarcodePaint(Drawing::host(), work, batch)) << run.lastDrawError;
        }
        EXPECT_FALSE(Drawing::drawnPass().windowChanges.scroll);
        expectLinkUntouched();

        // The code window's own redraw.
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        setUp();
        const auto redraw = [] {
            Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
            codeWindowPreviewHost().RefreshDisplay();
        };
        redraw();
        ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
        const Drawing::Pass& shown = Drawing::drawnPass();
        ASSERT_TRUE(shown.windowChanges.scroll);
        EXPECT_EQ(link.hScrollBar, shown.windowChanges.scroll->h);
        EXPECT_EQ(link.hScrollBar.Maximum > 0, c.scrolls);
        EXPECT_EQ(cw().hScrollBar.maximum(), link.hScrollBar.Maximum);
        EXPECT_EQ(cw().hScrollBar.value(), link.hScrollBar.Value);
        // A scroll place beyond the range, as the next redraw begins.
        link.hScrollBar.Value = 100000;
        redraw();
        EXPECT_EQ(link.hScrollBar.Value, link.hScrollBar.Maximum);
        EXPECT_EQ(cw().hScrollBar.value(), link.hScrollBar.Value);
        EXPECT_EQ(link.AddonGlobal, addon);
        EXPECT_EQ(link.AddonHDef, shown.pictures.addon);
        EXPECT_EQ(BarPatternModule::theSurfacePic, shown.pictures.surface);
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

// Data that fits no QR Code version is said by the windows once the pass has
// ended, once for the data however often it is drawn; other data says it
// again. The same pass drawn without windows says nothing and asks the same.
TEST_F(PassWithoutWindows, TooMuchDataIsSaidOnceByTheWindows) {
    // The code window's drawing of the verified data: the pass, then what it asks.
    const auto drawAndShow = [] {
        Drawing::BarcodePaint(Drawing::host(), verify::passStartNow(), Drawing::Half{});
        ui::showPassChanges(Drawing::drawnPass());
    };
    const std::string tooLong(7100, '7');
    loadCodeType("QR Code", true);
    cw().DataField.setText(tooLong);
    fw::clearShownMessages();
    drawAndShow();
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Overload) << Drawing::theLastMessage;
    ASSERT_EQ(fw::shownMessages().size(), 1u);
    EXPECT_EQ(fw::shownMessages().back().message, "Too much data!");
    drawAndShow();
    EXPECT_EQ(fw::shownMessages().size(), 1u) << "said once for the data";
    cw().DataField.setText(tooLong + "7");
    drawAndShow();
    EXPECT_EQ(fw::shownMessages().size(), 2u) << "other data";
    // The code type loaded over such data says it too, and the drawing after it not again.
    QRModule::Overloadwarned = false;
    fw::clearShownMessages();
    loadCodeType("QR Code");
    EXPECT_EQ(fw::shownMessages().size(), 1u);
    drawAndShow();
    EXPECT_EQ(fw::shownMessages().size(), 1u);

    const state::Design design = state::theDesign;
    fw::destroyAllWindows();
    Drawing::setHost(nullptr);
    QRModule::Overloadwarned = false;
    fw::clearShownMessages();
    drawn(design);
    EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Overload);
    EXPECT_TRUE(fw::shownMessages().empty());
    EXPECT_EQ(Drawing::drawnPass().windowChanges.tooMuchData, "Too much data!");
    APP::OpenZero();
}

// The palette shows the version the QR Code was encoded at, and Save follows
// the symbol, once the pass has drawn: the pass itself touches neither.
TEST_F(PassWithoutWindows, TheWindowsShowTheVersionAndSaveThePassAsks) {
    const fw::PicturePtr picture = fw::Picture::create(400, 300);
    const struct Case {
        const char* codeType;
        std::string data;
        int64_t dmShape;
        bool canSave;
        const char* version;  // what the palette shows: 60 letters take version 3 at level L or M
        bool recommended;     // the height is the symbol's own, the recommended one
    } cases[] = {
        {"QR Code", std::string(60, 'A'), 0, true, "3", true},
        {"Data Matrix", "ABC123", 0, true, "", false},
        {"Data Matrix", std::string(100, '7'), 1, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codeType) + " " + fw::Left(c.data, 20));
        loadCodeType(c.codeType, true);
        cw().DataField.setText(c.data);
        Module1::DMShapeMenuIndex = c.dmShape;
        WindowTwo::instance().QRversionValue.setText("");
        qrModuleTKD::takeVersion(1);
        Module1::RecHeight = false;
        cw().SaveButton.setEnabled(!c.canSave);
        Module1::SavePrintEnabled = !c.canSave;
        Module1::VerifyCheckAndDraw("", picture->graphics());
        const Drawing::WindowChanges& asked = Drawing::drawnPass().windowChanges;
        ASSERT_EQ(asked.canSave, c.canSave) << Drawing::theLastMessage;
        EXPECT_EQ(cw().SaveButton.enabled(), c.canSave);
        EXPECT_EQ(Module1::SavePrintEnabled, c.canSave);
        EXPECT_EQ(WindowTwo::instance().QRversionValue.text(), c.version);
        EXPECT_EQ(asked.qrVersion.value_or(""), c.version);
        // The version drawn last, which the height between drawings is worked out from.
        if (*c.version) EXPECT_EQ(fw::Str(qrModuleTKD::version_qr), c.version);
        EXPECT_EQ(Module1::RecHeight, c.recommended);
    }
}

}  // namespace
