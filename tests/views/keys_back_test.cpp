// Where the keys go when a dialog closes: back to the window it was opened
// from, at the control the user was in. The dialogs are Qt's own file dialogs
// and message boxes, answered as a user answers them, and the program's
// Preferences and About box, which put the palettes away while they are up.
// The keys go in as the window system hands them over, through the menus'
// shortcuts first (QTest).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <QWidget>

#include <filesystem>
#include <string>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/qt/qt_views.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "support/fresh_process.h"
#include "support/wait.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/ExportDialogs.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "views/window_scenes.h"

namespace fs = std::filesystem;

namespace {

void press(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), k, m);
    fw::processEvents(20);
}

bool activeIs(const fw::Window& w) {
    return fw::qt::widgetOf(w) != nullptr && QApplication::activeWindow() == fw::qt::widgetOf(w);
}
bool focusIs(const fw::Control& c) {
    return fw::qt::widgetOf(c) != nullptr && QApplication::focusWidget() == fw::qt::widgetOf(c);
}
// A control of the window has the keys.
bool keysIn(const fw::Window& w) {
    const QWidget* f = QApplication::focusWidget();
    return f != nullptr && fw::qt::widgetOf(w) != nullptr && f->window() == fw::qt::widgetOf(w);
}
std::string whoHasTheKeys() {
    const QWidget* w = QApplication::activeWindow();
    const QWidget* f = QApplication::focusWidget();
    return (w ? w->objectName().toStdString() : "no window") + ", " +
           (f ? f->metaObject()->className() + std::string(" ") + f->objectName().toStdString() : "no control");
}

// What the program told the user, every message answered so far: a file not
// written says why.
std::string said() {
    std::string all;
    for (const fw::MessageDialog& m : fw::shownMessages()) all += "\"" + m.message + "\" ";
    return all.empty() ? std::string("no message") : "the program said: " + all;
}

// The next dialog of Qt's own that shows is answered as the user answers it:
// a file dialog with `file` (an empty one is cancelled), a message box with
// its default button.
void answerNextDialog(const std::string& file) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, file] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            if (auto* d = qobject_cast<QFileDialog*>(w)) {
                poll->deleteLater();
                poll->stop();
                if (file.empty()) {
                    d->reject();
                } else {
                    // selectFile leaves the name field as it is once the field
                    // has the keys, as it has as soon as the dialog is active:
                    // the name is typed into it, as the user types it.
                    d->selectFile(QString::fromStdString(file));
                    if (auto* name = d->findChild<QLineEdit*>("fileNameEdit"))
                        name->setText(QString::fromStdString(file));
                    static_cast<QDialog*>(d)->accept();
                }
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->defaultButton()) {
                poll->deleteLater();
                poll->stop();
                box->defaultButton()->click();
                return;
            }
        }
    });
    poll->start(10);
}

class KeysBack : public ::testing::Test {
protected:
    void SetUp() override {
        vrxtest::scenes::windowsUp();
        ASSERT_TRUE(vrxtest::waitUntil([] { return QApplication::activeWindow() != nullptr; }));
    }
    void TearDown() override { vrxtest::scenes::windowsDown(); }
    // The user in `window`, at `control`.
    static void into(fw::Window& window, fw::Control& control) {
        window.Activate();
        control.SetFocus();
        ASSERT_TRUE(vrxtest::waitUntil([&] { return activeIs(window) && focusIs(control); })) << whoHasTheKeys();
    }
};

// Every dialog opened from the settings palette gives the keys back to its
// field, also a file dialog that opens as the JPEG or TIFF export's settings
// close: no window is active then under a window manager, and the keys went to
// the code window.
TEST_F(KeysBack, ADialogOpenedFromAPaletteGivesTheKeysBackToItsField) {
    if (vrxtest::ranInAFreshProcess()) return;
    const std::string dir = vrxtest::scratchDir("keys_back");
    struct Case {
        const char* what;
        Qt::Key key;       // with Ctrl
        bool settings;     // the export's settings first, taken with Return
        const char* file;  // the file dialog's answer; none: cancelled
    };
    const Case cases[] = {
        {"Save", Qt::Key_S, false, "a.eps"},
        {"Export JPEG", Qt::Key_J, true, "a.jpg"},
        {"Export TIFF", Qt::Key_T, true, "a.tif"},
        {"Export PDF", Qt::Key_P, false, "a.pdf"},
        {"Open", Qt::Key_O, false, ""},
    };
    WindowTwo& palette = Module1::Window2();
    fw::clearShownMessages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        into(palette, palette.MagField);
        if (HasFatalFailure()) return;
        const std::string file = *c.file ? dir + "/" + c.file : "";
        answerNextDialog(file);
        press(c.key, Qt::ControlModifier);
        if (c.settings) {
            // Return goes where the keys are: the dialog must have them, at a
            // field of its own, not only be the active window.
            ASSERT_TRUE(vrxtest::waitUntil([] {
                fw::Window* w = fw::frontWindow();
                return w && (w->name() == "jpegWindow" || w->name() == "tiffWindow") && activeIs(*w) && keysIn(*w);
            })) << whoHasTheKeys() + " has the keys";
            press(Qt::Key_Return);
        }
        if (!file.empty())
            ASSERT_TRUE(vrxtest::waitUntil([&] { return fs::exists(file); })) << "nothing written; " << said();
        EXPECT_TRUE(vrxtest::waitUntil([&] { return activeIs(palette) && focusIs(palette.MagField); }))
            << whoHasTheKeys() << " has the keys";
        EXPECT_EQ(fw::frontWindow(), &palette);
    }

    // A message that comes as a dialog of the program closes, before any
    // other window is active.
    into(palette, palette.MagField);
    press(Qt::Key_J, Qt::ControlModifier);
    ASSERT_TRUE(vrxtest::waitUntil([] { return jpegWindow::exists() && activeIs(jpegWindow::instance()); }));
    jpegWindow::instance().Close();
    fw::setMessageAnswerer(nullptr);
    answerNextDialog("");
    fw::MsgBox("Done.");
    EXPECT_TRUE(vrxtest::waitUntil([&] { return activeIs(palette) && focusIs(palette.MagField); }))
        << whoHasTheKeys() << " has the keys";
}

// The Preferences and the About box put the palettes away while they are up;
// as they go, the keys go back to the window they were opened from, at the
// control the user was in, not to the palette shown again last.
TEST_F(KeysBack, PreferencesAndTheAboutBoxGiveTheKeysBackWhereTheyWere) {
    if (vrxtest::ranInAFreshProcess()) return;
    struct Closer {
        const char* what;
        bool (*command)();
        Qt::Key key;
    };
    const Closer closers[] = {
        {"Preferences, Escape", &APP::_SettingsPreferences_Action, Qt::Key_Escape},
        {"Preferences, Return", &APP::_SettingsPreferences_Action, Qt::Key_Return},
        {"About, Escape", &APP::_AboutMenuItem_Action, Qt::Key_Escape},
    };
    CodeWindow& code = CodeWindow::instance();
    WindowTwo& settings = Module1::Window2();
    WindowThree& text = Module1::Window3();
    const std::pair<fw::Window*, fw::Control*> openers[] = {
        {&code, &code.DataField}, {&settings, &settings.MagField}, {&text, &text.FontMenu}};
    for (const auto& opener : openers)
        for (const Closer& c : closers) {
            // Plain names: clang 14, which builds the sanitized suite, cannot capture a
            // structured binding in a lambda.
            fw::Window* const window = opener.first;
            fw::Control* const control = opener.second;
            SCOPED_TRACE(window->name() + " " + control->name() + ", " + c.what);
            into(*window, *control);
            if (HasFatalFailure()) return;
            ASSERT_TRUE(c.command());
            ASSERT_TRUE(vrxtest::waitUntil([] {
                return fw::frontWindow() && QApplication::activeWindow() == fw::qt::widgetOf(*fw::frontWindow());
            }));
            ASSERT_FALSE(settings.visible());
            press(c.key);
            ASSERT_TRUE(vrxtest::waitUntil([&] { return settings.visible() && text.visible(); }));
            EXPECT_TRUE(vrxtest::waitUntil([&] { return activeIs(*window) && focusIs(*control); }))
                << whoHasTheKeys() << " has the keys";
            EXPECT_EQ(fw::frontWindow(), window);
            EXPECT_EQ(window->focus(), control);
        }
}

}  // namespace
