// Layouts of the two-width and module-width linear families: Codabar (family 9),
// Code 39 (5), Code 128 and GS1-128 (7), ITF with ITF-14 and its add-ons (2).
// Each measures the symbol before its maker draws it: X, the characters or
// codewords drawn, the quiet zones, the bearer room, the margins and the width.

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/core.h"
#include "framework/text.h"
#include "resources/ResourceText.h"
#include "state/Families.h"
#include "render/VectorModule.h"
#include "render/Pass.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/gs1/DatabarModule.h"
#include "render/HRCModule.h"
#include "state/Families.h"
#include "state/BatchWindowSnapshot.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/layouts/LayoutDispatcher.h"
#include "render/layouts/LinearLayouts.h"
#include "symbols/linear/CheckSums.h"
#include "symbols/linear/Code128.h"
#include "symbols/linear/QuietZones.h"
#include "state/CodeVariants.h"

namespace BarPatternModule {

namespace {

// X in points: field 2 of the table's last line, in millimetres.
double xOfTable(const std::string& table) {
    const int64_t n = fw::CountFieldsB(table, "\r");
    return fw::Val(fw::NthFieldB(fw::NthFieldB(table, "\r", n), "\t", 2)) * SettingsModule::thePointFac;
}

// m: drawing units per narrow element of X = 1 point.
double magScale(const Drawing::Pass& pass) { return pass.given().size.mag / 100 * SettingsModule::theScale; }

// How far the outermost bars' ink reaches past the bars' box, in drawing units:
// the document widens every bar by the bar width adjustment and the device
// compensation, half on each side, and without overprint by the grip, half on
// every side, at the top and bottom too.
struct InkReach {
    double side = 0, end = 0;
};
InkReach barInkReach(const state::Design& design) {
    const double units = SettingsModule::thePointFac * SettingsModule::theScale / 1000;  // per micrometre
    const double grip = design.options.OverprintChecked == 1 ? 0.0 : double(design.adjust.GripAmountMM) * units;
    const double widening = double(design.adjust.BarWidAdj + design.adjust.DevComp) * units + grip;
    return {widening > 0 ? widening / 2 : 0.0, grip > 0 ? grip / 2 : 0.0};
}

// Steps 5 to 10, common to the four layouts: gauge room and bearer room, the
// margins, the text sizing and the whole width. A symbol without quiet zones
// (an ITF add-on drawn alone), or without room above or below its bars, gets
// margins as wide as its widened bars reach past the bearer rooms, or its box
// cut their ink off; any quiet zone holds that already. An add-on painted beside its main symbol
// stands inside the main symbol's box.
int64_t finish(Drawing::Pass& pass) {
    myBearerCalc(pass);
    if (pass.theAddonState == 0) {
        // The bearer bars' rooms hold the bars' ink as far as they go.
        const InkReach reach = barInkReach(pass.given());
        Layout& l = pass.layout;
        l.qzLeft = std::max(l.qzLeft, reach.side - l.bbLeft);
        l.qzRight = std::max(l.qzRight, reach.side - l.bbRight);
        l.qzTop = std::max(l.qzTop, reach.end - l.bbTop);
        l.qzBottom = std::max(l.qzBottom, reach.end - l.bbBottom);
    }
    if (pass.theAddonState != 0) pass.layout.margins.at(3) = pass.layout.qzRight;
    return myWidthFinish(pass);
}

bool isPharmacode(const std::string& name) { return state::code32(state::variantOf(name)); }

bool isFullASCII(const std::string& name) { return state::fullASCII(state::variantOf(name)); }

// The side zones of the current symbol from the quiet-zone table, in drawing
// units, before the extra quiet zone: modules of X (not less than the entry's
// least width) magnified, or millimetres at any size.
struct Sides {
    double left = 0, right = 0;
    const QuietZones* zones = nullptr;  // never null once made
};

Sides sidesOf(const Drawing::Pass& pass, int64_t family, int64_t subType, double x) {
    const state::Design& design = pass.given();
    Sides s;
    s.zones = &myQuietZonesOf(family, subType, design.code.CodeTypeName, pass.theAddonState != 0);
    const QuietZones& z = *s.zones;
    if (z.unit == QZUnit::FixedMillimetres) {
        s.left = z.left * SettingsModule::thePointFac * SettingsModule::theScale;
        s.right = z.right * SettingsModule::thePointFac * SettingsModule::theScale;
    } else if (z.leastPoints > 0) {
        s.left = std::max(z.left * x, z.leastPoints) * magScale(pass);
        s.right = std::max(z.right * x, z.leastPoints) * magScale(pass);
    } else {
        s.left = z.left * x * magScale(pass);
        s.right = z.right * x * magScale(pass);
    }
    return s;
}

// Adds the extra quiet zone e to the sides of a symbol that takes it, then an
// add-on's own zone at the right.
void applySides(Drawing::Pass& pass, const Sides& s, double e, double x) {
    pass.layout.qzLeft = s.left;
    pass.layout.qzRight = s.right;
    if (s.zones->extra) {
        pass.layout.qzLeft += e;
        pass.layout.qzRight += e;
    }
    if (s.zones->addonRight > 0) pass.layout.qzRight += s.zones->addonRight * x * magScale(pass);
}

}  // namespace

int64_t layoutCodabar(Drawing::Pass& pass, int64_t family, int64_t subType) {
    const state::Design& design = pass.given();
    return fw::guard(
        "BarPatternModule", "myWidthNine",
        [&]() -> int64_t {
            const double x = xOfTable(res::_x_barpatternsCodabar::barpatternsCodabar());
            pass.layout.xDimension = x;
            const double m = magScale(pass), r = design.size.ratio;
            const double e = double(design.options.XtraQZ) * x * m;
            pass.layout.codeData = pass.data;
            const std::vector<char32_t> cps = fw::ToCodePoints(pass.layout.codeData);
            const auto L = static_cast<int64_t>(cps.size());
            int64_t c = 0;  // characters with three wide elements
            for (char32_t ch : cps)
                if (fw::InStr(pass.validChars, fw::FromCodePoints({ch})) > 12) ++c;
            applySides(pass, sidesOf(pass, family, subType, x), e, x);
            pass.layout.qzTop = pass.layout.qzBottom = 0;
            if (L >= 2) {
                pass.layout.barWidth =
                    static_cast<float>((double(L - c) * (5 + 2 * r) + double(c) * (4 + 3 * r) + double(L - 1)) * x * m);
            } else {
                pass.layout.barWidth = static_cast<float>(((2 * r + 5) * 2 + (r - 1) * 2) * x + 1);
            }
            return finish(pass);
        },
        int64_t{0});
}

int64_t layoutCode39(Drawing::Pass& pass, int64_t family, int64_t subType) {
    const state::Design& design = pass.given();
    return fw::guard(
        "BarPatternModule", "myWidthFive",
        [&]() -> int64_t {
            const double x = xOfTable(res::_x_barpatternsc39::barpatternsc39());
            pass.layout.xDimension = x;
            const double m = magScale(pass), r = design.size.ratio;
            const double e = double(design.options.XtraQZ) * x * m;
            pass.layout.codeData = pass.data;
            if (isPharmacode(design.code.CodeTypeName)) pass.layout.codeData = CheckSums::myPARAFconvert(pass.data);
            if (isFullASCII(design.code.CodeTypeName))
                pass.layout.codeData = FullASCIIModule::myC39FullASCIIOf(
                    state::fullASCIIConversion(state::variantOf(design.code.CodeTypeName)), pass.data,
                    pass.inputs().c39DelPair);
            const double L = double(fw::Len(pass.layout.codeData));
            applySides(pass, sidesOf(pass, family, subType, x), e, x);
            pass.layout.qzTop = pass.layout.qzBottom = 0;
            pass.layout.barWidth = static_cast<float>(((L + 2) * (7 + 3 * r) - 1) * x * m);
            return finish(pass);
        },
        int64_t{0});
}

int64_t layoutCode128(Drawing::Pass& pass, int64_t family, int64_t subType) {
    const state::Design& design = pass.given();
    return fw::guard(
        "BarPatternModule", "myWidthSeven",
        [&]() -> int64_t {
            const double x = xOfTable(res::_x_barpatternsC128::barpatternsC128());
            pass.layout.xDimension = x;
            const double m = magScale(pass);
            const double e = double(design.options.XtraQZ) * x * m;
            const std::string* record = pass.batchRecord ? &pass.data : nullptr;
            const int64_t w = myC128Prepare({design, pass.inputs().c128ValueList}, pass.layout, pass.data, pass.free128,
                                            record, &pass.code128);
            // No margin above or below a Code 128 symbol, also for data without a
            // Code 128 form (laid out as nothing, no picture made): the height
            // worked out over the whole layout must not take the symbol shown before.
            pass.layout.qzTop = pass.layout.qzBottom = 0;
            if (w == 0) return int64_t{0};
            applySides(pass, sidesOf(pass, family, subType, x), e, x);
            pass.layout.barWidth = static_cast<float>((11 * double(w) + 2) * x * m);
            return finish(pass);
        },
        int64_t{0});
}

int64_t layoutITF(Drawing::Pass& pass, int64_t family, int64_t subType) {
    const state::Design& design = pass.given();
    return fw::guard(
        "BarPatternModule", "myWidthTwo",
        [&]() -> int64_t {
            const double x = xOfTable(res::_x_barpatternsITF::barpatternsITF());
            pass.layout.xDimension = x;
            const double m = magScale(pass), r = design.size.ratio;
            const double e = double(design.options.XtraQZ) * x * m;
            const double pf = SettingsModule::thePointFac;
            pass.layout.codeData = pass.data;
            auto W = [&](double k) { return (k * (3 + 2 * r) + 6 + r) * x * m; };
            const std::string& name = design.code.CodeTypeName;
            const std::string selector = fw::Str(family) + "," + fw::Str(subType);
            pass.layout.qzTop = pass.layout.qzBottom = 0;
            if (selector == "2,1") {
                applySides(pass, sidesOf(pass, family, subType, x), e, x);
                pass.layout.barWidth = static_cast<float>(W(double(fw::Len(pass.data))));
            } else if (selector == "2,2") {
                applySides(pass, sidesOf(pass, family, subType, x), e, x);
                double& offset = pass.layout.addonOffset;
                offset = pass.inputs().offsetX * m + W(double(fw::Len(pass.data))) + 13.9 * pf * m;
                if (state::variantOf(name) == state::Variant::ITF14Plus4Corvash) offset += 9.6 * pf * m;
                pass.layout.barWidth = static_cast<float>(offset + W(double(fw::Len(pass.addonData))));
            } else {
                // No ITF layout for this sub-type: nothing is laid out.
                return int64_t{0};
            }
            return finish(pass);
        },
        int64_t{0});
}

double myAddonLeftMargin(const Drawing::Pass& pass) {
    const Layout& layout = pass.layout;
    double alm = layout.addonOffset + layout.qzLeft + layout.bbLeft;
    if (pass.variant() == state::Variant::ITF14Plus6Wide)
        alm += 6.7 * SettingsModule::thePointFac * SettingsModule::theScale;
    return alm;
}

}  // namespace BarPatternModule
