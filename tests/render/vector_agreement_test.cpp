// The vector groups against the bitmap of the same drawing pass: grp_v (and the
// add-on's Agrp_v) drawn at Scale 1 at the centre of a picture of the symbol
// picture's size must cover the bitmap's bars column for column, and the
// picture drawn from the shapes must still read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/shapes.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "state/HRCTables.h"
#include "render/VectorModule.h"
#include "resources/ResourceText.h"
#include "app/APP.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "batch/BatchState.h"
#include "render/Pass.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/makers/EANMaker.h"
#include "render/layouts/LayoutDispatcher.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "support/symbol_setup.h"

using namespace BarPatternModule;

namespace {

std::string validCharsOf(int64_t family) {
    std::string found;
    for (const std::string& line : fw::SplitB(res::_x_validChars::validChars(), "\r"))
        if (fw::NthFieldB(line, "\t", 1) == fw::Str(family)) found = fw::NthFieldB(line, "\t", 2);
    return found;
}

// A run of dark pixels along a row: first and last column.
struct Span {
    int64_t first = 0, last = 0;
};

bool dark(const fw::Picture& p, int64_t x, int64_t y) {
    const fw::Color c = p.Pixel(x, y);
    return c.Red() < 128 && c.Green() < 128 && c.Blue() < 128;
}

std::vector<Span> darkRuns(const fw::Picture& p, int64_t y, int64_t from = 0, int64_t to = -1) {
    if (to < 0) to = p.Width();
    std::vector<Span> runs;
    for (int64_t x = from; x < to; ++x) {
        if (!dark(p, x, y)) continue;
        if (!runs.empty() && runs.back().last == x - 1)
            runs.back().last = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

// Top and bottom row of the dark column through (x, y).
Span darkColumn(const fw::Picture& p, int64_t x, int64_t y) {
    Span r{y, y};
    while (r.first > 0 && dark(p, x, r.first - 1)) --r.first;
    while (r.last + 1 < p.Height() && dark(p, x, r.last + 1)) ++r.last;
    return r;
}

// The group drawn as the export draws it, at Scale 1 (drawing units are pixels)
// and centred on a picture of the bitmap's size; the group's scale is put back.
fw::PicturePtr renderGroup(const std::shared_ptr<fw::Group2D>& grp, int64_t w, int64_t h) {
    auto pic = fw::Picture::create(w, h, 32);
    auto& g = pic->graphics();
    g.ForeColor = fw::colors::White;
    g.FillRect(0, 0, double(w), double(h));
    const double kept = grp->Scale;
    grp->Scale = 1;
    g.DrawObject(grp, double(w) / 2, double(h) / 2);
    grp->Scale = kept;
    return pic;
}

// A light background that the white fill of the rendering does not match, so
// the background rectangle shows where it lies.
const fw::Color kGround(230, 240, 250);

struct Case {
    const char* label;
    const char* name;       // Module1.CodeTypeName of the main symbol
    const char* addonName;  // of the add-on row; "" for a symbol without add-on
    int64_t family, mainSub, addonSub;
    const char* data;
    const char* addon;
    const char* decoded;
    double mag;
    int64_t bearers;  // Module1.BearerBars
    int64_t lmi;      // Module1.LMI
};

// The box of the pixels that are dark in one picture and light in another.
struct Box {
    int64_t left = 0, right = -1, top = 0, bottom = -1;
    bool empty() const { return right < 0; }
};

Box gainedBox(const fw::Picture& with, const fw::Picture& without) {
    Box box{with.Width(), -1, with.Height(), -1};
    for (int64_t y = 0; y < std::min(with.Height(), without.Height()); ++y)
        for (int64_t x = 0; x < std::min(with.Width(), without.Width()); ++x)
            if (dark(with, x, y) && !dark(without, x, y)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

class VectorAgreement : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsModule::thePointFac = 72.0 / 25.4;
        SettingsModule::theScale = 2;
        HRCModule::thePictScale = 2;
        Module1::theCR = "\r";
        Module1::theSep = "\t";
        Module1::myheight = 22.85;
        Module1::BarHeightSelected = true;
        Module1::ShortGuardBars = 0;
        Module1::ShortCentreBars = 0;
        Module1::ShortAddon = 0;
        Module1::Hguages = 0;
        Module1::CodeFont = "Helvetica";
        Module1::HRCDataVar = res::_x_theHRCData::theHRCData();
        Module1::myBarColor = fw::colors::Black;
        Module1::MyBGColor = kGround;
        APP::XtraQZ = 0;
        APP::BearAdj = 1.0;  // 1 mm bearer bars when they are on
        Drawing::thePass.theUvSB = true;
        display = fw::Picture::create(600, 400, 32);
    }

    // One drawing pass as the dispatcher runs it, into a bitmap the size of the
    // symbol picture.
    bool draw(const Case& c, int64_t sub, const std::string& data, int64_t addonState) {
        Module1::mag = c.mag;
        Module1::BearerBars = c.bearers;
        Module1::LMI = c.lmi;
        Module1::CodeTypeNumber = addonState == 1 ? 1 : c.family;
        Module1::SubTypeNumber = sub;
        Module1::CodeTypeName = addonState == 1 ? c.addonName : c.name;
        HRCModule::theHRCinfo = HRCModule::myHRCparser(Module1::CodeTypeNumber, Module1::CodeTypeName);
        Drawing::thePass.theAddonState = addonState;
        Drawing::thePass.data = data;
        Drawing::thePass.validChars = validCharsOf(Module1::CodeTypeNumber);
        const int64_t w = myWidthCalc(vrxtest::handed(), Module1::CodeTypeNumber, sub);
        if (w <= 0) return false;
        Drawing::thePass.theOSpict = fw::Picture::create(
            w, static_cast<int64_t>(std::ceil(Drawing::thePass.layout.codeBoxHeight * SettingsModule::theScale)), 32);
        return makeEAN(display->graphics(), vrxtest::handed(), Module1::CodeTypeNumber, sub);
    }

    // The bars across row midY agree run for run; so do the top and bottom of
    // every bar.
    static void expectSameBars(const fw::Picture& bitmap, const fw::Picture& vector, double midY) {
        const auto y = static_cast<int64_t>(midY);
        const std::vector<Span> b = darkRuns(bitmap, y), v = darkRuns(vector, y);
        EXPECT_GT(b.size(), 10u);
        EXPECT_EQ(v.size(), b.size()) << "bars across row " << y;
        for (size_t i = 0; i < std::min(b.size(), v.size()); ++i) {
            SCOPED_TRACE("bar " + std::to_string(i));
            EXPECT_LE(std::abs(v.at(i).first - b.at(i).first), 1);
            EXPECT_LE(std::abs(v.at(i).last - b.at(i).last), 1);
            const int64_t x = (b.at(i).first + b.at(i).last) / 2;
            const Span bc = darkColumn(bitmap, x, y), vc = darkColumn(vector, x, y);
            EXPECT_LE(std::abs(vc.first - bc.first), 1);
            EXPECT_LE(std::abs(vc.last - bc.last), 1);
        }
    }

    // The light-margin indicator of one pass: what the pass draws with the
    // indicators on and not with them off, in the bitmap and in the group drawn
    // from the shapes. The vector chevron must lie where the bitmap's does,
    // inside its box.
    void expectSameIndicator(const Case& c, int64_t sub, const std::string& data, int64_t addonState) {
        ASSERT_TRUE(draw(c, sub, data, addonState));
        EXPECT_GE(Drawing::thePass.text.theLMIorigin, 1);
        EXPECT_LE(Drawing::thePass.text.theLMIorigin, 3);
        const fw::PicturePtr bitmapOn = Drawing::thePass.theOSpict;
        const auto vectorOn = renderGroup(Drawing::thePass.vector.grp_v, bitmapOn->Width(), bitmapOn->Height());
        Case off = c;
        off.lmi = 0;
        ASSERT_TRUE(draw(off, sub, data, addonState));
        const auto vectorOff = renderGroup(Drawing::thePass.vector.grp_v, bitmapOn->Width(), bitmapOn->Height());
        const Box b = gainedBox(*bitmapOn, *Drawing::thePass.theOSpict), v = gainedBox(*vectorOn, *vectorOff);
        ASSERT_FALSE(b.empty()) << "bitmap indicator, origin " << Drawing::thePass.text.theLMIorigin;
        ASSERT_FALSE(v.empty()) << "vector indicator, origin " << Drawing::thePass.text.theLMIorigin;
        EXPECT_GE(v.left, b.left - 2);
        EXPECT_LE(v.right, b.right + 2);
        EXPECT_GE(v.top, b.top - 2);
        EXPECT_LE(v.bottom, b.bottom + 2);
    }

    std::string savePNG(const fw::Picture& p, const std::string& name) const {
        const std::string path = vrxtest::scratchDir("vector_agreement_" + name) + "/" + name + ".png";
        EXPECT_TRUE(p.Save(path, "PNG"));
        return path;
    }

    fw::PicturePtr display;
};

TEST_F(VectorAgreement, VectorSymbolCoversTheBitmapBarsAndReads) {
    const Case cases[] = {
        {"ean13_addon5", "EAN-13 + 5", "EAN-Addon 5", 1, 4, 6, "4006381333931", "52495", "4006381333931", 100, 0, 0},
        {"ean13_bearers_lmi", "EAN-13", "", 1, 1, 0, "4006381333931", "", "4006381333931", 100, 1, 1},
        {"ean13_addon5_bearers_lmi", "EAN-13 + 5", "EAN-Addon 5", 1, 4, 6, "4006381333931", "52495", "4006381333931",
         100, 1, 1},
        {"ean13_200", "EAN-13", "", 1, 1, 0, "5901234123457", "", "5901234123457", 200, 0, 0},
        {"upce", "UPC-E", "", 4, 4, 0, "1234565", "", "01234565", 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.addonSub != 0) {
            // The add-on pass first, as verify-and-draw runs it: its shapes stay
            // in the add-on groups.
            Module1::AddonMinChars = -1;
            ASSERT_TRUE(draw(c, c.addonSub, c.addon, 1));
            const fw::Picture& addonBitmap = *Drawing::thePass.theOSpict;
            auto addonVector = renderGroup(Drawing::thePass.vector.Agrp_v, addonBitmap.Width(), addonBitmap.Height());
            // A row near the foot of the add-on's bars, below its text.
            const double footY = Drawing::thePass.layout.barBoxHeight * SettingsModule::theScale +
                                 2 * Drawing::thePass.layout.xDimension * Module1::mag / 100 * SettingsModule::theScale;
            SCOPED_TRACE("add-on");
            expectSameBars(addonBitmap, *addonVector, footY);
            // Its indicator is in the symbol group of the pass.
            if (c.lmi == 1) expectSameIndicator(c, c.addonSub, c.addon, 1);
            Module1::AddonMinChars = fw::Len(c.addon);
        } else {
            Module1::AddonMinChars = 0;
        }

        ASSERT_TRUE(draw(c, c.mainSub, c.data, 0));
        const fw::Picture& bitmap = *Drawing::thePass.theOSpict;
        auto vector = renderGroup(Drawing::thePass.vector.grp_v, bitmap.Width(), bitmap.Height());
        EXPECT_DOUBLE_EQ(Drawing::thePass.vector.grp_v->Scale, 1 / SettingsModule::theScale)
            << "the group's scale is kept";
        // The background rectangle covers the whole symbol picture.
        for (const auto& [x, y] : {std::pair<int64_t, int64_t>{0, 0}, {bitmap.Width() - 1, bitmap.Height() - 1}})
            EXPECT_EQ(vector->Pixel(x, y), kGround) << x << "," << y;
        const double midY = Drawing::thePass.layout.qzTop + Drawing::thePass.layout.bbTop +
                            Drawing::thePass.layout.barBoxHeight * SettingsModule::theScale / 2;
        expectSameBars(bitmap, *vector, midY);
        if (c.bearers == 1) {
            // The top bearer bar spans the symbol in both forms.
            const auto x = bitmap.Width() / 2;
            const auto y = static_cast<int64_t>(Drawing::thePass.layout.qzTop + Drawing::thePass.layout.bbTop / 2);
            EXPECT_TRUE(dark(bitmap, x, y));
            EXPECT_TRUE(dark(*vector, x, y));
        }
        EXPECT_TRUE(vrxtest::decodeCheck(savePNG(*vector, c.label), c.decoded));
        // A symbol with an add-on has its indicator at the add-on only.
        if (c.lmi == 1 && c.addonSub == 0) expectSameIndicator(c, c.mainSub, c.data, 0);
    }
}

}  // namespace
