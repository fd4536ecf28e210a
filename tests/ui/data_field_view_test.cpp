// The code window's data field as the user sees it (views on the offscreen
// platform): a QR Code payload of several lines shows whole on the field's one
// line, an edit in the widget keeps the payload's line breaks, and the data of
// the next design shows whatever the field showed before.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <string>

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
#include "ui/payload/FreeFormWindow.h"
#include "ui/payload/vCardWindow.h"

namespace {

class DataFieldView : public ::testing::Test {
protected:
    void SetUp() override {
        fw::setViewsEnabled(true);
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::OpenZero();
        fw::processEvents(100);
        ASSERT_TRUE(CodeWindow::exists());
        edit = qobject_cast<QPlainTextEdit*>(fw::qt::widgetOf(cw().DataField));
        ASSERT_NE(edit, nullptr);
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
        fw::setViewsEnabled(false);
    }
    static CodeWindow& cw() { return CodeWindow::instance(); }
    static void load(const std::string& name) {
        Module1::DetectChange = false;
        Module1::myInfoSource = name;
        Module1::CodeTypeName = name;
        for (int64_t r = 1; r <= Module1::RetCount; ++r)
            if (fw::eq(Module1::BCArray.at(2, r), name))
                Module1::CodeTypeNumber = fw::ValInt(Module1::BCArray.at(1, r));
        ASSERT_TRUE(Module1::SetCodeParams());
        Module1::DetectChange = true;
    }
    static void format(const std::string& kind) {
        for (int64_t i = 0; i < cw().FormatMenu.rowCount(); ++i)
            if (cw().FormatMenu.list(i) == kind) cw().FormatMenu.setListIndex(i);
        ASSERT_EQ(cw().FormatMenu.text(), kind);
    }
    // The line at the top of the field's box, as drawn there.
    std::string lineInView() const { return edit->cursorForPosition(QPoint(2, 2)).block().text().toStdString(); }
    // Pixels of text drawn in the field's box.
    int ink() const {
        const QImage im = edit->viewport()->grab().toImage();
        int n = 0;
        for (int y = 0; y < im.height(); ++y)
            for (int x = 0; x < im.width(); ++x) n += qGray(im.pixel(x, y)) < 160;
        return n;
    }
    QPlainTextEdit* edit = nullptr;
};

TEST_F(DataFieldView, AVCardShowsWholeOnOneLineAndTheNextDataShowsToo) {
    load("QR Code");
    format("vCard");
    cw().QREditButton.Push();
    vCardWindow& card = vCardWindow::instance();
    card.FirstF.setText("Ann");
    card.LastF.setText("Lee");
    card.PushButton1.Push();
    fw::processEvents(50);
    const std::string payload = "BEGIN:VCARD\rVERSION:2.1\rN:Lee;Ann\rFN:Ann Lee\rEND:VCARD";
    ASSERT_EQ(cw().DataField.text(), payload);
    // One line holding every line of the card, each line break a mark.
    EXPECT_EQ(edit->document()->blockCount(), 1);
    EXPECT_EQ(lineInView(), fw::ReplaceAllB(payload, "\r", "\xE2\x86\xB5"));

    // The next design's data: the field shows it, not the blank below the
    // card's last line.
    load("Code 128");
    cw().DataField.setText("ABC123");
    fw::processEvents(50);
    ASSERT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->toPlainText().toStdString(), "ABC123");
    EXPECT_EQ(lineInView(), "ABC123");
    EXPECT_EQ(edit->verticalScrollBar()->value(), 0);
    EXPECT_GT(ink(), 50) << "nothing drawn in the field";
}

// Free-form data of several lines is edited in the field itself: what the user
// types lands between the payload's own line breaks, which stay CRs.
TEST_F(DataFieldView, AnEditOnTheOneLineKeepsThePayloadsLineBreaks) {
    load("QR Code");
    format("Free-form");
    cw().DataField.setText("first\rsecond\nthird");
    fw::processEvents(50);
    ASSERT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->document()->blockCount(), 1);
    struct Case {
        const char* what;
        int at;       // where the widget's cursor goes
        int removed;  // characters removed there (a selection)
        const char* typed;
        const char* after;
    } const cases[] = {
        {"typed at the end", 18, 0, "!", "first\rsecond\nthird!"},
        {"a line break deleted", 5, 1, "", "firstsecond\nthird!"},
        {"typed over a selection holding a break", 9, 4, "-", "firstseco-hird!"},
        {"a pasted line break", 5, 0, "\n", "first\rseco-hird!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // As a paste or a drop does it: over the widget's selection.
        QTextCursor cur = edit->textCursor();
        cur.setPosition(c.at);
        cur.setPosition(c.at + c.removed, QTextCursor::KeepAnchor);
        edit->setTextCursor(cur);
        EXPECT_EQ(cw().DataField.selLength(), c.removed);
        edit->insertPlainText(QString::fromUtf8(c.typed));
        fw::processEvents(10);
        EXPECT_EQ(cw().DataField.text(), c.after);
        EXPECT_EQ(cw().DataField.selStart(), c.at + int(std::string(c.typed).size())) << "the caret stays at the edit";
        EXPECT_EQ(edit->document()->blockCount(), 1);
    }
}

}  // namespace
