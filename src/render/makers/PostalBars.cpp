// The postal symbols: POSTNET and PLANET, the 4-state customer code and
// Intelligent Mail. Their bars differ in height, not in width: each painter
// places one bar per pitch and draws it at once as a bitmap rectangle, a vector
// rectangle (with its black twin in the mask) and two PostScript lines.

#include "render/SymbolPostScript.h"
#include "render/makers/PostalBars.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/Pass.h"
#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/shapes.h"
#include "framework/text.h"
#include "render/PostScriptFragments.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "resources/ResourceText.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/CheckSums.h"
#include "symbols/linear/IntelligentMailTables.h"
#include "symbols/linear/PostalEncoder.h"
#include "symbols/linear/QuietZones.h"
#include "state/Families.h"
#include "state/CodeVariants.h"

namespace BarPatternModule {

namespace {

const char* kLoc = "BarPatternModule";
const std::string kCR = "\r";
const std::string kTab = "\t";
constexpr double kPitch = 1.15454;  // millimetres at 100 %

// Millimetres at 100 % to drawing units at the current magnification.
double mmS(const Drawing::Pass& pass, double mm) {
    return mm * SettingsModule::thePointFac * pass.given().size.mag / 100 * SettingsModule::theScale;
}

// A bar's numbers in its PostScript. The places and heights of a symbol's
// bars come back in every symbol of the same length: their texts are kept.
std::string F(double v) {
    static std::unordered_map<double, std::string> written;
    if (const auto hit = written.find(v); hit != written.end()) return hit->second;
    std::string text = EPSModule::myEF(fw::Format(v, "-#.000000"));
    if (written.size() >= 4096) written.clear();
    written.emplace(v, text);
    return text;
}

fw::Graphics& offscreen(Drawing::Pass& pass) {
    if (!pass.theOSpict) throw std::runtime_error("no off-screen picture to draw the symbol into");
    return pass.theOSpict->graphics();
}

// One bar, top edge `top` and height h (drawing units, h > 0 downward). The
// vector rectangle stands where the bitmap bar stands, in the groups' units
// (drawing units from the centre of the code box), so full and half bars keep
// their common line at every magnification. The PostScript corner is (x, c)
// with the height e counted downward from it.
void paintPostalBar(Drawing::Pass& pass, fw::Graphics& g, double x, double top, double w, double h, double c, double e,
                    std::string& ps) {
    const state::Design& design = pass.given();
    const double S = SettingsModule::theScale;
    if (h > 0) g.FillRect(x, top, w, h);

    VectorModule::ensureGroups(pass.vector);
    const int64_t n = ++pass.vector.barcount_v;
    auto& bars = pass.vector.bars_v;
    auto& lbars = pass.vector.lbars_v;
    if (int64_t(bars.size()) <= n) bars.resize(size_t(n + 1));
    if (int64_t(lbars.size()) <= n) lbars.resize(size_t(n + 1));
    auto shape = fw::RectShape::create();
    shape->BorderWidth = 0;
    shape->X = x + w / 2 - double(pass.layout.codeWidth) / 2;
    shape->Y = top + h / 2 - pass.layout.codeBoxHeight * S / 2;
    shape->Width = w;
    shape->Height = h;
    shape->FillColor = design.colours.myBarColor;
    bars.at(size_t(n)) = shape;
    pass.vector.grp_v->Append(shape);
    auto twin = fw::RectShape::create();
    twin->BorderWidth = 0;
    twin->X = shape->X;
    twin->Y = shape->Y;
    twin->Width = w;
    twin->Height = h;
    twin->FillColor = fw::colors::Black;
    twin->Fill = 100;
    lbars.at(size_t(n)) = twin;
    pass.vector.mask_v->Append(twin);

    ps += F(x / S) + " " + F(pass.layout.codeBoxHeight - c / S) + " moveto" + kCR + F(w / S) + " " + F(e / S) + " bar" +
          kCR;
}

struct State {
    double height = 0, top = 0;  // millimetres at 100 %
};

// The four states: full bar, ascender, descender, tracker. Any other text keeps
// the previous bar's state.
bool stateOf(const std::string& letter, bool intelligentMail, State& s) {
    const double full = intelligentMail ? 3.77 : 5.03, half = intelligentMail ? 2.52 : 3.15;
    const double high = intelligentMail ? 0.64 : 0;
    if (fw::eq(letter, "a"))
        s = {half, high};
    else if (fw::eq(letter, "d"))
        s = {half, 1.88};
    else if (fw::eq(letter, "t"))
        s = {1.27, 1.88};
    else if (fw::eq(letter, "h"))
        s = {full, high};
    else
        return false;
    return true;
}

double fourState(Drawing::Pass& pass, fw::Graphics& g, const std::string& pattern, double x, double y, int64_t first,
                 int64_t count, bool whole, bool intelligentMail, std::string& ps) {
    State s{0, 0};
    const double w = mmS(pass, 0.505);
    for (int64_t i = first; i <= count; ++i) {
        stateOf(whole ? pattern : fw::NthFieldB(pattern, kTab, i), intelligentMail, s);
        const double h = mmS(pass, s.height), top = y + mmS(pass, s.top);
        paintPostalBar(pass, g, x, top, w, h, top, h, ps);
        x += mmS(pass, kPitch);
    }
    return x;
}

// ---- the frame the three makers share ----

// X dimension, the quiet zones of the table (millimetres at the
// magnification), the background of the code box in the bitmap and the vector
// groups, both buffers emptied.
void frameStart(Drawing::Pass& pass, double xMM, const QuietZones& z) {
    const state::Design& design = pass.given();
    const double S = SettingsModule::theScale, pf = SettingsModule::thePointFac, m = design.size.mag;
    pass.postScript.bars.clear();
    pass.postScript.extras.clear();
    pass.layout.xDimension = xMM * pf;
    pass.layout.qzLeft = z.left * m / 100 * S * pf;
    pass.layout.qzRight = z.right * m / 100 * S * pf;
    pass.layout.qzTop = z.top * m / 100 * S * pf;
    pass.layout.qzBottom = z.bottom * m / 100 * S * pf;
    fw::Graphics& og = offscreen(pass);
    og.ForeColor = design.colours.MyBGColor;
    og.FillRect(0, 0, double(pass.layout.codeWidth), pass.layout.codeBoxHeight * S);
    og.ForeColor = design.colours.myBarColor;
    pass.layout.codeBoxWidth = double(pass.layout.codeWidth) / S;
    pass.layout.barBoxWidth = (double(pass.layout.codeWidth) - pass.layout.qzLeft - pass.layout.qzRight -
                               pass.layout.bbLeft - pass.layout.bbRight) /
                              S;

    VectorModule::ensureGroups(pass.vector);
    pass.vector.barcount_v = 0;
    pass.vector.bars_v.clear();
    pass.vector.lbars_v.clear();
    for (const auto& grp : {pass.vector.grp_v, pass.vector.mask_v}) {
        while (grp->Count() > 0) grp->Remove(int64_t{0});
        grp->Scale = 1;
    }
    // Centred on the groups' origin, the centre of the code box.
    auto back = fw::RectShape::create();
    back->BorderWidth = 0;
    back->Width = pass.layout.codeBoxWidth * S;
    back->Height = pass.layout.codeBoxHeight * S;
    back->FillColor = design.colours.MyBGColor;
    pass.vector.back_v = back;
    pass.vector.grp_v->Append(back);
    auto mask = fw::RectShape::create();
    mask->BorderWidth = 0;
    mask->Width = back->Width;
    mask->Height = back->Height;
    mask->FillColor = fw::colors::Black;
    pass.vector.mask_v->Append(mask);
}

// Scroll ranges (never from a batch run), the preview in g, the TIFF preview
// size and the surface picture, cleared before the symbol goes in.
void framePresent(Drawing::Pass& pass, fw::Graphics& g) {
    const state::Design& design = pass.given();
    const double S = SettingsModule::theScale;
    const double gw = double(g.Width()), gh = double(g.Height());
    if (!pass.batchRecord && pass.theUvSB) {
        Drawing::ScrollBars& bars = Drawing::fitScrollBars(pass);
        myFitScroll(bars.h, pass.layout.codeBoxWidth, gw - 120, gw);
        myFitScroll(bars.v, pass.layout.codeBoxHeight, gh - 60, gh);
    }
    const fw::Picture& os = *pass.theOSpict;
    const double cw = double(pass.layout.codeWidth), W = cw / S, hd = pass.layout.codeBoxHeight;
    if (drawsPreview(g, pass.asker.g, pass.batchRecord))
        g.DrawPicture(os, gw / 2 - W / 2 - double(pass.view.h), gh / 2 - hd / 2 - double(pass.view.v), W, hd, 0, 0, cw,
                      hd * S);
    Drawing::PreviewBox& box = pass.previewBox;
    box.w = int64_t(std::trunc(W));
    box.h = int64_t(std::trunc(hd));
    const int64_t tw = std::max<int64_t>(1, box.w);
    const int64_t th = std::max<int64_t>(1, box.h);
    fw::PicturePtr& surface = pass.design.surface;
    const int64_t sw = surface ? surface->Width() : 0;
    const int64_t sh = surface ? surface->Height() : 0;
    if (sw < tw || sh < th) surface = fw::Picture::create(std::max(sw, tw), std::max(sh, th), 32);
    fw::Graphics& sg = surface->graphics();
    sg.ForeColor = design.colours.MyBGColor;
    sg.FillRect(0, 0, double(surface->Width()), double(surface->Height()));
    sg.DrawPicture(os, 1, 1, double(box.w), double(box.h), 0, 0, cw, hd * S);
}

// A table's lines, numbered from 1; a line it does not have reads as empty.
struct Lines {
    std::vector<std::string> lines;
    explicit Lines(const std::string& text) : lines(fw::SplitB(text, kCR)) {}
    int64_t count() const { return int64_t(lines.size()); }
    std::string line(int64_t k) const { return k >= 1 && k <= count() ? lines.at(size_t(k - 1)) : std::string(); }
};

}  // namespace

// ---- filters ----

std::string myBase36Filter(const std::string& s) {
    return fw::guard(
        kLoc, "myBase36Filter", [&] { return postal::base36Of(s); }, std::string());
}

std::string myBase10Filter(const std::string& s) {
    return fw::guard(
        kLoc, "myBase10Filter", [&] { return postal::digitsOf(s); }, std::string());
}

// ---- painters ----

double drawBars_3(Drawing::Pass& pass, fw::Graphics& g, const std::string& pattern, double x, double y, int64_t count,
                  std::string& psText) {
    return fw::guard(
        kLoc, "drawBars_3",
        [&] {
        const double w = mmS(pass, 0.508);
        for (int64_t i = 2; i <= count; ++i) {
            const double h = mmS(pass, fw::Val(fw::NthFieldB(pattern, kTab, i)));
            // Every bar stands on the line y and reaches up.
            paintPostalBar(pass, g, x, y - h, w, h, y, -h, psText);
            x += mmS(pass, kPitch);
        }
        return x;
        },
        0.0);
}

double drawBars_4(Drawing::Pass& pass, fw::Graphics& g, const std::string& pattern, double x, double y, int64_t count,
                  std::string& psText) {
    return fw::guard(
        kLoc, "drawBars_4", [&] { return fourState(pass, g, pattern, x, y, 2, count, false, false, psText); }, 0.0);
}

double drawBars_5(Drawing::Pass& pass, fw::Graphics& g, const std::string& pattern, double x, double y, int64_t count,
                  std::string& psText) {
    return fw::guard(
        kLoc, "drawBars_5", [&] { return fourState(pass, g, pattern, x, y, 1, count, true, true, psText); }, 0.0);
}

// ---- makers ----

bool makeIM4SCC(fw::Graphics& g, Drawing::Pass& pass) {
    return fw::guard(
        kLoc, "makeIM4SCC",
        [&] {
        // The bars of the data being drawn, never those of an earlier check.
        const IMEncoding e = encodeIntelligentMail(pass.data);
        if (!e.ok) {
            pass.postScript.bars.clear();
            pass.dataError = e.error;
            return false;
        }
        pass.GlobalIMCodedata = e.bars;
        pass.layout.codeData = e.bars;
        frameStart(pass, 0.505, myQuietZonesOf(family::IntelligentMail, 0, "", false));
        std::string ps;
        double x = pass.layout.qzLeft + pass.layout.bbLeft;
        const double y = pass.layout.qzTop;
        fw::Graphics& og = offscreen(pass);
        for (char c : pass.layout.codeData) x = drawBars_5(pass, og, std::string(1, c), x, y, 1, ps);
        pass.postScript.bars = ps;
        framePresent(pass, g);
        return true;
    }, false);
}

bool make4SCC(fw::Graphics& g, Drawing::Pass& pass) {
    return fw::guard(kLoc, "make4SCC", [&] {
        const Lines table(res::_x_barpatterns4SCC::barpatterns4SCC());
        const int64_t n = table.count();
        postal::FourStateRequest request;
        request.data = pass.data;
        pass.layout.codeData = postal::encodeFourState(request).characters;
        frameStart(pass, 0.505, myQuietZonesOf(family::FourState, 0, "", false));
        std::string ps;
        double x = pass.layout.qzLeft + pass.layout.bbLeft;
        const double y = pass.layout.qzTop;
        fw::Graphics& og = offscreen(pass);
        auto paint = [&](const std::string& line) {
            x = drawBars_4(pass, og, line, x, y, fw::CountFieldsB(line, kTab), ps);
        };
        paint(table.line(n - 1));
        for (char c : pass.layout.codeData) {
            const int64_t k = fw::InStr(pass.validChars, std::string(1, c));
            paint(table.line(k));
        }
        paint(table.line(n));
        pass.postScript.bars = ps;
        framePresent(pass, g);
        return true;
    }, false);
}

bool makeIntelligentMail(fw::Graphics& g, Drawing::Pass& pass) {
    return fw::guard(kLoc, "makeIntelligentMail", [&] {
        const double S = SettingsModule::theScale, pf = SettingsModule::thePointFac;
        const Lines table(res::_x_barpatternsIntelligentMail::barpatternsIntelligentMail());
        const std::string frame = table.line(table.count());
        const bool planet = pass.variant() == state::Variant::PLANET;
        postal::PostnetRequest request;
        request.data = pass.data;
        request.planet = planet;
        pass.layout.codeData = postal::encodePostnet(request).digits;
        const bool postnet =
            pass.variant() == state::Variant::POSTNET || pass.variant() == state::Variant::IntelligentMail;
        frameStart(pass, 0.508, myQuietZonesOf(family::IntelligentMail, 0, "POSTNET", false));
        std::string ps;
        double x = pass.layout.qzLeft + pass.layout.bbLeft;
        // The bottom line: a full bar starts one top quiet zone below the top edge.
        const double y = pass.layout.bbTop + pass.layout.qzTop + mmS(pass, 3.175);
        (void)pf;
        (void)S;
        fw::Graphics& og = offscreen(pass);
        x = drawBars_3(pass, og, frame, x, y, fw::CountFieldsB(frame, kTab), ps);
        for (char c : pass.layout.codeData) {
            const std::string line = table.line(fw::InStr(pass.validChars, std::string(1, c)));
            std::string pattern;
            if (postnet)
                pattern = fw::LeftB(line, 61);
            else if (planet)
                pattern = fw::LeftB(line, 2) + fw::MidB(line, 63, 59);
            x = drawBars_3(pass, og, pattern, x, y, 6, ps);
        }
        x = drawBars_3(pass, og, frame, x, y, fw::CountFieldsB(frame, kTab), ps);
        pass.postScript.bars = ps;
        framePresent(pass, g);
        return true;
        },
        false);
}

}  // namespace BarPatternModule
