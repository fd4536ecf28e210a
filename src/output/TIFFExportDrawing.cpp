// The bitmap export's drawing: the symbol's vector groups of the last drawing
// pass drawn into a picture at the export resolution, and the transparency
// mask made from what that drawing covers. The preview picture is never
// scaled up for an export: a 600 dpi JPEG scaled from a 144 dpi preview has
// its bars in steps of a quarter of a preview pixel and its guard bars half as
// wide as they should be.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/shapes.h"
#include "framework/text.h"
#include "output/TIFFModule.h"
#include "render/Pass.h"
#include "render/VectorModule.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/Pass.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/qrModuleTKD.h"

namespace TIFFModule {

namespace {

// The module grid of a 2-D family (its row's grid) as the pass drew it.
std::shared_ptr<fw::Group2D> gridOf(const Drawing::Pass& pass, int64_t f) {
    const family::Row* row = family::rowOf(f);
    switch (row == nullptr ? family::Grid::None : row->grid) {
        case family::Grid::QR:
            return pass.qr.lmiGrid_qr;
        case family::Grid::DataBar:
            return pass.dataBar.lmiGrid_rss;
        case family::Grid::DataMatrix:
            return pass.dataMatrix.lmiGrid_dm;
        case family::Grid::None:
            return nullptr;
    }
    return nullptr;
}

bool isGridFamily(int64_t f) { return family::isGrid(f); }

// Hides a group's background rectangle for the length of one drawing, so the
// mask drawing holds the marks alone. `background` is the shape to hide; it is
// hidden only when it is the group's first item, where the makers put it.
class BackgroundHidden {
public:
    BackgroundHidden(const std::shared_ptr<fw::Group2D>& group, const std::shared_ptr<fw::Object2D>& background) {
        if (!group || !background || group->Count() == 0 || group->Item(0) != background) return;
        shape_ = background;
        fill_ = shape_->Fill;
        border_ = shape_->Border;
        shape_->Fill = 0;
        shape_->Border = 0;
    }
    ~BackgroundHidden() {
        if (!shape_) return;
        shape_->Fill = fill_;
        shape_->Border = border_;
    }
    BackgroundHidden(const BackgroundHidden&) = delete;
    BackgroundHidden& operator=(const BackgroundHidden&) = delete;

private:
    std::shared_ptr<fw::Object2D> shape_;
    double fill_ = 0, border_ = 0;
};

// The background of a 2-D module grid: its first item when that is a rectangle.
std::shared_ptr<fw::Object2D> gridBackground(const std::shared_ptr<fw::Group2D>& grid) {
    if (!grid || grid->Count() == 0) return nullptr;
    auto first = grid->Item(0);
    return first && first->kind() == fw::Object2D::Kind::Rect ? first : nullptr;
}

// The add-on group at its place in the document: `offset` (vAddonOffset) is
// its distance from the picture's centre, in export pixels.
void drawAddon(const Drawing::Pass& pass, fw::Graphics& g, double scale, double W, double H) {
    if (pass.design.addonMinChars <= 0 || !pass.vector.Agrp_v) return;
    const double offset = VectorModule::myAddonPlace(pass).x / SettingsModule::theScale * scale;
    VectorModule::myDrawAddon(pass, g, scale, W / 2, H / 2, offset);
}

}  // namespace

void myDrawGroup(const Drawing::Pass& pass, fw::Graphics& g, double scale, int64_t mode) {
    fw::guard("TIFFModule", "myDrawGroup", [&] {
        if (mode != 0 && mode != 1) return;
        const int64_t family = pass.design.family;
        const double W = double(g.Width()), H = double(g.Height());
        const bool grid = isGridFamily(family);
        std::shared_ptr<fw::Group2D> main = grid ? gridOf(pass, family) : pass.vector.grp_v;
        if (!main) throw std::runtime_error("the symbol has no vector drawing");
        // The module grids keep points; every linear family's group, the
        // postal ones included, keeps drawing units (the postal painters place
        // their bars in the units of the text shapes that join them). Taken
        // for points, a postal symbol came out twice as wide and was cut off.
        main->Scale = grid ? scale : scale / SettingsModule::theScale;
        const bool smooth = g.AntiAlias;
        g.AntiAlias = false;

        if (mode == 1) {
            g.ForeColor = pass.design.bgColour;
            g.FillRect(0, 0, W, H);
            g.DrawObject(main, W / 2, H / 2);
            drawAddon(pass, g, scale, W, H);
            g.AntiAlias = smooth;
            return;
        }

        // The mask drawing: the marks in their own shapes with the background
        // left out, over the transparent picture; what they cover is the mask,
        // whatever their colours.
        {
            BackgroundHidden hide(
                main, grid ? gridBackground(main) : std::static_pointer_cast<fw::Object2D>(pass.vector.back_v));
            g.DrawObject(main, W / 2, H / 2);
        }
        drawAddon(pass, g, scale, W, H);
        g.AntiAlias = smooth;
    });
}

void myMaskTransform(fw::Picture& pic) {
    fw::guard("TIFFModule", "myMaskTransform", [&] { pic.CoverageToMask(); });
}

std::shared_ptr<fw::Picture> myExportPicture(const Drawing::Pass& pass, int64_t dpi, std::shared_ptr<fw::Picture>* mask,
                                             std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::shared_ptr<fw::Picture>();
    };
    if (dpi < 1) return fail("the export resolution is not set");
    if (isGridFamily(pass.design.family) ? !gridOf(pass, pass.design.family) : !pass.vector.grp_v)
        return fail("the symbol has not been drawn");
    const double scale = double(dpi) / 72.0;
    const double wd = std::trunc(scale * pass.layout.codeBoxWidth);
    const double hd = std::trunc(scale * pass.layout.codeBoxHeight);
    if (!(wd >= 1) || !(hd >= 1)) return fail("there is no symbol to export");
    if (wd > double(kMaxExportSide) || hd > double(kMaxExportSide) || wd * hd > double(kMaxExportPixels))
        return fail("the picture would be " + fw::StrInteger(int64_t(wd)) + " x " + fw::StrInteger(int64_t(hd)) +
                    " pixels, more than an export can make; choose a lower resolution");
    const auto w = int64_t(wd), h = int64_t(hd);
    if (mask) {
        // Transparent start: the mask is what the drawing covers.
        *mask = std::make_shared<fw::Picture>(w, h);
        if ((*mask)->isNull()) return fail("the mask picture could not be made");
        myDrawGroup(pass, (*mask)->graphics(), scale, 0);
        myMaskTransform(**mask);
    }
    auto pic = fw::Picture::create(w, h, 32);
    if (!pic || pic->isNull()) return fail("the export picture could not be made");
    myDrawGroup(pass, pic->graphics(), scale, 1);
    pic->HorizontalResolution = double(dpi);
    pic->VerticalResolution = double(dpi);
    return pic;
}

}  // namespace TIFFModule
