// Layouts of the two-width and module-width linear families: Codabar (family 9),
// Code 39 (5), Code 128 and GS1-128 (7), ITF with ITF-14 and its add-ons (2).
// Each measures the symbol before its maker draws it: X, the characters or
// codewords drawn, the quiet zones, the bearer room, the margins and the width.

#include <cmath>
#include <string>

#include "framework/core.h"
#include "framework/text.h"
#include "resources/ResourceText.h"
#include "state/Module1.h"
#include "render/VectorModule.h"
#include "render/PassPictures.h"
#include "update/UpdateModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/gs1/DatabarModule.h"
#include "render/HRCModule.h"
#include "state/Module1.h"
#include "state/BatchWindowSnapshot.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/layouts/LayoutDispatcher.h"
#include "render/layouts/LinearLayouts.h"
#include "symbols/linear/CheckSums.h"
#include "symbols/linear/Code128.h"
#include "symbols/linear/FullASCIIModule.h"

namespace BarPatternModule {

namespace {

// X in points: field 2 of the table's last line, in millimetres.
double xOfTable(const std::string& table) {
    const int64_t n = fw::CountFieldsB(table, "\r");
    return fw::Val(fw::NthFieldB(fw::NthFieldB(table, "\r", n), "\t", 2)) * SettingsModule::thePointFac;
}

// m: drawing units per narrow element of X = 1 point.
double magScale() { return Module1::mag / 100 * SettingsModule::theScale; }

// Steps 5 to 10, common to the four layouts: gauge room and bearer room, the
// margins, the text sizing and the whole width.
int64_t finish() {
    myBearerCalc();
    if (Drawing::thePass.theAddonState != 0) theMargins.at(3) = theQZRight;
    return myWidthFinish();
}

bool isPharmacode(const std::string& name) {
    return fw::eq(name, "IMH") || fw::eq(name, "Code 32") || fw::eq(name, "Italian Pharmacode");
}

bool isFullASCII(const std::string& name) {
    return fw::eq(name, "Code 39  - Full ASCII A") || fw::eq(name, "Code 39  - Full ASCII N");
}

// Code 39 and Codabar: ten narrow elements, at least 2.54 points, magnified.
double tenX(double x) { return std::max(10 * x, 2.54) * magScale(); }

}  // namespace

int64_t myWidthNine(int64_t, int64_t) {
    return fw::guard("BarPatternModule", "myWidthNine", [&]() -> int64_t {
        const double x = xOfTable(res::_x_barpatternsCodabar::barpatternsCodabar());
        theXDimension = x;
        const double m = magScale(), r = Module1::ratio;
        const double e = double(state::theDesign.options.XtraQZ) * x * m;
        theCodeData = theBarCodeString;
        const std::vector<char32_t> cps = fw::ToCodePoints(theCodeData);
        const auto L = static_cast<int64_t>(cps.size());
        int64_t c = 0;   // characters with three wide elements
        for (char32_t ch : cps)
            if (fw::InStr(HRCModule::theValidChars, fw::FromCodePoints({ch})) > 12) ++c;
        theQZLeft = theQZRight = tenX(x) + e;
        theQZTop = theQZBottom = 0;
        if (L >= 2) {
            theBarWidth = static_cast<float>((double(L - c) * (5 + 2 * r) + double(c) * (4 + 3 * r) + double(L - 1)) * x * m);
        } else {
            theBarWidth = static_cast<float>(((2 * r + 5) * 2 + (r - 1) * 2) * x + 1);
        }
        return finish();
    }, int64_t{0});
}

int64_t myWidthFive(int64_t, int64_t) {
    return fw::guard("BarPatternModule", "myWidthFive", [&]() -> int64_t {
        const double x = xOfTable(res::_x_barpatternsc39::barpatternsc39());
        theXDimension = x;
        const double m = magScale(), r = Module1::ratio;
        const double e = double(state::theDesign.options.XtraQZ) * x * m;
        theCodeData = theBarCodeString;
        if (isPharmacode(Module1::CodeTypeName)) theCodeData = CheckSums::myPARAFconvert(theBarCodeString);
        if (isFullASCII(Module1::CodeTypeName)) theCodeData = FullASCIIModule::theC39FullASCIIData;
        const double L = double(fw::Len(theCodeData));
        theQZLeft = theQZRight = tenX(x) + e;
        theQZTop = theQZBottom = 0;
        theBarWidth = static_cast<float>(((L + 2) * (7 + 3 * r) - 1) * x * m);
        return finish();
    }, int64_t{0});
}

int64_t myWidthSeven(int64_t, int64_t) {
    return fw::guard("BarPatternModule", "myWidthSeven", [&]() -> int64_t {
        const double x = xOfTable(res::_x_barpatternsC128::barpatternsC128());
        theXDimension = x;
        const double m = magScale();
        const double e = double(state::theDesign.options.XtraQZ) * x * m;
        const int64_t w = myC128Prepare(theBatchWindow.BatchProcessing ? &theBarCodeString : nullptr);
        // No margin above or below a Code 128 symbol, also for data without a
        // Code 128 form (laid out as nothing, no picture made): the height
        // worked out over the whole layout must not take the symbol shown before.
        theQZTop = theQZBottom = 0;
        if (w == 0) return int64_t{0};
        theQZLeft = theQZRight = 10 * x * m;
        if (fw::eq(Module1::CodeTypeName, "AI (2)14(2)n  -  Varnick"))
            theQZLeft = theQZRight = 15 * SettingsModule::thePointFac * SettingsModule::theScale;
        theQZLeft += e;
        theQZRight += e;
        theBarWidth = static_cast<float>((11 * double(w) + 2) * x * m);
        return finish();
    }, int64_t{0});
}

int64_t myWidthTwo(int64_t family, int64_t subType) {
    return fw::guard("BarPatternModule", "myWidthTwo", [&]() -> int64_t {
        const double x = xOfTable(res::_x_barpatternsITF::barpatternsITF());
        theXDimension = x;
        const double m = magScale(), r = Module1::ratio;
        const double e = double(state::theDesign.options.XtraQZ) * x * m;
        const double pf = SettingsModule::thePointFac;
        theCodeData = theBarCodeString;
        auto W = [&](double k) { return (k * (3 + 2 * r) + 6 + r) * x * m; };
        const std::string& name = Module1::CodeTypeName;
        const double lmiQZ = double(theLMIval) / 1.016 * x * m;
        const std::string selector = fw::Str(family) + "," + fw::Str(subType);
        theQZTop = theQZBottom = 0;
        if (selector == "2,1") {
            if (fw::eq(name, "ITF-Addon 2") || fw::eq(name, "ITF-Addon 4") || fw::eq(name, "ITF-Addon 6")) {
                theQZLeft = theQZRight = 0;
            } else if (fw::eq(name, "ITF-Addon 6 Wide")) {
                theQZLeft = theQZRight = 6.7 * x * m;
            } else {
                const double q = fw::eq(name, "ITF-14 Merrow Pashby") ? 12 * x * m : lmiQZ;
                theQZLeft = theQZRight = q + e;
            }
            theBarWidth = static_cast<float>(W(double(fw::Len(theBarCodeString))));
        } else if (selector == "2,2") {
            theQZLeft = theQZRight = lmiQZ + e;
            if (fw::eq(name, "ITF-14 + 6 Wide")) theQZRight += 6.7 * x * m;
            SettingsModule::offsetX_d =
                SettingsModule::offsetX * m + W(double(fw::Len(theBarCodeString))) + 13.9 * pf * m;
            if (fw::eq(name, "ITF-14 + 4 Corvash")) SettingsModule::offsetX_d += 9.6 * pf * m;
            theBarWidth = static_cast<float>(SettingsModule::offsetX_d + W(double(fw::Len(theAddonString))));
        } else {
            // No ITF layout for this sub-type: nothing is laid out.
            return int64_t{0};
        }
        return finish();
    }, int64_t{0});
}

double myAddonLeftMargin() {
    double alm = SettingsModule::offsetX_d + theQZLeft + theBBLeft;
    if (fw::eq(Module1::CodeTypeName, "ITF-14 + 6 Wide"))
        alm += 6.7 * SettingsModule::thePointFac * SettingsModule::theScale;
    return alm;
}

}  // namespace BarPatternModule
