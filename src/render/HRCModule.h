#pragma once
// HRCModule: the human-readable text of a symbol — its layout from the
// human-readable-text table, its rendering as bitmap, vector text and
// PostScript, and the sizing that makes room for it in the quiet zones.
//
// Sources by topic:
//   HRCLayout.cpp     the layout driver myHRCplotter and its steps HRCPOne..HRCPNine
//   HRCPostScript.cpp the PostScript text of the pieces, start/stop characters
//   HRCRender.cpp     the piece renderer myHRCmaker (bitmap, vector, outlines)
//   HRCSize.cpp       myHRCsize, the tracking factor, the stacked DataBar record
//   HRCFonts.cpp      text conversions, outline fonts, extra-text lines, the
//                     extra-text controls (the record lookup, the base fonts
//                     and the font check are state/HRCTables.h's)
//   HRCSteps.h        helpers the sources share (not part of the interface)
//
// Units (see also VectorModule.h):
//   drawing units      points x SettingsModule::theScale (2 per point): the result
//                      picture, positions on it, quiet zones, bearer room.
//   text-picture units drawing units x thePictScale (4 per point): piece offsets,
//                      sizes, widths, the renderer's working picture.
//   PostScript         points.
//
// Every routine guards its body: a failure goes to the exception reporter with
// the location "HRCModule" and the routine's name, and the routine returns
// False, 0, "" or no picture.

#include <cstdint>
#include <string>

#include "framework/color.h"
#include "framework/picture.h"
#include "render/SymbolPostScript.h"
#include "render/TextLayout.h"
#include "state/Array2D.h"
#include "state/Design.h"
#include "symbols/gs1/AI_Module.h"

namespace Drawing {
struct Pass;
}

namespace HRCModule {

// What a text layout works with and leaves for the rest of its pass (the
// working record, the piece, its font and place, the alignment, HBT) is the
// pass's: Drawing::Pass::text, a TextLayout (TextLayout.h). The variables here
// are not a pass's: settings, tables, the code type's record, and what one
// pass's text leaves for the next.

// ---------------------------------------------------------------------------
// Start-up settings and preferences
// ---------------------------------------------------------------------------
inline bool theUseOutlines = false;  // write glyph outlines where the font has a library
inline int64_t thePictScale = 0;     // oversampling of the text pictures (2 after start-up)
// The base-font table the text layout looks its pieces' fonts up in is the
// start-up's (HRCModule::theBaseFonts, state/HRCTables.h).

// ---------------------------------------------------------------------------
// The code type's record
// ---------------------------------------------------------------------------
// The current code type's line of the human-readable-text table, loaded with
// the code type's other parameters (SetCodeParams, and LoadAddonCodeParams
// for the add-on's row), as Module1's are. A pass reads the one it is handed
// (Drawing::PassInputs::hrcInfo).
inline std::string theHRCinfo;

// The quiet zones the sizing grows are the layout's (Drawing::Pass::layout: qzLeft
// ... qzBottom); the add-on outlines' position corrections, the main text's
// outline y and the extra texts' sizes are the pass's (Drawing::Pass::
// outlineFudge, outlineY, extraText). An extra text's sizes are those of its
// picture drawn in the same pass, which the renderer records as it draws it.
inline constexpr double rads_d = 57.2958;  // degrees per radian as the angles use it

// ---------------------------------------------------------------------------
// Routines
// ---------------------------------------------------------------------------
// Lays out and draws all human-readable text of one drawing pass. part: "Main"
// or "Addon"; width and height: the result picture in pixels. Returns
// the pass's theHRCpict (the object itself), or nothing when the layout failed.
fw::PicturePtr myHRCplotter(Drawing::Pass& pass, const std::string& part, const std::string& text, fw::Color colour,
                            float width, float height);
// The steps lay out in the pass's text layout (pass.text).
bool HRCPOne(Drawing::Pass& pass);
bool HRCPTwo(Drawing::Pass& pass);
bool HRCPThree(Drawing::Pass& pass);
bool HRCPFour(Drawing::Pass& pass);
bool HRCPFive(Drawing::Pass& pass);
bool HRCPSix(Drawing::Pass& pass);
bool HRCPSeven(Drawing::Pass& pass);
bool HRCPEight(Drawing::Pass& pass);
bool HRCPNine(Drawing::Pass& pass);

// Grows the quiet zones for the text of the current code type (drawing units;
// height in millimetres; data: the characters the text shows), and sets the
// light-margin indicators' size of the code type (pass.layout.lmiSize).
void myHRCsize(Drawing::Pass& pass, double barWidth, double qzLeft, double qzRight, double qzTop, double qzBottom,
               double heightMM, const std::string& data);
// Tracking factor of the pitch: width at the current ratio over the width at
// the code type's initial ratio (ITF, Code 39, Codabar); 1 otherwise, and 1
// when the initial width cannot be formed.
double myHRCtrack(const Drawing::Pass& pass);
// An EAN add-on whose text record puts its digits under the bars ("EAN-Addon 2
// (B)", "EAN-Addon 5 (B)"), drawn as a symbol of its own or beside a main
// symbol ("EAN-13 + 2(B)", "UPC-A + 2 (B)"): its bars hang from the top of the
// bar box at the bar height, with no room above them and no extension below,
// and its digits stand under them like a main symbol's.
bool myAddonDigitsUnder(const Drawing::Pass& pass);
// The record of the stacked DataBar variants rewritten with one set of pieces per
// row, cut from the elements of the profile; a US Coupon's two lines are those
// of couponText ("prefix-offer"). With hideText the text is hidden (theHideHRC).
std::string myStackHack(const std::string& name, const std::string& record, int64_t topRowSegments,
                        const AI_Module::Profile& profile, bool hideText, const std::string& couponText = {});
// A stored extra-text record: fields 1 to 10 joined by TAB, field 11 the text's
// rotation (quarter turns 0..3, anything else 0). Ten fields or fewer: "" and 0.
// The rotation goes into the texts of the design it is read for.
std::string myETrotStrip(state::Design::ExtraTexts& texts, const std::string& line, int64_t textNumber);
// True exactly for "Code 128 Subset A", whose text is always hidden.
bool myHideHRC(const std::string& name);

// Character code conversions of the text. myAsc: the Mac Roman code of the
// first character (its Unicode code point when Mac Roman lacks it); myPSasc: the
// code a PostScript string carries (the code point, Latin-1 above 127).
int64_t myAsc(const std::string& character);
int64_t myPSasc(const std::string& character);
// Number from text with "," or "." as decimal separator.
double myESR(const std::string& text);
// An extra text passes unchanged for the scripting layer (context "AE"); any
// other context gets "".
std::string myLimitAsc(const std::string& text, const std::string& context);

// True for the six fonts with glyph-outline libraries (case ignored).
bool myOutlineList(const std::string& font);
// Which extra-text line (1, 2) a piece is, 0 for any other; 0 asks for the
// piece being laid out (the pass's HRCPd_i).
int64_t myHRCident(const Drawing::Pass& pass, int64_t piece);
// The rotation of the design's extra text 1 or 2 in radians (quarter turns 1..3), else 0.
float myHRCrotation(const state::Design& design, int64_t line);
// The stacked DataBar text: rows of at most `rowWidth` characters from the GS1
// elements of the profile (theData_s), joined by CR.
std::string myHRCStack(const AI_Module::Profile& profile, int64_t rowWidth);

// Draws one piece character by character: returns its picture (text-picture
// units), appends its vector text and, with outlines on, its glyph outlines.
// size and width in text-picture units; height: the picture's minimum height.
// picture false: the caller draws the piece from its shapes, so no picture is
// made (nullptr comes back) and only the shapes and outlines are.
fw::PicturePtr myHRCmaker(Drawing::Pass& pass, const std::string& part, const std::string& text,
                          const std::string& font, double size, fw::Color colour, double width, int64_t height,
                          bool bold, bool italic, int64_t piece, bool picture = true);

}  // namespace HRCModule
