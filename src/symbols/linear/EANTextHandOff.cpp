// The hand-off to the human-readable text (HRCModule: sizing and layout) and to
// the vector light-margin mark (VectorModule), in one place, so the makers and
// layouts of every linear family reach them the same way.

#include "framework/core.h"
#include "framework/graphics.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/EANNeighbours.h"

namespace BarPatternModule {

void callTextSizer(double barWidth, double qzLeft, double qzRight, double qzTop, double qzBottom, double heightMM,
                   const std::string& text) {
    HRCModule::myHRCsize(barWidth, qzLeft, qzRight, qzTop, qzBottom, heightMM, text);
}

fw::PicturePtr callTextPlotter(const std::string& part, const std::string& text, fw::Color colour, float width,
                               float height) {
    return HRCModule::myHRCplotter(part, text, colour, width, height);
}

std::shared_ptr<fw::FigureShape> callVectorLMI(const std::string& side, const std::string& mode, double x,
                                               double y) {
    return VectorModule::myVectorLMI(side, mode, x, y);
}

void ensureVectorGroups() {
    if (!VectorModule::grp_v) VectorModule::grp_v = fw::Group2D::create();
    if (!VectorModule::mask_v) VectorModule::mask_v = fw::Group2D::create();
    if (!VectorModule::Agrp_v) VectorModule::Agrp_v = fw::Group2D::create();
    if (!VectorModule::Amask_v) VectorModule::Amask_v = fw::Group2D::create();
}

}  // namespace BarPatternModule
