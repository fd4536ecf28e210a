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
#include "ui/PrefsWindow.h"
#include "render/Pass.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "update/UpdateModule.h"
#include "verify/Verify.h"

#include <filesystem>
#include <fstream>
#include <sstream>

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
        SettingsModule::mySaveConfirmUPCA();
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }
    void load(const std::string& name) {
        Module1::DetectChange = false;
        Module1::myInfoSource = name;
        Module1::CodeTypeName = name;
        for (int64_t r = 1; r <= Module1::RetCount; ++r)
            if (fw::eq(Module1::BCArray.at(2, r), name))
                Module1::CodeTypeNumber = fw::ValInt(Module1::BCArray.at(1, r));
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
        if (closeBox)
            dialogs().front()->userClose();
        else
            dialogs().front()->cancelButton.Push();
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
    Drawing::BatchBarcodePaint(Drawing::host(), verify::passStartNow(), batch);
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(ISBNModule::theDunmereCheck, 0);
}

TEST_F(PayloadCheckData, ThePreferenceTurnsTheQuestionOnForTheDrawButton) {
    ISBNModule::theDunmereStatus = 0;
    PrefsWindow& prefs = PrefsWindow::instance();
    prefs.Show();
    EXPECT_FALSE(prefs.ConfirmUPCACheck.value());
    prefs.ConfirmUPCACheck.Push();
    prefs.ApplyButton.Push();
    fw::collectClosedWindows();
    ASSERT_EQ(ISBNModule::theDunmereStatus, 1);

    CodeWindow& cw = CodeWindow::instance();
    cw.DataField.setText(kData);
    Drawing::theLastOutcome = Drawing::Outcome::NotRun;
    cw.DrawButton.Push();
    EXPECT_NE(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
    ASSERT_EQ(dialogs().size(), 1u);
    inputWindow& d = *dialogs().front();
    d.dataField.setText(kData);
    d.checkButton.Push();
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
    ASSERT_TRUE(Drawing::thePass.theOSpict);
    const auto readings = vrxtest::readPicture(*Drawing::thePass.theOSpict, "UPC-A");
    bool read = false;
    for (const auto& r : readings) read = read || r.text == kData;
    EXPECT_TRUE(read) << vrxtest::describe(readings);
}

// The option is kept in the update settings file, whose own lines stay as the
// user wrote them and still work.
TEST(PayloadCheckDataSetting, KeptBesideTheUpdateSettings) {
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    const auto file = fw::SpecialFolder::Preferences().Child(UpdateModule::kUpdateSettingsName);
    auto write = [&](const std::string& text) {
        std::ofstream(file.Path(), std::ios::binary | std::ios::trunc) << text;
    };
    auto read = [&] {
        std::ifstream in(file.Path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    const struct {
        const char* text;
        int64_t status;
    } loads[] = {{"Check: Off\n", 0},
                 {"# site\r\nConfirm UPC-A Data: On\r\nCheck: Off\r\n", 1},
                 {"confirm upc-a data :  on \n", 1},
                 {"Confirm UPC-A Data: On\nConfirm UPC-A Data: Off\n", 0},
                 {"Confirm UPC-A Data: maybe\n", 0}};
    for (const auto& c : loads) {
        SCOPED_TRACE(c.text);
        write(c.text);
        ISBNModule::theDunmereStatus = 1 - c.status;
        SettingsModule::myLoadConfirmUPCA();
        EXPECT_EQ(ISBNModule::theDunmereStatus, c.status);
    }

    write("# site\nServer: https://updates.example.net\nConfirm UPC-A Data: Off\nCheck: Off\n");
    ISBNModule::theDunmereStatus = 1;
    ASSERT_TRUE(SettingsModule::mySaveConfirmUPCA());
    ASSERT_TRUE(SettingsModule::mySaveConfirmUPCA());  // once, however often it is saved
    EXPECT_EQ(read(), "# site\nServer: https://updates.example.net\nCheck: Off\nConfirm UPC-A Data: On\n");
    fw::clearShownMessages();
    UpdateModule::theUpdateCheckOn = true;
    UpdateModule::myLoadUpdateSettings();
    EXPECT_FALSE(UpdateModule::theUpdateCheckOn);
    EXPECT_EQ(UpdateModule::theUpdateHost, "updates.example.net");
    EXPECT_TRUE(fw::shownMessages().empty());
    ISBNModule::theDunmereStatus = 0;
    SettingsModule::myLoadConfirmUPCA();
    EXPECT_EQ(ISBNModule::theDunmereStatus, 1);

    // No file yet: it is made with the option alone.
    std::filesystem::remove(file.Path());
    ASSERT_TRUE(SettingsModule::mySaveConfirmUPCA());
    EXPECT_EQ(read(), "Confirm UPC-A Data: On\n");

    write("Check: Off\n");
    ISBNModule::theDunmereStatus = 0;
    UpdateModule::mySetUpdateServer("https://updates.tolvarin.example");
    fw::setMessageAnswerer(nullptr);
}

}  // namespace
