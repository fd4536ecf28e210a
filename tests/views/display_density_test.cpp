// The code window's display on a screen of twice the pixels (a scale factor of
// 2): the view reads the screen's density where it paints the display, the
// display's picture is made at it, and what the screen shows has the device's
// own pixels, not the display's pixels enlarged.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/picture.h"
#include "framework/qt/qt_views.h"
#include "framework/views.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "render/Pass.h"
#include "scripting/AEModule.h"
#include "support/fresh_process.h"
#include "support/wait.h"
#include "ui/CodeWindow.h"

namespace {

// Runs darker than `ink` along row y that begin or end at an odd device column. A picture
// of the display's pixels, each enlarged to two by two, has none.
int oddEdges(const QImage& picture, int y, int ink) {
    const QImage g = picture.convertToFormat(QImage::Format_Grayscale8);
    int odd = 0;
    bool dark = false;
    for (int x = 0; x < g.width(); ++x) {
        const bool d = g.constScanLine(y)[x] < ink;
        if (d != dark && x % 2 == 1) ++odd;
        dark = d;
    }
    return odd;
}

TEST(DisplayDensity, TheDisplaysPictureHasTheScreensPixelRatio) {
    if (vrxtest::ranInAFreshProcess({{"QT_SCALE_FACTOR", "2"}})) return;
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    fw::setViewsEnabled(true);
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    struct End {
        ~End() {
            fw::setMessageAnswerer(nullptr);
            fw::destroyAllWindows();
            fw::setViewsEnabled(false);
        }
    } end;
    APP::OpenZero();
    ASSERT_TRUE(AEModule::ChangeCodeType("EAN-13"));
    ASSERT_TRUE(AEModule::ChangeCodeData("4006381333931"));
    CodeWindow& w = CodeWindow::instance();
    QWidget* display = fw::qt::widgetOf(w.CodeDisplay);
    ASSERT_NE(display, nullptr);
    // The view tells the display the screen's density as it paints it.
    ASSERT_TRUE(vrxtest::waitUntil([&] {
        if (w.CodeDisplay.pixelRatio() != 2) display->repaint();
        return display->isVisible() && w.CodeDisplay.pixelRatio() == 2;
    }));
    // The display's picture is made again at it (once a pass under way has
    // ended) and the symbol drawn into it.
    EXPECT_TRUE(vrxtest::waitUntil([] { return Drawing::miniPict && Drawing::miniPict->PixelRatio() == 2; }))
        << "the display's picture";
    ASSERT_TRUE(vrxtest::waitUntil([] { return !Drawing::RunPendingRedraw() && !Drawing::PassUnderWay(); }));

    const QImage shown = display->grab().toImage();
    EXPECT_EQ(shown.devicePixelRatio(), 2.0);
    ASSERT_EQ(shown.size(), display->size() * 2);
    // Rows through the bars, the digits under them and the width label above:
    // each has edges between device pixels that a display of its own pixels
    // enlarged cannot have.
    const double boxHeight = Drawing::thePass.layout.codeBoxHeight;
    const int middle = shown.height() / 2, top = int(shown.height() / 2 - boxHeight);
    int bars = 0, texts = 0;
    for (int y = middle - 10; y < middle + 10; ++y) bars += oddEdges(shown, y, 128);
    for (int y = std::max(0, top - 30); y < top; ++y) texts += oddEdges(shown, y, 220);  // the label is grey
    EXPECT_GT(bars, 0) << "the bars";
    EXPECT_GT(texts, 0) << "the width label";
}

}  // namespace
