// The EAN/UPC encoder: number sets, guards and characters of EAN-13, EAN-8,
// UPC-A, UPC-E, ISBN, ISSN and the add-ons, in drawing order.

#include "symbols/linear/EANEncoder.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "framework/text.h"
#include "symbols/linear/EANParity.h"
#include "symbols/linear/BarPatternModule_ISBN.h"
#include "symbols/linear/CheckSums.h"
#include "state/Families.h"

namespace ean {

namespace {

constexpr double kPointFac = 72.0 / 25.4;
const std::string kTab = "\t";

// The widths of a run in modules, field 2 on (field 1 is a label or empty).
// The fields are read in turn, each once.
template <class Each>
void forEachWidth(const std::string& widths, double xMM, Each&& each) {
    for (const double w : fw::KeptNumbersAfterLabel(widths)) each(w / xMM);
}

std::vector<double> moduleWidths(const std::string& widths, double xMM) {
    std::vector<double> out;
    forEachWidth(widths, xMM, [&](double w) { out.push_back(w); });
    return out;
}

double spanOf(const std::string& widths, double xMM) {
    double s = 0;
    forEachWidth(widths, xMM, [&](double w) { s += w; });
    return s;
}

// Appends a run and advances the module count.
void add(std::vector<Run>& runs, double& at, double xMM, Run r) {
    r.startModule = at;
    r.modules = xMM > 0 ? spanOf(r.widths, xMM) : 0;
    at += r.modules;
    runs.push_back(std::move(r));
}

bool oneOf(const std::string& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// Width text as the painters and the table write it: 11 characters, 9 decimals.
std::string widthText(double modules, double xMM) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9f", modules * xMM);
    return buf;
}

}  // namespace

std::string Patterns::block(int64_t digit, char set) const {
    if (digit < 0 || digit > 9) return {};
    const std::string& line = digits.at(size_t(digit));
    switch (set) {
        case 'A':
            return fw::Mid(line, 2, 48);
        case 'B':
            return fw::Mid(line, 50, 48);
        case 'C':
            return fw::Mid(line, 98, 48);
        default:
            return {};
    }
}

Patterns Patterns::fromTable(const std::vector<std::string>& lines, const std::string& validChars) {
    const int64_t n = int64_t(lines.size());
    auto line = [&](int64_t k) -> std::string { return k >= 1 && k <= n ? lines.at(size_t(k - 1)) : std::string(); };
    Patterns p;
    for (int64_t d = 0; d <= 9; ++d) p.digits.at(size_t(d)) = line(fw::InStr(validChars, fw::Str(d)));
    p.normalGuard = line(n - 3);
    p.centreGuard = line(n - 2);
    p.upcEEndGuard = line(n - 1);
    p.xMM = fw::Val(fw::NthFieldB(line(n), kTab, 2));
    return p;
}

const Patterns& Patterns::standard() {
    static const Patterns p = [] {
        // Number set A, space first; set C has the same widths bar first; set B
        // is set C read backwards.
        static const char* const kSetA[10] = {"3211", "2221", "2122", "1411", "1132",
                                              "1231", "1114", "1312", "1213", "3112"};
        Patterns s;
        s.xMM = 0.33;
        auto widths = [&](const std::string& modules) {
            std::string out;
            for (char m : modules) out += kTab + widthText(double(m - '0'), s.xMM);
            return out;
        };
        for (int d = 0; d <= 9; ++d) {
            const std::string a = kSetA[d];
            const std::string b(a.rbegin(), a.rend());
            s.digits.at(size_t(d)) = fw::Str(d) + widths(a) + widths(b) + widths(a);
        }
        s.normalGuard = "G" + widths("111");
        s.centreGuard = "M" + widths("11111");
        s.upcEEndGuard = "E" + widths("111111");
        return s;
    }();
    return p;
}

std::string layoutKey(int64_t family, int64_t subType) { return fw::Str(family) + "," + fw::Str(subType); }

std::vector<Run> addonRuns(const std::string& digits, const std::string& parity, double xMM, const Patterns& patterns) {
    const std::string x = fw::Str(xMM);
    const std::string guard = kTab + x + kTab + x + kTab + fw::Str(2 * xMM);
    const std::string delineator = kTab + x + kTab + x;
    std::vector<Run> runs;
    double at = 0;
    add(runs, at, xMM, Run{Run::Kind::AddonGuard, guard, true});
    const int64_t n = fw::Len(digits);
    for (int64_t i = 1; i <= n; ++i) {
        if (i > 1) add(runs, at, xMM, Run{Run::Kind::Delineator, delineator, false});
        const char set = fw::eq(fw::Mid(parity, i, 1), "A") ? 'A' : 'B';
        const std::string c = fw::Mid(digits, i, 1);
        const int64_t d = c.size() == 1 && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : -1;
        Run r{Run::Kind::Character, patterns.block(d, set), false};
        r.position = i;
        r.set = set;
        add(runs, at, xMM, std::move(r));
    }
    return runs;
}

Symbol encode(const Request& request, const Patterns& p) {
    Symbol e;
    e.startGuard = p.normalGuard;
    e.centreGuard = p.centreGuard;
    e.endGuard = p.normalGuard;
    e.xMM = p.xMM;

    const std::string& data = request.data;
    if (request.expansion == family::Expansion::ISBN) {
        e.codeData = BarPatternModule::myISBNexpansion(data, request.isbn.isbn13);
        if (request.isbn.dual) {
            // The ISBN-10 form travels in the text too: its body and check character.
            const std::string body = fw::Mid(data, 5, 12);
            std::string check = CheckSums::Mod11_2(body);
            if (request.isbn.nsbn && fw::Left(data, 3) == "979") check = CheckSums::Mod10_7(fw::Right(e.codeData, 1));
            e.hrcText = data + body + check + e.codeData;
        } else {
            e.hrcText = data + e.codeData;
        }
    } else if (request.expansion == family::Expansion::ISSN) {
        e.codeData = BarPatternModule::myISSNexpansion(data);
        e.hrcText = data + e.codeData;
    } else {
        e.codeData = data;
        e.hrcText = data;
    }

    const std::string key = layoutKey(request.family, request.subType);
    const auto lead = static_cast<int64_t>(std::trunc(fw::Val(fw::Left(e.codeData, 1))));
    const auto last = static_cast<int64_t>(std::trunc(fw::Val(fw::Right(e.codeData, 1))));
    const auto value = static_cast<int64_t>(std::trunc(fw::Val(e.codeData)));
    const bool addonPass = request.addonPass;

    auto set = [&](std::string parity, int64_t first, int64_t leftHalf, int64_t tail, bool addon) {
        e.parityPattern = std::move(parity);
        e.firstDigit = first;
        e.leftHalfLength = leftHalf;
        e.undrawnTail = tail;
        e.isAddonSymbol = addon;
    };

    using BarPatternModule::myAddon2Parity;
    using BarPatternModule::myAddon5Parity;
    if (oneOf(key, {"1,1", "1,3", "1,4", "3,1", "3,2", "3,3", "8,1", "8,2", "8,3"})) {
        set(BarPatternModule::myEANparity(lead), 2, 6, 0, false);
    } else if (key == "1,2") {
        set("AAAA", 1, 4, 0, false);
    } else if (oneOf(key, {"1,5", "3,5", "8,5"})) {
        set(myAddon2Parity(value), 1, 1, 0, true);
    } else if (oneOf(key, {"1,6", "3,6", "8,6"})) {
        e.parityPattern = myAddon5Parity(e.codeData);
        e.isAddonSymbol = true;
    } else if (key == "4,1") {
        set("AAAAAA", 1, 6, 0, false);
    } else if (key == "4,2") {
        set(addonPass ? myAddon2Parity(value) : "AAAAAA", 1, 6, 0, false);
    } else if (key == "4,3") {
        set(addonPass ? myAddon5Parity(e.codeData) : "AAAAAA", 1, 6, 0, false);
    } else if (oneOf(key, {"4,4", "4,5", "4,6"})) {
        std::string parity = BarPatternModule::myUPCparity(last);
        if (addonPass && key == "4,5") parity = myAddon2Parity(value);
        if (addonPass && key == "4,6") parity = myAddon5Parity(e.codeData);
        set(parity, 1, 6, 1, false);
        e.endGuard = p.upcEEndGuard;
    }

    // The add-on's X as the maker gives it: the points of the table's X turned back.
    const double addonX = (p.xMM * kPointFac) / kPointFac;
    if (oneOf(key, {"1,5", "3,5", "8,5"})) {
        const std::string x = fw::Str(addonX);
        e.startGuard = kTab + x + kTab + x + kTab + fw::Str(2 * addonX);
        e.centreGuard = kTab + x + kTab + x;
        e.endGuard.clear();
    }

    e.addonAlone = key == "1,5" || key == "1,6";
    if (e.addonAlone) {
        e.runs = addonRuns(e.codeData, e.parityPattern, addonX, p);
        return e;
    }

    double at = 0;
    add(e.runs, at, p.xMM, Run{Run::Kind::StartGuard, e.startGuard, true});
    const int64_t codeLength = fw::Len(e.codeData);
    const int64_t centreAt = e.firstDigit + e.leftHalfLength;
    for (int64_t i = e.firstDigit; i <= codeLength - e.undrawnTail; ++i) {
        if (i == centreAt && key != "4,4") add(e.runs, at, p.xMM, Run{Run::Kind::CentreGuard, e.centreGuard, false});
        const bool leftStyle = i < centreAt || e.isAddonSymbol;
        char chosen = 'C';
        if (leftStyle) chosen = fw::eq(fw::Mid(e.parityPattern, i - e.firstDigit + 1, 1), "A") ? 'A' : 'B';
        const std::string c = fw::Mid(e.codeData, i, 1);
        const int64_t d = c.size() == 1 && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : -1;
        Run r{Run::Kind::Character, p.block(d, chosen), !leftStyle};
        r.position = i;
        r.set = chosen;
        add(e.runs, at, p.xMM, std::move(r));
    }
    const bool upcE = oneOf(key, {"4,4", "4,5", "4,6"});
    add(e.runs, at, p.xMM, Run{Run::Kind::EndGuard, e.endGuard, !upcE});
    return e;
}

std::string Symbol::modules() const {
    std::string out;
    for (const Run& r : runs) {
        bool bar = r.startsWithBar;
        for (double w : moduleWidths(r.widths, xMM)) {
            out.append(size_t(std::llround(w)), bar ? '1' : '0');
            bar = !bar;
        }
    }
    return out;
}

std::vector<double> Symbol::characterCentres() const {
    std::vector<double> out;
    for (const Run& r : runs)
        if (r.kind == Run::Kind::Character) out.push_back(r.startModule + r.modules / 2);
    return out;
}

}  // namespace ean
