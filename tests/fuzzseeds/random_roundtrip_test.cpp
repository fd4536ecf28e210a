// Random round trips: for every family a decoder reads, random valid data (a
// fixed seed; lengths from the shortest to the longest the family takes, the
// family's whole character set, GS1 element strings drawn from the AI table) is
// typed into the started program, drawn as the Draw button draws it (the
// verification pass first, then the symbol), and read back from the preview
// bitmap. 200 symbols a family in the suite; VRX_ROUNDTRIP_COUNT sets another
// number (scripts/fuzz roundtrip N), VRX_ROUNDTRIP_FIRST where in the sequence
// to start. A mismatch prints the data and the symbol's number.
//
// Each family is a test of its own so the suite spreads them over its jobs.
// Symbols are drawn at the smallest magnification the decoders read every time.

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/APP.h"
#include "render/Pass.h"
#include "framework/dialogs.h"
#include "framework/picture.h"
#include "framework/qt_access.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "resources/ResourceText.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"
#include "verify/Verify.h"
#include "ui/DrawAction.h"
#include "ui/Redraw.h"

namespace {

using Rng = std::mt19937;

size_t below(Rng& rng, size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }

std::string drawn(Rng& rng, const std::string& alphabet, size_t minLen, size_t maxLen) {
    std::string s(minLen + below(rng, maxLen - minLen + 1), ' ');
    for (char& c : s) c = alphabet[below(rng, alphabet.size())];
    return s;
}

// Lengths from the shortest to the longest: each end is drawn now and then on
// purpose, the rest uniformly.
size_t lengthIn(Rng& rng, size_t minLen, size_t maxLen) {
    switch (below(rng, 8)) {
        case 0:
            return minLen;
        case 1:
            return maxLen;
        default:
            return minLen + below(rng, maxLen - minLen + 1);
    }
}
std::string drawnEnds(Rng& rng, const std::string& alphabet, size_t minLen, size_t maxLen) {
    const size_t n = lengthIn(rng, minLen, maxLen);
    return drawn(rng, alphabet, n, n);
}

const std::string kDigits = "0123456789";
const std::string kUpper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kLower = "abcdefghijklmnopqrstuvwxyz";
// The GS1 82-character set (the AIs' alphanumeric data).
const std::string kSet82 = kDigits + kUpper + kLower + "!\"%&'()*+,-./:;<=>?_";

std::string printable() {
    std::string s;
    for (int c = 32; c < 127; ++c) s += char(c);
    return s;
}

// The GS1 check digit of the digits (weights 3 and 1 from the right).
char gs1Check(const std::string& digits) {
    int sum = 0;
    for (size_t i = 0; i < digits.size(); ++i) sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    return char('0' + (10 - sum % 10) % 10);
}
std::string withCheckDigit(const std::string& digits) { return digits + gs1Check(digits); }

// ---- UPC-E: the six digits of number system 0 and the UPC-A they stand for ----

std::string upcEExpanded(const std::string& d) {
    const char last = d[5];
    if (last <= '2') return std::string("0") + d[0] + d[1] + last + "0000" + d[2] + d[3] + d[4];
    if (last == '3') return std::string("0") + d.substr(0, 3) + "00000" + d[3] + d[4];
    if (last == '4') return std::string("0") + d.substr(0, 4) + "00000" + d[4];
    return std::string("0") + d.substr(0, 5) + "0000" + last;
}

// ---- ISBN and ISSN ----

// The 9 digits split into three parts (group, publisher, title), hyphenated.
std::string hyphenated(Rng& rng, const std::string& nine) {
    const size_t a = 1 + below(rng, 7), b = a + 1 + below(rng, 8 - a);
    return nine.substr(0, a) + "-" + nine.substr(a, b - a) + "-" + nine.substr(b);
}
char isbn10Check(const std::string& nine) {
    int sum = 0;
    for (size_t i = 0; i < 9; ++i) sum += (nine[i] - '0') * int(10 - i);
    const int c = (11 - sum % 11) % 11;
    return c == 10 ? 'X' : char('0' + c);
}
char issnCheck(const std::string& seven) {
    int sum = 0;
    for (size_t i = 0; i < 7; ++i) sum += (seven[i] - '0') * int(8 - i);
    const int c = (11 - sum % 11) % 11;
    return c == 10 ? 'X' : char('0' + c);
}

// ---- GS1 element strings ----

struct AIRow {
    std::string ai;
    size_t minLen, maxLen;
    int charset;  // 1 digits, 3 the 82-character set
    int check;    // the value rule of the table
};

// The AIs whose data this test can draw valid by rule (every row but HIBC
// data, the rows of other character sets and AIs that exclude others).
const std::vector<AIRow>& aiRows() {
    static const std::vector<AIRow> rows = [] {
        std::vector<AIRow> out;
        for (const std::string& line : fw::SplitB(res::_x_AIList::AIList(), "\r")) {
            if (fw::CountFieldsB(line, "\t") < 6) continue;
            AIRow r{fw::NthFieldB(line, "\t", 1), size_t(fw::ValInt(fw::NthFieldB(line, "\t", 2))),
                    size_t(fw::ValInt(fw::NthFieldB(line, "\t", 3))), int(fw::ValInt(fw::NthFieldB(line, "\t", 4))),
                    int(fw::ValInt(fw::NthFieldB(line, "\t", 5)))};
            if (r.charset != 1 && r.charset != 3) continue;
            if (r.check == 3 || r.check == 13) continue;
            // Pairs that may not stand together are the profile's own tests.
            static const char* excluding[] = {"02",  "37",  "242", "422", "423",  "424",  "425", "426",
                                              "710", "711", "712", "713", "8006", "8017", "8018"};
            bool skip = false;
            for (const char* e : excluding) skip = skip || r.ai == e;
            if (r.ai.rfind("390", 0) == 0 || r.ai.rfind("391", 0) == 0 || r.ai.rfind("392", 0) == 0 ||
                r.ai.rfind("393", 0) == 0)
                skip = true;
            if (!skip) out.push_back(r);
        }
        return out;
    }();
    return rows;
}

std::string date(Rng& rng) {
    char s[7];
    std::snprintf(s, sizeof s, "%02zu%02zu%02zu", below(rng, 100), 1 + below(rng, 12), 1 + below(rng, 28));
    return s;
}
std::string twoDigits(Rng& rng, size_t limit) {
    char s[3];
    std::snprintf(s, sizeof s, "%02zu", below(rng, limit));
    return s;
}

// A value that keeps to the AI's length, character set and value rule. A value
// of the 82-character set never holds "(" followed by digits and ")": typed,
// that would open an element; and it holds as many "(" as ")", since every
// parenthesis of an element string counts.
std::string aiValue(Rng& rng, const AIRow& r) {
    const std::string& set = r.charset == 1 ? kDigits : kSet82;
    auto body = [&](size_t minLen, size_t maxLen) {
        std::string s = drawnEnds(rng, set, minLen, maxLen);
        for (size_t p = s.find('('); p != std::string::npos; p = s.find('(', p + 1)) {
            size_t q = p + 1;
            while (q < s.size() && q - p <= 4 && std::isdigit(static_cast<unsigned char>(s[q]))) ++q;
            if (q > p + 1 && q < s.size() && s[q] == ')') s[p] = '!';
        }
        const std::ptrdiff_t opens = std::count(s.begin(), s.end(), '('), closes = std::count(s.begin(), s.end(), ')');
        const char surplus = opens > closes ? '(' : ')';
        for (std::ptrdiff_t n = std::abs(opens - closes); n > 0; --n) s[s.rfind(surplus)] = '!';
        return s;
    };
    switch (r.check) {
        case 1:
            return withCheckDigit(drawn(rng, kDigits, r.maxLen - 1, r.maxLen - 1));
        case 2:
            return date(rng);
        case 4:
            return withCheckDigit(drawn(rng, kDigits, 12, 12)) + body(r.minLen > 13 ? r.minLen - 13 : 0, r.maxLen - 13);
        case 5:
            return drawn(rng, kDigits, 3, 3) + body(r.minLen - 3, r.maxLen - 3);
        case 6:
            return withCheckDigit("0" + drawn(rng, kDigits, 12, 12)) + body(0, r.maxLen - 14);
        case 7:
            return withCheckDigit(drawn(rng, kDigits, 13, 13)) + drawn(rng, kDigits, 4, 4);
        case 8:
            return date(rng) + twoDigits(rng, 24) + twoDigits(rng, 60);
        case 10:
            return drawn(rng, kDigits, 12, 12) + "019"[below(rng, 3)] + drawn(rng, kDigits, 1, 1);
        case 11:
            return drawn(rng, kDigits, 1, 1) + body(r.minLen - 1, r.maxLen - 1);
        case 12: {
            std::string v = date(rng) + twoDigits(rng, 24);
            const size_t more = below(rng, 3);
            if (more >= 1) v += twoDigits(rng, 60);
            if (more >= 2) v += twoDigits(rng, 60);
            return v;
        }
        case 14:
            return "0" + body(r.minLen - 1, r.maxLen - 1);
        case 15:
            return below(rng, 2) ? date(rng) : date(rng) + date(rng);
        default:
            return body(r.minLen, r.maxLen);
    }
}

// AIs of predefined length (by their first two digits): no FNC1 after them.
bool predefinedLength(const std::string& ai) {
    static const char* heads[] = {"00", "01", "02", "03", "04", "11", "12", "13", "14", "15", "16",
                                  "17", "18", "19", "20", "31", "32", "33", "34", "35", "36", "41"};
    for (const char* h : heads)
        if (ai.compare(0, 2, h) == 0) return true;
    return false;
}

struct Element {
    std::string ai, value;
};
using ElementString = std::vector<Element>;

std::string typed(const ElementString& e) {
    std::string s;
    for (const auto& x : e) s += "(" + x.ai + ")" + x.value;
    return s;
}
// What a reader gives for the encoded data: the AIs and values with GS (29)
// after each element that needs an FNC1 but the last.
std::string encoded(const ElementString& e) {
    std::string s;
    for (size_t i = 0; i < e.size(); ++i) {
        s += e[i].ai + e[i].value;
        if (i + 1 < e.size() && !predefinedLength(e[i].ai)) s += '\x1d';
    }
    return s;
}

// Up to `most` elements of distinct AIs, typed in at most `room` characters
// (the typed length is what the code type's length limit counts); with
// `numeric`, AIs of numeric data only.
ElementString elementString(Rng& rng, size_t most, size_t room, bool expanded = false, bool numeric = false) {
    const auto& rows = aiRows();
    ElementString e;
    const size_t n = 1 + below(rng, most);
    size_t used = 0;
    for (size_t tries = 0; e.size() < n && tries < 50; ++tries) {
        const AIRow& r = rows[below(rng, rows.size())];
        if (numeric && r.charset != 1) continue;
        // In DataBar Expanded these go with a GTIN beginning with 9 and values
        // in the compressed methods' ranges: compressedExpanded() draws them.
        if (expanded && (r.ai == "3103" || r.ai == "3202" || r.ai == "3203")) continue;
        // ZXing 1.4 reads no DataBar Expanded symbol holding these newer AIs, and
        // zbar 0.23 misses the latch to numeric after an FNC1: left out there.
        static const std::vector<std::string> unread = {"4309", "4330", "4331", "4332", "4333", "7011",
                                                        "7041", "716",  "7241", "7242", "8014"};
        if (expanded && (std::find(unread.begin(), unread.end(), r.ai) != unread.end() || r.ai.rfind("725", 0) == 0))
            continue;
        bool dup = false;
        for (const auto& x : e)
            dup = dup || x.ai == r.ai || (x.ai == "01" && r.ai == "03") || (x.ai == "03" && r.ai == "01");
        if (dup) continue;
        const std::string v = aiValue(rng, r);
        if (used + r.ai.size() + v.size() + 2 > room) continue;
        used += r.ai.size() + v.size() + 2;
        e.push_back({r.ai, v});
    }
    return e;
}

// DataBar Expanded's compressed methods: a GTIN beginning with 9 and a weight
// or price in the ranges those methods carry.
ElementString compressedExpanded(Rng& rng) {
    ElementString e{{"01", withCheckDigit("9" + drawn(rng, kDigits, 12, 12))}};
    char v[8];
    switch (below(rng, 4)) {
        case 0:
            std::snprintf(v, sizeof v, "%06zu", below(rng, 32768));
            e.push_back({"3103", v});
            break;
        case 1:
            std::snprintf(v, sizeof v, "%06zu", below(rng, 10000));
            e.push_back({"3202", v});
            break;
        case 2:
            std::snprintf(v, sizeof v, "%06zu", below(rng, 100000));
            e.push_back({std::string("310") + char('0' + below(rng, 6)), v});
            e.push_back({std::string("1") + "1357"[below(rng, 4)], date(rng)});
            break;
        default:
            e.push_back({"15", date(rng)});
            e.push_back({"10", drawnEnds(rng, kDigits + kUpper, 1, 20)});
            break;
    }
    return e;
}

// ---- the families ----

struct Sample {
    std::string typed;                  // what is typed into the data field
    std::vector<std::string> readings;  // what a decoder may give for it
    int64_t level = -1;                 // QR error correction level (0 L to 3 H) to choose first
    int64_t shape = -1;                 // Data Matrix shape (0 square, 1 rectangle) to choose first
};

struct Family {
    const char* name;    // the code-table row drawn
    const char* format;  // what the decoders call it
    int64_t dataKind;    // 0 numeric, 1 alphanumeric (the data-kind choice)
    double mag;          // magnification, per cent; 0 keeps the row's own
    std::function<Sample(Rng&)> data;
    bool oneRow = true;  // a linear symbol of one row: a band of its bars is read
};

void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }

Sample exact(const std::string& s) { return {s, {s}}; }

// The element string as typed for "GS1-128": digits, with the FNC1 character
// (U+00B9) typed where a separator is needed.
Sample gs1Typed(const ElementString& e) {
    std::string t;
    for (size_t i = 0; i < e.size(); ++i) {
        t += e[i].ai + e[i].value;
        if (i + 1 < e.size() && !predefinedLength(e[i].ai)) t += "\xC2\xB9";
    }
    return {t, {encoded(e)}};
}

Sample gs1Sample(const ElementString& e) {
    std::string hri;
    for (const auto& x : e) hri += "(" + x.ai + ")" + x.value;
    return {typed(e), {encoded(e), hri}};
}

// GTIN-14 data of the DataBar variants without element strings.
Sample gtin14(const std::string& digits) {
    const std::string g = withCheckDigit(digits);
    return {g, {g, "01" + g, "(01)" + g}};
}

const std::vector<Family>& families() {
    static const std::vector<Family> f =
        {
            {"EAN-13", "EAN-13", 0, 0, [](Rng& r) { return exact(withCheckDigit(drawn(r, kDigits, 12, 12))); }},
            {"EAN-8", "EAN-8", 0, 0, [](Rng& r) { return exact(withCheckDigit(drawn(r, kDigits, 7, 7))); }},
            {"UPC-A", "", 0, 0,
             [](Rng& r) {
        const std::string s = withCheckDigit(drawn(r, kDigits, 11, 11));
        return Sample{s, {s, "0" + s}};
             }},
            {"UPC-E", "UPC-E", 0, 0,
             [](Rng& r) {
        const std::string six = drawn(r, kDigits, 6, 6);
        const std::string upcA = withCheckDigit(upcEExpanded(six));
        return Sample{six + upcA.back(), {"0" + six + upcA.back(), upcA}};
             }},
                                     {"ITF-14", "ITF", 0, 0,
                                      [](Rng& r) { return exact(withCheckDigit(drawn(r, kDigits, 13, 13))); }},
                                     {"ISBN 13", "EAN-13", 0, 0,
                                      [](Rng& r) {
        const std::string prefix = r() % 2 ? "978" : "979";
        const std::string nine = drawn(r, kDigits, 9, 9);
        const std::string all = withCheckDigit(prefix + nine);
        return Sample{prefix + "-" + hyphenated(r, nine) + "-" + all.back(), {all}};
                                      }},
        {"ISBN 10", "EAN-13", 0, 0,
         [](Rng& r) {
        const std::string nine = drawn(r, kDigits, 9, 9);
        return Sample{hyphenated(r, nine) + "-" + isbn10Check(nine), {withCheckDigit("978" + nine)}};
         }},
        {"ISSN", "EAN-13", 0, 0,
         [](Rng& r) {
        const std::string seven = drawn(r, kDigits, 7, 7), issue = drawn(r, kDigits, 2, 2);
        return Sample{seven.substr(0, 4) + "-" + seven.substr(4) + issnCheck(seven) + issue,
                      {withCheckDigit("977" + seven + issue)}};
         }},
        {"Code 39", "Code39", 1, 0,
         [](Rng& r) {
        const std::string s = drawnEnds(r, kDigits + kUpper + "-. $/+%", 1, 30);
        return exact(s);
         }},
        {"Code 128", "Code128", 1, 50,
         [](Rng& r) {
        // Runs of digits as well, so the symbol changes subset on the way.
        return exact(drawn(r, printable(), 1, 12) + drawn(r, kDigits, 0, 8) + drawn(r, printable(), 0, 6));
         }},
        {"GS1-128", "Code128", 0, 50, [](Rng& r) { return gs1Typed(elementString(r, 4, 48, false, true)); }},
        {"GS1-128 Freeform", "Code128", 1, 50, [](Rng& r) { return gs1Sample(elementString(r, 4, 48)); }},
        {"Codabar", "Codabar", 1, 0,
         [](Rng& r) {
        // The readers here read no Codabar of fewer than two data characters.
        const std::string s = drawn(r, "ABCD", 1, 1) + drawnEnds(r, kDigits + "-$:/.+", 2, 30) + drawn(r, "ABCD", 1, 1);
        // Readers give the start and stop characters, or leave them off.
        return Sample{s, {s, s.substr(1, s.size() - 2)}};
         }},
        {"GS1-Databar Omnidirectional", "DataBar", 0, 300, [](Rng& r) { return gtin14(drawn(r, kDigits, 13, 13)); }},
        {"GS1-Databar Truncated", "DataBar", 0, 300, [](Rng& r) { return gtin14(drawn(r, kDigits, 13, 13)); }},
        {"GS1-Databar Stacked", "DataBar", 0, 300, [](Rng& r) { return gtin14(drawn(r, kDigits, 13, 13)); }, false},
        {"GS1-Databar Stacked Omnidirectional", "DataBar", 0, 300,
         [](Rng& r) { return gtin14(drawn(r, kDigits, 13, 13)); }, false},
        {"GS1-Databar Expanded", "DataBarExpanded", 1, 300,
         [](Rng& r) { return gs1Sample(r() % 4 == 0 ? compressedExpanded(r) : elementString(r, 3, 30, true)); }},
        {"QR Code", "QRCode", 1, 0,
         [](Rng& r) {
        Sample s;
        switch (r() % 4) {
            case 0:
                s = exact(drawnEnds(r, kDigits, 1, 300));
                break;
            case 1:
                s = exact(drawnEnds(r, kDigits + kUpper + " $%*+-./:", 1, 200));
                break;
            case 2:
                s = exact(drawnEnds(r, printable(), 1, 120));
                break;
            default:  // mixed: the encoder splits it into segments of several modes
                s = exact(drawn(r, kUpper, 1, 12) + drawn(r, kDigits, 1, 20) + drawn(r, kLower, 1, 10) +
                          drawn(r, kDigits, 0, 12));
        }
        s.level = int64_t(below(r, 4));
        return s;
         },
         false},
        {"GS1-Datamatrix", "DataMatrix", 1, 0, [](Rng& r) { return gs1Sample(elementString(r, 5, 80)); }, false},
        {"Data Matrix", "DataMatrix", 1, 0,
         [](Rng& r) {
        // A rectangle holds at most 98 digits or 47 other characters.
        const bool rectangle = r() % 4 == 0;
        const size_t most = rectangle ? 30 : 100;
        Sample s;
        switch (r() % 6) {
            case 0:
                s = exact(drawnEnds(r, kDigits, 1, rectangle ? 98 : 200));
                break;  // ASCII digit pairs
            case 1:
                s = exact(drawnEnds(r, kUpper + kDigits + " ", 1, most));
                break;  // C40
            case 2:
                s = exact(drawnEnds(r, kLower + kDigits + " ", 1, most));
                break;  // Text
            case 3:
                s = exact(drawnEnds(r, kUpper + kDigits + " *>", 1, most));
                break;  // X12
            case 4:
                s = exact(drawnEnds(r, kUpper + kDigits + " .,;:/-", 1, most));
                break;  // EDIFACT
            default:
                s = exact(drawnEnds(r, printable(), 1, most));
        }
        s.shape = rectangle ? 1 : 0;
        return s;
         },
         false},
        };
    return f;
}

int64_t symbolCount() {
    const char* n = std::getenv("VRX_ROUNDTRIP_COUNT");
    return n && std::atoll(n) > 0 ? std::atoll(n) : 200;
}
// The first symbol drawn: a long run is cut into pieces that run side by side,
// each drawing its own part of the one sequence the seed gives (the data
// before it is drawn and skipped, which costs next to nothing). A failure
// names its symbol, so VRX_ROUNDTRIP_FIRST=i VRX_ROUNDTRIP_COUNT=1 draws it
// again on its own.
int64_t firstSymbol() {
    const char* n = std::getenv("VRX_ROUNDTRIP_FIRST");
    return n && std::atoll(n) > 0 ? std::atoll(n) : 0;
}

class FuzzRoundTrip : public ::testing::TestWithParam<Family> {
protected:
    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }
    // Chooses the code type as the selection window does, and the data kind as
    // the data palette does.
    static void choose(const Family& f) {
        const std::string name = f.name;
        Module1::DetectChange = false;
        Module1::myInfoSource = name;
        Module1::CodeTypeName = name;
        for (int64_t r = 1; r <= Module1::RetCount; ++r)
            if (fw::eq(Module1::BCArray.at(2, r), name))
                Module1::CodeTypeNumber = fw::ValInt(Module1::BCArray.at(1, r));
        Module1::SetCodeParams();
        Module1::UpdateCodeHeight();
        Module1::Window2().DataKindPopup.setListIndex(f.dataKind);
        Module1::DataKind = f.dataKind;
        if (f.mag > 0) Module1::mag = f.mag;
        Module1::DetectChange = true;
    }
    // A choice of the symbol palette, made without the redraw that follows it.
    static void choice(fw::PopupMenu WindowTwo::*menu, int64_t row) {
        Module1::DetectChange = false;
        (Module1::Window2().*menu).setListIndex(row);
        Module1::DetectChange = true;
    }
};

// What the decoders are given: a symbol of one row as a band across its bars
// (the decoders scan every row; the rest of the picture repeats the band, or
// holds the text and bearer bars), any other symbol as drawn. The band lies a
// third of the way down the dark part of the picture: below a bearer bar,
// above the text.
QImage readable(const fw::Picture& picture, bool oneRow) {
    const QImage& image = fw::qimage(picture);
    if (!oneRow) return image;
    // Only the band is copied: finding the dark rows on the picture as drawn
    // (ARGB) spares turning the whole picture grey for every symbol.
    const QImage argb = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    auto dark = [&](int y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) >= 128 && qGray(row[x]) < 128) return true;
        return false;
    };
    int first = 0, last = argb.height() - 1;
    while (first <= last && !dark(first)) ++first;
    if (first > last) return argb;
    while (!dark(last)) --last;
    const int top = std::max(first, first + (last - first) / 3 - 12);
    return argb.copy(0, top, w, std::min(24, argb.height() - top));
}

std::string shown(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\x1d' ? std::string("<GS>") : std::string(1, c);
    return out;
}

TEST_P(FuzzRoundTrip, RandomDataReadsBack) {
    const Family& family = GetParam();
    // ZXing alone misses some of these symbols (zbar reads them), and zbar
    // cannot read Codabar under AddressSanitizer (see decode_check.h): the
    // plain suite reads them.
    if (VRX_TESTS_UNDER_ASAN && std::string(family.format) == "Codabar")
        GTEST_SKIP() << "Codabar is read back by the plain suite only";
    choose(family);
    ASSERT_TRUE(fw::eq(Module1::CodeTypeName, family.name));
    Rng rng(20261217);
    const int64_t first = firstSymbol(), end = first + symbolCount();
    int64_t failures = 0, checked = 0;
    for (int64_t i = 0; i < end && failures < 10; ++i) {
        const Sample sample = family.data(rng);
        if (i < first) continue;
        ++checked;
        if (sample.level >= 0) choice(&WindowTwo::QtySizeMenu, sample.level);
        if (sample.shape >= 0) choice(&WindowTwo::DMShapeMenu, sample.shape);
        CodeWindow::instance().DataField.setText(sample.typed);
        ui::DrawAction(Drawing::host(), ui::verifyAndDraw);
        if (Drawing::theLastOutcome != Drawing::Outcome::Drawn || verify::LastPassFailed() ||
            !Drawing::thePass.theOSpict) {
            std::string lines;
            for (const auto& l : verify::theDrawnLines) lines += "\n  " + l.text;
            ADD_FAILURE() << "symbol " << i << " of \"" << sample.typed << "\" not drawn: " << Drawing::theLastMessage
                          << lines;
            ++failures;
            continue;
        }
        auto wanted = [&](const vrxtest::Reading& got) {
            return std::find(sample.readings.begin(), sample.readings.end(), got.text) != sample.readings.end();
        };
        // Once one decoder has read the data the others are not asked: a
        // mismatch still has every decoder's reading to show.
        const auto readings =
            vrxtest::readPicture(readable(*Drawing::thePass.theOSpict, family.oneRow), family.format, wanted);
        const bool read = std::any_of(readings.begin(), readings.end(), wanted);
        if (!read) {
            if (const char* keep = std::getenv("VRX_ROUNDTRIP_KEEP"))
                Drawing::thePass.theOSpict->Save(std::string(keep) + "/" + family.format + std::to_string(i) + ".png",
                                                 "PNG");
            ADD_FAILURE() << "symbol " << i << " of \"" << sample.typed << "\" (expected \""
                          << shown(sample.readings.front()) << "\") read as " << shown(vrxtest::describe(readings));
            ++failures;
        }
    }
    // The count scripts/fuzz adds up for its summary.
    std::printf("round trip: %lld symbols from %lld\n", static_cast<long long>(checked), static_cast<long long>(first));
}

INSTANTIATE_TEST_SUITE_P(Families, FuzzRoundTrip, ::testing::ValuesIn(families()),
                         [](const ::testing::TestParamInfo<Family>& info) {
    std::string s;
    for (char c : std::string(info.param.name)) s += std::isalnum((unsigned char)c) ? c : '_';
    return s;
});

}  // namespace
