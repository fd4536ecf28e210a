// The AI table, the element string for DataBar Expanded and the character sets.

#include "symbols/gs1/AI_Module.h"

#include <cmath>
#include <limits>

#include "framework/core.h"
#include "framework/text.h"
#include "resources/ResourceText.h"
#include "symbols/gs1/DataBarEncoder.h"
#include "symbols/gs1/AI_Internal.h"

namespace AI_Module {

namespace detail {

int64_t leadingNumber(std::string_view s) {
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') break;
        // A field of more digits than a 64-bit number holds is damage, not an AI.
        if (v > (std::numeric_limits<int64_t>::max() - 9) / 10) return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string part(const std::string& s, int64_t from, int64_t to) {
    if (to < from) return "";
    return fw::Mid(s, from, to - from + 1);
}

std::string shown(const std::string& typed) { return fw::ReplaceAllB(typed, "|", "\xC2\xA6"); }

namespace {
uint64_t theTableGeneration = 0;
}

uint64_t tableGeneration() { return theTableGeneration; }

}  // namespace detail

std::string FNC1() { return fw::Chr(185); }

void myBuildAIarrayFrom(const std::string& text) {
    fw::guard("AI_Module", "myBuildAIarray", [&] {
        const std::string cr(1, '\r');
        const std::string tab(1, '\t');
        const int64_t n = fw::CountFieldsB(text, cr);
        ++detail::theTableGeneration;
        theAIRange.Redim(6, n);
        for (int64_t i = 1; i <= n; ++i) {
            const std::string line = fw::NthFieldB(text, cr, i);
            for (int64_t j = 1; j <= 6; ++j) theAIRange.at(j, i) = detail::leadingNumber(fw::NthFieldB(line, tab, j));
        }
    });
}

void myBuildAIarray() { myBuildAIarrayFrom(res::_x_AIList::AIList()); }

std::string myAIfixed(const std::string& ai) {
    return fw::guard("AI_Module", "myAIfixed", [&]() -> std::string {
        return databar::predefinedLength(ai) ? "Fixed" : "Variable";
    }, std::string("Variable"));
}

std::string myAIStripper(int64_t kind, const std::string& text) { return myAIStripper(theProfile, kind, text); }

std::string myAIStripper(const Profile& profile, int64_t kind, const std::string& /*text*/) {
    return fw::guard(
        "AI_Module", "myAIStripper",
        [&]() -> std::string {
            const auto& theData_s = profile.theData_s;
            const int64_t n = theData_s.Ubound1();
            auto element = [&](int64_t k) { return theData_s.at(k, 1) + theData_s.at(k, 2); };
            auto variable = [&](int64_t k) { return theData_s.at(k, 3) == "Variable"; };
            std::string out;
            if (kind == 1) {
                if (n >= 1) {
                    out = element(1);
                    for (int64_t k = 1; k <= n - 1; ++k) out += (variable(k) ? FNC1() : "") + element(k + 1);
                }
            } else if (kind == 2) {
                if (n == 2) {
                    out = (variable(1) ? FNC1() : "") + element(2);
                } else if (n >= 3) {
                    out = element(2);
                    for (int64_t k = 2; k <= n - 1; ++k) out += (variable(k) ? FNC1() : "") + element(k + 1);
                }
            }
            return out + "\r";
        },
        std::string());
}

bool myAIcharsetCheck(int64_t set, const std::string& character) {
    return fw::guard("AI_Module", "myAIcharsetCheck", [&] {
        std::string chars;
        if (set == 82)
            chars = "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
        else if (set == 39)
            chars = "#-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        if (character.empty() || fw::Len(character) != 1) return false;
        return fw::InStr(chars, character) > 0;
    }, false);
}

std::string myAIalphaCheck(int64_t code, const std::string& text) {
    return fw::guard("AI_Module", "myAIalphaCheck", [&]() -> std::string {
        if (code != 1 && code != 3) return "";
        const int64_t n = fw::Len(text);
        for (int64_t i = 1; i <= n; ++i) {
            const std::string c = fw::Mid(text, i, 1);
            if (code == 1 && !(c.size() == 1 && c[0] >= '0' && c[0] <= '9'))
                return ") must contain only numeric characters.";
            if (code == 3 && !myAIcharsetCheck(82, c)) return ") must contain only approved characters.";
        }
        return "";
    }, std::string());
}

}  // namespace AI_Module
