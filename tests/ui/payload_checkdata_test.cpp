// The "Check Data" confirmation of UPC-A data: the drawing is held back until the
// data is typed a second time; a refusal skips one pass; every change of the data
// asks again; a batch run never asks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/APP.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/CodeWindow.h"
#include "ui/payload/PayloadFrame.h"
#include "ui/payload/inputWindow.h"

namespace {

const std::string kData = "036000291452";

class PayloadCheckData : public ::testing::Test {
protected:
    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        load("UPC-A");
        ISBNModule::theDunmereStatus = 1;
        CodeWindow::instance().DataField.setText(kData);
    }
    void TearDown() override {
        ISBNModule::theDunmereStatus = 0;
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }
    void load(const std::string& name) {
        Module1::DetectChange = false;
        Module1::myInfoSource = name;
        Module1::CodeTypeName = name;
        for (int64_t r = 1; r <= Module1::RetCount; ++r)
            if (fw::eq(Module1::BCArray.at(2, r), name)) Module1::CodeTypeNumber = fw::ValInt(Module1::BCArray.at(1, r));
        ASSERT_TRUE(Module1::SetCodeParams());
        Module1::DetectChange = true;
    }
    // One drawing pass of the window; true when it drew.
    bool pass() {
        Drawing::theLastOutcome = Drawing::Outcome::NotRun;
        payload::frame::verifyAndDraw();
        return Drawing::theLastOutcome == Drawing::Outcome::Drawn;
    }
    std::vector<inputWindow*> dialogs() {
        std::vector<inputWindow*> out;
        for (fw::Window* w : fw::allWindows())
            if (auto* d = dynamic_cast<inputWindow*>(w); d != nullptr && !d->closed()) out.push_back(d);
        return out;
    }
};

TEST_F(PayloadCheckData, DrawsOnlyOnceTheDataIsTypedAgain) {
    EXPECT_FALSE(pass());
    ASSERT_EQ(dialogs().size(), 1u);
    inputWindow& d = *dialogs().front();
    EXPECT_EQ(d.title(), "Check Data");
    EXPECT_EQ(d.dataText.text(), kData);
    EXPECT_FALSE(d.dataText.visible());
    EXPECT_EQ(ISBNModule::theDunmereCheck, 1);
    // Held while the dialog is open, and no second dialog.
    EXPECT_FALSE(pass());
    EXPECT_EQ(dialogs().size(), 1u);

    const struct {
        const char* typed;
        bool agrees;
    } tries[] = {{"000000000000", false}, {"03600029145", false}, {"0360002914520", false}, {"036000291452", true}};
    for (const auto& t : tries) {
        SCOPED_TRACE(t.typed);
        const int64_t beeps = fw::BeepCount();
        d.dataField.setText(t.typed);
        if (!t.agrees) {
            d.checkButton.Push();
            EXPECT_EQ(fw::BeepCount() - beeps, 1);
            EXPECT_EQ(ISBNModule::theDunmereCheck, 1);
            EXPECT_EQ(dialogs().size(), 1u);
            continue;
        }
        Drawing::theLastOutcome = Drawing::Outcome::NotRun;
        d.checkButton.Push();
        EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
        EXPECT_EQ(ISBNModule::theDunmereCheck, 2);
        EXPECT_TRUE(dialogs().empty());
    }
    // Confirmed data draws without asking; any change of the data asks again.
    EXPECT_TRUE(pass());
    EXPECT_TRUE(dialogs().empty());
    CodeWindow::instance().DataField.setText(kData + " ");
    CodeWindow::instance().DataField.setText(kData);
    EXPECT_FALSE(pass());
    EXPECT_EQ(dialogs().size(), 1u);
}

TEST_F(PayloadCheckData, ARefusalSkipsOnePassThenAsksAgain) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        CodeWindow::instance().DataField.setText("");
        CodeWindow::instance().DataField.setText(kData);
        EXPECT_FALSE(pass());
        ASSERT_EQ(dialogs().size(), 1u);
        if (closeBox) dialogs().front()->userClose();
        else dialogs().front()->cancelButton.Push();
        EXPECT_EQ(ISBNModule::theDunmereCheck, 3);
        EXPECT_TRUE(dialogs().empty());
        EXPECT_FALSE(pass());
        EXPECT_TRUE(dialogs().empty());
        EXPECT_EQ(ISBNModule::theDunmereCheck, 0);
        EXPECT_FALSE(pass());
        ASSERT_EQ(dialogs().size(), 1u);
        dialogs().front()->cancelButton.Push();
        fw::collectClosedWindows();
    }
}

TEST_F(PayloadCheckData, OtherCodeTypesTheOptionOffAndBatchRunsNeverAsk) {
    ISBNModule::theDunmereStatus = 0;
    EXPECT_TRUE(pass());
    ISBNModule::theDunmereStatus = 1;
    load("UPC-E");
    CodeWindow::instance().DataField.setText("1234565");
    EXPECT_TRUE(pass());
    EXPECT_TRUE(dialogs().empty());
    // A batch record of UPC-A data: nobody is there to type it again.
    load("UPC-A");
    CodeWindow::instance().DataField.setText(kData);
    // The window's own redraw of the new data is not part of the run.
    ISBNModule::theDunmereStatus = 0;
    Drawing::RunPendingRedraw();
    ISBNModule::theDunmereStatus = 1;
    ASSERT_EQ(ISBNModule::theDunmereCheck, 0);
    Drawing::BatchContext batch;
    batch.BatchBCdata = kData;
    Drawing::BatchBarcodePaint(Drawing::host(), batch);
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(ISBNModule::theDunmereCheck, 0);
}

}  // namespace
