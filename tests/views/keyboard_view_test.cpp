// The Code 128 keyboard on screen: a click on a key widget enters its
// character, control codes show in the Quellby face, and nothing typed,
// pasted or dropped into the data area's widget changes the keyboard's data.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QWindow>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/qt/qt_views.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"
#include "ui/keyboard/C128Keyboard.h"

namespace {

class KeyboardView : public ::testing::Test {
protected:
    void SetUp() override {
        fw::setViewsEnabled(true);
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        Module1::DetectChange = false;
        Module1::myInfoSource = "Code 128 Subset A";
        Module1::CodeTypeNumber = 7;
        ASSERT_TRUE(Module1::SetCodeParams());
        Module1::DetectChange = true;
        C128Keyboard::ShowFor(Module1::CodeTypeName);
        fw::processEvents(100);
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
        fw::setViewsEnabled(false);
    }
    static void click(QWidget* w) {
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }
};

TEST_F(KeyboardView, KeysAndTypedCharactersEnterAndTheDataAreaTakesNothingElse) {
    C128Keyboard& kb = C128Keyboard::instance();
    click(fw::qt::widgetOf(kb.Canvas1));  // NUL
    kb.UpperButton.Push();
    click(fw::qt::widgetOf(kb.Canvas22));  // A
    ASSERT_EQ(kb.customdatafield.text(), "1A");
    ASSERT_EQ(kb.FontMap, "12");

    auto* edit = qobject_cast<QPlainTextEdit*>(fw::qt::widgetOf(kb.customdatafield));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), "1A");
    QTextCursor c(edit->document());
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList().value(0), "Quellby");

    // A typed key goes in as its key would, with its page code (lower case),
    // at the caret the widget shows.
    edit->setFocus();
    QTextCursor end = edit->textCursor();
    end.movePosition(QTextCursor::End);
    edit->setTextCursor(end);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(edit, &press);
    fw::processEvents(50);
    EXPECT_EQ(kb.customdatafield.text(), "1Ax");
    EXPECT_EQ(kb.FontMap, "120");
    EXPECT_EQ(edit->toPlainText(), "1Ax");
    // What the widget would do on its own: a paste or drop at the caret, a cut.
    edit->insertPlainText("dropped");
    edit->selectAll();
    edit->cut();
    fw::processEvents(50);
    EXPECT_EQ(kb.customdatafield.text(), "1Ax");
    EXPECT_EQ(kb.FontMap, "120");
    EXPECT_EQ(edit->toPlainText(), "1Ax");
}

// The keyboard is the only way to enter Subset A data: its frame offers no
// button to close, minimise or zoom it, and a close request from the frame
// (a window manager's key) leaves it where it is.
TEST_F(KeyboardView, ItsFrameHasNoButtonsAndCannotCloseIt) {
    C128Keyboard& kb = C128Keyboard::instance();
    QWidget* top = fw::qt::widgetOf(static_cast<fw::Window&>(kb));
    ASSERT_NE(top, nullptr);
    const Qt::WindowFlags f = top->windowFlags();
    EXPECT_TRUE(f.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(f.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType button :
         {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        EXPECT_FALSE(f.testFlag(button)) << int(button);
    EXPECT_EQ(top->minimumSize(), top->maximumSize()) << "neither resized nor zoomed";
    // To the window manager it is a toolbar, which even one that draws buttons
    // whatever a window asks (openbox) shows without minimise and zoom: the
    // keyboard cannot be minimised away, taking its code window along.
    ASSERT_NE(top->windowHandle(), nullptr);
    EXPECT_EQ(top->windowHandle()->property("_q_xcb_wm_window_type").toInt(), 0x8);
    ASSERT_TRUE(top->isVisible());
    top->close();
    fw::processEvents(50);
    fw::collectClosedWindows();
    ASSERT_TRUE(C128Keyboard::exists());
    EXPECT_TRUE(kb.visible());
    EXPECT_TRUE(top->isVisible());
    // The code window keeps its close box.
    QWidget* code = fw::qt::widgetOf(static_cast<fw::Window&>(CodeWindow::instance()));
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(code->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(code->windowHandle()->property("_q_xcb_wm_window_type").isValid());
}

}  // namespace
