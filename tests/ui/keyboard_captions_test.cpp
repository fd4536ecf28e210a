// The Code 128 keyboard's key captions are a few pixels high. Each must keep
// the shape of its letters on a plain screen and on one scaled by 2: painted
// at the screen's own pixels and smoothed, a caption matches the same text
// drawn eight times as fine and averaged down, where one drawn with hard
// edges loses stems ("F" turns into "Γ", "O" into "C").

#include <QImage>
#include <algorithm>
#include <memory>
#include <cmath>
#include <utility>
#include <string>

#include "framework/color.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/qt_access.h"
#include "keyboard_fixture.h"

namespace {

using kbtest::KeyboardTest;

// How far the caption's ink is from the fine drawing averaged down: the sum of
// the differences of coverage, as a share of the fine drawing's ink.
// The device pixels of a key painted for a screen of some pixel ratio, one
// picture pixel each (the painted picture counts the key's own coordinates).
std::shared_ptr<fw::Picture> devicePixels(const std::unique_ptr<fw::Picture>& painted) {
    QImage pixels = fw::qimage(*painted).copy();
    pixels.setDevicePixelRatio(1);
    return fw::pictureFromImage(pixels);
}

double captionError(const fw::Picture& shown, const std::string& text, double ratio) {
    constexpr int kFine = 8;
    const double k = ratio * kFine;
    fw::Picture fine(int64_t(std::ceil(42 * k)), int64_t(std::ceil(20 * k)));
    fw::Graphics& g = fine.graphics();
    g.AntiAlias = true;
    g.TextFont = "System";
    g.TextSize = 9;
    const double left = double(tkdButton::CaptionLeft(g.StringWidth(text)));
    g.TextSize = float(9 * k);
    g.DrawString(text, left * k, 13 * k);
    double diff = 0, ink = 0;
    for (int64_t y = 0; y < shown.Height(); ++y)
        for (int64_t x = 0; x < shown.Width(); ++x) {
            double want = 0;
            for (int dy = 0; dy < kFine; ++dy)
                for (int dx = 0; dx < kFine; ++dx) want += fine.Pixel(x * kFine + dx, y * kFine + dy).a;
            want /= 255.0 * kFine * kFine;
            const double got = shown.Pixel(x, y).a / 255.0;
            diff += std::fabs(got - want);
            ink += want;
        }
    return ink > 0 ? diff / ink : 0;
}

TEST_F(KeyboardTest, EveryCaptionKeepsItsShapeAtOneAndTwoScreenPixelsPerPixel) {
    const kbtest::Page pages[] = {kbtest::Control, kbtest::Upper, kbtest::Lower, kbtest::Others};
    int captions = 0;
    for (kbtest::Page page : pages) {
        choose(page);
        for (int n = 1; n <= 42; ++n) {
            tkdButton& key = kb().Key(n);
            if (key.Text.empty()) continue;
            ++captions;
            key.setBackdrop(nullptr);  // the caption alone, on a clear picture
            for (double ratio : {1.0, 2.0}) {
                SCOPED_TRACE("page " + std::to_string(int(page)) + " key " + std::to_string(n) + " \"" + key.Text +
                             "\" at " + std::to_string(ratio));
                const auto shown = devicePixels(key.screenPicture(42, 20, ratio));
                ASSERT_EQ(shown->Width(), int64_t(42 * ratio));
                ASSERT_EQ(shown->Height(), int64_t(20 * ratio));
                EXPECT_LT(captionError(*shown, key.Text, ratio), 0.25);
            }
        }
    }
    EXPECT_GT(captions, 100);
}

// Where a key's picture and its caption sit: at two screen pixels per pixel
// the whole key, picture and caption, is twice as large as at one, with its
// picture's corners in the corners, not a small key in the top-left quarter.
TEST_F(KeyboardTest, AKeyWithItsPictureFillsItsPlaceOnAScaledScreen) {
    choose(kbtest::Control);
    tkdButton& key = kb().Key(36);  // "FNC1": the widest caption of the page
    ASSERT_EQ(key.Text, "FNC1");
    auto inkBox = [&](double ratio) {
        const auto withText = devicePixels(key.screenPicture(42, 20, ratio));
        const std::string text = key.Text;
        key.Text.clear();
        const auto plain = devicePixels(key.screenPicture(42, 20, ratio));
        key.Text = text;
        struct Box {
            int64_t left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
        } box;
        for (int64_t y = 0; y < plain->Height(); ++y)
            for (int64_t x = 0; x < plain->Width(); ++x)
                if (withText->Pixel(x, y) != plain->Pixel(x, y)) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
        return std::make_pair(box, plain->Pixel(plain->Width() - 1, plain->Height() - 1));
    };
    const auto [one, cornerOne] = inkBox(1.0);
    const auto [two, cornerTwo] = inkBox(2.0);
    ASSERT_GE(one.right, 0) << "the caption leaves ink";
    EXPECT_EQ(cornerTwo, cornerOne) << "the key's picture reaches its bottom-right corner";
    EXPECT_NEAR(two.left, 2 * one.left, 2);
    EXPECT_NEAR(two.right, 2 * one.right + 1, 2);
    EXPECT_NEAR(two.top, 2 * one.top, 2);
    EXPECT_NEAR(two.bottom, 2 * one.bottom + 1, 2);
}

}  // namespace
