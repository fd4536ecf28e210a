// Weak stand-ins for the routines of other modules that a code-type load calls.
// Each does the least the load needs; the module's own definition replaces it.

#include "state/CodeParamsNeighbours.h"

#include "framework/core.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"

namespace HRCModule {

VRX_STAND_IN bool myHideHRC(const std::string& name) {
    return fw::guard<bool>("HRCModule", "myHideHRC", [&] { return fw::eq(name, "Code 128 Subset A"); }, false);
}

VRX_STAND_IN std::string myHRCparser(int64_t family, const std::string& name) {
    const std::string famText = fw::Str(family);
    for (const std::string& line : fw::SplitB(Module1::HRCDataVar, Module1::theCR.empty() ? "\r" : Module1::theCR)) {
        const std::string sep = Module1::theSep.empty() ? "\t" : Module1::theSep;
        if (fw::eq(fw::NthFieldB(line, sep, 1), famText) && fw::eq(fw::NthFieldB(line, sep, 4), name)) return line;
    }
    return {};
}

VRX_STAND_IN std::string myHRCfontCheck(const std::string& line) {
    if (line.empty()) return {};
    const std::string sep = Module1::theSep.empty() ? "\t" : Module1::theSep;
    const int64_t pieces = fw::ValInt(fw::NthFieldB(line, sep, 9));
    std::string missing;
    const auto& fa = SettingsModule::theFontArray;
    for (int64_t i = 1; i <= pieces; ++i) {
        const std::string font = fw::NthFieldB(line, sep, 9 * i + 12);
        const std::string real = SettingsModule::myNameParser(font, "REAL");
        bool found = false;
        for (int64_t r = 1; r <= fa.Ubound1() && !found; ++r)
            found = fw::eq(fa.at(r, 1), real) || fw::eq(fa.at(r, 3), real) || fw::eq(fa.at(r, 5), real);
        if (!found) missing += (missing.empty() ? "" : ",") + font;
    }
    return missing;
}

VRX_STAND_IN void myEnableET(bool enable) {
    fw::Window& w3 = codeparams::windows().Window3();
    for (const char* n : {"ETCheck", "ET2Check", "Text1Field", "Text2Field", "Size1EditField", "Size2EditField",
                          "Offset1x", "Offset1y", "Offset2x", "Offset2y", "TextFontMenu1", "TextFontMenu2",
                          "ETStylesMenu1", "ETStylesMenu2", "RadioButton1", "RadioButton2", "RadioButton3",
                          "RadioButton4", "RadioButton5", "RadioButton7", "RadioButton9", "RadioButton10"})
        if (fw::Control* c = w3.findControl(n)) c->setEnabled(enable);
}

}  // namespace HRCModule

namespace BarPatternModule {

// Without the layout: the symbol box is the bars alone.
VRX_STAND_IN void myHeightFactor(double mag, double barHeightMM) {
    (void)mag;
    CodeBoxHeight = barHeightMM * SettingsModule::thePointFac;
}

}  // namespace BarPatternModule

namespace datamatrixModule {
VRX_STAND_IN bool myPreEncodeDM(double& secondSize, double& firstSize) {
    (void)secondSize;
    (void)firstSize;
    return false;
}
}  // namespace datamatrixModule

namespace QRModule {
VRX_STAND_IN bool PreEncoder(const std::string& data, int64_t unused) {
    (void)data;
    (void)unused;
    return true;
}
}  // namespace QRModule

namespace qrModuleTKD {
VRX_STAND_IN int64_t myVersionMatrixConversion(int64_t n, const std::string& mode) {
    if (fw::eq(mode, "Matrix")) return 4 * n + 17;
    if (fw::eq(mode, "Version")) return (n - 17) / 4;
    return 0;
}
}  // namespace qrModuleTKD
