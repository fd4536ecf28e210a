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
#include <optional>
#include <string>
#include <vector>

#include "app/APP.h"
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
    int indicator = 0;  // room the check mark or radio dot takes beside the text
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

// Whether a caption fits its control in the font of the control's view; the
// reason when not.
std::string misfit(const fw::Window& win, const fw::Control& c, const QWidget& w, const Caption& cap) {
    const QFontMetrics fm(w.font());
    const QString text = QString::fromStdString(cap.text);
    const std::string where = win.name() + "." + c.name() + " \"" + cap.text + "\" in " +
                              QFontInfo(w.font()).family().toStdString() + " " +
                              std::to_string(QFontInfo(w.font()).pixelSize()) + " px: ";
    if (cap.multiline) {
        // Wrapped text: every line within the width, all lines within the height.
        const QRect r = fm.boundingRect(QRect(0, 0, c.width(), 10000), Qt::TextWordWrap, text);
        if (r.width() > c.width() || r.height() > c.height())
            return where + std::to_string(r.width()) + " x " + std::to_string(r.height()) + " in " +
                   std::to_string(c.width()) + " x " + std::to_string(c.height());
        return {};
    }
    const int need = fm.horizontalAdvance(text) + cap.indicator;
    if (need > c.width()) return where + std::to_string(need) + " wide in " + std::to_string(c.width());
    return {};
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
            ++checked;
            EXPECT_EQ(misfit(*win, *c, *w, *cap), "");
        }
    }
    EXPECT_GT(checked, 20) << "the windows' captions were not found";
}

TEST_F(FormFonts, TextsTheProgramPutsIntoLabelsLaterFitToo) {
    // The check digit setting of the code type, shown under the code type's name.
    fw::StaticText& note = CodeWindow::instance().CheckText;
    for (const char* text : {"Check digit is set to 'verify'", "Check digit is set to 'auto-correct'",
                             "Check digit is set to 'ignore'", "Check digit is off"}) {
        note.setText(text);
        QWidget* w = fw::qt::widgetOf(note);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(misfit(CodeWindow::instance(), note, *w, *captionOf(note, *w)), "");
    }
}

}  // namespace
