#pragma once
// Helpers shared by the HRCModule sources (not part of the module's interface).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/color.h"
#include "render/PostScriptGlyphNames.h"
#include "render/TextLayout.h"
#include "state/Array2D.h"

namespace fw {
class StringShape;
}
namespace Drawing {
struct Pass;
}

namespace HRCModule {

// Piece slots of a working record before its extra texts: 17, or more for a
// stacked DataBar record with more than 16 rows. Extra texts follow them.
int64_t workingPieceSlots(const std::string& record);
// Field j (1..9) of piece `piece` (from 0) of a record.
std::string pieceField(const std::string& record, int64_t piece, int64_t j);
// Width factor of the Code 39 Full ASCII variants: encoded characters per text
// character; 1 for other code types and for an empty text. The text's layout
// inside a pass divides the characters its verification converted by the
// length of the text it sets.
double fullAsciiFactor(const Drawing::Pass& pass, int64_t textLength);
// The same for the text's sizing, from the data it is handed (between passes
// the design measured, not the one verified last): the length of the text the
// maker draws of it (a code list's characters for "Code 39  - Full ASCII N"),
// and encoded characters per text character.
struct FullASCIIText {
    int64_t textLength = 0;
    double factor = 1.0;
};
FullASCIIText fullASCIIText(const Drawing::Pass& pass, const std::string& data);

// The number forms of the PostScript text: a mask of the framework's Format
// passed through EPSModule.myEF, and the short form of a real number.
std::string psNum(double v, const char* mask);
std::string psShort(double v);
// A PostScript string body with "(", ")" and "\" escaped.
std::string psEscape(const std::string& text);

// Where the document sets an extra text turned by `quarters` quarter turns
// (1 to 3), from the point its upright line starts: it moves on by (x, y), y
// upward, before it turns the text there. W, H and A are the width, height
// and ascent of the text's picture, all in one unit. Turned by one or three
// quarters the text stands across its upright line, half its width above and
// half below; turned by two it hangs upside down from its ascent. False for
// any other turn.
bool extraTextTurnOffset(int64_t quarters, bool firstLine, double W, double H, double A, double& x, double& y);

// The current piece is the pass's (pass.text); its extra-text base is
// HRCPetBase_i, 17 unless a stacked record has more rows.
// Writes the PostScript of the current piece (second half of HRCPEight).
bool piecePostScript(Drawing::Pass& pass);
// Whether the current piece is one of the three characters of the symbol font
// that always go into the document as glyph outlines.
bool symbolGlyphPiece(const TextLayout& layout);
// Where the document sets the current piece with Ashow (TextLayout.h).
bool documentTextOrigin(const Drawing::Pass& pass, DocumentTextOrigin& origin);
// The face the document sets the current piece in (TextLayout.h).
DocumentFace documentFace(const Drawing::Pass& pass);
// The same for a piece of the font `font` in the style asked for, whose text
// slot names the PostScript face `postScript` (empty: the face the font's
// style resolves to); `ownOutlines` where the piece goes out as glyph outlines
// of its own face.
DocumentFace documentFaceOf(const std::string& font, bool bold, bool italic, const std::string& postScript,
                            bool ownOutlines);
// The style a piece of the base font `baseFont` takes from column `column` of
// the style table (row 0 its code, rows 1 to 3 the faces' names, rows 4 to 7
// their PostScript names): its font, bold and italic, style name and
// PostScript face. A plain piece keeps the PostScript face it has
// (`postScript`), else the column's plain face; "Arial Bold" is always Arial
// in its bold face.
struct PieceStyle {
    std::string font;
    bool bold = false, italic = false;
    std::string style, postScript;
};
PieceStyle pieceStyle(const state::Array2D<std::string>& styles, int64_t column, const std::string& font,
                      const std::string& baseFont, const std::string& postScript);
// The face the document sets extra text `line` (1 or 2) of the font `font`
// in, as the line's style column names it.
DocumentFace extraTextFace(const Drawing::Pass& pass, int64_t line, const std::string& font);
// The glyphs the document shows an extra text of the font `font` with in
// `face` (EPSModule::myExtraTextGlyphs): drawn as glyph outlines of the font
// where the outline preference and the font have them.
std::vector<EPSModule::ShownGlyph> extraTextGlyphs(const Drawing::Pass& pass, const std::string& text,
                                                   const DocumentFace& face, const std::string& font);
// The add-on text shapes of this drawing's add-on pass, held until the main
// pass knows where the document puts the add-on and its text
// (addonTextsRebase), then placed in the symbol groups.
void addonTextsBegin(TextLayout& layout);
void addonTextsRebase(Drawing::Pass& pass);

// Whether the current piece is text of an EAN add-on drawn alone standing above
// its bars (origins 2 and 3: its digits, an extra text at the top): it counts
// its y from the top of the bars (the document's BT), as beside a main code. A
// text at the foot (origins 0 and 1) counts from the page's foot like any other.
bool addonAloneText(const Drawing::Pass& pass);
// Where the text of the main pass counts its y from, in points: 0, or for an
// add-on drawn alone the BT its head leaves ("/BT BT CH sub MW dup add sub
// def": the bars lowered under the text room). Glyph outlines are written in
// figures and need it added where the font text says "BT add".
double mainTextBase(const Drawing::Pass& pass);
// That BT in points: the main symbol's bar top less CH and two MW, the text
// room an EAN add-on keeps above its bars.
double addonBarTop(const Drawing::Pass& pass);
// The top margin an EAN add-on keeps above its bars at magnification `mag`
// (3.41 x mag/100), which the text step reads as the millimetres of that text
// room: an add-on drawn alone may take a wider margin for an extra text, and
// its digits still stand in the same room.
double addonTextMargin(double mag);

// Add-on glyph outlines are re-placed once the main pass of the same drawing
// knows the main symbol's position (TextLayout::addonOutlines).
void addonOutlinesBegin(TextLayout& layout);
void addonOutlineLiteral(TextLayout& layout, const std::string& entry);
void addonOutlinesRebase(Drawing::Pass& pass);

}  // namespace HRCModule
