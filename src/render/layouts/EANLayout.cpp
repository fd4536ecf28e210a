// Layout of the EAN-family symbols: EAN-13, EAN-8 and the add-ons alone (family
// 1), ISBN (3), UPC-A and UPC-E (4) and ISSN (8), each with or without a 2- or
// 5-digit add-on. One algorithm; the families differ only in their rows.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "resources/ResourceText.h"
#include "state/Families.h"
#include "state/CodeVariants.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/layouts/EANLayout.h"
#include "render/layouts/LayoutDispatcher.h"
#include "symbols/linear/QuietZones.h"
#include "symbols/linear/BarPatternModule_ISBN.h"
#include "render/Pass.h"
#include "render/PostScriptFragments.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"

namespace BarPatternModule {

// The EAN pattern table's check (below); the maker asks it too.
bool myEANTableSound();

namespace {

constexpr double kPointFac = 72.0 / 25.4;  // SettingsModule.thePointFac
constexpr double kScale = 2.0;             // SettingsModule.theScale

// Widths in modules. An add-on row places the add-on after the main bars and
// the row's right quiet zone (before the extra quiet zone). The quiet zones are
// the table's (QuietZones.h).
struct Row {
    std::string_view selector;
    double mainBars;
    double addonBars;  // 0: no add-on
};

// clang-format off
constexpr std::array<Row, 18> kRows{{
    {"1,1", 95, 0},  {"1,2", 67, 0},  {"1,3", 95, 20}, {"1,4", 95, 47}, {"1,5", 20, 0},  {"1,6", 47, 0},
    {"4,1", 95, 0},  {"4,2", 95, 20}, {"4,3", 95, 47}, {"4,4", 51, 0},  {"4,5", 51, 20}, {"4,6", 51, 47},
    {"3,1", 95, 0},  {"3,2", 95, 20}, {"3,3", 95, 47}, {"8,1", 95, 0},  {"8,2", 95, 20}, {"8,3", 95, 47},
}};
// clang-format on

// X in points from the parameter line (the last line) of the EAN pattern table.
// The table is read once for the run, so is its X.
double xFromTable() {
    static const double x = [] {
        const std::string& table = res::_x_barpatternsEAN::barpatternsEAN();
        const int64_t n = fw::CountFieldsB(table, "\r");
        return fw::Val(fw::NthFieldB(fw::NthFieldB(table, "\r", n), "\t", 2)) * kPointFac;
    }();
    return x;
}

int64_t eanLayout(Drawing::Pass& pass, int64_t family, int64_t subType, const char* routine) {
    const state::Design& design = pass.given();
    return fw::guard(
        "BarPatternModule", routine,
        [&]() -> int64_t {
            if (!myEANTableSound()) return 0;
            pass.layout.xDimension = xFromTable();
            const family::Expansion expansion = family::of(family).expansion;
            if (expansion == family::Expansion::ISBN)
                pass.layout.codeData = myISBNexpansion(pass.data, state::isbn13(design.code.CodeTypeName));
            else if (expansion == family::Expansion::ISSN)
                pass.layout.codeData = myISSNexpansion(pass.data);
            else
                pass.layout.codeData = pass.data;

            const double u = pass.layout.xDimension * design.size.mag / 100 * kScale;  // one module, drawing units
            const double extra = double(design.options.XtraQZ) * u;
            const std::string selector = fw::Str(family) + "," + fw::Str(subType);

            const Row* row = nullptr;
            for (const Row& r : kRows)
                if (r.selector == selector) row = &r;
            // A sub-type the table does not know is laid out as nothing: the result
            // 0 tells the dispatcher to make no picture, and the quiet zones of an
            // earlier symbol are not grown again.
            if (row == nullptr) return 0;

            // The zones of the row, or of the variant that keeps its own; an add-on
            // drawn as a document of its own takes the zones of an add-on alone,
            // in the add-on pass of a main symbol its place comes from the main layout.
            const QuietZones* zones = myQuietZones(family, subType, design.code.CodeTypeName, pass.theAddonState != 0);
            if (zones == nullptr) return 0;
            pass.layout.qzLeft = zones->left * u;
            pass.layout.qzRight = zones->right * u;
            pass.layout.qzTop = zones->top * u;
            pass.layout.qzBottom = zones->bottom * u;
            if (row->addonBars > 0) {
                pass.layout.addonOffset =
                    pass.inputs().offsetX * design.size.mag / 100 * kScale + (row->mainBars + zones->right) * u;
                pass.layout.barWidth = static_cast<float>(pass.layout.addonOffset + row->addonBars * u);
            } else {
                pass.layout.barWidth = static_cast<float>(row->mainBars * u);
            }
            if (zones->extra) {
                pass.layout.qzLeft += extra;
                pass.layout.qzRight += extra;
            }

            myBearerCalc(pass);  // gauge room, then the bearer rooms
            return myWidthFinish(pass);
        },
        int64_t{0});
}

const std::string kEANTableDamaged =
    "The bar pattern table \"bpEAN.txt\" is damaged, so EAN, UPC, ISBN and ISSN symbols cannot be drawn. "
    "Please reinstall VRX.";

std::vector<std::string> myEANTableProblems(const std::string& table) {
    std::vector<std::string> problems = EPSModule::myEPSCheckPatternTable(table, EPSModule::PatternKind::EAN);
    // The last line carries the narrow-bar width that every layout scales by.
    const std::string text = fw::ReplaceLineEndings(table, "\r");
    int64_t last = fw::CountFieldsB(text, "\r");
    while (last > 0 && fw::NthFieldB(text, "\r", last).empty()) --last;
    const std::string line = fw::NthFieldB(text, "\r", last);
    const double x = fw::Val(fw::NthFieldB(line, "\t", 2));
    if (fw::NthFieldB(line, "\t", 1) != "X" || !std::isfinite(x) || x <= 0)
        problems.push_back("EAN pattern table: the last line is not \"X\" with the narrow-bar width");
    return problems;
}

}  // namespace

// The table is read once for the run, so it is checked once; a damaged table is
// reported once and then draws nothing, instead of a symbol of wrong widths.
bool myEANTableSound() {
    static const std::string* checked = nullptr;
    static bool sound = false;
    const std::string& table = res::_x_barpatternsEAN::barpatternsEAN();
    if (checked == &table) return sound;
    checked = &table;
    const std::vector<std::string> problems = myEANTableProblems(table);
    sound = problems.empty();
    if (!sound) {
        std::string message = kEANTableDamaged;
        const size_t shown = std::min<size_t>(problems.size(), 5);
        for (size_t i = 0; i < shown; ++i) message += "\r" + problems.at(i);
        if (problems.size() > shown) message += "\r…";
        fw::MsgBox(message);
    }
    return sound;
}

int64_t layoutEAN(Drawing::Pass& pass, int64_t family, int64_t subType) {
    return eanLayout(pass, family, subType, "myWidthOne");
}
int64_t layoutISBN(Drawing::Pass& pass, int64_t family, int64_t subType) {
    return eanLayout(pass, family, subType, "myWidthThree");
}
int64_t layoutUPC(Drawing::Pass& pass, int64_t family, int64_t subType) {
    return eanLayout(pass, family, subType, "myWidthFour");
}
int64_t layoutISSN(Drawing::Pass& pass, int64_t family, int64_t subType) {
    return eanLayout(pass, family, subType, "myWidthEight");
}

}  // namespace BarPatternModule
