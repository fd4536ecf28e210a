#pragma once
// The working state of one layout of the human-readable text: what the driver
// myHRCplotter and its steps HRCPOne .. HRCPNine, the piece's PostScript and
// the piece renderer myHRCmaker hand each other while one text is laid out.
// The drawing pass holds it (Drawing::Pass::text); the add-on half of a pass and
// the main half lay out their texts one after the other in it, and a pass
// starts with what the pass before left (the dispatcher forgets the text of a
// symbol it forgets). The fields keep the names the layout steps give them.

#include <array>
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
    bool addon = false;          // counted from ALM
    bool fromBT = false;         // y from the main symbol's BT
    bool fromLoweredBT = false;  // y from the BT an EAN add-on lowers (addonBarTop)
    bool fromHBT = false;        // y from the main text's baseline less 2 (HBT)
};

// The face the document sets the current piece in, by the PostScript name it
// names (the text slot's face): the piece's own face where that is the one,
// where no installed face has the name, or where the piece goes out as glyph
// outlines. The add-on of a code whose table row names its own face takes the
// slot's face in the document, which the pictures draw as well. The face is
// named by its family, or by its PostScript name where the family's name
// picks another face of the same style (a condensed or light one).
struct DocumentFace {
    std::string name;
    bool bold = false, italic = false;
};

// An add-on glyph outline waiting for the main half of the pass (see
// AddonOutlines below).
struct AddonOutline {
    bool literal = false;
    std::string text;   // literal entry, or the glyph's path
    double pen = 0;     // pen + F(2)
    bool ownY = false;  // family 2: its own baseline
    double yOwn = 0;    // ps x Youtline
    double f3 = 0, f5 = 0;
    bool alignTwo = false;
    double scale = 0;
};

// An add-on text shape waiting for the main half: x from the add-on's left
// margin in drawing units, y as the document counts it.
struct AddonText {
    std::shared_ptr<fw::StringShape> vis, mask;
    DocumentTextOrigin origin;
};

struct TextLayout {
    // What the driver is given: "Main" or "Addon", the text, its colour and
    // the result picture's size in pixels.
    std::string HRCPpart_s;
    std::string HRCPtheText;
    fw::Color HRCPtheColor;
    float HRCPpX = 0.0f, HRCPpY = 0.0f;

    // The working record (the code type's text record, a stacked DataBar
    // record with one set of pieces a row, the extra texts appended) and the
    // counters of the steps: HRCPhrcs_i the first piece, HRCPc_i one past the
    // last, HRCPd_i the piece being laid out, HRCPe_i the record's own pieces.
    std::string HRCPtheTEMPinfo;
    std::string HRCPtheExtraHRCinfo;
    int64_t HRCPa_i = 0, HRCPb_i = 0, HRCPc_i = 0, HRCPd_i = 0, HRCPe_i = 0;
    int64_t HRCPhrcs_i = 0, HRCPg_i = 0, HRCPi_i = 0;
    // First piece index of the extra texts (17 unless a stacked record has more rows).
    int64_t HRCPetBase_i = 17;
    std::array<bool, 3> HRCPet_b{};  // (1), (2): extra text 1, 2 is laid out
    // The piece's column of the font styles: 0 an ISSN label's, 1 and 2 the
    // extra texts', 3 the code's.
    int64_t HRCPet_i = 0;
    // The record's own-font flag ("Yes"): its pieces name their base fonts.
    bool theImportedFont = false;
    // The record's option flags (1: an ITF text keeps its size from 62.5 %
    // magnification up) and its alignment field ("1" the pieces centred as one
    // block on the bars, "2" the alternative layout an add-on's text follows).
    // The makers, the document's head and its code-specific block read the
    // alignment of the text laid out last.
    int64_t theOptionFlags = 0;
    std::string theHRCAlign;
    // Where the record puts the light-margin indicators (its field 12: 1 at
    // the foot on the right, 2 at the foot on both sides, 3 at the head on the
    // right; 0 none), which the maker draws them by once the text is laid out.
    int64_t theLMIorigin = 0;
    // The main text's baseline less 2 as a PostScript number (HBT), which the
    // add-on's text of the alternative layout is set from.
    std::string theHBTvalue;
    // The piece being laid out is an extra text: its characters go into the
    // document as Mac OS Roman codes.
    bool theETInProgress = false;
    // No one sees the 2-D families' text picture in this pass (no preview is
    // drawn): their pieces are measured and made as shapes, not drawn into it.
    bool theTextPictureUnseen = false;

    // The current piece: its text source, offsets, size, pitch and width.
    int64_t HRCPstart_i = 0, HRCPlen_i = 0;
    std::string HRCPa_s, HRCPtext_s;
    int64_t HRCPorigin_i = 0;
    double HRCPxoff_d = 0, HRCPyoff_d = 0, HRCPsize_d = 0, HRCPmul_d = 0, HRCPspace_d = 0;
    int64_t HRCPflag_i = 0, HRCPextraLen_i = 0;
    std::string HRCPmyStart_s, HRCPmyStop_s;
    double HRCPtheHRCtrack = 0;
    std::array<double, 5> HRCPtheCentreNudge{};

    // The piece's font: base font, family, style and PostScript name.
    std::string HRCPdBaseFont_s, HRCPfont_s, HRCPstyle_s, HRCPCodeFontPS;
    bool HRCPbold_b = false, HRCPitalic_b = false;
    int64_t HRCPj_i = 0, HRCPnI_i = 0, HRCPiI_i = 0;

    // The piece's metrics and place (text-picture units; _EPS in points), and
    // whether it goes out as glyph outlines.
    int64_t HRCPtempAscent_i = 0, HRCPtempHite_i = 0;
    double HRCPxNew_d = 0, HRCPyNew_d = 0, HRCPxEPS_d = 0, HRCPyEPS_d = 0;
    bool HRCPoutlines_local = false, HRCPssoutlines_local = false;
    // The start and stop characters: their size, place and fonts.
    double HRCPss_d = 0;
    std::array<double, 4> HRCPssSize{};
    std::array<double, 3> HRCPssXY{};
    std::array<std::string, 3> HRCPssFont{};
    int64_t HRCPtheNudge = 0;

    // Origin of the current piece's glyph outlines (working pixels).
    double Xoutline = 0.0, Youtline = 0.0;
    // The face the document sets the piece in while it is drawn (myHRCmaker
    // draws it where the piece does not go out as glyph outlines); none for the
    // start and stop characters.
    std::optional<DocumentFace> thePieceFace;
    // The glyphshow lines of the extra text being laid out: its glyphs in the
    // face the document sets it in.
    std::string theExtraGlyphNames;
    // The add-on pass's origin of the piece being drawn; none in the main pass.
    std::optional<DocumentTextOrigin> theAddonTextOrigin;

    // The add-on half of a pass comes before its main half, so the main
    // symbol's position the add-on's glyph outlines and text shapes need (the
    // pass's outlineFudge 6 to 8, the main baseline, BT and HBT) is only known
    // afterwards. The add-on half keeps them here and the main half places them
    // again (addonOutlinesRebase, addonTextsRebase), so the document gets the
    // positions of this drawing rather than those of the drawing before.
    std::vector<AddonOutline> addonOutlines;
    bool addonOutlinesPending = false;
    std::vector<AddonText> addonTexts;
};

}  // namespace HRCModule
