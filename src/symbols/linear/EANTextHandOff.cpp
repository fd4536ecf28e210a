// The hand-off to the human-readable text and to the vector light-margin mark.
//
// The text module's sizing and layout (HRCModule.myHRCsize, myHRCplotter) are
// called when they are linked in; until then the stand-ins below keep the layout
// and the makers sound: the bar box gets its height, nothing is widened for
// text, and the text picture is the plain background.
// TODO(human-readable text layout): drop the stand-ins once HRCModule's
// routines are part of every build.

#include <cmath>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/EANNeighbours.h"

// Weak references: resolved to the text module's routines when they are linked.
namespace HRCModule {
void myHRCsize(double barWidth, double qzLeft, double qzRight, double qzTop, double qzBottom, double heightMM,
               const std::string& data) __attribute__((weak));
fw::PicturePtr myHRCplotter(const std::string& part, const std::string& text, fw::Color colour, float width,
                            float height) __attribute__((weak));
}  // namespace HRCModule
namespace VectorModule {
std::shared_ptr<fw::FigureShape> myVectorLMI(const std::string& side, const std::string& mode, double x,
                                             double y) __attribute__((weak));
}  // namespace VectorModule

namespace BarPatternModule {

namespace {
constexpr double kPointFac = 72.0 / 25.4;   // SettingsModule.thePointFac
constexpr double kScale = 2.0;              // SettingsModule.theScale
}  // namespace

void callTextSizer(double barWidth, double qzLeft, double qzRight, double qzTop, double qzBottom, double heightMM,
                   const std::string& text) {
    if (&HRCModule::myHRCsize != nullptr) {
        HRCModule::myHRCsize(barWidth, qzLeft, qzRight, qzTop, qzBottom, heightMM, text);
        return;
    }
    fw::guard("HRCModule", "myHRCsize", [&] {
        // No text: the quiet zones stay as given and nothing sticks out.
        theQZLeft = qzLeft;
        theQZRight = qzRight;
        theQZTop = qzTop;
        theQZBottom = qzBottom;
        theXtraTop = theXtraBottom = theXtraLeft = theXtraRight = 0;
        double barHeight = heightMM;
        if (!Module1::BarHeightSelected) barHeight = heightMM - Module1::mag / 100 * SettingsModule::minHeightFactor;
        BarBoxHeight = barHeight * kPointFac;
        CodeBoxHeight = BarBoxHeight + (theQZTop + theQZBottom + theBBTop + theBBBottom) / kScale;
        if (SettingsModule::minHeightFudge && GraphicsModule::theAddonState == 0 && Module1::mag != 0)
            SettingsModule::minHeightFactor = (CodeBoxHeight - BarBoxHeight) / kPointFac / (Module1::mag / 100);
    });
}

fw::PicturePtr callTextPlotter(const std::string& part, const std::string& text, fw::Color colour, float width,
                               float height) {
    if (&HRCModule::myHRCplotter != nullptr) return HRCModule::myHRCplotter(part, text, colour, width, height);
    return fw::guard("HRCModule", "myHRCplotter", [&]() -> fw::PicturePtr {
        EPSModule::theEPShrc.clear();
        EPSModule::theEPSfonts.clear();
        ensureVectorGroups();
        VectorModule::grp_v->Scale = 1 / kScale;
        VectorModule::mask_v->Scale = 1 / kScale;
        const auto w = static_cast<int64_t>(std::trunc(width));
        const auto h = static_cast<int64_t>(std::trunc(height));
        if (w < 1 || h < 1) return nullptr;
        auto pic = fw::Picture::create(w, h, 32);
        pic->graphics().ForeColor = Module1::MyBGColor;
        pic->graphics().FillRect(0, 0, double(w), double(h));
        HRCModule::theHRCpict = pic;
        return pic;
    }, fw::PicturePtr{});
}

std::shared_ptr<fw::FigureShape> callVectorLMI(const std::string& side, const std::string& mode, double x,
                                               double y) {
    if (&VectorModule::myVectorLMI != nullptr) return VectorModule::myVectorLMI(side, mode, x, y);
    // TODO(vector marks and groups): the stand-in until VectorModule.myVectorLMI is linked.
    return fw::guard("VectorModule", "myVectorlmi", [&] {
        // The chevron as the bitmap shows it: 0.7 x size wide and size high in
        // drawing units, arms one tenth of the size thick.
        const double size = std::max(10.0, double(HRCModule::theLMISize)) / kScale;   // points
        const float w = float(0.35 * size), hh = float(0.5 * size), t = float(0.1 * size);
        auto f = fw::FigureShape::create();
        if (fw::eq(side, "Left")) {
            f->AddLine(w, 0, 0, hh / 2);
            f->AddLine(0, hh / 2, w, hh);
            f->AddLine(w, hh, w, hh - t);
            f->AddLine(w, hh - t, t, hh / 2);
            f->AddLine(t, hh / 2, w, t);
        } else {
            f->AddLine(0, 0, w, hh / 2);
            f->AddLine(w, hh / 2, 0, hh);
            f->AddLine(0, hh, 0, hh - t);
            f->AddLine(0, hh - t, w - t, hh / 2);
            f->AddLine(w - t, hh / 2, 0, t);
        }
        f->BorderWidth = 0;
        f->FillColor = fw::eq(mode, "Picture") ? Module1::myBarColor : fw::colors::Black;
        f->X = x;
        f->Y = y + Module1::mag / 100 * theXDimension;
        return f;
    }, std::shared_ptr<fw::FigureShape>{});
}

void ensureVectorGroups() {
    if (!VectorModule::grp_v) VectorModule::grp_v = fw::Group2D::create();
    if (!VectorModule::mask_v) VectorModule::mask_v = fw::Group2D::create();
    if (!VectorModule::Agrp_v) VectorModule::Agrp_v = fw::Group2D::create();
    if (!VectorModule::Amask_v) VectorModule::Amask_v = fw::Group2D::create();
}

}  // namespace BarPatternModule
