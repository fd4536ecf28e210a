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
#include "render/PictureRotate.h"
#include "render/SymbolPostScript.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/Array2D.h"
#include "render/HRCSteps.h"
#include "render/PassPictures.h"
#include "render/VectorModule.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/LMIPictures.h"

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
std::string field(int64_t j) { return pieceField(HRCPtheTEMPinfo, HRCPd_i, j); }
double num(int64_t j) { return fw::Val(field(j)); }
bool isExtra(int64_t i) { return i >= std::max<int64_t>(17, HRCPetBase_i); }
bool eanFamily() {
    const int64_t f = Module1::CodeTypeNumber;
    return f == family::EAN || f == family::ISBN || f == family::UPC || f == family::ISSN;
}
// The two-dimensional families build their own vector groups; the symbol groups
// are never emptied for them, so nothing of theirs may collect there.
bool twoDimensional() {
    const int64_t f = Module1::CodeTypeNumber;
    return f == family::QRCode || f == family::DataBar || f == family::DataMatrix;
}
fw::Graphics& pictGraphics() {
    if (!Drawing::thePass.theHRCpict) throw std::runtime_error("no text picture");
    return Drawing::thePass.theHRCpict->graphics();
}

// Steps two and four share the rules of a piece's text source, offsets and size.
void pieceSetup(bool secondPass) {
    const int64_t i = HRCPd_i;
    if (secondPass) {
        HRCPet_i = 3;
        HRCPstart_i = int64_t(num(1));
        HRCPlen_i = int64_t(num(2));
    }
    if (HRCPlen_i != 0) {
        HRCPa_s.clear();
    } else {
        HRCPa_s = field(3);
        HRCPlen_i = fw::Len(HRCPa_s);
        HRCPextraLen_i += HRCPlen_i;
    }
    HRCPflag_i += HRCPlen_i;
    HRCPorigin_i = int64_t(num(4));
    const double s = S(), p = P(), m = Module1::mag;
    if (isExtra(i)) {
        theETInProgress = true;
        HRCPyoff_d = num(6) * s * p * 7.2;
        HRCPsize_d = num(9) * s * p * 1 * 2.54 * R();
        HRCPmul_d = 1;
        HRCPet_i = (i == std::max<int64_t>(17, HRCPetBase_i) && HRCPet_b.at(1)) ? 1 : 2;
    } else {
        theETInProgress = false;
        double F = m / 100.0;
        HRCPmul_d = m / 100.0;
        bool noSize = false;
        switch (Module1::CodeTypeNumber) {
        case family::ITF:
            if (theOptionFlags == 1) F = m < 62.5 ? m / 62.5 : 1.0;
            HRCPmyStart_s.clear();
            HRCPmyStop_s.clear();
            break;
        case family::Code39:
            HRCPmyStart_s = "*";
            HRCPmyStop_s = "*";
            break;
        case family::ISSN:
            if (i == 0 || i == 1) {
                F = 1;
                HRCPmul_d = 1;
                noSize = Module1::ShowLabel == 0;
                if (secondPass) HRCPet_i = 0;
            }
            HRCPmyStart_s.clear();
            HRCPmyStop_s.clear();
            break;
        case family::Codabar: {
            const std::string& bc = Drawing::thePass.data;
            HRCPmyStart_s = fw::Left(bc, 1);
            HRCPmyStop_s = fw::Right(bc, 1);
            break;
        }
        default:
            HRCPmyStart_s.clear();
            HRCPmyStop_s.clear();
        }
        HRCPyoff_d = num(6) * s * p * F * 7.2;
        HRCPsize_d = noSize ? 0.0 : num(9) * s * p * F * 2.54;
    }
    HRCPxoff_d = num(5) * s * p * HRCPmul_d * 7.2;
}

// Steps three and five share the width rule.
void pieceWidth() {
    const int64_t n = fw::Len(HRCPtheText);
    const int64_t available = n + HRCPextraLen_i;
    int64_t count = HRCPlen_i;
    if (available < HRCPflag_i) {
        count = HRCPlen_i - (HRCPflag_i - available);
        HRCPflag_i = available;
    }
    HRCPspace_d = num(7) * S() * double(count) * P() * HRCPmul_d * HRCPtheHRCtrack * R();
    HRCPspace_d *= fullAsciiFactor(Module1::CodeTypeName, n);
}

// The style the user chose for the piece's column, and the fixed "Arial Bold" face.
void applyStyle() {
    const int64_t c = HRCPet_i;
    const auto& fs = EPSModule::theFontStyles;
    const std::string code = fs.at(0, c);
    if (code == "1") {
        HRCPbold_b = true, HRCPitalic_b = false, HRCPstyle_s = fs.at(1, c), HRCPCodeFontPS = fs.at(5, c);
    } else if (code == "2") {
        HRCPbold_b = false, HRCPitalic_b = true, HRCPstyle_s = fs.at(2, c), HRCPCodeFontPS = fs.at(6, c);
    } else if (code == "3") {
        HRCPbold_b = true, HRCPitalic_b = true, HRCPstyle_s = fs.at(3, c), HRCPCodeFontPS = fs.at(7, c);
    } else {
        HRCPbold_b = false, HRCPitalic_b = false, HRCPstyle_s.clear();
        if (HRCPCodeFontPS.empty()) HRCPCodeFontPS = fs.at(4, c);
    }
    if (fw::eq(HRCPdBaseFont_s, "Arial Bold")) {
        HRCPfont_s = "Arial";
        HRCPbold_b = true;
        HRCPitalic_b = false;
        HRCPstyle_s = "Bold";
        HRCPCodeFontPS = "Arial-BoldMT";
    }
    fw::Graphics& g = pictGraphics();
    g.TextFont = HRCPfont_s;
    g.Bold = HRCPbold_b;
    g.Italic = HRCPitalic_b;
}

void setMainFudge() {
    Drawing::thePass.outlineFudge.at(6) =
        (SettingsModule::offsetX_d + Drawing::thePass.layout.qzLeft + Drawing::thePass.layout.bbLeft) * S();
    Drawing::thePass.outlineFudge.at(7) = Drawing::thePass.layout.codeBoxHeight * S();
    Drawing::thePass.outlineFudge.at(8) = Drawing::thePass.layout.qzTop;
}
}  // namespace

// ---------------------------------------------------------------------------
// The driver.
// ---------------------------------------------------------------------------
fw::PicturePtr myHRCplotter(const std::string& part, const std::string& text, fw::Color colour, float width,
                            float height) {
    return fw::guard<fw::PicturePtr>("HRCModule", "myHRCplotter", [&]() -> fw::PicturePtr {
        HRCPpX = width;
        HRCPpY = height;
        HRCPpart_s = part;
        HRCPtheText = text;
        HRCPtheColor = colour;
        theETInProgress = false;
        HRCPOne();
        for (HRCPd_i = HRCPhrcs_i; HRCPd_i <= HRCPc_i - 1; ++HRCPd_i) {
            HRCPet_i = 3;
            HRCPstart_i = int64_t(num(1));
            HRCPlen_i = int64_t(num(2));
            HRCPTwo();
            HRCPThree();
            fw::YieldWhenDue();
        }
        auto& cn = HRCPtheCentreNudge;
        cn.at(3) = (Drawing::thePass.layout.barBoxWidth * S() * P() - (cn.at(2) - cn.at(1))) / 2;
        cn.at(4) = cn.at(3) - cn.at(1);
        if (fw::eq(Module1::CodeTypeName, "Code 39  -  Stavely")) cn.at(4) += 0.35 * HRCPsize_d;
        HRCPflag_i = 0;
        HRCPextraLen_i = 0;
        HRCPssoutlines_local = false;
        const std::string& CR = Module1::theCR;
        for (const char* line : {"/Rot0do -0 def", "/Rot0undo 0 def", "/Rot90do -90 def", "/Rot90undo 90 def",
                                 "/Rot180do -180 def", "/Rot180undo 180 def", "/Rot270do -270 def",
                                 "/Rot270undo 270 def"})
            Drawing::drawnPostScript.text += CR + line;
        Drawing::drawnPostScript.text += CR;
        HRCPfont_s.clear();
        Drawing::drawnPostScript.fonts.clear();
        Drawing::thePass.textFonts.clear();
        if (Drawing::thePass.theAddonState == 0) setMainFudge();
        for (HRCPd_i = HRCPhrcs_i; HRCPd_i <= HRCPc_i - 1; ++HRCPd_i) {
            HRCPFour();
            HRCPFive();
            HRCPSix();
            applyStyle();
            HRCPSeven();
            HRCPEight();
            fw::YieldWhenDue();
        }
        HRCPNine();
        VectorModule::hrcAshow_v = false;
        VectorModule::hrcGlyphs_v = false;
        theAddonTextOrigin.reset();
        thePieceFace.reset();
        VectorModule::ensureGroups();
        VectorModule::grp_v->Scale = 1.0 / S();
        VectorModule::mask_v->Scale = 1.0 / S();
        if (Drawing::thePass.theAddonState == 0) {
            addonOutlinesRebase();
            addonTextsRebase();
        }
        return Drawing::thePass.theHRCpict;
    }, fw::PicturePtr());
}

// ---------------------------------------------------------------------------
// Step one: the working record and the result picture.
// ---------------------------------------------------------------------------
bool HRCPOne() {
    return fw::guard<bool>("HRCModule", "HRCPOne", [&] {
        HRCPhrcs_i = Module1::theHideHRC ? 16 : 0;
        HRCPtheExtraHRCinfo.clear();
        for (HRCPi_i = 0; HRCPi_i <= 4; ++HRCPi_i) HRCPtheCentreNudge.at(size_t(HRCPi_i)) = 0;
        HRCPtheHRCtrack = myHRCtrack();
        const int64_t w = std::max<int64_t>(1, int64_t(HRCPpX)), h = std::max<int64_t>(1, int64_t(HRCPpY));
        Drawing::thePass.theHRCpict = fw::Picture::create(w, h, 32);
        fw::Graphics& g = Drawing::thePass.theHRCpict->graphics();
        g.ForeColor = Module1::MyBGColor;
        g.FillRect(0, 0, double(HRCPpX), double(HRCPpY));
        Drawing::drawnPostScript.text.clear();
        Drawing::drawnPostScript.fonts.clear();
        const std::string& name = Module1::CodeTypeName;
        if (fw::eq(name, "GS1-Databar US Coupon") || fw::eq(name, "GS1-Databar Expanded Stacked"))
            HRCPtheTEMPinfo = myStackHack(name, theHRCinfo, DatabarModule::GlobalTopRowSegs);
        else
            HRCPtheTEMPinfo = theHRCinfo;
        HRCPa_i = 13;
        HRCPb_i = 9;
        HRCPc_i = int64_t(fw::Val(fw::NthFieldB(HRCPtheTEMPinfo, kTab, 9)));
        HRCPe_i = HRCPc_i;
        // Extra texts follow every slot of the record; a stacked record with more
        // than 16 rows has more slots, and its extra texts come after all of them.
        HRCPetBase_i = workingPieceSlots(HRCPtheTEMPinfo);
        HRCPet_b.at(1) = false;
        HRCPet_b.at(2) = false;
        if (Drawing::thePass.theAddonState != 0) {
            addonOutlinesBegin();
            addonTextsBegin();
        }
        auto append = [&](const std::string& rec) {
            const int64_t n = fw::CountFieldsB(rec, kTab);
            HRCPtheExtraHRCinfo.clear();
            for (HRCPg_i = 1; HRCPg_i <= n - 1; ++HRCPg_i) {
                HRCPtheExtraHRCinfo += kTab + fw::NthFieldB(rec, kTab, HRCPg_i);
                fw::YieldWhenDue();
            }
            HRCPtheTEMPinfo += HRCPtheExtraHRCinfo;
        };
        const bool mainPass = Drawing::thePass.theAddonState == 0;
        if (Module1::ET1CheckFlag == "1" && mainPass && Module1::ET1flag) {
            HRCPc_i = HRCPetBase_i;
            HRCPet_b.at(1) = true;
            append(Module1::ET1String);
            HRCPc_i += 1;
        }
        if (Module1::ET2CheckFlag == "1" && mainPass && Module1::ET2flag) {
            HRCPc_i = HRCPet_b.at(1) ? HRCPetBase_i + 1 : HRCPetBase_i;
            HRCPet_b.at(2) = true;
            append(Module1::ET2String);
            HRCPc_i += 1;
        }
        BarPatternModule::theLMIorigin = int64_t(fw::Val(fw::NthFieldB(HRCPtheTEMPinfo, kTab, 12)));
        theOptionFlags = int64_t(fw::Val(fw::NthFieldB(HRCPtheTEMPinfo, kTab, 8)));
        theHRCAlign = fw::NthFieldB(HRCPtheTEMPinfo, kTab, 7);
        theImportedFont = fw::eq(fw::NthFieldB(HRCPtheTEMPinfo, kTab, 13), "Yes");
        HRCPflag_i = 0;
        HRCPextraLen_i = 0;
        return true;
    }, false);
}

// ---------------------------------------------------------------------------
// First pass: text source, offsets and size; width and centring extent.
// ---------------------------------------------------------------------------
bool HRCPTwo() {
    return fw::guard<bool>("HRCModule", "HRCPTwo", [&] {
        pieceSetup(false);
        return true;
    }, false);
}

bool HRCPThree() {
    return fw::guard<bool>("HRCModule", "HRCPThree", [&] {
        pieceWidth();
        if (HRCPd_i < HRCPe_i) {
            auto& cn = HRCPtheCentreNudge;
            const double left = HRCPxoff_d, right = HRCPxoff_d + HRCPspace_d;
            if (HRCPd_i == 0) {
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
bool HRCPFour() {
    return fw::guard<bool>("HRCModule", "HRCPFour", [&] {
        pieceSetup(true);
        return true;
    }, false);
}

bool HRCPFive() {
    return fw::guard<bool>("HRCModule", "HRCPFive", [&] {
        pieceWidth();
        if (theHRCAlign == "1" && !isExtra(HRCPd_i)) HRCPxoff_d += HRCPtheCentreNudge.at(4);
        HRCPtext_s = !HRCPa_s.empty() ? HRCPa_s : fw::Mid(HRCPtheText, HRCPstart_i, HRCPlen_i);
        return true;
    }, false);
}

// ---------------------------------------------------------------------------
// Step six: the piece's font family and PostScript name.
// ---------------------------------------------------------------------------
bool HRCPSix() {
    return fw::guard<bool>("HRCModule", "HRCPSix", [&] {
        HRCPCodeFontPS.clear();
        HRCPfont_s.clear();
        HRCPdBaseFont_s.clear();
        const int64_t i = HRCPd_i;
        if (!theImportedFont && !isExtra(i)) {
            HRCPfont_s = (Module1::CodeTypeNumber == family::ISSN && (i == 0 || i == 1)) ? Module1::LabelFont : Module1::CodeFont;
            return true;
        }
        HRCPdBaseFont_s = field(8);
        if (isExtra(i)) {
            HRCPfont_s = HRCPdBaseFont_s;
            return true;
        }
        for (HRCPj_i = 1; HRCPj_i <= theBaseFonts.Ubound1(); ++HRCPj_i) {
            if (fw::eq(theBaseFonts.at(HRCPj_i, 1), HRCPdBaseFont_s)) {
                HRCPfont_s = theBaseFonts.at(HRCPj_i, 2);
                HRCPCodeFontPS = theBaseFonts.at(HRCPj_i, 3);
                break;
            }
        }
        if (HRCPCodeFontPS.empty()) {
            const auto& list = EPSModule::theFontlist;
            for (HRCPnI_i = 1; HRCPnI_i <= list.Ubound1(); ++HRCPnI_i) {
                const std::string& fam = list.at(HRCPnI_i, 1);
                for (auto [nm, row] : {std::pair{"Arial", 3}, {"Geneva", 13}, {"Helvetica", 6}, {"Dellimar", 11}}) {
                    if (fw::eq(fam, nm)) {
                        HRCPfont_s = theBaseFonts.at(row, 2);
                        HRCPCodeFontPS = theBaseFonts.at(row, 3);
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
bool HRCPSeven() {
    return fw::guard<bool>("HRCModule", "HRCPSeven", [&] {
        if (HRCPorigin_i < 0 || HRCPorigin_i > 4) return true;
        using namespace BarPatternModule;
        fw::Graphics& g = pictGraphics();
        g.TextSize = float(HRCPsize_d);
        HRCPtempAscent_i = int64_t(g.TextAscent());
        HRCPtempHite_i = int64_t(g.TextHeight());
        const double s = S(), p = P(), r = R(), T = HRCPtheHRCtrack, X = HRCPxoff_d, Y = HRCPyoff_d;
        const double a = double(HRCPtempAscent_i), m = std::min(HRCPsize_d, a);
        const double QL = Drawing::thePass.layout.qzLeft, QT = Drawing::thePass.layout.qzTop,
                     BL = Drawing::thePass.layout.bbLeft, BT = Drawing::thePass.layout.bbTop,
                     BB = Drawing::thePass.layout.bbBottom;
        const double W = double(Drawing::thePass.layout.barWidth), H = Drawing::thePass.layout.barBoxHeight,
                     C = Drawing::thePass.layout.codeBoxHeight;
        const int64_t o = HRCPorigin_i;
        if (o == 1 || o == 3)
            HRCPxNew_d = (T * X / p + QL + W + BL) * r;
        else if (o == 0 && fw::eq(Module1::CodeTypeName, "ITF-Addon 6 Wide"))
            HRCPxNew_d = (T * X / p + BL) * r;
        else
            HRCPxNew_d = (T * X / p + QL + BL) * r;
        HRCPxEPS_d = HRCPxNew_d / s;
        const int64_t bb = Module1::BearerBars;
        if (o == 0 || o == 1) {
            HRCPyNew_d = (H * s - (m / r - Y) / p + QT) * r;
            HRCPyEPS_d = (C - H) - QT / s - Y / (p * s);
            if (bb == 1 || bb == 3) {
                HRCPyNew_d += BB + BT;
                HRCPyEPS_d -= BT / s + BB / s;
            } else {
                HRCPyNew_d += BT;
                if (bb == 2) HRCPyEPS_d -= BT / s;
            }
        } else {
            if (Module1::CodeTypeNumber == family::EAN && (Module1::SubTypeNumber == 5 || Module1::SubTypeNumber == 6)) {
                // The top quiet zone of these sub-types holds 3.41 x mag/100,
                // millimetres of text room above the lowered add-on bars (see
                // myHRCsize).
                HRCPyNew_d = (QT * s * SettingsModule::thePointFac - a / p + Y / p) * r;
                // Drawn as the symbol itself the add-on's bars stand below the
                // top margin, as the document's do; its digits go down with them.
                if (Drawing::thePass.theAddonState == 0) HRCPyNew_d += QT * r;
                HRCPyEPS_d = -Y / (p * s);
            } else {
                HRCPyNew_d = ((Y - m / r) / p + QT) * r;
                HRCPyEPS_d = C - QT / s - Y / (p * s);
            }
            if (bb == 2) {
                HRCPyNew_d += BT;
                HRCPyEPS_d -= BT / s;
            }
        }
        return true;
    }, false);
}

// ---------------------------------------------------------------------------
// Step eight: text variants, placement and drawing of the piece.
// ---------------------------------------------------------------------------
bool HRCPEight() {
    return fw::guard<bool>("HRCModule", "HRCPEight", [&] {
        if (HRCPsize_d == 0) return true;
        HRCPoutlines_local = false;
        const std::string& name = Module1::CodeTypeName;
        const int64_t i = HRCPd_i;
        if (!isExtra(i) && fw::InStr(name, "Dual") > 0 &&
            (fw::InStr(name, "{Halden}") > 0 || fw::InStr(name, "{Orwick}") > 0) &&
            fw::Left(Drawing::thePass.hrcText, 3) == "979" && fw::eq(HRCPtext_s, "ISBN-10:"))
            HRCPtext_s = "NSBN-10:";
        Drawing::drawnPostScript.fonts += Module1::theCR + HRCPfont_s;
        fw::Graphics& g = pictGraphics();
        HRCPtempAscent_i = int64_t(g.TextAscent());
        const double s = S(), p = P();
        if (fw::eq(name, "ITF-Addon 6 Wide"))
            HRCPxNew_d = 6.7 * Drawing::thePass.layout.xDimension * Module1::mag / 100.0 * s + HRCPxNew_d;
        const fw::Picture& textPict = *Drawing::thePass.theHRCpict;
        const double W = double(textPict.Width()), H = double(textPict.Height());
        VectorModule::hrcX_v = HRCPxNew_d - W / 2;
        VectorModule::hrcY_v = HRCPyNew_d - H / 2 + double(HRCPtempAscent_i) / s;
        if (i == 0) HRCPssXY.at(2) = VectorModule::hrcY_v;
        if (Module1::CodeTypeNumber == family::DataBar && !isExtra(i)) {
            // The DataBar text shapes are what the picture exports draw of the
            // text: they start where the document's text starts and stand on
            // its baseline, counted from the code box's centre. The text
            // picture's own centre is a whole pixel off it, and its baseline
            // stands lower by the font's ascent beyond its size.
            VectorModule::hrcX_v = (HRCPxEPS_d / R() - Drawing::thePass.layout.codeBoxWidth / 2) * s;
            VectorModule::hrcY_v = (Drawing::thePass.layout.codeBoxHeight / 2 - HRCPyEPS_d) * s;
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
        const bool placed = documentTextOrigin(origin);
        VectorModule::hrcAshow_v = !isExtra(i) && placed;
        VectorModule::hrcGlyphs_v = isExtra(i) && placed && !origin.addon;
        theAddonTextOrigin.reset();
        if (VectorModule::hrcAshow_v && origin.addon) {
            theAddonTextOrigin = origin;
            VectorModule::hrcX_v = origin.x * s;
            VectorModule::hrcY_v = 0;
        } else if (VectorModule::hrcAshow_v || VectorModule::hrcGlyphs_v) {
            VectorModule::hrcX_v = (origin.x - Drawing::thePass.layout.codeBoxWidth / 2) * s;
            VectorModule::hrcY_v = (Drawing::thePass.layout.codeBoxHeight / 2 - origin.y) * s;
        }
        const bool fixed = fw::eq(Module1::HRCFixedFont, "Yes");
        if (fixed ? i == 0 : !isExtra(i)) {
            HRCPssFont.at(1) = HRCPfont_s;
            HRCPssFont.at(2) = HRCPCodeFontPS;
            HRCPssSize.at(1) = HRCPsize_d;
        }
        Xoutline = HRCPxNew_d * s;
        Youtline = s * HRCPyEPS_d;
        // The pictures draw the face the document sets the piece in.
        thePieceFace = documentFace();
        if (Drawing::thePass.theAddonState == 1) {
            Drawing::thePass.outlineFudge.at(2) = Xoutline;
            Drawing::thePass.outlineFudge.at(3) = Youtline;
            // drawing units, as every quiet zone
            Drawing::thePass.outlineFudge.at(5) = Drawing::thePass.layout.qzTop;
            // Digits under the add-on's bars are counted from the top of its bars,
            // which stand at the main bars' top, as the font text form counts them.
            if (myAddonDigitsUnder())
                Drawing::thePass.outlineFudge.at(5) = Drawing::thePass.layout.codeBoxHeight * s -
                                                      Drawing::thePass.layout.qzTop -
                                                      Drawing::thePass.layout.bbTop;
        } else {
            setMainFudge();
        }
        if (!isExtra(i)) {
            if (fw::eq(name, "vesk 39")) {
                const int64_t n = fw::Len(HRCPtext_s);
                if (n > 0) {
                    HRCPtext_s = "*" + HRCPtext_s + "*";
                    HRCPspace_d = double(n + 2) / double(n) * HRCPspace_d;
                }
            }
            theETspaceHack = 1.0f;
            // An empty piece has nothing to draw (the renderer needs a character).
            if (!HRCPtext_s.empty()) {
                VectorModule::ensureGroups();
                const int64_t before = VectorModule::grp_v->Count();
                fw::PicturePtr pic = myHRCmaker(HRCPpart_s, HRCPtext_s, HRCPfont_s, HRCPsize_d, HRCPtheColor,
                                                double(theETspaceHack) * HRCPspace_d, HRCPtempHite_i, HRCPbold_b,
                                                HRCPitalic_b, HRCPd_i);
                // A piece of the main symbol whose shapes stand where the
                // document sets it is drawn from them, one pixel a drawing
                // unit about the code box's centre, as the exports draw it; the
                // text picture's place is rounded to its pixels and its baseline
                // lies lower by the font's ascent beyond its size (a Code 128
                // text by 0.8 mm). The EAN family's digits keep their text
                // pictures, centred under their characters at every size.
                const int64_t after = VectorModule::grp_v->Count();
                if (VectorModule::hrcAshow_v && !theAddonTextOrigin && after > before && !eanFamily()) {
                    // Smoothed, as the text pictures' glyphs are: a thin stem
                    // filled by whole pixels may fall between them.
                    const bool sharp = std::exchange(g.AntiAlias, true);
                    for (int64_t k = before; k < after; ++k)
                        g.DrawObject(VectorModule::grp_v->Item(k), W / 2, H / 2);
                    g.AntiAlias = sharp;
                } else if (pic) {
                    g.DrawPicture(*pic, HRCPxNew_d, HRCPyNew_d, HRCPspace_d, HRCPsize_d, 0, 0, HRCPspace_d * p,
                                  HRCPsize_d * p);
                }
            }
        } else {
            theETspaceHack = 1.0f;
            if (!HRCPtext_s.empty()) {
                fw::PicturePtr pic = myHRCmaker(HRCPpart_s, HRCPtext_s, HRCPfont_s, HRCPsize_d, HRCPtheColor,
                                                double(theETspaceHack) * HRCPspace_d, HRCPtempHite_i, HRCPbold_b,
                                                HRCPitalic_b, HRCPd_i);
                const int64_t line = myHRCident(0);
                const int64_t r = line == 1 ? state::theDesign.texts.rotation1 : state::theDesign.texts.rotation2;
                // The rotated PostScript block places the text by the size just
                // rendered, not by that of the previous drawing.
                const double div = s * p;
                if (line == 1 && div != 0) {
                    Drawing::thePass.extraText[0].width = double(theTEMPpictWidthOne) / div;
                    Drawing::thePass.extraText[0].height = double(theTEMPpictHeightOne) / div;
                    Drawing::thePass.extraText[0].ascent = double(theTEMPpictAscentOne) / div;
                } else if (line == 2 && div != 0) {
                    Drawing::thePass.extraText[1].width = double(theTEMPpictWidthTwo) / div;
                    Drawing::thePass.extraText[1].height = double(theTEMPpictHeightTwo) / div;
                    Drawing::thePass.extraText[1].ascent = double(theTEMPpictAscentTwo) / div;
                }
                // A turned extra text is drawn from its glyph shapes, one pixel
                // a drawing unit about the code box's centre, as the exports
                // draw it: the document moves on from the text's moveto by the
                // offset of its quarter turns, where the turned text picture
                // drawn at the upright text's place stood up to a fifth of an
                // inch off. The 2-D families keep their text in groups of their
                // own units, so the glyphs are the layout's own copies.
                if (VectorModule::hrcGlyphs_v && r >= 1 && r <= 3 && !Drawing::thePass.extraTextGlyphs.empty()) {
                    const bool sharp = std::exchange(g.AntiAlias, true);
                    for (const auto& glyph : Drawing::thePass.extraTextGlyphs) g.DrawObject(glyph, W / 2, H / 2);
                    g.AntiAlias = sharp;
                } else if (pic && r >= 0 && r <= 3) {
                    fw::PicturePtr t = GraphicsModule::myPictureRotate(pic, r, 32);
                    const double x = HRCPxNew_d, y = HRCPyNew_d, w = HRCPspace_d, h = HRCPsize_d;
                    if (t) {
                        if (r == 0 || r == 2)
                            g.DrawPicture(*t, x, y, w, h, 0, 0, w * p, h * p);
                        else
                            g.DrawPicture(*t, x, y, h, w, 0, 0, h * p, w * p);
                    }
                }
            }
        }
        thePieceFace.reset();
        VectorModule::hrcGlyphs_v = false;
        return piecePostScript();
    }, false);
}

// ---------------------------------------------------------------------------
// Step nine: start and stop characters, height gauges, bearer bars.
// ---------------------------------------------------------------------------
bool HRCPNine() {
    return fw::guard<bool>("HRCModule", "HRCPNine", [&] {
        using namespace BarPatternModule;
        const double k = S(), p = P(), f = SettingsModule::thePointFac, m = Module1::mag / 100.0;
        const double X1 = m * Drawing::thePass.layout.xDimension * k;
        const double QZL = Drawing::thePass.layout.qzLeft, QZT = Drawing::thePass.layout.qzTop,
                     QZB = Drawing::thePass.layout.qzBottom;
        const double BBL = Drawing::thePass.layout.bbLeft, BBR = Drawing::thePass.layout.bbRight,
                     BBT = Drawing::thePass.layout.bbTop, BBB = Drawing::thePass.layout.bbBottom;
        const double BBH = Drawing::thePass.layout.barBoxHeight, CBH = Drawing::thePass.layout.codeBoxHeight,
                     BW = double(Drawing::thePass.layout.barWidth);
        fw::Graphics& g = pictGraphics();
        const double W = double(Drawing::thePass.theHRCpict->Width());
        const std::string& CR = Module1::theCR;
        const int64_t bb = Module1::BearerBars;
        const bool bbKnown = bb >= 0 && bb <= 3;
        if (!Module1::theHideHRC && Module1::ShowStartStop == 1) {
            VectorModule::hrcY_v = HRCPssXY.at(2);
            const double Ssz = HRCPssSize.at(1);
            HRCPss_d = Ssz;
            const double D = Module1::CodeTypeNumber == family::Code39 ? 0.0 : QZB - Ssz / k;
            HRCPssSize.at(3) = D;
            const double E = (CBH - BBH) - QZT / k - Ssz / (p * k);
            auto yEPS = [&]() {
                if (bb == 0) return E;
                if (bb == 2) return E - BBT / k;
                return E - BBT / k - BBB / k;
            };
            const double yBitmap = bb == 2 ? BBH * k + BBT + QZT + D : BBH * k + BBT + BBB + QZT + D;
            const double T = Ssz / (p * k);
            const std::string F = HRCPssFont.at(2).empty() ? std::string("Helvetica") : HRCPssFont.at(2);
            auto moveLine = [&](double x, double y) {
                if (Drawing::thePass.theAddonState == 0) return CR + psNum(x, "-0.000") + " " + psNum(y, "-0.000") + " moveto";
                return CR + psNum(x, "-0.000") + " ALM add " + psNum(y, "-0.000") + " BT add moveto";
            };
            auto drawChar = [&](const std::string& ch, double x) {
                if (!bbKnown || ch.empty()) return;
                fw::PicturePtr pic = myHRCmaker(HRCPpart_s, ch, HRCPssFont.at(1), Ssz, HRCPtheColor, Ssz,
                                                HRCPtempHite_i, HRCPbold_b, HRCPitalic_b, -1);
                if (pic) g.DrawPicture(*pic, x, yBitmap, Ssz, Ssz, 0, 0, Ssz * p, Ssz * p);
            };
            // The start and stop characters' shapes stand where their Ashow sets
            // them in the document, as the pieces' do.
            const bool ashow = bbKnown && !HRCPssoutlines_local && Drawing::thePass.theAddonState == 0;
            auto placeShapes = [&] {
                VectorModule::hrcAshow_v = ashow;
                if (!ashow) return;
                VectorModule::hrcX_v = (HRCPxEPS_d - Drawing::thePass.layout.codeBoxWidth / 2) * k;
                VectorModule::hrcY_v = (CBH / 2 - HRCPyEPS_d) * k;
            };
            // start character
            HRCPxEPS_d = (QZL + BBL) / k;
            VectorModule::hrcX_v = 2 * HRCPxEPS_d - W / 2;
            Xoutline = HRCPxEPS_d * k * 2;
            if (bbKnown) {
                HRCPyEPS_d = yEPS();
                Youtline = HRCPyEPS_d * k;
            }
            placeShapes();
            drawChar(HRCPmyStart_s, QZL + BBL);
            if (!HRCPssoutlines_local) {
                Drawing::thePass.textFonts += HRCPfont_s;
                Drawing::drawnPostScript.text += CR + "/" + F + " findfont " + psNum(T, "0.0000") + " scalefont setfont";
                Drawing::drawnPostScript.text += moveLine(HRCPxEPS_d, HRCPyEPS_d);
                Drawing::drawnPostScript.text += CR + psNum(T, "-0.000") + " (" + psEscape(HRCPmyStart_s) + ") Ashow";
                Drawing::drawnPostScript.text += CR + "/" + F + " findfont " + psNum(T / 2, "0.0000") + " scalefont setfont";
                Drawing::drawnPostScript.text +=
                    CR + psNum(2 * HRCPxEPS_d, "-0.000") + " " + psNum(2 * HRCPyEPS_d, "-0.000") + " moveto";
                Drawing::drawnPostScript.text += CR + psNum(T / 2, "-0.000") + " ( ) Ashow";
            }
            // stop character
            HRCPtheNudge = 0;
            HRCPxEPS_d = (BW + QZL + BBL - Ssz / p) / k;
            if (Module1::CodeTypeNumber == family::Codabar) {
                HRCPtheNudge = int64_t(m * 14);
                HRCPxEPS_d += double(HRCPtheNudge) / 2;
            }
            VectorModule::hrcX_v = 2 * HRCPxEPS_d - W / 2;
            Xoutline = HRCPxEPS_d * k * 2;
            if (bbKnown) {
                HRCPyEPS_d = yEPS();
                Youtline = HRCPyEPS_d * k;
            }
            placeShapes();
            drawChar(HRCPmyStop_s, BW + QZL + BBL - Ssz / p + double(HRCPtheNudge));
            if (!HRCPssoutlines_local) {
                Drawing::drawnPostScript.text += CR + "/" + F + " findfont " + psNum(T, "0.0000") + " scalefont setfont";
                Drawing::drawnPostScript.text += moveLine(HRCPxEPS_d, HRCPyEPS_d);
                Drawing::drawnPostScript.text += CR + psNum(T, "-0.000") + " (" + psEscape(HRCPmyStop_s) + ") Ashow";
            }
        }
        if (Module1::Hguages == 1) {
            const int64_t nL = Module1::LeftHGuage + 1, nR = Module1::RightHGuage + 1;
            const double yB = (BBH - 3.5 * f) * k / 2 + BBT + QZT;
            fw::PicturePtr left = myHGauge(nL);
            if (left) g.DrawPicture(*left, X1 + BBL, yB);
            fw::PicturePtr right = myHGauge(nR);
            const double WG = gaugePict ? double(gaugePict->Width()) : 0.0;
            const double xRight = double(HRCPpX) - WG - X1 - BBR;
            if (right) g.DrawPicture(*right, xRight, yB);
            if (!twoDimensional()) {
                // The vector gauges stand where the bitmap gauges are: top edge at
                // yB in the picture, in drawing units from the picture's centre.
                VectorModule::ensureGroups();
                const double hG = 7.0 * f * k;
                const double yV = yB - double(Drawing::thePass.theHRCpict->Height()) / 2 - hG / 2;
                VectorModule::grp_v->Append(VectorModule::myVectorGauge(nL, "Left", "Picture", X1 + BBL - W / 2, yV));
                VectorModule::grp_v->Append(VectorModule::myVectorGauge(nR, "Right", "Picture", W / 2 - X1 - BBR, yV));
                VectorModule::mask_v->Append(VectorModule::myVectorGauge(nL, "Left", "Mask", X1 + BBL - W / 2, yV));
                VectorModule::mask_v->Append(VectorModule::myVectorGauge(nR, "Right", "Mask", W / 2 - X1 - BBR, yV));
            }
            Drawing::drawnPostScript.text += CR + psNum((X1 + BBL) / (k * f), "-0.0000000") + " mm " + fw::StrInteger(nL) +
                                    " HG" + CR + psNum(xRight / (k * f), "-0.0000000") + " mm " + fw::StrInteger(nR) +
                                    " HG" + CR;
        }
        // QR Code keeps its error-correction level in the bearer setting: no bars.
        if (bb != 0 && Module1::CodeTypeNumber != family::QRCode) {
            g.ForeColor = Module1::myBarColor;
            if (bb >= 1 && bb <= 3) {
                if (twoDimensional()) {
                    VectorModule::myBearerBitmaps(g, bb);
                } else {
                    // The bars the document's BB and HBB words draw, one pixel
                    // a drawing unit about the code box's centre, as the
                    // exports draw them.
                    VectorModule::ensureGroups();
                    const int64_t before = VectorModule::grp_v->Count();
                    VectorModule::myBearerVectors(bb);
                    const double H = double(Drawing::thePass.theHRCpict->Height());
                    for (int64_t n = before; n < VectorModule::grp_v->Count(); ++n)
                        g.DrawObject(VectorModule::grp_v->Item(n), W / 2, H / 2);
                }
            }
        }
        return true;
    }, false);
}

}  // namespace HRCModule
