// Bar commands, the PostScript number form, light-margin indicator paths, the
// code-specific definitions and the bearer block.
#include <array>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "framework/core.h"
#include "framework/text.h"
#include "render/PostScriptFragments.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "state/CodeVariants.h"
#include "render/Pass.h"

namespace EPSModule {

namespace {

const std::string kCR = "\r";
const std::string kTab = "\t";

struct Width {
    std::string_view text;
    std::string_view word;
};

// The widths each converter knows, in the notation of its pattern table. The
// EAN widths are millimetres at 100 % for a 0.33 mm module, nine decimals; the
// four with a thirteenth of a module added or taken off are cut, not rounded,
// after the ninth decimal.
constexpr std::array<Width, 8> kEAN{{{"1.320000000", "4"},
                                     {"0.990000000", "3"},
                                     {"0.660000000", "2"},
                                     {"0.330000000", "1"},
                                     {"1.015384615", "3 l"},
                                     {"0.685384615", "2 l"},
                                     {"0.634615384", "2 s"},
                                     {"0.304615384", "1 s"}}};
constexpr std::array<Width, 4> kC128{{{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}}};
constexpr std::array<Width, 2> kC39ITF{{{"1.016000000", "N"}, {"z", "W"}}};
constexpr std::array<Width, 2> kCodabar{{{"0.500000000", "N"}, {"z", "W"}}};

const char* kindName(PatternKind kind) {
    switch (kind) {
        case PatternKind::EAN:
            return "EAN/UPC";
        case PatternKind::C128:
            return "Code 128";
        case PatternKind::C39:
            return "Code 39";
        case PatternKind::ITF:
            return "ITF";
        case PatternKind::Codabar:
            return "Codabar";
    }
    return "";
}

// The width word of a width text, or nullptr when the converter does not know it.
const std::string_view* wordOf(const std::string& width, PatternKind kind) {
    // No two texts of a table are alike but for case: the one the width is
    // byte for byte, where there is one, is the one it matches.
    auto find = [&](const auto& table) -> const std::string_view* {
        for (const auto& w : table)
            if (width == w.text) return &w.word;
        for (const auto& w : table)
            if (fw::eq(width, w.text)) return &w.word;
        return nullptr;
    };
    switch (kind) {
        case PatternKind::EAN:
            return find(kEAN);
        case PatternKind::C128:
            return find(kC128);
        case PatternKind::C39:
        case PatternKind::ITF:
            return find(kC39ITF);
        case PatternKind::Codabar:
            return find(kCodabar);
    }
    return nullptr;
}

// The shared conversion. A width that the converter does not know used to draw
// the previous element's width again, silently, so a damaged table gave a
// symbol whose EPS bars differed from the screen; now it stops the line.
std::string convert(const std::string& pattern, PatternKind kind, const std::string& first, const std::string& second,
                    bool closingGap) {
    std::string result;
    const int64_t n = fw::CountFieldsB(pattern, kTab);
    fw::FieldsB fields(pattern, '\t');
    fields.next();
    for (int64_t i = 2; i <= n; ++i) {
        const std::string field(fields.next());
        const std::string_view* word = wordOf(field, kind);
        if (!word)
            throw std::invalid_argument(std::string("unknown ") + kindName(kind) + " bar width \"" + field +
                                        "\" in element " + std::to_string(i - 1));
        result += *word;
        result += (i % 2 == 0) ? first : second;
        if (i < n) result += " ";
    }
    if (closingGap) result += " NL";
    return result;
}

// A line's conversion kept by its text and the side it starts with: the lines
// of a pattern table come back in every symbol. A line that fails keeps nothing
// and fails again; a table of the user's own can bring any number of lines, so
// the store is bounded.
using KeptLines = std::unordered_map<std::string, std::string>;
template <class Make>
std::string keptConversion(KeptLines& kept, const std::string& pattern, Make&& make) {
    if (auto it = kept.find(pattern); it != kept.end()) return it->second;
    std::string out = make();
    if (kept.size() >= 1024) kept.clear();
    kept.emplace(pattern, out);
    return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

std::string myEF(const std::string& text) {
    // Most numbers have no comma to replace.
    if (text.find(',') == std::string::npos) return text;
    return fw::guard<std::string>("EPSModule", "myEF", [&] { return fw::ReplaceAllB(text, ",", "."); },
                                  std::string());
}

std::string myPSnum3(double v) { return myEF(fw::Format(v, "-#.000")); }
std::string myPSnum4(double v) { return myEF(fw::Format(v, "-#.0000")); }

// ---------------------------------------------------------------------------
// Bar commands
// ---------------------------------------------------------------------------

std::string myEPSCon(const std::string& pattern, bool barFirst) {
    static std::array<KeptLines, 2> kept;
    return fw::guard<std::string>("EPSModule", "myEPScon", [&] {
        return keptConversion(kept.at(barFirst ? 1 : 0), pattern, [&] {
            return barFirst ? convert(pattern, PatternKind::EAN, " D", " L", false)
                            : convert(pattern, PatternKind::EAN, " L", " D", false);
        });
    }, std::string());
}

std::string myEPSCon128(const std::string& pattern, bool barFirst) {
    static std::array<KeptLines, 2> kept;
    return fw::guard<std::string>("EPSModule", "myEPSCon128", [&] {
        return keptConversion(kept.at(barFirst ? 1 : 0), pattern, [&] {
            return barFirst ? convert(pattern, PatternKind::C128, " D", " L", false)
                            : convert(pattern, PatternKind::C128, " L", " D", false);
        });
    }, std::string());
}

std::string myEPSCon39(const std::string& pattern) {
    return fw::guard<std::string>("EPSModule", "myEPSCon39",
                                  [&] { return convert(pattern, PatternKind::C39, "D", "L", true); }, std::string());
}

std::string myEPSConITF(const std::string& pattern) {
    return fw::guard<std::string>("EPSModule", "myEPSConITF",
                                  [&] { return convert(pattern, PatternKind::ITF, "D", "L", false); }, std::string());
}

std::string myEPSConCodabar(const std::string& pattern) {
    return fw::guard<std::string>("EPSModule", "myEPSConCodabar",
                                  [&] { return convert(pattern, PatternKind::Codabar, "D", "L", true); },
                                  std::string());
}

bool myEPSKnownWidth(const std::string& width, PatternKind kind) { return wordOf(width, kind) != nullptr; }

std::vector<std::string> myEPSCheckPatternTable(const std::string& tableText, PatternKind kind) {
    std::vector<std::string> problems;
    const std::string text = fw::ReplaceLineEndings(tableText, "\r");
    const int64_t lines = fw::CountFieldsB(text, kCR);
    int64_t last = lines;
    while (last > 0 && fw::NthFieldB(text, kCR, last).empty()) --last;
    for (int64_t l = 1; l <= lines; ++l) {
        const std::string line = fw::NthFieldB(text, kCR, l);
        if (line.empty()) continue;
        const int64_t n = fw::CountFieldsB(line, kTab);
        // The tables end with the line "X", the narrow-bar width in millimetres:
        // a number for the layout, not a pattern.
        if (l == last && n == 2 && fw::NthFieldB(line, kTab, 1) == "X") continue;
        if (n < 2) {
            problems.push_back(std::string(kindName(kind)) + " pattern line " + std::to_string(l) + " has no elements");
            continue;
        }
        for (int64_t i = 2; i <= n; ++i) {
            const std::string field = fw::NthFieldB(line, kTab, i);
            if (!wordOf(field, kind))
                problems.push_back(std::string(kindName(kind)) + " pattern line " + std::to_string(l) + " (\"" +
                                   fw::NthFieldB(line, kTab, 1) + "\"), element " + std::to_string(i - 1) +
                                   ": unknown bar width \"" + field + "\"");
        }
    }
    return problems;
}

// ---------------------------------------------------------------------------
// Light-margin indicators
// ---------------------------------------------------------------------------

std::string myEPSlmi(const Drawing::Pass& pass, const std::string& side) {
    const BarPatternModule::Layout& layout = pass.layout;
    const state::Design& design = pass.given();
    return fw::guard<std::string>(
        "EPSModule", "myEPSlmi",
        [&] {
        const state::Variant variant = state::variantOf(design.code.CodeTypeName);
        const double m = design.size.mag / 100.0;
        const double L = (double(layout.lmiSize) / 16.0) / m;
        const double b = layout.bbLeft / SettingsModule::theScale;
        auto u = [&](double c) { return (c * L) * m; };
        std::string out;

        double k = 0;
        bool offset = false;
        if (variant == state::Variant::ITFVariablev2 || variant == state::Variant::ISSNPlus5v2) {
            k = -0.5;
            offset = true;
        } else if (variant == state::Variant::ISBN13v2) {
            k = 0.45;
            offset = true;
        }
        if (offset) {
            // Unlike the chevron, the offset keeps one factor of the magnification.
            const double oy = (k * L) * m;
            out += myPSnum3(m * 0) + " " + myPSnum3(m * oy) + " rmoveto" + kCR;
        }

        // The "<" chevron from its tip; ">" is its mirror image.
        struct Step {
            double x, y;
            const char* op;
        };
        static constexpr Step kLeft[] = {{0, -3.898, " rmoveto"},     {6.236, -3.898, " rlineto"},
                                         {0, 0.919, " rlineto"},      {-4.765, 2.978, " rlineto"},
                                         {4.765, 2.978, " rlineto"},  {0, 0.919, " rlineto"},
                                         {-6.236, -3.898, " rlineto"}};
        const bool left = fw::eq(side, "Left");
        const bool right = fw::eq(side, "Right");
        if (left || right) {
            const double sign = left ? 1.0 : -1.0;
            bool first = true;
            for (const auto& s : kLeft) {
                double x = u(sign * s.x);
                if (first) x = u(0) + sign * b;  // the bearer shift is in points, not units
                first = false;
                out += myPSnum3(x) + " " + myPSnum3(u(s.y)) + s.op + kCR;
            }
        }
        out += "closepath Mgf" + kCR;
        return out;
        },
        std::string());
}

// ---------------------------------------------------------------------------
// Code-specific definitions and bearer bars
// ---------------------------------------------------------------------------

std::string myEPScodespecific(const Drawing::Pass& pass) {
    const HRCModule::TextLayout& text = pass.text;
    const state::Design& design = pass.given();
    return fw::guard<std::string>(
        "EPSModule", "myEPScodespecific",
        [&] {
        const family::Prolog prolog = family::of(design.code.CodeTypeNumber).prolog;
        if (prolog == family::Prolog::None || design.code.SubTypeNumber == 0) return std::string();
        const std::string mmdef = " mm def";
        std::string hbt;
        if (text.theHRCAlign == "2") {
            // No baseline yet counts as 0, as the add-on's text takes it.
            hbt = "/HBT " + (text.theHBTvalue.empty() ? std::string("0") : text.theHBTvalue) + " def";
        } else {
            hbt = "/HBT " + myPSnum4(0) + mmdef;
        }
        if (prolog == family::Prolog::EAN) {
            std::string out = hbt;
            for (const char* name : {"/VBT ", "/BBX ", "/BBY ", "/BBH ", "/BBW "})
                out += kCR + name + myPSnum4(0) + mmdef;
            return out;
        }
        return hbt + kCR + "/SC " + myPSnum4(0.75) + mmdef + kCR;
        },
        std::string());
}

std::string myEPSbearerbars(const BarPatternModule::Layout& layout, int64_t bearerType) {
    return fw::guard<std::string>("EPSModule", "myEPSbearerbars", [&] {
        const std::string start = "LM BT moveto" + kCR;
        if (bearerType < 1 || bearerType > 3) return start;
        // The vector groups draw the same bars from the same figures.
        const VectorModule::DocumentBearers bb = VectorModule::myDocumentBearers(layout, bearerType);
        // Bearers of no thickness (a 2-D symbol's, whose layout gives them
        // none) draw nothing, as in the vector groups: their rules filled at
        // no height would still paint a hairline on most devices, across the
        // symbol's quiet zone.
        if (!(bb.rule > 0) && !(bb.side > 0)) return start;
        const std::string d = " mm def" + kCR;

        std::string out;
        out += (bearerType == 3) ? "/HBT 0.0000" + d : "/HBT " + myPSnum4(bb.side) + d;
        out += "/VBT " + myPSnum4(bb.rule) + d;
        out += "/BBX 0.0000" + d;
        out += bb.wholeBox ? "/BBY 0.0000" + d : "/BBY " + myPSnum4(bb.y) + d;
        out += bb.wholeBox ? "/BBH H def" + kCR : "/BBH " + myPSnum4(bb.height) + d;
        out += "/BBW " + myPSnum4(bb.width) + d;
        out += (bearerType == 3) ? "HBB" + kCR : "BB" + kCR;
        out += start;
        return out;
    }, std::string());
}

}  // namespace EPSModule
