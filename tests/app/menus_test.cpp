// The menu bar: its items, which of them can be chosen in each state, the lock
// while the unsaved-changes caution is up, Quit with unsaved changes, the Edit
// items on the focused text, the Templates menu, and the exception reporter.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "document/TemplatesModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/hooks.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "framework/window.h"
#include "output/ExportModule.h"
#include "render/Dispatcher.h"
#include "render/Pass.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "symbols/linear/BarPatternModule.h"
#include "support/decode_check.h"
#include "support/wait.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/UnsavedCaution.h"
#include "ui/WindowTwo.h"

namespace {

using Button = fw::MessageDialog::Button;

fw::MenuItem& item(const std::string& name, int64_t index = -1) { return fw::app().menuBar.child(name, index); }
bool on(const std::string& name, int64_t index = -1) { return item(name, index).enabled(); }

std::vector<std::string> childNames(const std::string& menu) {
    std::vector<std::string> names;
    fw::MenuItem& m = item(menu);
    for (int64_t i = 0; i < m.count(); ++i) names.push_back(m.item(i).name());
    return names;
}

class Menus : public ::testing::Test {
protected:
    void SetUp() override {
        APP::buildMenuBar();
        APP::installMenuHandlers();
        answer = Button::Action;
        fw::setMessageAnswerer([this](const fw::MessageDialog&) { return answer; });
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
        unsetenv("VRX_BUNDLE");
    }
    // A bundle of its own for the Templates folder, with the real Resources: the
    // tables read once while it is the bundle are then the ones every later test
    // of the same process finds.
    static std::string templatesBundle(const std::string& name) {
        const std::string bundle = vrxtest::scratchDir(name);
        std::error_code ec;
        std::filesystem::create_directory_symlink(std::string(std::getenv("VRX_BUNDLE")) + "/Resources",
                                                  bundle + "/Resources", ec);
        return bundle;
    }
    void start() {
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        fw::clearShownMessages();
    }
    Button answer = Button::Action;
};

TEST_F(Menus, TheBarHoldsFiveMenusWithTheirItemsAndCtrlShortcuts) {
    std::vector<std::string> tops;
    for (int64_t i = 0; i < fw::app().menuBar.count(); ++i) tops.push_back(fw::app().menuBar.item(i).text());
    EXPECT_EQ(tops, (std::vector<std::string>{"&File", "&Edit", "&Settings", "&Templates", "&Help"}));
    EXPECT_EQ(childNames("FileMenu"),
              (std::vector<std::string>{"FileNew", "FileOpen", "FileOpenRecents", "UntitledMenu6", "FileClose",
                                        "FileSave", "FileSaveas", "FileRevert", "UntitledMenu5", "ExportMenu",
                                        "UntitledMenu4", "FileQuit"}));
    EXPECT_EQ(childNames("EditMenu"), (std::vector<std::string>{"EditUndo", "UntitledMenu3", "EditCut", "EditCopy",
                                                                "EditPaste", "EditSelectAll", "EditClear"}));
    EXPECT_EQ(childNames("SettingMenu").size(), 16u);
    EXPECT_EQ(childNames("HelpMenu"), (std::vector<std::string>{"HelpVRX4", "AboutMenuItem"}));
    const struct {
        const char* name;
        const char* caption;
        const char* key;
    } items[] = {{"FileNew", "&New...", "N"},
                 {"FileOpen", "&Open...", "O"},
                 {"FileClose", "Close", "W"},
                 {"FileSave", "&Save", "S"},
                 {"FileSaveas", "Save &As...", ""},
                 {"FilePDF", "PDF...", "P"},
                 {"FileJPEG", "&JPG...", "J"},
                 {"FileTIFF", "&TIF...", "T"},
                 {"FileQuit", "&Quit", "Q"},
                 {"EditUndo", "Undo", "Z"},
                 {"EditCut", "Cu&t", "X"},
                 {"EditCopy", "&Copy", "C"},
                 {"EditPaste", "&Paste", "V"},
                 {"EditSelectAll", "Select &All", "A"},
                 {"EditClear", "Clear", ""},
                 {"CodeTypeMenuItem", "Code &Type...", ""},
                 {"SettingsPreferences", "&Preferences...", ""},
                 {"TemplatesName", "Name", ""},
                 {"OpenRecentSub", "None available", ""},
                 {"AboutMenuItem", "&About VRX4...", ""}};
    for (const auto& c : items) {
        EXPECT_EQ(item(c.name).text(), c.caption) << c.name;
        EXPECT_EQ(item(c.name).shortcut(), c.key) << c.name;
    }
    EXPECT_EQ(item("FileQuit").role, fw::MenuItem::Role::Quit);
}

TEST_F(Menus, EnablingFollowsTheDocumentState) {
    // No document window.
    fw::runMenuEnabling();
    for (const char* n : {"EditSelectAll", "HelpVRX4"}) EXPECT_TRUE(on(n)) << n;
    for (const char* n :
         {"FileClose", "FileSave", "FileSaveas", "FilePDF", "FileJPEG", "FileTIFF", "DimensionsMenuItem",
          "FontMenuItem", "SettingsExtraText2", "FileRevert", "UntitledMenu15", "EditUndo"})
        EXPECT_FALSE(on(n)) << n;
    // The first pass drops the separator before Batch Processing, once.
    EXPECT_EQ(childNames("SettingMenu").size(), 15u);
    fw::runMenuEnabling();
    EXPECT_EQ(childNames("SettingMenu").size(), 15u);

    start();
    fw::runMenuEnabling();
    for (const char* n : {"FileClose", "DimensionsMenuItem", "DataMenuItem", "ColorMenuItem", "SettingsExtraText1"})
        EXPECT_TRUE(on(n)) << n;
    EXPECT_FALSE(on("EditUndo")) << "start-up leaves nothing to undo";
    EXPECT_EQ(on("TemplatesName", 0), TemplatesModule::theTemplateListSize > 0);
    // Batch Processing opens its window.
    EXPECT_TRUE(on("SettingsBatchProcessing"));
    EXPECT_TRUE(fw::dispatchMenu("SettingsBatchProcessing"));
    EXPECT_TRUE(BatchWindow::exists() && BatchWindow::instance().visible());

    const struct {
        const char* caption;
        bool enabled;
    } undo[] = {
        {"Undo Size Change", true}, {"Undo", false}, {"Can't Undo", false}, {"CAN'T UNDO", false}, {"undo", false}};
    for (const auto& u : undo) {
        APP::EditUndoText = u.caption;
        fw::runMenuEnabling();
        EXPECT_EQ(on("EditUndo"), u.enabled) << u.caption;
        EXPECT_EQ(item("EditUndo").text(), u.caption);
    }
}

// Typing data disables Save until its symbol is drawn; the drawing enables
// it again at once, in the menu model the shortcuts follow, without a menu
// being opened in between (Ctrl+S in an untitled document stayed dead).
TEST_F(Menus, SaveFollowsTheSymbolDrawnFromTypedData) {
    // The File items answer as in the program; the next test finds the handlers it found.
    struct Keep {
        decltype(fw::app().MenuHandlers) handlers = fw::app().MenuHandlers;
        ~Keep() { fw::app().MenuHandlers = handlers; }
    } keep;
    APP::myInstallDocumentMenuHandlers();
    start();
    CodeWindow& w = CodeWindow::instance();
    const struct {
        const char* typed;
        bool saves;
    } cases[] = {{"4006381333931", true}, {"400638", false}, {"4006381333931", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        w.setFocusTo(&w.DataField);
        w.DataField.selectAll();
        for (const char* k = c.typed; *k; ++k) w.keyPressed(*k);
        ASSERT_EQ(w.DataField.text(), c.typed);
        ASSERT_TRUE(vrxtest::waitUntil([] { return !Drawing::RunPendingRedraw() && !Drawing::PassUnderWay(); }));
        EXPECT_EQ(Module1::SavePrintEnabled, c.saves);
        EXPECT_EQ(on("FileSave"), c.saves);
        EXPECT_EQ(on("FilePDF"), c.saves);
    }
}

TEST_F(Menus, TheLockDisablesEveryItemAndSurvivesAShrunkenMenu) {
    start();
    for (int i = 0; i < 4; ++i) APP::newTemplatesName().setText("T" + std::to_string(i));
    TemplatesModule::theTemplateListSize = 5;
    APP::lockMenus();
    for (const char* menu : {"FileMenu", "EditMenu", "SettingMenu", "TemplatesMenu", "HelpMenu"})
        for (int64_t i = 0; i < item(menu).count(); ++i) EXPECT_FALSE(item(menu).item(i).enabled()) << menu << i;
    // The Templates menu shrinks while locked: the pass walks only what is left.
    while (item("TemplatesMenu").count() > 1) item("TemplatesMenu").remove(1);
    TemplatesModule::theTemplateListSize = 1;
    fw::runMenuEnabling();
    EXPECT_FALSE(on("TemplatesName", 0));
    APP::unlockMenus();
    EXPECT_TRUE(on("TemplatesName", 0));
    EXPECT_TRUE(on("FileClose"));
}

TEST_F(Menus, QuitWithUnsavedChangesAsksAndCancelKeepsTheProgramRunning) {
    start();
    CodeWindow& w = CodeWindow::instance();
    w.DataField.setText("4006381333931");
    ASSERT_FALSE(Module1::HasSavedFile);
    ASSERT_TRUE(w.DrawButton.enabled());
    fw::setFileChooser([](const fw::FileDialogRequest&) { return std::optional<fw::FolderItem>(); });

    EXPECT_TRUE(fw::dispatchMenu("FileQuit"));
    ASSERT_TRUE(UnsavedCaution::Up());
    EXPECT_TRUE(fw::shownMessages().empty()) << "a sheet, not a blocking question";
    EXPECT_EQ(APP::theLoggedStatus, -1);
    UnsavedCaution::instance().CancelButton.Push();
    EXPECT_TRUE(CodeWindow::exists());
    EXPECT_FALSE(Module1::AppIsQuitting) << "a cancelled quit is not pending";
    EXPECT_FALSE(APP::Evacuate);
    EXPECT_EQ(APP::theLoggedStatus, 0) << "the menus are unlocked again";
    EXPECT_TRUE(Module1::Window2().visible());

    // A save that did not happen (the file dialog cancelled) keeps it running too.
    fw::dispatchMenu("FileQuit");
    UnsavedCaution::instance().SaveButton.Push();
    EXPECT_TRUE(CodeWindow::exists());
    EXPECT_FALSE(APP::Evacuate);
    EXPECT_TRUE(UnsavedCaution::Up()) << "still waiting for an answer";

    // The close box while the question is up waits for that answer.
    EXPECT_FALSE(w.Close());
    EXPECT_TRUE(CodeWindow::exists());

    UnsavedCaution::instance().DontSaveButton.Push();
    fw::collectClosedWindows();
    EXPECT_FALSE(CodeWindow::exists());
    fw::setFileChooser(nullptr);
}

TEST_F(Menus, QuitWithNothingUnsavedAsksNothing) {
    start();
    fw::dispatchMenu("FileQuit");
    EXPECT_TRUE(fw::shownMessages().empty());
    EXPECT_FALSE(CodeWindow::exists());
}

TEST_F(Menus, EditItemsActOnTheFocusedText) {
    start();
    CodeWindow& w = CodeWindow::instance();
    // QR Code data keeps the line breaks of what is pasted.
    Module1::CodeTypeNumber = 11;
    w.DataField.setText("");
    w.setFocusTo(&w.DataField);
    Module1::DataFieldGotFocus = true;
    fw::Clipboard::setText("line 1\rline 2");
    EXPECT_TRUE(fw::dispatchMenu("EditPaste"));
    EXPECT_EQ(w.DataField.text(), "line 1\rline 2");
    // Other code types take it on one line (the data field's own Paste).
    Module1::CodeTypeNumber = 1;
    w.DataField.setText("");
    fw::Clipboard::setText("40063\r81333931");
    fw::dispatchMenu("EditPaste");
    EXPECT_EQ(w.DataField.text(), "4006381333931");

    fw::dispatchMenu("EditSelectAll");
    EXPECT_EQ(w.DataField.selStart(), 0);
    EXPECT_EQ(w.DataField.selLength(), 13);
    fw::dispatchMenu("EditCopy");
    EXPECT_EQ(fw::Clipboard::text(), "4006381333931");
    w.DataField.setSelStart(0);
    w.DataField.setSelLength(4);
    fw::dispatchMenu("EditCut");
    EXPECT_EQ(fw::Clipboard::text(), "4006");
    EXPECT_EQ(w.DataField.text(), "381333931");
    w.DataField.setSelStart(0);
    w.DataField.setSelLength(3);
    fw::dispatchMenu("EditClear");
    EXPECT_EQ(w.DataField.text(), "333931");
    EXPECT_EQ(fw::Clipboard::text(), "4006") << "Clear leaves the clipboard alone";
}

// The Templates menu lists the folder's ".eps" files under their names.
TEST_F(Menus, TemplatesListTheFoldersDocuments) {
    const std::string bundle = templatesBundle("bundle");
    setenv("VRX_BUNDLE", bundle.c_str(), 1);
    auto touch = [&](const std::string& name) { std::ofstream(bundle + "/Templates/" + name) << "x"; };
    auto captions = [] {
        std::vector<std::string> c;
        for (int64_t i = 0; i < item("TemplatesMenu").count(); ++i) c.push_back(item("TemplatesMenu").item(i).text());
        return c;
    };

    TemplatesModule::myListTemplates();
    EXPECT_EQ(captions(), (std::vector<std::string>{"'Templates' folder is missing"}));
    std::filesystem::create_directories(bundle + "/Templates");
    TemplatesModule::myListTemplates();
    EXPECT_EQ(captions(), (std::vector<std::string>{"'Templates' folder is empty"}));
    touch("notes.txt");
    touch("label.eps.txt");
    TemplatesModule::myListTemplates();
    EXPECT_EQ(captions(), (std::vector<std::string>{"No templates found"}));
    EXPECT_EQ(TemplatesModule::theTemplateListSize, 0);
    fw::runMenuEnabling();
    EXPECT_FALSE(on("TemplatesName", 0));

    for (const char* n : {"Shelf.EPS", "box.eps", "Bread & Butter.eps", "a.eps", "b.eps"}) touch(n);
    TemplatesModule::myListTemplates();
    EXPECT_EQ(captions(), (std::vector<std::string>{"a.eps", "b.eps", "box.eps", "Bread && Butter.eps", "Shelf.EPS"}));
    EXPECT_EQ(TemplatesModule::theTemplateListSize, 5);
    EXPECT_EQ(TemplatesModule::theTemplateFiles.at(3).Name(), "Bread & Butter.eps");
    fw::runMenuEnabling();
    for (int64_t i = 0; i < 5; ++i) EXPECT_TRUE(on("TemplatesName", i)) << i;

    for (const char* n : {"a.eps", "b.eps", "Shelf.EPS"}) std::filesystem::remove(bundle + "/Templates/" + n);
    TemplatesModule::myListTemplates();
    EXPECT_EQ(captions(), (std::vector<std::string>{"box.eps", "Bread && Butter.eps"}));

    // A template that went away: the message, then the menu without it.
    std::filesystem::remove(bundle + "/Templates/box.eps");
    fw::clearShownMessages();
    EXPECT_TRUE(fw::dispatchMenu("TemplatesName", 0));
    ASSERT_EQ(fw::shownMessages().size(), 1u);
    EXPECT_NE(fw::shownMessages().at(0).message.find("could not be found"), std::string::npos);
    EXPECT_EQ(captions(), (std::vector<std::string>{"Bread && Butter.eps"}));
}

// Without a window nobody sees the Templates menu, and a script's save lists
// the folder again only when the document went into it: then it is listed
// there at once, whatever the folder's path is spelt like.
TEST_F(Menus, AScriptedSaveWithoutAWindowListsATemplateItWrote) {
    start();
    const std::string bundle = templatesBundle("bundle-headless");
    std::filesystem::create_directories(bundle + "/Templates");
    setenv("VRX_BUNDLE", bundle.c_str(), 1);
    TemplatesModule::myListTemplates();
    ASSERT_EQ(TemplatesModule::theTemplateListSize, 0);
    BarPatternModule::thePreviewShown = false;
    ASSERT_TRUE(AEModule::ChangeCodeType("EAN-13")) << AEModule::theFailureText;
    ASSERT_TRUE(AEModule::ChangeCodeData("4006381333931")) << AEModule::theFailureText;
    const std::string elsewhere = vrxtest::scratchDir("bundle-headless-docs");
    EXPECT_TRUE(AEModule::ChangeSave(elsewhere + "/Shelf.eps")) << AEModule::theFailureText;
    EXPECT_TRUE(AEModule::ChangeSave(bundle + "/Templates/../Templates/Shelf.eps")) << AEModule::theFailureText;
    EXPECT_EQ(TemplatesModule::theTemplateListSize, 1);
    EXPECT_TRUE(AEModule::ChangeSave(bundle + "/Templates/Retail.eps")) << AEModule::theFailureText;
    BarPatternModule::thePreviewShown = true;
    ASSERT_EQ(TemplatesModule::theTemplateListSize, 2);
    EXPECT_EQ(TemplatesModule::theTemplateFiles.at(1).Name(), "Shelf.eps");
}

// A template is a document: choosing it restores its design, even with "&" in its name.
TEST_F(Menus, ChoosingATemplateOpensItsDesign) {
    start();
    CodeWindow& w = CodeWindow::instance();
    w.DataField.setText("4006381333931");
    Module1::SaveFileData();
    const std::string file = "%!PS-Adobe-3.0 EPSF-3.0\r%%BeginProlog\r" + Module1::SaveList + "\r%%vrx " +
                             document::blockChecksum(Module1::SaveList) + "\r%%BeginResource\r%%EOF\r";
    const std::string bundle = templatesBundle("bundle2");
    std::filesystem::create_directories(bundle + "/Templates");
    std::ofstream(bundle + "/Templates/Retail & Co.eps", std::ios::binary) << file;
    // Cut short, as a copy that did not finish.
    std::ofstream(bundle + "/Templates/Zdamaged.eps", std::ios::binary) << file.substr(0, file.size() / 2);
    setenv("VRX_BUNDLE", bundle.c_str(), 1);
    TemplatesModule::myListTemplates();
    ASSERT_EQ(TemplatesModule::theTemplateListSize, 2);

    w.DataField.setText("");
    Module1::HasSavedFile = true;
    fw::dispatchMenu("TemplatesName", 0);
    EXPECT_TRUE(fw::shownMessages().empty());
    EXPECT_EQ(w.DataField.text(), "4006381333931");
    EXPECT_EQ(w.title(), "Retail & Co.eps");
    EXPECT_TRUE(Module1::HasSavedFile);

    fw::dispatchMenu("TemplatesName", 1);
    ASSERT_EQ(fw::shownMessages().size(), 1u);
    EXPECT_NE(fw::shownMessages().at(0).message.find("damaged"), std::string::npos);
    EXPECT_EQ(w.DataField.text(), "4006381333931") << "the design stays as it was";
    EXPECT_EQ(w.title(), "Retail & Co.eps");
}

// The templates that come with the program are listed at start-up and each
// opens into a symbol that decoders read back.
TEST_F(Menus, TheShippedTemplatesOpenAndScan) {
    const struct {
        const char* file;
        const char* codeType;
        const char* data;
        const char* format;
    } shipped[] = {
        {"Code 128 Stock & Shelf.eps", "Code 128", "VRX-12345", "Code128"},
        {"EAN-13 Retail.eps", "EAN-13", "4006381333931", "EAN-13"},
        {"ITF-14 Carton.eps", "ITF-14", "10012345678902", "ITF"},
        {"QR Code Link.eps", "QR Code", "https://example.com/product/4006381333931", "QRCode"},
    };
    start();
    const std::string dir = vrxtest::scratchDir("shipped");
    ASSERT_EQ(TemplatesModule::theTemplateListSize, 4);
    CodeWindow& w = CodeWindow::instance();
    for (int64_t i = 0; i < 4; ++i) {
        const auto& t = shipped[i];
        SCOPED_TRACE(t.file);
        EXPECT_EQ(item("TemplatesName", i).text(), fw::ReplaceAllB(t.file, "&", "&&"));
        fw::clearShownMessages();
        EXPECT_TRUE(fw::dispatchMenu("TemplatesName", i));
        EXPECT_TRUE(fw::shownMessages().empty());
        EXPECT_EQ(Module1::CodeTypeName, t.codeType);
        EXPECT_EQ(w.DataField.text(), t.data);
        EXPECT_EQ(w.title(), t.file);
        // The design as it now stands, written again and read back.
        const std::string path = dir + "/" + std::to_string(i) + ".eps";
        ASSERT_TRUE(EPSModule::myWriteDocument(Drawing::drawnPass(), fw::FolderItem(path), t.file));
        EXPECT_TRUE(vrxtest::decodeCheck(path, t.data, t.format, 600));
    }
}

// Help opens the guide the build lays out into the bundle; a bundle without it
// says so instead of starting a viewer on nothing.
TEST_F(Menus, HelpOpensTheShippedGuide) {
    start();
    std::vector<std::string> opened;
    // What the viewer answers: it starts and shows the file unless told otherwise.
    fw::ShellResult answer{true, 0, false, {}, {}};
    fw::hooks::shell = [&](const std::string& program, const std::vector<std::string>& args, int, const std::string&) {
        opened.push_back(program);
        opened.insert(opened.end(), args.begin(), args.end());
        return answer;
    };
    fw::clearShownMessages();
    EXPECT_TRUE(fw::dispatchMenu("HelpVRX4"));
    EXPECT_TRUE(fw::shownMessages().empty());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "xdg-open");
    std::ifstream guide(opened[1], std::ios::binary);
    std::string head(5, '\0');
    guide.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-") << opened[1];

    // Without a PDF viewer (xdg-open finds no program, or is missing itself)
    // the message names the file and what is missing.
    const std::string guidePath = opened[1];
    for (const fw::ShellResult& r :
         {fw::ShellResult{true, 3, false, {}, {}}, fw::ShellResult{false, -1, false, {}, {}}}) {
        answer = r;
        fw::clearShownMessages();
        EXPECT_TRUE(fw::dispatchMenu("HelpVRX4"));
        ASSERT_EQ(fw::shownMessages().size(), 1u);
        EXPECT_EQ(
            fw::shownMessages().at(0).message,
            "The user guide \"" + guidePath + "\" could not be opened: no program for viewing PDF files is set up.");
    }
    fw::clearShownMessages();

    opened.clear();
    setenv("VRX_BUNDLE", vrxtest::scratchDir("noguide").c_str(), 1);
    EXPECT_TRUE(fw::dispatchMenu("HelpVRX4"));
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(fw::shownMessages().size(), 1u);
    EXPECT_EQ(fw::shownMessages().at(0).message, "The document could not be found.");
}

// A failure inside a routine reaches the reporter, which writes the log into
// the preferences folder, says so and ends the program with status 1.
TEST(ExceptionReporter, WritesTheLogAndExitsWithFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again in a process with a home of its own; it
    // inherits the parent's environment, which names the folder to use, so
    // the log can be found here afterwards.
    if (!std::getenv("VRX_REPORTER_CONFIG")) setenv("VRX_REPORTER_CONFIG", vrxtest::scratchDir("reporter").c_str(), 1);
    const std::string config = std::getenv("VRX_REPORTER_CONFIG");
    EXPECT_EXIT(
        {
            setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            fw::setExceptionReporter(GraphicsModule::myExceptionHandler);
            fw::setMessageAnswerer([](const fw::MessageDialog& d) {
                std::fprintf(stderr, "shown: %s\n", d.message.c_str());
                return Button::Action;
            });
            APP::buildMenuBar();
            APP::installMenuHandlers();
            fw::app().MenuHandlers["EditUndo"] = [](int) {
                return fw::guard<bool>(
                    "App", "EditUndo", []() -> bool { throw std::runtime_error("boom"); }, false);
            };
            fw::dispatchMenu("EditUndo");
            std::exit(0);  // not reached
        },
        ::testing::ExitedWithCode(1), "shown: You have encountered a serious error,  VRX4 must now quit");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const fw::FolderItem prefs = fw::SpecialFolder::Preferences();
    std::string log;
    for (const auto& f : prefs.Children())
        if (f.Name().rfind("Error Log ", 0) == 0) log = fw::ReadWholeFile(f).value_or("");
    ASSERT_FALSE(log.empty()) << "the log is in the preferences folder";
    EXPECT_EQ(log.rfind("App\rEditUndo\r<Stack>\r</STACK>\rVersion: ", 0), 0u) << log;
    EXPECT_EQ(log.find("boom"), std::string::npos) << "the exception's message stays out";

    // The end of the program on purpose: no log, no message, status 0.
    EXPECT_EXIT(
        {
            fw::setExceptionReporter(GraphicsModule::myExceptionHandler);
            fw::guard("App", "Quit", [] { throw fw::EndOfProgram(); });
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
