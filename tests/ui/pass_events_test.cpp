// What a drawing draws when events run in the middle of its verification or
// its pass: it checks and draws the design as it was when it began, the
// events' changes stand once it has ended, and the redraw they asked for
// draws them. Every yield turns the event loop here, as on a very slow machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/eventturns.h"
#include "framework/files.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "document/SaveDocument.h"
#include "document/TemplatesModule.h"
#include "app/APP.h"
#include "framework/core.h"
#include "render/Dispatcher.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/layouts/LayoutDispatcher.h"
#include "state/Design.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "support/wait.h"
#include "symbols/gs1/DatabarModule.h"
#include "ui/CodeWindow.h"
#include "ui/Redraw.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "verify/Verify.h"
#include "program_fixture.h"

namespace {

std::string pathOf(const std::string& name) {
    static const std::string dir = vrxtest::scratchDir("pass_events");
    return dir + "/" + name;
}

// The document of the pass drawn last, written to `name` in the scratch
// folder, and its bytes without the settings block and the DOS EPS header: the
// block is the design's as it stands when the document is written (after the
// events), and the header holds the block's length; the rest is the pass's.
std::string documentOfThePass(const std::string& name) {
    EXPECT_TRUE(EPSModule::myWriteDocument(Drawing::drawnPass(), fw::FolderItem(pathOf(name)), "pass.eps"));
    const std::string bytes = EPSModule::myDocumentBytes(Drawing::drawnPass(), "pass.eps");
    const size_t begin = bytes.find("%%BeginProlog"), end = bytes.find("%%BeginResource");
    EXPECT_TRUE(begin != std::string::npos && end != std::string::npos && begin < end && begin > 30);
    if (begin == std::string::npos || end == std::string::npos || end < begin || begin < 30) return bytes;
    return bytes.substr(30, begin - 30) + bytes.substr(end);
}

::testing::AssertionResult sameDocument(const std::string& a, const std::string& b) {
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the documents differ from byte "
                                         << std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
}

struct EveryYieldTurns {
    EveryYieldTurns() { fw::TurnAtEveryYield(true); }
    ~EveryYieldTurns() { fw::TurnAtEveryYield(false); }
};

class PassEvents : public vrxtest::StartedProgram {
protected:
    // Verifies the design and draws it, as the window's redraw does, then
    // draws it once more from that verification: the pass that events run in.
    static void draw() {
        ui::redrawNow(Drawing::host());
        Drawing::BarcodePaint(Drawing::host(), verify::passStartNow());
        ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    }
    // Draws with `changes` posted as events, which the pass's first yields
    // run; each notes whether it ran while the pass was under way.
    static std::vector<bool> drawWithEvents(const std::vector<std::function<void()>>& changes) {
        ui::redrawNow(Drawing::host());
        std::vector<bool> ranInPass(changes.size(), false);
        for (size_t i = 0; i < changes.size(); ++i) {
            fw::callLater([&ranInPass, &changes, i] {
                ranInPass[i] = Drawing::PassUnderWay();
                changes[i]();
            });
        }
        const EveryYieldTurns turns;
        Drawing::BarcodePaint(Drawing::host(), verify::passStartNow());
        EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
        return ranInPass;
    }
};

// A pass draws the design it is handed, whatever the session holds: its
// steps, the layout among them, read that design and no other.
TEST_F(PassEvents, APassDrawsTheDesignItIsHandedNotTheSessions) {
    loadCodeType("Code 128", true);
    cw().DataField.setText("VRX42");
    const Drawing::PassStart handed = verify::passStartNow();
    loadCodeType("EAN-13", true);
    cw().DataField.setText("4006381333931");
    Drawing::DropPendingRedraw();
    const state::Design session = state::theDesign;

    Drawing::BarcodePaint(Drawing::host(), handed);
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_EQ(Drawing::drawnPass().design.codeTypeName, "Code 128");
    EXPECT_EQ(Drawing::drawnPass().data, "VRX42");
    EXPECT_TRUE(state::theDesign == session) << "the pass wrote the session's design";
    documentOfThePass("handed.eps");
    EXPECT_TRUE(vrxtest::decodeCheck(pathOf("handed.eps"), "VRX42", "Code128"));

    // One step alone: the layout of a pass handed the Code 128 design lays
    // out Code 128, though the session's is EAN-13.
    Drawing::Pass pass;
    pass.start = std::make_shared<const Drawing::PassStart>(handed);
    pass.data = "VRX42";
    pass.theUvSB = true;
    const int64_t family = handed.design.code.CodeTypeNumber;
    ASSERT_NE(family, Module1::CodeTypeNumber);
    EXPECT_GT(BarPatternModule::myWidthCalc(pass, family, handed.design.code.SubTypeNumber), 0);
    EXPECT_EQ(pass.code128.text, "VRX42");
    EXPECT_FALSE(pass.layout.codeData.empty());
}

TEST_F(PassEvents, APassDrawsTheDesignItBeganWithAndTheNextDrawsTheEvents) {
    const struct {
        const char* codeType;
        std::string before, after;          // the data drawn, and the data an event types in mid-pass
        std::string readBefore, readAfter;  // what the symbols of the two read
        const char* format;
    } cases[] = {
        {"GS1-Databar Expanded Stacked", "(01)98898765432106(10)AAAAAA", "(01)98898765432106(10)BBB",
         "019889876543210610AAAAAA", "019889876543210610BBB", "DataBarExpanded"},
        // Its text is laid out piece by piece, yielding between them.
        {"Code 128", "VRX0123456789ABCDEFGH", "VRX42", "VRX0123456789ABCDEFGH", "VRX42", "Code128"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codeType);
        loadCodeType(c.codeType, true);
        const bool stacked = family::segmentsAcross(Module1::CodeTypeNumber);
        if (stacked) w().DBExpSkdRowsField.setText("6");
        w().XtraQZField.setText("0");
        Module1::Window3().Size1EditField.setText("12");
        cw().DataField.setText(c.before);
        draw();
        const std::string without = documentOfThePass("without.eps");
        const double size1 = Module1::text1size, mag = Module1::mag;

        // The data field, the settings palette (the rows, the quiet zone) and
        // the text palette change while the pass runs.
        std::vector<std::function<void()>> changes = {
            [&] { cw().DataField.setText(c.after); },
            [] { w().XtraQZField.setText("5"); },
            [] { w().MagField.setText("150"); },
            [] { Module1::Window3().Size1EditField.setText("20"); },
        };
        if (stacked) changes.push_back([] { w().DBExpSkdRowsField.setText("4"); });
        const std::vector<bool> ran = drawWithEvents(changes);
        for (bool inPass : ran) EXPECT_TRUE(inPass) << "an event ran outside the pass";
        const std::string with = documentOfThePass("with.eps");
        EXPECT_TRUE(sameDocument(with, without)) << "the events changed what the pass drew";
        EXPECT_TRUE(vrxtest::decodeCheck(pathOf("with.eps"), c.readBefore, c.format));

        // The design holds the events' changes, and the redraw they asked for draws them.
        EXPECT_EQ(state::theDesign.shown.DataField_prf, c.after);
        EXPECT_EQ(state::theDesign.options.XtraQZ, 5);
        EXPECT_NE(Module1::text1size, size1);
        EXPECT_NE(Module1::mag, mag);
        if (stacked) EXPECT_EQ(DatabarModule::GlobalSegsAcross, "4");
        EXPECT_TRUE(vrxtest::waitUntil([&] { return Drawing::drawnPass().data == c.after; }))
            << "no redraw drew the data typed while the pass ran";
        documentOfThePass("after.eps");
        EXPECT_TRUE(vrxtest::decodeCheck(pathOf("after.eps"), c.readAfter, c.format));
    }
}

// The verification yields too (a character at a time, and the GS1 profile's
// findings): a key typed then changes the live data, while the check and the
// pass after it work on the data the drawing began with, and on the check
// digit the check puts in. A handler that makes the display picture anew
// meanwhile (the DataBar rows palette showing its report) leaves the one the
// drawing draws in whole.
TEST_F(PassEvents, TheCheckAndItsPassDrawTheDataTheDrawingBeganWith) {
    const struct {
        const char* codeType;
        int64_t verify;                     // the check-digit menu: 1 corrects the check digit typed
        std::string before, after;          // the data typed, and typed again while the check runs
        std::string readBefore, readAfter;  // what the symbols of the two read
        const char* format;
    } cases[] = {
        {"EAN-13", 1, "5901234123450", "4006381333930", "5901234123457", "4006381333931", "EAN-13"},
        {"UPC-A", 1, "036000291450", "012345678900", "036000291452", "012345678905", "UPC-A"},
        // Its element strings are profiled one at a time, yielding between them.
        {"GS1-Databar Expanded", 0, "(01)98898765432106(10)AAAAAA", "(01)98898765432106(10)BBB",
         "019889876543210610AAAAAA", "019889876543210610BBB", "DataBarExpanded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codeType);
        loadCodeType(c.codeType, true);
        Module1::VerifyMenuSelection = c.verify;
        cw().DataField.setText(c.before);
        Drawing::DropPendingRedraw();
        {
            // The loop turns with no event to run: what the check wrote stays.
            const EveryYieldTurns turns;
            ui::redrawNow(Drawing::host());
        }
        ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
        EXPECT_EQ(state::theDesign.shown.DataField_prf, Drawing::drawnPass().data);
        EXPECT_EQ(cw().DataField.text(), Drawing::drawnPass().data);
        const std::string without = documentOfThePass("without.eps");

        cw().DataField.setText(c.before);
        Drawing::DropPendingRedraw();
        bool ranInDrawing = false;
        fw::callLater([&] {
            ranInDrawing = verify::PassRunning();
            cw().DataField.setText(c.after);
            cw().MakeDisplayPicture(cw().CodeDisplay.width(), cw().CodeDisplay.height());
        });
        {
            const EveryYieldTurns turns;
            ui::redrawNow(Drawing::host());
        }
        EXPECT_TRUE(ranInDrawing) << "the key was typed outside the drawing";
        EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
        const std::string with = documentOfThePass("with.eps");
        EXPECT_TRUE(sameDocument(with, without)) << "the key typed changed what was drawn";
        EXPECT_TRUE(vrxtest::decodeCheck(pathOf("with.eps"), c.readBefore, c.format));

        // The design and the field hold the key, and the redraw it asked for checks and draws it.
        EXPECT_EQ(state::theDesign.shown.DataField_prf, c.after);
        EXPECT_EQ(cw().DataField.text(), c.after);
        EXPECT_TRUE(vrxtest::waitUntil([] {
            const std::string& data = state::theDesign.shown.DataField_prf;
            return Drawing::drawnPass().data == data && cw().DataField.text() == data;
        })) << "no redraw drew the data typed while the check ran";
        documentOfThePass("after.eps");
        EXPECT_TRUE(vrxtest::decodeCheck(pathOf("after.eps"), c.readAfter, c.format));
    }
}

// What an event writes while a drawing runs is the event's, with what goes
// with it, whatever the drawing found: the units switched while a QR Code's
// pass works out its new height leave the height, its inches and the field the
// session held, one height in both units (the pass's millimetres stood beside
// the inches worked out from the height before); a height typed back to the
// one the drawing began from is the height typed, not the one it raised.
TEST_F(PassEvents, WhatAnEventWroteDuringADrawingIsTheEvents) {
    struct Case {
        const char* what;
        const char* codeType;
        const char* before;  // the data drawn before, and the data drawn with the events
        const char* data;
        std::function<void()> prepare;
        // Each posted as an event, handed the height field's text as the drawing began.
        std::vector<std::function<void(const std::string&)>> events;
        bool inches;  // the units the design ends in
    };
    const Case cases[] =
        {
            {"the units switched",
             "QR Code",
             "A",
             "HELLO WORLD 0123456789 HELLO WORLD 0123456789",
             [] {},
             {[](const std::string&) { w().MeasUnits.setListIndex(1); }},
             true},
            {"a height typed back",
             "GS1-Databar Expanded Stacked",
             "(01)98898765432106",
             "(01)98898765432106(10)ABCDEFGHIJKL(21)123456789012",
             [] {
        w().RecHeightCheck.setValue(false);
        w().DBExpSkdRowsField.setText("2");
             },
             {[](const std::string&) { w().HeightField.setText("2"); },
              [](const std::string& before) { w().HeightField.setText(before); }},
             false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadCodeType(c.codeType, true);
        w().MeasUnits.setListIndex(0);
        c.prepare();
        cw().DataField.setText(c.before);
        draw();
        const double drawnBefore = Module1::myheight;
        const std::string textBefore = w().HeightField.text();
        cw().DataField.setText(c.data);
        Drawing::DropPendingRedraw();
        for (const auto& e : c.events) fw::callLater([&e, &textBefore] { e(textBefore); });
        {
            const EveryYieldTurns turns;
            ui::redrawNow(Drawing::host());
        }
        ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
        ASSERT_NE(Drawing::drawnPass().layout.barBoxHeight / SettingsModule::thePointFac, drawnBefore)
            << "the drawing found no height of its own";
        // The height the events left, one in both units and in the field.
        EXPECT_EQ(Module1::myheight, drawnBefore);
        if (c.inches) {
            EXPECT_NEAR(Module1::MyHeightInches * 25.4, Module1::myheight, 1e-9);
            EXPECT_EQ(w().HeightField.text(), fw::Format(Module1::MyHeightInches, "#.000"));
        } else {
            EXPECT_EQ(w().HeightField.text(), textBefore);
        }
        EXPECT_EQ(state::theDesign.shown.HeightField_prf, w().HeightField.text());
    }
}

}  // namespace

// A drawing asked for from an event that a load lets through (a template
// opened, a document opened, a code type chosen, each turning the event loop
// at every yield) draws the design once it is whole, or nothing: never the
// design half loaded, whose layout gives the symbol no picture to be drawn
// into, which ended the program. The loads lay symbols out in their measuring
// runs (the overall height worked out, the palette's height menu on Overall):
// a drawing asked for in one of those waits until the load is over.
TEST_F(PassEvents, ADrawingAskedForWhileADesignLoadsWaitsForIt) {
    std::vector<std::string> reported;
    struct Reporting {
        ~Reporting() { fw::setExceptionReporter(nullptr); }
    } reporting;
    fw::setExceptionReporter([&](const std::exception* e, const std::string& location, const std::string& routine) {
        reported.push_back(location + "." + routine + ": " + (e ? e->what() : "unknown"));
    });
    // The overall height, recommended or typed: what the loads measure for.
    const auto overall = [](bool recommended) {
        w().HeightMenu.setListIndex(0);
        w().RecHeightCheck.setValue(recommended);
        w().HeightMenu.setListIndex(1);
    };
    const std::string documents = pathOf("loaded");
    fw::FolderItem(documents).CreateAsFolder();
    // Documents of two code types, to open one over the other; this one
    // measures its overall height as it opens.
    choose("EAN-13", "4006381333931");
    overall(true);
    draw();
    const std::string ean = documents + "/ean.eps";
    ASSERT_TRUE(EPSModule::myWriteDocument(Drawing::drawnPass(), fw::FolderItem(ean), "ean.eps"));

    struct Case {
        const char* what;
        bool measures;  // lays a symbol out to measure its height as it loads
        std::function<void()> load;
    };
    const Case cases[] =
        {
            {"a template from the settings palette", false,
             [] {
        w().Activate();
        ASSERT_TRUE(TemplatesModule::myListTemplates());
        ASSERT_GT(TemplatesModule::theTemplateListSize, 1);
        TemplatesModule::myOpenTemplate(1);
             }},
            {"a document", true, [&] { APP::Event_OpenDocument(fw::FolderItem(ean)); }},
            {"a code type", false, [] { selectCodeType("GS1-128"); }},
            {"a template", false, [] { TemplatesModule::myOpenTemplate(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reported.clear();
        overall(false);
        int asked = 0, askedMeasuring = 0, drawnMeasuring = 0;
        // At every turn of the loop the user asks for a drawing as they can:
        // Draw, a script's drawing, a repaint of the display.
        fw::Timer asking;
        asking.setPeriod(0);
        asking.setMode(fw::Timer::ModeMultiple);
        int turns = 0;
        asking.Action = [&] {
            ++turns;
            if (!Drawing::PassUnderWay() || !CodeWindow::exists()) return;
            ++asked;
            // A drawing that ran now would leave its outcome.
            const bool measuring = !verify::PassRunning();
            const std::string marked = "(nothing drawn since)";
            if (measuring) {
                ++askedMeasuring;
                Drawing::theLastMessage = marked;
            }
            switch (asked % 3) {
                case 0:
                    cw().DrawButton.Push();
                    break;
                case 1:
                    ui::redrawNow(Drawing::host());
                    break;
                default:
                    cw().CodeDisplay.Refresh();
                    break;
            }
            if (measuring && Drawing::theLastMessage != marked) ++drawnMeasuring;
        };
        // Nothing to save first: the load runs at once, not behind the caution.
        Module1::HasSavedFile = true;
        {
            const EveryYieldTurns turns;
            c.load();
        }
        asking.setMode(fw::Timer::ModeOff);
        EXPECT_GT(asked, 0) << "no drawing was asked for while the load ran; turns " << turns;
        if (c.measures) { EXPECT_GT(askedMeasuring, 0) << "the load measured nothing while events ran"; }
        EXPECT_EQ(drawnMeasuring, 0) << "of " << askedMeasuring << " drawings asked for while the load measured";
        EXPECT_TRUE(reported.empty()) << reported.front();
        // The design loaded is drawn whole once the load is over.
        ui::redrawNow(Drawing::host());
        EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    }

    // A pass that reaches a design before its values are all in (no
    // magnification yet, as in the one every open starts from) lays out no
    // symbol: it draws nothing, and the program goes on.
    reported.clear();
    choose("EAN-13", "4006381333931");
    Module1::mag = 0;
    Drawing::BarcodePaint(Drawing::host(), verify::passStartNow());
    EXPECT_TRUE(reported.empty()) << reported.front();
    EXPECT_NE(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
}
