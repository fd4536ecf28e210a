// HRCModule: the PostScript text of a text piece (the second half of HRCPEight).

#include <cmath>
#include <string>

#include "framework/core.h"
#include "framework/fonts.h"
#include "framework/text.h"
#include "render/PostScriptFragments.h"
#include "render/PostScriptGlyphNames.h"
#include "render/PostScriptGlyphPaths.h"
#include "render/HRCModule.h"
#include "render/SymbolPostScript.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/Array2D.h"
#include "render/HRCSteps.h"
#include "render/Pass.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"

namespace HRCModule {

std::string psNum(double v, const char* mask) { return EPSModule::myEF(fw::Format(v, mask)); }

std::string psShort(double v) { return EPSModule::myEF(fw::Str(v)); }

std::string psEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

namespace {
double R() {
    const double q = double(qrModuleTKD::blur_qr), s = SettingsModule::theScale;
    return (q > 0 && s > 0) ? q / s : 1.0;
}

// A piece must name a face that exists: "/ findfont" would stop the document.
std::string postScriptFace(const TextLayout& L) {
    if (!L.HRCPCodeFontPS.empty()) return L.HRCPCodeFontPS;
    const fw::FaceInfo face =
        fw::fonts::resolve(L.HRCPfont_s.empty() ? "Helvetica" : L.HRCPfont_s, L.HRCPbold_b, L.HRCPitalic_b);
    if (!face.postScriptName.empty()) return face.postScriptName;
    return "Helvetica";
}
}  // namespace

DocumentFace documentFaceOf(const std::string& font, bool bold, bool italic, const std::string& postScript,
                            bool ownOutlines) {
    const DocumentFace asked{font, bold, italic};
    // Glyph outlines are drawn from the piece's own face.
    if (postScript.empty() || ownOutlines) return asked;
    if (fw::eq(fw::fonts::resolve(font, bold, italic).postScriptName, postScript)) return asked;
    for (const fw::InstalledFont& f : fw::fonts::installedFonts()) {
        if (!fw::eq(f.postScriptName, postScript)) continue;
        // A family of several faces of one style (a condensed or a light one
        // beside the book face) is named by the face itself.
        if (fw::eq(fw::fonts::resolve(f.family, f.bold, f.italic).postScriptName, postScript))
            return {f.family, f.bold, f.italic};
        return {f.postScriptName, f.bold, f.italic};
    }
    return asked;
}

DocumentFace documentFace(const Drawing::Pass& pass) {
    const TextLayout& L = pass.text;
    return documentFaceOf(L.HRCPfont_s, L.HRCPbold_b, L.HRCPitalic_b, L.HRCPCodeFontPS,
                          symbolGlyphPiece(L) || (pass.inputs().useOutlines && myOutlineList(L.HRCPfont_s)));
}

PieceStyle pieceStyle(const state::Array2D<std::string>& fs, int64_t c, const std::string& font,
                      const std::string& baseFont, const std::string& postScript) {
    PieceStyle out{font, false, false, std::string(), postScript};
    const std::string code = fs.at(0, c);
    if (code == "1") {
        out.bold = true, out.style = fs.at(1, c), out.postScript = fs.at(5, c);
    } else if (code == "2") {
        out.italic = true, out.style = fs.at(2, c), out.postScript = fs.at(6, c);
    } else if (code == "3") {
        out.bold = out.italic = true, out.style = fs.at(3, c), out.postScript = fs.at(7, c);
    } else if (out.postScript.empty()) {
        out.postScript = fs.at(4, c);
    }
    if (fw::eq(baseFont, "Arial Bold")) out = {"Arial", true, false, "Bold", "Arial-BoldMT"};
    return out;
}

DocumentFace extraTextFace(const Drawing::Pass& pass, int64_t line, const std::string& font) {
    // The font and base font of an extra text are its record's; its style is
    // its line's column.
    const PieceStyle st = pieceStyle(pass.inputs().fontStyles, line, font, font, std::string());
    return documentFaceOf(st.font, st.bold, st.italic, st.postScript,
                          pass.inputs().useOutlines && myOutlineList(st.font));
}

std::vector<EPSModule::ShownGlyph> extraTextGlyphs(const Drawing::Pass& pass, const std::string& text,
                                                   const DocumentFace& face, const std::string& font) {
    const bool outlines = pass.inputs().useOutlines && myOutlineList(font);
    return EPSModule::myExtraTextGlyphs(text, fw::fonts::resolve(face.name, face.bold, face.italic),
                                        outlines ? font : std::string());
}

bool addonAloneText(const Drawing::Pass& pass) {
    const state::Design& design = pass.given();
    const TextLayout& L = pass.text;
    return pass.theAddonState == 0 && design.row.AddonMinChars < 0 &&
           family::of(design.code.CodeTypeNumber).addonSubTypes != 0 && !myAddonDigitsUnder(pass) &&
           L.HRCPorigin_i >= 2;
}

double mainTextBase(const Drawing::Pass& pass) {
    if (!addonAloneText(pass)) return 0.0;
    return addonBarTop(pass);
}

double addonBarTop(const Drawing::Pass& pass) {
    const state::Design& design = pass.given();
    using namespace BarPatternModule;
    // The definitions of the document's head, in points: BT, less CH and two MW.
    const double s = SettingsModule::theScale, magf = design.size.mag / 100.0;
    const double module = magf * pass.layout.xDimension;
    const double textRoom = pass.text.theHRCAlign == "2" ? -2.0 * module : 2.75 * magf * SettingsModule::thePointFac;
    return pass.layout.codeBoxHeight - (pass.layout.qzTop + pass.layout.bbTop) / s - textRoom - 2.0 * module;
}

bool symbolGlyphPiece(const TextLayout& L) {
    if (fw::Len(L.HRCPtext_s) != 1 || !fw::eq(L.HRCPfont_s, "VRX3Symbols")) return false;
    const int64_t code = fw::Asc(L.HRCPtext_s);
    return code == 116 || code == 143 || code == 230;
}

bool documentTextOrigin(const Drawing::Pass& pass, DocumentTextOrigin& o) {
    const state::Design& design = pass.given();
    const TextLayout& L = pass.text;
    // The same cases, in the same order, as the position piecePostScript writes.
    if (symbolGlyphPiece(L)) return false;
    if (pass.inputs().useOutlines && myOutlineList(L.HRCPfont_s)) return false;
    o = DocumentTextOrigin{};
    if (addonAloneText(pass)) {
        // Counted from the top of the bars, which the main pass knows.
        o.x = L.HRCPxEPS_d / R();
        o.y = L.HRCPyEPS_d + mainTextBase(pass);
        return true;
    }
    if (pass.theAddonState == 0) {
        o.x = L.HRCPxEPS_d / R();
        o.y = L.HRCPyEPS_d;
        return true;
    }
    o.addon = true;
    o.x = L.HRCPxEPS_d;
    if (family::of(design.code.CodeTypeNumber).addonOwnPlace) {
        o.y = L.HRCPyEPS_d;
    } else if (L.theHRCAlign == "2") {
        o.y = 2;
        o.fromHBT = true;
    } else if (myAddonDigitsUnder(pass)) {
        const double barsTop =
            pass.layout.codeBoxHeight - (pass.layout.qzTop + pass.layout.bbTop) / SettingsModule::theScale;
        o.y = L.HRCPyEPS_d - barsTop;
        o.fromBT = true;
    } else {
        // Above the bars of an EAN add-on the document has lowered BT under
        // the text room before it sets the digits.
        o.y = L.HRCPyEPS_d;
        o.fromLoweredBT = true;
    }
    return true;
}

bool extraTextTurnOffset(int64_t quarters, bool firstLine, double W, double H, double A, double& x, double& y) {
    switch (quarters) {
        case 1:
            x = firstLine ? H : (W - A) / 2;
            y = firstLine ? W / 2 : (W + A) / 2;
            return true;
        case 2:
            x = W;
            y = A;
            return true;
        case 3:
            x = 2 * H;
            y = -(W / 2);
            return true;
        default:
            return false;
    }
}

bool piecePostScript(Drawing::Pass& pass) {
    const state::Design& design = pass.given();
    TextLayout& L = pass.text;
    const std::string CR = "\r";
    const double s = SettingsModule::theScale, p = double(thePictScale), r = R();
    const bool mainPass = pass.theAddonState == 0;
    const bool regular = L.HRCPd_i < std::max<int64_t>(17, L.HRCPetBase_i);
    // 1. three characters of the symbol font always go out as outlines
    if (fw::Len(L.HRCPtext_s) == 1 && fw::eq(L.HRCPfont_s, "VRX3Symbols")) {
        if (symbolGlyphPiece(L)) {
            const double x = L.HRCPxNew_d / s;
            // The glyph stands upright on the piece's own baseline, where its
            // font text and the renderer's outline of it stand and where the
            // pictures draw it: a baseline counted from the bottom quiet zone
            // left a text at the top of the symbol at its foot, and the
            // library's y counts downward, so the glyph hung below the line.
            // (An add-on piece is a digit and never gets here.)
            const double y =
                mainPass ? L.HRCPyEPS_d + mainTextBase(pass) : pass.layout.qzBottom / s - L.HRCPyoff_d / (s * p);
            const double scale = L.HRCPsize_d / 12.0 / (p * s);
            const std::string path = EPSModule::myPSextract(L.HRCPtext_s, "Save", "VRX3Symbols");
            const std::string entry =
                CR + CR + EPSModule::myPSconvert(path, psShort(x), psShort(y), psShort(scale), true);
            pass.postScript.outlines += entry;
            if (!mainPass) addonOutlineLiteral(L, entry);
            L.HRCPoutlines_local = true;
        } else {
            pass.textFonts += L.HRCPfont_s;
        }
    }
    // 2. the outline preference
    if (pass.inputs().useOutlines && myOutlineList(L.HRCPfont_s)) {
        L.HRCPoutlines_local = true;
        L.HRCPssoutlines_local = true;
    }
    if (L.HRCPoutlines_local) return true;
    // 4. font; an extra text shows its glyphs by name, whatever the encoding
    const double sizePt = L.HRCPsize_d / (s * p * r);
    const std::string shown = regular ? EPSModule::myStringBytes(L.HRCPtext_s, L.theETInProgress) : std::string();
    pass.postScript.text += CR + EPSModule::myFontSetting(postScriptFace(L), psNum(sizePt, "0.0000"), shown);
    pass.textFonts += L.HRCPfont_s;
    // 6. position
    // An EAN add-on drawn alone is laid out as an add-on: its text stands above
    // the bars, counted from their top, as beside a main code; a text at its
    // foot is counted from the page's foot.
    if (addonAloneText(pass)) {
        pass.postScript.text +=
            CR + psNum(L.HRCPxEPS_d / r, "-0.000") + " " + psNum(L.HRCPyEPS_d, "-0.000") + " BT add moveto";
    } else if (mainPass) {
        pass.postScript.text +=
            CR + psNum(L.HRCPxEPS_d / r, "-0.000") + " " + psNum(L.HRCPyEPS_d, "-0.000") + " moveto";
    } else if (family::of(design.code.CodeTypeNumber).addonOwnPlace) {
        pass.postScript.text +=
            CR + psNum(L.HRCPxEPS_d, "-0.000") + " ALM add " + psNum(L.HRCPyEPS_d, "-0.000") + " moveto";
    } else if (L.theHRCAlign == "2") {
        pass.postScript.text +=
            CR + psNum(L.HRCPxEPS_d, "-0.000") + " ALM add " + psNum(2, "-0.000") + " HBT add moveto";
    } else if (myAddonDigitsUnder(pass)) {
        // Digits under the add-on's bars: counted from the top of the bars as
        // the add-on's own layout has them, so they stand under the bars that
        // hang from the main symbol's bar top (BT), on the main digits' line.
        const double barsTop = pass.layout.codeBoxHeight - (pass.layout.qzTop + pass.layout.bbTop) / s;
        pass.postScript.text += CR + psNum(L.HRCPxEPS_d, "-0.000") + " ALM add " +
                                psNum(L.HRCPyEPS_d - barsTop, "-0.000") + " BT add moveto";
    } else {
        pass.postScript.text +=
            CR + psNum(L.HRCPxEPS_d, "-0.000") + " ALM add " + psNum(L.HRCPyEPS_d, "-0.000") + " BT add moveto";
    }
    // 7. the baseline the add-on's alternative layout follows
    if (mainPass && regular) L.theHBTvalue = psNum(L.HRCPyEPS_d - 2, "-0.000");
    const std::string box = psNum(L.HRCPspace_d / (s * p * r), "-0.000");
    if (regular) {
        pass.postScript.text += CR + box + " " + EPSModule::myStringToHex(L.HRCPtext_s, L.theETInProgress) + " Ashow";
        return true;
    }
    // 9. an extra text, turned by its quarter turns
    const int64_t line = myHRCident(pass, 0);
    const int64_t rot = line == 1 ? design.texts.rotation1 : design.texts.rotation2;
    const double W = line == 1 ? pass.extraText[0].width : pass.extraText[1].width;
    const double H = line == 1 ? pass.extraText[0].height : pass.extraText[1].height;
    const double A = line == 1 ? pass.extraText[0].ascent : pass.extraText[1].ascent;
    std::string offset = "0 0 rmoveto";
    double dx = 0, dy = 0;
    if (rot != 0) {
        if (!extraTextTurnOffset(rot, line == 1, W, H, A, dx, dy)) return true;
        // A move downward carries its sign apart from the number.
        offset = psShort(dx) + (std::signbit(dy) ? " -" + psShort(-dy) : " " + psShort(dy)) + " rmoveto";
    }
    const std::string deg = fw::StrInteger(rot * 90);
    pass.postScript.text += CR + offset;
    pass.postScript.text += CR + "Rot" + deg + "do rotate";
    pass.postScript.text += CR + box + " " + L.theExtraGlyphNames;
    pass.postScript.text += "Rot" + deg + "undo rotate" + CR;
    return true;
}

}  // namespace HRCModule
