// The Qt views on the offscreen platform: user input reaches the model through its
// setters (one event), code changes reach the widget without a second event.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <functional>
#include <cstdio>
#include <QTreeView>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/control.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/graphics.h"
#include "framework/hooks.h"
#include "framework/menu.h"
#include "framework/qt/qt_views.h"
#include "framework/timer.h"
#include "framework/viewhold.h"
#include "framework/views.h"
#include "framework/window.h"
#include "support/wait.h"
#include "support/fresh_process.h"

namespace {

struct CodeForm : fw::Window {
    fw::TextField DataField{this, "DataField"};
    fw::CheckBox Check{this, "Check"};
    fw::PopupMenu Format{this, "Format"};
    fw::PushButton DrawButton{this, "DrawButton"};
    fw::Canvas Display{this, "Display"};
    int textChanges = 0, checks = 0, formats = 0, draws = 0, paints = 0;

    CodeForm() : fw::Window("CodeForm") {
        visibleAtOpen = false;
        setBounds(50, 50, 420, 260);
        DataField.setBounds(60, 20, 250, 22);
        Check.setBounds(20, 60, 120, 20);
        Format.setBounds(20, 90, 120, 22);
        DrawButton.setBounds(320, 20, 70, 22);
        Display.setBounds(0, 130, 420, 130);
        for (const char* r : {"Free-form", "URL", "Bookmark"}) Format.addRow(r);
        Format.setListIndex(0);
        DataField.TextChange = [this] { ++textChanges; };
        Check.Action = [this] { ++checks; };
        Format.Change = [this] { ++formats; };
        DrawButton.Action = [this] { ++draws; };
        Display.Paint = [this](fw::Graphics& g) {
            ++paints;
            g.FillRect(0, 0, 10, 10);
        };
    }
};

class Views : public ::testing::Test {
protected:
    void SetUp() override { fw::setViewsEnabled(true); }
    void TearDown() override { fw::setViewsEnabled(false); }
};

void type(QWidget* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

TEST_F(Views, TypingFiresTheModelsChangeOnceAndCodeUpdatesTheWidgetSilently) {
    CodeForm f;
    f.Show();
    auto* edit = qobject_cast<QLineEdit*>(fw::qt::widgetOf(f.DataField));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->geometry(), QRect(60, 20, 250, 22));

    type(edit, Qt::Key_4, "4");
    EXPECT_EQ(f.DataField.text(), "4");
    EXPECT_EQ(edit->text(), "4");
    EXPECT_EQ(f.textChanges, 1) << "one key, one change";
    EXPECT_EQ(f.focus(), &f.DataField) << "typing into a field gives it the focus";

    f.DataField.setText("400638133393");
    EXPECT_EQ(edit->text(), "400638133393");
    EXPECT_EQ(f.textChanges, 2) << "the code's own change, and no echo from the widget";

    // A refused key reaches neither the model nor the widget.
    f.DataField.KeyDown = [](int key) { return key == 'x'; };
    type(edit, Qt::Key_X, "x");
    EXPECT_EQ(edit->text(), "400638133393");
    EXPECT_EQ(f.textChanges, 2);
    type(edit, Qt::Key_1, "1");
    EXPECT_EQ(f.DataField.text(), "4006381333931");
    type(edit, Qt::Key_Backspace, "");
    EXPECT_EQ(f.DataField.text(), "400638133393");
    EXPECT_EQ(f.textChanges, 4);

    // Return presses the default button.
    f.DrawButton.setDefault(true);
    type(edit, Qt::Key_Return, "\r");
    EXPECT_EQ(f.draws, 1);
}

// A drawing pass holds the views' updates and lets the events in as it goes:
// keys typed meanwhile must land in order, where the model's caret stands,
// not where the widget (not yet brought up to date) still shows it.
TEST_F(Views, KeysTypedWhileTheViewsAreHeldArriveInOrder) {
    CodeForm f;
    f.Show();
    auto* edit = qobject_cast<QLineEdit*>(fw::qt::widgetOf(f.DataField));
    ASSERT_NE(edit, nullptr);
    type(edit, Qt::Key_B, "B");
    {
        const fw::ViewUpdateHold pass;
        const QString typed = "est before 12/2026";
        for (QChar c : typed) type(edit, c.toUpper().unicode(), QString(c));
    }
    EXPECT_EQ(f.DataField.text(), "Best before 12/2026");
    EXPECT_EQ(edit->text(), "Best before 12/2026");
    EXPECT_EQ(edit->cursorPosition(), 19);
}

TEST_F(Views, ButtonsAndMenusOfTheUserGoThroughTheModel) {
    CodeForm f;
    f.Show();
    auto* check = qobject_cast<QCheckBox*>(fw::qt::widgetOf(f.Check));
    ASSERT_NE(check, nullptr);
    check->click();
    EXPECT_TRUE(f.Check.value());
    EXPECT_EQ(f.checks, 1);
    f.Check.setValue(false);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(f.checks, 2);

    auto* combo = qobject_cast<QComboBox*>(fw::qt::widgetOf(f.Format));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    emit combo->activated(2);  // what a user's choice emits
    EXPECT_EQ(f.Format.listIndex(), 2);
    EXPECT_EQ(f.formats, 1);
    f.Format.setListIndex(-1);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(f.formats, 2);

    auto* button = qobject_cast<QPushButton*>(fw::qt::widgetOf(f.DrawButton));
    f.DrawButton.setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    f.DrawButton.setEnabled(true);
    button->click();
    EXPECT_EQ(f.draws, 1);
    f.DrawButton.setVisible(false);
    EXPECT_TRUE(button->isHidden());
}

TEST_F(Views, CanvasPaintsThroughTheModelAndWindowsFollowTheirModel) {
    CodeForm f;
    f.setTitle("Untitled");
    f.Show();
    QWidget* top = fw::qt::widgetOf(f);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->windowTitle(), "Untitled");
    EXPECT_TRUE(top->isVisible());
    fw::qt::widgetOf(f.Display)->grab();
    EXPECT_GE(f.paints, 1);
    f.Hide();
    EXPECT_FALSE(top->isVisible());
    f.Show();
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(f.Close());
    EXPECT_FALSE(top->isVisible());
}

// A form shown whose display paints a square of `ink`, and counts its paints.
struct InkForm : CodeForm {
    fw::Color ink = fw::colors::Black;
    InkForm() {
        Display.Paint = [this](fw::Graphics& g) {
            ++paints;
            g.ForeColor = ink;
            g.FillRect(0, 0, 10, 10);
        };
        Show();
    }
};

// A canvas the window system asks to paint while a change holds the views
// (a drawing pass yields to the events as it goes) shows the picture it
// showed last, without asking the model: its pictures are half made anew.
// Once the hold ends it is painted afresh, with what the change made. A
// canvas of another size meanwhile has no last picture to show and paints.
TEST_F(Views, ACanvasPaintedDuringAHoldShowsItsLastPictureAndIsPaintedAfterIt) {
    // The platform's focus, activation and painting of this process carry over
    // from the windows of the tests before (a run twice over shows it).
    if (vrxtest::ranInAFreshProcess()) return;
    InkForm f;
    fw::Color& ink = f.ink;
    QWidget* display = fw::qt::widgetOf(f.Display);
    ASSERT_NE(display, nullptr);
    auto shown = [&] { return display->grab().toImage().pixelColor(4, 4); };
    EXPECT_EQ(shown(), QColor(0, 0, 0));
    const int before = f.paints;
    {
        const fw::ViewUpdateHold pass;
        ink = fw::Color(200, 30, 30);
        EXPECT_EQ(shown(), QColor(0, 0, 0)) << "the half made change reached the screen";
        EXPECT_EQ(f.paints, before) << "the model was asked to paint during the hold";
    }
    EXPECT_TRUE(vrxtest::waitUntil([&] { return f.paints > before; })) << "the canvas was not painted after the hold";
    EXPECT_EQ(shown(), QColor(200, 30, 30)) << "the change was not painted once the hold ended";

    const int now = f.paints;
    {
        const fw::ViewUpdateHold pass;
        display->resize(display->width() - 20, display->height());
        ink = fw::Color(30, 30, 200);
        EXPECT_EQ(shown(), QColor(30, 30, 200));
        EXPECT_GT(f.paints, now) << "a canvas of a new size showed a picture of the old one";
    }
    EXPECT_TRUE(f.Close());
}

// A script's events hold the views at the screen's pace: a burst of events,
// each changing the display and the data field in a turn of the event loop of
// its own, paints the display at most once a frame, not once an event, and
// once the events pause the windows show the last one's outcome.
TEST_F(Views, EventsFasterThanTheScreenArePaintedAtItsPaceAndTheLastIsShown) {
    if (vrxtest::ranInAFreshProcess()) return;
    InkForm f;
    fw::Color& ink = f.ink;
    QWidget* display = fw::qt::widgetOf(f.Display);
    auto* edit = qobject_cast<QLineEdit*>(fw::qt::widgetOf(f.DataField));
    ASSERT_TRUE(display && edit);
    ASSERT_TRUE(vrxtest::waitUntil([&] { return f.paints > 0; }));
    const QScreen* screen = display->screen();
    const double frameMs = screen && screen->refreshRate() >= 10 ? 1000 / screen->refreshRate() : 16;
    const int before = f.paints;
    const auto begun = std::chrono::steady_clock::now();
    constexpr int kEvents = 200;
    for (int i = 1; i <= kEvents; ++i) {
        {
            const fw::ViewUpdateHold event(fw::ViewUpdateHold::Pace::ScreenPace);
            ink = fw::Color(uint8_t(i), 30, 30);
            f.DataField.setText(std::to_string(i));
            f.Display.Refresh();
        }
        fw::processEvents();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
    const int painted = f.paints - before;
    EXPECT_LE(painted, int(ms / frameMs) + 3) << kEvents << " events in " << ms << " ms";
    EXPECT_LT(painted, kEvents / 2) << "a paint for each event";
    EXPECT_TRUE(vrxtest::waitUntil([&] {
        return edit->text() == QString::number(kEvents) &&
               display->grab().toImage().pixelColor(4, 4) == QColor(kEvents, 30, 30);
    })) << "the last event's outcome was not shown once the events paused";
    EXPECT_TRUE(f.Close());
}

TEST_F(Views, NoWidgetsWithoutViews) {
    fw::setViewsEnabled(false);
    CodeForm f;
    f.Show();
    EXPECT_EQ(fw::qt::widgetOf(f), nullptr);
    EXPECT_EQ(fw::qt::widgetOf(f.DataField), nullptr);
    f.DataField.setText("a");
    EXPECT_EQ(f.textChanges, 1);
}

// A window with one text area of a line's height.
struct AreaForm : fw::Window {
    fw::TextArea Area{this, "Area"};
    AreaForm() : fw::Window("AreaForm") {
        visibleAtOpen = false;
        setBounds(50, 50, 420, 120);
        Area.setBounds(20, 20, 250, 22);
    }
};

// A text area scrolled down to the caret at the end of a long text shows the
// next, shorter text from its top: the scroll place is the old text's.
TEST_F(Views, AReplacedTextShowsFromItsTop) {
    AreaForm f;
    f.Area.scrollbarVertical = false;
    f.Show();
    auto* edit = qobject_cast<QPlainTextEdit*>(fw::qt::widgetOf(f.Area));
    ASSERT_NE(edit, nullptr);
    auto lineInView = [&] { return edit->cursorForPosition(QPoint(2, 2)).block().text().toStdString(); };
    f.Area.setText("one\rtwo\rthree\rfour\rfive");
    QApplication::processEvents();
    EXPECT_EQ(lineInView(), "five") << "the caret at the end is in view";
    f.Area.setText("ABC123");
    QApplication::processEvents();
    EXPECT_EQ(edit->verticalScrollBar()->value(), 0);
    EXPECT_EQ(lineInView(), "ABC123");
}

// A new text takes nothing from the text it replaces: not the face a run of
// the old text had, not an undo step, and the caret goes where the model puts
// it. The field replaces its text in one edit, without a format of its own.
TEST_F(Views, AReplacedTextTakesNoFaceOrUndoFromTheTextBefore) {
    AreaForm f;
    f.Show();
    auto* edit = qobject_cast<QPlainTextEdit*>(fw::qt::widgetOf(f.Area));
    ASSERT_NE(edit, nullptr);
    // The faces the widget gives characters from..to of its text.
    auto faces = [&](int from, int to) {
        QStringList all;
        for (int i = from; i < to; ++i) {
            QTextCursor c(edit->document());
            c.setPosition(i + 1);
            all << c.charFormat().fontFamilies().toStringList().join("/");
        }
        return all;
    };
    f.Area.setText("AB");
    f.Area.setFontAt(1, "Courier");
    QApplication::processEvents();
    ASSERT_EQ(edit->toPlainText(), "AB");
    ASSERT_FALSE(faces(1, 2).join("").isEmpty()) << "the run in another face has it";
    const QString areaFace = faces(0, 1).join("");
    ASSERT_NE(faces(1, 2).join(""), areaFace);

    // The model gives a replaced text the face of its first character.

    f.Area.setText("xyz");
    f.Area.setSelStart(3);
    QApplication::processEvents();
    EXPECT_EQ(edit->toPlainText(), "xyz");
    for (const QString& face : faces(0, 3)) EXPECT_TRUE(face.isEmpty() || face == areaFace) << face.toStdString();
    EXPECT_FALSE(edit->document()->isUndoAvailable());
    EXPECT_EQ(edit->textCursor().position(), 3);
    // Typed after that, the text is the model's.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QApplication::sendEvent(edit, &press);
    QApplication::processEvents();
    EXPECT_EQ(f.Area.text(), "xyzq");
}

// Windows are placed on the real screen while they are shown; without views a
// fixed screen, and a test's own through the hook.
TEST_F(Views, TheScreenIsTheMainScreensUsableArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    fw::ScreenSize s = fw::mainScreenSize();
    EXPECT_EQ(s.width, area.width());
    EXPECT_EQ(s.height, area.height());
    fw::setViewsEnabled(false);
    s = fw::mainScreenSize();
    EXPECT_EQ(s.width, 1920);
    EXPECT_EQ(s.height, 1080);
    fw::hooks::screenSize = [] { return std::pair<int64_t, int64_t>(1440, 900); };
    s = fw::mainScreenSize();
    EXPECT_EQ(s.width, 1440);
    EXPECT_EQ(s.height, 900);
    fw::hooks::screenSize = nullptr;
}

TEST_F(Views, MenuBarShowsTheModelAndDispatches) {
    fw::MenuItem& bar = fw::app().menuBar;
    bar.removeAll();
    fw::MenuItem& file = bar.append("FileMenu", "&File");
    file.append("FileQuit", "Quit", "Q").autoEnable = true;
    int quits = 0;
    fw::app().MenuHandlers["FileQuit"] = [&](int) {
        ++quits;
        return true;
    };
    CodeForm f;
    f.Show();
    QMenuBar* mb = fw::qt::menuBarOf(f);
    ASSERT_NE(mb, nullptr);
    ASSERT_EQ(mb->actions().size(), 1);
    QMenu* menu = mb->actions().at(0)->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* quit = menu->actions().at(0);
    EXPECT_EQ(quit->text(), "Quit");
    EXPECT_EQ(quit->shortcut(), QKeySequence("Ctrl+Q"));
    quit->trigger();
    EXPECT_EQ(quits, 1);
    fw::app().MenuHandlers.clear();
    bar.removeAll();
}

TEST_F(Views, ListCellsPaintThroughTheModelAndChecksFlipOnce) {
    CodeForm f;
    fw::ListBox list(&f, "Colors");
    list.setBounds(10, 10, 200, 100);
    list.setColumnCount(2);
    list.setCheckColumn(0, true);
    list.addRow(std::vector<std::string>{"", "Black"});
    list.addRow(std::vector<std::string>{"", "Cyan"});
    int painted = 0, actions = 0;
    list.CellBackgroundPaint = [&](fw::Graphics& g, int64_t, int) {
        ++painted;
        g.FillRect(0, 0, 5, 5);
        return true;
    };
    list.CellAction = [&](int64_t, int) { ++actions; };
    f.Show();
    auto* tree = qobject_cast<QTreeWidget*>(fw::qt::widgetOf(list));
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->text(1), "Cyan");
    tree->resize(200, 100);
    tree->grab();
    EXPECT_GT(painted, 0);
    // The user ticks a box: the widget flips it, then reports the click.
    QTreeWidgetItem* it = tree->topLevelItem(1);
    it->setCheckState(0, Qt::Checked);
    emit tree->itemClicked(it, 0);
    EXPECT_TRUE(list.cellCheck(1, 0));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(list.listIndex(), 1);
}

// Once every window has agreed, the quit ends the loop whatever a widget on
// the screen says to its close (every view refuses Qt's, its window's model
// decides): Qt's own quit gave up there without a word, and the program went
// on with nothing to show. Where no main loop runs, a quit ends none, nor the
// local loops after it.
TEST_F(Views, AnAgreedQuitEndsTheLoopWhateverAWidgetSays) {
    struct Stubborn : QWidget {
        void closeEvent(QCloseEvent* e) override { e->ignore(); }
    } stubborn;
    stubborn.show();
    EXPECT_TRUE(fw::quitApplication());
    bool turned = false;
    QTimer::singleShot(20, [&] { turned = true; });
    EXPECT_TRUE(vrxtest::waitUntil([&] { return turned; })) << "a quit outside the main loop ended the local loops";

    QTimer::singleShot(0, [] { EXPECT_TRUE(fw::quitApplication()); });
    // Only if quitting failed; the timer goes with the test.
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    stop.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(stubborn.isVisible()) << "the widget was not asked again";
}

TEST_F(Views, TheCloseBoxAsksTheModelAndClosingTheLastWindowEndsTheLoop) {
    struct Doc : fw::Window, fw::SingleInstance<Doc> {
        bool refuse = true;
        int asked = 0;
        Doc() : fw::Window("Doc") {}
        bool Event_CancelClose(bool) override {
            ++asked;
            return refuse;
        }
        void Event_Close() override {
            QTimer::singleShot(0, [] { fw::quitApplication(); });
        }
    };
    Doc& d = Doc::instance();
    QWidget* top = fw::qt::widgetOf(d);
    ASSERT_NE(top, nullptr);
    top->close();  // the close box, refused
    EXPECT_EQ(d.asked, 1);
    EXPECT_TRUE(top->isVisible());
    d.refuse = false;
    QTimer::singleShot(0, [top] { top->close(); });
    // Only if quitting failed; the timer goes with the test, or its exit would
    // end every event loop of a test that runs five seconds later.
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(3); });
    stop.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(Doc::exists());
    fw::destroyAllWindows();
}

TEST(KeyMapping, QtKeysBecomeTheProgramsCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
        int code;
    };
    const std::vector<Case> cases = {
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", fw::keys::Enter},
        {Qt::Key_Return, Qt::NoModifier, "\r", fw::keys::Return},
        {Qt::Key_Backspace, Qt::NoModifier, "", fw::keys::Backspace},
        {Qt::Key_Tab, Qt::NoModifier, "\t", fw::keys::Tab},
        {Qt::Key_Escape, Qt::NoModifier, "", fw::keys::Escape},
        {Qt::Key_Left, Qt::NoModifier, "", fw::keys::Left},
        {Qt::Key_Right, Qt::NoModifier, "", fw::keys::Right},
        {Qt::Key_Up, Qt::NoModifier, "", fw::keys::Up},
        {Qt::Key_Down, Qt::NoModifier, "", fw::keys::Down},
        {Qt::Key_Delete, Qt::NoModifier, "", fw::keys::Delete},
        {Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
        {Qt::Key_A, Qt::ControlModifier, "\x01", -1},
        {Qt::Key_Home, Qt::NoModifier, "", -1},
        {Qt::Key_Left, Qt::ShiftModifier, "", -1},
        {Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\xC2\xB9"), 0xB9},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::qt::programKey(c.key, c.mods, c.text), c.code) << c.key;
}

}  // namespace

// A long list filled at once reaches its shown widget in one update: 40,000
// colour rows take no longer than a few hundred.
// A Ctrl+letter that no menu took reaches the window's KeyDown (the Preferences'
// Ctrl+Shift+D), from a focused field as from the window itself; the field
// types nothing of it, and keys with Alt or without Ctrl stay plain keys.
TEST_F(Views, CtrlLettersReachTheWindowsKeyDownAndTypeNothing) {
    struct KeyForm : CodeForm {
        std::vector<int> keys;
        bool Event_KeyDown(int key) override {
            keys.push_back(key);
            return key == 'D';
        }
    } f;
    f.Show();
    auto* edit = qobject_cast<QLineEdit*>(fw::qt::widgetOf(f.DataField));
    ASSERT_NE(edit, nullptr);
    type(edit, Qt::Key_D, "\x04", Qt::ControlModifier | Qt::ShiftModifier);
    type(edit, Qt::Key_E, "\x05", Qt::ControlModifier);
    type(edit, Qt::Key_D, "\x04", Qt::ControlModifier | Qt::AltModifier);
    type(fw::qt::widgetOf(f), Qt::Key_K, "\x0b", Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.keys, (std::vector<int>{'D', 'e', 'K'}));
    EXPECT_EQ(f.DataField.text(), "");
    EXPECT_EQ(fw::qt::commandLetter(Qt::Key_1, Qt::ControlModifier), -1);
    EXPECT_EQ(fw::qt::commandLetter(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier), 'Z');
    EXPECT_EQ(fw::qt::commandLetter(Qt::Key_Z, Qt::ShiftModifier), -1);
}

// A drawer of no window is shown where the code put it last, however often
// it has been shown before (the data-import drawers follow their palette).
TEST_F(Views, AFreeDrawerShowsWhereItWasPutLast) {
    struct Drawer : fw::Window {
        Drawer() : fw::Window("Drawer", fw::WindowKind::Drawer) {
            visibleAtOpen = false;
            centreOnFirstShow = false;
            setBounds(10, 20, 200, 80);
        }
    } d;
    d.Show();
    QWidget* top = fw::qt::widgetOf(d);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->pos(), QPoint(10, 20));
    d.Hide();
    d.setBounds(300, 400, 200, 80);
    d.Show();
    EXPECT_EQ(top->pos(), QPoint(300, 400));
    d.setBounds(320, 410, 200, 80);  // moved while shown
    EXPECT_EQ(top->pos(), QPoint(320, 410));
}

// A window comes up wholly on the screen whatever place it was given (one kept
// from a larger screen, or made too low by a larger scale): pulled in from the
// right and the bottom, the model told where it went; a place on the screen stays.
TEST_F(Views, AWindowComesUpWhollyOnTheScreen) {
    struct Palette : fw::Window {
        Palette() : fw::Window("Palette", fw::WindowKind::Floating) {
            visibleAtOpen = false;
            centreOnFirstShow = false;
        }
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        int left, top;
        bool stays;
    };
    const Case cases[] = {
        {40, 40, true},
        {area.width() - 100, area.height() - 50, false},
        {area.width() + 300, 40, false},
        {40, area.height() + 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top));
        Palette p;
        p.setBounds(c.left, c.top, 265, 250);
        p.Show();
        QWidget* top = fw::qt::widgetOf(p);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(area.contains(top->frameGeometry())) << top->frameGeometry().x() << "," << top->frameGeometry().y();
        // The model is told where the window went (the prefs keep that place).
        EXPECT_EQ(p.left() == c.left && p.top() == c.top, c.stays);
        EXPECT_LE(p.left() + 265, area.right() + 1);
        EXPECT_LE(p.top() + 250, area.bottom() + 1);
        p.Close();
    }
}

TEST_F(Views, ALongListFillsItsWidgetInOneUpdate) {
    CodeForm f;
    fw::ListBox list(&f, "Colors");
    list.setBounds(10, 10, 200, 100);
    f.Show();
    std::vector<std::string> names;
    for (int i = 0; i < 40000; ++i) names.push_back("Colour " + std::to_string(i));
    const auto start = std::chrono::steady_clock::now();
    list.addRows(names);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto* tree = qobject_cast<QTreeWidget*>(fw::qt::widgetOf(list));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->topLevelItemCount(), 40000);
    EXPECT_EQ(tree->topLevelItem(39999)->text(0), "Colour 39999");
    EXPECT_LT(seconds, 60.0) << "row by row this takes minutes";
}

// The save and open dialogs: Qt's own dialog with a file type's extensions in
// both letter cases, the offered name, and the user's choice handed back. The
// type is one the program does not register, so what it offers is the name's
// own brackets whatever ran before in the process.
TEST_F(Views, FileDialogsOfferTheTypesAndTheNameAndGiveTheChoice) {
    // The platform's focus, activation and painting of this process carry over
    // from the windows of the tests before (a run twice over shows it).
    if (vrxtest::ranInAFreshProcess()) return;
    EXPECT_EQ(fw::fileTypeExtensions("VRX4 EPS (*.EPS *.VRX)"), (std::vector<std::string>{"EPS", "VRX"}));
    std::string seenFilter, seenName;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (!d || !d->isVisible()) continue;
            seenFilter = d->nameFilters().join(";").toStdString();
            const QStringList chosen = d->selectedFiles();
            seenName = chosen.isEmpty() ? "" : QFileInfo(chosen.first()).fileName().toStdString();
            static_cast<QDialog*>(d)->accept();
        }
    });
    const fw::FolderItem folder(std::filesystem::temp_directory_path());
    auto file = fw::GetSaveFolderItem("Label EPS (*.EPS)", "4006381333931.eps", folder);
    EXPECT_EQ(seenFilter, "Label EPS (*.eps *.EPS)");
    EXPECT_EQ(seenName, "4006381333931.eps");
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->Name(), "4006381333931.eps");
    EXPECT_EQ(file->Parent().NativePath(), folder.NativePath());

    // An export's dialog carries its own title and starts in the folder given.
    const std::filesystem::path jobs = std::filesystem::temp_directory_path() / "views-export-folder";
    std::filesystem::create_directories(jobs);
    std::string seenTitle, seenFolder;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (!d || !d->isVisible()) continue;
            seenTitle = d->windowTitle().toStdString();
            seenFolder = d->directory().absolutePath().toStdString();
            static_cast<QDialog*>(d)->reject();
        }
    });
    EXPECT_FALSE(fw::GetSaveFolderItem("VRX4 PDF (*.PDF)", "a.pdf", fw::FolderItem(jobs), "Export PDF").has_value());
    EXPECT_EQ(seenTitle, "Export PDF");
    EXPECT_EQ(seenFolder, fw::FolderItem(jobs).NativePath());
}

// The file list's Size, Type and Date columns show their whole texts, at
// twice the scale too, where the columns' first widths cut them short.
TEST_F(Views, AFileDialogShowsItsColumnsWhole) {
    if (vrxtest::ranInAFreshProcess({{"QT_SCALE_FACTOR", "2"}})) return;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "views-columns";
    std::filesystem::create_directories(folder);
    for (const char* name : {"label.eps", "a rather longer label name.eps"}) {
        std::FILE* f = std::fopen((folder / name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        for (int i = 0; i < 188; ++i) std::fputc('%', f);
        std::fclose(f);
    }
    std::vector<std::string> cut;
    bool looked = false;
    std::function<void()> look = [&] {
        QFileDialog* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<QFileDialog*>(w); f && f->isVisible()) d = f;
        auto* tree = d ? d->findChild<QTreeView*>("treeView") : nullptr;
        QAbstractItemModel* model = tree ? tree->model() : nullptr;
        const QModelIndex root = tree ? tree->rootIndex() : QModelIndex();
        // The sizes and dates come once the folder is read.
        if (!model || model->rowCount(root) < 2 || model->index(0, 1, root).data().toString().isEmpty()) {
            QTimer::singleShot(20, look);
            return;
        }
        fw::processEvents(50);
        for (int row = 0; row < model->rowCount(root); ++row)
            for (int c = 1; c < model->columnCount(root); ++c) {
                const QString text = model->index(row, c, root).data().toString();
                if (tree->columnWidth(c) < tree->fontMetrics().horizontalAdvance(text))
                    cut.push_back(text.toStdString());
            }
        looked = true;
        d->reject();
    };
    QTimer::singleShot(0, look);
    EXPECT_FALSE(fw::GetOpenFolderItem({"VRX4 EPS (*.EPS)"}, fw::FolderItem(folder)).has_value());
    ASSERT_TRUE(looked);
    EXPECT_EQ(cut, std::vector<std::string>{});
}

// A slider that takes no input looks so: faded beside the same slider enabled
// (the style alone draws both with the same dark outlines).
TEST_F(Views, ADisabledSliderLooksDisabled) {
    struct Form : fw::Window {
        fw::Slider Quality{this, "Quality"};
        Form() : fw::Window("SliderForm") {
            setBounds(60, 60, 200, 60);
            Quality.setBounds(20, 20, 118, 20);
            Quality.setMinimum(1);
            Quality.setMaximum(100);
            Quality.setValue(100);
        }
    } form;
    form.Show();
    fw::processEvents(50);
    QWidget* w = fw::qt::widgetOf(form.Quality);
    ASSERT_NE(w, nullptr);
    // Its darkest ink: the groove's edge and the handle's outline.
    auto darkest = [w] {
        const QImage im = w->grab().toImage();
        int least = 255;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) least = std::min(least, qGray(im.pixel(x, y)));
        return least;
    };
    const int enabled = darkest();
    form.Quality.setEnabled(false);
    fw::processEvents(20);
    ASSERT_FALSE(w->isEnabled());
    EXPECT_GT(darkest(), enabled + 40) << "the disabled slider is drawn as dark as the enabled one";
    form.Close();
}

// Tab moves the focus through the model; the button it reaches is marked as
// focused from the keyboard, so the style draws its focus frame.
TEST_F(Views, TabGivesAButtonAVisibleFocusMark) {
    CodeForm f;
    f.Show();
    auto* edit = qobject_cast<QLineEdit*>(fw::qt::widgetOf(f.DataField));
    auto* button = qobject_cast<QPushButton*>(fw::qt::widgetOf(f.DrawButton));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(button, nullptr);
    f.DataField.SetFocus();
    QApplication::processEvents();
    const QImage before = button->grab().toImage();
    for (int i = 0; i < 8 && f.focus() != &f.DrawButton; ++i) {
        QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : edit;
        type(from, Qt::Key_Tab, "\t");
        QApplication::processEvents();
    }
    ASSERT_EQ(f.focus(), &f.DrawButton);
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_TRUE(button->window()->testAttribute(Qt::WA_KeyboardFocusChange));
    EXPECT_NE(button->grab().toImage(), before) << "the focused button looks the same as before";
}

// A scroll bar and a text area reached with Tab show it as a button does; a
// scroll bar with nothing to scroll is no stop.
TEST_F(Views, TabMarksAScrollBarAndATextAreaAsItMarksAButton) {
    // The platform's focus, activation and painting of this process carry over
    // from the windows of the tests before (a run twice over shows it).
    if (vrxtest::ranInAFreshProcess()) return;
    struct Form : fw::Window {
        fw::TextArea Notes{this, "Notes"};
        fw::ScrollBar Bar{this, "Bar"};
        fw::ScrollBar Idle{this, "Idle"};
        fw::PushButton OK{this, "OK"};
        Form() : fw::Window("Form") {
            visibleAtOpen = false;
            setBounds(60, 60, 300, 200);
            Notes.setBounds(10, 10, 200, 22);
            Bar.setBounds(10, 50, 200, 16);
            Bar.setAcceptFocus(true);
            Bar.setMaximum(40);
            Idle.setBounds(10, 80, 200, 16);
            Idle.setAcceptFocus(true);
            Idle.setMaximum(0);
            OK.setBounds(200, 150, 70, 22);
            OK.setDefault(true);
        }
    } f;
    f.Show();
    std::vector<std::string> stops;
    for (fw::Control* c : f.tabOrder()) stops.push_back(c->name());
    EXPECT_EQ(stops, (std::vector<std::string>{"Notes", "Bar", "OK"}));
    f.OK.SetFocus();
    QApplication::processEvents();
    for (fw::Control* stop :
         {static_cast<fw::Control*>(&f.Notes), static_cast<fw::Control*>(&f.Bar), static_cast<fw::Control*>(&f.OK)}) {
        SCOPED_TRACE(stop->name());
        QWidget* w = fw::qt::widgetOf(*stop);
        ASSERT_NE(w, nullptr);
        // The edge only: a caret may blink inside a text area.
        auto edge = [](const QImage& im) {
            QImage ring = im.convertToFormat(QImage::Format_RGB32);
            for (int y = 3; y < ring.height() - 3; ++y)
                for (int x = 3; x < ring.width() - 3; ++x) ring.setPixel(x, y, 0);
            return ring;
        };
        const bool text = stop == &f.Notes;
        const QImage before = text ? edge(w->grab().toImage()) : w->grab().toImage();
        for (int i = 0; i < 4 && f.focus() != stop; ++i) {
            type(QApplication::focusWidget() ? QApplication::focusWidget() : fw::qt::widgetOf(f), Qt::Key_Tab, "\t");
            QApplication::processEvents();
        }
        ASSERT_EQ(f.focus(), stop);
        ASSERT_EQ(QApplication::focusWidget(), w);
        const QImage after = text ? edge(w->grab().toImage()) : w->grab().toImage();
        EXPECT_NE(after, before) << "the stop looks as it did without the keys";
    }
}

// A message or a file dialog closes back to the window it was opened over, with
// the keys at the control that had them: the second of two windows, its field
// focused, stays the one typed into.
TEST_F(Views, AMessageOrFileDialogGivesTheKeysBackWhereTheyWere) {
    // The platform's focus, activation and painting of this process carry over
    // from the windows of the tests before (a run twice over shows it).
    if (vrxtest::ranInAFreshProcess()) return;
    CodeForm first, second;
    first.Show();
    second.setLeft(500);
    second.Show();
    second.Activate();
    second.DataField.SetFocus();
    QWidget* field = fw::qt::widgetOf(second.DataField);
    ASSERT_TRUE(vrxtest::waitUntil([&] { return QApplication::focusWidget() == field; }));
    struct Case {
        const char* what;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"message", [] { fw::MsgBox("Batch Complete"); }},
        {"file dialog", [] { (void)fw::GetOpenFolderItem({}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* over = nullptr;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                over = d->parentWidget();
                d->reject();
            }
        });
        closer.start(10);
        c.show();
        closer.stop();
        EXPECT_EQ(over, fw::qt::widgetOf(second)) << "the dialog stands over the window it was opened from";
        EXPECT_TRUE(vrxtest::waitUntil([&] { return QApplication::focusWidget() == field; }));
        EXPECT_EQ(QApplication::activeWindow(), fw::qt::widgetOf(second));
        EXPECT_EQ(fw::frontWindow(), &second);
        EXPECT_TRUE(second.DataField.hasFocus());
    }
}
