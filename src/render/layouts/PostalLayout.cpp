// The layout of the postal symbols: Intelligent Mail, POSTNET and PLANET
// (family 6) and the 4-state customer code (family 10). The width is the span
// of the bars the maker will draw, at the current magnification, with the
// maker's own quiet zones, gauge room and bearer room: nothing of the symbol
// lies beyond the code box at any size.

#include <cmath>

#include "render/PassPictures.h"
#include "framework/core.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/layouts/LayoutDispatcher.h"
#include "render/layouts/PostalLayout.h"
#include "symbols/linear/CheckSums.h"
#include "render/makers/PostalBars.h"
#include "symbols/linear/QuietZones.h"

namespace BarPatternModule {

namespace {

constexpr double kPitch = 1.15454;   // millimetres at 100 %

struct PostalForm {
    int64_t bars = 0;
    double barMM = 0.505;            // bar width
    double sideMM = 0, topMM = 0;    // quiet zones (the table's)
    double heightMM = 0;             // the tallest bar's reach below the top quiet zone
};

PostalForm formOf(const Drawing::Pass& pass, int64_t family) {
    PostalForm f;
    // The zones of the form drawn: POSTNET's for POSTNET, PLANET and the
    // add-on of an Intelligent Mail symbol.
    const QuietZones& z =
        myQuietZonesOf(family, 0, Module1::CodeTypeName, pass.theAddonState != 0);
    f.sideMM = z.left;
    f.topMM = z.top;
    if (family == family::FourState) {
        const std::string kept = myBase36Filter(pass.data);
        theCodeData = kept + CheckSums::Mod36_1(kept);
        f.bars = 4 * fw::LenB(theCodeData) + 2;
        f.heightMM = 5.03;
    } else if (fw::eq(Module1::CodeTypeName, "POSTNET") || fw::eq(Module1::CodeTypeName, "PLANET") ||
               pass.theAddonState != 0) {
        const std::string digits = myBase10Filter(pass.data);
        theCodeData = digits + CheckSums::Mod10_4(digits);
        f.bars = 5 * fw::LenB(theCodeData) + 2;
        f.barMM = 0.508;
        f.heightMM = 3.175;
    } else {
        theCodeData = pass.data;
        f.bars = 65;
        f.heightMM = 4.41;
    }
    return f;
}

int64_t fourStateLayout(Drawing::Pass& pass, int64_t family) {
    const double S = SettingsModule::theScale, pf = SettingsModule::thePointFac, m = Module1::mag;
    const PostalForm f = formOf(pass, family);
    theXDimension = f.barMM * pf;
    const double side = f.sideMM * m / 100 * S * pf, top = f.topMM * m / 100 * S * pf;
    theQZLeft = theQZRight = side;
    theQZTop = theQZBottom = top;
    theBarWidth = float((double(f.bars - 1) * kPitch * pf + theXDimension) * m / 100 * S);
    // Gauges widen the side quiet zones; bearer types other than 1 to 3 (the
    // code table's -1 where none are offered) leave no bearer room.
    myBearerCalc();
    theMargins.at(1) = theQZLeft;
    theMargins.at(2) = theQZRight;
    if (pass.theAddonState != 0) theMargins.at(3) = theQZRight;
    pass.vector.theVQZLeft = theQZLeft;
    pass.vector.theVQZRight = theQZRight;
    // The bar box holds the tallest bar whatever height is set.
    const double height = std::max(Module1::myheight, f.heightMM * m / 100);
    HRCModule::myHRCsize(double(theBarWidth), theQZLeft, theQZRight, theQZTop, theQZBottom, height,
                         pass.data);
    theCodeWidth = float(double(theBarWidth) + theQZLeft + theQZRight + theBBLeft + theBBRight);
    return int64_t(std::trunc(double(theCodeWidth)));
}

}  // namespace

int64_t myWidthSix(Drawing::Pass& pass, int64_t family, int64_t subType) {
    (void)subType;
    return fw::guard("BarPatternModule", "myWidthSix", [&] { return fourStateLayout(pass, family); },
                     int64_t(0));
}

int64_t myWidthTen(Drawing::Pass& pass, int64_t family, int64_t subType) {
    (void)subType;
    return fw::guard("BarPatternModule", "myWidthTen", [&] { return fourStateLayout(pass, family); },
                     int64_t(0));
}

}  // namespace BarPatternModule
