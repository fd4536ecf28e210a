// The windows on screen show the program's faces at the form's sizes, and every
// caption of the code window and the two palettes fits the width its form gives it.
//
// The forms place their controls for text measured in points of 72 to the inch
// in the platform's own UI face; sizing text by the screen's dpi, or letting an
// unknown face name fall back to a wide family, clips labels at their ends
// ("Code" lost its colon, a right-aligned note lost its first letter).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "framework/control.h"
#include "framework/dialogs.h"
#include "framework/fonts.h"
#include "framework/text.h"
#include "framework/qt/qt_views.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace {

class FormFonts : public ::testing::Test {
protected:
    void SetUp() override {
        fw::setViewsEnabled(true);
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::OpenZero();
        fw::processEvents(200);
        ASSERT_TRUE(CodeWindow::exists());
        windows = {&CodeWindow::instance(), &WindowTwo::instance(), &WindowThree::instance()};
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
        fw::setViewsEnabled(false);
    }
    std::vector<fw::Window*> windows;
};

struct Caption {
    std::string text;
    bool multiline = false;
    int indicator = 0;   // room the check mark or radio dot takes beside the text
};

// The caption a control shows and the room it needs beside the text, for the
// kinds whose caption must fit; nothing for the other kinds.
std::optional<Caption> captionOf(const fw::Control& c, const QWidget& w) {
    const QStyle* s = w.style();
    switch (c.kind()) {
    case fw::ControlKind::StaticText: {
        const auto& st = static_cast<const fw::StaticText&>(c);
        return Caption{st.text(), st.multiline, 0};
    }
    case fw::ControlKind::CheckBox:
        return Caption{static_cast<const fw::CheckBox&>(c).caption(), false,
                       s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &w) +
                           s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &w)};
    case fw::ControlKind::RadioButton:
        return Caption{static_cast<const fw::RadioButton&>(c).caption(), false,
                       s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &w) +
                           s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &w)};
    case fw::ControlKind::PushButton:
        // The button's frame on either side.
        return Caption{static_cast<const fw::PushButton&>(c).caption(), false,
                       2 * s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &w)};
    default:
        return std::nullopt;
    }
}

// Captions that may be wider than their control, and why.
const std::map<std::string, std::string>& exceptions() {
    static const std::map<std::string, std::string> list = {
    };
    return list;
}

TEST_F(FormFonts, EveryControlShowsTheMappedUiFaceAtTheFormsSizeInPixels) {
    const fw::FaceInfo ui = fw::fonts::resolve("System");
    ASSERT_TRUE(ui.found) << "the face map has no stand-in for the UI face";
    int seen = 0;
    for (fw::Window* win : windows) {
        for (fw::Control* c : win->controls()) {
            QWidget* w = fw::qt::widgetOf(*c);
            ASSERT_NE(w, nullptr) << win->name() << "." << c->name();
            if (!fw::eq(c->textFont(), "System")) continue;
            const QFontInfo info(w->font());
            EXPECT_EQ(info.family().toStdString(), ui.family) << win->name() << "." << c->name();
            if (c->textSize() > 0) {
                EXPECT_EQ(info.pixelSize(), int(c->textSize()))
                    << win->name() << "." << c->name() << ": a form's point is one pixel";
                ++seen;
            }
        }
    }
    EXPECT_GT(seen, 0);
}

TEST_F(FormFonts, EveryCaptionFitsItsControl) {
    int checked = 0;
    for (fw::Window* win : windows) {
        for (fw::Control* c : win->controls()) {
            QWidget* w = fw::qt::widgetOf(*c);
            ASSERT_NE(w, nullptr) << win->name() << "." << c->name();
            const auto cap = captionOf(*c, *w);
            if (!cap || cap->text.empty()) continue;
            const std::string id = win->name() + "." + c->name();
            if (exceptions().count(id)) continue;
            ++checked;
            const QFontMetrics fm(w->font());
            const QString text = QString::fromStdString(cap->text);
            if (cap->multiline) {
                // Wrapped text: every line within the width, all lines within the height.
                const QRect r = fm.boundingRect(QRect(0, 0, c->width(), 10000), Qt::TextWordWrap, text);
                EXPECT_LE(r.width(), c->width()) << id << " \"" << cap->text << "\"";
                EXPECT_LE(r.height(), c->height()) << id << " \"" << cap->text << "\"";
            } else {
                EXPECT_LE(fm.horizontalAdvance(text) + cap->indicator, c->width())
                    << id << " \"" << cap->text << "\" in " << QFontInfo(w->font()).family().toStdString() << " "
                    << QFontInfo(w->font()).pixelSize() << " px";
            }
        }
    }
    EXPECT_GT(checked, 20) << "the windows' captions were not found";
}

}  // namespace
