// Where the windows stand on screen: a window's place is the place of its
// inside, as its moves report it; the palettes are tool windows of the code
// window (it never covers them), and the text palette stands with its title
// bar clear of the settings palette above it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/qt/qt_views.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "state/Module1.h"
#include "state/Prefs.h"
#include "support/wait.h"
#include "ui/BCSelWindow.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/NoWindow.h"
#include "ui/PrefsWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "support/fresh_process.h"

// Places read as places in a failure.
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }

namespace {

class WindowPlaces : public ::testing::Test {
protected:
    void SetUp() override {
        fw::setViewsEnabled(true);
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        fw::processEvents(100);
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
        fw::setViewsEnabled(false);
    }
    static QWidget* top(const fw::Window& w) { return fw::qt::widgetOf(w); }
};

TEST_F(WindowPlaces, ThePalettesFloatOverTheirCodeWindowAndKeepClearOfEachOther) {
    WindowTwo& settings = Module1::Window2();
    WindowThree& text = Module1::Window3();
    QWidget* code = top(CodeWindow::instance());
    ASSERT_NE(code, nullptr);
    for (const fw::Window* palette :
         {static_cast<const fw::Window*>(&settings), static_cast<const fw::Window*>(&text)}) {
        SCOPED_TRACE(palette->name());
        QWidget* p = top(*palette);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->isVisible());
        EXPECT_EQ(p->windowType(), Qt::Tool);
        ASSERT_NE(p->windowHandle(), nullptr);
        EXPECT_EQ(p->windowHandle()->transientParent(), code->windowHandle());
        // Its place is where its inside stands.
        EXPECT_EQ(p->geometry().topLeft(), QPoint(palette->left(), palette->top()));
    }
    // The text palette's title bar starts below the settings palette's inside
    // (its menu bar and tabs), not over its bottom rows.
    EXPECT_GE(text.top() - text.frameTop(), settings.top() + settings.menuBarHeight() + settings.height());
    EXPECT_GT(text.frameTop(), 0);

    // A new document's code window takes the palettes over.
    CodeWindow::instance().Close();
    fw::collectClosedWindows();
    CodeWindow::instance().Show();
    fw::processEvents(50);
    QWidget* fresh = top(CodeWindow::instance());
    ASSERT_NE(fresh, nullptr);
    settings.Show();
    fw::processEvents(50);
    EXPECT_EQ(top(settings)->windowHandle()->transientParent(), fresh->windowHandle());
}

// A size typed into the settings palette and left for another window (the
// user clicks into the code window) is checked as it is left: the value out of
// range is corrected to the limit, not kept for the next drawing.
TEST_F(WindowPlaces, ANumberFieldLeftForAnotherWindowIsCheckedThen) {
    WindowTwo& settings = Module1::Window2();
    settings.MagField.SetFocus();
    settings.MagField.userSetText("81333931");
    ASSERT_GT(Module1::mag, Module1::MaxMag);
    QWidget* field = fw::qt::widgetOf(settings.MagField);
    ASSERT_NE(field, nullptr);
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(field, &out);
    EXPECT_EQ(Module1::mag, Module1::MaxMag);
    EXPECT_EQ(fw::Val(settings.MagField.text()), Module1::MaxMag);
    // A menu opening over the field leaves it alone.
    settings.MagField.SetFocus();
    settings.MagField.userSetText("81333931");
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(field, &popup);
    EXPECT_EQ(settings.MagField.text(), "81333931");
}

// As a chosen code type loads, the palettes go from the screen and come back
// within one event, while the window system still counts them as shown (an
// activation asked of them then comes into force under X11 once they are back,
// after the code window's). Whichever way the choice is made, the keys end
// with the code window's data field.
TEST_F(WindowPlaces, TheKeysStayWithTheCodeWindowOnceACodeTypeIsChosen) {
    // The platform's focus, activation and painting of this process carry over
    // from the windows of the tests before (a run twice over shows it).
    if (vrxtest::ranInAFreshProcess()) return;
    for (const bool byOK : {true, false}) {
        SCOPED_TRACE(byOK ? "OK" : "double click");
        ASSERT_TRUE(APP::_CodeTypeMenuItem_Action());
        fw::processEvents(200);
        BCSelWindow& sel = BCSelWindow::instance();
        ASSERT_TRUE(sel.visible());
        if (byOK)
            sel.ChooseOKButton.Push();
        else
            sel.CodeTypeList.doubleClickCell(1, 0);
        fw::processEvents(300);
        EXPECT_EQ(QApplication::activeWindow(), top(CodeWindow::instance()));
        EXPECT_EQ(fw::frontWindow(), &CodeWindow::instance());
        EXPECT_TRUE(CodeWindow::instance().DataField.hasFocus());
        EXPECT_EQ(QApplication::focusWidget(), fw::qt::widgetOf(CodeWindow::instance().DataField));
    }
}

// Every stop of Tab in the code window shows that it has the keys: the data
// field its focus frame (in its border, where no caret blinks) and the default
// Draw button a mark of its own, like the Save button. The scroll bars, with
// nothing to scroll, are no stops.
TEST_F(WindowPlaces, EveryTabStopOfTheCodeWindowShowsItHasTheKeys) {
    // The platform's focus, activation and painting of this process carry over
    // from the windows of the tests before (a run twice over shows it).
    if (vrxtest::ranInAFreshProcess()) return;
    CodeWindow& cw = CodeWindow::instance();
    cw.Activate();
    cw.ClearFocus();
    fw::processEvents(200);
    // From the last stop on, so the first is reached with Tab like the others.
    cw.tabOrder().back()->SetFocus();
    ASSERT_TRUE(
        vrxtest::waitUntil([&] { return QApplication::focusWidget() == fw::qt::widgetOf(*cw.tabOrder().back()); }));
    auto border = [](const QImage& im) {
        QImage ring = im.convertToFormat(QImage::Format_RGB32);
        for (int y = 3; y < ring.height() - 3; ++y)
            for (int x = 3; x < ring.width() - 3; ++x) ring.setPixel(x, y, 0);
        return ring;
    };
    const std::vector<fw::Control*> stops = cw.tabOrder();
    ASSERT_EQ(stops.size(), 3u) << "the scroll bars scroll nothing: no stops";
    for (fw::Control* stop : stops) {
        SCOPED_TRACE(stop->name());
        QWidget* w = fw::qt::widgetOf(*stop);
        ASSERT_NE(w, nullptr);
        const bool text = stop->kind() == fw::ControlKind::TextArea || stop->kind() == fw::ControlKind::TextField;
        const QImage before = text ? border(w->grab().toImage()) : w->grab().toImage();
        for (int i = 0; i < 8 && cw.focus() != stop; ++i) {
            QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : top(cw);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
            QApplication::sendEvent(from, &press);
            fw::processEvents();
        }
        ASSERT_EQ(cw.focus(), stop);
        ASSERT_EQ(QApplication::focusWidget(), w);
        const QImage after = text ? border(w->grab().toImage()) : w->grab().toImage();
        EXPECT_NE(after, before) << "the stop looks as it did without the keys";
    }
}

// Without a window manager to place it, a file dialog still opens over the
// code window it belongs to, across its middle and at its top, not in the
// screen's corner.
TEST_F(WindowPlaces, AFileDialogOpensOverItsWindowWithoutAWindowManager) {
    // The platform's focus, activation and painting of this process carry over
    // from the windows of the tests before (a run twice over shows it).
    if (vrxtest::ranInAFreshProcess()) return;
    QWidget* code = top(CodeWindow::instance());
    ASSERT_NE(code, nullptr);
    code->move(300, 200);
    fw::processEvents(50);
    QRect seen;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (!d || !d->isVisible()) continue;
            seen = d->geometry();
            d->reject();
        }
    });
    EXPECT_FALSE(
        fw::GetSaveFolderItem("VRX4 EPS (*.EPS)", "a.eps", fw::FolderItem(std::filesystem::temp_directory_path()))
            .has_value());
    ASSERT_TRUE(seen.isValid());
    const QRect g = code->geometry();
    // Its own size is settled as it opens, so its middle is near the window's.
    EXPECT_LE(std::abs(seen.center().x() - g.center().x()), g.width() / 8);
    EXPECT_GE(seen.top(), g.top());
    EXPECT_LT(seen.top(), g.top() + 60);
}

// The windows put away by a command and brought back: by the button of that
// name in the window the command shows, or without one by its closing.
struct AwayAndBack {
    const char* what;
    bool (*command)();
    const char* button;
    void run() const {
        command();
        fw::processEvents(50);
        fw::Window* shown = fw::frontWindow();
        ASSERT_NE(shown, nullptr);
        if (*button)
            shown->controlAs<fw::PushButton>(button).Push();
        else
            shown->Close();
    }
};

// A window put away and shown again stands where it stood: the palettes, the
// batch window and the code window across the Preferences (Cancel and Apply)
// and the About box, the text palette also where the frames it keeps clear of
// are only guessed while it is hidden (under openbox the guess pushed it 5 px
// down each first time, and the prefs kept the moved place). The places kept
// then come up again at the next start, to the pixel.
TEST_F(WindowPlaces, AWindowShownAgainStandsWhereItStood) {
    if (vrxtest::ranInAFreshProcess()) return;
    WindowTwo& settings = Module1::Window2();
    WindowThree& text = Module1::Window3();
    CodeWindow& code = CodeWindow::instance();
    BatchWindow::instance().Show();
    fw::processEvents(50);
    std::vector<fw::Window*> windows = {&code, &settings, &text, &BatchWindow::instance()};
    // Where the user drags them: the text palette's inside one pixel under the
    // settings palette's, its title bar over that palette's frame.
    const int underSettings = settings.top() + settings.menuBarHeight() + settings.height();
    const std::vector<QPoint> places = {
        {30, 130}, {settings.left(), settings.top()}, {settings.left() + 6, underSettings + 1}, {40, 140}};
    auto drag = [&](const std::vector<QPoint>& to) {
        for (size_t i = 0; i < windows.size(); ++i)
            top(*windows[i])->setGeometry(QRect(to[i], top(*windows[i])->size()));
        ASSERT_TRUE(vrxtest::waitUntil([&] {
            for (size_t i = 0; i < windows.size(); ++i)
                if (QPoint(windows[i]->left(), windows[i]->top()) != to[i]) return false;
            return true;
        })) << "the moves were not reported";
    };
    auto standWhereDragged = [&](const std::vector<QPoint>& at) {
        for (size_t i = 0; i < windows.size(); ++i) {
            SCOPED_TRACE(windows[i]->name());
            ASSERT_TRUE(windows[i]->visible());
            EXPECT_EQ(QPoint(windows[i]->left(), windows[i]->top()), at[i]);
            EXPECT_EQ(top(*windows[i])->geometry().topLeft(), at[i]);
        }
        // The places the prefs keep.
        EXPECT_EQ(QPoint(int(Module1::Window2left), int(Module1::Window2top)), at[1]);
        EXPECT_EQ(QPoint(int(Module1::Window3left), int(Module1::Window3top)), at[2]);
    };
    drag(places);
    const AwayAndBack awayAndBack[] = {
        {"Preferences, Cancel", &APP::_SettingsPreferences_Action, "CancelButton"},
        {"Preferences, Apply", &APP::_SettingsPreferences_Action, "ApplyButton"},
        {"About", &APP::_AboutMenuItem_Action, ""},
    };
    for (int round = 1; round <= 2; ++round)
        for (const AwayAndBack& away : awayAndBack) {
            SCOPED_TRACE(std::string(away.what) + ", round " + std::to_string(round));
            away.run();
            fw::processEvents(100);
            standWhereDragged(places);
        }

    // The next start: the text palette dragged clear of the settings palette,
    // where a first show leaves it.
    std::vector<QPoint> kept = places;
    kept.at(2).ry() += 60;
    drag(kept);
    windows.pop_back();  // a batch window does not come back at a start
    for (int restart = 1; restart <= 2; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        APP::SavePrefs("Prefs", "", "App", "Test");
        fw::destroyAllWindows();
        APP::OpenZero();
        fw::processEvents(100);
        windows = {&CodeWindow::instance(), &Module1::Window2(), &Module1::Window3()};
        standWhereDragged(kept);
    }
    std::filesystem::remove(Module1::myPrefsFilePath());
}

}  // namespace
