// HRCModule's tables: the human-readable-text record lookup, the base-font
// table and the font check of a record.

#include <string>
#include <string_view>
#include <vector>

#include "framework/core.h"
#include "framework/text.h"
#include "state/FontTables.h"
#include "state/HRCTables.h"
#include "state/Session.h"
#include "state/SettingsModule.h"

namespace HRCModule {

namespace {

const std::string kTab(1, '\t');

// The base fonts, in the table's rows from 1.
const std::vector<std::string>& baseFontNames() {
    static const std::vector<std::string> names = {"Wenlow-Bold",
                                                   "Wenlow-Condensed",
                                                   "Arial",
                                                   "Courier New",
                                                   "Garamond",
                                                   "Helvetica",
                                                   "Pyrnell",
                                                   "VRX3Symbols",
                                                   "Saxbury",
                                                   "Trevanor",
                                                   "Dellimar",
                                                   "Talvoss",
                                                   "Geneva",
                                                   "MetaNormalLF-Roman",
                                                   "Arial MT Std",
                                                   "Comic Sans MS",
                                                   "Georgia",
                                                   "Palatino Linotype",
                                                   "Tahoma",
                                                   "Times New Roman",
                                                   "Trebuchet MS",
                                                   "Verdana",
                                                   "OCR-B",
                                                   "Helvetica LT Std",
                                                   "Myriad Pro SemiBold"};
    return names;
}

}  // namespace

// ---------------------------------------------------------------------------
// Record lookup. First match wins; the family is compared as decimal text.
// ---------------------------------------------------------------------------
std::string myHRCparser(int64_t family, const std::string& name) {
    return fw::guard<std::string>(
        "HRCModule", "myHRCparser",
        [&] {
        const std::string fam = fw::StrInteger(family);
        const std::string& table = state::theSession.tables.HRCDataVar;
        size_t start = 0;
        while (start <= table.size()) {
            size_t end = table.find('\r', start);
            if (end == std::string::npos) end = table.size();
            const std::string_view line(table.data() + start, end - start);
            if (fw::eq(fw::NthFieldB(line, kTab, 1), fam) && fw::eq(fw::NthFieldB(line, kTab, 4), name))
                return std::string(line);
            if (end == table.size()) break;
            start = end + 1;
        }
        return std::string();
        },
        std::string());
}

// ---------------------------------------------------------------------------
// Base-font table.
// ---------------------------------------------------------------------------
bool myBaseFonts() {
    return fw::guard<bool>(
        "HRCModule", "myBaseFonts",
        [&] {
        theBaseFonts.Redim(50, 3);
        const auto& names = baseFontNames();
        for (size_t i = 0; i < names.size(); ++i) theBaseFonts.at(int64_t(i) + 1, 1) = names.at(i);
        const auto& fa = SettingsModule::theFontArray;
        const auto& ats = EPSModule::theATSlist;
        for (int64_t e = 0; e <= fa.Ubound1(); ++e) {
            const std::string& entry = fa.at(e, 1);
            for (int64_t j = 0; j <= theBaseFonts.Ubound1(); ++j) {
                if (!fw::eq(entry, theBaseFonts.at(j, 1))) continue;
                theBaseFonts.at(j, 2) = fa.Ubound2() >= 5 ? fa.at(e, 5) : std::string();
                const int64_t r = int64_t(fw::Val(fa.Ubound2() >= 4 ? fa.at(e, 4) : std::string()));
                // A font-table row that points outside the system list has no
                // flags to judge: it names the family and nothing more.
                if (r < 0 || r > ats.Ubound1() || ats.Ubound2() < 6) continue;
                const bool bold = fw::eq(ats.at(r, 4), "ON");
                const bool italic = fw::eq(ats.at(r, 5), "ON");
                const bool boldItalic = fw::eq(ats.at(r, 6), "ON");
                if (j == 1) {
                    if (bold && !italic && !boldItalic) {
                        theBaseFonts.at(1, 3) = ats.at(r, 2);
                        theBaseFonts.at(1, 2) = entry;
                        break;
                    }
                } else if (!bold && !italic && !boldItalic) {
                    theBaseFonts.at(j, 3) = ats.at(r, 2);
                    break;
                }
            }
        }
        return true;
        },
        false);
}

// ---------------------------------------------------------------------------
// Font check of a record: base fonts whose family and style no installed entry has.
// ---------------------------------------------------------------------------
std::string myHRCfontCheck(const std::string& record) {
    return fw::guard<std::string>(
        "HRCModule", "myHRCfontCheck",
        [&] {
        auto flag = [](int64_t row) { return SettingsModule::theStyles.at(row, 1, 2); };
        SettingsModule::myClearFlags();
        const int64_t n = int64_t(fw::Val(fw::NthFieldB(record, kTab, 9)));
        std::string result;
        const auto& fa = SettingsModule::theFontArray;
        for (int64_t i = 1; i <= n; ++i) {
            SettingsModule::myClearFlags();
            const std::string base = fw::NthFieldB(record, kTab, 9 * i + 12);
            const std::string family = SettingsModule::myNameParser(base, "REAL");
            const std::string b = flag(1), it = flag(2), bi = flag(3);
            bool found = false;
            for (int64_t r = 0; r <= fa.Ubound1() && fa.Ubound2() >= 9; ++r) {
                if (fw::eq(fa.at(r, 5), family) && fw::eq(fa.at(r, 7), b) && fw::eq(fa.at(r, 8), it) &&
                    fw::eq(fa.at(r, 9), bi)) {
                    found = true;
                    break;
                }
            }
            if (!found) result += (result.empty() ? "" : ",") + base;
        }
        SettingsModule::myClearFlags();
        return result;
        },
        std::string());
}

}  // namespace HRCModule
