// HRCModule: the layout driver myHRCplotter and its steps HRCPOne .. HRCPNine
// (HRCPEight's PostScript half is in HRCPostScript.cpp).

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/shapes.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "state/FontTables.h"
#include "render/HRCModule.h"
#include "state/HRCTables.h"
#include "render/PictureRotate.h"
#include "render/PostScriptGlyphNames.h"
#include "render/SymbolPostScript.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/Array2D.h"
#include "render/HRCSteps.h"
#include "render/layouts/LayoutDispatcher.h"
#include "render/Pass.h"
#include "render/VectorModule.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/LMIPictures.h"
#include "state/CodeVariants.h"

namespace HRCModule {

namespace {
const std::string kTab(1, '\t');

double S() { return SettingsModule::theScale; }
double P() { return double(thePictScale); }
// blur_qr / theScale: 1 with the start-up values; 1 as well before start-up has
// set them, rather than a division by zero.
double R() {
    const double q = double(qrModuleTKD::blur_qr), s = SettingsModule::theScale;
    return (q > 0 && s > 0) ? q / s : 1.0;
}
std::string field(const TextLayout& L, int64_t j) { return pieceField(L.HRCPtheTEMPinfo, L.HRCPd_i, j); }
double num(const TextLayout& L, int64_t j) { return fw::Val(field(L, j)); }
bool isExtra(const TextLayout& L, int64_t i) { return i >= std::max<int64_t>(17, L.HRCPetBase_i); }
int64_t familyOf(const Drawing::Pass& pass) { return pass.given().code.CodeTypeNumber; }
bool eanFamily(const Drawing::Pass& pass) { return family::of(familyOf(pass)).eanUpc; }
family::TextKind textKind(const Drawing::Pass& pass) { return family::of(familyOf(pass)).text; }
// The two-dimensional families build their own vector groups; the symbol groups
// are never emptied for them, so nothing of theirs may collect there.
bool twoDimensional(const Drawing::Pass& pass) { return family::isGrid(familyOf(pass)); }
fw::Graphics& pictGraphics(const Drawing::Pass& pass) {
    if (!pass.theHRCpict) throw std::runtime_error("no text picture");
    return pass.theHRCpict->graphics();
}

// How far an add-on's digits under its bars rise in the document (drawing
// units) to stand on the main digits' line, where the main symbol's bearer
// bars put that line: the add-on pass lays out no bearer bars. ITF's digits are
// counted from the document's foot, and enclosing bars lift the main digits
// inside the box; the "(B)" add-ons' from the top of the bars, and abutting
// bars or rules put the main digits under the lower bar. Drawn where the add-on
// pass left them, the digits stood under that bar. "ITF-Addon 6 Wide" is laid
// out with the main code's bearer bars, and its digits stand where its own
// layout puts them.
double addonDigitsLift(Drawing::Pass& pass) {
    const state::Design& design = pass.given();
    if (pass.theAddonState == 0 || pass.variant() == state::Variant::ITFAddon6Wide) return 0.0;
    const int64_t kind = pass.inputs().mainCode.PrevBearerBars;
    if (family::of(design.code.CodeTypeNumber).addonOwnPlace)
        return kind == 2 ? BarPatternModule::myMainBearerRooms(pass).bottom : 0.0;
    if (myAddonDigitsUnder(pass))
        return kind == 1 || kind == 3 ? -BarPatternModule::myMainBearerRooms(pass).bottom : 0.0;
    return 0.0;
}

// Steps two and four share the rules of a piece's text source, offsets and size.
void pieceSetup(Drawing::Pass& pass, bool secondPass) {
    const state::Design& design = pass.given();
    TextLayout& L = pass.text;
    const int64_t i = L.HRCPd_i;
    if (secondPass) {
        L.HRCPet_i = 3;
        L.HRCPstart_i = int64_t(num(L, 1));
        L.HRCPlen_i = int64_t(num(L, 2));
    }
    if (L.HRCPlen_i != 0) {
        L.HRCPa_s.clear();
    } else {
        L.HRCPa_s = field(L, 3);
        L.HRCPlen_i = fw::Len(L.HRCPa_s);
        L.HRCPextraLen_i += L.HRCPlen_i;
    }
    L.HRCPflag_i += L.HRCPlen_i;
    L.HRCPorigin_i = int64_t(num(L, 4));
    const double s = S(), p = P(), m = design.size.mag;
    if (isExtra(L, i)) {
        L.theETInProgress = true;
        L.HRCPyoff_d = num(L, 6) * s * p * 7.2;
        L.HRCPsize_d = num(L, 9) * s * p * 1 * 2.54 * R();
        L.HRCPmul_d = 1;
        L.HRCPet_i = (i == std::max<int64_t>(17, L.HRCPetBase_i) && L.HRCPet_b.at(1)) ? 1 : 2;
    } else {
        L.theETInProgress = false;
        double F = m / 100.0;
        L.HRCPmul_d = m / 100.0;
        bool noSize = false;
        const family::Row* row = family::rowOf(design.code.CodeTypeNumber);
        switch (row == nullptr ? family::TextKind::Plain : row->text) {
            case family::TextKind::ITF:
                if (L.theOptionFlags == 1) F = m < 62.5 ? m / 62.5 : 1.0;
                L.HRCPmyStart_s.clear();
                L.HRCPmyStop_s.clear();
                break;
            case family::TextKind::Code39:
                L.HRCPmyStart_s = "*";
                L.HRCPmyStop_s = "*";
                break;
            case family::TextKind::ISSN:
                if (i == 0 || i == 1) {
                    F = 1;
                    L.HRCPmul_d = 1;
                    noSize = design.options.ShowLabel == 0;
                    if (secondPass) L.HRCPet_i = 0;
                }
                L.HRCPmyStart_s.clear();
                L.HRCPmyStop_s.clear();
                break;
            case family::TextKind::Codabar: {
                const std::string& bc = pass.data;
                L.HRCPmyStart_s = fw::Left(bc, 1);
                L.HRCPmyStop_s = fw::Right(bc, 1);
                break;
            }
            case family::TextKind::Plain:
                L.HRCPmyStart_s.clear();
                L.HRCPmyStop_s.clear();
        }
        L.HRCPyoff_d = num(L, 6) * s * p * F * 7.2;
        L.HRCPsize_d = noSize ? 0.0 : num(L, 9) * s * p * F * 2.54;
    }
    L.HRCPxoff_d = num(L, 5) * s * p * L.HRCPmul_d * 7.2;
}

// Steps three and five share the width rule.
void pieceWidth(Drawing::Pass& pass) {
    TextLayout& L = pass.text;
    const int64_t n = fw::Len(L.HRCPtheText);
    const int64_t available = n + L.HRCPextraLen_i;
    int64_t count = L.HRCPlen_i;
    if (available < L.HRCPflag_i) {
        count = L.HRCPlen_i - (L.HRCPflag_i - available);
        L.HRCPflag_i = available;
    }
    L.HRCPspace_d = num(L, 7) * S() * double(count) * P() * L.HRCPmul_d * L.HRCPtheHRCtrack * R();
    L.HRCPspace_d *= fullAsciiFactor(pass, n);
}

// The style the user chose for the piece's column, and the fixed "Arial Bold" face.
void applyStyle(Drawing::Pass& pass) {
    TextLayout& L = pass.text;
    const PieceStyle st =
        pieceStyle(pass.inputs().fontStyles, L.HRCPet_i, L.HRCPfont_s, L.HRCPdBaseFont_s, L.HRCPCodeFontPS);
    L.HRCPfont_s = st.font;
    L.HRCPbold_b = st.bold;
    L.HRCPitalic_b = st.italic;
    L.HRCPstyle_s = st.style;
    L.HRCPCodeFontPS = st.postScript;
    fw::Graphics& g = pictGraphics(pass);
    // An extra text is measured in the face the document sets it in, which
    // its turned place is worked out from.
    const DocumentFace face =
        isExtra(L, L.HRCPd_i) ? documentFace(pass) : DocumentFace{L.HRCPfont_s, L.HRCPbold_b, L.HRCPitalic_b};
    g.TextFont = face.name;
    g.Bold = face.bold;
    g.Italic = face.italic;
}

void setMainFudge(Drawing::Pass& pass) {
    pass.outlineFudge.at(6) = (pass.layout.addonOffset + pass.layout.qzLeft + pass.layout.bbLeft) * S();
    pass.outlineFudge.at(7) = pass.layout.codeBoxHeight * S();
    pass.outlineFudge.at(8) = pass.layout.qzTop;
}
}  // namespace

// ---------------------------------------------------------------------------
// The driver.
// ---------------------------------------------------------------------------
fw::PicturePtr myHRCplotter(Drawing::Pass& pass, const std::string& part, const std::string& text, fw::Color colour,
                            float width, float height) {
    return fw::guard<fw::PicturePtr>(
        "HRCModule", "myHRCplotter",
        [&]() -> fw::PicturePtr {
            TextLayout& L = pass.text;
            L.HRCPpX = width;
            L.HRCPpY = height;
            L.HRCPpart_s = part;
            L.HRCPtheText = text;
            L.HRCPtheColor = colour;
            L.theETInProgress = false;
            HRCPOne(pass);
            for (L.HRCPd_i = L.HRCPhrcs_i; L.HRCPd_i <= L.HRCPc_i - 1; ++L.HRCPd_i) {
                L.HRCPet_i = 3;
                L.HRCPstart_i = int64_t(num(L, 1));
                L.HRCPlen_i = int64_t(num(L, 2));
                HRCPTwo(pass);
                HRCPThree(pass);
                fw::YieldWhenDue();
            }
            auto& cn = L.HRCPtheCentreNudge;
            cn.at(3) = (pass.layout.barBoxWidth * S() * P() - (cn.at(2) - cn.at(1))) / 2;
            cn.at(4) = cn.at(3) - cn.at(1);
            if (pass.variant() == state::Variant::Code39Stavely) cn.at(4) += 0.35 * L.HRCPsize_d;
            L.HRCPflag_i = 0;
            L.HRCPextraLen_i = 0;
            L.HRCPssoutlines_local = false;
            const std::string CR = "\r";
            for (const char* line :
                 {"/Rot0do -0 def", "/Rot0undo 0 def", "/Rot90do -90 def", "/Rot90undo 90 def", "/Rot180do -180 def",
                  "/Rot180undo 180 def", "/Rot270do -270 def", "/Rot270undo 270 def"})
                pass.postScript.text += CR + line;
            pass.postScript.text += CR;
            L.HRCPfont_s.clear();
            pass.postScript.fonts.clear();
            pass.textFonts.clear();
            if (pass.theAddonState == 0) setMainFudge(pass);
            for (L.HRCPd_i = L.HRCPhrcs_i; L.HRCPd_i <= L.HRCPc_i - 1; ++L.HRCPd_i) {
                HRCPFour(pass);
                HRCPFive(pass);
                HRCPSix(pass);
                applyStyle(pass);
                HRCPSeven(pass);
                HRCPEight(pass);
                fw::YieldWhenDue();
            }
            HRCPNine(pass);
            pass.vector.hrcAshow_v = false;
            pass.vector.hrcGlyphs_v = false;
            L.theAddonTextOrigin.reset();
            L.thePieceFace.reset();
            VectorModule::ensureGroups(pass.vector);
            pass.vector.grp_v->Scale = 1.0 / S();
            pass.vector.mask_v->Scale = 1.0 / S();
            if (pass.theAddonState == 0) {
                addonOutlinesRebase(pass);
                addonTextsRebase(pass);
            }
            return pass.theHRCpict;
        },
        fw::PicturePtr());
}

// ---------------------------------------------------------------------------
// Step one: the working record and the result picture.
// ---------------------------------------------------------------------------
bool HRCPOne(Drawing::Pass& pass) {
    const state::Design& design = pass.given();
    return fw::guard<bool>(
        "HRCModule", "HRCPOne",
        [&] {
        TextLayout& L = pass.text;
        L.HRCPhrcs_i = design.options.theHideHRC ? 16 : 0;
        L.HRCPtheExtraHRCinfo.clear();
        for (L.HRCPi_i = 0; L.HRCPi_i <= 4; ++L.HRCPi_i) L.HRCPtheCentreNudge.at(size_t(L.HRCPi_i)) = 0;
        L.HRCPtheHRCtrack = myHRCtrack(pass);
        const int64_t w = std::max<int64_t>(1, int64_t(L.HRCPpX)), h = std::max<int64_t>(1, int64_t(L.HRCPpY));
        pass.theHRCpict = fw::Picture::create(w, h, 32);
        fw::Graphics& g = pass.theHRCpict->graphics();
        g.ForeColor = design.colours.MyBGColor;
        g.FillRect(0, 0, double(L.HRCPpX), double(L.HRCPpY));
        pass.postScript.text.clear();
        pass.postScript.fonts.clear();
        const std::string& name = design.code.CodeTypeName;
        if (state::stackedExpanded(state::variantOf(name)))
            L.HRCPtheTEMPinfo = myStackHack(name, pass.inputs().hrcInfo, pass.rows.GlobalTopRowSegs, pass.profile,
                                            design.options.theHideHRC, pass.layout.couponText);
        else
            L.HRCPtheTEMPinfo = pass.inputs().hrcInfo;
        L.HRCPa_i = 13;
        L.HRCPb_i = 9;
        L.HRCPc_i = int64_t(fw::Val(fw::NthFieldB(L.HRCPtheTEMPinfo, kTab, 9)));
        L.HRCPe_i = L.HRCPc_i;
        // Extra texts follow every slot of the record; a stacked record with more
        // than 16 rows has more slots, and its extra texts come after all of them.
        L.HRCPetBase_i = workingPieceSlots(L.HRCPtheTEMPinfo);
        L.HRCPet_b.at(1) = false;
        L.HRCPet_b.at(2) = false;
        if (pass.theAddonState != 0) {
            addonOutlinesBegin(L);
            addonTextsBegin(L);
        }
        auto append = [&](const std::string& rec) {
            const int64_t n = fw::CountFieldsB(rec, kTab);
            L.HRCPtheExtraHRCinfo.clear();
            for (L.HRCPg_i = 1; L.HRCPg_i <= n - 1; ++L.HRCPg_i) {
                L.HRCPtheExtraHRCinfo += kTab + fw::NthFieldB(rec, kTab, L.HRCPg_i);
                fw::YieldWhenDue();
            }
            L.HRCPtheTEMPinfo += L.HRCPtheExtraHRCinfo;
        };
        const bool mainPass = pass.theAddonState == 0;
        if (design.texts.ET1CheckFlag == "1" && mainPass && design.texts.ET1flag) {
            L.HRCPc_i = L.HRCPetBase_i;
            L.HRCPet_b.at(1) = true;
            append(design.texts.ET1String);
            L.HRCPc_i += 1;
        }
        if (design.texts.ET2CheckFlag == "1" && mainPass && design.texts.ET2flag) {
            L.HRCPc_i = L.HRCPet_b.at(1) ? L.HRCPetBase_i + 1 : L.HRCPetBase_i;
            L.HRCPet_b.at(2) = true;
            append(design.texts.ET2String);
            L.HRCPc_i += 1;
        }
        L.theLMIorigin = int64_t(fw::Val(fw::NthFieldB(L.HRCPtheTEMPinfo, kTab, 12)));
        L.theOptionFlags = int64_t(fw::Val(fw::NthFieldB(L.HRCPtheTEMPinfo, kTab, 8)));
        L.theHRCAlign = fw::NthFieldB(L.HRCPtheTEMPinfo, kTab, 7);
        L.theImportedFont = fw::eq(fw::NthFieldB(L.HRCPtheTEMPinfo, kTab, 13), "Yes");
        L.HRCPflag_i = 0;
        L.HRCPextraLen_i = 0;
        return true;
    }, false);
}

// ---------------------------------------------------------------------------
// First pass: text source, offsets and size; width and centring extent.
// ---------------------------------------------------------------------------
bool HRCPTwo(Drawing::Pass& pass) {
    return fw::guard<bool>("HRCModule", "HRCPTwo", [&] {
        pieceSetup(pass, false);
        return true;
    }, false);
}

bool HRCPThree(Drawing::Pass& pass) {
    return fw::guard<bool>("HRCModule", "HRCPThree", [&] {
        TextLayout& L = pass.text;
        pieceWidth(pass);
        if (L.HRCPd_i < L.HRCPe_i) {
            auto& cn = L.HRCPtheCentreNudge;
            const double left = L.HRCPxoff_d, right = L.HRCPxoff_d + L.HRCPspace_d;
            if (L.HRCPd_i == 0) {
                cn.at(1) = left;
                cn.at(2) = right;
            } else {
                if (left < cn.at(1)) cn.at(1) = left;
                if (right > cn.at(2)) cn.at(2) = right;
            }
        }
        return true;
    }, false);
}

// ---------------------------------------------------------------------------
// Second pass: the same values again, the centring shift and the piece's text.
// ---------------------------------------------------------------------------
bool HRCPFour(Drawing::Pass& pass) {
    return fw::guard<bool>("HRCModule", "HRCPFour", [&] {
        pieceSetup(pass, true);
        return true;
    }, false);
}

bool HRCPFive(Drawing::Pass& pass) {
    return fw::guard<bool>("HRCModule", "HRCPFive", [&] {
        TextLayout& L = pass.text;
        pieceWidth(pass);
        if (L.theHRCAlign == "1" && !isExtra(L, L.HRCPd_i)) L.HRCPxoff_d += L.HRCPtheCentreNudge.at(4);
        L.HRCPtext_s = !L.HRCPa_s.empty() ? L.HRCPa_s : fw::Mid(L.HRCPtheText, L.HRCPstart_i, L.HRCPlen_i);
        return true;
    }, false);
}

// ---------------------------------------------------------------------------
// Step six: the piece's font family and PostScript name.
// ---------------------------------------------------------------------------
bool HRCPSix(Drawing::Pass& pass) {
    const state::Design& design = pass.given();
    return fw::guard<bool>("HRCModule", "HRCPSix", [&] {
        TextLayout& L = pass.text;
        L.HRCPCodeFontPS.clear();
        L.HRCPfont_s.clear();
        L.HRCPdBaseFont_s.clear();
        const int64_t i = L.HRCPd_i;
        if (!L.theImportedFont && !isExtra(L, i)) {
            const bool label = family::of(design.code.CodeTypeNumber).labelFont && (i == 0 || i == 1);
            L.HRCPfont_s = label ? design.options.LabelFont : design.options.CodeFont;
            return true;
        }
        L.HRCPdBaseFont_s = field(L, 8);
        if (isExtra(L, i)) {
            L.HRCPfont_s = L.HRCPdBaseFont_s;
            return true;
        }
        for (L.HRCPj_i = 1; L.HRCPj_i <= theBaseFonts.Ubound1(); ++L.HRCPj_i) {
            if (fw::eq(theBaseFonts.at(L.HRCPj_i, 1), L.HRCPdBaseFont_s)) {
                L.HRCPfont_s = theBaseFonts.at(L.HRCPj_i, 2);
                L.HRCPCodeFontPS = theBaseFonts.at(L.HRCPj_i, 3);
                break;
            }
        }
        if (L.HRCPCodeFontPS.empty()) {
            const auto& list = EPSModule::theFontlist;
            for (L.HRCPnI_i = 1; L.HRCPnI_i <= list.Ubound1(); ++L.HRCPnI_i) {
                const std::string& fam = list.at(L.HRCPnI_i, 1);
                for (auto [nm, row] : {std::pair{"Arial", 3}, {"Geneva", 13}, {"Helvetica", 6}, {"Dellimar", 11}}) {
                    if (fw::eq(fam, nm)) {
                        L.HRCPfont_s = theBaseFonts.at(row, 2);
                        L.HRCPCodeFontPS = theBaseFonts.at(row, 3);
                    }
                }
            }
        }
        return true;
    }, false);
}

// ---------------------------------------------------------------------------
// Step seven: metrics and position of the piece.
// ---------------------------------------------------------------------------
bool HRCPSeven(Drawing::Pass& pass) {
    const state::Design& design = pass.given();
    return fw::guard<bool>("HRCModule", "HRCPSeven", [&] {
        TextLayout& L = pass.text;
        if (L.HRCPorigin_i < 0 || L.HRCPorigin_i > 4) return true;
        using namespace BarPatternModule;
        fw::Graphics& g = pictGraphics(pass);
        g.TextSize = float(L.HRCPsize_d);
        L.HRCPtempAscent_i = int64_t(g.TextAscent());
        L.HRCPtempHite_i = int64_t(g.TextHeight());
        const double s = S(), p = P(), r = R(), T = L.HRCPtheHRCtrack, X = L.HRCPxoff_d, Y = L.HRCPyoff_d;
        const double a = double(L.HRCPtempAscent_i), m = std::min(L.HRCPsize_d, a);
        const double QL = pass.layout.qzLeft, QT = pass.layout.qzTop, BL = pass.layout.bbLeft, BT = pass.layout.bbTop,
                     BB = pass.layout.bbBottom;
        const double W = double(pass.layout.barWidth), H = pass.layout.barBoxHeight, C = pass.layout.codeBoxHeight;
        const int64_t o = L.HRCPorigin_i;
        if (o == 1 || o == 3)
            L.HRCPxNew_d = (T * X / p + QL + W + BL) * r;
        else if (o == 0 && pass.variant() == state::Variant::ITFAddon6Wide)
            // Not from the quiet zone, but from the room a text took beyond it.
            L.HRCPxNew_d = (T * X / p + (QL - pass.layout.margins.at(1)) + BL) * r;
        else
            L.HRCPxNew_d = (T * X / p + QL + BL) * r;
        L.HRCPxEPS_d = L.HRCPxNew_d / s;
        const int64_t bb = design.options.BearerBars;
        if (o == 0 || o == 1) {
            L.HRCPyNew_d = (H * s - (m / r - Y) / p + QT) * r;
            L.HRCPyEPS_d = (C - H) - QT / s - Y / (p * s);
            if (bb == 1 || bb == 3) {
                L.HRCPyNew_d += BB + BT;
                L.HRCPyEPS_d -= BT / s + BB / s;
            } else {
                L.HRCPyNew_d += BT;
                if (bb == 2) L.HRCPyEPS_d -= BT / s;
            }
            L.HRCPyEPS_d += addonDigitsLift(pass) / s;
        } else {
            // An add-on drawn alone with its digits under its bars keeps its
            // bars at the top of the bar box, unlowered: a text above them
            // stands where it stands above any symbol's bars.
            const bool underAlone = pass.theAddonState == 0 && myAddonDigitsUnder(pass);
            if (family::addonSubType(design.code.CodeTypeNumber, design.code.SubTypeNumber) && !underAlone) {
                // The top quiet zone of these sub-types holds 3.41 x mag/100,
                // millimetres of text room above the lowered add-on bars (see
                // myHRCsize).
                L.HRCPyNew_d = (addonTextMargin(design.size.mag) * s * SettingsModule::thePointFac - a / p + Y / p) * r;
                // Drawn as the symbol itself the add-on's bars stand below the
                // top margin, as the document's do; its digits go down with them.
                if (pass.theAddonState == 0) L.HRCPyNew_d += QT * r;
                L.HRCPyEPS_d = -Y / (p * s);
            } else {
                L.HRCPyNew_d = ((Y - m / r) / p + QT) * r;
                L.HRCPyEPS_d = C - QT / s - Y / (p * s);
            }
            if (bb == 2) {
                L.HRCPyNew_d += BT;
                L.HRCPyEPS_d -= BT / s;
            }
        }
        return true;
    }, false);
}

// ---------------------------------------------------------------------------
// Step eight: text variants, placement and drawing of the piece.
// ---------------------------------------------------------------------------
bool HRCPEight(Drawing::Pass& pass) {
    const state::Design& design = pass.given();
    return fw::guard<bool>("HRCModule", "HRCPEight", [&] {
        TextLayout& L = pass.text;
        if (L.HRCPsize_d == 0) return true;
        L.HRCPoutlines_local = false;
        const std::string& name = design.code.CodeTypeName;
        const int64_t i = L.HRCPd_i;
        if (!isExtra(L, i) && state::dualISBN(name) && state::nsbnISBN(name) && fw::Left(pass.hrcText, 3) == "979" &&
            fw::eq(L.HRCPtext_s, "ISBN-10:"))
            L.HRCPtext_s = "NSBN-10:";
        pass.postScript.fonts += "\r" + L.HRCPfont_s;
        fw::Graphics& g = pictGraphics(pass);
        L.HRCPtempAscent_i = int64_t(g.TextAscent());
        const double s = S(), p = P();
        if (state::variantOf(name) == state::Variant::ITFAddon6Wide)
            L.HRCPxNew_d = 6.7 * pass.layout.xDimension * design.size.mag / 100.0 * s + L.HRCPxNew_d;
        const fw::Picture& textPict = *pass.theHRCpict;
        const double W = double(textPict.Width()), H = double(textPict.Height());
        pass.vector.hrcX_v = L.HRCPxNew_d - W / 2;
        pass.vector.hrcY_v = L.HRCPyNew_d - H / 2 + double(L.HRCPtempAscent_i) / s;
        if (i == 0) L.HRCPssXY.at(2) = pass.vector.hrcY_v;
        if (family::of(design.code.CodeTypeNumber).textAsDrawn && !isExtra(L, i)) {
            // The DataBar text shapes are what the picture exports draw of the
            // text: they start where the document's text starts and stand on
            // its baseline, counted from the code box's centre. The text
            // picture's own centre is a whole pixel off it, and its baseline
            // stands lower by the font's ascent beyond its size.
            pass.vector.hrcX_v = (L.HRCPxEPS_d / R() - pass.layout.codeBoxWidth / 2) * s;
            pass.vector.hrcY_v = (pass.layout.codeBoxHeight / 2 - L.HRCPyEPS_d) * s;
        }
        // The text shapes are what the picture exports draw of the text, so they
        // stand where the document sets it: from the start and on the baseline
        // of its Ashow, counted from the code box's centre. The text picture's
        // place is rounded to its pixels and its baseline lies lower by the
        // font's ascent beyond its size (a Code 128 text by 0.8 mm).
        // An add-on's text is counted from marks of the main symbol, which its
        // own pass does not know yet: its shapes start from the add-on's left
        // margin and wait for the main pass (addonTextsRebase).
        // An extra text is set glyph by glyph from its moveto, at its face's
        // own advances.
        DocumentTextOrigin origin;
        const bool placed = documentTextOrigin(pass, origin);
        pass.vector.hrcAshow_v = !isExtra(L, i) && placed;
        pass.vector.hrcGlyphs_v = isExtra(L, i) && placed && !origin.addon;
        L.theAddonTextOrigin.reset();
        if (pass.vector.hrcAshow_v && origin.addon) {
            L.theAddonTextOrigin = origin;
            pass.vector.hrcX_v = origin.x * s;
            pass.vector.hrcY_v = 0;
        } else if (pass.vector.hrcAshow_v || pass.vector.hrcGlyphs_v) {
            pass.vector.hrcX_v = (origin.x - pass.layout.codeBoxWidth / 2) * s;
            pass.vector.hrcY_v = (pass.layout.codeBoxHeight / 2 - origin.y) * s;
        }
        const bool fixed = fw::eq(design.row.HRCFixedFont, "Yes");
        if (fixed ? i == 0 : !isExtra(L, i)) {
            L.HRCPssFont.at(1) = L.HRCPfont_s;
            L.HRCPssFont.at(2) = L.HRCPCodeFontPS;
            L.HRCPssSize.at(1) = L.HRCPsize_d;
        }
        L.Xoutline = L.HRCPxNew_d * s;
        L.Youtline = s * L.HRCPyEPS_d;
        // The pictures draw the face the document sets the piece in.
        L.thePieceFace = documentFace(pass);
        if (pass.theAddonState == 1) {
            pass.outlineFudge.at(2) = L.Xoutline;
            pass.outlineFudge.at(3) = L.Youtline;
            // drawing units, as every quiet zone
            pass.outlineFudge.at(5) = pass.layout.qzTop;
            // Digits under the add-on's bars are counted from the top of its bars,
            // which stand at the main bars' top, under the main symbol's upper
            // bearer bar, as the font text form counts them (from BT).
            if (myAddonDigitsUnder(pass))
                pass.outlineFudge.at(5) = pass.layout.codeBoxHeight * s - pass.layout.qzTop - pass.layout.bbTop +
                                          BarPatternModule::myMainBearerRooms(pass).top;
        } else {
            setMainFudge(pass);
        }
        if (!isExtra(L, i)) {
            if (state::variantOf(name) == state::Variant::Vesk39) {
                const int64_t n = fw::Len(L.HRCPtext_s);
                if (n > 0) {
                    L.HRCPtext_s = "*" + L.HRCPtext_s + "*";
                    L.HRCPspace_d = double(n + 2) / double(n) * L.HRCPspace_d;
                }
            }
            // An empty piece has nothing to draw (the renderer needs a character).
            if (!L.HRCPtext_s.empty()) {
                VectorModule::ensureGroups(pass.vector);
                const int64_t before = pass.vector.grp_v->Count();
                // A piece drawn from its shapes needs no text picture (the 2-D
                // families keep their text out of the symbol groups).
                const bool fromShapes =
                    pass.vector.hrcAshow_v && !L.theAddonTextOrigin && !eanFamily(pass) && !twoDimensional(pass);
                const bool unseen = twoDimensional(pass) && L.theTextPictureUnseen;
                fw::PicturePtr pic = myHRCmaker(pass, L.HRCPpart_s, L.HRCPtext_s, L.HRCPfont_s, L.HRCPsize_d,
                                                L.HRCPtheColor, L.HRCPspace_d, L.HRCPtempHite_i, L.HRCPbold_b,
                                                L.HRCPitalic_b, L.HRCPd_i, !fromShapes && !unseen);
                // A piece of the main symbol whose shapes stand where the
                // document sets it is drawn from them, one pixel a drawing
                // unit about the code box's centre, as the exports draw it; the
                // text picture's place is rounded to its pixels and its baseline
                // lies lower by the font's ascent beyond its size (a Code 128
                // text by 0.8 mm). The EAN family's digits keep their text
                // pictures, centred under their characters at every size.
                const int64_t after = pass.vector.grp_v->Count();
                if (fromShapes && after > before) {
                    // Smoothed, as the text pictures' glyphs are: a thin stem
                    // filled by whole pixels may fall between them. The
                    // piece's shapes go in one drawing: one painter and one
                    // band of rows for them all.
                    const bool sharp = std::exchange(g.AntiAlias, true);
                    auto piece = fw::Group2D::create();
                    for (int64_t k = before; k < after; ++k) piece->Append(pass.vector.grp_v->Item(k));
                    g.DrawObject(piece, W / 2, H / 2);
                    g.AntiAlias = sharp;
                } else if (pic) {
                    g.DrawPicture(*pic, L.HRCPxNew_d, L.HRCPyNew_d, L.HRCPspace_d, L.HRCPsize_d, 0, 0,
                                  L.HRCPspace_d * p, L.HRCPsize_d * p);
                }
            }
        } else {
            // The glyphs the document shows the text with: the face's own, by
            // which the pictures draw it and the box measures it.
            const std::vector<EPSModule::ShownGlyph> glyphs =
                extraTextGlyphs(pass, L.HRCPtext_s, *L.thePieceFace, L.HRCPfont_s);
            L.theExtraGlyphNames = EPSModule::myGlyphsToName(glyphs);
            const std::string shown = EPSModule::myGlyphsShown(glyphs);
            if (!shown.empty()) {
                fw::PicturePtr pic =
                    myHRCmaker(pass, L.HRCPpart_s, shown, L.HRCPfont_s, L.HRCPsize_d, L.HRCPtheColor, L.HRCPspace_d,
                               L.HRCPtempHite_i, L.HRCPbold_b, L.HRCPitalic_b, L.HRCPd_i);
                const int64_t line = myHRCident(pass, 0);
                const int64_t r = line == 1 ? design.texts.rotation1 : design.texts.rotation2;
                // A turned extra text is drawn from its glyph shapes, one pixel
                // a drawing unit about the code box's centre, as the exports
                // draw it: the document moves on from the text's moveto by the
                // offset of its quarter turns, where the turned text picture
                // drawn at the upright text's place stood up to a fifth of an
                // inch off. The 2-D families keep their text in groups of their
                // own units, so the glyphs are the layout's own copies.
                if (pass.vector.hrcGlyphs_v && r >= 1 && r <= 3 && !pass.extraTextGlyphs.empty()) {
                    const bool sharp = std::exchange(g.AntiAlias, true);
                    for (const auto& glyph : pass.extraTextGlyphs) g.DrawObject(glyph, W / 2, H / 2);
                    g.AntiAlias = sharp;
                } else if (pic && r >= 0 && r <= 3) {
                    fw::PicturePtr t = GraphicsModule::myPictureRotate(pic, r, 32);
                    const double x = L.HRCPxNew_d, y = L.HRCPyNew_d, w = L.HRCPspace_d, h = L.HRCPsize_d;
                    if (t) {
                        if (r == 0 || r == 2)
                            g.DrawPicture(*t, x, y, w, h, 0, 0, w * p, h * p);
                        else
                            g.DrawPicture(*t, x, y, h, w, 0, 0, h * p, w * p);
                    }
                }
            }
        }
        L.thePieceFace.reset();
        pass.vector.hrcGlyphs_v = false;
        return piecePostScript(pass);
        },
        false);
}

// ---------------------------------------------------------------------------
// Step nine: start and stop characters, height gauges, bearer bars.
// ---------------------------------------------------------------------------
bool HRCPNine(Drawing::Pass& pass) {
    const state::Design& design = pass.given();
    return fw::guard<bool>(
        "HRCModule", "HRCPNine",
        [&] {
        TextLayout& L = pass.text;
        using namespace BarPatternModule;
        const double k = S(), p = P(), f = SettingsModule::thePointFac, m = design.size.mag / 100.0;
        const double X1 = m * pass.layout.xDimension * k;
        const double QZL = pass.layout.qzLeft, QZT = pass.layout.qzTop, QZB = pass.layout.qzBottom;
        const double BBL = pass.layout.bbLeft, BBR = pass.layout.bbRight, BBT = pass.layout.bbTop,
                     BBB = pass.layout.bbBottom;
        const double BBH = pass.layout.barBoxHeight, CBH = pass.layout.codeBoxHeight, BW = double(pass.layout.barWidth);
        fw::Graphics& g = pictGraphics(pass);
        const double W = double(pass.theHRCpict->Width());
        const std::string CR = "\r";
        const int64_t bb = design.options.BearerBars;
        const bool bbKnown = bb >= 0 && bb <= 3;
        if (!design.options.theHideHRC && design.options.ShowStartStop == 1) {
            pass.vector.hrcY_v = L.HRCPssXY.at(2);
            const double Ssz = L.HRCPssSize.at(1);
            L.HRCPss_d = Ssz;
            const double D = textKind(pass) == family::TextKind::Code39 ? 0.0 : QZB - Ssz / k;
            L.HRCPssSize.at(3) = D;
            const double E = (CBH - BBH) - QZT / k - Ssz / (p * k);
            auto yEPS = [&]() {
                if (bb == 0) return E;
                if (bb == 2) return E - BBT / k;
                return E - BBT / k - BBB / k;
            };
            const double yBitmap = bb == 2 ? BBH * k + BBT + QZT + D : BBH * k + BBT + BBB + QZT + D;
            const double T = Ssz / (p * k);
            const std::string F = L.HRCPssFont.at(2).empty() ? std::string("Helvetica") : L.HRCPssFont.at(2);
            auto moveLine = [&](double x, double y) {
                if (pass.theAddonState == 0) return CR + psNum(x, "-0.000") + " " + psNum(y, "-0.000") + " moveto";
                return CR + psNum(x, "-0.000") + " ALM add " + psNum(y, "-0.000") + " BT add moveto";
            };
            auto drawChar = [&](const std::string& ch, double x) {
                if (!bbKnown || ch.empty()) return;
                fw::PicturePtr pic = myHRCmaker(pass, L.HRCPpart_s, ch, L.HRCPssFont.at(1), Ssz, L.HRCPtheColor, Ssz,
                                                L.HRCPtempHite_i, L.HRCPbold_b, L.HRCPitalic_b, -1);
                if (pic) g.DrawPicture(*pic, x, yBitmap, Ssz, Ssz, 0, 0, Ssz * p, Ssz * p);
            };
            // The start and stop characters' shapes stand where their Ashow sets
            // them in the document, as the pieces' do.
            const bool ashow = bbKnown && !L.HRCPssoutlines_local && pass.theAddonState == 0;
            auto placeShapes = [&] {
                pass.vector.hrcAshow_v = ashow;
                if (!ashow) return;
                pass.vector.hrcX_v = (L.HRCPxEPS_d - pass.layout.codeBoxWidth / 2) * k;
                pass.vector.hrcY_v = (CBH / 2 - L.HRCPyEPS_d) * k;
            };
            // start character
            L.HRCPxEPS_d = (QZL + BBL) / k;
            pass.vector.hrcX_v = 2 * L.HRCPxEPS_d - W / 2;
            L.Xoutline = L.HRCPxEPS_d * k * 2;
            if (bbKnown) {
                L.HRCPyEPS_d = yEPS();
                L.Youtline = L.HRCPyEPS_d * k;
            }
            placeShapes();
            drawChar(L.HRCPmyStart_s, QZL + BBL);
            if (!L.HRCPssoutlines_local) {
                pass.textFonts += L.HRCPfont_s;
                pass.postScript.text += CR + EPSModule::myFontSetting(F, psNum(T, "0.0000"), L.HRCPmyStart_s);
                pass.postScript.text += moveLine(L.HRCPxEPS_d, L.HRCPyEPS_d);
                pass.postScript.text += CR + psNum(T, "-0.000") + " (" + psEscape(L.HRCPmyStart_s) + ") Ashow";
                pass.postScript.text += CR + "/" + F + " findfont " + psNum(T / 2, "0.0000") + " scalefont setfont";
                pass.postScript.text +=
                    CR + psNum(2 * L.HRCPxEPS_d, "-0.000") + " " + psNum(2 * L.HRCPyEPS_d, "-0.000") + " moveto";
                pass.postScript.text += CR + psNum(T / 2, "-0.000") + " ( ) Ashow";
            }
            // stop character
            L.HRCPtheNudge = 0;
            L.HRCPxEPS_d = (BW + QZL + BBL - Ssz / p) / k;
            if (textKind(pass) == family::TextKind::Codabar) {
                L.HRCPtheNudge = int64_t(m * 14);
                L.HRCPxEPS_d += double(L.HRCPtheNudge) / 2;
            }
            pass.vector.hrcX_v = 2 * L.HRCPxEPS_d - W / 2;
            L.Xoutline = L.HRCPxEPS_d * k * 2;
            if (bbKnown) {
                L.HRCPyEPS_d = yEPS();
                L.Youtline = L.HRCPyEPS_d * k;
            }
            placeShapes();
            drawChar(L.HRCPmyStop_s, BW + QZL + BBL - Ssz / p + double(L.HRCPtheNudge));
            if (!L.HRCPssoutlines_local) {
                pass.postScript.text += CR + EPSModule::myFontSetting(F, psNum(T, "0.0000"), L.HRCPmyStop_s);
                pass.postScript.text += moveLine(L.HRCPxEPS_d, L.HRCPyEPS_d);
                pass.postScript.text += CR + psNum(T, "-0.000") + " (" + psEscape(L.HRCPmyStop_s) + ") Ashow";
            }
        }
        if (design.options.Hguages == 1) {
            const int64_t nL = design.options.LeftHGuage + 1, nR = design.options.RightHGuage + 1;
            const double yB = (BBH - 3.5 * f) * k / 2 + BBT + QZT;
            const fw::Color bar = design.colours.myBarColor, ground = design.colours.MyBGColor;
            fw::PicturePtr left = myHGauge(nL, bar, ground);
            if (left) g.DrawPicture(*left, X1 + BBL, yB);
            fw::PicturePtr right = myHGauge(nR, bar, ground);
            const double WG = right ? double(right->Width()) : 0.0;
            const double xRight = double(L.HRCPpX) - WG - X1 - BBR;
            if (right) g.DrawPicture(*right, xRight, yB);
            if (!twoDimensional(pass)) {
                // The vector gauges stand where the bitmap gauges are: top edge at
                // yB in the picture, in drawing units from the picture's centre.
                VectorModule::ensureGroups(pass.vector);
                const double hG = 7.0 * f * k;
                const double yV = yB - double(pass.theHRCpict->Height()) / 2 - hG / 2;
                pass.vector.grp_v->Append(
                    VectorModule::myVectorGauge(pass, nL, "Left", "Picture", X1 + BBL - W / 2, yV));
                pass.vector.grp_v->Append(
                    VectorModule::myVectorGauge(pass, nR, "Right", "Picture", W / 2 - X1 - BBR, yV));
                pass.vector.mask_v->Append(VectorModule::myVectorGauge(pass, nL, "Left", "Mask", X1 + BBL - W / 2, yV));
                pass.vector.mask_v->Append(
                    VectorModule::myVectorGauge(pass, nR, "Right", "Mask", W / 2 - X1 - BBR, yV));
            }
            pass.postScript.text += CR + psNum((X1 + BBL) / (k * f), "-0.0000000") + " mm " + fw::StrInteger(nL) +
                                    " HG" + CR + psNum(xRight / (k * f), "-0.0000000") + " mm " + fw::StrInteger(nR) +
                                    " HG" + CR;
        }
        // QR Code keeps its error-correction level in the bearer setting: no bars.
        if (bb != 0 && !family::qualityInBearers(design.code.CodeTypeNumber)) {
            g.ForeColor = design.colours.myBarColor;
            if (bb >= 1 && bb <= 3) {
                if (twoDimensional(pass)) {
                    VectorModule::myBearerBitmaps(pass, g, bb);
                } else {
                    // The bars the document's BB and HBB words draw, one pixel
                    // a drawing unit about the code box's centre, as the
                    // exports draw them.
                    VectorModule::ensureGroups(pass.vector);
                    const int64_t before = pass.vector.grp_v->Count();
                    VectorModule::myBearerVectors(pass, bb);
                    const double H = double(pass.theHRCpict->Height());
                    for (int64_t n = before; n < pass.vector.grp_v->Count(); ++n)
                        g.DrawObject(pass.vector.grp_v->Item(n), W / 2, H / 2);
                }
            }
        }
        return true;
    }, false);
}

}  // namespace HRCModule
