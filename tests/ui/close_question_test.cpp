// Closing the code window with unsaved changes asks first, on a real display:
// a child process of this test program runs under a virtual X server, types
// data, chooses File > Close, and presses one of the real buttons of the sheet
// that comes down over the code window.
// Save writes the document and closes, Don't Save closes without writing, Cancel
// keeps the window and its palettes. Data that cannot be drawn yet is asked about
// like any other change.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRect>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/menu.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "support/session_bus.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"
#include "support/wait.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Where the sheet was, as it was answered: on the code window, modal to it
// alone, with the palettes still showing.
struct SheetSeen {
    QRect sheet, codeWindow;
    bool onCodeWindow = false, windowModal = false, palettesShown = false;
};
SheetSeen seen;

QWidget* topLevelNamed(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name && top->isVisible()) return top;
    return nullptr;
}

// Presses the button of that caption on the caution's sheet once it is up.
void pressWhenShown(const QString& caption, int* questions) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, caption, questions] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() != "UnsavedCaution" || !top->isVisible()) continue;
            for (QPushButton* b : top->findChildren<QPushButton*>()) {
                if (b->text().remove('&') != caption || !b->isVisible()) continue;
                QWidget* code = topLevelNamed("CodeWindow");
                seen.sheet = top->geometry();
                seen.codeWindow = code ? code->geometry() : QRect();
                seen.onCodeWindow = code && top->parentWidget() == code;
                seen.windowModal = top->windowModality() == Qt::WindowModal;
                seen.palettesShown = topLevelNamed("WindowTwo") && topLevelNamed("WindowThree");
                ++*questions;
                timer->stop();
                b->click();
                return;
            }
        }
    });
    timer->start(50);
}

TEST(CloseQuestion, Child) {
    const char* answer = std::getenv("VRX_CLOSE_ANSWER");
    const char* dir = std::getenv("VRX_CLOSE_DIR");
    if (!answer || !dir) GTEST_SKIP() << "run by CloseQuestion.EachAnswerDoesWhatItSays";
    const std::string file = std::string(dir) + "/closed.eps";
    fw::setViewsEnabled(true);
    fw::setFileChooser(
        [&](const fw::FileDialogRequest&) { return std::optional<fw::FolderItem>(fw::FolderItem(file)); });
    int questions = 0;
    APP::buildMenuBar();
    APP::myInstallDocumentMenuHandlers();
    APP::installMenuHandlers();
    APP::OpenZero();
    ASSERT_TRUE(vrxtest::waitUntil([] { return topLevelNamed("CodeWindow") != nullptr; }));
    ASSERT_TRUE(CodeWindow::exists());
    const bool drawable = std::string(std::getenv("VRX_CLOSE_DATA") ? std::getenv("VRX_CLOSE_DATA") : "") != "short";
    CodeWindow::instance().DataField.setText(drawable ? "4006381333931" : "400638");
    ASSERT_EQ(CodeWindow::instance().DrawButton.enabled(), drawable);
    ASSERT_FALSE(Module1::HasSavedFile);
    pressWhenShown(QString::fromUtf8(answer), &questions);
    EXPECT_TRUE(fw::dispatchMenu("FileClose"));
    EXPECT_EQ(questions, 0) << "the sheet does not hold up File > Close";
    // Answered, and for Save and Don't Save the window gone: waited for, not
    // timed (a busy machine takes its time).
    const std::string a = answer;
    EXPECT_TRUE(vrxtest::waitUntil([&] { return questions > 0 && (a == "Cancel" || !Module1::CodeWindowExists); }));
    fw::collectClosedWindows();
    EXPECT_EQ(questions, 1) << "one question, answered " << answer;
    EXPECT_TRUE(seen.onCodeWindow) << "the question hangs on the code window";
    EXPECT_TRUE(seen.windowModal) << "it holds up the code window only";
    EXPECT_TRUE(seen.palettesShown) << "the palettes stay while it is asked";
    EXPECT_LE(std::abs(seen.sheet.center().x() - seen.codeWindow.center().x()), 1)
        << "across the middle of the code window";
    EXPECT_GE(seen.sheet.top(), seen.codeWindow.top());
    EXPECT_LE(seen.sheet.top(), seen.codeWindow.top() + 60) << "at its top, not somewhere else on the screen";
    if (a == "Cancel") {
        ASSERT_TRUE(CodeWindow::exists());
        EXPECT_TRUE(CodeWindow::instance().visible());
        EXPECT_TRUE(Module1::Window2().visible()) << "the palettes are still there";
        EXPECT_EQ(Module1::theWindowStat, 0);
        EXPECT_FALSE(fs::exists(file));
    } else {
        EXPECT_FALSE(Module1::CodeWindowExists);
        EXPECT_FALSE(CodeWindow::exists() && CodeWindow::instance().visible());
        EXPECT_EQ(fs::exists(file), a == "Save");
    }
    fw::destroyAllWindows();
}

TEST(CloseQuestion, EachAnswerDoesWhatItSays) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run here";
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // The child's windows get a session bus, as on a desktop.
    vrxtest::SessionBus bus;
    if (const std::string why = bus.start(); !why.empty()) GTEST_SKIP() << why;
    const struct {
        const char* answer;
        const char* data;
        bool written;
    } cases[] = {{"Save", "", true}, {"Don't Save", "", false}, {"Cancel", "", false}, {"Cancel", "short", false}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " " + c.data);
        const std::string dir = vrxtest::scratchDir("close-question-" + std::to_string(n++));
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (v.rfind("QT_QPA_PLATFORM=", 0) != 0 && v.rfind("DISPLAY=", 0) != 0) env.push_back(v);
        }
        env = bus.into(std::move(env));
        env.push_back("QT_QPA_PLATFORM=xcb");
        env.push_back(std::string("VRX_CLOSE_ANSWER=") + c.answer);
        env.push_back(std::string("VRX_CLOSE_DATA=") + c.data);
        env.push_back("VRX_CLOSE_DIR=" + dir);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string xvfb = "xvfb-run", autoServer = "-a", filter = "--gtest_filter=CloseQuestion.Child";
        std::string selfCopy = self;
        char* argv[] = {xvfb.data(), autoServer.data(), selfCopy.data(), filter.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawnp(&pid, "xvfb-run", nullptr, nullptr, argv, envp.data()), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed";
        EXPECT_EQ(fs::exists(dir + "/closed.eps"), c.written);
    }
}

}  // namespace
