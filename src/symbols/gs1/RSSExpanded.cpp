// GS1 DataBar Expanded: the encodation method, the compressed fields, the
// general-purpose data in its three modes, padding, the symbol characters with
// their finders and check character, and the result record the callers read.

#include <algorithm>
#include <array>

#include "batch/BatchState.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/text.h"
#include "state/CodeParamsSteps.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/gs1/RSSModule.h"
#include "symbols/linear/BarPatternModule.h"

namespace RSSModule {

namespace {

const char* kLoc = "RSSModule";
constexpr char kFNC1 = char(0xB9);   // FNC1 inside the encoder: one byte, character 185

std::string bits(int64_t value, int64_t width) {
    std::string s;
    for (int64_t i = width - 1; i >= 0; --i) s += ((value >> i) & 1) ? '1' : '0';
    return s;
}

int64_t num(const std::string& s) {
    int64_t v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Characters from 1, as the element string's fixed places are counted.
std::string mid(const std::string& s, size_t from, size_t len) {
    if (from < 1 || from > s.size()) return std::string();
    return s.substr(from - 1, len);
}

// The elements of an element string in bracket form. Only "(" followed by two
// to four digits and ")" opens an element, so data may hold brackets.
struct Element {
    std::string ai, data;
};
size_t aiOpener(const std::string& s, size_t i) {   // length of "(nn..)" at i, else 0
    if (i >= s.size() || s[i] != '(') return 0;
    size_t j = i + 1;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    const size_t digits = j - i - 1;
    if (j < s.size() && s[j] == ')' && digits >= 2 && digits <= 4) return j - i + 1;
    return 0;
}
std::vector<Element> elementsOf(const std::string& s) {
    std::vector<Element> out;
    size_t i = 0;
    while (i < s.size()) {
        const size_t open = aiOpener(s, i);
        if (open == 0) return {};   // not an element string
        Element e{s.substr(i + 1, open - 2), {}};
        i += open;
        while (i < s.size() && aiOpener(s, i) == 0) e.data += s[i++];
        out.push_back(e);
    }
    return out;
}

// AIs and data without brackets; FNC1 after every variable-length element but the last.
std::string transmitted(const std::vector<Element>& el, size_t from) {
    std::string out;
    for (size_t k = from; k < el.size(); ++k) {
        out += el[k].ai + el[k].data;
        if (k + 1 < el.size() && AI_Module::myAIfixed(el[k].ai) != "Fixed") out += kFNC1;
    }
    return out;
}

// ---- general-purpose data ------------------------------------------------------------------

char classOf(const std::string& rest, size_t i) {
    const unsigned char c = static_cast<unsigned char>(rest[i]);
    if (c == 0xB9) return i + 1 == rest.size() ? 'F' : 'N';
    if (c >= '0' && c <= '9') return 'N';
    if ((c >= 'A' && c <= 'Z') || c == '*' || (c >= ',' && c <= '/')) return 'A';
    if ((c >= 'a' && c <= 'z') || c == ' ' || c == '!' || c == '"' || (c >= '%' && c <= ')') || c == '+' ||
        (c >= ':' && c <= '?') || c == '_')
        return 'I';
    return 0;
}

std::string profileOf(const std::string& rest) {
    std::string p;
    for (size_t i = 0; i < rest.size(); ++i)
        if (char k = classOf(rest, i)) p += k;
    return p;
}

int64_t digitValue(char c) { return static_cast<unsigned char>(c) == 0xB9 ? 10 : c - '0'; }

std::string alnumBits(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == 0xB9) return "01111";
    if (c >= '0' && c <= '9') return bits(c - 43, 5);
    if (c >= 'A' && c <= 'Z') return bits(c - 33, 6);
    switch (c) {
        case '*': return bits(58, 6);
        case ',': return bits(59, 6);
        case '-': return bits(60, 6);
        case '.': return bits(61, 6);
        case '/': return bits(62, 6);
        default: return std::string();
    }
}

std::string isoBits(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == 0xB9) return "01111";
    if (c >= '0' && c <= '9') return bits(c - 43, 5);
    if (c >= 'A' && c <= 'Z') return bits(c - 1, 7);
    if (c >= 'a' && c <= 'z') return bits(c - 7, 7);
    if (c == ' ') return bits(252, 8);
    static const std::string punct = "!\"%&'()*+,-./:;<=>?_";
    const size_t k = punct.find(char(c));
    return k == std::string::npos ? std::string() : bits(232 + int64_t(k), 8);
}

// Encodes text whose FNC1 is the byte 0xB9.
std::string encodeGeneral(const std::string& text, int64_t bitsBefore) {
    char mode = 'N';
    std::string line1, line2;
    size_t pos = 0;
    while (pos < text.size()) {
        const std::string rest = text.substr(pos);
        const std::string prof = profileOf(rest);
        const size_t n = rest.size();
        auto begins = [&](const char* s) { return prof.rfind(s, 0) == 0; };
        auto noIin10 = [&] { return prof.substr(0, 10).find('I') == std::string::npos; };
        if (mode == 'N') {
            if (n >= 2 && begins("NN")) {
                line1 += bits(11 * digitValue(rest[0]) + digitValue(rest[1]) + 8, 7);
                pos += 2;
                theFinalMethod = "numeric";
            } else if (n == 1 && prof == "N") {
                theFinalMethod = "numeric";
                const int64_t t = bitsBefore + int64_t(line1.size());
                int64_t r = 12 - t % 12;
                if (t + r < 36) r += 12;
                const int64_t d = digitValue(rest[0]);
                if (r >= 7 || r <= 3) {
                    line1 += bits(11 * d + 10 + 8, 7);
                } else {
                    line2 = line1 + bits(11 * d + 10 + 8, 7);
                    line1 += bits(d + 1, 4);
                }
                return line1 + "\r" + line2;
            } else {
                line1 += "0000";
                mode = 'A';
            }
        } else if (mode == 'A') {
            if (begins("F")) {
                line1 += "01111";
                ++pos;
                theFinalMethod = "alpha";
            } else if (begins("I")) {
                line1 += "00100";
                mode = 'I';
            } else if (n >= 6 && begins("NNNNNN")) {
                line1 += "000";
                mode = 'N';
            } else if (n >= 4 && prof.find_first_of("AIF") == std::string::npos) {
                line1 += "000";
                mode = 'N';
            } else {
                line1 += alnumBits(rest[0]);
                ++pos;
                theFinalMethod = "alpha";
                // An FNC1 of the alphanumeric set latches back to numeric
                // (ISO/IEC 24724, tables 12 and 13): readers decode on in numeric.
                if (static_cast<unsigned char>(rest[0]) == 0xB9) mode = 'N';
            }
        } else {
            if (begins("F")) {
                line1 += "01111";
                ++pos;
            } else if (n >= 4 && begins("NNNN") && noIin10()) {
                line1 += "000";
                mode = 'N';
            } else if (n >= 5 && begins("AAAAA") && noIin10()) {
                line1 += "00100";
                mode = 'A';
            } else {
                line1 += isoBits(rest[0]);
                ++pos;
                theFinalMethod = "iso";
                // The same for an FNC1 of the ISO/IEC 646 set.
                if (static_cast<unsigned char>(rest[0]) == 0xB9) mode = 'N';
            }
        }
    }
    return line1 + "\r" + line2;
}

std::string toInternal(const std::string& text) { return fw::ReplaceAll(text, FNC1(), std::string(1, kFNC1)); }

// ---- the symbol --------------------------------------------------------------------------

struct ExpandedGroup {
    int64_t first, last, oddMods, evenMods, oddWide, evenWide, oddTotal, evenTotal;
};
constexpr ExpandedGroup kGroups[] = {{0, 347, 12, 5, 7, 2, 87, 4},
                                     {348, 1387, 10, 7, 5, 4, 52, 20},
                                     {1388, 2947, 8, 9, 4, 5, 30, 52},
                                     {2948, 3987, 6, 11, 3, 6, 10, 104},
                                     {3988, 4191, 4, 13, 1, 8, 1, 204}};

constexpr const char* kFinderSeq[] = {"A1,A2",
                                      "A1,B2,B1",
                                      "A1,C2,B1,D2",
                                      "A1,E2,B1,D2,C1",
                                      "A1,E2,B1,D2,D1,F2",
                                      "A1,E2,B1,D2,E1,F2,F1",
                                      "A1,A2,B1,B2,C1,C2,D1,D2",
                                      "A1,A2,B1,B2,C1,C2,D1,E2,E1",
                                      "A1,A2,B1,B2,C1,C2,D1,E2,F1,F2",
                                      "A1,A2,B1,B2,C1,D2,D1,E2,E1,F2,F1"};

const char* const kWeightLabels[23] = {"A1 Right", "A2 Left", "A2 Right", "B1 Left", "B1 Right", "B2 Left",
                                       "B2 Right", "C1 Left", "C1 Right", "C2 Left", "C2 Right", "D1 Left",
                                       "D1 Right", "D2 Left", "D2 Right", "E1 Left", "E1 Right", "E2 Left",
                                       "E2 Right", "F1 Left", "F1 Right", "F2 Left", "F2 Right"};

std::string charWidths(int64_t v) {
    const int64_t r = v - expandedChars(v, "sum");
    const int64_t t = expandedChars(v, "evenTotal");
    const int64_t vOdd = t ? r / t : r, vEven = t ? r % t : r;
    return myInterleave(myGetRSSWidths(vOdd, expandedChars(v, "oddMods"), 4, expandedChars(v, "oddWide"), 0),
                        myGetRSSWidths(vEven, expandedChars(v, "evenMods"), 4, expandedChars(v, "evenWide"), 1));
}

// Bit string to value list, 12 bits a value.
std::string valueList(const std::string& bitString) {
    std::string out;
    for (const std::string& g : fw::SplitB(myBinaryChop(bitString, 12), ",")) {
        int64_t v = 0;
        for (char c : g) v = v * 2 + (c == '1');
        if (!out.empty()) out += ',';
        out += std::to_string(v);
    }
    return out;
}

std::string recordOf(const std::string& mainBits, const std::string& evenBits) {
    const int64_t groups = int64_t(mainBits.size() + 11) / 12;
    if (groups > 21) {
        myRSSerror("too long");
        return "\r\r\r\rFALSE";
    }
    const std::string l1 = myRSSExpandedPattern(valueList(mainBits));
    const std::string l2 = myTenTwoFlatten(l1, "0");
    std::string l3 = l1, l4 = l2;
    if (groups % 2 == 0 && evenBits != mainBits) {
        l3 = myRSSExpandedPattern(valueList(evenBits));
        l4 = myTenTwoFlatten(l3, "0");
    }
    return l1 + "\r" + l2 + "\r" + l3 + "\r" + l4 + "\rTRUE";
}

std::string vlsField(int64_t symbolChars) {
    return std::string(1, symbolChars % 2 ? '1' : '0') + (symbolChars > 14 ? "1" : "0");
}

const std::string kPadNumeric = "00000010000100001000010000100001000010000100";
const std::string kPadOther = "0010000100001000010000100001000010000100";

bool methodIsDate(const std::string& m) { return m.size() == 7 && m.rfind("0111", 0) == 0; }

}  // namespace

std::string FNC1() { return "\xC2\xB9"; }

// ---- method choice ---------------------------------------------------------------------------

std::string myLookUpMethod(const std::string& positions) {
    if (positions == "1(01),19(3103)") return "0100";
    if (positions == "1(01),19(3202)" || positions == "1(01),19(3203)") return "0101";
    for (int d = 0; d <= 3; ++d) {
        if (positions == "1(01),19(392" + std::to_string(d) + ")") return "01100";
        if (positions == "1(01),19(393" + std::to_string(d) + ")") return "01101";
    }
    static const char* dates[] = {"11", "13", "15", "17"};
    for (int k = 0; k < 4; ++k)
        for (int w = 0; w < 2; ++w)
            for (int d = 0; d <= 9; ++d)
                if (positions == "1(01),19(3" + std::to_string(w + 1) + "0" + std::to_string(d) + "),31(" + dates[k] + ")")
                    return "0111" + bits(2 * k + w, 3);
    if (positions.rfind("1(01)", 0) == 0) return "1";
    return "00";
}

std::string myIdentifyMethod(const std::string& elementString) {
    return fw::guard(kLoc, "myIdentifyMethod", [&]() -> std::string {
        std::vector<std::string> listed{"(01)"};
        for (const char* base : {"310", "320"})
            for (int d = 0; d <= 9; ++d) listed.push_back("(" + std::string(base) + std::to_string(d) + ")");
        for (const char* base : {"392", "393"})
            for (int d = 0; d <= 3; ++d) listed.push_back("(" + std::string(base) + std::to_string(d) + ")");
        for (const char* ai : {"(11)", "(13)", "(15)", "(17)"}) listed.push_back(ai);
        std::string positions;
        for (const std::string& ai : listed) {
            const size_t at = elementString.find(ai);
            if (at == std::string::npos) continue;
            if (!positions.empty()) positions += ',';
            positions += std::to_string(at + 1) + ai;
        }
        std::string m = myLookUpMethod(positions);
        const size_t n = elementString.size();
        if ((m == "0100" || m == "0101") && n > 30) m = "1";
        if (methodIsDate(m) && n > 40) m = "1";
        return m;
    }, std::string());
}

void myRSSerror(const std::string& code) {
    std::string message;
    if (code == "0100,1") message = "The data following AI 01 must begin with '9' if followed by AI 3103.";
    else if (code == "0100,2") message = "The data following AI 3103 must not exceed 32,767.";
    else if (code == "0101,1") message = "The data following AI 01 must begin with '9' if followed by AI 3202 or 3203.";
    else if (code == "0101,2") message = "The data following AI 3202 must not exceed 9,999.";
    else if (code == "0101,3") message = "The data following AI 3203 must not exceed 22,767.";
    else if (code == "1111111,1" || code == "01100,1" || code == "01101,1")
        message = "The data following AI 01 must begin with '9' if followed by an AI encoding weight.";
    else if (code == "too long") message = kTooLong;
    if (message.empty()) return;
    theRSSerror += (theRSSerror.empty() ? "" : "\r\r") + message;
}

std::string myBinaryChop(const std::string& text, int64_t n) {
    if (n < 1) return std::string();
    std::string out;
    for (size_t i = 0; i < text.size(); i += size_t(n)) {
        if (i) out += ',';
        out += text.substr(i, size_t(n));
    }
    return out;
}

// ---- general-purpose data --------------------------------------------------------------------

std::string myDetermineEncodation(const std::string& text) {
    const std::string t = toInternal(text);
    if (t.empty()) return std::string();
    switch (classOf(t, 0)) {
        case 'N': return "numeric";
        case 'A': return "alpha";
        case 'I': return "iso";
        case 'F': return "same";
        default: return std::string();
    }
}

std::string myEncodationProfile(const std::string& text) { return profileOf(toInternal(text)); }

std::string myEncodationNumeric(const std::string& first, const std::string& second) {
    auto value = [](const std::string& s) -> int64_t {
        if (s == "10" || s == FNC1() || s == std::string(1, kFNC1)) return 10;
        return s.size() == 1 && s[0] >= '0' && s[0] <= '9' ? s[0] - '0' : 0;
    };
    return bits(11 * value(first) + value(second) + 8, 7);
}

std::string myEncodationAlphanumeric(const std::string& character) {
    const std::string t = toInternal(character);
    return t.size() == 1 ? alnumBits(t[0]) : std::string();
}

std::string myEncodationISO(const std::string& character) {
    const std::string t = toInternal(character);
    return t.size() == 1 ? isoBits(t[0]) : std::string();
}

std::string myEncodationGeneral(const std::string& text, int64_t bitsBefore, int64_t /*unused*/) {
    return fw::guard(kLoc, "myEncodationGeneral", [&] { return encodeGeneral(toInternal(text), bitsBefore); },
                     std::string());
}

// ---- the symbol pattern ------------------------------------------------------------------------

int64_t expandedChars(int64_t value, const std::string& name) {
    for (size_t g = 0; g < std::size(kGroups); ++g) {
        const ExpandedGroup& r = kGroups[g];
        if (value < r.first || value > r.last) continue;
        if (fw::eq(name, "group")) return int64_t(g) + 1;
        if (fw::eq(name, "sum")) return r.first;
        if (fw::eq(name, "oddMods")) return r.oddMods;
        if (fw::eq(name, "evenMods")) return r.evenMods;
        if (fw::eq(name, "oddWide")) return r.oddWide;
        if (fw::eq(name, "evenWide")) return r.evenWide;
        if (fw::eq(name, "oddTotal")) return r.oddTotal;
        if (fw::eq(name, "evenTotal")) return r.evenTotal;
        return 0;
    }
    return 0;
}

std::string myFinderPatternList(int64_t symbolChars) {
    if (symbolChars < 4 || symbolChars > 22) return std::string();
    return kFinderSeq[(symbolChars - 3) / 2];
}

std::string myExpandedFinderWidths(const std::string& name) {
    static const char* widths[6] = {"1,8,4,1,1", "3,6,4,1,1", "3,4,6,1,1", "3,2,8,1,1", "2,6,5,1,1", "2,2,9,1,1"};
    if (name.size() != 2) return std::string();
    const int letter = std::toupper(static_cast<unsigned char>(name[0])) - 'A';
    if (letter < 0 || letter > 5) return std::string();
    if (name[1] == '1') return widths[letter];
    if (name[1] == '2') return myFlip(widths[letter]);
    return std::string();
}

std::string myMod211Lookup(const std::string& label) {
    for (int64_t r = 0; r < 23; ++r) {
        if (!fw::eq(label, kWeightLabels[r])) continue;
        std::string out;
        int64_t w = 1;
        for (int64_t i = 0; i < 8 * r; ++i) w = w * 3 % 211;
        for (int p = 0; p < 8; ++p) {
            if (p) out += ',';
            out += std::to_string(w);
            w = w * 3 % 211;
        }
        return out;
    }
    return std::string();
}

int64_t myCheckMod211(const std::string& characterLines, const std::string& finders) {
    return fw::guard(kLoc, "myCheckMod211", [&]() -> int64_t {
        const std::vector<std::string> lines = fw::SplitB(characterLines, "\r");
        const int64_t c = int64_t(lines.size());
        int64_t sum = 0;
        for (int64_t j = 1; j < c; ++j) {
            const std::string label = fw::NthFieldB(finders, ",", j / 2 + 1) + (j % 2 ? " Right" : " Left");
            const std::string weights = myMod211Lookup(label);
            for (int64_t p = 1; p <= 8; ++p)
                sum += fw::ValInt(fw::NthFieldB(lines[size_t(j)], ",", p)) * fw::ValInt(fw::NthFieldB(weights, ",", p));
        }
        return 211 * (c - 4) + sum % 211;
    }, int64_t(0));
}

std::string myRSSExpandedPattern(const std::string& values) {
    return fw::guard(kLoc, "myRSSExpandedPattern", [&]() -> std::string {
        const std::vector<std::string> f = values.empty() ? std::vector<std::string>{} : fw::SplitB(values, ",");
        const int64_t n = int64_t(f.size());
        std::vector<std::string> chars(size_t(n + 1));
        for (int64_t i = 1; i <= n; ++i) chars[size_t(i)] = charWidths(fw::ValInt(f[size_t(i - 1)]));
        std::string lines;
        for (int64_t i = 0; i <= n; ++i) lines += (i ? "\r" : "") + chars[size_t(i)];
        const std::string finders = myFinderPatternList(n + 1);
        if (finders.empty()) return std::string();   // no Expanded symbol has this many characters
        chars[0] = charWidths(myCheckMod211(lines, finders));
        std::string out = "1,1";
        for (int64_t l = 0; l <= n; ++l) {
            if (l % 2 == 0) {
                out += "," + chars[size_t(l)] + "," + myExpandedFinderWidths(fw::NthFieldB(finders, ",", l / 2 + 1));
                if (l != n) out += ",";
            } else {
                out += myFlip(chars[size_t(l)]);
            }
        }
        return out + ",1,1";
    }, std::string());
}

// ---- the driver ---------------------------------------------------------------------------------

std::string myRSSExpandedEncode(const std::string& es) {
    return fw::guard(kLoc, "myRSSExpandedEncode", [&]() -> std::string {
        theRSSerror.clear();
        if (es.empty()) return std::string();
        std::string F = myIdentifyMethod(es);
        if (F.empty()) return std::string();
        const std::vector<Element> el = elementsOf(es);
        // Without a 14-digit (01) first the GTIN cannot be compressed: everything
        // goes into the general-purpose data.
        const bool gtin = !el.empty() && el[0].ai == "01" && el[0].data.size() == 14 && allDigits(el[0].data);
        if (!gtin && F != "00") F = "00";

        // The compressed layouts hold only data inside their limits; data outside
        // them is encoded by method "1", never compressed into other values.
        if (F != "1" && F != "00") {
            const bool nine = mid(es, 5, 1) == "9";
            bool ok = true;
            if (F == "0100" || F == "0101" || methodIsDate(F)) {
                if (!allDigits(mid(es, 25, 6)) || es.size() < 30) ok = false;
            }
            if (methodIsDate(F) && (!allDigits(mid(es, 35, 6)) || es.size() != 40)) ok = false;
            if (F == "01101" && !allDigits(mid(es, 25, 3))) ok = false;
            const int64_t weight = ok && (F == "0100" || F == "0101" || methodIsDate(F)) ? num(mid(es, 25, 6)) : 0;
            if (F == "0100") {
                if (!nine) myRSSerror("0100,1"), ok = false;
                if (weight > 32767) myRSSerror("0100,2"), ok = false;
            } else if (F == "0101") {
                if (!nine) myRSSerror("0101,1"), ok = false;
                if (mid(es, 20, 4) == "3202" && weight > 9999) myRSSerror("0101,2"), ok = false;
                if (mid(es, 20, 4) == "3203" && weight > 22767) myRSSerror("0101,3"), ok = false;
            } else if (methodIsDate(F)) {
                if (!nine) myRSSerror("1111111,1"), ok = false;
                if (mid(es, 25, 1) != "0") ok = false;   // the weight field carries five digits
            } else if (F == "01100" || F == "01101") {
                if (!nine) myRSSerror(F + ",1"), ok = false;
            }
            if (!ok) F = "1";
        }

        std::string C;
        auto gtin12 = [&] {
            std::string s;
            for (size_t k = 6; k <= 15; k += 3) s += bits(num(mid(es, k, 3)), 10);
            return s;
        };
        theLastCompressedDigit = 0;
        if (F == "1") {
            C = bits(num(mid(es, 5, 1)), 4) + gtin12();
            theLastCompressedDigit = 18;
        } else if (F == "0100") {
            C = gtin12() + bits(num(mid(es, 25, 6)), 15);
        } else if (F == "0101") {
            const int64_t w = num(mid(es, 25, 6)) + (mid(es, 20, 4) == "3203" ? 10000 : 0);
            C = gtin12() + bits(w, 15);
        } else if (methodIsDate(F)) {
            const int64_t w = num(mid(es, 23, 1) + mid(es, 26, 5));
            const int64_t date = num(mid(es, 35, 2)) * 384 + (num(mid(es, 37, 2)) - 1) * 32 + num(mid(es, 39, 2));
            C = gtin12() + bits(w, 20) + bits(date, 16);
        } else if (F == "01100") {
            C = gtin12() + bits(num(mid(es, 23, 1)), 2);
            theLastCompressedDigit = 24;
        } else if (F == "01101") {
            C = gtin12() + bits(num(mid(es, 23, 1)), 2) + bits(num(mid(es, 25, 3)), 10);
            theLastCompressedDigit = 27;
        }

        if (F != "1" && F != "00" && F != "01100" && F != "01101") {
            const std::string s = "0" + F + C;
            return recordOf(s, s);
        }

        // The general-purpose input text.
        std::string gp;
        if (F == "00") {
            gp = transmitted(el, 0);
        } else if (F == "1") {
            gp = transmitted(el, 1);
        } else {
            gp = el.size() > 1 ? el[1].data.substr(F == "01101" ? 3 : 0) : std::string();
            if (el.size() > 2) gp += std::string(1, kFNC1) + transmitted(el, 2);
        }
        if (F == "1" && gp.empty()) {
            return recordOf("0" + F + "10" + C, "0" + F + "00" + C + "0000" + "00100" + "001");
        }
        if (gp.empty() && F == "00") return std::string();

        theFinalMethod.clear();
        const int64_t p = 1 + int64_t(F.size() + C.size()) + 2;
        const std::string general = encodeGeneral(gp, p);
        const std::string L1 = fw::NthFieldB(general, "\r", 1), L2 = fw::NthFieldB(general, "\r", 2);
        std::string D1 = C + L1, D2;
        int64_t x = 12;
        if (L2.size() < L1.size()) {
            D2 = D1;
        } else {
            D2 = C + L2;
            x = 12 - int64_t(L2.size() - L1.size()) % 12;
        }
        const int64_t t = 1 + int64_t(F.size()) + 2 + int64_t(D1.size());
        const int64_t n = std::max<int64_t>(3, (t + 11) / 12);
        const int64_t pad = 12 * n - t;
        const std::string& padText = theFinalMethod == "numeric" ? kPadNumeric : kPadOther;
        auto padded = [&](const std::string& d, int64_t k) {
            std::string out = d;
            for (int64_t i = 0; i < k; ++i) out += padText[size_t(i) % padText.size()];
            return out;
        };
        D1 = padded(D1, pad);
        D2 = padded(D2, pad + x);
        return recordOf("0" + F + vlsField(n + 1) + D1, "0" + F + vlsField(n + 2) + D2);
    }, std::string());
}

std::string myRSSExpandedInitial() {
    return fw::guard(kLoc, "myRSSExpandedInitial", [&]() -> std::string {
        std::string data;
        if (BatchWindowSnapshot::BatchProcessing) {
            const auto& hook = document::hooks().batchBCdata;
            data = hook ? hook() : std::string();
        } else {
            data = codeparams::field(codeparams::CW(), "DataField").text();
        }
        BarPatternModule::theBarCodeString = data;
        return myRSSExpandedEncode(data);
    }, std::string());
}

}  // namespace RSSModule
