// TODO(preferences validation): the full line-by-line range checks with their
// messages. This stand-in checks what the prefs reader needs to read soundly:
// enough lines, a colour count the file actually holds, numbers where numbers
// belong, and row and index values that stay inside their tables.
#include <algorithm>
#include <regex>

#include "framework/core.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"

namespace Module1 {

namespace {

const std::string& prefLine(int64_t k) {
    static const std::string empty;
    if (k < 0 || k >= int64_t(thePrefsArray.size())) return empty;
    return thePrefsArray.at(size_t(k));
}

bool isNumber(const std::string& s) {
    static const std::regex re(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*$)");
    return std::regex_match(s, re);
}
bool isInteger(const std::string& s) {
    static const std::regex re(R"(^\s*[-+]?\d+\s*$)");
    return std::regex_match(s, re);
}

bool isWindowLine(int64_t n) { return (n >= 11 && n <= 18) || (n >= 75 && n <= 78); }

std::string nameOf(int64_t n) {
    switch (n) {
        case 0: return "Unreadable preferences file";
        case 1: return "Invalid Code Type Number";
        case 4: return "Invalid Magnification";
        case 5: return "Invalid Height";
        case 6: return "Invalid Height (inches)";
        case 20: return "Invalid Measurement Units";
        case 21: return "Invalid Narrow Bar Width";
        case 22: return "Invalid Narrow Bar Width (inches)";
        case 23: return "Invalid Ratio";
        case 26: return "Invalid Colour Count";
        case 36: return "Invalid Bar Colour";
        case 37: return "Invalid Background Colour";
        default: break;
    }
    if (n >= 27 && n <= 35) return "Invalid Colour Value";
    if (isWindowLine(n)) return "Invalid Window Position";
    return "Invalid setting in line " + std::to_string(n);
}

}  // namespace

bool ValidatePrefs() {
    return fw::guard<bool>("Module1", "ValidatePrefs", [] {
        PrefsErrors.clear();
        PrefsErrorMessages.clear();
        const int64_t N = int64_t(thePrefsArray.size()) - 1;
        auto fail = [](int64_t number) {
            if (std::find(PrefsErrors.begin(), PrefsErrors.end(), number) == PrefsErrors.end())
                PrefsErrors.push_back(number);
        };
        auto need = [&](int64_t k, int64_t reportAs, bool integer) {
            if (k > N) return;   // lines the file does not hold are judged by the length check
            const std::string& s = prefLine(k);
            if (integer ? !isInteger(s) : !isNumber(s)) fail(reportAs);
        };

        need(1, 1, true);
        int64_t family = fw::ValInt(prefLine(1));
        if (family < 1 || family > 13) fail(1);
        for (int64_t k : {4, 5, 6, 21, 22, 23}) need(k, k, false);
        for (int64_t k = 11; k <= 18; ++k) need(k, k, true);
        need(20, 20, true);
        if (int64_t u = fw::ValInt(prefLine(20)); u != 0 && u != 1) fail(20);

        // The colour count decides where every later line is; a count the file
        // cannot hold (or a negative or huge one) makes the rest unreadable.
        int64_t n = -1;
        if (N >= 26 && isInteger(prefLine(26))) n = fw::ValInt(prefLine(26));
        const int64_t a = 9 * n;
        if (n < 5 || a + 63 > N) {
            fail(N < 26 ? std::max<int64_t>(N + 1, 1) : 26);
        } else {
            for (int64_t i = 0; i <= n; ++i)
                for (int64_t j = 1; j <= 4; ++j) {
                    const std::string& v = prefLine(27 + 9 * i + j);
                    double d = fw::Val(v);
                    if (!isNumber(v) || d < 0.0 || d > 1.0) fail(27 + j);
                }
            for (int64_t k = 36; k <= 63; ++k) {
                if (k == 51 || k == 52) continue;   // font names
                bool integer = !(k == 49 || k == 50 || k == 59);
                need(a + k, k, integer);
            }
            for (int64_t k : {36, 37}) {
                int64_t row = fw::ValInt(prefLine(a + k));
                if (row < 0 || row > n) fail(k);
            }
            for (int64_t k : {75, 76, 77, 78}) need(a + k, k, true);
            for (int64_t k : {79, 80, 83, 84, 95, 96, 97, 99}) need(a + k, k, true);
            for (int64_t k : {100, 101}) need(a + k, k, false);
            need(a + 103, 103, true);
        }
        if (!PrefsErrors.empty()) ManagePrefsErrors();
        return true;
    }, false);
}

void ManagePrefsErrors() {
    fw::guard("Module1", "ManagePrefsErrors", [] {
        screenerrors = 0;
        bool settings = false;
        for (int64_t e : PrefsErrors) {
            if (isWindowLine(e)) ++screenerrors;
            else settings = true;
        }
        PrefsErrorMessages.clear();
        if (settings) {
            PrefsFound = false;
            PrefsErrorMessages.push_back(
                "An error was found in your settings. All settings have been reset to default values. "
                "The cause of the error was:");
            for (int64_t e : PrefsErrors)
                if (!isWindowLine(e)) PrefsErrorMessages.push_back(nameOf(e));
        } else if (screenerrors > 0) {
            Window2left = 425;
            Window2top = 100;
            Window3left = 425;
            Window3top = 250;
            CodeWindow& cw = CodeWindow::instance();
            cw.setTop(100);
            cw.setLeft(15);
            cw.setWidth(400);
            TempCWHeight = 370;
            PrefsErrorMessages.push_back(
                "An error was found in your window settings. All window positions have been reset to default "
                "values.");
        }
    });
}

}  // namespace Module1
