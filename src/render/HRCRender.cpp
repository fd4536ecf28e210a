// HRCModule: the piece renderer myHRCmaker — one text piece drawn character by
// character as a bitmap, as vector text shapes and as glyph outlines.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/shapes.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "render/PostScriptFragments.h"
#include "render/PostScriptGlyphPaths.h"
#include "render/HRCModule.h"
#include "render/Pass.h"
#include "render/SymbolPostScript.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/Array2D.h"
#include "render/HRCSteps.h"
#include "render/VectorModule.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/layouts/LinearLayouts.h"
#include "state/CodeVariants.h"

namespace HRCModule {

namespace {

std::string numText(double v) { return EPSModule::myEF(fw::Str(v)); }

void emitOutline(Drawing::Pass& pass, const std::string& c, double pen, const std::string& font, double size) {
    const state::Design& design = pass.given();
    TextLayout& L = pass.text;
    const double ps = double(thePictScale), sc = SettingsModule::theScale;
    const double div = ps * sc;
    if (div == 0) return;
    const auto& F = pass.outlineFudge;
    const std::string path = EPSModule::myPSextract(c, "Save", font);
    const double scale = size / (12 * ps * sc);
    const std::string CR = "\r";
    std::string entry;
    if (pass.theAddonState == 0) {
        // The text of an add-on drawn alone counts from the top of its bars.
        pass.outlineY = numText(ps * L.Youtline / div + mainTextBase(pass));
        entry = EPSModule::myPSconvert(path, numText((pen + L.Xoutline) / div), pass.outlineY, numText(scale), true);
    } else {
        AddonOutline a;
        a.text = path;
        a.pen = pen + F.at(2);
        a.ownY = family::of(design.code.CodeTypeNumber).addonOwnPlace;
        a.yOwn = ps * L.Youtline;
        a.f3 = F.at(3);
        a.f5 = F.at(5);
        a.alignTwo = L.theHRCAlign == "2";
        a.scale = scale;
        L.addonOutlines.push_back(a);
        const double x = (pen + F.at(6) + F.at(2)) / div;
        std::string y = a.ownY ? numText(a.yOwn / div) : numText(ps * (F.at(3) + F.at(7) - F.at(5) - F.at(8)) / div);
        if (!a.ownY && a.alignTwo) y = pass.outlineY;
        entry = EPSModule::myPSconvert(path, numText(x), y, numText(scale), true);
    }
    pass.postScript.outlines += CR + CR + entry;
}

bool labelPiece(const Drawing::Pass& pass, const std::string& text) {
    const std::string& name = pass.given().code.CodeTypeName;
    return (state::variantOf(name) == state::Variant::ISBN13Lindqvel ||
            state::variantOf(name) == state::Variant::ISSNPlus2Lindqvel) &&
           (fw::eq(text, "ISBN") || fw::eq(text, "ISSN"));
}

void appendShapes(Drawing::Pass& pass, const std::shared_ptr<fw::StringShape>& vis,
                  const std::shared_ptr<fw::StringShape>& mask, const std::string& part) {
    const state::Design& design = pass.given();
    TextLayout& L = pass.text;
    const int64_t fam = design.code.CodeTypeNumber;
    // The QR Code and DataBar groups hold points (their modules are drawn at
    // the export resolution / 72), the text layout gives drawing units: in
    // those the text came out twice its size and twice as far from the
    // centre, below the picture, over the modules or off the picture.
    const family::Grid kind = family::of(fam).grid;
    const std::shared_ptr<fw::Group2D> grid = kind == family::Grid::QR        ? pass.qr.lmiGrid_qr
                                              : kind == family::Grid::DataBar ? pass.dataBar.lmiGrid_rss
                                                                              : nullptr;
    if (grid) {
        const double s = SettingsModule::theScale > 0 ? SettingsModule::theScale : 1.0;
        vis->X /= s;
        vis->Y /= s;
        vis->TextSize /= s;
        vis->Fill = 0;
        grid->Append(vis);
    }
    // The 2-D symbols are exported from their own groups; the symbol groups are
    // never emptied for them and would only collect their text.
    if (family::isGrid(fam)) return;
    VectorModule::ensureGroups(pass.vector);
    if (L.theAddonTextOrigin) {
        L.addonTexts.push_back(AddonText{vis, mask, *L.theAddonTextOrigin});
        return;
    }
    pass.vector.grp_v->Append(vis);
    pass.vector.mask_v->Append(mask);
    if (fw::eq(part, "Addon")) {
        pass.vector.Agrp_v->Append(vis);
        pass.vector.Amask_v->Append(mask);
    }
}

std::shared_ptr<fw::StringShape> makeShape(const std::string& c, const std::string& font, double size, bool bold,
                                           bool italic, float rotation, fw::Color fill) {
    auto s = fw::StringShape::create();
    s->Text = c;
    s->TextFont = font;
    s->TextSize = size / SettingsModule::theScale;
    s->Fill = 100;
    s->FillColor = fill;
    s->Bold = bold;
    s->Italic = italic;
    s->Rotation = double(rotation);
    return s;
}

std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (char32_t cp : fw::ToCodePoints(text)) out.push_back(fw::FromCodePoints({cp}));
    return out;
}

}  // namespace

void addonOutlinesBegin(TextLayout& L) {
    L.addonOutlines.clear();
    L.addonOutlinesPending = true;
}

void addonOutlineLiteral(TextLayout& L, const std::string& entry) {
    AddonOutline a;
    a.literal = true;
    a.text = entry;
    L.addonOutlines.push_back(a);
}

void addonOutlinesRebase(Drawing::Pass& pass) {
    TextLayout& L = pass.text;
    if (!L.addonOutlinesPending) return;
    L.addonOutlinesPending = false;
    const double ps = double(thePictScale), sc = SettingsModule::theScale, div = ps * sc;
    if (div == 0) return;
    const auto& F = pass.outlineFudge;
    const std::string CR = "\r";
    std::string out;
    for (const AddonOutline& a : L.addonOutlines) {
        if (a.literal) {
            out += a.text;
            continue;
        }
        const double x = (a.pen + F.at(6)) / div;
        std::string y = a.ownY ? numText(a.yOwn / div) : numText(ps * (a.f3 + F.at(7) - a.f5 - F.at(8)) / div);
        if (!a.ownY && a.alignTwo && !pass.outlineY.empty()) y = pass.outlineY;
        out += CR + CR + EPSModule::myPSconvert(a.text, numText(x), y, numText(a.scale), true);
    }
    pass.postScript.addonOutlines = out;
}

void addonTextsBegin(TextLayout& L) { L.addonTexts.clear(); }

void addonTextsRebase(Drawing::Pass& pass) {
    TextLayout& L = pass.text;
    if (L.addonTexts.empty()) return;
    using namespace BarPatternModule;
    const double s = SettingsModule::theScale;
    // The main symbol's marks the document counts the add-on's text from, in
    // points: BT its bar top, HBT its text's baseline less 2.
    const double bt = pass.layout.codeBoxHeight - (pass.layout.qzTop + pass.layout.bbTop) / s;
    const double hbt = pass.text.theHBTvalue.empty() ? 0.0 : fw::Val(pass.text.theHBTvalue);
    const double alm = myAddonLeftMargin(pass);
    // The shapes join the add-on's group, which is drawn at its own place.
    const VectorModule::AddonPlace place = VectorModule::myAddonPlace(pass);
    VectorModule::ensureGroups(pass.vector);
    for (const AddonText& t : L.addonTexts) {
        const double y = t.origin.y + (t.origin.fromBT ? bt : 0.0) +
                         (t.origin.fromLoweredBT ? addonBarTop(pass) : 0.0) + (t.origin.fromHBT ? hbt : 0.0);
        for (const auto& shape : {t.vis, t.mask}) {
            shape->X += alm - pass.layout.codeBoxWidth * s / 2 - place.x;
            shape->Y = (pass.layout.codeBoxHeight / 2 - y) * s - place.y;
        }
        pass.vector.Agrp_v->Append(t.vis);
        pass.vector.Amask_v->Append(t.mask);
    }
    L.addonTexts.clear();
}

fw::PicturePtr myHRCmaker(Drawing::Pass& pass, const std::string& part, const std::string& text,
                          const std::string& font, double size, fw::Color colour, double width, int64_t height,
                          bool bold, bool italic, int64_t piece, bool picture) {
    const state::Design& design = pass.given();
    return fw::guard<fw::PicturePtr>(
        "HRCModule", "myHRCmaker",
        [&]() -> fw::PicturePtr {
            const TextLayout& L = pass.text;
            auto tail = [&](const fw::PicturePtr& result) {
                if (pass.theAddonState == 1) pass.postScript.addonOutlines = pass.postScript.outlines;
                return result;
            };
            // A piece with nothing to draw leaves no glyphs of an earlier one.
            pass.extraTextGlyphs.clear();
            const std::vector<std::string> chars = characters(text);
            const int64_t n = int64_t(chars.size());
            // Nothing to draw: no character, no size or no box.
            if (n == 0 || !(size > 0) || !(width > 0)) return tail(nullptr);
            const float pzn = state::pzn(pass.variant()) ? 0.95f : 1.0f;
            float cursor = 0.0f;
            const bool outlines = pass.inputs().useOutlines && myOutlineList(font);
            // Drawn in the face the document sets the piece in; glyph outlines
            // are made from the piece's own.
            const DocumentFace face = !outlines && L.thePieceFace ? *L.thePieceFace : DocumentFace{font, bold, italic};
            // The font is measured on a small picture of its own; one serves every call.
            static fw::Picture probe(10, 10, 32);
            fw::Graphics& pg = probe.graphics();
            pg.TextFont = face.name;
            pg.TextSize = float(size);
            pg.Bold = face.bold;
            pg.Italic = face.italic;
            pg.ForeColor = colour;
            int64_t textHeight = int64_t(pg.TextHeight());
            int64_t ascent = int64_t(pg.TextAscent());
            const int64_t ww = std::max<int64_t>(int64_t(std::floor(width)), 1);
            const int64_t wh = std::max<int64_t>(std::max<int64_t>(textHeight, height), 1);
            const int64_t line = myHRCident(pass, piece);
            const float rotation = myHRCrotation(design, line);
            // Without a picture the piece is measured on the probe, which holds
            // the same face and size.
            fw::PicturePtr work = picture ? fw::Picture::create(ww, wh, 32) : nullptr;
            // The sizes of an extra text's picture, in points, which its PostScript
            // is placed by: those of the text drawn in this pass.
            if (line == 1 || line == 2) {
                const double div = SettingsModule::theScale * double(thePictScale);
                if (div != 0)
                    pass.extraText[size_t(line - 1)] = {double(ww) / div, double(wh) / div, double(ascent) / div};
            }
            fw::Graphics& g = work ? work->graphics() : pg;
            if (work) {
                g.TextFont = face.name;
                g.TextSize = float(size);
                g.Bold = face.bold;
                g.Italic = face.italic;
                g.ForeColor = design.colours.MyBGColor;
                g.FillRect(0, 0, double(ww), double(wh));
                g.ForeColor = colour;
            }
            const double ratio = size / double(g.TextSize);
            const int64_t natural = int64_t(ratio * g.StringWidth(text));
            // Each character's width, measured once (the layout below asks for
            // each of them three times).
            std::vector<double> widths;
            widths.reserve(chars.size());
            for (const std::string& c : chars) widths.push_back(g.StringWidth(c));
            float charSum = 0.0f;
            for (const double w : widths) charSum = float(double(charSum) + ratio * w);
            const float kern = charSum != 0.0f ? float(double(natural) / double(charSum)) : 1.0f;
            const float pieceWidth = float(width);
            textHeight = int64_t(g.TextHeight());
            ascent = int64_t(g.TextAscent());
            float track = 0.0f;
            if (n >= 2)
                track = float(((double(pieceWidth) - double(natural)) / double(n - 1)) * double(kern) * double(pzn));
            const double ps = double(thePictScale);
            const bool label = labelPiece(pass, text);
            // A text piece in a font goes into the document with Ashow, each
            // character centred in an equal share of the piece's width; its vector
            // shapes, which the picture exports draw, stand where Ashow puts them.
            const bool dataBarPiece = family::of(design.code.CodeTypeNumber).textAsDrawn && piece >= 0 &&
                                      piece < std::max<int64_t>(17, L.HRCPetBase_i);
            const bool shared = !outlines && (pass.vector.hrcAshow_v || dataBarPiece);
            auto sharedCentre = [&](int64_t i) {
                return pass.vector.hrcX_v + (double(i) + 0.5) * double(pieceWidth) / (double(n) * ps);
            };
            // An extra text: the document moves on from its moveto by the offset
            // of the text's quarter turns (in points, y up, from this picture's
            // size), turns, and shows each glyph at the face's own advance.
            const int64_t quarter = line == 1 ? design.texts.rotation1 : line == 2 ? design.texts.rotation2 : 0;
            const bool glyphs = !outlines && pass.vector.hrcGlyphs_v && quarter >= 0 && quarter <= 3;
            double glyphX = pass.vector.hrcX_v, glyphY = pass.vector.hrcY_v, alongX = 1, alongY = 0;
            if (glyphs) {
                const double sc = SettingsModule::theScale, div = sc * ps;
                const double W = double(ww) / div, H = double(wh) / div, A = double(ascent) / div;
                double ox = 0, oy = 0;
                if (quarter == 1) {
                    ox = line == 1 ? H : (W - A) / 2;
                    oy = line == 1 ? W / 2 : (W + A) / 2;
                } else if (quarter == 2) {
                    ox = W, oy = A;
                } else if (quarter == 3) {
                    ox = 2 * H, oy = -W / 2;
                }
                glyphX += ox * sc;
                glyphY -= oy * sc;
                // Each quarter turn is a turn clockwise on the page.
                static const double kAlong[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
                alongX = kAlong[quarter][0];
                alongY = kAlong[quarter][1];
            }
            double pen = 0;  // the glyphs before, in drawing units
            auto placeGlyph = [&](size_t i, fw::StringShape& a, fw::StringShape& b) {
                const double along = pen + widths.at(i) / (2 * ps);
                a.X = b.X = glyphX + alongX * along;
                a.Y = b.Y = glyphY + alongY * along;
                pen += widths.at(i) / ps;
                auto own = makeShape(chars.at(i), face.name, size, face.bold, face.italic, rotation,
                                     design.colours.myBarColor);
                own->X = a.X;
                own->Y = a.Y;
                pass.extraTextGlyphs.push_back(own);
            };
            // first character
            if (work) g.DrawString(chars.at(0), 0, double(ascent), 0, false);
            if (outlines) emitOutline(pass, chars.at(0), 0.0, font, size);
            {
                auto vis = makeShape(chars.at(0), face.name, size, face.bold, face.italic, rotation,
                                     design.colours.myBarColor);
                auto mask =
                    makeShape(chars.at(0), face.name, size, face.bold, face.italic, rotation, fw::Color(0, 0, 0));
                const double X = shared ? sharedCentre(0)
                                        : pass.vector.hrcX_v + (double(natural) / double(n)) / ((label ? 4 : 2) * ps);
                vis->X = mask->X = X;
                vis->Y = mask->Y = pass.vector.hrcY_v;
                if (glyphs) placeGlyph(0, *vis, *mask);
                appendShapes(pass, vis, mask, part);
            }
            cursor = float(double(cursor) + widths.at(0));
            float voff = label ? float(-0.5 * double(cursor)) : 0.0f;
            for (int64_t i = 2; i <= n; ++i) {
                const std::string& c = chars.at(size_t(i - 1));
                cursor = float(double(cursor) + double(track));
                voff = float(double(voff) + double(track));
                if (work) g.DrawString(c, double(cursor), double(ascent), 0, false);
                if (outlines) emitOutline(pass, c, double(cursor), font, size);
                voff = float(widths.at(size_t(i - 2)) / 2 + double(voff));
                voff = float(widths.at(size_t(i - 1)) / 2 + double(voff));
                auto vis = makeShape(c, face.name, size, face.bold, face.italic, rotation, design.colours.myBarColor);
                auto mask = makeShape(c, face.name, size, face.bold, face.italic, rotation, fw::Color(0, 0, 0));
                const double X = shared ? sharedCentre(i - 1)
                                        : (double(voff) / ps + pass.vector.hrcX_v) +
                                              (double(natural) / double(n)) / double(2 * thePictScale);
                vis->X = mask->X = X;
                vis->Y = mask->Y = pass.vector.hrcY_v;
                if (glyphs) placeGlyph(size_t(i - 1), *vis, *mask);
                appendShapes(pass, vis, mask, part);
                cursor = float(double(cursor) + widths.at(size_t(i - 1)));
            }
            if (!work) return tail(nullptr);
            const int64_t rw = int64_t(std::max(double(pieceWidth), 1.0));
            // Over an opaque background in an opaque colour every pixel of the
            // working picture is opaque, and a copy of it at its own size onto the
            // background is the picture itself: when the result would be as wide
            // and as high, it is the working picture (for a long Code 128 text the
            // copy was a seventh of a drawing).
            if (design.colours.MyBGColor.a == 255 && colour.a == 255 && rw == ww &&
                std::max<int64_t>(textHeight, 1) == wh)
                return tail(work);
            auto result = fw::Picture::create(rw, std::max<int64_t>(textHeight, 1), 32);
            fw::Graphics& rg = result->graphics();
            rg.ForeColor = design.colours.MyBGColor;
            rg.FillRect(0, 0, double(rw), double(result->Height()));
            rg.DrawPicture(*work, 0, 0, double(pieceWidth), double(textHeight), 0, 0, double(pieceWidth),
                           double(textHeight));
            return tail(result);
        },
        fw::PicturePtr());
}

}  // namespace HRCModule
