// Opening documents: the refusals (name, size, too few settings lines, a code
// type the code table lacks, a file that is not there) leave the design on
// screen and the document state as they were, say why, and leave no preset file
// behind; a cancelled dialog does nothing; a handed-over document follows the
// same checks and is let go of afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "batch/BatchState.h"
#include "batch/DataImport.h"
#include "ui/Redraw.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "update/UpdateModule.h"
#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "document/TemplatesModule.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
#include "output/EPSModule.h"
#include "output/ExportModule.h"
#include "render/Pass.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"
#include "ui/DocumentCautions.h"
#include "ui/UnsavedCaution.h"
#include "state/CodeParams.h"
#include "ui/WindowTwo.h"
#include "verify/Verify.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class OpenDocument : public ::testing::Test {
protected:
    fs::path dir;
    std::vector<fw::MessageDialog::Button> answers;

    void SetUp() override {
        setenv("TZ", "UTC0", 1);
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        dir = vrxtest::scratchDir("open-document");
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        fw::clearShownMessages();
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::setFileChooser(nullptr);
        fw::destroyAllWindows();
    }

    // The current design written as a document by the program's own writer.
    fs::path writeDocument(const std::string& name) {
        const fs::path p = dir / name;
        std::string why;
        EXPECT_TRUE(EPSModule::myWriteDocument(Drawing::drawnPass(), fw::FolderItem(p), name, &why)) << why;
        return p;
    }

    // The design as it stands, to compare before and after a refused open.
    struct Design {
        int64_t number;
        std::string name, saveList, data, title;
        bool operator==(const Design&) const = default;
    };
    static Design design() {
        return {Module1::CodeTypeNumber, Module1::CodeTypeName, Module1::SaveList,
                CodeWindow::instance().DataField.text(), CodeWindow::instance().title()};
    }

    void openPreset(const fs::path& p) {
        TemplatesModule::theTemplateFile = fw::FolderItem(p);
        TemplatesModule::theTemplateOpen = true;
        Module1::FileOpening = true;
        APP::MfileOpen(false);
    }
};

TEST_F(OpenDocument, RefusedDocumentsChangeNothingAndSayWhy) {
    const fs::path good = writeDocument("good.eps");
    const std::string text = readFile(good);
    ASSERT_GE(fw::CountFields(text, "%%vrx "), 51);
    auto put = [&](const std::string& name, const std::string& t) {
        std::ofstream(dir / name, std::ios::binary) << t;
        return dir / name;
    };
    // The code type of the block replaced by one the code table lacks.
    const std::string typeName = fw::NthField(APP::mySettingsBlock(text), "\r%%vrx ", 3);
    ASSERT_FALSE(typeName.empty());
    const std::string unknownType = fw::ReplaceAllB(text, "\r%%vrx " + typeName + "\r", "\r%%vrx No Such Code\r");
    // Only 48 settings lines left.
    std::string fewLines = text;
    while (fw::CountFields(fewLines, "%%vrx ") > 49) {
        const size_t at = fewLines.rfind("\r%%vrx ");
        fewLines.erase(at, fewLines.find('\r', at + 1) - at);
    }
    struct Case {
        fs::path file;
        std::string says;
    };
    const std::vector<Case> cases = {
        {put("good.vrx", text), "The file does not have a valid file extension."},
        {dir / "missing.eps", "could not be found"},
        {put("unknown.eps", unknownType), "cannot be opened"},
        {put("few.eps", fewLines),
         "This is not an VRX4 file or it is damaged.  If it is an VRX3 file you should 'Import' it."},
        {put("empty.eps", ""), "This is not an VRX4 file"},
        {put("binary.eps", std::string("\xC5\xD0\xD3\xC6\0\0\xff", 7)), "This is not an VRX4 file"},
        // What stops the walk to the file is said as the writers say it.
        {dir / "zero.eps", "\"zero.eps\" could not be opened: it is not a regular file."},
        {dir / "loop1.eps", ".eps: its links lead round in a loop."},
    };
    fs::create_symlink("/dev/zero", dir / "zero.eps");
    fs::create_symlink("loop2.eps", dir / "loop1.eps");
    fs::create_symlink("loop1.eps", dir / "loop2.eps");
    CodeWindow::instance().DataField.setText("4006381333931");
    const Design before = design();
    const auto recents = Module1::RecentsArray;
    for (const Case& c : cases) {
        fw::clearShownMessages();
        openPreset(c.file);
        EXPECT_EQ(design(), before) << c.file;
        EXPECT_EQ(Module1::RecentsArray, recents) << c.file;
        EXPECT_FALSE(TemplatesModule::theTemplateOpen) << c.file << ": the next Open asks again";
        EXPECT_FALSE(Module1::FileOpening) << c.file;
        // A name without ".eps" is refused by its caution window, the rest by a message.
        if (ExtensionCaution::exists() && ExtensionCaution::instance().visible()) {
            EXPECT_TRUE(fw::shownMessages().empty()) << c.file;
            EXPECT_EQ(ExtensionCaution::instance().StaticText1.text(), c.says) << c.file;
            ExtensionCaution::instance().CancelButton.Push();
            continue;
        }
        ASSERT_EQ(fw::shownMessages().size(), 1u) << c.file;
        EXPECT_NE(fw::shownMessages().at(0).message.find(c.says), std::string::npos)
            << c.file << ": " << fw::shownMessages().at(0).message;
    }
}

// A document copied as text: its CR line ends became LF, CR LF or some of
// each. Where nothing else changed it opens as written; otherwise the message
// says that the line ends were changed. A document cut inside its PostScript
// with its settings whole opens, says it is cut, and waits to be saved again.
TEST_F(OpenDocument, ChangedLineEndsAndACutFileAreTold) {
    const std::string cr = readFile(fs::path(VRX_FIXTURES) / "document" / "ean13.eps");
    ASSERT_NE(cr.find("\r%%vrx 4006381333931\r"), std::string::npos);
    auto lineEnds = [&](const std::vector<std::string>& ends) {
        std::string out;
        size_t n = 0;
        for (char c : cr) out += c == '\r' ? ends[n++ % ends.size()] : std::string(1, c);
        return out;
    };
    auto put = [&](const std::string& name, const std::string& t) {
        std::ofstream(dir / name, std::ios::binary) << t;
        return dir / name;
    };
    const std::string lf = lineEnds({"\n"});
    struct Case {
        const char* name;
        std::string text;
        const char* says;  // "": opens without a word
    };
    const std::vector<Case> cases = {
        {"cr.eps", cr, ""},
        {"lf.eps", lf, ""},
        {"crlf.eps", lineEnds({"\r\n"}), ""},
        {"mixed.eps", lineEnds({"\n", "\r\n", "\r"}), ""},
        {"lf-and-edited.eps", fw::ReplaceAllB(lf, "\n%%vrx 4006381333931\n", "\n%%vrx 4006381333948\n"),
         "its line ends were changed"},
        {"cut.eps", cr.substr(0, cr.size() - 300), "it is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CodeWindow::instance().DataField.setText("");
        Module1::HasSavedFile = true;
        fw::clearShownMessages();
        openPreset(put(c.name, c.text));
        const bool refused = std::string(c.says).find("line ends") != std::string::npos;
        EXPECT_EQ(CodeWindow::instance().DataField.text(), refused ? "" : "4006381333931");
        if (!refused) EXPECT_EQ(Module1::CodeTypeName, "EAN-13");
        if (*c.says == '\0') {
            EXPECT_TRUE(fw::shownMessages().empty()) << fw::shownMessages().at(0).message;
            EXPECT_TRUE(Module1::HasSavedFile);
            continue;
        }
        ASSERT_EQ(fw::shownMessages().size(), 1u);
        EXPECT_NE(fw::shownMessages().at(0).message.find(c.says), std::string::npos)
            << fw::shownMessages().at(0).message;
        // A cut file is on screen, not yet whole on the disk.
        if (!refused) EXPECT_FALSE(Module1::HasSavedFile);
    }
}

TEST_F(OpenDocument, TheOpenDialogListsDocumentsAndCancellingDoesNothing) {
    const std::string title = CodeWindow::instance().title();
    std::vector<std::string> types;
    fw::setFileChooser([&](const fw::FileDialogRequest& r) {
        types = r.fileTypes;
        EXPECT_EQ(r.kind, fw::FileDialogRequest::Kind::Open);
        return std::optional<fw::FolderItem>{};
    });
    EXPECT_TRUE(APP::_FileOpen_Action());
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(fw::fileTypeExtensions(types.at(0)), (std::vector<std::string>{"EPS"}));
    EXPECT_EQ(CodeWindow::instance().title(), title);
    EXPECT_TRUE(fw::shownMessages().empty());
    EXPECT_FALSE(Module1::FileOpening);
}

// With unsaved changes the user is asked first; Cancel opens nothing and no
// dialog, and leaves no open pending.
TEST_F(OpenDocument, UnsavedChangesAreOfferedForSavingFirst) {
    CodeWindow::instance().DataField.setText("4006381333931");
    Module1::HasSavedFile = false;
    int dialogs = 0;
    fw::setFileChooser([&](const fw::FileDialogRequest&) {
        ++dialogs;
        return std::optional<fw::FolderItem>{};
    });
    EXPECT_TRUE(APP::_FileOpen_Action());
    ASSERT_TRUE(UnsavedCaution::Up());
    EXPECT_EQ(UnsavedCaution::instance().StaticText1.text(), "Would you like to save your file?");
    UnsavedCaution::instance().CancelButton.Push();
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(Module1::HasSavedFile);
    EXPECT_FALSE(TemplatesModule::theTemplateOpen);
    EXPECT_FALSE(Module1::FileOpening);
}

TEST_F(OpenDocument, HandedOverDocumentsAreCheckedAndLetGo) {
    const fs::path good = writeDocument("handed.eps");
    const std::string text = readFile(good);
    std::ofstream(dir / "handed.ps", std::ios::binary) << text;
    const auto before = design();
    APP::Event_OpenDocument(fw::FolderItem(dir / "handed.ps"));
    ASSERT_EQ(fw::shownMessages().size(), 1u);
    EXPECT_EQ(fw::shownMessages().at(0).message,
              "The file could not be opended because it does not have a .eps extension");
    EXPECT_TRUE(APP::filesIncoming.empty()) << "a second document passes the gate again";
    fw::clearShownMessages();
    APP::Event_OpenDocument(fw::FolderItem(dir / "gone.eps"));
    ASSERT_EQ(fw::shownMessages().size(), 1u);
    EXPECT_NE(fw::shownMessages().at(0).message.find("could not be read"), std::string::npos);
    EXPECT_TRUE(APP::filesIncoming.empty());
    EXPECT_EQ(design(), before);
}

// The whole circle a user goes through: a design saved, opened again through the
// Open dialog, its magnification changed, saved, opened again:
// the change is there and the saved symbol still reads.
TEST_F(OpenDocument, AChangeSavedComesBackWhenReopened) {
    CodeWindow& w = CodeWindow::instance();
    w.DataField.setText("4006381333931");
    w.DrawButton.setEnabled(true);
    w.DrawButton.Push();
    ASSERT_TRUE(w.SaveButton.enabled());
    const fs::path p = dir / "label.eps";
    fw::setFileChooser([&](const fw::FileDialogRequest&) { return std::optional<fw::FolderItem>(fw::FolderItem(p)); });
    ASSERT_TRUE(APP::_FileSaveas_Action());
    ASSERT_TRUE(fs::exists(p));
    EXPECT_TRUE(vrxtest::decodeCheck(p.string(), "4006381333931"));

    Module1::HasSavedFile = true;
    ASSERT_TRUE(APP::_FileOpen_Action());
    EXPECT_EQ(w.DataField.text(), "4006381333931");
    EXPECT_DOUBLE_EQ(Module1::mag, 100);
    // The magnification as the palette leaves it, then the redraw it asks for.
    Module1::mag = 150;
    Module1::HasSavedFile = false;
    ui::RedrawSymbol();
    ASSERT_TRUE(APP::_FileSave_Action());
    ASSERT_TRUE(fw::shownMessages().empty()) << fw::shownMessages().at(0).message;

    Module1::mag = 100;
    Module1::HasSavedFile = true;
    ASSERT_TRUE(APP::_FileOpen_Action());
    EXPECT_DOUBLE_EQ(Module1::mag, 150);
    EXPECT_EQ(w.DataField.text(), "4006381333931");
    EXPECT_TRUE(vrxtest::decodeCheck(p.string(), "4006381333931"));
    // The settings block of the file holds the new magnification.
    const auto block = document::cutSettingsBlock(readFile(p));
    ASSERT_TRUE(block.has_value());
    EXPECT_DOUBLE_EQ(fw::Val(document::settingsValues(*block).at(4)), 150);
}

// An open starts the undo afresh: the edit recorded before was of the last
// document, and undoing it would write that document's data into this one.
// Typing on in the data field undoes to the data as opened.
TEST_F(OpenDocument, AnOpenLeavesNothingOfTheLastDocumentToUndo) {
    CodeWindow& w = CodeWindow::instance();
    const std::string stored = "4006381333931";
    Module1::DetectChange = false;
    w.DataField.setText(stored);
    Module1::DetectChange = true;
    ui::RedrawSymbol();
    const fs::path p = writeDocument("stored.eps");

    Module1::DetectChange = false;
    w.DataField.setText("123");
    Module1::DetectChange = true;
    w.DataField.SetFocus();
    w.DataField.setSelStart(3);
    ASSERT_TRUE(w.DataField.typeKey('4'));
    ASSERT_EQ(w.DataField.text(), "1234");
    ASSERT_EQ(APP::EditUndoText, "Undo Bar Code Data");

    Module1::HasSavedFile = true;
    fw::setFileChooser([&](const fw::FileDialogRequest&) { return std::optional<fw::FolderItem>(fw::FolderItem(p)); });
    ASSERT_TRUE(APP::_FileOpen_Action());
    ASSERT_EQ(w.DataField.text(), stored);
    EXPECT_FALSE(APP::EditUndoEnabled()) << APP::EditUndoText;
    (void)APP::_EditUndo_Action();
    EXPECT_EQ(w.DataField.text(), stored);

    ASSERT_TRUE(w.DataField.hasFocus());
    w.DataField.setSelStart(0);
    ASSERT_TRUE(w.DataField.typeKey('9'));
    EXPECT_EQ(APP::EditUndoText, "Undo Bar Code Data");
    (void)APP::_EditUndo_Action();
    EXPECT_EQ(w.DataField.text(), stored);
}

// A GS1-128 document whose data holds AI brackets (such data was once drawn, the
// brackets encoded after the FNC1) opens with its data as stored; the pass then
// refuses it and says how to enter it, instead of drawing the symbol again.
TEST_F(OpenDocument, GS1_128DataWithBracketsOpensAsStoredAndIsRefused) {
    const std::string data = "(01)09501101530003(10)AB12";
    Module1::DetectChange = false;
    Module1::myInfoSource = "GS1-128";
    Module1::CodeTypeName = "GS1-128";
    Module1::CodeTypeNumber = 7;
    ASSERT_TRUE(Module1::SetCodeParams());
    WindowTwo::instance().DataKindPopup.setListIndex(1);
    Module1::DataKind = 1;
    CodeWindow& w = CodeWindow::instance();
    w.DataField.setText(data);
    Module1::DetectChange = true;
    const fs::path p = writeDocument("gs1-brackets.eps");
    w.DataField.setText("0109501101530003");

    Module1::HasSavedFile = true;
    fw::setFileChooser([&](const fw::FileDialogRequest&) { return std::optional<fw::FolderItem>(fw::FolderItem(p)); });
    ASSERT_TRUE(APP::_FileOpen_Action());
    EXPECT_EQ(Module1::CodeTypeName, "GS1-128");
    EXPECT_EQ(w.DataField.text(), data);
    EXPECT_TRUE(verify::LastPassFailed());
    std::vector<std::string> lines;
    for (const auto& l : verify::theDrawnLines) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{"Brackets cannot be encoded in this GS1-128 symbol.",
                                               "Enter the data without them, with FNC1 between fields,",
                                               "or choose \"GS1-128 Freeform\"."}));
}

}  // namespace

// The dialogs start beside the document: a document opened from a folder of its
// own is saved there again by Ctrl+S (no second copy where the dialogs used to
// start), its exports are offered there under a title that says so, and a new
// document's dialogs, the batch import's included, start in the folder used last.
TEST_F(OpenDocument, FileDialogsStartBesideTheDocument) {
    CodeWindow& w = CodeWindow::instance();
    w.DataField.setText("4006381333931");
    w.DrawButton.setEnabled(true);
    w.DrawButton.Push();
    const fs::path elsewhere = dir / "jobs" / "carton 12";
    fs::create_directories(elsewhere);
    Module1::DefaultNameUsed = "0";
    const fs::path doc = elsewhere / "carton.eps";
    std::string why;
    ASSERT_TRUE(EPSModule::myWriteDocument(Drawing::drawnPass(), fw::FolderItem(doc), "carton.eps", &why)) << why;

    std::vector<fw::FileDialogRequest> asked;
    // The user takes the file offered where the dialog starts; an open takes the document.
    fw::setFileChooser([&](const fw::FileDialogRequest& r) -> std::optional<fw::FolderItem> {
        asked.push_back(r);
        if (r.kind == fw::FileDialogRequest::Kind::Open && r.fileTypes.size() == 1 &&
            fw::InStr(r.fileTypes.front(), "EPS") > 0)
            return fw::FolderItem(doc);
        if (r.kind != fw::FileDialogRequest::Kind::Save || r.folder.IsNull()) return std::nullopt;
        if (!r.title.empty()) return std::nullopt;  // exports: only the dialog is looked at
        return r.folder.Child(r.suggestedName);
    });
    Module1::HasSavedFile = true;
    ASSERT_TRUE(APP::_FileOpen_Action());
    ASSERT_EQ(w.title(), "carton.eps");
    const auto before = fs::last_write_time(doc);

    asked.clear();
    Module1::HasSavedFile = false;
    ASSERT_TRUE(APP::_FileSave_Action());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.at(0).folder, fw::FolderItem(elsewhere));
    EXPECT_EQ(asked.at(0).suggestedName, "carton.eps");
    EXPECT_TRUE(asked.at(0).title.empty());
    EXPECT_TRUE(Module1::HasSavedFile);
    EXPECT_GE(fs::last_write_time(doc), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere), fs::directory_iterator()), 1);

    asked.clear();
    ASSERT_TRUE(APP::_FilePDF_Action());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.at(0).folder, fw::FolderItem(elsewhere));
    EXPECT_EQ(asked.at(0).title, "Export PDF");
    EXPECT_EQ(w.title(), "carton.eps");

    // A new document has no folder of its own: the one used last.
    w.setTitle("untitled");
    asked.clear();
    ASSERT_TRUE(APP::_FileSaveas_Action());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.at(0).folder, fw::FolderItem(elsewhere));
    EXPECT_TRUE(fs::exists(elsewhere / asked.at(0).suggestedName));
}
