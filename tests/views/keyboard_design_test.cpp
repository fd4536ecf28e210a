// A whole design made from the keys alone, as a user at the keyboard makes it:
// a template from the Templates menu, a new document of its family, the code
// type chosen in the selector with the arrows, the data typed and drawn with
// Return, the magnification typed into the settings palette, then Ctrl+S and
// the JPEG export from the menu's keys. What is written is what a script
// making the same design writes.
//
// The keys go in as the window system hands them over: first to the shortcuts
// of the menus, then to the widget that has the focus (QTest). A key sent
// straight to a widget never reaches a menu's shortcut.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/APP.h"
#include "document/TemplatesModule.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/localmessage.h"
#include "framework/menu.h"
#include "framework/qt/qt_views.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "support/fresh_process.h"
#include "support/wait.h"
#include "ui/BCSelWindow.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/ExportDialogs.h"
#include "ui/WindowTwo.h"

namespace fs = std::filesystem;

namespace {

// A key as the window system delivers it: to the open menu, else to the
// widget with the focus, else to the active window.
void press(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), k, m);
    fw::processEvents(20);
}
void type(const std::string& text) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w, QString::fromStdString(text));
    fw::processEvents(20);
}

bool activeIs(const fw::Window& w) {
    return fw::qt::widgetOf(w) != nullptr && QApplication::activeWindow() == fw::qt::widgetOf(w);
}
bool focusIs(const fw::Control& c) {
    return fw::qt::widgetOf(c) != nullptr && QApplication::focusWidget() == fw::qt::widgetOf(c);
}

// A document's drawing: its text without the date and without the settings
// block, whose lines the keys' File > New and the script reach by different
// roads (the new document's reset of the selector, the palettes' places on
// this screen); and the block's first eleven lines, the design proper (code
// type, data, magnification, ratio, heights).
struct Document {
    std::string drawing;
    std::vector<std::string> design;
};
Document documentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    Document d;
    const size_t start = bytes.find("%!PS");
    if (start == std::string::npos) return d;
    for (const std::string& line : fw::SplitB(fw::ReplaceAllB(bytes.substr(start), "\n", "\r"), "\r")) {
        if (line.find("CreationDate") != std::string::npos) continue;
        if (line.rfind("%%vrx ", 0) == 0) {
            if (d.design.size() < 11) d.design.push_back(line);
            continue;
        }
        d.drawing += line + "\r";
    }
    return d;
}

std::string quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

struct Case {
    std::string templateName;  // its family is the new document's
    std::string codeType;
    std::string data;
    std::string magnification;
    std::string format;  // as the decoders name it
};

class KeyboardDesign : public ::testing::Test {
protected:
    std::string dir;
    std::vector<std::string> offered;  // the file types of the save dialogs
    std::string next;                  // the file the next save dialog gives

    void SetUp() override {
        dir = vrxtest::scratchDir("keyboard_design");
        fw::setViewsEnabled(true);
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::setFileChooser([this](const fw::FileDialogRequest& r) -> std::optional<fw::FolderItem> {
            if (r.kind != fw::FileDialogRequest::Kind::Save || next.empty()) return std::nullopt;
            offered.push_back(r.fileTypes.empty() ? std::string() : r.fileTypes.front());
            return fw::FolderItem(std::exchange(next, std::string()));
        });
        // As the program starts: its menu bar, then the start-up.
        APP::buildMenuBar();
        APP::myInstallDocumentMenuHandlers();
        APP::installMenuHandlers();
        ui::installHosts();
        APP::OpenZero();
    }
    void TearDown() override {
        fw::setFileChooser(nullptr);
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
        fw::setViewsEnabled(false);
    }

    // The design of one case, from the keys.
    void byKeys(const Case& c, const std::string& eps, const std::string& jpg) {
        const auto& templates = TemplatesModule::theTemplateFiles;
        const auto listed = std::find_if(templates.begin(), templates.end(),
                                         [&](const fw::FolderItem& f) { return f.Name() == c.templateName; });
        ASSERT_NE(listed, templates.end()) << c.templateName << " is not in the Templates menu";
        ASSERT_TRUE(vrxtest::waitUntil([] { return CodeWindow::exists() && QApplication::activeWindow() != nullptr; }));

        // Alt+T opens the Templates menu at its first template.
        press(Qt::Key_T, Qt::AltModifier);
        ASSERT_TRUE(vrxtest::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        for (auto i = templates.begin(); i != listed; ++i) press(Qt::Key_Down);
        press(Qt::Key_Return);
        ASSERT_TRUE(vrxtest::waitUntil([&] {
            return CodeWindow::exists() && CodeWindow::instance().title() == c.templateName &&
                   activeIs(CodeWindow::instance());
        }));

        // Ctrl+N: the selector comes up with the template's family, its list
        // has the keys.
        press(Qt::Key_N, Qt::ControlModifier);
        ASSERT_TRUE(vrxtest::waitUntil([] {
            return BCSelWindow::exists() && BCSelWindow::instance().visible() && activeIs(BCSelWindow::instance()) &&
                   focusIs(BCSelWindow::instance().CodeTypeList);
        }));
        fw::ListBox& list = BCSelWindow::instance().CodeTypeList;
        int64_t row = -1;
        for (int64_t r = 0; r < list.rowCount(); ++r)
            if (list.cell(r, 0) == c.codeType) row = r;
        ASSERT_GE(row, 0) << c.codeType << " is not listed";
        for (int i = 0; i < 64 && list.listIndex() != row; ++i)
            press(list.listIndex() < row ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(list.listIndex(), row);
        press(Qt::Key_Return);
        ASSERT_TRUE(vrxtest::waitUntil([&] {
            return CodeWindow::exists() && activeIs(CodeWindow::instance()) &&
                   focusIs(CodeWindow::instance().DataField) && Module1::CodeTypeName == c.codeType;
        }));

        // The data, drawn with Return.
        press(Qt::Key_A, Qt::ControlModifier);
        type(c.data);
        press(Qt::Key_Return);
        ASSERT_TRUE(vrxtest::waitUntil([&] {
            return CodeWindow::instance().DataField.text() == c.data && Module1::SavePrintEnabled;
        })) << "the data was not drawn";

        // Settings > Dimensions brings the settings palette; Tab reaches the
        // magnification, which Return takes.
        press(Qt::Key_S, Qt::AltModifier);
        ASSERT_TRUE(vrxtest::waitUntil([] { return QApplication::activePopupWidget() != nullptr; }));
        press(Qt::Key_I);
        WindowTwo& palette = Module1::Window2();
        ASSERT_TRUE(vrxtest::waitUntil([&] { return activeIs(palette); })) << "the palette has not the keys";
        for (int i = 0; i < 16 && !focusIs(palette.MagField); ++i) press(Qt::Key_Tab);
        ASSERT_TRUE(focusIs(palette.MagField));
        press(Qt::Key_A, Qt::ControlModifier);
        type(c.magnification);
        press(Qt::Key_Return);
        ASSERT_TRUE(vrxtest::waitUntil([&] {
            return Module1::mag == fw::Val(c.magnification) && Module1::SavePrintEnabled;
        })) << "the magnification was not drawn";

        // Ctrl+S in the palette saves the document.
        next = eps;
        press(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(vrxtest::waitUntil([&] { return fs::exists(eps); })) << "Ctrl+S saved nothing";

        // Ctrl+J asks for the export's resolution and quality; Return is OK.
        press(Qt::Key_J, Qt::ControlModifier);
        ASSERT_TRUE(vrxtest::waitUntil([] {
            // Return goes where the keys are: a field of the dialog's own.
            const QWidget* f = QApplication::focusWidget();
            return jpegWindow::exists() && jpegWindow::instance().visible() && activeIs(jpegWindow::instance()) &&
                   f != nullptr && f->window() == fw::qt::widgetOf(jpegWindow::instance());
        })) << "Ctrl+J showed no JPEG dialog with the keys";
        next = jpg;
        press(Qt::Key_Return);
        ASSERT_TRUE(vrxtest::waitUntil([&] { return fs::exists(jpg); })) << "the JPEG dialog's OK exported nothing";
        // The keys go back to the palette they came from.
        EXPECT_TRUE(vrxtest::waitUntil([&] { return activeIs(palette) && focusIs(palette.MagField); }))
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "no window")
            << " has the keys";
        EXPECT_EQ(offered, (std::vector<std::string>{"VRX4 EPS (*.EPS)", "VRX4 JPG (*.JPG)"}));
        offered.clear();
    }

    // The same design, from a script.
    void byScript(const Case& c, const std::string& eps, const std::string& jpg) {
        // File > New keeps the settings of the document before; a script's
        // "new" starts from the factory's: the script takes the template's
        // settings by opening it.
        const std::vector<std::string> lines = {
            "open " + quoted(fw::SpecialFolder::Templates().Child(c.templateName).NativePath()),
            "set pTNm " + quoted(c.codeType),
            "set pCdt " + quoted(c.data),
            "set pMag " + c.magnification,
            "save " + quoted(eps),
            "jpeg " + quoted(jpg)};
        for (const std::string& line : lines) {
            std::string why;
            const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), dir, &why);
            ASSERT_TRUE(event) << line << ": " << why;
            const fw::LocalReply r = AEModule::myServeMessage(AEModule::myWriteMessage(*event));
            ASSERT_TRUE(r.ok) << line << ": " << r.text;
        }
    }
};

TEST_F(KeyboardDesign, AWholeDesignFromTheKeysIsTheDesignAScriptMakes) {
    // The keys follow the platform's focus and activation, which the windows
    // of the tests before leave behind.
    if (vrxtest::ranInAFreshProcess()) return;
    const Case cases[] = {
        {"Code 128 Stock & Shelf.eps", "GS1-128", "0109501101530003", "80", "Code128"},
        {"QR Code Link.eps", "QR Code", "https://example.com/vrx", "150", "QRCode"},
    };
    fs::create_directories(dir + "/keys");
    fs::create_directories(dir + "/script");
    // Every design from the keys first: the script's documents take no keys.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].codeType);
        const std::string name = std::to_string(i);
        byKeys(cases[i], dir + "/keys/" + name + ".eps", dir + "/keys/" + name + ".jpg");
        if (HasFatalFailure()) return;
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.codeType);
        const std::string name = std::to_string(i);
        byScript(c, dir + "/script/" + name + ".eps", dir + "/script/" + name + ".jpg");
        if (HasFatalFailure()) return;
        const Document keys = documentOf(dir + "/keys/" + name + ".eps");
        const Document script = documentOf(dir + "/script/" + name + ".eps");
        ASSERT_FALSE(keys.drawing.empty());
        EXPECT_EQ(keys.design, script.design);
        EXPECT_TRUE(keys.drawing == script.drawing)
            << "the drawings differ from character "
            << std::mismatch(keys.drawing.begin(), keys.drawing.end(), script.drawing.begin(), script.drawing.end())
                       .first -
                   keys.drawing.begin();
        const QImage keysJPEG(QString::fromStdString(dir + "/keys/" + name + ".jpg"));
        const QImage scriptJPEG(QString::fromStdString(dir + "/script/" + name + ".jpg"));
        ASSERT_FALSE(keysJPEG.isNull());
        EXPECT_EQ(keysJPEG.size(), scriptJPEG.size());
        EXPECT_TRUE(keysJPEG == scriptJPEG) << "the JPEG pictures differ";
        EXPECT_TRUE(vrxtest::decodeCheck(dir + "/keys/" + name + ".jpg", c.data, c.format));
    }
}

}  // namespace
