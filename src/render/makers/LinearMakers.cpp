// The makers of the two-width and module-width linear symbols: Code 128 and
// GS1-128, Code 39 (with Code 32 and Full ASCII), Codabar, and ITF with ITF-14
// and its add-ons. Each draws its symbol at once into the off-screen bitmap, the
// vector groups and the PostScript buffers, in the same sequence of steps:
//
//   table and X; data to draw; bitmap set-up; vector groups; human-readable
//   text; light-margin marks; bar loop; scroll bars, preview and TIFF surface.
//
// Only the data step, the bar loop, the text and a few placement details differ
// between the families; they are the hooks below.

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/shapes.h"
#include "framework/text.h"
#include "render/SymbolPostScript.h"
#include "resources/ResourceText.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/makers/BarPainters.h"
#include "render/makers/EANMaker.h"
#include "render/makers/LinearMakers.h"
#include "symbols/linear/CheckSums.h"
#include "symbols/linear/Code128.h"
#include "symbols/linear/Code39Encoder.h"
#include "symbols/linear/CodabarEncoder.h"
#include "symbols/linear/ITFEncoder.h"
#include "symbols/linear/FullASCIIModule.h"
#include "render/Pass.h"
#include "render/PostScriptFragments.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "state/CodeVariants.h"

namespace BarPatternModule {

namespace {

const std::string kCR = "\r";
const std::string kTab = "\t";

fw::Graphics& offscreen(Drawing::Pass& pass) {
    if (!pass.theOSpict) throw std::runtime_error("no off-screen picture to draw the symbol into");
    return pass.theOSpict->graphics();
}

int64_t fields(const std::string& line) { return fw::CountFieldsB(line, kTab); }

// A pattern table split into its lines, numbered from 1; a line the table does
// not have reads as empty (and paints nothing).
struct Table {
    std::vector<std::string> lines;
    explicit Table(const std::string& text) : lines(fw::SplitB(text, kCR)) {}
    int64_t count() const { return int64_t(lines.size()); }
    const std::string& line(int64_t k) const {
        static const std::string empty;
        return k >= 1 && k <= count() ? lines.at(size_t(k - 1)) : empty;
    }
    // X in points from the parameter line.
    double x() const { return fw::Val(fw::NthFieldB(line(count()), kTab, 2)) * SettingsModule::thePointFac; }
};

bool isITFAddonType(const std::string& name) { return state::itfAddon(state::variantOf(name)); }

// The inter-character gap of Code 39 and Codabar: one narrow element.
double narrowGap(Drawing::Pass& pass) {
    return pass.layout.xDimension * pass.given().size.mag / 100 * SettingsModule::theScale;
}

// Bitmap set-up and vector groups: the background of the code box in both, the
// groups emptied, the bar colour current.
void setUp(Drawing::Pass& pass, bool addonGroups) {
    const state::Design& design = pass.given();
    const double S = SettingsModule::theScale;
    fw::Graphics& og = offscreen(pass);
    og.ForeColor = design.colours.MyBGColor;
    og.FillRect(0, 0, double(pass.layout.codeWidth), pass.layout.codeBoxHeight * S);
    og.ForeColor = design.colours.myBarColor;
    pass.layout.codeBoxWidth = double(pass.layout.codeWidth) / S;
    pass.layout.barBoxWidth = (double(pass.layout.codeWidth) - pass.layout.qzLeft - pass.layout.qzRight -
                               pass.layout.bbLeft - pass.layout.bbRight) /
                              S;

    pass.vector.barcount_v = 0;
    pass.vector.bars_v.clear();
    pass.vector.lbars_v.clear();
    // The background covers the whole code box, centred on the groups' origin.
    VectorModule::startSymbolGroups(pass, addonGroups, pass.layout.codeBoxWidth * S, pass.layout.codeBoxHeight * S);
}

// The human-readable text, drawn before the bars so the bars lie over it.
void textStep(Drawing::Pass& pass, const std::string& part, const std::string& text) {
    const state::Design& design = pass.given();
    const double S = SettingsModule::theScale;
    auto pict = HRCModule::myHRCplotter(pass, part, text, design.colours.myBarColor,
                                        static_cast<float>(pass.layout.codeBoxWidth * S),
                                        static_cast<float>(S * pass.layout.codeBoxHeight));
    fw::Graphics& og = offscreen(pass);
    if (pict && !pict->isNull()) og.DrawPicture(*pict, 0, 0);
    og.ForeColor = design.colours.myBarColor;
}

// The drawing is one uninterrupted piece of work: a symbol half drawn must not
// be drawn again from an event in between, so the loops do not yield here. The
// batch run's own thread yields between records.

struct Placement {
    bool surfaceAtOrigin = false;  // Code 128: the surface copy at (0, 0), else (1, 1)
    bool addon = false;            // ITF add-on types: the add-on's own placement
};

// Scroll bars, the preview copy into g, the TIFF rectangle and the surface.
void presentation(Drawing::Pass& pass, fw::Graphics& g, const Placement& p) {
    const double S = SettingsModule::theScale;
    const double gw = double(g.Width()), gh = double(g.Height());
    const bool batch = pass.batchRecord;
    if (!batch && pass.theUvSB) {
        Drawing::ScrollBars& bars = Drawing::fitScrollBars(pass);
        myFitScroll(bars.h, pass.layout.codeBoxWidth, gw - double(pass.hScrollXtra), gw);
        myFitScroll(bars.v, pass.layout.codeBoxHeight, gh - double(pass.vScrollXtra), gh);
        pass.view.h = bars.h.Value;
    }
    if (p.addon) {
        pass.postScript.addonBars = "ALM BT moveto" + kCR + pass.postScript.bars;
        pass.postScript.addonText = pass.postScript.text;
        pass.addonData = pass.layout.codeData;
    }

    const fw::Picture& os = *pass.theOSpict;
    const double cw = double(pass.layout.codeWidth);
    const double W = cw / S;
    const double hd = pass.layout.codeBoxHeight;
    if (!drawsPreview(g, pass.asker.g, pass.batchRecord)) {
        // nothing shows the display: only the surface below is read
    } else if (p.addon && &g != pass.asker.g) {
        // The add-on pass's own picture, at twice the display's scale, which
        // the main symbol's pass copies in beside its bars.
        g.DrawPicture(os, gw / 2 - cw / S, gh / 2 - hd - double(pass.view.v), cw, 2 * hd, 0, 0, cw, hd * S);
        keepAddonDefinition(pass, os);
    } else {
        // An ITF add-on drawn alone is shown at the display's scale like any
        // symbol: drawn at twice it, it stood out around the symbol the display
        // lays over it, a second add-on the document does not have.
        g.DrawPicture(os, gw / 2 - W / 2 - double(pass.view.h), gh / 2 - hd / 2 - double(pass.view.v), W, hd, 0, 0, cw,
                      hd * S);
        if (p.addon) keepAddonDefinition(pass, os);
    }

    myKeepSurface(pass, os, gh, S, p.surfaceAtOrigin ? 0 : 1);
}

// Paints one two-width line and writes its PostScript line.
double paint1(Drawing::Pass& pass, const std::string& line, double x, double y, const std::string& part,
              const std::function<std::string(const std::string&)>& ps) {
    x = drawBars_1(offscreen(pass), pass, line, x, y, fields(line), part);
    pass.postScript.bars += ps(line) + kCR;
    return x;
}

}  // namespace

c39::Request myC39Request(const Drawing::Pass& pass, const std::string& data) {
    const std::string& name = pass.given().code.CodeTypeName;
    const std::string& delPair = pass.inputs().c39DelPair;
    c39::Request r;
    r.data = data;
    if (state::code32(state::variantOf(name))) {
        r.variant = c39::Variant::Code32;
    } else if (state::fullASCII(state::variantOf(name))) {
        // The verifier has turned the text (or the code list) into its Full
        // ASCII characters already, with the preferences' form of DEL, through
        // the encoder's own table (FullASCIIModule::myC39FullASCIILookup).
        std::string shown;
        r.data = FullASCIIModule::myC39FullASCIIOf(state::fullASCIIConversion(state::variantOf(name)), data, delPair,
                                                   &shown);
        r.humanReadable = data;
        // A code list shows its characters; the data itself stays as it was
        // typed, so the document keeps the list the user entered.
        if (state::variantOf(name) == state::Variant::Code39FullASCIIN) r.humanReadable = shown;
    }
    return r;
}

bool makeC128(fw::Graphics& g, Drawing::Pass& pass) {
    return fw::guard("BarPatternModule", "makeC128", [&] {
        const Table table(res::_x_barpatternsC128::barpatternsC128());
        pass.layout.xDimension = table.x();
        // The layout of this pass prepared and encoded the data.
        const c128::Symbol& symbol = pass.code128;
        pass.dataError = symbol.error;
        if (!symbol.ok() || pass.layout.codeData.empty()) return false;

        setUp(pass, false);
        textStep(pass, "Main", symbol.text);
        myLMIstep(pass);

        // The widths come from the pattern table rather than the encoder's
        // modules: a printed table may correct a character's widths.
        pass.postScript.bars.clear();
        double x = pass.layout.qzLeft + pass.layout.bbLeft;
        const double y = pass.layout.qzTop + pass.layout.bbTop;
        for (const int64_t value : symbol.values) {
            const std::string& line = table.line(value + 1);
            x = drawBars_2(offscreen(pass), pass, line, x, y, fields(line), true, 0, false, 0, "Main");
            pass.postScript.bars += EPSModule::myEPSCon128(line, true) + kCR;
        }
        presentation(pass, g, Placement{true, false});
        return true;
    }, false);
}

bool makeCodabar(fw::Graphics& g, Drawing::Pass& pass) {
    return fw::guard("BarPatternModule", "makeCodabar", [&] {
        const Table table(res::_x_barpatternsCodabar::barpatternsCodabar());
        pass.layout.xDimension = table.x();
        codabar::Request request;
        request.data = pass.data;
        const codabar::Symbol symbol = codabar::encode(request);
        pass.layout.codeData = symbol.characters;
        if (!symbol.ok()) {
            pass.dataError = symbol.error;
            return false;
        }
        const std::vector<char32_t> cps = fw::ToCodePoints(pass.layout.codeData);
        const auto m = static_cast<int64_t>(cps.size());

        setUp(pass, false);
        textStep(pass, "Main", symbol.text);
        myLMIstep(pass);

        pass.postScript.bars.clear();
        double x = pass.layout.qzLeft + pass.layout.bbLeft;
        const double y = pass.layout.qzTop + pass.layout.bbTop;
        const double gap = narrowGap(pass);
        for (int64_t i = 1; i <= m; ++i) {
            const int64_t k = fw::InStr(pass.validChars, fw::FromCodePoints({cps.at(size_t(i - 1))}));
            x = paint1(pass, table.line(k), x, y, "", EPSModule::myEPSConCodabar);
            if (i < m) x += gap;
        }
        presentation(pass, g, Placement{});
        return true;
    }, false);
}

bool makeC39(fw::Graphics& g, Drawing::Pass& pass) {
    return fw::guard("BarPatternModule", "makeC39", [&] {
        const Table table(res::_x_barpatternsc39::barpatternsc39());
        const int64_t n = table.count();
        const std::string start = table.line(n - 2), stop = table.line(n - 1);
        pass.layout.xDimension = table.x();

        const c39::Symbol symbol = c39::encode(myC39Request(pass, pass.data));
        pass.layout.codeData = symbol.characters;
        if (!symbol.ok()) {
            pass.dataError = symbol.error;
            return false;
        }
        const int64_t m = fw::Len(pass.layout.codeData);

        setUp(pass, false);
        textStep(pass, "Main", symbol.text);
        myLMIstep(pass);

        pass.postScript.bars.clear();
        double x = pass.layout.qzLeft + pass.layout.bbLeft;
        const double y = pass.layout.qzTop + pass.layout.bbTop;
        const double gap = narrowGap(pass);
        x = paint1(pass, start, x, y, "", EPSModule::myEPSCon39) + gap;
        for (int64_t i = 1; i <= m; ++i) {
            const int64_t k = fw::InStr(pass.validChars, fw::Mid(pass.layout.codeData, i, 1));
            // Only the character lines, not the start, stop and parameter lines.
            x = paint1(pass, k >= 1 && k <= n - 3 ? table.line(k) : std::string(), x, y, "", EPSModule::myEPSCon39);
            if (i < m) x += gap;
        }
        x += gap;
        paint1(pass, stop, x, y, "", EPSModule::myEPSCon39);
        presentation(pass, g, Placement{});
        return true;
        },
        false);
}

bool makeITF(fw::Graphics& g, Drawing::Pass& pass, int64_t, int64_t) {
    const state::Design& design = pass.given();
    return fw::guard(
        "BarPatternModule", "makeITF",
        [&] {
        const Table table(res::_x_barpatternsITF::barpatternsITF());
        const int64_t n = table.count();
        const std::string start = table.line(n - 2), stop = table.line(n - 1);
        pass.layout.xDimension = table.x();
        itf::Request request;
        request.data = pass.data;
        const itf::Symbol symbol = itf::encode(request);
        pass.layout.codeData = pass.data;
        if (!symbol.ok()) {
            pass.dataError = symbol.error;
            return false;
        }
        const bool addon = isITFAddonType(design.code.CodeTypeName);

        setUp(pass, addon);
        pass.postScript.addonAlone = addon;
        textStep(pass, addon ? "Addon" : "Main", symbol.text);
        const std::string part = addon ? "Addon" : "Main";
        if (addon) {
            pass.addonHeight = pass.layout.codeBoxHeight * SettingsModule::theScale;
            pass.windowChanges.addonDrawn = true;
            pass.postScript.addonAlone = true;
        } else {
            pass.postScript.addonAlone = false;
            myLMIstep(pass);
        }

        pass.postScript.bars = "DS" + kCR;
        // Every ITF type, "ITF-Addon 6 Wide" too, starts its bars where its quiet
        // zone ends, in the bitmap as in the vector shapes and the PostScript.
        double x = pass.layout.qzLeft + pass.layout.bbLeft;
        const double y = pass.layout.qzTop + pass.layout.bbTop;
        x = drawBars_1(offscreen(pass), pass, start, x, y, fields(start), part);
        // The pattern table holds one line per pair, 00 to 99, in that order.
        for (const int64_t pair : symbol.pairs) {
            const std::string& line = table.line(pair + 1);
            x = drawBars_1(offscreen(pass), pass, line, x, y, fields(line), part);
            pass.postScript.bars += EPSModule::myEPSConITF(line) + kCR;
        }
        drawBars_1(offscreen(pass), pass, stop, x, y, fields(stop), part);
        pass.postScript.bars += "DE" + kCR;
        presentation(pass, g, Placement{false, addon});
        return true;
    }, false);
}

}  // namespace BarPatternModule
