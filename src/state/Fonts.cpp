// The installed-font list: one row per usable face of each installed family, and
// the families the font menus offer.
#include <algorithm>

#include "framework/core.h"
#include "framework/fonts.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "state/Fonts.h"
#include "state/Module1.h"
#include "state/FontTables.h"
#include "state/SettingsModule.h"
#include "state/WindowHooks.h"

namespace state {

std::vector<std::string> InstalledFamilyNames() {
    std::vector<std::string> names;
    for (int64_t k = 0; k < fw::FontCount(); ++k) names.push_back(fw::Font(k));
    return names;
}

}  // namespace state

namespace Module1 {

// The start-up's listing: the About box comes up as the splash, with the status
// while the faces are listed (its first use creates and shows it).
void myMakeFontList() {
    auto status = [](const std::string& text) {
        if (WindowHooks::table.startupStatus != nullptr) WindowHooks::table.startupStatus(text);
    };
    status("Loading Fonts...");
    fw::processEvents();
    myMakeFontListFrom(state::InstalledFamilyNames());
    status("");
}

void myMakeFontListFrom(const std::vector<std::string>& families) {
    fw::guard("Module1", "myMakeFontList", [&] {
        using SettingsModule::theStyles;
        auto& ats = EPSModule::theATSlist;
        auto& fontlist = EPSModule::theFontlist;
        auto& faces = SettingsModule::theFontArray;
        const int64_t N = ats.Ubound1();

        fontlist.Redim(N, 1);
        SettingsModule::mySetStyles();
        faces.Redim(std::max<int64_t>(N, 1), 9);

        static const char* const kSpecial[] = {"Times", "Helvetica LT Std", "OCR B Std", "Myriad Pro"};
        int64_t i = 0, m = 0;
        for (int64_t k = 1; k <= int64_t(families.size()); ++k) {
            SettingsModule::myClearFlags();
            const std::string& name = families.at(size_t(k - 1));
            std::string family = SettingsModule::myNameParser(name, "REAL");
            bool listed = false;
            for (int64_t r = 1; r <= std::min(m, fontlist.Ubound1()); ++r)
                if (fw::eq(fontlist.at(r, 1), family)) {
                    listed = true;
                    break;
                }
            if (listed) continue;

            for (int64_t p = 0; p <= 3; ++p) {
                SettingsModule::myClearFlags();
                std::string base = SettingsModule::myNameParser(name, "MBS");
                for (int64_t g = 1; g <= 3; ++g) theStyles.at(g, 1, 2) = (g == p) ? "ON" : "OFF";
                if (p == 0)
                    for (const char* s : kSpecial)
                        if (fw::eq(name, s)) theStyles.at(6, 1, 2) = "ON";
                for (int64_t r = 1; r <= N; ++r) {
                    if (!fw::eq(ats.at(r, 3), base)) continue;
                    bool all = true;
                    for (int64_t s = 1; s <= 9 && all; ++s) all = fw::eq(ats.at(r, 3 + s), theStyles.at(s, 1, 2));
                    if (!all) continue;
                    if (!fw::eq(faces.at(i, 5), family)) {
                        ++m;
                        if (m > fontlist.Ubound1()) fontlist.RedimPreserve(m * 2, 1);
                        fontlist.at(m, 1) = family;
                    }
                    ++i;
                    if (i > faces.Ubound1()) faces.RedimPreserve(i * 2, 9);
                    faces.at(i, 1) = name;
                    faces.at(i, 2) = fw::Str(k);
                    faces.at(i, 3) = ats.at(r, 1);
                    faces.at(i, 4) = fw::Str(r);
                    faces.at(i, 5) = family;
                    faces.at(i, 6) = fw::Str(m);
                    for (int64_t g = 1; g <= 3; ++g) faces.at(i, 6 + g) = theStyles.at(g, 1, 2);
                    break;
                }
            }
        }
        faces.RedimPreserve(i, 9);
        fontlist.RedimPreserve(m, 1);
    });
}

}  // namespace Module1
