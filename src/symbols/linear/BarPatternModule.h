#pragma once
// BarPatternModule: the bar-drawing core shared by the symbol families — the
// layout that every layout routine writes into the pass and every symbol maker
// reads from it, the drawing state they share, and the bearer-bar and nominal-height values of
// the layouts. The module's other routines are declared by the headers of
// their sources: LayoutDispatcher.h, EANParity.h, the family layouts
// (EANLayout.h, LinearLayouts.h, PostalLayout.h, ...), the makers (EANMaker.h,
// LinearMakers.h, PostalBars.h, ...) and the painters (BarPainters.h).
//
// Units: drawing units are pixels of the working pictures, theScale (2.0) per
// point, at the current magnification; box sizes are points at output size;
// the layout's xDimension is points at 100 %.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/color.h"
#include "state/Design.h"

namespace fw {
class Graphics;
class Group2D;
class Picture;
class RectShape;
}  // namespace fw

namespace BarPatternModule {

// --- layout state -------------------------------------------------------------------
// What a layout routine lays out for one half of a drawing pass (and the
// nominal-height run for its own): the pass holds it (Drawing::Pass::layout),
// the layout writes it into the pass it is handed, the maker, the painters, the
// text steps and the EPS writer read it from there. Never cleared between
// passes, only overwritten.

using WorkedHeight = state::WorkedHeight;

struct Layout {
    double xDimension = 0;  // theXDimension: points at 100 %, narrow element width X
    std::string codeData;   // theCodeData: the characters the symbol encodes
    float barWidth = 0;     // theBarWidth: drawing units, first bar to last bar
    // theQZLeft, theQZRight, theQZTop, theQZBottom: the quiet zones, drawing units
    double qzLeft = 0, qzRight = 0, qzTop = 0, qzBottom = 0;
    // theBBTop, theBBBottom, theBBLeft, theBBRight: the bearer-bar rooms, drawing units
    double bbTop = 0, bbBottom = 0, bbLeft = 0, bbRight = 0;
    std::array<double, 4> margins{0, 0, 0, 0};  // theMargins: (1) left, (2) right light margin; drawing units
    float codeWidth = 0;                        // theCodeWidth: drawing units, the whole symbol
    // theXtraTop, theXtraBottom, theXtraLeft, theXtraRight: text beyond the bar box
    double xtraTop = 0, xtraBottom = 0, xtraLeft = 0, xtraRight = 0;
    double barBoxHeight = 0;   // BarBoxHeight: points
    double barBoxWidth = 0;    // BarBoxWidth: points
    double codeBoxHeight = 0;  // CodeBoxHeight: points
    double codeBoxWidth = 0;   // CodeBoxWidth: points
    // The room beyond the bars of an overall height, millimetres at 100 %
    // (minHeightFactor): the nominal-height run of the design measures it, and
    // the text sizing takes it off an overall height to leave the bars' height.
    double heightRoom = 0;
    // The verification measured heightRoom for the pass it hands on (as it
    // raised a height below the least): the pass takes it as it is.
    bool heightRoomGiven = false;
    // theLMISize: the light-margin indicators' size in drawing units, for the
    // code type and magnification laid out; the text sizing sets it, and the
    // makers' indicators and the document's indicator paths are drawn at it.
    float lmiSize = 0;
    // theVectorScale: points per module of a 2-D symbol (QR Code, Data Matrix,
    // DataBar), which its layout works out from the magnification and its
    // maker draws the modules' shapes at.
    double vectorScale = 0;
    // CouponHRCtext: a US Coupon's text under its symbol, made from the data
    // laid out (its company prefix and offer code).
    std::string couponText;
    // offsetX_d: where the add-on of the main symbol laid out here starts,
    // drawing units past the main symbol's left margin; 0 for a symbol
    // without an add-on. The add-on's copy into the preview, its text, its
    // vector group and the document's ALM place it by it.
    double addonOffset = 0;
    // minHeightFudge: the layout measures the design's nominal height
    // (myHeightFactor): the text sizing keeps the room beyond the bars, and a
    // stacked DataBar's rows are laid out at the height given, not raised.
    bool measuringNominal = false;
    // The height this pass worked out (above).
    WorkedHeight height;
};

// The height a pass lays its symbol out at: the one it worked out, else that
// of the design it draws; the same for the narrow bar and the height field's text.
inline double heightMM(const Layout& l, const state::Design& d) { return l.height.mm.value_or(d.size.myheight); }
inline double narrowBarMM(const Layout& l, const state::Design& d) {
    return l.height.narrowBarMM.value_or(d.size.NarrowBarMM);
}
inline const std::string& heightText(const Layout& l, const state::Design& d) {
    return l.height.text ? *l.height.text : d.shown.HeightField_prf;
}

// --- shared drawing state ---------------------------------------------------------------
extern fw::Graphics* g_g;                           // graphics of Drawing::miniPict
extern std::shared_ptr<fw::Picture> theSurfacePic;  // the drawn symbol at display size
extern std::string theFree128String;                // Code 128 data handed to its formatting
extern std::string theFreeISBNString;               // the hyphenated ISBN/ISSN of the verification

// The code window's scroll bars and add-on picture as its host hands them to a
// pass: the pass takes the bars as it begins, its maker fits the ranges to the
// symbol in the pass's copy, and the asker puts what the pass fitted here (the
// code window's drawing); the code window copies them to its own scroll bars after
// each pass and its scroll values back.
struct ScrollRange {
    int64_t Maximum = 0, Minimum = 0, PageStep = 0, Value = 0;
    // The value stays within Minimum to Maximum, as the scroll bar keeps it.
    void clampValue() {
        if (Value > Maximum) Value = Maximum;
        if (Value < Minimum) Value = Minimum;
    }
    bool operator==(const ScrollRange&) const = default;
};
// The scroll range of one axis of a 2-D symbol's preview: a symbol larger than
// the room gets a range around the current value, which stays where it is; a
// symbol that fits gets none, and its offset goes back to 0.
void myScrollAxis2D(ScrollRange& bar, double box, double room, int64_t& offset);
// The scroll range of one axis of a linear symbol's (and a Data Matrix symbol's)
// preview: a symbol larger than the room may be scrolled by half its excess
// either way, a page at a time; one that fits cannot be scrolled. The value is
// kept within the range.
void myFitScroll(ScrollRange& bar, double size, double room, double page);
struct CodeWindowLink {
    ScrollRange hScrollBar, vScrollBar;
    bool AddonGlobal = false;
    std::shared_ptr<fw::Picture> AddonHDef;
};
inline CodeWindowLink theCodeWindow;

// False when no window shows the display picture (Drawing::miniPict, drawn
// through g_g): the headless program.
inline bool thePreviewShown = true;
// Whether a maker draws the display's copy of the symbol into g: not when g is
// the display the pass took as it began (`display`, its asker's) and nobody
// looks at it (no window, or the pass draws a batch record). The pictures a
// document or an export reads are drawn either way.
bool drawsPreview(const fw::Graphics& g, const fw::Graphics* display, bool batchRecord);

// The size of the main screen, which bounds the display picture.
inline constexpr int64_t theMainScreenWidth = 1920;
inline constexpr int64_t theMainScreenHeight = 1080;

// --- bearer-bar step ---------------------------------------------------------------------
// The layouts of the families 1 to 10 reserve the height-gauge room beside the
// side quiet zones and the four bearer-bar rooms after their own quiet-zone rules.
// The inputs (from Module1, App and GraphicsModule) are handed over by the
// caller, so the step is a plain function of its values.

struct BearerInputs {
    int64_t hGauges = 0;       // Module1.Hguages: 1 on
    int64_t bearerBars = 0;    // Module1.BearerBars: 0 none, 1 abutting, 2 enclosing, 3 rule, -1 not offered
    double bearAdj = 0;        // App.BearAdj: bearer-bar width in millimetres
    std::string codeTypeName;  // Module1.CodeTypeName
    int64_t family = 0;        // Module1.CodeTypeNumber
    double mag = 100;          // Module1.mag, percent
    double ratio = 0;          // Module1.ratio (0 where the family has none)
    double xDimension = 0;     // theXDimension of this layout, points at 100 %
    int64_t addonState = 0;    // the pass's theAddonState: 1 during the add-on pass
};

struct BearerRooms {
    double gaugeRoom = 0;  // added to each side quiet zone
    double top = 0, bottom = 0, left = 0, right = 0;
};

// The gauge room and the four bearer rooms, in drawing units.
BearerRooms myBearerRooms(const BearerInputs& in);
// Applies myBearerRooms to a layout: the side quiet zones grow by the gauge
// room and the four bearer rooms are set.
void myBearerCalc(Layout& layout, const BearerInputs& in);

// --- nominal height ------------------------------------------------------------------------
// The nominal-height run lays the symbol out at a given magnification and bar
// height, then replaces X, the side quiet zones and the bearer rooms by these
// nominal values, so the whole-symbol height and the height factor do not
// depend on the user's size or bearer settings.

inline constexpr double kNominalXDimension = 0.9354330705661419;  // X = 0.33 mm in points
// The nominal side zones are the quiet-zone table's (kNominalQZLeft/Right, QuietZones.h).

struct NominalHeight {
    double barBoxHeight = 0;     // points
    double codeBoxHeight = 0;    // points, bars plus top and bottom room, no bearer bars
    double minHeightFactor = 0;  // millimetres at 100 % beyond the bars
    bool factorSet = false;      // false in the add-on pass: the factor keeps its old value
};

// The heights of the nominal-height run once the layout (text included) has
// left its top and bottom rooms qzTop and qzBottom (drawing units): bars of
// heightMM millimetres, the whole symbol, and the height factor. myHeightFactor
// runs the layout through myWidthCalc and the text sizing, then takes these.
NominalHeight myNominalHeight(double mag, double heightMM, double qzTop, double qzBottom, bool addonPass);

// Sets the nominal values of a layout (X, codeData to data, side quiet
// zones, light margins, no bearer rooms), as the nominal-height run does after
// its layout. The layout dispatcher then sets VectorModule.theVQZLeft/Right
// from the quiet zones.
void mySetNominalLayout(Layout& layout, const std::string& data);

}  // namespace BarPatternModule
