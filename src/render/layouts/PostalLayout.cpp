// The layout of the postal symbols: Intelligent Mail, POSTNET and PLANET
// (family 6) and the 4-state customer code (family 10). The width is the span
// of the bars the maker will draw, at the current magnification, with the
// maker's own quiet zones, gauge room and bearer room: nothing of the symbol
// lies beyond the code box at any size.

#include <cmath>

#include "render/Pass.h"
#include "framework/core.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/layouts/LayoutDispatcher.h"
#include "render/layouts/PostalLayout.h"
#include "symbols/linear/CheckSums.h"
#include "render/makers/PostalBars.h"
#include "symbols/linear/QuietZones.h"
#include "state/CodeVariants.h"

namespace BarPatternModule {

namespace {

constexpr double kPitch = 1.15454;  // millimetres at 100 %

struct PostalForm {
    int64_t bars = 0;
    double barMM = 0.505;          // bar width
    double sideMM = 0, topMM = 0;  // quiet zones (the table's)
    double heightMM = 0;           // the tallest bar's reach below the top quiet zone
};

// The 4-state customer code, or the Intelligent Mail family (Intelligent Mail,
// POSTNET and PLANET).
enum class Postal { IntelligentMail, FourState };

PostalForm formOf(Drawing::Pass& pass, int64_t family, Postal code) {
    const state::Design& design = pass.given();
    PostalForm f;
    // The zones of the form drawn: POSTNET's for POSTNET, PLANET and the
    // add-on of an Intelligent Mail symbol.
    const QuietZones& z = myQuietZonesOf(family, 0, design.code.CodeTypeName, pass.theAddonState != 0);
    f.sideMM = z.left;
    f.topMM = z.top;
    if (code == Postal::FourState) {
        const std::string kept = myBase36Filter(pass.data);
        pass.layout.codeData = kept + CheckSums::Mod36_1(kept);
        f.bars = 4 * fw::LenB(pass.layout.codeData) + 2;
        f.heightMM = 5.03;
    } else if (pass.variant() == state::Variant::POSTNET || pass.variant() == state::Variant::PLANET ||
               pass.theAddonState != 0) {
        const std::string digits = myBase10Filter(pass.data);
        pass.layout.codeData = digits + CheckSums::Mod10_4(digits);
        f.bars = 5 * fw::LenB(pass.layout.codeData) + 2;
        f.barMM = 0.508;
        f.heightMM = 3.175;
    } else {
        pass.layout.codeData = pass.data;
        f.bars = 65;
        f.heightMM = 4.41;
    }
    return f;
}

int64_t fourStateLayout(Drawing::Pass& pass, int64_t family, Postal code) {
    const state::Design& design = pass.given();
    const double S = SettingsModule::theScale, pf = SettingsModule::thePointFac, m = design.size.mag;
    const PostalForm f = formOf(pass, family, code);
    pass.layout.xDimension = f.barMM * pf;
    const double side = f.sideMM * m / 100 * S * pf, top = f.topMM * m / 100 * S * pf;
    pass.layout.qzLeft = pass.layout.qzRight = side;
    pass.layout.qzTop = pass.layout.qzBottom = top;
    pass.layout.barWidth = float((double(f.bars - 1) * kPitch * pf + pass.layout.xDimension) * m / 100 * S);
    // Gauges widen the side quiet zones; bearer types other than 1 to 3 (the
    // code table's -1 where none are offered) leave no bearer room.
    myBearerCalc(pass);
    pass.layout.margins.at(1) = pass.layout.qzLeft;
    pass.layout.margins.at(2) = pass.layout.qzRight;
    if (pass.theAddonState != 0) pass.layout.margins.at(3) = pass.layout.qzRight;
    pass.vector.theVQZLeft = pass.layout.qzLeft;
    pass.vector.theVQZRight = pass.layout.qzRight;
    // The bar box holds the tallest bar whatever height is set.
    const double height = std::max(BarPatternModule::heightMM(pass.layout, pass.given()), f.heightMM * m / 100);
    HRCModule::myHRCsize(pass, double(pass.layout.barWidth), pass.layout.qzLeft, pass.layout.qzRight, pass.layout.qzTop,
                         pass.layout.qzBottom, height, pass.data);
    pass.layout.codeWidth = float(double(pass.layout.barWidth) + pass.layout.qzLeft + pass.layout.qzRight +
                                  pass.layout.bbLeft + pass.layout.bbRight);
    return int64_t(std::trunc(double(pass.layout.codeWidth)));
}

}  // namespace

int64_t layoutIntelligentMail(Drawing::Pass& pass, int64_t family, int64_t subType) {
    (void)subType;
    const Postal code = Postal::IntelligentMail;
    return fw::guard("BarPatternModule", "myWidthSix", [&] { return fourStateLayout(pass, family, code); },
                     int64_t(0));
}

int64_t layoutFourState(Drawing::Pass& pass, int64_t family, int64_t subType) {
    (void)subType;
    const Postal code = Postal::FourState;
    return fw::guard("BarPatternModule", "myWidthTen", [&] { return fourStateLayout(pass, family, code); },
                     int64_t(0));
}

}  // namespace BarPatternModule
