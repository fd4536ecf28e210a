#pragma once
// Helpers shared by the HRCModule sources (not part of the module's interface).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/color.h"

namespace fw {
class StringShape;
}

namespace HRCModule {

// Piece slots of a working record before its extra texts: 17, or more for a
// stacked DataBar record with more than 16 rows. Extra texts follow them.
int64_t workingPieceSlots(const std::string& record);
// Field j (1..9) of piece `piece` (from 0) of a record.
std::string pieceField(const std::string& record, int64_t piece, int64_t j);
// Width factor of the Code 39 Full ASCII variants: encoded characters per text
// character; 1 for other code types and for an empty text.
double fullAsciiFactor(const std::string& name, int64_t textLength);

// First piece index of the extra texts in the current layout run (17 unless a
// stacked record has more rows).
inline int64_t HRCPetBase_i = 17;

// The number forms of the PostScript text: a mask of the framework's Format
// passed through EPSModule.myEF, and the short form of a real number.
std::string psNum(double v, const char* mask);
std::string psShort(double v);
// A PostScript string body with "(", ")" and "\" escaped.
std::string psEscape(const std::string& text);

// Writes the PostScript of the current piece (second half of HRCPEight).
bool piecePostScript();
// Whether the current piece is one of the three characters of the symbol font
// that always go into the document as glyph outlines.
bool symbolGlyphPiece();
// Where the document sets the current piece with Ashow, in points. In the main
// pass x and y are its start and baseline from the page's lower left. In the
// add-on's own pass x counts from the add-on's left margin (ALM) and y from the
// page's foot, or from the main symbol's bar top (BT) or its text baseline
// (HBT), which only the main pass that follows knows. None where the piece
// goes out as glyph outlines. An EAN add-on drawn alone sets its text in the
// main pass, its y counted from the lowered BT (mainTextBase) and given here
// from the page's foot.
struct DocumentTextOrigin {
    double x = 0, y = 0;
    bool addon = false;      // counted from ALM
    bool fromBT = false;     // y from the main symbol's BT
    bool fromLoweredBT = false;   // y from the BT an EAN add-on lowers (addonBarTop)
    bool fromHBT = false;    // y from the main text's baseline less 2 (HBT)
};
bool documentTextOrigin(DocumentTextOrigin& origin);
// The face the document sets the current piece in, by the PostScript name it
// names (the text slot's face): the piece's own face where that is the one,
// where no installed face has the name, or where the piece goes out as glyph
// outlines. The add-on of a code whose table
// row names its own face takes the slot's face in the document, which the
// pictures draw as well.
struct DocumentFace {
    std::string name;
    bool bold = false, italic = false;
};
DocumentFace documentFace();
// That face while the piece is drawn (myHRCmaker draws it where the piece does
// not go out as glyph outlines); none for the start and stop characters.
inline std::optional<DocumentFace> thePieceFace;
// The add-on text shapes of this drawing's add-on pass, held until the main
// pass knows where the document puts the add-on and its text
// (addonTextsRebase), then placed in the symbol groups.
void addonTextsBegin();
void addonTextsRebase();
// The add-on pass's origin of the piece being drawn; none in the main pass.
inline std::optional<DocumentTextOrigin> theAddonTextOrigin;

// Whether the current piece is text of an EAN add-on drawn alone standing above
// its bars (origins 2 and 3: its digits, an extra text at the top): it counts
// its y from the top of the bars (the document's BT), as beside a main code. A
// text at the foot (origins 0 and 1) counts from the page's foot like any other.
bool addonAloneText();
// Where the text of the main pass counts its y from, in points: 0, or for an
// add-on drawn alone the BT its head leaves ("/BT BT CH sub MW dup add sub
// def": the bars lowered under the text room). Glyph outlines are written in
// figures and need it added where the font text says "BT add".
double mainTextBase();
// That BT in points: the main symbol's bar top less CH and two MW, the text
// room an EAN add-on keeps above its bars.
double addonBarTop();

// Add-on glyph outlines are re-placed once the main pass of the same drawing
// knows the main symbol's position (see HRCRender.cpp).
void addonOutlinesBegin();
void addonOutlineLiteral(const std::string& entry);
void addonOutlinesRebase();

}  // namespace HRCModule
