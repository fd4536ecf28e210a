// The batch window's import field as the user sees it (views on the offscreen
// platform): a data file too large to lay out in the field shows its preview in
// the widget, read-only and from its first line, while a list that fits is the
// widget's own text to edit.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>

#include <string>

#include "app/APP.h"
#include "batch/BatchProduction.h"
#include "framework/dialogs.h"
#include "framework/qt/qt_views.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "ui/BatchWindow.h"

namespace {

class BatchFieldView : public ::testing::Test {
protected:
    void SetUp() override {
        fw::setViewsEnabled(true);
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::OpenZero();
        BatchWindow::ShowFromMenu();
        fw::processEvents(100);
        edit = qobject_cast<QPlainTextEdit*>(fw::qt::widgetOf(BatchWindow::instance().ImpDataField));
        ASSERT_NE(edit, nullptr);
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
        fw::setViewsEnabled(false);
    }
    QPlainTextEdit* edit = nullptr;
};

TEST_F(BatchFieldView, ALineOfMegabytesShowsAsAPreviewAndASmallListAsItself) {
    BatchWindow& w = BatchWindow::instance();
    w.filetypemenu.setListIndex(batch::CommaDelimited);
    std::string lines;
    for (int n = 0; n < 300; ++n) lines += "A" + std::to_string(n) + "\n";
    w.importBytes(lines + std::string(10 << 20, '4'));
    fw::processEvents(100);
    const QString shown = edit->toPlainText();
    EXPECT_LT(shown.size(), 100000);
    EXPECT_TRUE(shown.startsWith("The 301 records (10.5 MB) are shown")) << shown.left(200).toStdString();
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8("\xE2\x80\xA6 (10,485,760 characters)")));
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->verticalScrollBar()->value(), 0);

    w.importBytes("ABC\nDEF\n");
    fw::processEvents(100);
    EXPECT_EQ(edit->toPlainText(), "ABC\nDEF");
    EXPECT_FALSE(edit->isReadOnly());
}

}  // namespace
