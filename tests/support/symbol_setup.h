#pragma once
// One way for tests and benchmarks to put the engine into the state of a drawn
// linear symbol: the start-up constants, the factory colour table, a code type
// chosen by its code-table name, the data and add-on, the print options, and the
// drawing passes the dispatcher runs (the add-on pass first, then the main pass,
// the add-on picture placed beside the symbol as the preview does). No prefs,
// no windows: the tables are read from the built-in resources.
//
// Header-only so the benchmarks can use it without linking the test support.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/color.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "resources/ResourceText.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "render/Pass.h"
#include "update/UpdateModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/makers/EANMaker.h"
#include "render/layouts/LayoutDispatcher.h"
#include "render/VectorModule.h"
#include "render/Dispatcher.h"
#include "verify/Verify.h"

namespace vrxtest {

// ---- the tables ----

// A code-table row: the family and sub-type of the symbol and of its add-on.
struct CodeType {
    std::string name;
    int64_t family = 0, sub = 0;
    std::string addonName;  // "" for a code type without an add-on
    int64_t addonFamily = 0, addonSub = 0;
};

// The code-table row of that name; the last one of that name wins, as in a load.
inline std::optional<CodeType> codeTypeNamed(const std::string& name) {
    std::optional<CodeType> found;
    for (const std::string& line : fw::SplitB(res::_x_CodeDat::CodeDat(), "\r")) {
        if (fw::NthFieldB(line, "\t", 2) != name) continue;
        CodeType t;
        t.name = name;
        t.family = fw::ValInt(fw::NthFieldB(line, "\t", 1));
        t.sub = fw::ValInt(fw::NthFieldB(line, "\t", 45));
        t.addonName = fw::NthFieldB(line, "\t", 44);
        t.addonFamily = fw::ValInt(fw::NthFieldB(line, "\t", 43));
        t.addonSub = fw::ValInt(fw::NthFieldB(line, "\t", 46));
        if (t.addonName.empty()) t.addonFamily = t.addonSub = 0;
        found = t;
    }
    return found;
}

// The characters a family allows; the last line of the family wins.
inline std::string validCharsOf(int64_t family) {
    std::string found;
    for (const std::string& line : fw::SplitB(res::_x_validChars::validChars(), "\r"))
        if (fw::NthFieldB(line, "\t", 1) == fw::Str(family)) found = fw::NthFieldB(line, "\t", 2);
    return found;
}

// ---- the state ----

// The constants start-up sets before anything is drawn.
inline void engineConstants() {
    SettingsModule::thePointFac = 72.0 / 25.4;
    SettingsModule::theScale = 2;
    SettingsModule::theSP = "|";
    HRCModule::thePictScale = 2;
    Module1::theCR = "\r";
    Module1::theSep = "\t";
}

// The factory colour table: bars Black, background White.
inline void factoryColours() {
    auto& a = Module1::CMYKArray;
    a.Redim(5, 8);
    const char* rows[6][6] = {{"0", "0", "0", "0", "1", "Black"},   {"0", "0", "0", "0", "0", "White"},
                              {"0", "0", "0", "0", "0", "None"},    {"0", "1", "0", "0", "0", "Cyan"},
                              {"0", "0", "1", "0", "0", "Magenta"}, {"0", "0", "0", "1", "0", "Yellow"}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) a.at(r, c) = rows[r][c];
    Module1::CurrentBarColorRow = 0;
    Module1::CurrentBGColorRow = 1;
}

// What a print of the symbol may change.
struct SymbolOptions {
    double mag = 100;          // magnification, per cent
    int64_t bearer = 0;        // bearer bars: 0 none, 2 the enclosing box
    double bearerWidth = 4.8;  // millimetres, while bearer bars are on
    int64_t reduction = 0;     // bar width reduction, micrometres
};

// The state every symbol starts from: start-up constants, factory colours, the
// nominal height, no marks, no short bars, no extra quiet zone, and the options.
inline void plainState(const SymbolOptions& o = {}) {
    engineConstants();
    Module1::mag = o.mag;
    Module1::myheight = 22.85;
    Module1::BarHeightSelected = true;
    Module1::AddonMinChars = 0;
    Module1::BearerBars = o.bearer;
    Module1::BarWidAdj = o.reduction;
    Module1::LMI = 0;
    Module1::ShortGuardBars = 0;
    Module1::ShortCentreBars = 0;
    Module1::ShortAddon = 0;
    Module1::Hguages = 0;
    Module1::myBarColor = fw::colors::Black;
    Module1::MyBGColor = fw::colors::White;
    factoryColours();
    APP::BearAdj = o.bearer ? o.bearerWidth : 0;
    APP::XtraQZ = 0;
    Drawing::thePass.theUvSB = true;
}

// Hands the pass the design as it stands now and what the session holds
// beside it, as an asker hands a pass as it begins: the layouts and makers a
// test calls on the pass draw that design.
inline void handTheDesign(Drawing::Pass& pass = Drawing::thePass) {
    pass.start = std::make_shared<const Drawing::PassStart>(verify::passStartNow());
    pass.rows = pass.inputs().rows;
    pass.profile = pass.inputs().profile;
}
// The pass drawn last, handed the design as it stands now: for a test that
// sets the design up and then calls a layout, a maker or a writer on it.
inline Drawing::Pass& handed(Drawing::Pass& pass = Drawing::thePass) {
    handTheDesign(pass);
    return pass;
}

// Makes the code type of that name the current one (family, sub-type, name).
// False when the code table has no such row.
inline bool selectCodeType(const std::string& name) {
    const auto t = codeTypeNamed(name);
    if (!t) return false;
    Module1::CodeTypeNumber = t->family;
    Module1::SubTypeNumber = t->sub;
    Module1::CodeTypeName = name;
    return true;
}

// The current symbol of one pass: its code type, data, allowed characters and
// whether the pass is the add-on pass (1) or the main pass (0), as a maker is
// handed it and as the verification asks for a pass.
inline void setPass(int64_t family, int64_t sub, const std::string& name, const std::string& data,
                    int64_t addonState = 0) {
    Module1::CodeTypeNumber = family;
    Module1::SubTypeNumber = sub;
    Module1::CodeTypeName = name;
    Drawing::thePass.theAddonState = addonState;
    Drawing::thePass.data = data;
    Drawing::thePass.validChars = validCharsOf(family);
    // What the writers take of the design, as a pass takes it when it begins.
    handTheDesign();
    Drawing::thePass.design = Drawing::designOfThePass(Drawing::thePass.started());
}

// The main pass of the code type of that name with that data, set but not drawn.
// False when the code table has no such row.
inline bool setSymbol(const std::string& codeType, const std::string& data) {
    const auto t = codeTypeNamed(codeType);
    if (!t) return false;
    setPass(t->family, t->sub, codeType, data, 0);
    return true;
}

// One module of the current magnification in drawing units.
inline double drawingModule() { return Drawing::thePass.layout.xDimension * Module1::mag / 100 * 2; }

// Lays the current symbol out and makes its working bitmap, with room below the
// bars for the guard bars' extension. The bitmap's width, 0 when nothing is laid out.
inline int64_t layOut() {
    using namespace BarPatternModule;
    handTheDesign();
    const int64_t w = myWidthCalc(Drawing::thePass, Module1::CodeTypeNumber, Module1::SubTypeNumber);
    if (w <= 0) return 0;
    Drawing::thePass.theOSpict = fw::Picture::create(
        w, static_cast<int64_t>(std::trunc(Drawing::thePass.layout.codeBoxHeight * 2 + 12 * drawingModule())), 32);
    return w;
}

// One drawing pass as the dispatcher runs it: layout, working bitmap, maker.
inline bool drawPass(fw::Graphics& display, int64_t family, int64_t sub, const std::string& data,
                     const std::string& name, int64_t addonState = 0) {
    setPass(family, sub, name, data, addonState);
    if (layOut() <= 0) return false;
    return BarPatternModule::makeEAN(display, Drawing::thePass, family, sub);
}

// The symbol of that code type drawn as the program draws it: the add-on pass
// first (when there is an add-on), the main pass, the add-on picture beside the
// symbol, and the symbol's bitmap as the preview. The state is set with
// plainState(options) first. False when the code type is unknown, has no add-on
// for the add-on given, or a pass draws nothing.
inline bool drawSymbol(const std::string& codeType, const std::string& data, const std::string& addon = "",
                       const SymbolOptions& options = {}) {
    using namespace BarPatternModule;
    plainState(options);
    const auto t = codeTypeNamed(codeType);
    if (!t) return false;
    auto display = fw::Picture::create(600, 400, 32);
    fw::PicturePtr addonPict;
    double addonModule = 0;
    if (!addon.empty()) {
        if (t->addonName.empty()) return false;
        Drawing::thePass.pictures = {};
        Module1::AddonMinChars = -1;
        if (!drawPass(display->graphics(), t->addonFamily, t->addonSub, addon, t->addonName, 1)) return false;
        addonPict = Drawing::thePass.pictures.addon;
        if (!addonPict) return false;
        addonModule = drawingModule();
        Module1::AddonMinChars = static_cast<int64_t>(addon.size());
    }
    if (!drawPass(display->graphics(), t->family, t->sub, data, codeType, 0)) return false;
    if (addonPict) {
        auto& og = Drawing::thePass.theOSpict->graphics();
        og.DrawPicture(*addonPict,
                       Drawing::thePass.layout.qzLeft + Drawing::thePass.layout.bbLeft +
                           Drawing::thePass.layout.addonOffset - addonModule,
                       Drawing::thePass.layout.qzTop);
    }
    Drawing::thePass.previewBox = {Drawing::thePass.theOSpict->Width(), Drawing::thePass.theOSpict->Height()};
    // The buffers hold this data's symbol now, as after a verified drawing pass:
    // saves and exports write only such a symbol.
    verify::theLastPass = verify::PassResult::Drawn;
    Drawing::theLastOutcome = Drawing::Outcome::Drawn;
    return true;
}

}  // namespace vrxtest
