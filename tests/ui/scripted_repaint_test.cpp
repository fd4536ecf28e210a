// A scripted change is shown once: the code window (views on the offscreen
// platform) repaints its display once per event, and the Save button, enabled
// before and after the change, is not painted disabled and enabled again in
// between: each step of an event used to reach the screen. The scroll bars
// laid over the display's edge are not painted again with it. A save right
// after the change writes what the change drew, unless something reached the
// windows from outside in between.

#include <gtest/gtest.h>

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/menu.h"
#include "framework/qt/qt_views.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "scripting/AEModule.h"
#include "ui/CodeWindow.h"
#include "state/Module1.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/WindowTwo.h"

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

void startWithWindows() {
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
}

void endWithWindows() {
    fw::setMessageAnswerer(nullptr);
    Drawing::thePreviewShown = false;
    fw::destroyAllWindows();
    fw::setViewsEnabled(false);
}

TEST(ScriptedRepaint, AChangeIsPaintedOnceAndSaveStaysEnabledThroughIt) {
    startWithWindows();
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
        // The menus follow the change once: the redraw its data field asked
        // for is the event's own pass, not a second run that took the pass
        // under way for a failed one and turned Save and the menus off.
        int enablings = 0;
        const std::function<void()> enabling = fw::app().EnableMenuItems;
        fw::app().EnableMenuItems = [&] {
            ++enablings;
            if (enabling) enabling();
        };
        ASSERT_TRUE(script("set pCdt \"" + row.second + "\""));
        fw::processEvents(50);
        fw::app().EnableMenuItems = enabling;
        display->removeEventFilter(&onDisplay);
        save->removeEventFilter(&onSave);
        for (QWidget* bar : bars) bar->removeEventFilter(&onBars);
        EXPECT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
        EXPECT_EQ(onDisplay.paints, 1) << "the display is painted once for the change";
        EXPECT_EQ(onSave.paints, 0) << "Save, enabled before and after, is not painted in between";
        EXPECT_EQ(onBars.paints, 0) << "the scroll bars, unchanged, are not painted with the display";
        EXPECT_LE(enablings, 1) << "the menus were enabled again for the same drawing";
        EXPECT_FALSE(Drawing::RunPendingRedraw()) << "a redraw of the drawn design still waited";
        EXPECT_TRUE(cw.SaveButton.enabled());
    }
    endWithWindows();
}

TEST(ScriptedRepaint, ASaveRightAfterAChangeWritesItsDrawingUntilTheWindowsAreTouched) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vrx-save-after-change-" + std::to_string(getpid()));
    fs::create_directories(dir);
    startWithWindows();
    ASSERT_TRUE(CodeWindow::exists());
    ASSERT_TRUE(script("new"));
    ASSERT_TRUE(script("set pTNm \"Code 128\""));
    ASSERT_TRUE(script("set pCdt \"VRX-00000001-abcdef\""));
    fw::processEvents(50);

    // Nothing but the script in between: the save writes the change's drawing.
    ASSERT_TRUE(script("set pCdt \"VRX-00000002-abcdef\""));
    fw::processEvents(50);
    uint64_t passes = AEModule::PassesDrawn();
    ASSERT_TRUE(script("save \"" + (dir / "a.eps").string() + "\""));
    EXPECT_EQ(AEModule::PassesDrawn(), passes) << "the save drew the design again";
    // A second save is not right after the change: it draws.
    ASSERT_TRUE(script("save \"" + (dir / "b.eps").string() + "\""));
    EXPECT_EQ(AEModule::PassesDrawn(), passes + 1);

    // The window system resizes the code window between the change and the
    // save: the save no longer takes the drawing for the design's.
    ASSERT_TRUE(script("set pCdt \"VRX-00000003-abcdef\""));
    QWidget* top = fw::qt::widgetOf(CodeWindow::instance());
    ASSERT_NE(top, nullptr);
    const uint64_t seen = fw::outsideEventsSeen();
    top->resize(top->width() + 8, top->height());
    for (int i = 0; i < 100 && fw::outsideEventsSeen() == seen; ++i) fw::processEvents(20);
    ASSERT_GT(fw::outsideEventsSeen(), seen) << "the resize did not come back from the window system";
    passes = AEModule::PassesDrawn();
    ASSERT_TRUE(script("save \"" + (dir / "c.eps").string() + "\""));
    EXPECT_EQ(AEModule::PassesDrawn(), passes + 1) << "the save wrote a drawing made before the windows changed";
    top->resize(top->width() - 8, top->height());
    fw::processEvents(50);

    endWithWindows();
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace

namespace {

// A script's close, after which the window manager gave the keys to a field of
// a palette going away with the document: the next event commits no value
// into a design that is gone, and makes no new code window for it, which had
// `close` answer True and `get pNam` "untitled" with windows and not without.
TEST(ScriptedRepaint, AFieldGivenTheKeysAfterAScriptsCloseMakesNoCodeWindow) {
    startWithWindows();
    ASSERT_TRUE(script("new"));
    ASSERT_TRUE(script("close untitled"));
    fw::processEvents(50);
    ASSERT_FALSE(Module1::CodeWindowExists);
    Module1::Window2().MagField.SetFocus();
    EXPECT_FALSE(script("close untitled")) << "the next event found a code window";
    EXPECT_FALSE(Module1::CodeWindowExists);
    EXPECT_FALSE(CodeWindow::exists());
    endWithWindows();
}

}  // namespace
