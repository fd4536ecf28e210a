// The unsaved-changes caution, a sheet on the code window: raising it returns at
// once with the action pending and the menus locked; its buttons carry the action
// out (Save, Don't Save) or drop it (Cancel). The prefs are written on Save and
// Don't Save, a successful Save keeps the data the user typed (the saved document
// reads back as the symbol on screen), and a Save that wrote nothing leaves the
// question up with its action.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/APP.h"
#include "document/TemplatesModule.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/menu.h"
#include "framework/window.h"
#include "document/SaveDocument.h"
#include "output/EPSModule.h"
#include "output/ExportModule.h"
#include "render/Pass.h"
#include "scripting/AEModule.h"
#include "state/AppState.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "ui/BCSelWindow.h"
#include "ui/CodeWindow.h"
#include "ui/UnsavedCaution.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kData = "4006381333931";

class UnsavedCautionSheet : public ::testing::Test {
protected:
    std::string dir;
    // What the save and open dialogs give: a file, or nothing (cancelled).
    std::optional<std::string> saveAs, openAs;
    int saveDialogs = 0, openDialogs = 0;

    void SetUp() override {
        dir = vrxtest::scratchDir("unsaved");
        APP::buildMenuBar();
        APP::myInstallDocumentMenuHandlers();
        APP::installMenuHandlers();
        fw::setFileChooser([this](const fw::FileDialogRequest& r) -> std::optional<fw::FolderItem> {
            const bool save = r.kind == fw::FileDialogRequest::Kind::Save;
            ++(save ? saveDialogs : openDialogs);
            const std::optional<std::string>& p = save ? saveAs : openAs;
            if (!p) return std::nullopt;
            return fw::FolderItem(*p);
        });
        startDocument();
        fw::clearShownMessages();
    }
    void TearDown() override {
        fw::setFileChooser(nullptr);
        fw::destroyAllWindows();
    }
    void startDocument() {
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        CodeWindow::instance().DataField.setText(kData);
        CodeWindow::instance().DrawButton.Push();
        ASSERT_FALSE(Module1::HasSavedFile);
        fs::remove(prefsFile());
    }
    // Another document, written by the program's own writer, to open.
    std::string otherDocument(const std::string& name, const std::string& data) {
        CodeWindow& cw = CodeWindow::instance();
        const std::string keep = cw.DataField.text();
        cw.DataField.setText(data);
        cw.DrawButton.Push();
        const std::string path = dir + "/" + name;
        std::string why;
        EXPECT_TRUE(EPSModule::myWriteDocument(Drawing::drawnPass(), fw::FolderItem(path), name, &why)) << why;
        cw.DataField.setText(keep);
        cw.DrawButton.Push();
        Module1::HasSavedFile = false;
        return path;
    }
    static fs::path prefsFile() { return fs::path(fw::SpecialFolder::Preferences().NativePath()) / "VRX4.8 Prefs"; }
    static UnsavedCaution& sheet() { return UnsavedCaution::instance(); }
    static bool locked(const char* item) { return !fw::app().menuBar.child(item).enabled(); }
    // The raise returned at once: the question waits, its action pending.
    static void expectQuestionUp(int64_t pending) {
        ASSERT_TRUE(UnsavedCaution::Up());
        EXPECT_EQ(sheet().parentWindow(), CodeWindow::existing()) << "a sheet on the code window";
        EXPECT_EQ(sheet().StaticText1.text(), "Would you like to save your file?");
        EXPECT_EQ(sheet().StaticText2.text(), "Unsaved changes will be lost.");
        EXPECT_EQ(Module1::theWindowStat, pending);
        EXPECT_EQ(APP::theLoggedStatus, -1);
        for (const char* item : {"FileNew", "FileOpen", "FileClose", "FileQuit", "EditSelectAll"})
            EXPECT_TRUE(locked(item)) << item;
        EXPECT_TRUE(fw::shownMessages().empty()) << "no blocking question";
    }
    static void expectQuestionGone() {
        fw::collectClosedWindows();
        EXPECT_FALSE(UnsavedCaution::Up());
        EXPECT_EQ(APP::theLoggedStatus, 0) << "the menus are unlocked again";
        EXPECT_FALSE(locked("FileQuit"));
    }
};

TEST_F(UnsavedCautionSheet, EachAnswerToACloseDoesWhatItSays) {
    struct Case {
        const char* name;
        const char* button;
        bool chooseFile;  // the save dialog gives a file (else it is cancelled)
        bool closes, written, prefs;
        bool unwritable = false;  // the file chosen lies in a folder that is not there
    };
    const std::vector<Case> cases = {
        {"Save", "SaveButton", true, true, true, true},
        {"Save, dialog cancelled", "SaveButton", false, false, false, true},
        {"Save, write fails", "SaveButton", true, false, false, true, true},
        {"Don't Save", "DontSaveButton", true, true, false, true},
        {"Cancel", "CancelButton", true, false, false, false},
        {"close box", "", true, false, false, false},  // the window manager's close: Cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!CodeWindow::exists()) startDocument();
        Module1::HasSavedFile = false;
        fs::remove(prefsFile());
        const std::string file = dir + (c.unwritable ? "/gone/" : "/") + c.name + ".eps";
        saveAs = c.chooseFile ? std::optional<std::string>(file) : std::nullopt;
        EXPECT_TRUE(fw::dispatchMenu("FileClose"));
        expectQuestionUp(1);
        EXPECT_TRUE(Module1::Window2().visible()) << "the palettes stay beside the document meanwhile";
        EXPECT_TRUE(Module1::Window3().visible());
        const bool cancels = std::string(c.button) == "CancelButton" || std::string(c.button).empty();
        if (*c.button)
            sheet().controlAs<fw::PushButton>(c.button).Push();
        else
            sheet().userClose();
        fw::collectClosedWindows();
        EXPECT_EQ(!CodeWindow::exists(), c.closes);
        EXPECT_EQ(fs::exists(file), c.written);
        EXPECT_EQ(fs::exists(prefsFile()), c.prefs);
        if (c.written) EXPECT_TRUE(vrxtest::decodeCheck(file, kData, "EAN-13"));
        if (c.closes || cancels) expectQuestionGone();
        if (!c.closes) {
            // The document stays as it was: its data, and still unsaved.
            EXPECT_EQ(CodeWindow::instance().DataField.text(), kData);
            EXPECT_FALSE(Module1::HasSavedFile);
        }
        if (cancels) {
            EXPECT_EQ(Module1::theWindowStat, 0);
            EXPECT_TRUE(Module1::Window2().visible()) << "the palettes are still there";
            EXPECT_TRUE(Module1::Window3().visible());
            // Cancelled, not forgotten: the next close asks again.
            EXPECT_FALSE(CodeWindow::instance().Close());
            expectQuestionUp(1);
            sheet().CancelButton.Push();
        }
        if (!c.closes && std::string(c.button) == "SaveButton") {
            // Nothing written: the question stays with its action, and answering
            // it again still carries the close out.
            fw::clearShownMessages();  // what the failed write said
            expectQuestionUp(1);
            sheet().DontSaveButton.Push();
            fw::collectClosedWindows();
            EXPECT_FALSE(CodeWindow::exists());
            expectQuestionGone();
        }
    }
}

// Don't Save keeps the design for the next start (the prefs), but what it
// refused to save must not come back as the saved file: the prefs name it
// "untitled", and the file keeps what was saved in it.
TEST_F(UnsavedCautionSheet, DontSaveKeepsTheDesignUntitled) {
    const std::string file = dir + "/label.eps";
    saveAs = file;
    CodeWindow::instance().SaveButton_Action();
    ASSERT_EQ(CodeWindow::instance().title(), "label.eps");
    CodeWindow::instance().DataField.setText("5901234123457");
    CodeWindow::instance().DrawButton.Push();
    ASSERT_FALSE(Module1::HasSavedFile);
    fs::remove(prefsFile());
    EXPECT_TRUE(fw::dispatchMenu("FileClose"));
    expectQuestionUp(1);
    sheet().DontSaveButton.Push();
    fw::collectClosedWindows();
    EXPECT_FALSE(CodeWindow::exists());
    ASSERT_TRUE(fs::exists(prefsFile()));
    ASSERT_GT(Module1::thePrefsArray.size(), 24u);
    EXPECT_EQ(Module1::thePrefsArray.at(3), "5901234123457") << "the design is kept";
    EXPECT_EQ(Module1::thePrefsArray.at(24), "untitled");
    EXPECT_EQ(APP::CodeWindowTitle_prf, "untitled");
    EXPECT_TRUE(vrxtest::decodeCheck(file, kData, "EAN-13"));
}

// Typed data is drawn when the display next paints. A close asked for before
// that (a busy machine, a script) still saves the data now in the field.
TEST_F(UnsavedCautionSheet, SaveDrawsDataTypedButNotYetDrawn) {
    const std::string file = dir + "/typed.eps";
    saveAs = file;
    CodeWindow::instance().DataField.setText("5901234123457");
    EXPECT_TRUE(fw::dispatchMenu("FileClose"));
    expectQuestionUp(1);
    sheet().SaveButton.Push();
    fw::collectClosedWindows();
    EXPECT_FALSE(CodeWindow::exists());
    EXPECT_TRUE(vrxtest::decodeCheck(file, "5901234123457", "EAN-13"));
}

// File > Open: the current document is saved first, then the open dialog comes;
// a successful Save keeps the data, and a saved document is not asked about.
TEST_F(UnsavedCautionSheet, OpenAsksFirstAndSaveKeepsTheData) {
    const std::string file = dir + "/kept.eps";
    saveAs = file;
    EXPECT_TRUE(fw::dispatchMenu("FileOpen"));
    expectQuestionUp(2);
    EXPECT_EQ(openDialogs, 0) << "nothing opens before the answer";
    EXPECT_FALSE(Module1::FileOpening);
    sheet().SaveButton.Push();
    expectQuestionGone();
    EXPECT_EQ(saveDialogs, 1);
    EXPECT_EQ(openDialogs, 1);
    EXPECT_TRUE(fs::exists(prefsFile()));
    ASSERT_TRUE(CodeWindow::exists());
    EXPECT_EQ(CodeWindow::instance().DataField.text(), kData);
    EXPECT_TRUE(vrxtest::decodeCheck(file, kData, "EAN-13"));
    EXPECT_EQ(Module1::theWindowStat, 0);

    // Saved now: the next open goes straight to the dialog.
    EXPECT_TRUE(fw::dispatchMenu("FileOpen"));
    EXPECT_FALSE(UnsavedCaution::exists());
    EXPECT_EQ(openDialogs, 2);
}

// Open Recent and the Templates menu: the chosen file waits behind the question
// and opens without a dialog after Don't Save; Cancel leaves nothing pending.
TEST_F(UnsavedCautionSheet, ARecentOrTemplateFileWaitsBehindTheQuestion) {
    const std::string other = otherDocument("other.eps", "5901234123457");
    const std::vector<std::pair<const char*, std::function<void()>>> openers =
        {
            {"Open Recent",
             [&] {
        APP::ManageRecents(other);
        EXPECT_TRUE(APP::_OpenRecentSub_Action(0));
             }},
            {"Templates",
             [&] {
        TemplatesModule::theTemplateFiles = {fw::FolderItem(other)};
        TemplatesModule::myOpenTemplate(0);
             }},
                                                                     };
    for (const auto& [name, open] : openers) {
        SCOPED_TRACE(name);
        for (const char* button : {"CancelButton", "DontSaveButton"}) {
            SCOPED_TRACE(button);
            if (!CodeWindow::exists()) startDocument();
            CodeWindow::instance().DataField.setText(kData);
            Module1::HasSavedFile = false;
            open();
            expectQuestionUp(2);
            EXPECT_TRUE(TemplatesModule::theTemplateOpen);
            EXPECT_TRUE(Module1::FileOpening);
            sheet().controlAs<fw::PushButton>(button).Push();
            expectQuestionGone();
            EXPECT_FALSE(TemplatesModule::theTemplateOpen);
            EXPECT_FALSE(Module1::FileOpening);
            EXPECT_EQ(openDialogs, 0);
            const bool opened = std::string(button) == "DontSaveButton";
            EXPECT_EQ(CodeWindow::instance().DataField.text(), opened ? "5901234123457" : kData);
            EXPECT_EQ(Module1::HasSavedFile, opened);
            if (opened) EXPECT_EQ(CodeWindow::instance().title(), "other.eps");
            // Nothing left pending: a plain File > Open shows its dialog.
            Module1::HasSavedFile = true;
            fw::dispatchMenu("FileOpen");
            EXPECT_EQ(openDialogs, 1);
            openDialogs = 0;
        }
    }
}

// A document handed over by the desktop waits behind the question as the kept
// item; Don't Save opens it in place of the current one, Cancel lets it go.
TEST_F(UnsavedCautionSheet, AHandedOverDocumentIsKeptUntilTheAnswer) {
    const std::string other = otherDocument("handed.eps", "5901234123457");
    APP::Event_OpenDocument(fw::FolderItem(other));
    expectQuestionUp(1);
    EXPECT_EQ(APP::RetainedItem.NativePath(), fw::FolderItem(other).NativePath());
    sheet().CancelButton.Push();
    expectQuestionGone();
    EXPECT_EQ(CodeWindow::instance().DataField.text(), kData);
    EXPECT_TRUE(APP::RetainedItem.IsNull()) << "a cancelled hand-over is let go of";

    // A later close is a close: the document that was let go of does not open.
    EXPECT_FALSE(CodeWindow::instance().Close());
    sheet().DontSaveButton.Push();
    fw::collectClosedWindows();
    EXPECT_FALSE(CodeWindow::exists());

    startDocument();
    APP::Event_OpenDocument(fw::FolderItem(other));
    expectQuestionUp(1);
    sheet().DontSaveButton.Push();
    expectQuestionGone();
    ASSERT_TRUE(CodeWindow::exists());
    EXPECT_EQ(CodeWindow::instance().DataField.text(), "5901234123457");
    EXPECT_EQ(CodeWindow::instance().title(), "handed.eps");
    EXPECT_TRUE(Module1::HasSavedFile);
    EXPECT_FALSE(Module1::FileOpening);
    EXPECT_TRUE(APP::RetainedItem.IsNull());
    EXPECT_TRUE(Module1::Window2().visible()) << "the palettes come back with the document";
    EXPECT_EQ(Module1::theWindowStat, 0);
}

// File > New: the question waits on the code window while the palettes are put
// away; Don't Save closes the old document and starts the new one (code-type
// selection), Cancel keeps the old one as it was, brings the palettes back and
// forgets the new one.
TEST_F(UnsavedCautionSheet, NewStartsAfterTheAnswer) {
    EXPECT_TRUE(fw::dispatchMenu("FileNew"));
    expectQuestionUp(5);
    EXPECT_TRUE(CodeWindow::instance().visible());
    EXPECT_FALSE(Module1::Window2().visible()) << "the palettes go while the question is up";
    EXPECT_FALSE(Module1::Window3().visible());
    sheet().CancelButton.Push();
    expectQuestionGone();
    EXPECT_FALSE(APP::theNewStat) << "no new document waits behind a Cancel";
    EXPECT_FALSE(Module1::JumptoNew2);
    EXPECT_TRUE(Module1::Window2().visible()) << "the palettes come back after the answer";
    EXPECT_TRUE(Module1::Window3().visible());
    EXPECT_FALSE(BCSelWindow::exists() && BCSelWindow::instance().visible());
    EXPECT_EQ(Module1::theWindowStat, 0);
    EXPECT_EQ(CodeWindow::instance().DataField.text(), kData);

    EXPECT_TRUE(fw::dispatchMenu("FileNew"));
    expectQuestionUp(5);
    sheet().DontSaveButton.Push();
    expectQuestionGone();
    EXPECT_FALSE(CodeWindow::exists()) << "the old document is gone";
    EXPECT_TRUE(APP::theNewStat);
    EXPECT_TRUE(BCSelWindow::instance().visible());
    EXPECT_FALSE(Module1::Window2().visible());
    EXPECT_EQ(Module1::theWindowStat, 0);
    BCSelWindow::instance().CodeTypeList_DoubleClick();
    ASSERT_TRUE(CodeWindow::exists());
    EXPECT_EQ(CodeWindow::instance().DataField.text(), "");
    EXPECT_EQ(CodeWindow::instance().title(), "untitled") << "the new document's first Save asks for a file";
}

// File > Close takes the file name from the document at once, also while the
// question about its changes waits; the palettes stay beside the document
// while it is asked about.
TEST_F(UnsavedCautionSheet, CloseDropsTheFileNameEvenWhileTheQuestionWaits) {
    Module1::WindowHasTitle = true;
    EXPECT_TRUE(fw::dispatchMenu("FileClose"));
    expectQuestionUp(1);
    EXPECT_FALSE(Module1::WindowHasTitle);
    EXPECT_TRUE(CodeWindow::exists());
    EXPECT_TRUE(Module1::Window2().visible()) << "the palettes stay while the question is up";
    EXPECT_TRUE(Module1::Window3().visible());
    sheet().CancelButton.Push();
    expectQuestionGone();
    EXPECT_TRUE(Module1::Window2().visible());
    // Don't Save closes the document, and its palettes go with it.
    EXPECT_TRUE(fw::dispatchMenu("FileClose"));
    expectQuestionUp(1);
    sheet().DontSaveButton.Push();
    expectQuestionGone();
    EXPECT_FALSE(CodeWindow::exists());
    EXPECT_FALSE(Module1::Window2().visible());
}

// Quit: asked before any window closes. Save writes the document and the program
// quits without a second question; Cancel keeps it running with its windows.
TEST_F(UnsavedCautionSheet, QuitAsksOnceAndTheAnswerQuitsOrNot) {
    EXPECT_TRUE(fw::dispatchMenu("FileQuit"));
    expectQuestionUp(1);
    EXPECT_TRUE(Module1::AppIsQuitting);
    EXPECT_TRUE(Module1::Window2().visible()) << "nothing closed before the answer";
    sheet().CancelButton.Push();
    expectQuestionGone();
    EXPECT_FALSE(Module1::AppIsQuitting);
    EXPECT_FALSE(APP::Evacuate);
    EXPECT_TRUE(Module1::Window2().visible());

    // The desktop's own quit closes the palettes (front first) before the code
    // window asks; Cancel brings them back as they were. (The Cancel above gave
    // the keys back to the window the quit came from: the user goes on in the
    // settings palette.)
    Module1::Window2().Activate();
    Module1::Window2().MagField.setText("150");
    ASSERT_FALSE(fw::quitApplication());
    expectQuestionUp(1);
    EXPECT_FALSE(SettingsModule::Window2Exists);
    sheet().CancelButton.Push();
    expectQuestionGone();
    ASSERT_TRUE(WindowTwo::exists());
    EXPECT_TRUE(Module1::Window2().visible());
    EXPECT_EQ(Module1::Window2().MagField.text(), "150");
    EXPECT_TRUE(CodeWindow::exists());

    const std::string file = dir + "/quit.eps";
    saveAs = file;
    EXPECT_TRUE(fw::dispatchMenu("FileQuit"));
    expectQuestionUp(1);
    sheet().SaveButton.Push();
    fw::collectClosedWindows();
    EXPECT_TRUE(vrxtest::decodeCheck(file, kData, "EAN-13"));
    EXPECT_TRUE(fs::exists(prefsFile()));
    EXPECT_FALSE(CodeWindow::exists()) << "the program quit";
    EXPECT_TRUE(fw::shownMessages().empty());
}

// While the quit's question waits, a script goes on and its exports and saves
// write the design they were given: the drawing left undone during the
// question made them write the symbol drawn before, and answer True.
TEST_F(UnsavedCautionSheet, AScriptServedWhileTheQuitAsksWritesItsOwnDesign) {
    EXPECT_TRUE(fw::dispatchMenu("FileQuit"));
    expectQuestionUp(1);
    auto script = [this](const std::string& line) {
        std::string why;
        const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), dir, &why);
        ASSERT_TRUE(event.has_value()) << why;
        const fw::LocalReply r = AEModule::myServeMessage(AEModule::myWriteMessage(*event));
        EXPECT_TRUE(r.ok) << line << ": " << r.text;
    };
    for (const std::string data : {"9780306406157", "4006381333931"}) {
        SCOPED_TRACE(data);
        const std::string tiff = dir + "/" + data + ".tif", eps = dir + "/" + data + ".eps";
        script("set pCdt " + data);
        script("tiff \"" + tiff + "\"");
        script("save \"" + eps + "\"");
        EXPECT_TRUE(vrxtest::decodeCheck(tiff, data, "EAN-13"));
        EXPECT_TRUE(vrxtest::decodeCheck(eps, data, "EAN-13"));
    }
    expectQuestionUp(1);
    sheet().CancelButton.Push();
    expectQuestionGone();
}

// File > New on a saved document closes it at once; Escape in the code-type
// selection then leaves an empty document of the code type in use. It holds
// nothing a save could keep: Open and Quit ask nothing, and Save writes no file
// (the symbol before, with its extra text, used to be written under the empty
// document's settings).
TEST_F(UnsavedCautionSheet, AnEmptyNewDocumentHasNothingToSave) {
    auto script = [this](const std::string& line) {
        std::string why;
        const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), dir, &why);
        ASSERT_TRUE(event.has_value()) << why;
        const fw::LocalReply r = AEModule::myServeMessage(AEModule::myWriteMessage(*event));
        ASSERT_TRUE(r.ok) << line << ": " << r.text;
    };
    const std::string saved = dir + "/addon.eps";
    for (const std::string& line :
         std::vector<std::string>{"new", "set pTNm \"EAN-13 + 5\"", "set pCdt 4006381333931", "set pAdt 52495",
                                  "set pETo \"OLD TEXT\"", "save \"" + saved + "\""})
        script(line);
    APP::Event_OpenDocument(fw::FolderItem(saved));
    ASSERT_TRUE(Module1::HasSavedFile);
    ASSERT_EQ(CodeWindow::instance().title(), "addon.eps");

    EXPECT_TRUE(fw::dispatchMenu("FileNew"));
    fw::collectClosedWindows();
    ASSERT_TRUE(BCSelWindow::instance().visible());
    BCSelWindow::instance().keyPressed(fw::keys::Escape);
    fw::collectClosedWindows();
    EXPECT_FALSE(BCSelWindow::exists() && BCSelWindow::instance().visible()) << "Escape is Cancel";
    ASSERT_TRUE(CodeWindow::exists());
    EXPECT_EQ(CodeWindow::instance().DataField.text(), "");
    EXPECT_EQ(CodeWindow::instance().title(), "untitled");

    openAs = std::nullopt;
    EXPECT_TRUE(fw::dispatchMenu("FileOpen"));
    EXPECT_FALSE(UnsavedCaution::Up()) << "nothing to save, nothing asked";
    EXPECT_EQ(openDialogs, 1);

    const std::string file = dir + "/empty.eps";
    saveAs = file;
    fw::dispatchMenu("FileSave");
    fw::collectClosedWindows();
    EXPECT_FALSE(fs::exists(file)) << "a document that draws nothing writes nothing";
    EXPECT_FALSE(UnsavedCaution::Up());

    EXPECT_TRUE(fw::dispatchMenu("FileQuit"));
    fw::collectClosedWindows();
    EXPECT_FALSE(UnsavedCaution::Up()) << "the quit asks nothing";
    EXPECT_FALSE(CodeWindow::exists()) << "the program quit";
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
