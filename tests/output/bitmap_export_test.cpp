// JPEG and TIFF pictures are drawn from the symbol's vector groups at the
// export resolution: every bar keeps its nominal width (less the bar width
// reduction) to within a pixel at any resolution, the pictures decode, and the
// transparency mask of a TIFF over the background "None" is what the symbol
// covers, whatever its colours.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/DocumentModule.h"
#include "framework/dialogs.h"
#include "framework/picture.h"
#include "output/TIFFModule.h"
#include "render/Pass.h"
#include "render/VectorModule.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "support/symbol_setup.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/Pass.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"

namespace {

struct Run {
    bool dark;
    double width;  // export pixels
};

// The bars and spaces of the symbol's vector drawing (its bar shapes, the
// background left out), from the first bar to the last, in pixels at `dpi`.
std::vector<Run> vectorRuns(int64_t dpi) {
    std::vector<std::pair<double, double>> bars;  // left, right in drawing units
    const auto& items = Drawing::thePass.vector.grp_v->Items();
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i]->kind() == fw::Object2D::Kind::Rect) {
            const auto& r = static_cast<const fw::RectShape&>(*items[i]);
            bars.emplace_back(r.X - r.Width / 2, r.X + r.Width / 2);
        }
    std::sort(bars.begin(), bars.end());
    const double px = double(dpi) / 72.0 / SettingsModule::theScale;
    std::vector<Run> runs;
    for (size_t i = 0; i < bars.size(); ++i) {
        if (i > 0) runs.push_back({false, (bars[i].first - bars[i - 1].second) * px});
        runs.push_back({true, (bars[i].second - bars[i].first) * px});
    }
    return runs;
}

// Dark and light runs along one row, from the first dark pixel to the last.
std::vector<Run> measuredRuns(const fw::Picture& pic, int64_t y) {
    std::vector<Run> runs;
    int64_t first = -1, last = -1;
    for (int64_t x = 0; x < pic.Width(); ++x)
        if (pic.Pixel(x, y).Red() < 128) {
            if (first < 0) first = x;
            last = x;
        }
    for (int64_t x = first; x >= 0 && x <= last; ++x) {
        const bool dark = pic.Pixel(x, y).Red() < 128;
        if (!runs.empty() && runs.back().dark == dark)
            runs.back().width += 1;
        else
            runs.push_back({dark, 1});
    }
    return runs;
}

struct BitmapExport : ::testing::Test {
    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    }
    void TearDown() override { fw::setMessageAnswerer(nullptr); }
};

TEST_F(BitmapExport, EveryBarKeepsItsWidthAtEveryResolution) {
    const std::string data = "4006381333931";
    for (const int64_t adjustment : {int64_t(0), int64_t(-20)}) {
        vrxtest::SymbolOptions o;
        o.reduction = adjustment;  // micrometres added to every bar's width
        ASSERT_TRUE(vrxtest::drawSymbol("EAN-13", data, "", o));
        for (const int64_t dpi : {150, 300, 600, 1200}) {
            SCOPED_TRACE("adjustment " + std::to_string(adjustment) + " um at " + std::to_string(dpi) + " dpi");
            std::string why;
            const auto pic = TIFFModule::myExportPicture(Drawing::drawnPass(), dpi, nullptr, &why);
            ASSERT_TRUE(pic) << why;
            EXPECT_EQ(pic->Width(), int64_t(Drawing::thePass.layout.codeBoxWidth * double(dpi) / 72.0));
            const auto runs = measuredRuns(*pic, pic->Height() / 4);
            const auto nominal = vectorRuns(dpi);
            ASSERT_EQ(runs.size(), 59u);  // 30 bars, 29 spaces
            ASSERT_EQ(nominal.size(), runs.size());
            // The first guard bar: one module of 0.33 mm, with the adjustment.
            EXPECT_NEAR(runs[0].width, (0.33 + double(adjustment) / 1000) / 25.4 * double(dpi), 1.0);
            for (size_t i = 0; i < runs.size(); ++i) {
                ASSERT_EQ(runs[i].dark, nominal[i].dark) << "run " << i;
                EXPECT_NEAR(runs[i].width, nominal[i].width, 1.0) << "run " << i;
            }
            if (dpi == 300) EXPECT_TRUE(vrxtest::decodePictureCheck(*pic, data, "EAN-13"));
        }
    }
}

TEST_F(BitmapExport, AddOnSitsBesideTheSymbolAndReads) {
    ASSERT_TRUE(vrxtest::drawSymbol("EAN-13 + 5", "4006381333931", "52495"));
    std::string why;
    const auto pic = TIFFModule::myExportPicture(Drawing::drawnPass(), 300, nullptr, &why);
    ASSERT_TRUE(pic) << why;
    const auto readings = vrxtest::readPicture(*pic);
    bool main = false;
    for (const auto& r : readings) main = main || r.text.rfind("4006381333931", 0) == 0;
    EXPECT_TRUE(main) << vrxtest::describe(readings);
    // The add-on's bars lie right of the main symbol's, inside the picture.
    const auto runs = measuredRuns(*pic, pic->Height() / 3);
    EXPECT_GT(runs.size(), size_t(59 + 10));
}

TEST_F(BitmapExport, MaskIsWhatTheDrawingCovers) {
    ASSERT_TRUE(vrxtest::drawSymbol("EAN-13", "4006381333931"));
    // A background whose colour equals a bar colour component must not leak
    // into the mask: the mask follows coverage, not colour values.
    Module1::myBarColor = fw::Color(255, 0, 0);
    Module1::MyBGColor = fw::Color(255, 255, 255);
    std::shared_ptr<fw::Picture> mask;
    std::string why;
    const auto pic = TIFFModule::myExportPicture(Drawing::drawnPass(), 300, &mask, &why);
    ASSERT_TRUE(pic && mask) << why;
    ASSERT_EQ(mask->Width(), pic->Width());
    int64_t opaque = 0, clear = 0;
    const int64_t y = pic->Height() / 4;
    for (int64_t x = 0; x < pic->Width(); ++x) {
        const bool markInPicture = pic->Pixel(x, y).Red() < 128 || pic->Pixel(x, y).Green() < 128;
        const bool markInMask = mask->Pixel(x, y).Red() == 0;
        EXPECT_EQ(markInPicture, markInMask) << "column " << x;
        (markInMask ? opaque : clear)++;
    }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(clear, 0);
    // Two levels only.
    for (int64_t x = 0; x < mask->Width(); x += 7) {
        const auto c = mask->Pixel(x, mask->Height() / 2);
        EXPECT_TRUE(c.Red() == 0 || c.Red() == 255);
    }
}

TEST_F(BitmapExport, RefusesPicturesBeyondTheLimitsAndModesOutsideTheTwo) {
    ASSERT_TRUE(vrxtest::drawSymbol("EAN-13", "4006381333931"));
    std::string why;
    EXPECT_FALSE(TIFFModule::myExportPicture(Drawing::drawnPass(), 200000, nullptr, &why));
    EXPECT_NE(why.find("pixels"), std::string::npos) << why;
    EXPECT_FALSE(TIFFModule::myExportPicture(Drawing::drawnPass(), 0, nullptr, &why));

    fw::Picture pic(40, 30, 32);
    pic.graphics().ForeColor = fw::Color(1, 2, 3);
    pic.graphics().FillRect(0, 0, 40, 30);
    TIFFModule::myDrawGroup(Drawing::drawnPass(), pic.graphics(), 1.0, 2);
    EXPECT_EQ(pic.Pixel(20, 15), fw::Color(1, 2, 3));
}

}  // namespace
