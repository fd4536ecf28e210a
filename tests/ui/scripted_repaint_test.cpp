// A scripted change is shown once: the code window (views on the offscreen
// platform) repaints its display once per event, and the Save button, enabled
// before and after the change, is not painted disabled and enabled again in
// between: each step of an event used to reach the screen. The scroll bars
// laid over the display's edge are not painted again with it.

#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <string>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/qt/qt_views.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "scripting/AEModule.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Verify.h"

namespace {

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

bool script(const std::string& line) {
    std::string why;
    const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), "/tmp", &why);
    if (!event) return false;
    return AEModule::myServeMessage(AEModule::myWriteMessage(*event)).ok;
}

TEST(ScriptedRepaint, AChangeIsPaintedOnceAndSaveStaysEnabledThroughIt) {
    fw::setViewsEnabled(true);
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    // The program as it runs with its windows.
    Drawing::thePreviewShown = true;
    APP::buildMenuBar();
    APP::myInstallDocumentMenuHandlers();
    APP::installMenuHandlers();
    ui::installHosts();
    APP::theLaunchComplete = true;
    APP::myOpenZero();
    APP::OpenZero();
    fw::processEvents(100);
    ASSERT_TRUE(CodeWindow::exists());

    struct Row {
        std::string type, first, second;
    };
    for (const Row& row : {Row{"QR Code", "https://example.com/vrx 0123456789", "https://example.com/vrx 0123456780"},
                           Row{"EAN-13", "4006381333931", "9501101530003"}}) {
        SCOPED_TRACE(row.type);
        ASSERT_TRUE(script("new"));
        ASSERT_TRUE(script("set pTNm \"" + row.type + "\""));
        ASSERT_TRUE(script("set pCdt \"" + row.first + "\""));
        fw::processEvents(50);
        // A new design may make the window anew: it is looked up after it.
        ASSERT_TRUE(CodeWindow::exists());
        CodeWindow& cw = CodeWindow::instance();
        QWidget* display = fw::qt::widgetOf(cw.CodeDisplay);
        QWidget* save = fw::qt::widgetOf(cw.SaveButton);
        ASSERT_NE(display, nullptr);
        ASSERT_NE(save, nullptr);
        ASSERT_TRUE(cw.SaveButton.enabled());
        QWidget* bars[] = {fw::qt::widgetOf(cw.hScrollBar), fw::qt::widgetOf(cw.vScrollBar)};
        ASSERT_NE(bars[0], nullptr);
        ASSERT_NE(bars[1], nullptr);
        PaintCounter onDisplay, onSave, onBars;
        display->installEventFilter(&onDisplay);
        save->installEventFilter(&onSave);
        for (QWidget* bar : bars) bar->installEventFilter(&onBars);
        ASSERT_TRUE(script("set pCdt \"" + row.second + "\""));
        fw::processEvents(50);
        display->removeEventFilter(&onDisplay);
        save->removeEventFilter(&onSave);
        for (QWidget* bar : bars) bar->removeEventFilter(&onBars);
        EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
        EXPECT_EQ(onDisplay.paints, 1) << "the display is painted once for the change";
        EXPECT_EQ(onSave.paints, 0) << "Save, enabled before and after, is not painted in between";
        EXPECT_EQ(onBars.paints, 0) << "the scroll bars, unchanged, are not painted with the display";
        EXPECT_TRUE(cw.SaveButton.enabled());
    }
    fw::setMessageAnswerer(nullptr);
    Drawing::thePreviewShown = false;
    fw::destroyAllWindows();
    fw::setViewsEnabled(false);
}

}  // namespace
