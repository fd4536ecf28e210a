#pragma once
// BarPatternModule, what the 2-D families (QR Code, Data Matrix, GS1 DataBar)
// do alike: the last step of their layouts, the PostScript frame around their
// module lines, the preview and the one-to-one pictures of the code box.

#include <memory>
#include <string>
#include <vector>

namespace fw {
class Graphics;
class Group2D;
class Picture;
}  // namespace fw

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace BarPatternModule {

// The last step of a 2-D layout, once the pass's barWidth and quiet zones are set:
// the extra quiet zone sideExtra (drawing units) at both sides, no bearer bars,
// the light margins and the vector quiet zones from the side quiet zones, the
// human-readable text sizing for `text`, and the whole width in drawing units,
// truncated.
int64_t myMatrixLayoutFinish(Drawing::Pass& pass, double sideExtra, const std::string& text);

// A number of the PostScript frame: five decimals, no leading zero below 1,
// always a point whatever the locale.
std::string myMatrixNumber(double v);

// The first lines of a 2-D symbol's PostScript: scaled to the module size
// (points per module) and moved to the symbol's origin (tx, ty, in modules).
// The module lines follow, one per dark module.
std::vector<std::string> myMatrixEPSBegin(double scale, double tx, double ty, size_t modules = 0);
// Undoes the frame, joins the lines with CR into the pass's postScript.bars and
// clears its postScript.extras (a 2-D symbol has no marks beside it).
void myMatrixEPSEnd(Drawing::Pass& pass, std::vector<std::string>& lines, double scale, double tx, double ty);
// The same for a text that already holds the opening lines and the module
// lines, each after a CR: the closing lines are appended to it in place.
void myMatrixEPSEndText(Drawing::Pass& pass, std::string&& ps, double scale, double tx, double ty);

// The preview of a symbol with human-readable text (QR Code, DataBar): the text
// picture and the group at twice the size, shown in g at half size, smoothed,
// centred on the canvas and moved by the scroll offsets (a batch, or a display
// nobody sees, gets no preview); then the group's text shapes are made visible and its scale goes
// back to 1, as the exports draw it.
// `surfaceOnTop`: the canvas shows the symbol's one-to-one picture centred
// over the display picture (QR Code); where nothing drawn about the symbol in
// the display picture can reach the screen (qrDisplayPictureHidden) the
// preview is not drawn.
void myMatrixPreview(Drawing::Pass& pass, fw::Graphics& g, const std::shared_ptr<fw::Group2D>& grid,
                     const std::shared_ptr<fw::Picture>& textPic, bool batch, bool surfaceOnTop = false);

// Whether nothing drawn about a QR Code symbol in the display picture
// (pictureWidth x pictureHeight) can reach the screen. The code window's canvas
// (its size as the pass began: pass.view) shows the display picture's
// middle with the symbol's one-to-one picture centred over it, which covers
// the whole canvas when it is larger by two pixels each way, whatever the
// halves round to; with no symbol shown it shows the display picture's top
// left corner, which the symbol's box, with the 200 pixels around it where the
// preview's smoothing and the dimension marks reach, must then miss.
bool qrDisplayPictureHidden(const Drawing::Pass& pass, double pictureWidth, double pictureHeight);

// The one-to-one pictures of the code box from the symbol's vector group: the
// code window's painting (the pass's theOSpict), the TIFF preview's size and
// the surface picture. At least one pixel either way.
void myMatrixPictures(Drawing::Pass& pass, const std::shared_ptr<fw::Group2D>& grid);

}  // namespace BarPatternModule
