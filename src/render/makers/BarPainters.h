#pragma once
// BarPatternModule, the bar painters shared by the linear makers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/color.h"

namespace fw {
class Graphics;
class Group2D;
class Picture;
class RectShape;
}  // namespace fw

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace BarPatternModule {

// drawBars_1 paints a narrow/wide pattern line ("z" wide, anything else narrow;
// Code 39, ITF, Codabar), drawBars_2 a line of element widths in millimetres at
// 100 % (EAN/UPC, add-ons, Code 128). Each paints fields 2 to `count` from the
// left edge x, as filled rectangles in g (its current colour) and as rectangle
// shapes in the vector groups (drawing units from the centre of the symbol
// picture, see VectorModule.h), and returns the x after field `count`, so that a
// maker paints a symbol by chaining calls. The makers write the PostScript of
// the same line themselves.
//
// The values read and the groups written belong to Module1, SettingsModule,
// GraphicsModule, VectorModule and TIFFModule; the maker hands them over in
// PaintState and PaintTargets, so the painters touch no module state.

struct PaintState {
    double xDimension = 0;                                     // theXDimension, points at 100 %
    double mag = 100;                                          // Module1.mag
    double ratio = 0;                                          // Module1.ratio
    double barBoxHeight = 0;                                   // BarBoxHeight, points
    double barBoxWidth = 0;                                    // BarBoxWidth, points
    double codeBoxHeight = 0;                                  // CodeBoxHeight, points
    double qzLeft = 0, qzRight = 0, qzBottom = 0, bbLeft = 0;  // bitmap layout, drawing units
    double vqzLeft = 0, vqzRight = 0;                          // VectorModule.theVQZLeft/Right
    int64_t barWidAdj = 0, devComp = 0;                        // micrometres
    fw::Color barColor = fw::colors::Black;                    // Module1.myBarColor
    std::string codeTypeName;                                  // Module1.CodeTypeName
    int64_t addonState = 0;                                    // the pass's theAddonState
};

struct PaintTargets {
    std::shared_ptr<fw::Group2D> grp, mask, addonGrp, addonMask;  // grp_v, mask_v, Agrp_v, Amask_v
    // bars_v and lbars_v: the bar shapes of the symbol and their mask copies,
    // filed from index 1 (index 0 stays empty). They grow as needed: a symbol
    // with more than 699 bars is drawn whole rather than failing at the 700th.
    std::vector<std::shared_ptr<fw::RectShape>> bars, lbars;
    int64_t barCount = 0;     // barcount_v: index of the last bar filed
    double addonOffsetY = 0;  // the pass's vAddonOffsetY, written in the add-on pass
};

double drawBars_1(fw::Graphics& g, const std::string& pattern, double x, double y, int64_t count,
                  const std::string& part, const PaintState& s, PaintTargets& t);
double drawBars_2(fw::Graphics& g, const std::string& pattern, double x, double y, int64_t count, bool startWithBar,
                  double extraHeight, bool lowerTops, double topDrop, const std::string& part, const PaintState& s,
                  PaintTargets& t);

// The painters on the symbol of a pass: the values come from the pass's layout
// and Module1, the shapes go into VectorModule's groups and arrays.
PaintState myPaintState(const Drawing::Pass& pass);
double drawBars_1(fw::Graphics& g, Drawing::Pass& pass, const std::string& pattern, double x, double y, int64_t count,
                  const std::string& part);
double drawBars_2(fw::Graphics& g, Drawing::Pass& pass, const std::string& pattern, double x, double y, int64_t count,
                  bool startWithBar, double extraHeight, bool lowerTops, double topDrop, const std::string& part);

// Keeps the add-on's drawing for the preview: the add-on picture `os` over the
// design's background, which the pass hands its asker (pictures.addon).
void keepAddonDefinition(Drawing::Pass& pass, const fw::Picture& os);

// The last step of a linear maker's presentation, once the symbol is in the
// display g (gh pixels high): the size of the symbol's box in the pass's
// preview box (the TIFF preview is cut to it), and the surface picture with
// the working picture os copied in at (at, at). The surface grows to hold the
// symbol: a side already large enough becomes the screen's size, never smaller
// than the symbol. Then the pass's add-on properties of its place, centred on
// the display and moved by the scroll offset. scale is drawing units a point.
void myKeepSurface(Drawing::Pass& pass, const fw::Picture& os, double gh, double scale, double at);

}  // namespace BarPatternModule
