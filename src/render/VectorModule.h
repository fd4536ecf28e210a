#pragma once
// VectorModule: the symbol as vector shapes, beside the bitmap and the
// PostScript text of the same drawing pass. The JPEG and TIFF export draws
// these groups at the resolution the user chose.
//
// Unit of the groups. Every shape in grp_v, mask_v, Agrp_v and Amask_v is given
// in DRAWING UNITS (points x SettingsModule::theScale, the pixels of the working
// pictures), measured from the CENTRE of the symbol picture, y downward:
//   - the background rectangle back_v: centre (0, 0), CodeBoxWidth x theScale by
//     CodeBoxHeight x theScale;
//   - the bar shapes of the painters: the bitmap bar rectangle moved by half the
//     picture size (an add-on's bars by half the add-on's picture);
//   - the text shapes: the text layout's hrcX_v / hrcY_v (picture position less
//     half the picture), see HRCModule;
//   - the light-margin chevrons, H gauges and bearer bars of this module; the
//     makers pass the chevrons' positions in the same units.
// Quiet zones and bearer rooms that the marks read are drawing units as well,
// except the top quiet zone of the EAN sub-types 5 and 6, which holds the
// add-on's text room in millimetres (3.41 x mag/100); the text layout converts
// it where it places the add-on's digits.
// Drawn with Scale 1 at the centre of a picture the size of the symbol picture,
// grp_v covers the bitmap's bars pixel for pixel.
// After the text layout grp_v and mask_v carry the Scale 1 / theScale, i.e.
// points; the export sets Scale = (resolution / 72) / theScale on all four
// groups of the linear families (the add-on groups included, they hold the
// same kind of shapes), which maps drawing units straight to export pixels.
//
// Routines guard their bodies: a failure goes to the exception reporter with
// the location "VectorModule" and the routine's name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/shapes.h"
#include "render/VectorGroups.h"

namespace fw {
class Graphics;
}
namespace Drawing {
struct Pass;
}
namespace BarPatternModule {
struct Layout;
}

namespace VectorModule {

// The groups, bars and text anchor a pass builds are the pass's
// (Drawing::Pass::vector, VectorGroups.h); the routines below are handed the
// groups they work on.

// Creates the groups, the background rectangle and the bar arrays (start-up).
void VectorDefaults(Groups& v);
// Creates whatever VectorDefaults would when start-up has not run (tests, batch).
void ensureGroups(Groups& v);
// Starts the vector groups of a linear symbol: the main groups (and the add-on
// groups when asked) emptied and at scale 1, then the background rectangle of
// width x height drawing units in the background colour, centred on the groups'
// origin (the code box's centre) so it covers the whole symbol, and its black
// twin in the mask. back_v is the new background.
void startSymbolGroups(Drawing::Pass& pass, bool addonGroups, double width, double height);

// The light-margin chevron: side "Left" ("<", case ignored) or any other (">");
// mode "Picture" fills with the pass's bar colour, anything else black. x is the
// outer tip, y the reference one narrow bar (the layout's X at the
// magnification) above the chevron's top.
std::shared_ptr<fw::FigureShape> myVectorLMI(const Drawing::Pass& pass, const std::string& side,
                                             const std::string& mode, double x, double y);
// The H gauge with a gap of n tenths of a millimetre. side "Left": x is its
// left edge, else its right edge; y + half its height is its top.
std::shared_ptr<fw::FigureShape> myVectorGauge(const Drawing::Pass& pass, int64_t n, const std::string& side,
                                               const std::string& mode, double x, double y);

// One bearer bar in drawing units, origin at the text picture's top-left corner.
struct BearerRect {
    int64_t x = 0, y = 0, width = 0, height = 0;
};
// The bearer rectangles of a kind for a text picture W pixels wide, from the
// layout (quiet zones, bearer rooms, box heights):
// kinds 1 and 2 in the order top, left, right, bottom; kind 3 top, bottom;
// any other kind none.
std::vector<BearerRect> myBearerTable(const BarPatternModule::Layout& layout, int64_t kind, int64_t pictureWidth);
// Fills the bearer rectangles of the pass's layout into g in its current
// colour (width of the pass's theHRCpict).
void myBearerBitmaps(const Drawing::Pass& pass, fw::Graphics& g, int64_t kind);
// Where the add-on group's origin stands, in drawing units from the code box's
// centre (y downward), once the main pass has been laid out: the add-on's box
// centred on its bars, which start at the document's ALM, and its height
// offset by the quiet zones and the add-on's own vertical term
// (the pass's vAddonOffsetY, which the add-on half leaves for the main half).
// The exports draw the group there.
struct AddonPlace {
    double x = 0, y = 0;
};
AddonPlace myAddonPlace(const Drawing::Pass& pass);
// The pass's add-on group drawn at `scale` pixels a point on a picture whose code box
// is centred on (centreX, centreY), `offset` pixels right of that centre (the
// exports work it out from myAddonPlace at their scale). The exports and the code
// window's display place the add-on with it, so both show it where the
// document has it.
void myDrawAddon(const Drawing::Pass& pass, fw::Graphics& g, double scale, double centreX, double centreY,
                 double offset);

// The bearer bars as the document draws them (its BB and HBB words), in
// millimetres from the code box's lower left: the frame or the rules start at
// (0, y) and are width x height; the rules are `rule` thick, the vertical bars
// `side` thick (0 for the rules alone of kind 3). Kind 2 frames the whole box.
struct DocumentBearers {
    double side = 0, rule = 0, y = 0, width = 0, height = 0;
    bool wholeBox = false;  // kind 2: the document says "BBH H", the box's height
};
DocumentBearers myDocumentBearers(const BarPatternModule::Layout& layout, int64_t kind);
// Appends the bearer rectangles of the pass's layout to its grp_v (bar colour)
// and mask_v (black), in the order bottom, top, left, right, where the
// document draws them: the pictures
// exported from the groups show the frame the document prints, to its exact
// edges, where the working picture's bearers are rounded to its pixels. Bars
// without area are not appended: the groups of 2-D symbols are never emptied
// between passes and would only collect them.
void myBearerVectors(Drawing::Pass& pass, int64_t kind);

}  // namespace VectorModule
