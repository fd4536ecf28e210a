// The drawing dispatcher: the pass and step of the code window and of a batch
// record, the maker table, the faults that must not leave an old symbol behind,
// the dimension marks, the display's composition, the Draw request's row
// fitting and the DataBar geometry.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "state/Design.h"
#include "render/SymbolPostScript.h"
#include "support/decode_check.h"
#include "framework/dialogs.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "app/APP.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "symbols/matrix/QRModule.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "batch/BatchState.h"
#include "render/Pass.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "output/TIFFModule.h"
#include "render/VectorModule.h"
#include "symbols/gs1/AI_Module.h"
#include "verify/Verify.h"
#include "state/BatchWindowSnapshot.h"
#include "support/symbol_setup.h"

namespace {

constexpr double kPointFac = 72.0 / 25.4;
const std::string kEAN13 = "4006381333931";

// A host that fails the test on any use of the code window: the batch draws
// from its context alone.
struct NoWindowHost : Drawing::PreviewHost {
    BarPatternModule::ScrollRange HScrollBar() override { return fail("HScrollBar"), BarPatternModule::ScrollRange{}; }
    BarPatternModule::ScrollRange VScrollBar() override { return fail("VScrollBar"), BarPatternModule::ScrollRange{}; }
    int64_t DisplayWidth() override { return fail("DisplayWidth"), 0; }
    int64_t DisplayHeight() override { return fail("DisplayHeight"), 0; }
    void QueueRedraw() override { fail("QueueRedraw"); }
    void RefreshDisplay() override { fail("RefreshDisplay"); }
    void SetWaitCursor(bool) override { fail("SetWaitCursor"); }
    static void fail(const char* what) { ADD_FAILURE() << "the batch touched the code window: " << what; }
};

struct Dispatcher : ::testing::Test {
    Drawing::PreviewHost* host = nullptr;

    void SetUp() override {
        SettingsModule::thePointFac = kPointFac;
        SettingsModule::theScale = 2;
        SettingsModule::myLaunchBoolean = false;
        SettingsModule::AddonCodeName.clear();
        HRCModule::thePictScale = 2;
        Module1::theCR = "\r";
        Module1::theSep = "\t";
        Module1::mag = 300;
        Module1::myheight = 22.85;
        Module1::BarHeightSelected = true;
        Module1::Microns = true;
        Module1::RecHeight = true;
        Module1::MaxChars = 13;
        Module1::myBarColor = fw::colors::Black;
        Module1::MyBGColor = fw::colors::White;
        APP::XtraQZ = 0;
        Drawing::miniPict = fw::Picture::create(600, 400, 32);
        BarPatternModule::g_g = &Drawing::miniPict->graphics();
        BarPatternModule::theCodeWindow = {};
        host = &Drawing::setHost(nullptr);
        host->displayWidth = 600;
        host->displayHeight = 400;
        // The display picture the redraws draw into, as the code window's host hands it.
        host->display = Drawing::miniPict;
    }

    void ean13(const std::string& data = kEAN13) {
        Module1::CodeTypeNumber = 1;
        Module1::SubTypeNumber = 1;
        Module1::CodeTypeName = "EAN-13";
        state::theDesign.shown.DataField_prf = data;
    }

    static void fillBuffersWithStaleSymbol() {
        Drawing::thePass.postScript.bars = "stale bars";
        Drawing::thePass.postScript.text = "stale text";
        Drawing::thePass.postScript.addonBars = "stale add-on";
        Drawing::thePass.postScript.extras = "stale marks";
    }
    static bool buffersEmpty() {
        return Drawing::thePass.postScript.bars.empty() && Drawing::thePass.postScript.text.empty() &&
               Drawing::thePass.postScript.addonBars.empty() && Drawing::thePass.postScript.extras.empty() &&
               Drawing::thePass.postScript.outlines.empty();
    }

    static std::string save(const fw::Picture& pic, const std::string& name) {
        const std::string path = vrxtest::scratchDir("dispatcher") + "/" + name + ".png";
        EXPECT_TRUE(pic.Save(path, "PNG"));
        return path;
    }

    static bool isGrey(fw::Color c) { return c.Red() == 155 && c.Green() == 155 && c.Blue() == 155; }
    static int64_t darkPixels(const fw::Picture& pic) {
        int64_t n = 0;
        for (int64_t y = 0; y < pic.Height(); y += 2)
            for (int64_t x = 0; x < pic.Width(); x += 2)
                if (pic.Pixel(x, y).Red() < 100) ++n;
        return n;
    }
};

// ---- EAN-13 through the dispatcher, into the preview and the display ----

TEST_F(Dispatcher, Ean13IsDrawnWithItsMarksAndTheDisplayShowsIt) {
    ASSERT_EQ(Drawing::makerStatus(1), "");
    ean13();
    Drawing::BarcodePaint(*host, verify::passStartNow());

    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_EQ(Drawing::thePass.data, kEAN13);
    EXPECT_EQ(Drawing::thePass.windowChanges.canSave, true);
    EXPECT_FALSE(Drawing::thePass.postScript.bars.empty());
    EXPECT_EQ(Drawing::thePass.hScrollXtra, 120);
    EXPECT_EQ(Drawing::thePass.vScrollXtra, 60);
    // The off-screen picture: the layout width by (M × S + C) × S with M = 0, C = 400.
    EXPECT_EQ(Drawing::thePass.theOSpict->Height(), 800);
    EXPECT_TRUE(vrxtest::decodeCheck(save(*Drawing::thePass.theOSpict, "ean13_offscreen"), kEAN13));

    // The four labels: the boxes in millimetres at 0.35277 mm per point.
    using namespace BarPatternModule;
    auto metric = [](double px) { return fw::Format(fw::Round(px * 0.35277 * 10) / 10, "#.0") + "mm"; };
    EXPECT_EQ(Drawing::thePass.markLabels[0], metric(Drawing::thePass.layout.codeBoxWidth));
    EXPECT_EQ(Drawing::thePass.markLabels[1], metric(Drawing::thePass.layout.barBoxWidth));
    EXPECT_EQ(Drawing::thePass.markLabels[2], metric(Drawing::thePass.layout.codeBoxHeight));
    EXPECT_EQ(Drawing::thePass.markLabels[3], metric(Drawing::thePass.layout.barBoxHeight));
    // The overall-width line runs grey above the symbol, 10 pixels over its box.
    const fw::Picture& preview = *Drawing::miniPict;
    const double T = fw::Round(200 - Drawing::thePass.layout.codeBoxHeight / 2);
    const double left = fw::Round(300.0) - Drawing::thePass.layout.codeBoxWidth / 2;
    EXPECT_TRUE(isGrey(preview.Pixel(int64_t(left + 8), int64_t(T - 10))));
    // The overall-height line runs grey left of the symbol.
    EXPECT_TRUE(isGrey(preview.Pixel(int64_t(left - 10), int64_t(T + 12))));

    // The display composes the preview and the symbol at half size; it reads back.
    fw::Picture display(600, 400, 32);
    Drawing::CodeDisplay_Paint(*host, display.graphics(), {}, true);
    EXPECT_TRUE(vrxtest::decodeCheck(save(display, "ean13_display"), kEAN13));
    EXPECT_GT(darkPixels(display), 100);
}

TEST_F(Dispatcher, BatchRecordDrawsTheSameSymbolWithoutTheWindow) {
    ean13();
    // A batch record draws no dimension marks (nobody sees them): the same as
    // an interactive pass whose preview no window shows.
    Drawing::thePreviewShown = false;
    Drawing::BarcodePaint(*host, verify::passStartNow());
    Drawing::thePreviewShown = true;
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
    const std::string bars = Drawing::thePass.postScript.bars;
    const auto interactive = Drawing::miniPict->Clone();

    NoWindowHost windowless;
    Drawing::BatchContext batch;
    batch.BatchBCdata = kEAN13 + "12";  // characters beyond MaxChars are the record's add-on
    batch.GlobalCodeDisplayHeight = 400;
    batch::BatchRun run;
    batch.run = &run;
    Drawing::thePass.postScript.bars.clear();
    EXPECT_TRUE(Drawing::BatchBarcodePaint(windowless, verify::passStartNow(), batch));
    EXPECT_EQ(run.lastDrawError, "");
    EXPECT_EQ(Drawing::thePass.data, kEAN13);
    EXPECT_EQ(Drawing::thePass.postScript.bars, bars);
    // Same symbol, scroll offsets and picture size: the same preview.
    const fw::Picture& batched = *Drawing::miniPict;
    int64_t differing = 0;
    for (int64_t y = 0; y < 400; ++y)
        for (int64_t x = 0; x < 600; ++x)
            if (!(batched.Pixel(x, y) == interactive->Pixel(x, y))) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(vrxtest::decodeCheck(save(*Drawing::thePass.theOSpict, "ean13_batch"), kEAN13));

    // The record is drawn at the run's scroll place, wherever the code window's
    // bar stands, and fits none of the window's ranges.
    batch.GlobalhScrollBarValue = 7;
    BarPatternModule::theCodeWindow.hScrollBar = {40, -40, 600, 30};
    EXPECT_TRUE(Drawing::BatchBarcodePaint(windowless, verify::passStartNow(), batch));
    EXPECT_EQ(Drawing::thePass.view.h, 7);
    EXPECT_FALSE(Drawing::thePass.windowChanges.scroll);
    EXPECT_EQ(BarPatternModule::theCodeWindow.hScrollBar, (BarPatternModule::ScrollRange{40, -40, 600, 30}));
}

// ---- the maker table ----

TEST_F(Dispatcher, FamilyWithoutMakerDrawsNothingAndLeavesNoOldSymbol) {
    EXPECT_EQ(Drawing::makerStatus(99), Drawing::kNotAvailable);
    ean13();
    Drawing::BarcodePaint(*host, verify::passStartNow());
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn);

    Module1::CodeTypeNumber = 99;  // a family the program has no maker for
    Module1::CodeTypeName = "No Such Family";
    state::theDesign.shown.DataField_prf = "ABC";
    Drawing::BarcodePaint(*host, verify::passStartNow());
    EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::NoMaker);
    EXPECT_EQ(Drawing::theLastMessage, Drawing::kNotAvailable);
    EXPECT_TRUE(buffersEmpty());
    EXPECT_EQ(Drawing::thePass.windowChanges.canSave, false);
    // The display shows the preview alone, not the EAN-13 still in theOSpict.
    fw::Picture display(600, 400, 32);
    Drawing::CodeDisplay_Paint(*host, display.graphics(), {}, true);
    EXPECT_EQ(darkPixels(display), 0);

    // A maker that arrives registers and is called with the preview graphics.
    int calls = 0;
    Drawing::registerMaker(99, [&](fw::Graphics& g, Drawing::Pass&, int64_t family, int64_t) {
        ++calls;
        EXPECT_EQ(&g, BarPatternModule::g_g);
        EXPECT_EQ(family, 99);
        Drawing::thePass.postScript.bars = "new bars";
        return true;
    });
    EXPECT_EQ(Drawing::makerStatus(99), "");
    Drawing::BarcodePaint(*host, verify::passStartNow());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
    EXPECT_EQ(Drawing::thePass.windowChanges.canSave, true);
    EXPECT_EQ(Drawing::makerStatus(1), "") << "registering one maker keeps the program's own";
}

TEST_F(Dispatcher, ValidCharactersFollowTheLastLineOfTheFamily) {
    ean13();
    Drawing::thePass.validChars = "previous";
    Drawing::BarcodePaint(*host, verify::passStartNow());
    EXPECT_EQ(Drawing::thePass.validChars, "0123456789");
    // A family without a line has no characters: nothing of the pass before.
    Module1::CodeTypeNumber = 99;  // no line in the table, no layout, no maker
    Drawing::thePass.validChars = "previous";
    Drawing::BarcodePaint(*host, verify::passStartNow());
    EXPECT_EQ(Drawing::thePass.validChars, "");
    EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::NoMaker);
}

// ---- QR Code: one pass, line ends, overload ----

// The pre-encoding is QR Code's own; the maker is a stand-in that shows when it
// ran. Whether a pass encoded is seen in the symbol it leaves.
struct QRDispatch : Dispatcher {
    int makerCalls = 0;
    // More digits than the largest symbol holds at any level (7089 at level L).
    const std::string tooLong = std::string(7100, '7');

    // The data codewords of `text` as the pre-encoder makes them.
    static std::vector<uint8_t> codewordsOf(const std::string& text) {
        QRModule::PreEncoder(Drawing::thePass.qr.theSymbol, text,
                             QRModule::levelIndexOf(state::theDesign, BatchWindowSnapshot::theSnapshot));
        return Drawing::thePass.qr.theSymbol.dataCodewords;
    }
    static bool encoded() { return Drawing::thePass.qr.theSymbol.fits; }

    void SetUp() override {
        Dispatcher::SetUp();
        Module1::CodeTypeNumber = 11;
        Module1::CodeTypeName = "QR Code";
        Drawing::thePass.qr.theSymbol = {};
        auto maker = [this](fw::Graphics& g, Drawing::Pass& pass, int64_t, int64_t) {
            ++makerCalls;
            g.ForeColor = fw::colors::Black;
            g.FillRect(100, 100, 50, 50);
            pass.postScript.bars = "qr modules";
            return true;
        };
        Drawing::registerMaker(11, maker);
        Drawing::registerMaker(11, maker, Drawing::MakerPass::Batch);
    }
};

// Every pass encodes the data and runs the maker: a pass right after another
// (a save's, a repaint's) draws the design as it stands then, never what the
// pass before it left, and asks for no pass after it.
TEST_F(QRDispatch, EveryPassEncodesAndDrawsTheDesignAsItStands) {
    state::theDesign.shown.DataField_prf = "HELLO";
    Drawing::BarcodePaint(*host, verify::passStartNow());
    EXPECT_EQ(makerCalls, 1);
    EXPECT_TRUE(encoded());
    EXPECT_EQ(host->redrawsQueued, 0);
    // Five alphanumeric characters fit version 1 (21 x 21 modules) at every level.
    EXPECT_EQ(Drawing::thePass.windowChanges.qrVersion, std::string("1"));
    EXPECT_FALSE(host->waitCursor);
    EXPECT_EQ(Drawing::thePass.qr.matrixSize, 21);
    EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
    EXPECT_EQ(Drawing::miniPict->Pixel(120, 120), fw::colors::Black);

    // The next pass, with other data: encoded and drawn anew, and the outlines
    // of the pass before are gone.
    state::theDesign.shown.DataField_prf = std::string(60, 'A');
    Drawing::thePass.postScript.outlines = "outlines of the pass before";
    Drawing::thePass.qr.theSymbol = {};
    Drawing::BarcodePaint(*host, verify::passStartNow());
    EXPECT_EQ(makerCalls, 2);
    EXPECT_TRUE(encoded());
    EXPECT_EQ(Drawing::thePass.windowChanges.qrVersion, std::string("4"));
    EXPECT_EQ(Drawing::thePass.qr.matrixSize, 33);
    EXPECT_EQ(host->redrawsQueued, 0);
    EXPECT_EQ(Drawing::thePass.postScript.outlines, "");
    EXPECT_EQ(Drawing::miniPict->Pixel(120, 120), fw::colors::Black);

    // During start-up the same.
    SettingsModule::myLaunchBoolean = true;
    Drawing::BarcodePaint(*host, verify::passStartNow());
    EXPECT_EQ(makerCalls, 3);
    EXPECT_EQ(host->redrawsQueued, 0);
}

TEST_F(QRDispatch, OnlyALoneCarriageReturnGainsALineFeed) {
    const struct {
        const char* typed;
        const char* encoded;
    } cases[] = {
        {"A\rB", "A\r\nB"}, {"A\r\nB", "A\r\nB"}, {"A\r", "A\r\n"}, {"\r\r\n\n", "\r\n\r\n\n"}, {"AB", "AB"}, {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Drawing::myQRLineEnds(c.typed), c.encoded);
    }
    SettingsModule::myLaunchBoolean = true;
    state::theDesign.shown.DataField_prf = "BEGIN:VCARD\r\nN:Doe\rEND";
    Drawing::BarcodePaint(*host, verify::passStartNow());
    const std::vector<uint8_t> drawn = Drawing::thePass.qr.theSymbol.dataCodewords;
    EXPECT_EQ(drawn, codewordsOf("BEGIN:VCARD\r\nN:Doe\r\nEND"));
    EXPECT_NE(drawn, codewordsOf("BEGIN:VCARD\r\nN:Doe\rEND"));
}

TEST_F(QRDispatch, OverloadLeavesNoOldSymbolAndSilencesNoOtherFamily) {
    state::theDesign.shown.DataField_prf = "HELLO";
    SettingsModule::myLaunchBoolean = true;
    Drawing::BarcodePaint(*host, verify::passStartNow());
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
    ASSERT_EQ(Drawing::thePass.windowChanges.canSave, true);

    state::theDesign.shown.DataField_prf = tooLong;
    fillBuffersWithStaleSymbol();
    fw::clearShownMessages();
    Drawing::BarcodePaint(*host, verify::passStartNow());
    EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Overload);
    // The message is the asker's to show, once the pass has ended.
    EXPECT_TRUE(fw::shownMessages().empty());
    EXPECT_EQ(Drawing::thePass.windowChanges.tooMuchData, "Too much data!");
    EXPECT_EQ(makerCalls, 1);
    EXPECT_TRUE(buffersEmpty());
    EXPECT_EQ(Drawing::thePass.windowChanges.canSave, false);
    fw::Picture display(600, 400, 32);
    Drawing::CodeDisplay_Paint(*host, display.graphics(), {}, true);
    EXPECT_EQ(darkPixels(display), 0) << "the earlier QR symbol must not show";

    // The flag stays with the QR data: an EAN-13 draws while it is set.
    ASSERT_TRUE(QRModule::DataOverload);
    ean13();
    Drawing::BarcodePaint(*host, verify::passStartNow());
    EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
    EXPECT_EQ(Drawing::thePass.windowChanges.canSave, true);
    EXPECT_FALSE(Drawing::thePass.windowChanges.qrVersion) << "the version is QR Code's";
    EXPECT_FALSE(Drawing::thePass.windowChanges.tooMuchData);
}

TEST_F(QRDispatch, BatchOverloadFailsItsRecordAndTheNextRecordDraws) {
    NoWindowHost windowless;
    Drawing::BatchContext batch;
    batch::BatchRun run;
    batch.run = &run;

    // The record's height is worked out from the size of its own symbol.
    std::vector<std::optional<int64_t>> heightModules;
    batch.updateHeight = [&](const Drawing::PassStart&, state::WorkedHeight&, std::optional<int64_t> modules) {
        heightModules.push_back(modules);
    };

    batch.BatchBCdata = std::string(60, 'A');  // version 4, 33 modules a side, as above
    qrModuleTKD::takeVersion(2);
    EXPECT_TRUE(Drawing::BatchBarcodePaint(windowless, verify::passStartNow(), batch));
    // The pass hands the version back; the record's asker keeps it, which the
    // record that fits no version then shows.
    EXPECT_EQ(Drawing::thePass.windowChanges.qrSymbolVersion, 4);
    EXPECT_EQ(APP::VersionNumber, 2) << "the pass keeps no version itself";
    qrModuleTKD::takeVersion(*Drawing::thePass.windowChanges.qrSymbolVersion);
    batch.BatchBCdata = tooLong;
    fillBuffersWithStaleSymbol();
    fw::clearShownMessages();
    EXPECT_FALSE(Drawing::BatchBarcodePaint(windowless, verify::passStartNow(), batch));
    EXPECT_TRUE(buffersEmpty());
    EXPECT_EQ(Drawing::thePass.windowChanges.qrSymbolVersion, 4);
    EXPECT_EQ(run.lastDrawError, "Too much data!");
    // The record keeps the message: nobody is there to read it.
    EXPECT_TRUE(fw::shownMessages().empty());
    EXPECT_FALSE(Drawing::thePass.windowChanges.tooMuchData);

    run.lastDrawError.clear();
    batch.BatchBCdata = "FITS\rWELL";
    EXPECT_TRUE(Drawing::BatchBarcodePaint(windowless, verify::passStartNow(), batch));
    EXPECT_EQ(run.lastDrawError, "");
    EXPECT_EQ(Drawing::thePass.windowChanges.qrSymbolVersion, 1);
    EXPECT_EQ(heightModules, (std::vector<std::optional<int64_t>>{33, 33, 21}))
        << "data that fits no version keeps the size found last";
    EXPECT_EQ(makerCalls, 2);
    const std::vector<uint8_t> drawn = Drawing::thePass.qr.theSymbol.dataCodewords;
    EXPECT_EQ(drawn, codewordsOf("FITS\r\nWELL"));
    EXPECT_EQ(Drawing::thePass.postScript.bars, "qr modules");
    EXPECT_FALSE(Drawing::thePass.windowChanges.qrVersion) << "a running batch's record shows no version";
    // Every batch call encodes anew.
    EXPECT_TRUE(Drawing::BatchBarcodePaint(windowless, verify::passStartNow(), batch));
    EXPECT_EQ(makerCalls, 3);
}

// ---- Data Matrix that does not fit ----

TEST_F(Dispatcher, DataMatrixThatDoesNotFitShowsTheMessageAndCannotBeSaved) {
    int calls = 0;
    Drawing::registerMaker(13, [&](fw::Graphics&, Drawing::Pass&, int64_t, int64_t) { return ++calls, true; });
    Module1::CodeTypeNumber = 13;
    Module1::CodeTypeName = "Data Matrix";
    const std::string tooLong(4000, '7');  // 2000 codewords: more than any symbol holds
    state::theDesign.shown.DataField_prf = tooLong;
    fillBuffersWithStaleSymbol();
    Drawing::BarcodePaint(*host, verify::passStartNow());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::CantFit);
    EXPECT_TRUE(buffersEmpty());
    EXPECT_EQ(Drawing::thePass.windowChanges.canSave, false);
    EXPECT_GT(darkPixels(*Drawing::miniPict), 0) << "the message is in the preview";
    EXPECT_TRUE(Drawing::thePass.markLabels[0].empty()) << "no dimension marks";

    // The batch: the same message, a failed record, Save untouched.
    NoWindowHost windowless;
    Drawing::BatchContext batch;
    batch.BatchBCdata = tooLong;
    batch::BatchRun run;
    batch.run = &run;
    EXPECT_FALSE(Drawing::BatchBarcodePaint(windowless, verify::passStartNow(), batch));
    EXPECT_EQ(run.lastDrawError, Drawing::kCantFitMessage);

    // The flag stays with Data Matrix data: an EAN-13 draws while it is set.
    ean13();
    Drawing::BarcodePaint(*host, verify::passStartNow());
    EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
    EXPECT_EQ(Drawing::thePass.windowChanges.canSave, true);
}

// ---- add-on: the add-on pass, then the main pass copies it beside the symbol ----

TEST_F(Dispatcher, AddonPassDrawsIntoItsPictureAndTheMainPassCopiesIt) {
    SettingsModule::AddonCodeName = "EAN-Addon";
    Module1::AddonMinChars = 5;
    state::theDesign.shown.AddonField_prf = "52495";
    Module1::CodeTypeNumber = 1;
    Module1::SubTypeNumber = 6;
    Module1::CodeTypeName = "EAN-Addon";
    const Drawing::Half addonHalf{1, true, {}};
    Drawing::BarcodePaint(*host, verify::passStartNow(), addonHalf);
    ASSERT_TRUE(Drawing::thePass.theADDONpict);
    EXPECT_EQ(Drawing::thePass.theADDONpict->Width(), Drawing::thePass.theOSpict->Width());
    EXPECT_EQ(Drawing::thePass.theADDONpict->Height(), 800) << "(2 × 0 + 400) × 2";
    EXPECT_EQ(Drawing::thePass.hScrollXtra, 0);
    EXPECT_EQ(Drawing::thePass.addonData, "52495");
    EXPECT_TRUE(Drawing::thePass.windowChanges.addonDrawn);
    EXPECT_TRUE(Drawing::thePass.pictures.addon);

    ean13();
    Module1::SubTypeNumber = 4;
    Module1::CodeTypeName = "EAN-13 + 5";
    Drawing::BarcodePaint(*host, verify::passStartNow());
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
    using namespace BarPatternModule;
    EXPECT_EQ(Drawing::thePass.previewBox.w, int64_t(std::trunc(double(Drawing::thePass.layout.codeWidth) / 2)));
    EXPECT_EQ(Drawing::thePass.previewBox.h, int64_t(std::trunc(Drawing::thePass.layout.codeBoxHeight)));

    // A batch record's add-on picture is half the off-screen picture, to be copied
    // one to one.
    NoWindowHost windowless;
    Drawing::BatchContext batch;
    batch.GlobalAddonfieldText = "12345";
    Module1::SubTypeNumber = 6;
    Module1::CodeTypeName = "EAN-Addon";
    EXPECT_TRUE(Drawing::BatchBarcodePaint(windowless, verify::passStartNow(), batch, addonHalf));
    EXPECT_EQ(Drawing::thePass.addonData, "12345");
    EXPECT_EQ(Drawing::thePass.theADDONpict->Width(), Drawing::thePass.theOSpict->Width() / 2);
    EXPECT_EQ(Drawing::thePass.theADDONpict->Height(), 400);

    // An add-on family without a layout gives no width: no pictures, nothing
    // drawn, and nothing of the add-on drawn before.
    Module1::CodeTypeNumber = 99;
    Drawing::BarcodePaint(*host, verify::passStartNow(), addonHalf);
    EXPECT_FALSE(Drawing::thePass.theADDONpict);
    EXPECT_EQ(Drawing::thePass.addonData, "");
}

// ---- the marks' labels ----

TEST_F(Dispatcher, MarkLabelsRoundToTenthsOrHundredths) {
    const struct {
        double pixels, extension;
        bool metric;
        const char* label;
    } cases[] = {
        {100, 0, true, "35.3mm"},                                 // 35.277
        {148.5, 0, true, "52.4mm"},                               // 52.386
        {60, 0, false, ".83in"},                                  // 0.8333: no leading zero
        {288, 0, false, "4.00in"},   {100, 6.7, true, "42.0mm"},  // the ITF-14 + 6 Wide extension at 100 %
        {100, 6.7, false, "1.65in"},                              // 1.3889 + 0.2638
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Drawing::myMarkLabel(c.pixels, c.extension, c.metric), c.label);
    }
}

TEST_F(Dispatcher, TypedOverallHeightAndTheWideItfExtensionReachTheMarks) {
    ean13();
    Module1::RecHeight = false;
    APP::HeightMenu_prf = 1;
    APP::HeightField_prf = "30,5";
    Drawing::BarcodePaint(*host, verify::passStartNow());
    EXPECT_EQ(Drawing::thePass.markLabels[2], "30.5mm");

    // Small boxes move their labels off the lines.
    using namespace BarPatternModule;
    Drawing::thePass.layout.codeBoxWidth = 55;
    Drawing::thePass.layout.barBoxWidth = 40;
    Drawing::thePass.layout.barBoxHeight = 27.9;
    Drawing::thePass.layout.codeBoxHeight = 60;
    Drawing::thePass.marks = {};
    // The marks draw in the graphics the pass's asker handed it.
    Drawing::thePass.asker.g = &Drawing::miniPict->graphics();
    Module1::CodeTypeName = "ITF-14 + 6 Wide";
    Module1::mag = 100;
    const double e = Drawing::BPDimensionMarks(vrxtest::handed());
    EXPECT_DOUBLE_EQ(e, 6.7);
    EXPECT_EQ(Drawing::thePass.marks.BPpips, 10);
    EXPECT_EQ(Drawing::thePass.marks.BPpups, 12);
    EXPECT_EQ(Drawing::thePass.marks.BPpaps, -12);
    EXPECT_EQ(Drawing::thePass.markLabels[1], Drawing::myMarkLabel(40, 6.7, true));
}

// Without a window to show it (the headless program) a pass draws no
// dimension marks into the preview, but works out their labels and the bar-box
// extension all the same; the symbol is the same.
TEST_F(Dispatcher, AnUnseenPreviewGetsNoMarksButTheirLabels) {
    ean13();
    Drawing::BarcodePaint(*host, verify::passStartNow());
    const std::string bars = Drawing::thePass.postScript.bars;
    const std::array<std::string, 4> labels = Drawing::thePass.markLabels;
    auto greyPixels = [] {
        const fw::Picture& p = *Drawing::miniPict;
        int64_t n = 0;
        for (int64_t y = 0; y < p.Height(); ++y)
            for (int64_t x = 0; x < p.Width(); ++x) n += isGrey(p.Pixel(x, y)) ? 1 : 0;
        return n;
    };
    ASSERT_GT(greyPixels(), 50);
    for (std::string& l : Drawing::thePass.markLabels) l.clear();
    // The unseen pass does not clear the display either.
    fw::Graphics& g = Drawing::miniPict->graphics();
    g.ForeColor = fw::colors::White;
    g.FillRect(0, 0, 600, 400);
    Drawing::thePreviewShown = false;
    Drawing::BarcodePaint(*host, verify::passStartNow());
    Drawing::thePreviewShown = true;
    EXPECT_EQ(greyPixels(), 0);
    EXPECT_EQ(Drawing::thePass.markLabels, labels);
    EXPECT_EQ(Drawing::thePass.postScript.bars, bars);
}

// ---- the display's requests ----

TEST_F(Dispatcher, ScrollBarsRedrawOnlyWhenTheyMay) {
    struct Case {
        bool detect, drawEnabled;
        const char* name;
        int64_t refreshes;
    };
    const Case cases[] = {
        {false, true, "EAN-13", 0},
        {true, false, "EAN-13", 0},
        {true, false, "GS1-Databar Expanded Stacked", 1},
        {true, false, "gs1-databar us coupon", 1},
        {true, true, "EAN-13", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing::PreviewHost& h = Drawing::setHost(nullptr);
        h.display = Drawing::miniPict;
        Drawing::ScrollBar_ValueChanged(h, "CodeWindow.vScrollBar", {}, {c.detect, c.name, c.drawEnabled});
        EXPECT_EQ(h.refreshes, c.refreshes);
    }
    EXPECT_FALSE(Drawing::CodeDisplay_MouseWheel(10, 10, 0, 3));
}

// A request carries what its redraw runs; the queue runs the latest asker's, once.
TEST_F(Dispatcher, RedrawRequestsAreQueuedAndRunOnce) {
    int blank = 0, asked = 0;
    const Drawing::Redraw countBlank = [&](fw::Graphics&) { ++blank; };
    const Drawing::Redraw countAsked = [&](fw::Graphics&) { ++asked; };
    Drawing::DrawBlank(*host, countBlank);
    Drawing::RequestRedraw(*host, countAsked);
    EXPECT_EQ(host->redrawsQueued, 1) << "one waiting request serves both";
    EXPECT_EQ(blank + asked, 0) << "nothing is drawn inside the request";
    EXPECT_EQ(host->refreshes, 0);
    EXPECT_TRUE(Drawing::RunPendingRedraw());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(blank, 0);
    EXPECT_EQ(host->refreshes, 1);
    EXPECT_FALSE(Drawing::RunPendingRedraw());
    EXPECT_EQ(asked, 1);

    // The paint after a redraw only composes; any other paint asks for a redraw.
    fw::Picture display(600, 400, 32);
    Drawing::CodeDisplay_Paint(*host, display.graphics(), countAsked, true);
    EXPECT_EQ(host->redrawsQueued, 1);
    Drawing::CodeDisplay_Paint(*host, display.graphics(), countAsked, true);
    EXPECT_EQ(host->redrawsQueued, 2);
    EXPECT_EQ(host->refreshes, 1);
    EXPECT_TRUE(Drawing::RunPendingRedraw());
    EXPECT_EQ(asked, 2);

    // A redraw asked for while one runs waits for the next round.
    const Drawing::Redraw askAgain = [&](fw::Graphics&) {
        ++asked;
        Drawing::RequestRedraw(*host, countBlank);
    };
    Drawing::RunRedraw(*host, askAgain);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(blank, 0);
    EXPECT_TRUE(Drawing::RunPendingRedraw());
    EXPECT_EQ(blank, 1);

    // A paint while a redraw runs (a long verification lets events through)
    // shows the drawing before and asks for no redraw of its own: the redraw
    // refreshes the display when it ends, and the paint then only composes.
    Module1::CodeTypeNumber = 1;
    const Drawing::Redraw paintedMidway = [&](fw::Graphics&) {
        ++asked;
        Drawing::CodeDisplay_Paint(*host, display.graphics(), countAsked, true);
    };
    for (const bool now : {true, false}) {
        SCOPED_TRACE(now ? "drawn at once" : "queued");
        const int queued = host->redrawsQueued;
        if (now)
            Drawing::RedrawNow(*host, paintedMidway);
        else
            Drawing::RunRedraw(*host, paintedMidway);
        Drawing::CodeDisplay_Paint(*host, display.graphics(), countAsked, true);
        EXPECT_EQ(host->redrawsQueued, queued);
        EXPECT_FALSE(Drawing::RunPendingRedraw());
    }
    EXPECT_EQ(asked, 5);
}

// ---- DataBar geometry and the Draw request's rows ----

TEST_F(Dispatcher, DataBarRowLimitsAndMinimumHeights) {
    const struct {
        const char* name;
        int64_t rows, maxRows, modules;
    } cases[] = {
        {"GS1-Databar Expanded Stacked", 3, 11, 108},
        {"GS1-Databar US Coupon", 1, 11, 34},
        {"GS1-Databar Omnidirectional", 1, 1, 33},
        {"GS1-Databar Truncated", 1, 1, 13},
        {"GS1-Databar Limited", 1, 1, 10},
        {"GS1-Databar Stacked", 1, 2, 13},
        {"gs1-databar stacked omnidirectional", 1, 2, 69},
        {"GS1-Databar Expanded", 1, 1, 34},
        {"EAN-13", 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Module1::CodeTypeName = c.name;
        DatabarModule::GlobalNoOfRows = c.rows;
        EXPECT_EQ(Drawing::DBRowChecker(state::theDesign), c.maxRows);
        EXPECT_DOUBLE_EQ(Drawing::DBheightMin(state::theDesign, 0, 0.5, c.rows), double(c.modules) * 0.5);
    }
    Module1::CodeTypeName = "GS1-Databar Expanded Stacked";
    EXPECT_DOUBLE_EQ(Drawing::DBheightfixer(state::theDesign, 100, 1, 3), 108);
    EXPECT_DOUBLE_EQ(Drawing::DBheightfixer(state::theDesign, 120, 1, 3), 120);
    EXPECT_DOUBLE_EQ(Drawing::DBheightfixer(state::theDesign, 108, 1, 3), 108);
    EXPECT_DOUBLE_EQ(Drawing::DBheightfixer(state::theDesign, 5, 0, 3), 5) << "h / 0 is infinite";
    Module1::CodeTypeName = "EAN-13";
    EXPECT_DOUBLE_EQ(Drawing::DBheightfixer(state::theDesign, 0, 1, 3), 0);
}

TEST_F(Dispatcher, RowFittingAlwaysEnds) {
    const struct {
        int64_t segments, perRow, rows, newPerRow;
        bool ok;
    } cases[] = {
        {9, 4, 3, 4, true},                          // enough rows already
        {3, 4, 2, 2, true},                          // lowered to 2
        {2, 3, 2, 1, true},                          // odd start reaches 1
        {2, 4, 1, 4, false},                         // even start: 2, then 0, never two rows
        {1, 4, 1, 4, false},   {0, 4, 0, 4, false},  // a module string of no known length
        {9, 0, 0, 0, false},                         // an empty field
        {9, -6, 0, -6, false}, {22, 1000001, 2, 21, true}, {22, 1000000, 2, 20, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.segments << " at " << c.perRow);
        const Drawing::RowFit fit = Drawing::myFitRows(c.segments, c.perRow);
        EXPECT_EQ(fit.ok, c.ok);
        EXPECT_EQ(fit.rows, c.rows);
        EXPECT_EQ(fit.perRow, c.newPerRow);
    }
}

}  // namespace
