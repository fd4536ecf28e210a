// Rules on the AIs of one element string: pairs that may not stand together,
// duplicated AIs and the DataBar rules that need a GTIN beginning with 9.

#include "symbols/gs1/AI_Module.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/core.h"
#include "framework/text.h"
#include "state/Design.h"
#include "state/Families.h"
#include "symbols/gs1/AI_Internal.h"

namespace AI_Module {

namespace {

// The value of the first element with this AI whose value is not empty and does
// not begin with 9.
bool hasNonNineValue(const Profile& profile, const std::string& ai) {
    const auto& elements = profile.theData_s;
    for (int64_t r = 1; r <= elements.Ubound1(); ++r) {
        const std::string& value = elements.at(r, 2);
        if (fw::eq(elements.at(r, 1), ai) && !value.empty() && fw::Left(value, 1) != "9") return true;
    }
    return false;
}

bool isOneOf(const std::string& ai, std::initializer_list<const char*> list) {
    for (const char* a : list)
        if (fw::eq(ai, a)) return true;
    return false;
}

}  // namespace

std::string findAIExc(const std::string& ai) { return findAIExc(theProfile, ai); }

std::string findAIExc(const Profile& profile, const std::string& ai) {
    return fw::guard(
        "AI_Module", "findAIExc",
        [&]() -> std::string {
            switch (fw::Len(ai)) {
                case 2:
                    if (fw::eq(ai, "37")) return "01";
                    if (fw::eq(ai, "01")) return "02";
                    return "";
                case 3:
                    if (fw::eq(ai, "242")) {
                        if (hasNonNineValue(profile, "01")) return "01[o9]";
                        if (hasNonNineValue(profile, "02")) return "02[o9]";
                        return "";
                    }
                    if (isOneOf(ai, {"422", "423", "424", "425"})) return "426";
                    if (isOneOf(ai, {"710", "711", "712", "713"})) return "01";
                    return "";
                case 4:
                    if (fw::eq(fw::Left(ai, 3), "390")) return "391[n]";
                    if (fw::eq(fw::Left(ai, 3), "392")) return "393[n]";
                    if (fw::eq(ai, "8006")) return "01";
                    if (fw::eq(ai, "8018")) return "8017";
                    return "";
                default:
                    return "";
            }
        },
        std::string());
}

std::string myInValidAICombos(const std::string& aiList) { return myInValidAICombos(theProfile, aiList); }

std::string myInValidAICombos(const Profile& profile, const std::string& aiList) {
    return fw::guard(
        "AI_Module", "myInValidAICombos",
        [&]() -> std::string {
            const std::string cr(1, '\r');
            // Each AI once, in the order it first stands: a pair the rules forbid
            // is said once however often its AIs repeat (an AI repeated is
            // refused on its own), and the time taken grows with the length
            // of the list, not its square.
            std::vector<std::string> ais;
            std::unordered_set<std::string> seen;
            for (const std::string& ai : fw::SplitB(aiList, ","))
                if (seen.insert(fw::Lowercase(ai)).second) ais.push_back(ai);
            std::string out;
            for (const std::string& fieldI : ais) {
                const std::string e = findAIExc(profile, fieldI);
                if (e.empty()) continue;
                const std::string head = fw::NthFieldB(e, "[", 1);
                for (const std::string& fieldJ : ais) {
                    if (fw::InStrB(e, "[n") > 0) {
                        for (int k = 0; k <= 9; ++k)
                            if (fw::eq(fieldJ, head + char('0' + k)))
                                out += "The AI " + fieldJ + " cannot appear with AI " + fieldI + cr;
                    } else if (fw::InStrB(e, "o9") > 0) {
                        if (fw::eq(fieldJ, head))
                            out += "The AI " + fieldJ + "unless followed by '9' cannot appear with AI " + fieldI + cr;
                    } else if (fw::eq(fieldJ, e)) {
                        out += "The AI " + fieldJ + " cannot appear with AI " + fieldI + cr;
                    }
                }
            }
            return out;
        },
        std::string());
}

std::string myAIpairs() { return myAIpairs(theProfile, state::theDesign.code); }

std::string myAIpairs(const Profile& profile, const Code& code) {
    return fw::guard(
        "AI_Module", "myAIPairs",
        [&]() -> std::string {
            const std::string tab(1, '\t');
            const auto& theData_s = profile.theData_s;
            std::vector<std::string> ais;
            for (int64_t r = 1; r <= theData_s.Ubound1(); ++r) ais.push_back(theData_s.at(r, 1));
            std::string result;
            if (family::of(code.CodeTypeNumber).compactsElementStrings) {
                const bool hasGtin = std::find(ais.begin(), ais.end(), "01") != ais.end();
                const std::initializer_list<const char*> groups[] = {
                    {"3103", "3202", "3203"}, {"3920", "3921", "3922", "3923"}, {"3930", "3931", "3932", "3933"}};
                for (const auto& group : groups) {
                    bool concerns = false;
                    for (const auto& ai : ais) concerns = concerns || isOneOf(ai, group);
                    if (!hasGtin || !concerns) continue;
                    for (int64_t r = 1; r <= theData_s.Ubound1(); ++r)
                        if (theData_s.at(r, 1) == "01" && fw::Left(theData_s.at(r, 2), 1) != "9")
                            result = "error" + tab + "The data following AI (01) must begin with 9.";
                }
            }
            std::sort(ais.begin(), ais.end());
            for (size_t i = 0; i + 1 < ais.size(); ++i)
                if (ais.at(i) == ais.at(i + 1))
                    return "error" + tab + "The AI (" + detail::shown(ais.at(i)) + ") cannot be duplicated.";
            return result;
        },
        std::string());
}

}  // namespace AI_Module
