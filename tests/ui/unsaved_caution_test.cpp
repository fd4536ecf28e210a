// The unsaved-changes question, as File > Close and File > Open raise it: each
// answer carries out or drops the pending close, the prefs are written on Save
// and Don't Save, and a successful Save keeps the data the user typed (the
// saved document reads back as the symbol on screen).

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/menu.h"
#include "framework/window.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"

namespace fs = std::filesystem;

namespace {

using Button = fw::MessageDialog::Button;

class UnsavedCaution : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        dir = vrxtest::scratchDir("unsaved");
        APP::buildMenuBar();
        APP::myInstallDocumentMenuHandlers();
        APP::installMenuHandlers();
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        CodeWindow::instance().DataField.setText("4006381333931");
        CodeWindow::instance().DrawButton.Push();
        ASSERT_FALSE(Module1::HasSavedFile);
        fs::remove(prefsFile());
        fw::clearShownMessages();
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::setFileChooser(nullptr);
        fw::destroyAllWindows();
    }
    static fs::path prefsFile() { return fs::path(fw::SpecialFolder::Preferences().NativePath()) / "VRX4.8 Prefs"; }
    int questions() const {
        int n = 0;
        for (const auto& m : fw::shownMessages()) n += m.message == "Would you like to save your file?";
        return n;
    }
};

TEST_F(UnsavedCaution, EachAnswerToACloseDoesWhatItSays) {
    struct Case {
        const char* name;
        Button answer;
        bool chooseFile;   // the save dialog gives a file (else it is cancelled)
        bool closes, written, prefs;
    };
    const std::vector<Case> cases = {
        {"Save", Button::Action, true, true, true, true},
        {"Save, dialog cancelled", Button::Action, false, false, false, true},
        {"Don't Save", Button::Alternate, true, true, false, true},
        {"Cancel", Button::Cancel, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!CodeWindow::exists()) {
            APP::OpenZero();
            CodeWindow::instance().DataField.setText("4006381333931");
            CodeWindow::instance().DrawButton.Push();
        }
        Module1::HasSavedFile = false;
        fs::remove(prefsFile());
        const std::string file = dir + "/" + c.name + ".eps";
        fw::setMessageAnswerer([&](const fw::MessageDialog&) { return c.answer; });
        fw::setFileChooser([&](const fw::FileDialogRequest&) {
            return c.chooseFile ? std::optional<fw::FolderItem>(fw::FolderItem(file)) : std::nullopt;
        });
        fw::clearShownMessages();
        EXPECT_TRUE(fw::dispatchMenu("FileClose"));
        fw::collectClosedWindows();
        EXPECT_EQ(questions(), 1);
        EXPECT_EQ(!CodeWindow::exists(), c.closes);
        EXPECT_EQ(fs::exists(file), c.written);
        EXPECT_EQ(fs::exists(prefsFile()), c.prefs);
        if (c.written) EXPECT_TRUE(vrxtest::decodeCheck(file, "4006381333931", "EAN-13"));
        if (!c.closes) {
            // The document stays as it was: its data, and still unsaved.
            EXPECT_EQ(CodeWindow::instance().DataField.text(), "4006381333931");
            EXPECT_FALSE(Module1::HasSavedFile);
            EXPECT_EQ(Module1::theWindowStat, 0);
        }
    }
}

TEST_F(UnsavedCaution, OpeningAnotherDocumentAsksTheSameQuestion) {
    const std::string file = dir + "/kept.eps";
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return Button::Action; });
    // The save gives the file; the open dialog that follows is cancelled.
    int dialogs = 0;
    fw::setFileChooser([&](const fw::FileDialogRequest& r) {
        ++dialogs;
        return r.kind == fw::FileDialogRequest::Kind::Save ? std::optional<fw::FolderItem>(fw::FolderItem(file))
                                                           : std::nullopt;
    });
    EXPECT_TRUE(fw::dispatchMenu("FileOpen"));
    EXPECT_EQ(questions(), 1);
    ASSERT_EQ(fw::shownMessages().at(0).explanation, "Unsaved changes will be lost.");
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(fs::exists(prefsFile()));
    // A successful save keeps the data on screen and in the saved document.
    ASSERT_TRUE(CodeWindow::exists());
    EXPECT_EQ(CodeWindow::instance().DataField.text(), "4006381333931");
    EXPECT_TRUE(vrxtest::decodeCheck(file, "4006381333931", "EAN-13"));
    EXPECT_FALSE(Module1::FileOpening);

    // Saved now: the next open asks nothing.
    fw::clearShownMessages();
    EXPECT_TRUE(fw::dispatchMenu("FileOpen"));
    EXPECT_EQ(questions(), 0);
}

}  // namespace
