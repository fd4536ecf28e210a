// The layout and drawing state that the layouts and the makers share, the
// bearer-bar step and the nominal-height values of the layouts.

#include "symbols/linear/BarPatternModule.h"

#include <cmath>

#include "framework/core.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "state/Families.h"
#include "symbols/linear/QuietZones.h"
#include "state/CodeVariants.h"

namespace BarPatternModule {

fw::Graphics* g_g = nullptr;
std::shared_ptr<fw::Picture> theSurfacePic;
std::string theFree128String;
std::string theFreeISBNString;

bool drawsPreview(const fw::Graphics& g, const fw::Graphics* display, bool batchRecord) {
    return &g != display || (thePreviewShown && !batchRecord);
}

namespace {

// SettingsModule.thePointFac and SettingsModule.theScale: fixed at start-up to
// these values; the layouts' constants below are defined by them.
constexpr double kPointFac = 72.0 / 25.4;
constexpr double kScale = 2.0;
constexpr double kP = kPointFac * kScale;  // drawing units per millimetre at any magnification

}  // namespace

BearerRooms myBearerRooms(const BearerInputs& in) {
    return fw::guard(
        "BarPatternModule", "myBearerCalc",
        [&] {
        BearerRooms r;
        // Height gauges stand beside the quiet zones, in the add-on pass too.
        if (in.hGauges == 1) r.gaugeRoom = 3 * kP;

        const bool itfWide = state::variantOf(in.codeTypeName) == state::Variant::ITFAddon6Wide;
        if (in.bearerBars == 0 || (in.addonState != 0 && !itfWide)) return r;

        auto all = [&](double w) { r.top = r.bottom = r.left = r.right = w; };
        const double w = in.bearAdj * kP;
        const bool brovik = state::variantOf(in.codeTypeName) == state::Variant::BrovikSSCC18C2;
        switch (in.bearerBars) {
            case 1:
                all(w);
                if (state::variantOf(in.codeTypeName) == state::Variant::Quastel7) all(2.1 * kP);
                if (brovik) all(1.2 * kP);
                break;
            case 2:
                all(w);
                if (state::variantOf(in.codeTypeName) == state::Variant::Telmor7a ||
                    state::variantOf(in.codeTypeName) == state::Variant::Telmor7b ||
                    state::variantOf(in.codeTypeName) == state::Variant::Telmor8a)
                    all((in.mag <= 100 ? 0.4 : 1.0) * kP);
                if (state::variantOf(in.codeTypeName) == state::Variant::EAN13Ostrel) all(3 * kP);
                if (state::variantOf(in.codeTypeName) == state::Variant::EAN8Fenwold ||
                    state::variantOf(in.codeTypeName) == state::Variant::EAN13Fenwold)
                    all((in.mag <= 100 ? 0.5 : 1.0) * kP);
                if (brovik) all(1.2 * kP);
                break;
            case 3: {
                // Horizontal rules of one wide element (2.5 modules without a ratio).
                const double ratio = in.ratio != 0 ? in.ratio : 2.5;
                r.top = r.bottom = ratio * in.xDimension * in.mag / 100 * kScale;
                break;
            }
            default:
                break;
        }
        return r;
        },
        BearerRooms{});
}

void myBearerCalc(Layout& layout, const BearerInputs& in) {
    fw::guard("BarPatternModule", "myBearerCalc", [&] {
        const BearerRooms r = myBearerRooms(in);
        layout.qzLeft += r.gaugeRoom;
        layout.qzRight += r.gaugeRoom;
        layout.bbTop = r.top;
        layout.bbBottom = r.bottom;
        layout.bbLeft = r.left;
        layout.bbRight = r.right;
    });
}

NominalHeight myNominalHeight(double mag, double heightMM, double qzTop, double qzBottom, bool addonPass) {
    return fw::guard(
        "BarPatternModule", "myHeightFactor",
        [&] {
        NominalHeight h;
        h.barBoxHeight = heightMM * kPointFac;
        h.codeBoxHeight = h.barBoxHeight + (qzTop + qzBottom) / kScale;  // no bearer rooms
        if (!addonPass && mag != 0) {
            h.minHeightFactor = (h.codeBoxHeight - h.barBoxHeight) / kPointFac / (mag / 100);
            h.factorSet = true;
        }
        return h;
        },
        NominalHeight{});
}

void mySetNominalLayout(Layout& layout, const std::string& data) {
    fw::guard("BarPatternModule", "myHeightFactor", [&] {
        layout.xDimension = kNominalXDimension;
        layout.codeData = data;
        layout.qzLeft = kNominalQZLeft;
        layout.qzRight = kNominalQZRight;
        layout.bbTop = layout.bbBottom = layout.bbLeft = layout.bbRight = 0;
        layout.margins.at(1) = layout.qzLeft;
        layout.margins.at(2) = layout.qzRight;
    });
}

void myFitScroll(ScrollRange& bar, double size, double room, double page) {
    if (size > room) {
        bar.Maximum = int64_t(std::trunc((size - room) / 2));
        bar.Minimum = -bar.Maximum;
        bar.PageStep = int64_t(std::trunc(page));
    } else {
        bar.Maximum = 0;
        bar.Minimum = 0;
    }
    bar.clampValue();
}

void myScrollAxis2D(ScrollRange& bar, double box, double room, int64_t& offset) {
    const int64_t whole = int64_t(std::trunc(box));
    if (box > room) {
        const int64_t half = int64_t(std::trunc((double(whole) - room) / 2));
        if (bar.Value > 0) {
            bar.Minimum = -half;
            if (half >= bar.Value) bar.Maximum = half;
        } else {
            bar.Maximum = half;
            if (bar.Value >= -half) bar.Minimum = -half;
        }
    } else {
        bar.Maximum = 0;
        bar.Minimum = 0;
        bar.Value = 0;
        offset = bar.Value;
    }
}

}  // namespace BarPatternModule
