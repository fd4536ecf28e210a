// A message box stays on the screen with its buttons, however long the message
// that grows with the data it tells of: lines by the thousand, a record of
// thousands of characters in one word. Its box fits the screen, every button
// lies inside it, the box says there is more and the whole text is behind Show
// Details, at 100 % and at twice the scale.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <string>

#include "framework/dialogs.h"
#include "framework/views.h"
#include "support/fresh_process.h"

namespace {

struct Seen {
    QRect box, screen;
    std::vector<QRect> buttons;
    bool details = false;  // the whole text is a click away
    QString text;
};

// The box of `message` as it comes up, and OK pressed.
Seen shownBox(const std::string& message) {
    Seen seen;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.box = box->frameGeometry();
        seen.screen = box->screen()->availableGeometry();
        for (QAbstractButton* b : box->buttons())
            if (b->isVisible()) seen.buttons.emplace_back(b->mapToGlobal(QPoint(0, 0)), b->size());
        seen.details = !box->detailedText().isEmpty();
        seen.text = box->text();
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->buttons().front()->click();
    });
    fw::MsgBox(message);
    return seen;
}

void theBoxesFit() {
    fw::setViewsEnabled(true);
    struct End {
        ~End() { fw::setViewsEnabled(false); }
    } end;
    std::string lines, word(200000, 'X'), short1 = "Batch Complete\r3 documents were written to /tmp/run.";
    for (int n = 1; n <= 5000; ++n) lines += "Two records are named \"label" + std::to_string(n) + ".eps\"\r";
    struct Case {
        const char* what;
        std::string message;
        bool cut;  // too long for the screen: what fits, and Show Details
    };
    const Case cases[] = {
        {"five thousand lines", lines, true},
        {"a word of two hundred thousand characters", "The record " + word + " was refused.", true},
        {"a short message", short1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Seen s = shownBox(c.message);
        ASSERT_FALSE(s.screen.isEmpty()) << "no box came up";
        EXPECT_TRUE(s.screen.contains(s.box)) << "the box is off the screen";
        EXPECT_LE(s.box.height(), s.screen.height());
        ASSERT_FALSE(s.buttons.empty());
        for (const QRect& b : s.buttons) EXPECT_TRUE(s.screen.contains(b)) << "a button is off the screen";
        EXPECT_EQ(s.details, c.cut);
        if (!c.cut) EXPECT_EQ(s.text.toStdString().find("more line"), std::string::npos);
    }
}

TEST(MessageBox, ALongMessageFitsTheScreenWithItsButtons) {
    if (vrxtest::ranInAFreshProcess()) return;
    theBoxesFit();
}

TEST(MessageBox, ALongMessageFitsTheScreenWithItsButtonsAtTwiceTheScale) {
    if (vrxtest::ranInAFreshProcess({{"QT_SCALE_FACTOR", "2"}})) return;
    theBoxesFit();
}

}  // namespace
