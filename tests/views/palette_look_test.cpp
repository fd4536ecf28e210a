// What the text palette shows as it opens: the colour list's columns fit beside
// its scroll bar (no horizontal scroll bar cutting the swatches), and an extra
// text that is switched off has its controls locked until its switch goes on.

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTreeWidget>

#include "framework/qt/qt_views.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "ui/WindowThree.h"
#include "ui/textpalette_fixture.h"

namespace {

class PaletteLook : public vrxtest::TextPaletteFixture {
protected:
    void SetUp() override {
        fw::setViewsEnabled(true);
        TextPaletteFixture::SetUp();
        w3().Show();
        fw::processEvents(50);
    }
    void TearDown() override {
        TextPaletteFixture::TearDown();
        fw::setViewsEnabled(false);
    }
};

TEST_F(PaletteLook, TheColourListsColumnsFitBesideItsScrollBar) {
    w3().TabPanel1.setValue(1);
    fw::processEvents(50);
    auto* tree = qobject_cast<QTreeWidget*>(fw::qt::widgetOf(w3().ColorTabListBox));
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->verticalScrollBar()->isVisible()) << "more colours than rows shown";
    EXPECT_LE(tree->columnWidth(0) + tree->columnWidth(1), tree->viewport()->width());
    EXPECT_FALSE(tree->horizontalScrollBar()->isVisible());
}

TEST_F(PaletteLook, AnExtraTextSwitchedOffLocksItsControlsFromTheStart) {
    WindowThree& t = w3();
    ASSERT_FALSE(t.ETCheck.value());
    ASSERT_FALSE(t.ET2Check.value());
    for (const fw::Control* c :
         {static_cast<fw::Control*>(&t.Text1Field), static_cast<fw::Control*>(&t.TextFontMenu1),
          static_cast<fw::Control*>(&t.Offset1x), static_cast<fw::Control*>(&t.RadioButton1),
          static_cast<fw::Control*>(&t.DisclosureTriangle1), static_cast<fw::Control*>(&t.Text2Field),
          static_cast<fw::Control*>(&t.Size2EditField), static_cast<fw::Control*>(&t.RadioButton10)})
        EXPECT_FALSE(c->enabled()) << c->name();
    t.ETCheck.setValue(true);
    EXPECT_TRUE(t.Text1Field.enabled());
    EXPECT_TRUE(t.DisclosureTriangle1.enabled());
    EXPECT_FALSE(t.Text2Field.enabled()) << "each switch has its own tab";
}

}  // namespace
