// The element-string profiler: typed GS1 data, AIs in parentheses each followed
// by its data, split into elements, checked against the AI table and the rules
// on AI combinations, and turned into the element string with FNC1 separators.
//
// The text must hold as many "(" as ")", every one counted. Only the bracket
// form of an AI, "(" followed by one to four digits and ")", opens an element:
// the data of the 82-character set may hold parentheses of its own, in pairs.
// Text without any AI in brackets, text with a parenthesis before its first AI
// in brackets and text with a parenthesis in the value of an AI that takes
// digits only are read parenthesis by parenthesis, so a typing slip gets the
// message that names it and no typed character is dropped before the first AI.

#include "symbols/gs1/AI_Module.h"

#include <array>
#include <exception>
#include <vector>

#include "framework/core.h"
#include "framework/datetime.h"
#include "framework/text.h"
#include "state/CodeVariants.h"
#include "state/Module1.h"
#include "symbols/gs1/AI_Internal.h"
#include "symbols/gs1/DatabarModule.h"

namespace AI_Module {

namespace {

struct Element {
    int64_t open = 0;   // position of "("
    int64_t close = 0;  // position of ")"
};

// The elements opened by an AI in brackets, positions in characters from 1.
std::vector<Element> bracketElements(const std::vector<char32_t>& cps) {
    std::vector<Element> out;
    const int64_t n = int64_t(cps.size());
    for (int64_t p = 0; p < n; ++p) {
        if (cps.at(size_t(p)) != U'(') continue;
        int64_t q = p + 1;
        while (q < n && q - p <= 4 && cps.at(size_t(q)) >= U'0' && cps.at(size_t(q)) <= U'9') ++q;
        if (q > p + 1 && q < n && cps.at(size_t(q)) == U')') {
            out.push_back({p + 1, q + 1});
            p = q;
        }
    }
    return out;
}

std::string errorLine(const std::string& message) { return "error\t " + message; }

// The row of the AI table for an AI as typed: its number and its digit count.
int64_t findRow(const std::string& ai) {
    const int64_t number = detail::leadingNumber(ai);
    const int64_t digits = fw::Len(ai);
    for (int64_t r = 1; r <= theAIRange.Ubound2(); ++r)
        if (theAIRange.at(1, r) == number && theAIRange.at(6, r) == digits) return r;
    return 0;
}

// True when the elements in brackets are how the text is read: the first AI
// in brackets holds the first parenthesis typed, and no value of an AI that
// takes digits only holds one (it can only be an AI's, its other half missing).
bool readInBrackets(const std::vector<char32_t>& cps, const std::vector<Element>& elements) {
    if (elements.empty()) return false;
    const auto parenthesis = [&](int64_t at) {
        return cps.at(size_t(at - 1)) == U'(' || cps.at(size_t(at - 1)) == U')';
    };
    for (int64_t at = 1; at < elements.front().open; ++at)
        if (parenthesis(at)) return false;
    const int64_t n = int64_t(cps.size());
    for (size_t k = 0; k < elements.size(); ++k) {
        const Element& e = elements.at(k);
        const int64_t end = k + 1 < elements.size() ? elements.at(k + 1).open - 1 : n;
        const int64_t row =
            findRow(fw::FromCodePoints(std::vector<char32_t>(cps.begin() + (e.open), cps.begin() + (e.close - 1))));
        if (row == 0 || theAIRange.at(4, row) != 1) continue;
        for (int64_t at = e.close + 1; at <= end; ++at)
            if (parenthesis(at)) return false;
    }
    return true;
}

}  // namespace

std::string myAIProfile(int64_t kind, const std::string& data) {
    const std::string profile = myAIProfile(theProfile, state::theDesign.code, kind, data);
    if (theProfile.theValueCheckFailed_b) Module1::CodeDrawn = 0;
    return profile;
}

namespace {

// What a profile leaves in its record: the elements once the parentheses are
// read, the link character and the value check always, the element string of
// a GS1 Data Matrix once it is made. Nothing else of the record is read or
// written, so a profile depends on the code type and the data alone (with the
// AI table and the year, which a date's check reads).
struct Profiled {
    Code code;
    std::string data;
    int year = 0;
    uint64_t table = 0;
    std::string result;
    Profile after;
    bool elements = false, elementString = false;
};

std::string profileOf(Profile& into, const Code& code, const std::string& data, bool& elementsWritten,
                      bool& elementStringWritten, bool& finished);

}  // namespace

std::string myAIProfile(Profile& into, const Code& code, int64_t /*kind*/, const std::string& data) {
    // One data change profiles the same data three or four times (the
    // script's setter, the check, the layout and the pass): the last few
    // profiles are kept.
    static std::array<Profiled, 4> known;
    static size_t next = 0;
    const int year = fw::Date().Year();
    const uint64_t table = detail::tableGeneration();
    for (const Profiled& k : known)
        if (k.table == table && k.year == year && k.data == data && k.code == code && k.table != 0) {
            if (k.elements) into.theData_s = k.after.theData_s;
            into.theLinkCharacter = k.after.theLinkCharacter;
            into.theValueCheckFailed_b = k.after.theValueCheckFailed_b;
            if (k.elementString) {
                into.theGS1data_s = k.after.theGS1data_s;
                into.theGS1source_s = k.after.theGS1source_s;
            }
            return k.result;
        }
    bool elements = false, elementString = false, finished = false;
    std::string result = profileOf(into, code, data, elements, elementString, finished);
    if (finished) {
        Profiled& k = known[next++ % known.size()];
        k = Profiled{code, data, year, table, result, into, elements, elementString};
    }
    return result;
}

namespace {

std::string profileOf(Profile& into, const Code& code, const std::string& data, bool& elementsWritten,
                      bool& elementStringWritten, bool& finished) {
    return fw::guard(
        "AI_Module", "myAIProfile",
        [&]() -> std::string {
            // Kept only when it ends with its own answer, not the guard's.
            struct Finish {
                bool& done;
                const int unwinding = std::uncaught_exceptions();
                ~Finish() {
                    if (std::uncaught_exceptions() == unwinding) done = true;
                }
            } finish{finished};
            auto& theData_s = into.theData_s;
            auto& theLinkCharacter = into.theLinkCharacter;
            auto& theValueCheckFailed_b = into.theValueCheckFailed_b;
            const std::string cr(1, '\r');
            const state::Variant variant = state::variantOf(code.CodeTypeName);
            const bool datamatrix = variant == state::Variant::GS1DataMatrix;
            const bool expanded = state::expandedForm(variant);
            const bool leadingParenthesis = expanded || variant == state::Variant::GS1_128Freeform;

            theLinkCharacter.clear();
            theValueCheckFailed_b = false;

            if (datamatrix && fw::InStrB(data, cr) > 0)
                return fw::ReplaceAllB(data, cr, "") + cr +
                       errorLine("You cannot use a Carriage Return character, ( ASCII 13 ), in this format.");
            if (leadingParenthesis && fw::Left(data, 1) != "(")
                return data + cr + errorLine("You must start with parentheses when entering data.");

            const std::vector<char32_t> cps = fw::ToCodePoints(data);
            int64_t opens = 0, closes = 0;
            for (char32_t c : cps) {
                if (c == U'(') ++opens;
                if (c == U')') ++closes;
            }
            if (opens == 0 || closes == 0) return data + cr + errorLine("You must use parentheses when entering data.");
            // Every parenthesis counts, a value's too: a ")" missing after an AI
            // (or one too many after a value) is refused here, never read as
            // part of the value before it and drawn into the symbol.
            if (opens != closes) return data + cr + errorLine("There must be equal numbers of parentheses.");

            std::vector<Element> elements = bracketElements(cps);
            if (!readInBrackets(cps, elements)) {
                // Pair the parentheses in order, as typed.
                // Positions in characters from 1, found in one walk of the text.
                elements.clear();
                std::vector<int64_t> o, c;
                for (size_t at = 0; at < cps.size(); ++at) {
                    if (cps.at(at) == U'(') o.push_back(int64_t(at) + 1);
                    if (cps.at(at) == U')') c.push_back(int64_t(at) + 1);
                }
                for (size_t k = 0; k < o.size(); ++k) {
                    if (c.at(k) < o.at(k)) return data + cr + errorLine("Parentheses must be in the correct order.");
                    elements.push_back({o.at(k), c.at(k)});
                }
            }

            const int64_t n = int64_t(elements.size());
            const int64_t textLen = int64_t(cps.size());
            theData_s.Redim(n, 3);
            elementsWritten = true;
            std::string aiList;
            // Cut from the decoded text: a cut counted from the start of the text
            // for each element took time growing with the square of its length.
            const auto slice = [&](int64_t from, int64_t to) {  // characters from..to, counted from 1
                return to < from
                           ? std::string()
                           : fw::FromCodePoints(std::vector<char32_t>(cps.begin() + (from - 1), cps.begin() + to));
            };
            for (int64_t k = 1; k <= n; ++k) {
                const Element& e = elements.at(size_t(k - 1));
                const int64_t end = k < n ? elements.at(size_t(k)).open - 1 : textLen;
                theData_s.at(k, 1) = slice(e.open + 1, e.close - 1);
                theData_s.at(k, 2) = slice(e.close + 1, end);
                aiList += (k > 1 ? "," : "") + theData_s.at(k, 1);
            }

            const std::string combos = myInValidAICombos(into, aiList);
            if (!combos.empty()) {
                // Each forbidden pair is a finding line of its own: readers of the
                // profile take every line after the first as "error" TAB message.
                std::string out = data + cr;
                for (const std::string& line : fw::SplitB(combos, cr))
                    if (!line.empty()) out += errorLine(line) + cr;
                return out;
            }

            std::vector<std::string> findings;
            const std::string pairs = myAIpairs(into, code);
            if (!pairs.empty()) findings.push_back(pairs);
            auto collect = [&](const std::string& message) { findings.push_back(errorLine(message)); };

            for (int64_t k = 1; k <= n; ++k) {
                const std::string ai = theData_s.at(k, 1);
                const std::string value = theData_s.at(k, 2);
                const std::string shownAI = detail::shown(ai);
                const int64_t r = findRow(ai);
                if (r == 0) {
                    collect("AI (" + shownAI + ") could not be found.");
                    continue;
                }
                const int64_t minimum = theAIRange.at(2, r), maximum = theAIRange.at(3, r);
                std::string lengthMessage;
                if (minimum == maximum) {
                    theData_s.at(k, 3) = "Fixed";
                    lengthMessage = ") must be " + fw::Str(maximum) + " characters long.";
                } else {
                    theData_s.at(k, 3) = "Variable";
                    lengthMessage =
                        ") must be from " + fw::Str(minimum) + " to " + fw::Str(maximum) + " characters long.";
                }
                const int64_t length = fw::Len(value);
                const std::string lead = "The data following AI (" + shownAI;
                if (length < minimum || length > maximum) collect(lead + lengthMessage);
                const std::string charset = myAIalphaCheck(theAIRange.at(4, r), value);
                if (!charset.empty()) collect(lead + charset);
                const std::string check =
                    myAImodCheck(into, code, theAIRange.at(5, r), value, elements.at(size_t(k - 1)).close, maximum);
                if (!check.empty()) {
                    collect(lead + check);
                    theValueCheckFailed_b = true;
                }
                if (ai != "01") theLinkCharacter.clear();
            }

            // The element string: FNC1 after every element of variable length but the last.
            std::string elementString = datamatrix ? FNC1() : std::string();
            for (int64_t k = 1; k <= n; ++k) {
                if (k > 1) {
                    const std::string& status = theData_s.at(k - 1, 3);
                    if (status == "Variable" || myAIfixed(theData_s.at(k - 1, 1)) == "Variable")
                        elementString += FNC1();
                }
                elementString += theData_s.at(k, 1) + theData_s.at(k, 2);
            }

            // The length test encodes the element string being checked, which need
            // not be the code window's data (batch records, scripts, palettes).
            if (findings.empty() && expanded) {
                const std::string encoded = DatabarModule::myRSSExpandedEncode(data);
                if (fw::NthFieldB(encoded, cr, 5) == "FALSE")
                    return data + cr + errorLine("Data too long (more than 22 segments).");
            }

            if (datamatrix) {
                into.theGS1data_s = elementString;
                into.theGS1source_s = data;
                elementStringWritten = true;
            }
            std::string out = elementString + cr;
            for (size_t i = 0; i < findings.size(); ++i) out += (i ? cr : "") + findings.at(i);
            return out;
        },
        data + "\r" + "error\t " + "The data could not be checked.");
}

}  // namespace

std::string dataMatrixElementString(Profile& profile, const Code& code, const std::string& data) {
    return fw::guard(
        "AI_Module", "dataMatrixElementString",
        [&]() -> std::string {
            // The element string is the data's own, never the one the design or
            // document before left: a new design's empty data drew the last
            // document's, at that document's size.
            if (data != profile.theGS1source_s) {
                const auto elements = profile.theData_s;
                const std::string link = profile.theLinkCharacter;
                const bool failed = profile.theValueCheckFailed_b;
                (void)myAIProfile(profile, code, 1, data);
                profile.theData_s = elements;
                profile.theLinkCharacter = link;
                profile.theValueCheckFailed_b = failed;
            }
            return data == profile.theGS1source_s ? profile.theGS1data_s : std::string();
        },
        std::string());
}

}  // namespace AI_Module
