// Any design, in any order, writes the same document and reopens as it was
// saved.
//
// Seeded random designs: a code-table row, data the row takes, and zero to
// four settings among every property a script sets (magnification, narrow
// bar, ratio, heights, recommended height, units, check digit, device
// compensation, bar width adjustment, light-margin indicators, extra texts,
// add-on, the QR quality, DataBar segments, Data Matrix shape and size, the
// keyboard's page codes), some of them refused; and the units switched
// between and after them, with sizes and adjustments typed in either unit at
// and next to the limits the setter names for the design and with more
// decimals than the palette shows, so that a value typed in one unit is saved,
// reopened, restarted and edited while shown in the other. Each design made in a fresh
// program is its reference: the replies to its events, its document, and what
// the code window and a few `get`s say after the save. Then, each in a fresh
// program of its own, these sequences run and every step is held to its
// reference:
//   - the designs made in one program in several random orders, mixed with
//     the templates, sample documents and the designs' saved documents opened
//     between them, `get` events between the events, and quits and restarts;
//   - every saved document, template and sample opened in random order;
//   - every saved document opened alone in a fresh program: it must write
//     itself again, byte for byte;
//   - each design made again with the units switched there and back one to
//     three times at random places, code types and other events that take
//     the same in either units between, half of them then saved in the other
//     units and reopened: it must write the document it writes without them.
// The documents of the build before (tests/fixtures/history) are opened as
// the templates are, in the sequences too, and so with the units switched.
// A document is compared byte for byte, creation date aside (every file is
// saved as "doc.eps", so the title is the same). A restart step saves again
// after the quit and requires the document saved before it.
//
// A failure is shrunk: steps before the failing one and settings of its
// designs are dropped while it still fails, each try in a fresh program; the
// seed and the shortest sequence are printed. VRX_HISTORY_SEED gives another
// seed (scripts/fuzz history runs new ones), VRX_HISTORY_EXTRA the designs
// added to a part's rows, VRX_HISTORY_SHRINK_SECONDS the time for shrinking.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <locale>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/localmessage.h"
#include "framework/text.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "support/row_data.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"

#include "history_support.h"

namespace {

namespace fs = std::filesystem;
using namespace vrxtest::history;
using vrxtest::TableRow;

constexpr unsigned kSeed = 6206;
constexpr int kParts = 4;

unsigned envNumber(const char* name, unsigned fallback) {
    const char* v = std::getenv(name);
    return v && *v ? unsigned(std::strtoul(v, nullptr, 10)) : fallback;
}

template <class T>
const T& pick(std::mt19937& r, const std::vector<T>& v) {
    return v.at(std::uniform_int_distribution<size_t>(0, v.size() - 1)(r));
}

// A quoted word of an event line (std::quoted would be found for a string too).
std::string word(const std::string& s) { return vrxtest::history::quoted(s); }

bool chance(std::mt19937& r, double p) { return std::uniform_real_distribution<double>(0, 1)(r) < p; }

// ---- what a design is made of ----

// Data per family beyond the rows' own candidates: longer and shorter element
// strings (a stacked DataBar's rows follow its length), Latin-1 and long text.
std::vector<std::string> dataPool(const TableRow& row) {
    std::vector<std::string> v = vrxtest::rowCandidates(row.family);
    static const std::map<int64_t, std::vector<std::string>> more = {
        {1, {"5901234123457", "55123457", "0012345678905"}},
        {2, {"10012345678902", "00012345678905"}},
        {5, {"CODE-39 TEST", "A1B2C3 $/+%", "12345670"}},
        {6, {"22254402142", "555551237", "0123456709498765432101234567891"}},
        {7, {"(00)106141411234567897", "(01)09501101530003(17)261231(10)LOT42", "VRX-12345/ab"}},
        {10, {"LU173RR1A", "EC1A1BB"}},
        {11,
         {"HELLO WORLD 12345",
          "Gr\xc3\xb6\xc3\x9f"
          "e 42 \xc3\xa4\xc3\xb6\xc3\xbc",
          std::string(180, 'Q') + "0123456789"}},
        {12,
         {"(01)09501101530003(10)ABC123(17)261231(21)XYZ", "(01)98712345678909(3103)001750(15)270101",
          "(01)09501101530003(17)261231", "(01)00012345678905", "(01)09501101530003(3202)000150(10)LOT7"}},
        {13,
         {"(01)09501101530003(10)ABC123(21)XYZ",
          "Gr\xc3\xb6\xc3\x9f"
          "e 42 \xc2\xbd",
          std::string(120, '7')}},
    };
    if (const auto it = more.find(row.family); it != more.end())
        v.insert(v.end(), it->second.begin(), it->second.end());
    return v;
}

// Data the setter should refuse (or, if it takes it, the save must write it):
// a wrong check digit, an AI twice, brackets where none belong, empty text.
const std::vector<std::string> kDoubtfulData = {
    "4006381333932",      "(01)09501101530003(01)09501101530003",
    "(01)0950110153000X", "(01)09501101530003(10)",
    "[01]09501101530003", "(10)AB(10)CD",
    std::string(60, '9'), "",
};

const std::vector<std::string> kAddons = {"12", "52495", "123457", "1234", "99", "01990", "654321"};

// Rows whose designs have the most to go wrong; half of a part's extra
// designs come from these.
const std::vector<std::string> kBusyRows = {
    "GS1-Databar Expanded Stacked",
    "GS1-Databar Expanded Stacked",
    "GS1-Databar Expanded Stacked",
    "GS1-Databar US Coupon",
    "POSTNET",
    "Royal Mail 4-State",
    "Intelligent Mail",
    "EAN-8",
    "EAN-13 v2",
    "Code 39",
    "Italian Pharmacode",
    "ITF-14 + 4 Corvash",
    "Data Matrix",
    "GS1-Datamatrix",
    "Code 128 Subset A",
    "EAN-13 + 5",
    "GS1-Databar Stacked",
    "GS1-128",
    "EAN-13",
};

// Settings at the edges where designs have gone wrong, put into a design as
// one group (settings that only meet there): a height set before or after
// inches, the device compensation's limits in inches, tall bars, the
// recommended height off; and for some rows their own: the postal codes' and
// Data Matrix's own height, the coupon at 83 %, a stacked DataBar's long and
// short element strings and its overall height with the recommended height
// turned on, EAN-8 at 174 %, ratio 2.2, data the setter ought to refuse as the
// window does (a wrong check digit in verify mode, an AI twice, brackets in
// GS1-128 data, Data Matrix data a rectangle cannot hold, set before or after
// the shape).
const std::vector<std::vector<std::string>> kAnyRowsEdges = {
    {"set pBHt 12", "set pUnt inches"},
    {"set pUnt inches", "set pBHt 40"},
    {"set pBHt 635"},
    {"set pUnt inches", "set pDvC -12"},
    {"set pUnt inches", "set pDvC 11.85"},
    {"set pRHt false"},
    // The most millimetres shown in inches, and the most inches in millimetres.
    {"set pBHt 500", "set pUnt inches"},
    {"set pUnt inches", "set pHgt 19.685", "set pUnt millimetres"},
};

std::vector<std::vector<std::string>> rowsOwnEdges(const TableRow& row) {
    std::vector<std::vector<std::string>> g;
    const std::string& n = row.name;
    if (row.family == 6 || row.family == 10 || row.family == 13) g.push_back({"set pBHt 8"});
    if (n == "GS1-Databar US Coupon") g.push_back({"set pMag 83"});
    if (n.find("Expanded Stacked") != std::string::npos)
        for (const char* d :
             {"(01)09501101530003(10)ABC123(17)261231(21)XYZ", "(01)98712345678909(3103)001750(15)270101"})
            g.push_back({"set pCdt " + vrxtest::history::quoted(d)});
    if (n.find("Expanded Stacked") != std::string::npos) g.push_back({"set pHgt 40", "set pRHt true"});
    if (n == "Data Matrix") {
        const std::string digits = "set pCdt " + vrxtest::history::quoted(std::string(120, '7'));
        g.push_back({digits, "set pSHm Rectangle"});
        g.push_back({"set pSHm Rectangle", digits});
    }
    if (n.rfind("EAN-8", 0) == 0) g.push_back({"set pMag 174", "set pRHt false"});
    if (row.family == 2 || row.family == 5) g.push_back({"set pWNR 2.2"});
    if (row.family == 1) g.push_back({"set pChk verify", "set pCdt 4006381333932"});
    if (n == "GS1-Datamatrix") g.push_back({"set pCdt " + vrxtest::history::quoted(kDoubtfulData[1])});
    if (n == "GS1-128")
        for (const char* d : {"(01)09501101530003", "(01)09501101530003(10)AB12"})
            g.push_back({"set pCdt " + vrxtest::history::quoted(d)});
    return g;
}

// Half the time one of the row's own, when it has any.
std::vector<std::string> edgeSettings(const TableRow& row, std::mt19937& r) {
    const auto own = rowsOwnEdges(row);
    return own.empty() || chance(r, 0.5) ? pick(r, kAnyRowsEdges) : pick(r, own);
}

// One setting: a scripted property and a value, weighted toward the values
// at the edges (the limits of the device compensation, very tall bars, inch
// heights, 83 and 174 %, ratio 2.2).
std::string randomSetting(std::mt19937& r, const TableRow& row) {
    struct Prop {
        const char* code;
        int weight;
        std::vector<std::string> values;
    };
    const bool qr = row.family == 11, databar = row.family == 12, dm = row.family == 13;
    const std::vector<std::string> adjust = {"-300", "-150", "-25",  "-12",   "-11.85", "-11.8", "-5",
                                             "0",    "3",    "11.8", "11.85", "12",     "42",    "300"};
    const std::vector<Prop> props = {
        {"pMag", 4, {"80", "83", "90", "100", "120", "150", "174", "200"}},
        {"pNBr", 1, {"0.19", "0.25", "0.33", "0.5", "1", "0.0075", "0.01", "0.02"}},
        {"pWNR", 3, {"2", "2.2", "2.25", "2.5", "2.8", "3"}},
        {"pHgt", 2, {"1", "2.5", "8", "15", "25.4", "40", "100"}},
        {"pBHt", 4, {"0.5", "1", "3", "5", "8", "10", "12", "22.85", "25", "31.72", "40", "100", "300", "635", "1016"}},
        {"pRHt", 3, {"true", "false", "false"}},
        {"pUnt", 3, {"millimetres", "inches", "inches"}},
        {"pChk", 2, {"verify", "auto-correct", "ignore"}},
        {"pDvC", 3, adjust},
        {"pBWA", 2, adjust},
        {"pLMi", 1, {"true", "false"}},
        {"pETo",
         2,
         {"", "Batch 7", "LOT 2026/12",
          "Gr\xc3\xb6\xc3\x9f"
          "e M \xe2\x80\x93 5 \xe2\x82\xac",
          "A text of exactly thirty chars", "A text of thirty-one characters", "\"Quoted\" \\ slash"}},
        {"pETt", 1, {"", "Best before 12/2027", "x"}},
        {"pQQy", qr ? 4 : 1, {"low", "medium", "good", "high"}},
        {"pSeg", databar ? 4 : 1, {"2", "4", "6", "8", "11", "22"}},
        {"pSHm", dm ? 3 : 1, {"Square", "Rectangle", "Either"}},
        {"pSIm", dm ? 3 : 1, {"12 x 12", "8 x 18", "20 x 20", "12 x 36"}},
        {"pMDt", row.name == "Code 128 Subset A" ? 4 : 0, {"000000", "012301", "3", "0000001"}},
    };
    int total = 0;
    for (const Prop& p : props) total += p.weight;
    int at = std::uniform_int_distribution<int>(0, total - 1)(r);
    for (const Prop& p : props) {
        if (at < p.weight) return std::string("set ") + p.code + " " + word(pick(r, p.values));
        at -= p.weight;
    }
    return "set pMag 100";
}

// A number as an event takes it, to fifteen digits.
std::string number(double v) {
    std::ostringstream o;
    o.imbue(std::locale::classic());
    o.precision(15);
    o << v;
    return o.str();
}

// The limits the setter of `property` names for the design the probe program
// holds, in the units shown: a refused 0 names them ("between A and B"), and
// an overall height refused at that least names the design's own ("at least
// C"). Empty when it names none (a code type without the property).
std::vector<double> namedLimits(const std::string& property, const std::string& dir) {
    auto after = [](const std::string& text, const std::string& word) -> std::optional<double> {
        const size_t at = text.find(word);
        if (at == std::string::npos) return std::nullopt;
        const std::string rest = text.substr(at + word.size());
        return fw::Val(rest.substr(0, rest.find(' ')));
    };
    const Reply zero = script("set " + property + " 0", dir);
    const auto lo = after(zero.text, "between "), hi = after(zero.text, " and ");
    if (zero.ok || !lo || !hi) return {};
    double least = *lo;
    const Reply atLeast = script("set " + property + " " + number(least), dir);
    if (const auto own = after(atLeast.text, "at least "); !atLeast.ok && own) least = *own;
    return {least, *hi};
}

// Values of a size or an adjustment typed in one unit, each a group of its
// own that sets the units first: at, next to (by the last place the palette
// shows) and beyond the limits named for the design in that unit, and one
// with more decimals than the palette shows. Probed on the design the probe
// program holds (its row and data), in millimetres and in inches.
std::vector<std::vector<std::string>> unitValues(const TableRow& row, const std::string& dir) {
    struct Prop {
        const char* code;
        double placeMM, placeIn;  // the last place the palette shows in each unit
    };
    std::vector<Prop> props = {{"pBHt", 0.001, 0.001}, {"pHgt", 0.001, 0.001}, {"pDvC", 1, 0.01}, {"pBWA", 1, 0.01}};
    if (family::of(row.family).sizedByNarrowBar) props.push_back({"pNBr", 0.01, 0.0001});
    std::vector<std::vector<std::string>> groups;
    for (const char* units : {"millimetres", "inches"}) {
        if (!script(std::string("set pUnt ") + units, dir).ok) continue;
        const bool inches = std::string(units) == "inches";
        for (const Prop& p : props) {
            const std::vector<double> l = namedLimits(p.code, dir);
            if (l.size() != 2) continue;
            const double place = inches ? p.placeIn : p.placeMM;
            // A value between the limits to a millionth of the last place.
            const double many = std::round((l[0] + (l[1] - l[0]) * 0.37) / place * 1e6) / 1e6 * place;
            for (const double v : {l[0], l[0] + place, l[1] - place, l[1], l[1] + place, many})
                groups.push_back({std::string("set pUnt ") + units, std::string("set ") + p.code + " " + number(v)});
        }
    }
    return groups;
}

const std::vector<std::string> kGets = {"pTNm", "pCdt", "pAdt", "pChk", "pMag", "pNBr", "pWNR", "pHgt",
                                        "pBHt", "pRHt", "pUnt", "pDvC", "pBWA", "pLMi", "pETo", "pETt",
                                        "pNam", "pQQy", "pSeg", "pSHm", "pSIm", "pMDt"};

// What the program says of the design after a save, beside the document: the
// code window's check-digit label and the palette's menu, and the values a
// script reads back.
std::string windowState(const std::string& dir) {
    std::string s;
    if (CodeWindow::exists()) s += "check label: " + CodeWindow::instance().CheckText.text() + "\n";
    s += "check menu: " + Module1::Window2().VerifyMenu.text() + "\n";
    for (const char* p : {"pTNm", "pCdt", "pAdt", "pChk", "pMag", "pWNR", "pRHt", "pUnt", "pBHt", "pHgt", "pDvC",
                          "pBWA", "pLMi", "pETo", "pETt"}) {
        const Reply r = script(std::string("get ") + p, dir);
        s += std::string("get ") + p + ": " + (r.ok ? "" : "refused ") + r.text + "\n";
    }
    return s;
}

struct Design {
    std::string label;               // the row
    std::vector<std::string> lines;  // new, set pTNm, the data and settings; never the save
    std::string ref;                 // the folder of its fresh reference
    bool busy = false;               // given a group of edge settings
    bool saved = false;              // its fresh reference wrote a document
    // A design made right after a document of random settings was opened: its
    // fresh reference opens `context` first, that document's colours on a
    // template (a `new` keeps the colours, and nothing else of the document
    // before), and in a sequence it comes right after the open of `after`.
    std::string context;
    std::string after;
    TableRow row;                                      // its code type at the end
    std::vector<std::vector<std::string>> unitValues;  // values typed in one unit, for this row and data
};

struct Step {
    char kind = 'M';    // M make a design, O open a document, R quit, start again and save,
                        // A open the document the step before saved and save it again,
                        // E export a PDF, a JPEG and a TIFF and save again,
                        // P open `doc`, give it the design's last setting and save
    int design = -1;    // M and P, and O of a design's saved document
    std::string doc;    // O of a template or sample, P the document opened
    std::string ref;    // O of a template or sample: its fresh reference
    unsigned gets = 0;  // the seed of `get` events put between the step's events; 0 for none
};

using Sequence = std::vector<Step>;

// The step's events, with the `get`s its seed puts between them.
std::vector<std::string> stepEvents(const Step& s, const std::vector<Design>& designs) {
    std::vector<std::string> events;
    if (s.kind == 'M') events = designs.at(size_t(s.design)).lines;
    if (s.kind == 'O') events = {"open " + word(s.design >= 0 ? designs.at(size_t(s.design)).ref + "/doc.eps" : s.doc)};
    if (s.kind == 'P') events = {"open " + word(s.doc), designs.at(size_t(s.design)).lines.back()};
    if (s.kind == 'E') events = {"pdf doc.pdf", "jpeg doc.jpg", "tiff doc.tif"};
    if (s.gets == 0) return events;
    std::mt19937 r(s.gets);
    std::vector<std::string> out;
    for (const std::string& e : events) {
        out.push_back(e);
        if (chance(r, 0.3)) out.push_back("get " + pick(r, kGets));
    }
    if (chance(r, 0.8)) out.push_back("get pBHt");
    return out;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : " | ") + x;
    return s;
}

std::string refOf(const Step& s, const std::vector<Design>& designs) {
    return s.design >= 0 ? designs.at(size_t(s.design)).ref : s.ref;
}

// ---- the sequence file a child program runs ----

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char c = s[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> f;
    for (const std::string& x : fw::SplitB(line, "\t")) f.push_back(unescape(x));
    return f;
}

// One line a step: its kind, the reference it is held to, its `get` seed and
// its events as written (the `get`s included).
void writeSequence(const std::string& path, const Sequence& seq, const std::vector<Design>& designs) {
    std::ofstream out(path, std::ios::binary);
    for (const Step& s : seq) {
        const bool heldToBefore = s.kind == 'R' || s.kind == 'A' || s.kind == 'E';
        out << s.kind << '\t' << escape(heldToBefore ? std::string() : refOf(s, designs)) << '\t' << s.gets;
        for (const std::string& e : stepEvents(s, designs)) out << '\t' << escape(e);
        out << '\n';
    }
}

struct Outcome {
    std::vector<Reply> replies;  // one per event that is not a `get`
    Reply saved;
    std::string state;
};

// Runs one step in this program; the document goes to `out`.
Outcome perform(char kind, const std::vector<std::string>& events, const std::string& out) {
    const std::string dir = fs::path(out).parent_path().string();
    Outcome o;
    if (kind == 'R') restart();
    for (size_t i = 0; i < events.size(); ++i) {
        const Reply r = script(events[i], dir);
        // A reference's context (the open before its design) has no reply of
        // the design's.
        if (kind == 'C' && i == 0) continue;
        if (events[i].rfind("get ", 0) != 0) o.replies.push_back(r);
    }
    fs::remove(out);
    o.saved = script("save " + word(out), dir);
    o.state = windowState(dir);
    return o;
}

std::string repliesText(const Outcome& o) {
    std::string s;
    for (const Reply& r : o.replies) s += (r.ok ? "1\t" : "0\t") + escape(r.text) + "\n";
    return s;
}

// Where a step's outcome differs from its reference; empty when it does not.
std::string difference(const Outcome& o, const std::vector<std::string>& events, const std::string& doc,
                       const std::string& ref, bool withReplies) {
    std::vector<std::string> plain;
    for (const std::string& e : events)
        if (e.rfind("get ", 0) != 0) plain.push_back(e);
    if (withReplies) {
        const std::vector<std::string> want = fw::SplitB(fileText(ref + "/replies"), "\n");
        const std::vector<std::string> got = fw::SplitB(repliesText(o), "\n");
        for (size_t i = 0; i < plain.size() && i < want.size() && i < got.size(); ++i) {
            // `new` answers with the window's title, which counts the windows.
            const bool same = plain[i] == "new" ? want[i].substr(0, 1) == got[i].substr(0, 1) : want[i] == got[i];
            if (!same) return "the event `" + plain[i] + "` answered \"" + got[i] + "\"; fresh: \"" + want[i] + "\"";
        }
    }
    const std::string wantSaved = fileText(ref + "/saved"), gotSaved = std::string(o.saved.ok ? "1" : "0");
    if (wantSaved.substr(0, 1) != gotSaved)
        return "the save answered " + (o.saved.ok ? std::string("True") : "False (" + o.saved.text + ")") +
               "; fresh: " + wantSaved;
    if (!o.saved.ok) return "";
    const std::string a = withoutDate(fileText(ref + "/doc.eps")), b = withoutDate(fileText(doc));
    if (a != b) return "the document differs: " + firstDifference(a, b);
    const std::string ws = fileText(ref + "/state");
    if (ws != o.state) {
        const auto x = fw::SplitB(ws, "\n"), y = fw::SplitB(o.state, "\n");
        for (size_t i = 0; i < std::min(x.size(), y.size()); ++i)
            if (x[i] != y[i]) return "after the save: \"" + y[i] + "\"; fresh: \"" + x[i] + "\"";
    }
    return "";
}

// Where the exports of a step differ from those its document gives (made by
// a fresh program that opened the document); empty when they do not.
std::string exportsDifference(const std::vector<Reply>& replies, const std::string& dir, const std::string& ref) {
    const std::vector<std::string> want = fw::SplitB(fileText(ref + "/exports"), "\n");
    const char* names[] = {"doc.pdf", "doc.jpg", "doc.tif"};
    for (size_t i = 0; i < 3; ++i) {
        const std::string got = i < replies.size() ? std::string(replies[i].ok ? "1" : "0") : "none";
        if (i >= want.size() || want[i].substr(0, 1) != got)
            return std::string("the export of ") + names[i] + " answered " +
                   (i < replies.size() ? (replies[i].ok ? "True" : "False (" + replies[i].text + ")") : "nothing") +
                   "; from its document: " + (i < want.size() ? want[i] : "none");
        if (got != "1") continue;
        const std::string a = fileText(ref + "/" + names[i]), b = fileText(dir + "/" + names[i]);
        if (withoutClock(a) != withoutClock(b))
            return std::string("the export ") + names[i] + " differs from the one its document gives (" +
                   std::to_string(b.size()) + " bytes, from the document " + std::to_string(a.size()) + ")";
    }
    return "";
}

struct Failure {
    size_t step = 0;
    std::string message;
};

struct RunResult {
    bool finished = false;
    size_t started = 0;  // steps begun
    std::vector<Failure> failures;
};

// Runs a sequence in a fresh program.
RunResult runFresh(const Sequence& seq, const std::vector<Design>& designs, const std::string& dir) {
    fs::create_directories(dir);
    const std::string steps = dir + "/steps", results = dir + "/results";
    writeSequence(steps, seq, designs);
    fs::remove(results);
    inChildProgram("RandomHistoryChild.Run", {{"VRX_RANDOM_HISTORY_STEPS", steps}, {"VRX_RANDOM_HISTORY_OUT", results}},
                   results, 900);
    RunResult r;
    const std::string text = fileText(results);
    size_t from = 0;
    while (from < text.size()) {
        const size_t end = text.find('\n', from);
        const std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        from = end == std::string::npos ? text.size() : end + 1;
        if (line.rfind("step ", 0) == 0)
            r.started = size_t(std::stoul(line.substr(5))) + 1;
        else if (line == "end")
            r.finished = true;
        else if (line.rfind("failed ", 0) == 0)
            r.failures.push_back({size_t(std::stoul(line.substr(7))), ""});
        else if (!r.failures.empty())
            r.failures.back().message += unescape(line);
    }
    if (!r.finished && !seq.empty())
        r.failures.push_back({r.started == 0 ? 0 : r.started - 1, "the program ended in this step"});
    return r;
}

// Makes the reference of a design (or of a template or sample) in a fresh
// program: its replies, its document, what the program says after the save.
bool recordFresh(const Step& s, const std::vector<Design>& designs) {
    const std::string ref = refOf(s, designs);
    fs::create_directories(ref);
    Step plain = s;
    plain.gets = 0;
    const std::string steps = ref + "/steps";
    writeSequence(steps, {plain}, designs);
    if (s.kind == 'M' && !designs.at(size_t(s.design)).context.empty()) {
        // The design after the open of its context.
        std::ofstream out(steps, std::ios::binary);
        out << 'C' << '\t' << escape(ref) << '\t' << 0 << '\t'
            << escape("open " + word(designs.at(size_t(s.design)).context));
        for (const std::string& e : designs.at(size_t(s.design)).lines) out << '\t' << escape(e);
        out << '\n';
    }
    return inChildProgram("RandomHistoryChild.Record",
                          {{"VRX_RANDOM_HISTORY_STEPS", steps}, {"VRX_RANDOM_HISTORY_OUT", ref + "/state"}},
                          ref + "/state");
}

// ---- designs and sequences of a part ----

struct Part {
    unsigned seed = kSeed;
    int index = 0;
    std::string dir;
    std::vector<Design> designs;
    std::vector<Step> documents;                         // templates and samples, each opened with its own reference
    std::vector<Step> randomDocuments;                   // documents of random settings, the same
    std::map<std::string, std::string> colourDocuments;  // a random document's colours on a template
    std::map<std::string, std::string> described;        // a random document's values, in words
    size_t made = 0;                                     // the designs of the part, before those the sequences add
    std::map<int, int> oneMoreOf;                        // a design of one setting more: the design it adds it to
    int sequences = 0;
    int compared = 0;
    int exported = 0;   // documents whose exports the sequences compare
    int drawn = 0;      // documents measured against their box
    int read = 0;       // documents read back by a decoder
    int restarted = 0;  // real restarts of the program
    int switched = 0;   // designs made again with the units changed there and back
};

// Chooses the data of a design as the program takes it (the first in a random
// order that a document is written with), then its settings, each put at a
// random place after the code type.
//
// With `before`, the design begins as one of that row, with data it takes,
// and changes its code type in the middle: settings fall before and after the
// change.
bool makeDesign(Part& part, const TableRow& row, std::mt19937& r, const std::vector<std::string>& edges,
                const TableRow* before = nullptr) {
    const std::string probe = part.dir + "/probe/doc.eps", dir = part.dir + "/probe";
    fs::create_directories(dir);
    script("new", dir);
    std::vector<std::string> start = {"new"};
    if (before) {
        std::vector<std::string> first = dataPool(*before);
        std::shuffle(first.begin(), first.end(), r);
        if (script("set pTNm " + word(before->name), dir).ok) {
            start.push_back("set pTNm " + word(before->name));
            for (const std::string& c : first)
                if (script("set pCdt " + word(c), dir).ok) {
                    start.push_back("set pCdt " + word(c));
                    break;
                }
        }
    }
    if (!script("set pTNm " + word(row.name), dir).ok) return false;
    std::vector<std::string> data = dataPool(row), addons = kAddons;
    std::shuffle(data.begin(), data.end(), r);
    std::shuffle(addons.begin(), addons.end(), r);
    const bool keyboard = row.name == "Code 128 Subset A";
    Design d;
    d.row = row;
    d.label = std::to_string(row.index) + " " + (start.size() > 1 ? before->name + " then " : "") + row.name;
    for (const std::string& c : data) {
        if (!script("set pCdt " + word(c), dir).ok) continue;
        std::string addon;
        if (!keyboard)
            for (const std::string& a : addons)
                if (script("set pAdt " + word(a), dir).ok) {
                    addon = a;
                    break;
                }
        fs::remove(probe);
        if (script("save " + word(probe), dir).ok && fs::exists(probe)) {
            d.lines = start;
            for (const std::string& l : {"set pTNm " + word(row.name), "set pCdt " + word(c)}) d.lines.push_back(l);
            if (!addon.empty()) d.lines.push_back("set pAdt " + word(addon));
            break;
        }
    }
    if (d.lines.empty()) return false;
    d.unitValues = unitValues(row, dir);
    if (chance(r, 0.15)) d.lines.push_back("set pCdt " + word(pick(r, kDoubtfulData)));
    std::vector<std::vector<std::string>> settings;
    for (const std::string& e : edges) settings.push_back({e});
    d.busy = !edges.empty();
    // Zero to four settings; a group of edge settings takes at most one more,
    // so that what the group reaches is not hidden by another setting.
    const int n = d.busy ? int(edges.size()) + std::uniform_int_distribution<int>(0, 1)(r)
                         : std::uniform_int_distribution<int>(0, 4)(r);
    while (int(settings.size()) < n) settings.push_back({randomSetting(r, row)});
    // Beside them, values typed in one unit and the units switched between
    // them (each value with the units it is typed in, in its order).
    if (!d.busy) {
        const int typed = d.unitValues.empty() ? 0 : std::uniform_int_distribution<int>(0, 3)(r);
        for (int i = 0; i < typed; ++i) settings.push_back(pick(r, d.unitValues));
        if (chance(r, 0.3)) settings.push_back({chance(r, 0.5) ? "set pUnt inches" : "set pUnt millimetres"});
    }
    // Each at a random place after the code type; a group of edge settings
    // in its order, after the data.
    size_t after = d.busy ? d.lines.size() : 2;
    for (const std::vector<std::string>& group : settings) {
        const size_t at = std::uniform_int_distribution<size_t>(after, d.lines.size())(r);
        d.lines.insert(d.lines.begin() + std::ptrdiff_t(at), group.begin(), group.end());
        after = d.busy ? at + group.size() : 2;
    }
    // And the units switched after everything, mostly to the other of those
    // the design ends in (a new design's are millimetres).
    if (chance(r, 0.5)) {
        bool inches = false;
        for (const std::string& l : d.lines)
            if (l.rfind("set pUnt ", 0) == 0) inches = l == "set pUnt inches";
        d.lines.push_back(inches != chance(r, 0.8) ? "set pUnt inches" : "set pUnt millimetres");
    }
    d.ref = part.dir + "/design/" + std::to_string(part.designs.size());
    part.designs.push_back(d);
    return true;
}

// Templates, and sample documents: the templates with the palettes elsewhere
// and other values a user's document has.
void addDocuments(Part& part) {
    std::vector<fs::path> templates;
    for (const auto& e : fs::directory_iterator(fs::path(VRX_SOURCE_DIR) / "Templates"))
        if (e.path().extension() == ".eps") templates.push_back(e.path());
    std::sort(templates.begin(), templates.end());
    fs::create_directories(part.dir + "/samples");
    for (size_t i = 0; i < templates.size(); ++i) {
        part.documents.push_back({'O', -1, templates[i].string(), part.dir + "/template/" + std::to_string(i), 0});
        const std::string text = fileText(templates[i].string());
        Values v = storedValues(text);
        if (v.size() < 20) continue;
        // Palette places, and the code window's.
        const std::vector<std::pair<size_t, std::string>> places = {
            {11, "100"}, {13, "100"}, {14, "100"}, {16, "250"}, {17, "60"}};
        for (const auto& [at, value] : places) v.at(at) = value;
        const std::string sample = part.dir + "/samples/" + std::to_string(i) + ".eps";
        std::ofstream(sample, std::ios::binary) << withValues(text, v);
        part.documents.push_back({'O', -1, sample, part.dir + "/sample/" + std::to_string(i), 0});
        // A QR Code with its first extra text on and turned (a turn no script
        // sets: the palette's button does), one to three quarter turns by the
        // part: the text is drawn at the turn its settings hold, whatever was
        // drawn before it.
        if (v.size() > 111 && v.at(1) == "QR Code") {
            const int turns = 1 + part.index % 3;
            v.at(108) = "0\t0\tLot 4711/B\t2\t0\t0\t0\tArial\t6.299213\tArial\t" + std::to_string(turns);
            v.at(110) = v.at(111) = "1";
            const std::string turned = part.dir + "/samples/" + std::to_string(i) + "-turned.eps";
            std::ofstream(turned, std::ios::binary) << withValues(text, v);
            part.documents.push_back({'O', -1, turned, part.dir + "/sample/" + std::to_string(i) + "-turned", 0});
        }
    }
}

// The documents of the build before (tests/fixtures/history) that fall to
// the part, each opened with its own reference like the templates.
void addEarlierDocuments(Part& part) {
    const std::vector<EarlierDocument> earlier = earlierDocuments();
    fs::create_directories(part.dir + "/earlier");
    for (size_t i = 0; i < earlier.size(); ++i) {
        if (int(i % kParts) != part.index) continue;
        const std::string doc = part.dir + "/earlier/" + std::to_string(i) + ".eps";
        std::ofstream(doc, std::ios::binary) << earlierDocumentText(earlier[i]);
        part.documents.push_back({'O', -1, doc, part.dir + "/earlier-ref/" + std::to_string(i), 0});
        part.described[doc] = "a document of the build before, " + earlier[i].made;
    }
}

// ---- documents of random settings that only a document holds ----

// A document's colour part: the last row's index (position 25), the rows, and
// the bar and background rows (k, k+1).
Values coloursOf(const Values& v) {
    const size_t n = size_t(fw::ValInt(v.at(24)));
    return Values(v.begin() + 24, v.begin() + std::ptrdiff_t(26 + 9 * (n + 1) + 1));
}

Values withColours(Values v, const Values& colours) {
    const size_t n = size_t(fw::ValInt(v.at(24)));
    v.erase(v.begin() + 24, v.begin() + std::ptrdiff_t(26 + 9 * (n + 1) + 1));
    v.insert(v.begin() + 24, colours.begin(), colours.end());
    return v;
}

// Random values, each in the range the prefs reader takes, for what only a
// document holds: one to three colour rows more (CMYK and RGB) and the bar
// and background rows, the light-margin indicators, start and stop shown,
// short bars, bearer bars and their width, gauges, the fonts and styles,
// hidden text, the label, the extra quiet zone, and both extra texts on with
// their origin, offsets, size and 0 to 3 turns.
Values randomDocumentValues(Values v, std::mt19937& r) {
    auto any = [&](std::initializer_list<const char*> l) {
        return std::string(pick(r, std::vector<std::string>(l.begin(), l.end())));
    };
    auto in = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(r); };
    const int64_t fam = fw::ValInt(v.at(0));
    const size_t n = size_t(fw::ValInt(v.at(24)));
    const int more = in(1, 3);
    Values rows;
    for (int i = 0; i < more; ++i) {
        const bool rgb = chance(r, 0.5);
        const std::vector<std::string> fraction = {"0", "0.1", "0.35", "0.5", "0.85", "1"};
        rows.push_back(rgb ? "2" : "0");
        for (int c = 0; c < 4; ++c) rows.push_back(pick(r, fraction));
        rows.push_back((rgb ? "RGB " : "Spot ") + std::to_string(i + 1));
        for (int c = 0; c < 3; ++c) rows.push_back(rgb ? std::to_string(in(0, 255)) : "");
    }
    v.insert(v.begin() + std::ptrdiff_t(26 + 9 * (n + 1) - 1), rows.begin(), rows.end());
    const size_t last = n + size_t(more);
    v.at(24) = std::to_string(last);
    const size_t k = 26 + 9 * (last + 1);  // the position of the bar colour row
    auto at = [&](size_t offset) -> std::string& { return v.at(k + offset - 1); };
    // Bars black, cyan or a row of their own; the background white, none or
    // a row of its own, never the bars' row.
    at(0) = std::to_string(pick(r, std::vector<size_t>{0, 0, 3, n + 1, last}));
    do at(1) = std::to_string(pick(r, std::vector<size_t>{1, 1, 2, n + 1, last}));
    while (at(1) == at(0));
    at(2) = any({"0", "1"});
    for (size_t o = 3; o <= 6; ++o) at(o) = any({"-1", "0", "1"});
    at(7) = any({"-1", "0", "1", "2", "3"});
    at(8) = any({"-1", "0", "1"});
    at(9) = std::to_string(in(0, 7));
    at(10) = std::to_string(in(0, 7));
    const std::vector<std::string> fonts = {"OCR-B", "OCR-A", "Helvetica", "Arial", "Times", "Courier"};
    at(15) = pick(r, fonts);
    at(16) = pick(r, fonts);
    at(21) = any({"-1", "0", "1"});
    for (size_t o : {34, 35}) at(o) = std::to_string(in(0, 3));
    for (size_t o : {36, 38}) at(o) = std::to_string(in(0, 3));
    at(37) = any({"0", "1"});
    at(47) = std::to_string(in(0, 10));
    const double bearer = pick(r, std::vector<double>{0.99, 1.5, 2.54, 4.8, 6.35, 8.1});
    at(48) = number(bearer);
    at(49) = number(bearer / 25.4);
    // The recommended width is the pair a document with it on holds: 4.8 mm
    // and its exact inches, or 0.189 in while the palette shows inches.
    at(50) = any({"True", "False"});
    if (at(50) == "True") {
        at(48) = "4.8";
        at(49) = v.at(10) == "0" ? "0.189" : number(4.8 / 25.4);
    }
    if (family::setsExtraTexts(fam)) {
        const std::vector<std::string> texts = {"Best before 12/2027", "LOT 4711",
                                                "Gr\xc3\xb6\xc3\x9f"
                                                "e 5 \xe2\x82\xac",
                                                "x", "A text of exactly thirty chars"};
        const std::vector<std::string> faces = {"Arial", "Helvetica", "Times", "Courier"};
        for (size_t o : {29, 30}) {
            const std::string face = pick(r, faces);
            const int turns = in(0, 3);
            const double dx = pick(r, std::vector<double>{-12, -2.5, 0, 0, 3, 10}),
                         dy = pick(r, std::vector<double>{-8, -1, 0, 0, 2.5, 6}),
                         points = pick(r, std::vector<double>{4, 5.93, 8, 12, 18});
            at(o) = "0\t0\t" + pick(r, texts) + "\t" + std::to_string(in(0, 3)) + "\t" + number(dx / 2.54) + "\t" +
                    number(-dy / 2.54) + "\t0\t" + face + "\t" + number(points / 2.54) + "\t" + face + "\t" +
                    std::to_string(turns);
        }
        at(31) = "1";
        at(32) = "1";
        at(33) = "1";
    }
    return v;
}

// Documents of random settings: each a saved design's document (a random row
// and data) with random values for what only a document holds; and for each,
// its colours on a template, which a design made after it starts from.
void addRandomDocuments(Part& part, std::mt19937& r, unsigned count) {
    std::vector<int> written;
    for (size_t i = 0; i < part.designs.size(); ++i)
        if (part.designs[i].saved) written.push_back(int(i));
    if (written.empty()) return;
    const std::string base = fileText((fs::path(VRX_SOURCE_DIR) / "Templates" / "EAN-13 Retail.eps").string());
    fs::create_directories(part.dir + "/random");
    for (unsigned i = 0; i < count; ++i) {
        const int from = pick(r, written);
        const std::string text = fileText(part.designs.at(size_t(from)).ref + "/doc.eps");
        const Values v = randomDocumentValues(storedValues(text), r);
        const std::string doc = part.dir + "/random/" + std::to_string(i) + ".eps";
        const std::string colours = part.dir + "/random/" + std::to_string(i) + "-colours.eps";
        std::ofstream(doc, std::ios::binary) << withValues(text, v);
        // What it holds, for a failure's message: the values that differ
        // from the design's document (by position after the colour rows).
        const Values was = storedValues(text);
        const size_t k = 26 + 9 * (size_t(fw::ValInt(v.at(24))) + 1),
                     kWas = 26 + 9 * (size_t(fw::ValInt(was.at(24))) + 1);
        std::string what = fw::ValInt(v.at(24)) - fw::ValInt(was.at(24)) > 0
                               ? std::to_string(fw::ValInt(v.at(24)) - fw::ValInt(was.at(24))) + " colour rows more"
                               : std::string();
        for (size_t o = 0; o <= 50 && k + o - 1 < v.size() && kWas + o - 1 < was.size(); ++o)
            if (v.at(k + o - 1) != was.at(kWas + o - 1))
                what += (what.empty() ? "" : ", ") + std::string("k+") + std::to_string(o) + " \"" +
                        fw::ReplaceAllB(v.at(k + o - 1), "\t", "|") + "\"";
        part.described[doc] = v.at(1) + " \"" + v.at(3) + "\" of design " + std::to_string(from) + " (" +
                              joined(part.designs.at(size_t(from)).lines) + "): " + what;
        std::ofstream(colours, std::ios::binary) << withValues(base, withColours(storedValues(base), coloursOf(v)));
        part.randomDocuments.push_back({'O', -1, doc, part.dir + "/random-ref/" + std::to_string(i), 0});
        part.colourDocuments[doc] = colours;
    }
    // And a QR Code in white on no background, which paints nothing the
    // device counts: a symbol drawn in white is held to its box as any other.
    if (count == 0) return;
    const std::string qr = fileText((fs::path(VRX_SOURCE_DIR) / "Templates" / "QR Code Link.eps").string());
    Values v = storedValues(qr);
    const size_t k = 26 + 9 * (size_t(fw::ValInt(v.at(24))) + 1);
    v.at(k - 1) = "1";
    v.at(k) = "2";
    const std::string doc = part.dir + "/random/white.eps", colours = part.dir + "/random/white-colours.eps";
    std::ofstream(doc, std::ios::binary) << withValues(qr, v);
    std::ofstream(colours, std::ios::binary) << withValues(base, withColours(storedValues(base), coloursOf(v)));
    part.described[doc] = "QR Code Link, white on no background";
    part.randomDocuments.push_back({'O', -1, doc, part.dir + "/random-ref/white", 0});
    part.colourDocuments[doc] = colours;
}

// The sequences of a part: the designs made in several random orders (the
// saved documents, templates and samples opened between them, `get`s, quits
// and restarts), every document opened in a random order, and each saved
// document opened alone.
//
// Among the designs: documents of random settings opened, each followed by a
// design (its `new` keeps their colours, nothing else), and then a template,
// whose colours the next design keeps; exports, each followed by a save that
// must write the document before; and saved documents opened and given one
// property, which must write what the design made with it writes.
std::vector<std::pair<std::string, Sequence>> sequences(Part& part, std::mt19937& r, int orders,
                                                        const std::vector<int>& withOneMore) {
    std::vector<std::pair<std::string, Sequence>> out;
    auto getSeed = [&]() { return chance(r, 0.6) ? unsigned(r() | 1u) : 0u; };
    const int n = int(part.made);
    std::vector<int> written;  // the designs whose fresh reference wrote a document
    for (int i = 0; i < n; ++i)
        if (part.designs[size_t(i)].saved) written.push_back(i);
    std::vector<Step> templates;
    for (const Step& d : part.documents)
        if (d.doc.find("/Templates/") != std::string::npos) templates.push_back(d);
    const double randomShare = part.randomDocuments.empty() || n == 0 ? 0 : double(part.randomDocuments.size()) / n;
    const double oneMoreShare = withOneMore.empty() || n == 0 ? 0 : double(withOneMore.size()) / n;
    for (int k = 0; k < orders; ++k) {
        std::vector<int> order(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) order[size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), r);
        Sequence seq;
        for (int i : order) {
            if (chance(r, 0.15)) {
                Step s = pick(r, part.documents);
                s.gets = getSeed();
                seq.push_back(s);
            }
            if (chance(r, 0.25) && !written.empty()) seq.push_back({'O', pick(r, written), "", "", getSeed()});
            if (chance(r, oneMoreShare)) {
                const int d = pick(r, withOneMore);
                seq.push_back({'P', d, part.designs.at(size_t(part.oneMoreOf.at(d))).ref + "/doc.eps", "", getSeed()});
                if (chance(r, 0.3)) seq.push_back({'E', -1, "", "", 0});
            }
            int made = i;
            const bool afterRandom = chance(r, randomShare) && !templates.empty();
            if (afterRandom) {
                Step opened = pick(r, part.randomDocuments);
                opened.gets = getSeed();
                seq.push_back(opened);
                Design d = part.designs.at(size_t(i));
                d.context = part.colourDocuments.at(opened.doc);
                d.after = opened.doc;
                d.ref = part.dir + "/design/" + std::to_string(part.designs.size());
                d.label += " after " + fs::path(opened.doc).filename().string();
                part.designs.push_back(d);
                made = int(part.designs.size()) - 1;
            }
            seq.push_back({'M', made, "", "", getSeed()});
            // A design with edge settings is more often taken through a restart.
            if (chance(r, part.designs[size_t(i)].busy ? 0.5 : 0.15)) seq.push_back({'R', -1, "", "", getSeed()});
            if (chance(r, 0.15)) seq.push_back({'A', -1, "", "", getSeed()});
            if (chance(r, 0.06)) seq.push_back({'E', -1, "", "", 0});
            if (afterRandom) {
                Step back = pick(r, templates);
                back.gets = getSeed();
                seq.push_back(back);
            }
        }
        out.push_back({"made in order " + std::to_string(k + 1), seq});
    }
    Sequence opened;
    for (int i : written) opened.push_back({'O', i, "", "", 0});
    for (const Step& d : part.documents) opened.push_back(d);
    for (const Step& d : part.randomDocuments) opened.push_back(d);
    std::shuffle(opened.begin(), opened.end(), r);
    Sequence withRestarts;
    for (Step s : opened) {
        s.gets = getSeed();
        withRestarts.push_back(s);
        if (chance(r, 0.15)) withRestarts.push_back({'R', -1, "", "", getSeed()});
        if (chance(r, 0.15)) withRestarts.push_back({'A', -1, "", "", getSeed()});
        if (chance(r, 0.06)) withRestarts.push_back({'E', -1, "", "", 0});
    }
    out.push_back({"opened in a random order", withRestarts});
    for (int i : written)
        out.push_back({"design " + std::to_string(i) + " reopened alone", {{'O', i, "", "", 0}, {'A', -1, "", "", 0}}});
    return out;
}

std::string describe(const Sequence& seq, const std::vector<Design>& designs) {
    std::string s;
    int n = 0;
    for (const Step& st : seq) {
        s += "  " + std::to_string(++n) + ". ";
        if (st.kind == 'R')
            s += "quit and start again";
        else if (st.kind == 'A')
            s += "open the document saved in the step before";
        else if (st.kind == 'E')
            s += "export a PDF, a JPEG and a TIFF";
        else if (st.kind == 'P')
            s += "open " + st.doc + ", set one property (design " + std::to_string(st.design) +
                 ", made fresh by: " + joined(designs.at(size_t(st.design)).lines) + ")";
        else if (st.kind == 'O' && st.design < 0)
            s += "open " + st.doc;
        else if (st.kind == 'O')
            s += "open the saved document of design " + std::to_string(st.design) + " (" +
                 designs.at(size_t(st.design)).label +
                 ", made fresh by: " + joined(designs.at(size_t(st.design)).lines) + ")";
        else
            s += "design " + std::to_string(st.design) + " (" + designs.at(size_t(st.design)).label + ")";
        std::vector<std::string> events = stepEvents(st, designs);
        if (st.kind == 'M' || st.kind == 'P' || st.kind == 'E' || st.gets != 0) s += ": " + joined(events);
        if (st.kind == 'M' && !designs.at(size_t(st.design)).context.empty())
            s += " (fresh: after opening " + designs.at(size_t(st.design)).context + ")";
        s += (st.kind == 'R' ? "" : " | save") + std::string("\n");
    }
    return s;
}

// The kind of a difference: its words before the first colon or quote ("the
// document differs", "after the save", "the event `...` answered").
std::string kindOf(const std::string& message) { return message.substr(0, message.find_first_of(":\"")); }

// Whether the last step of a sequence differs from its reference in the same
// way as `*why` says; `*why` then says how it differs now.
bool lastStepFails(const Sequence& seq, std::vector<Design>& designs, const std::string& dir, std::string* why) {
    // A restart is held to the step before it.
    // A restart and a second open are held to the step before them.
    if ((seq.back().kind == 'R' || seq.back().kind == 'A' || seq.back().kind == 'E') &&
        std::none_of(seq.begin(), seq.end() - 1,
                     [](const Step& s) { return s.kind == 'M' || s.kind == 'O' || s.kind == 'P'; }))
        return false;
    // A design made after a document of random settings is held to a
    // reference made after that document's colours: it keeps its open before it.
    for (size_t i = 0; i < seq.size(); ++i) {
        if (seq[i].kind != 'M' || designs.at(size_t(seq[i].design)).after.empty()) continue;
        if (i == 0 || seq[i - 1].kind != 'O' || seq[i - 1].doc != designs.at(size_t(seq[i].design)).after) return false;
    }
    const RunResult r = runFresh(seq, designs, dir);
    for (const Failure& f : r.failures)
        if (f.step == seq.size() - 1 && kindOf(f.message) == kindOf(*why)) {
            *why = f.message;
            return true;
        }
    return false;
}

// Drops steps before the failing one (halves, then smaller pieces, then one by
// one), then `get`s, then the settings of the designs left, while the last
// step still fails; each try runs in a fresh program.
Sequence shrink(Sequence seq, std::vector<Design>& designs, const std::string& dir, double seconds, std::string* why) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto timeLeft = [&] { return std::chrono::steady_clock::now() < until; };
    int tries = 0;
    auto fails = [&](const Sequence& s) { return lastStepFails(s, designs, dir + "/" + std::to_string(tries++), why); };
    size_t chunks = 2;
    while (seq.size() > 1 && timeLeft()) {
        const size_t before = seq.size() - 1;
        const size_t size = std::max<size_t>(1, (before + chunks - 1) / chunks);
        bool dropped = false;
        for (size_t from = 0; from < before && timeLeft(); from += size) {
            Sequence t(seq.begin(), seq.begin() + std::ptrdiff_t(from));
            t.insert(t.end(), seq.begin() + std::ptrdiff_t(std::min(from + size, before)), seq.end());
            if (fails(t)) {
                seq = t;
                dropped = true;
                break;
            }
        }
        if (dropped) {
            chunks = std::max<size_t>(2, chunks - 1);
        } else if (size == 1) {
            break;
        } else {
            chunks = std::min(before, chunks * 2);
        }
    }
    for (size_t i = 0; i < seq.size() && timeLeft(); ++i) {
        if (seq[i].gets == 0) continue;
        Sequence t = seq;
        t[i].gets = 0;
        if (fails(t)) seq = t;
    }
    std::set<int> shrunk;
    for (size_t i = 0; i < seq.size() && timeLeft(); ++i) {
        const int id = seq[i].design;
        // A step that opens a document and sets one property keeps the
        // design that property finishes.
        if (id < 0 || shrunk.count(id) || seq[i].kind == 'P') continue;
        int current = id;
        // Every line after the code type but the data the row takes (the
        // first) and its add-on.
        size_t data = 0;
        while (data < designs.at(size_t(current)).lines.size() &&
               designs.at(size_t(current)).lines[data].rfind("set pCdt ", 0) != 0)
            ++data;
        for (size_t line = 2; timeLeft() && line < designs.at(size_t(current)).lines.size();) {
            const std::string l = designs.at(size_t(current)).lines[line];
            if (line == data || l.rfind("set pAdt ", 0) == 0) {
                ++line;
                continue;
            }
            Design d = designs.at(size_t(current));
            d.lines.erase(d.lines.begin() + std::ptrdiff_t(line));
            d.ref = dir + "/design/" + std::to_string(designs.size());
            designs.push_back(d);
            const int candidate = int(designs.size()) - 1;
            Sequence t = seq;
            for (Step& s : t)
                if (s.design == current) s.design = candidate;
            if (recordFresh({'M', candidate, "", "", 0}, designs) && fails(t)) {
                seq = t;
                current = candidate;
                if (line < data) --data;
            } else {
                ++line;
            }
        }
        shrunk.insert(current);
    }
    return seq;
}

// ---- what the documents draw ----

std::string lettersAndDigits(const std::string& s) {
    std::string out;
    for (char c : s)
        if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    return out;
}

// Whether the data is an EAN-13, EAN-8 or UPC-A number whose last digit is
// not its check digit (weights 3 and 1 from the right): with the check
// ignored the symbol carries it as typed, and a decoder takes no such symbol.
bool wrongCheckDigit(const Values& v) {
    const int64_t f = fw::ValInt(v.at(0));
    const std::string& d = v.at(3);
    const bool sized = f == family::EAN ? d.size() == 13 || d.size() == 8 : f == family::UPC && d.size() == 12;
    if (!sized || !std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    int sum = 0;
    for (size_t i = 0; i + 1 < d.size(); ++i) sum += (d[d.size() - 2 - i] - '0') * (i % 2 == 0 ? 3 : 1);
    return (10 - sum % 10) % 10 != d.back() - '0';
}

// The families a decoder reads, but for rows whose data the symbol encodes
// otherwise than the data field holds it (Code 32's base 32, Full ASCII's
// character codes) and the symbols the decoders here do not read (DataBar
// Limited, Expanded Stacked, the coupon).
bool readable(const Values& v) {
    static const std::set<int64_t> families = {family::EAN,     family::ITF,       family::ISBN,    family::UPC,
                                               family::Code39,  family::Code128,   family::Codabar, family::QRCode,
                                               family::DataBar, family::DataMatrix};
    if (v.size() < 30 || !families.count(fw::ValInt(v.at(0)))) return false;
    for (const char* other : {"Pharmacode", "Code 32", "IMH", "Full ASCII", "Coupon", "Limited", "Expanded Stacked"})
        if (v.at(1).find(other) != std::string::npos) return false;
    // The decoders take interleaved 2 of 5 of six digits and more.
    if (fw::ValInt(v.at(0)) == family::ITF && lettersAndDigits(v.at(3)).size() < 6) return false;
    if (wrongCheckDigit(v)) return false;
    // Black bars on white or no background, at most a third of the narrow bar
    // taken off or put on by the two adjustments and the grip (without
    // overprint) together, which the document adds (the edge values make bars
    // no decoder reads).
    const size_t n = size_t(fw::ValInt(v.at(24))), k = 26 + 9 * (n + 1);
    if (v.size() < k + 24 || v.at(k - 1) != "0" || (v.at(k) != "1" && v.at(k) != "2")) return false;
    const double narrow = fw::Val(v.at(21)) * 1000;
    const double most = narrow > 0 ? narrow / 3 : 50;
    const double grip = v.at(k + 23) == "1" ? 0 : fw::Val(v.at(k + 21));
    return std::abs(fw::Val(v.at(k + 10)) + fw::Val(v.at(k + 11)) + grip) <= most;
}

// The text a reading gives back of the data field. Code 128 Subset A's
// page-code map (the add-on field, one code a character) puts a character
// marked "1" on the keyboard's page of control characters, which the symbol
// encodes in its place and which are no letters or digits to compare: such
// characters are left out.
std::string readBackText(const Values& v) {
    std::string data = fw::ReplaceAllB(v.at(3), "\t", "\r");
    if (!fw::eq(v.at(1), "Code 128 Subset A")) return data;
    const std::string& map = v.at(19);
    std::string kept;
    for (size_t i = 0; i < data.size(); ++i)
        if (i >= map.size() || map[i] != '1') kept += data[i];
    return kept;
}

// A reading agrees with the data field when they share a run of seven
// letters and digits (or the whole field, when shorter): a check digit added,
// an ISBN read as its EAN-13, a GS1 element string without its brackets.
// Code 39 and Codabar encode a lower-case letter as its upper-case form (their
// tables ignore letter case), so for them the letters compare without it.
bool agrees(const std::string& reading, const std::string& data, bool caseBlind) {
    std::string a = lettersAndDigits(reading), b = lettersAndDigits(data);
    if (caseBlind) {
        for (std::string* t : {&a, &b})
            for (char& c : *t) c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    // ZXing gives Codabar without its start and stop characters; where it
    // reads alone (the sanitized build's zbar reads no Codabar) the data
    // between them is what it must give.
    const std::string startStop = "ABCD";
    if (b.size() > 2 && startStop.find(b.front()) != std::string::npos &&
        startStop.find(b.back()) != std::string::npos && a == b.substr(1, b.size() - 2))
        return true;
    const size_t need = std::min<size_t>(7, b.size());
    if (need == 0) return true;
    for (size_t i = 0; i + need <= b.size(); ++i)
        if (a.find(b.substr(i, need)) != std::string::npos) return true;
    return false;
}

// Whether a document's bars are of a colour with no ink: not "None" (bars of
// no colour print black) and C, M, Y and K all 0.
bool barsCarryNoInk(const Values& v) {
    if (v.size() < 26) return false;
    const size_t n = size_t(fw::ValInt(v.at(24))), k = 26 + 9 * (n + 1);
    if (v.size() < k) return false;
    const int64_t row = fw::ValInt(v.at(k - 1));
    if (row < 0 || size_t(row) > n) return false;
    const size_t at = 25 + 9 * size_t(row);  // the row's kind; C M Y K and the name follow
    if (fw::eq(v.at(at + 5), "None")) return false;
    for (size_t c = 1; c <= 4; ++c)
        if (fw::Val(v.at(at + c)) != 0) return false;
    return true;
}

// The document's values with its extra texts off, when it shows any (the
// texts on, one of them ticked and with characters to set); else empty.
Values withoutExtraTexts(Values v) {
    if (v.size() < 26) return {};
    const size_t k = 26 + 9 * (size_t(fw::ValInt(v.at(24))) + 1);
    if (v.size() < k + 33) return {};
    auto at = [&](size_t offset) -> std::string& { return v.at(k + offset - 1); };
    const bool texts = at(31) == "1" && ((at(32) == "1" && !fw::NthFieldB(at(29), "\t", 3).empty()) ||
                                         (at(33) == "1" && !fw::NthFieldB(at(30), "\t", 3).empty()));
    if (!texts) return {};
    at(31) = at(32) = at(33) = "0";
    return v;
}

// A document read back by a decoder: the data it must give and how to read it.
struct ReadBack {
    size_t at;  // the document's place in the part's list
    std::string data, format;
    bool caseBlind;
};

// Whether any decoder reads the document's drawing back, at 300 dpi and, for
// a narrow bar of two or three pixels there, which turns a 2.2 ratio into 2
// or 3 and makes the decoders read nothing of a correct symbol, at 600 dpi.
bool readsBack(const ReadBack& want, const vrxtest::DocumentDrawing& drawing, const std::string& path,
               std::string* what) {
    auto agreed = [&](const std::vector<vrxtest::Reading>& readings) {
        return std::any_of(readings.begin(), readings.end(),
                           [&](const vrxtest::Reading& x) { return agrees(x.text, want.data, want.caseBlind); });
    };
    auto readings = vrxtest::readPicture(drawing.picture, want.format);
    if (!agreed(readings)) {
        const auto finer = vrxtest::drawDocuments({path}, 600);
        if (!finer.empty() && finer.front().ok && !finer.front().picture.isNull())
            readings = vrxtest::readPicture(finer.front().picture, want.format);
    }
    *what = vrxtest::describe(readings);
    return agreed(readings);
}

// Every document the part's references wrote (the sequences require the same
// bytes): its ink inside its %%HiResBoundingBox, and the data read back from
// its drawing where a decoder reads the family.
//
// Extra texts stand where the user places them, over the bars too: a symbol
// under them reads back no more than a printed one would, and the program
// draws them as asked. So a document with extra texts that is not read back
// as it is gets read again drawn without them, the same document with its
// texts turned off opened and saved by a fresh program: its bars are what the
// texts stood over, and they must read back. Reading only the documents whose
// texts stand clear of the bars would have the test work out where a text's
// ink stands, the box arithmetic it is there to check, and would read nothing
// of the designs whose texts do not.
void checkDrawings(Part& part) {
    std::vector<std::string> paths, labels;
    auto add = [&](const std::string& ref, const std::string& label) {
        if (fileText(ref + "/saved").substr(0, 1) != "1") return;
        paths.push_back(ref + "/doc.eps");
        labels.push_back(label);
    };
    for (const Design& d : part.designs) add(d.ref, "design " + d.label + " (" + joined(d.lines) + ")");
    for (const auto* list : {&part.documents, &part.randomDocuments})
        for (const Step& d : *list)
            add(d.ref, "opened " + d.doc + (part.described.count(d.doc) ? " (" + part.described.at(d.doc) + ")" : ""));
    auto drawings = vrxtest::drawDocuments(paths, 300);
    // Bars of a colour that puts no ink on the page (White, or a row whose C,
    // M, Y and K are all 0, as a row made in RGB may hold) on a white or no
    // background paint only white, which the device counts as nothing: such a
    // document is measured again with white counted as ink and held to its box
    // all the same. Bars of any other colour that paint nothing are a fault.
    std::vector<size_t> white;
    std::vector<std::string> whitePaths;
    for (size_t i = 0; i < paths.size(); ++i) {
        if (drawings[i].ok || !barsCarryNoInk(storedValues(fileText(paths[i])))) continue;
        white.push_back(i);
        whitePaths.push_back(paths[i]);
    }
    const auto measured = vrxtest::drawDocuments(whitePaths, 0, 10, true);
    for (size_t j = 0; j < white.size(); ++j) drawings.at(white[j]) = measured.at(j);
    std::vector<std::pair<ReadBack, Values>> underTexts;  // not read back as drawn, and the values without the texts
    // The device measures to about 0.02 pt; a tenth of a point is room for that alone.
    constexpr double kAllowance = 0.1;
    for (size_t i = 0; i < paths.size(); ++i) {
        const auto& d = drawings.at(i);
        if (!d.ok) {
            ADD_FAILURE() << "seed " << part.seed << ", part " << part.index << ": " << labels[i] << ": " << d.error;
            continue;
        }
        const Values v = storedValues(fileText(paths[i]));
        ++part.drawn;
        if (const auto inside = vrxtest::inkInsideBox(d.box, d.ink, kAllowance); !inside)
            ADD_FAILURE() << "seed " << part.seed << ", part " << part.index << ": " << labels[i] << ": "
                          << inside.message();
        if (!readable(v) || d.picture.isNull()) continue;
        // The DataBar formats named: ZXing reads them in one pass only (see readZXing).
        const std::string format = fw::ValInt(v.at(0)) != family::DataBar          ? ""
                                   : v.at(1).find("Expanded") != std::string::npos ? "DataBarExpanded"
                                                                                   : "DataBar";
        const int64_t f = fw::ValInt(v.at(0));
        const ReadBack want{i, readBackText(v), format, f == family::Code39 || f == family::Codabar};
        ++part.read;
        std::string what;
        if (readsBack(want, d, paths[i], &what)) continue;
        if (Values plain = withoutExtraTexts(v); !plain.empty()) {
            underTexts.push_back({want, std::move(plain)});
            continue;
        }
        ADD_FAILURE() << "seed " << part.seed << ", part " << part.index << ": " << labels[i]
                      << ": no decoder reads its data \"" << want.data << "\" back: " << what;
    }
    if (underTexts.empty()) return;
    const std::string dir = part.dir + "/without-texts";
    fs::create_directories(dir);
    std::string list;
    std::vector<std::string> plain;
    for (const auto& [u, values] : underTexts) {
        const std::string from = dir + "/" + std::to_string(u.at) + "-open.eps";
        std::ofstream(from, std::ios::binary) << withValues(fileText(paths[u.at]), values);
        plain.push_back(dir + "/" + std::to_string(u.at) + ".eps");
        list += escape(from) + "\t" + escape(plain.back()) + "\n";
    }
    std::ofstream(dir + "/list", std::ios::binary) << list;
    const bool made =
        inChildProgram("RandomHistoryChild.OpenAndSave", {{"VRX_RANDOM_HISTORY_RESAVE", dir + "/list"}}, dir + "/done");
    const auto again = vrxtest::drawDocuments(plain, 300);
    for (size_t j = 0; j < underTexts.size(); ++j) {
        const ReadBack& u = underTexts[j].first;
        const std::string head = "seed " + std::to_string(part.seed) + ", part " + std::to_string(part.index) + ": " +
                                 labels[u.at] + ": no decoder reads its data \"" + u.data + "\" back";
        std::string what;
        if (!made || !fs::exists(plain[j]) || !again.at(j).ok || again.at(j).picture.isNull())
            ADD_FAILURE() << head << " under its extra texts, and it could not be drawn without them"
                          << (again.at(j).ok ? "" : ": " + again.at(j).error);
        else if (!readsBack(u, again.at(j), plain[j], &what))
            ADD_FAILURE() << head << ", nor drawn without its extra texts: " << what;
    }
}

// ---- a real restart ----

// The program itself, headless, with a home and a socket of its own.
class RealProgram {
public:
    RealProgram(const std::string& home, const std::string& socket) : home_(home), socket_(socket) {}
    ~RealProgram() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished(10000);
        }
    }
    bool start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* sub : {"config", "Documents", "run"}) fs::create_directories(home_ + "/" + sub);
        fs::permissions(home_ + "/run", fs::perms::owner_all, fs::perm_options::replace);
        env.insert("HOME", QString::fromStdString(home_));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(home_ + "/config"));
        env.insert("XDG_DOCUMENTS_DIR", QString::fromStdString(home_ + "/Documents"));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(home_ + "/run"));
        env.insert("VRX_SOCKET", QString::fromStdString(socket_));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p_.setProcessEnvironment(env);
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start(QString::fromStdString((fs::read_symlink("/proc/self/exe").parent_path() / "vrx").string()),
                 {"--headless"});
        if (!p_.waitForStarted(30000)) return false;
        // Served once the start-up is done; a busy machine may take a while.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < until) {
            fw::LocalMessageClient probe;
            if (probe.Connect(socket_, 200)) return true;
            if (p_.state() == QProcess::NotRunning) return false;
            p_.waitForFinished(100);
        }
        return false;
    }
    // The events through one connection, a reply each.
    std::vector<Reply> send(const std::vector<std::string>& lines, const std::string& dir) {
        std::vector<Reply> out;
        fw::LocalMessageClient client;
        std::string why;
        if (!client.Connect(socket_, 60000, &why)) return {{false, "no connection: " + why}};
        for (const std::string& line : lines) {
            const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), dir, &why);
            const auto reply = event ? client.Send(AEModule::myWriteMessage(*event), 120000, &why) : std::nullopt;
            out.push_back(reply ? Reply{reply->ok, reply->text} : Reply{false, why});
        }
        return out;
    }
    bool quit(const std::string& dir) {
        send({"quit"}, dir);
        return p_.waitForFinished(120000) && p_.exitStatus() == QProcess::NormalExit && p_.exitCode() == 0;
    }

private:
    std::string home_, socket_;
    QProcess p_;
};

const std::vector<std::string> kRestartGets = {"get pTNm", "get pCdt", "get pAdt", "get pChk", "get pMag", "get pNBr",
                                               "get pWNR", "get pHgt", "get pBHt", "get pRHt", "get pUnt", "get pDvC",
                                               "get pBWA", "get pLMi", "get pETo", "get pETt", "get pQQy", "get pSeg",
                                               "get pSHm", "get pSIm", "get pMDt"};

// The program started, a design made (or a document opened) and saved, quit;
// started again and saved: both documents are the fresh reference's, and the
// `get`s read the same before and after. Empty when nothing differs.
std::string realRestart(const std::vector<std::string>& events, const std::string& ref, const std::string& dir) {
    fs::create_directories(dir + "/a");
    fs::create_directories(dir + "/b");
    // A socket's path is short (108 bytes): in a private folder of its own.
    const std::string sockets = (fs::temp_directory_path() / ("vrx-history-" + std::to_string(getpid()))).string();
    fs::create_directories(sockets);
    fs::permissions(sockets, fs::perms::owner_all, fs::perm_options::replace);
    const std::string socket = sockets + "/" + fs::path(dir).filename().string() + ".socket";
    std::vector<std::string> first = events;
    first.push_back("save " + word(dir + "/a/doc.eps"));
    first.insert(first.end(), kRestartGets.begin(), kRestartGets.end());
    std::vector<std::string> second = {"save " + word(dir + "/b/doc.eps")};
    second.insert(second.end(), kRestartGets.begin(), kRestartGets.end());
    std::vector<Reply> before, after;
    {
        RealProgram program(dir + "/home", socket);
        if (!program.start()) return "the program did not start";
        before = program.send(first, dir);
        if (!program.quit(dir)) return "the program did not quit";
    }
    {
        RealProgram program(dir + "/home", socket);
        if (!program.start()) return "the program did not start again";
        after = program.send(second, dir);
        if (!program.quit(dir)) return "the program did not quit after the restart";
    }
    fs::remove_all(sockets);
    const size_t saveAt = events.size();
    if (before.size() != first.size() || after.size() != second.size()) return "the program gave too few replies";
    if (!before.at(saveAt).ok) return "the save answered False (" + before.at(saveAt).text + ")";
    if (!after.at(0).ok) return "the save after the restart answered False (" + after.at(0).text + ")";
    const std::string want = withoutDate(fileText(ref + "/doc.eps")), a = withoutDate(fileText(dir + "/a/doc.eps")),
                      b = withoutDate(fileText(dir + "/b/doc.eps"));
    if (a != want) return "the document before the quit differs: " + firstDifference(want, a);
    if (b != a) return "the document after the restart differs: " + firstDifference(a, b);
    for (size_t i = 0; i < kRestartGets.size(); ++i) {
        const Reply &x = before.at(saveAt + 1 + i), &y = after.at(1 + i);
        if (x.ok != y.ok || x.text != y.text)
            return "`" + kRestartGets[i] + "` after the restart answered \"" + y.text + "\"; before: \"" + x.text +
                   "\"";
    }
    return "";
}

// Whether an event takes the same in either units: it gives no size or
// adjustment in the units shown, changes no units and starts no design (a new
// design starts in millimetres). Code types, data, add-ons, options and the
// magnification are such events.
bool takesTheSameInEitherUnits(const std::string& line) {
    for (const char* p : {"set pNBr ", "set pHgt ", "set pBHt ", "set pDvC ", "set pBWA ", "set pUnt ", "new", "open "})
        if (line.rfind(p, 0) == 0) return false;
    return true;
}

// Whether the units are inches before line `at`: a new design's and an opened
// document's are those the lines set after them.
bool inchesBefore(const std::vector<std::string>& lines, size_t at, bool inchesFirst) {
    bool inches = inchesFirst;
    for (size_t k = 0; k < at && k < lines.size(); ++k) {
        if (lines[k] == "new") inches = false;
        if (lines[k].rfind("set pUnt ", 0) == 0) inches = lines[k].find("inches") != std::string::npos;
    }
    return inches;
}

std::string unitsLine(bool inches) { return inches ? "set pUnt inches" : "set pUnt millimetres"; }

// The lines with the units changed one to three times there and back: each
// change to the other units at a random place after the first line, and back
// at a random place after it, with only events between them that take the
// same in either units (a code type chosen while inches are shown, say), so
// that every value the lines give is given in the units it was given in.
// `between` are events put between them now and then (gets).
std::vector<std::string> withUnitsSwitched(std::vector<std::string> lines, bool inchesFirst, std::mt19937& r,
                                           const std::vector<std::string>& between = {}) {
    const int pairs = std::uniform_int_distribution<int>(1, 3)(r);
    for (int n = 0; n < pairs; ++n) {
        const size_t at = std::uniform_int_distribution<size_t>(1, lines.size())(r);
        size_t end = at;
        while (end < lines.size() && takesTheSameInEitherUnits(lines[end])) ++end;
        const size_t back = std::uniform_int_distribution<size_t>(at, end)(r);
        const bool inches = inchesBefore(lines, at, inchesFirst);
        lines.insert(lines.begin() + std::ptrdiff_t(back), unitsLine(inches));
        if (!between.empty() && chance(r, 0.5)) lines.insert(lines.begin() + std::ptrdiff_t(back), pick(r, between));
        lines.insert(lines.begin() + std::ptrdiff_t(at), unitsLine(!inches));
    }
    return lines;
}

// The lines, then the design saved in the other units, that document opened
// and shown in the units again.
std::vector<std::string> savedInTheOtherUnits(std::vector<std::string> lines, bool inchesFirst,
                                              const std::string& folder) {
    const bool inches = inchesBefore(lines, lines.size(), inchesFirst);
    const std::string other = folder + "/other-units.eps";
    for (const std::string& l : {unitsLine(!inches), "save " + word(other), "open " + word(other), unitsLine(inches)})
        lines.push_back(l);
    return lines;
}

// Each design made again, fresh, with the units changed there and back one
// to three times at random places (a code type chosen in the other units
// among them), and half of them then saved in the other units, that document
// opened and shown in the units again; and each document of the build before
// opened so: each writes the document the design (the document) writes
// without them, and the program says the same of it after the save. A value
// typed in micrometres left its thousandths at 0, a Data Matrix's stored
// height became its matrix's, an inch document's 12 thou became 305 µm, a QR
// Code chosen while inches were shown kept the bearer width's 0.189 in
// millimetres, and a Data Matrix saved in inches stored its height from the
// field's three places.
void compareWithUnitsSwitched(Part& part, std::mt19937& r) {
    struct Plain {
        std::string label;
        std::vector<std::string> lines;
        std::string ref;
        bool inchesFirst = false;  // the units of the document the lines open first
    };
    std::vector<Plain> plains;
    for (size_t i = 0; i < part.made; ++i)
        plains.push_back({"design " + std::to_string(i) + " (" + part.designs[i].label + ")", part.designs[i].lines,
                          part.designs[i].ref});
    for (const Step& d : part.documents)
        if (d.doc.find("/earlier/") != std::string::npos)
            plains.push_back({"the earlier document " + d.doc,
                              {"open " + word(d.doc)},
                              d.ref,
                              storedValues(fileText(d.doc)).at(20) == "1"});
    std::vector<Design> twins;
    for (const Plain& plain : plains) {
        Design d;
        d.ref = part.dir + "/switched/" + std::to_string(twins.size());
        const bool opened = plain.lines.front().rfind("open ", 0) == 0;
        d.lines = withUnitsSwitched(plain.lines, plain.inchesFirst, r,
                                    opened ? std::vector<std::string>{"get pBWA", "get pDvC", "get pNBr", "get pHgt"}
                                           : std::vector<std::string>{});
        const bool saved = fileText(plain.ref + "/saved").substr(0, 1) == "1";
        if (saved && (opened || chance(r, 0.5))) d.lines = savedInTheOtherUnits(d.lines, plain.inchesFirst, d.ref);
        twins.push_back(d);
        ASSERT_TRUE(recordFresh({'M', int(twins.size()) - 1, "", "", 0}, twins))
            << plain.label << " with its units switched could not be made fresh";
        ++part.switched;
        const std::string why = [&]() -> std::string {
            const std::string a = fileText(plain.ref + "/saved"), b = fileText(d.ref + "/saved");
            if (a.substr(0, 1) != b.substr(0, 1)) return "the save answered " + b + "; without the switches: " + a;
            if (a.substr(0, 1) != "1") return "";
            const std::string x = withoutDate(fileText(plain.ref + "/doc.eps")),
                              y = withoutDate(fileText(d.ref + "/doc.eps"));
            if (x != y) return "the document differs: " + firstDifference(x, y);
            if (fileText(plain.ref + "/state") != fileText(d.ref + "/state"))
                return "after the save the program says:\n" + fileText(d.ref + "/state") + "without the switches:\n" +
                       fileText(plain.ref + "/state");
            return "";
        }();
        if (!why.empty())
            ADD_FAILURE() << "seed " << part.seed << ", part " << part.index << ", " << plain.label
                          << ": with the units switched, " << why << "\n  made by: " << joined(plain.lines)
                          << "\n  switched: " << joined(d.lines);
    }
}

void runPart(int index) {
    Part part;
    part.seed = envNumber("VRX_HISTORY_SEED", kSeed);
    part.index = index;
    part.dir = vrxtest::scratchDir("random_history_" + std::to_string(index));
    const unsigned extra = envNumber("VRX_HISTORY_EXTRA", 10);
    const int orders = int(envNumber("VRX_HISTORY_ORDERS", 3));
    const double shrinkSeconds = envNumber("VRX_HISTORY_SHRINK_SECONDS", 100);
    std::mt19937 r(part.seed * 7919u + unsigned(index));
    std::cout << "random history: seed " << part.seed << ", part " << index << " of " << kParts << std::endl;

    // Every row of the part's share of the code table, then extra designs:
    // half of busy rows, half of any row.
    start();
    ASSERT_TRUE(CodeWindow::exists());
    const std::vector<TableRow> rows = vrxtest::codeTableRows();
    auto named = [&](const std::string& name) {
        return *std::find_if(rows.begin(), rows.end(), [&](const TableRow& row) { return row.name == name; });
    };
    std::vector<std::pair<TableRow, std::vector<std::string>>> chosen;  // the row, its edge settings
    for (const TableRow& row : rows)
        if (row.index % kParts == index) chosen.push_back({row, {}});
    // Every group of edge settings once, on its own row or a random one, the
    // parts sharing them out.
    std::vector<std::pair<std::string, std::vector<std::string>>> edges;
    std::set<std::string> busyRows(kBusyRows.begin(), kBusyRows.end());
    for (const std::string& name : busyRows)
        for (const auto& g : rowsOwnEdges(named(name))) edges.push_back({name, g});
    for (const auto& g : kAnyRowsEdges) edges.push_back({"", g});
    for (size_t i = 0; i < edges.size(); ++i) {
        if (int(i % kParts) != index) continue;
        chosen.push_back({edges[i].first.empty() ? pick(r, rows) : named(edges[i].first), edges[i].second});
    }
    // And extra designs: half of busy rows (most with a group of edge
    // settings), half of any row.
    for (unsigned i = 0; i < extra; ++i) {
        if (chance(r, 0.5)) {
            const TableRow row = named(pick(r, kBusyRows));
            chosen.push_back({row, chance(r, 0.8) ? edgeSettings(row, r) : std::vector<std::string>{}});
        } else {
            chosen.push_back({pick(r, rows), {}});
        }
    }
    // A fifth of them begin as a design of another row and change their
    // code type in the middle.
    for (const auto& [row, edges] : chosen) {
        const TableRow* before = chance(r, 0.2) ? &pick(r, rows) : nullptr;
        if (!makeDesign(part, row, r, edges, before))
            ADD_FAILURE() << "row " << row.index << " (" << row.name << ") takes none of its data";
    }
    fw::destroyAllWindows();
    addDocuments(part);
    addEarlierDocuments(part);

    // The references, each made in a fresh program.
    for (size_t i = 0; i < part.designs.size(); ++i) {
        const Step s{'M', int(i), "", "", 0};
        ASSERT_TRUE(recordFresh(s, part.designs)) << "design " << i << " could not be made fresh";
        const std::string saved = fileText(part.designs[i].ref + "/saved");
        part.designs[i].saved = saved.substr(0, 1) == "1";
        // The setter takes only what draws: a design whose every event was
        // taken is saved (a check-digit mode set after the data may still
        // refuse it, as the window's Draw would).
        if (saved.substr(0, 1) != "1") {
            const auto& lines = part.designs[i].lines;
            size_t lastData = 0, lastCheck = 0;
            for (size_t k = 0; k < lines.size(); ++k) {
                if (lines[k].rfind("set pCdt ", 0) == 0) lastData = k;
                if (lines[k].rfind("set pChk ", 0) == 0) lastCheck = k;
            }
            const auto replies = fw::SplitB(fileText(part.designs[i].ref + "/replies"), "\n");
            if (lastCheck < lastData && lastData < replies.size() && replies[lastData].substr(0, 1) == "1")
                ADD_FAILURE() << "seed " << part.seed << ", part " << index
                              << ": the setter took what the save refuses (" << saved << "):\n"
                              << describe({s}, part.designs);
        }
    }
    for (const Step& d : part.documents) ASSERT_TRUE(recordFresh(d, part.designs)) << d.doc << " did not open fresh";
    part.made = part.designs.size();
    compareWithUnitsSwitched(part, r);

    // Documents of random settings, each opened fresh.
    addRandomDocuments(part, r, envNumber("VRX_HISTORY_RANDOM_DOCUMENTS", 4));
    for (const Step& d : part.randomDocuments)
        ASSERT_TRUE(recordFresh(d, part.designs)) << d.doc << " did not open fresh";
    // Saved designs given one setting more: made so fresh, and opened from the
    // saved document and set in the sequences.
    std::vector<int> withOneMore;
    {
        std::vector<int> written;
        for (size_t i = 0; i < part.made; ++i)
            if (part.designs[i].saved) written.push_back(int(i));
        const unsigned count = written.empty() ? 0 : envNumber("VRX_HISTORY_ONE_MORE", 4);
        for (unsigned i = 0; i < count; ++i) {
            const int of = pick(r, written);
            Design d = part.designs.at(size_t(of));
            // An edit of the reopened design: any setting, the units switched,
            // or a size or adjustment at its limits in the units it has.
            const double what = std::uniform_real_distribution<double>(0, 1)(r);
            if (what < 0.25)
                d.lines.push_back(chance(r, 0.5) ? "set pUnt inches" : "set pUnt millimetres");
            else if (what < 0.5 && !d.unitValues.empty())
                d.lines.push_back(pick(r, d.unitValues).back());
            else
                d.lines.push_back(randomSetting(r, d.row));
            d.label += " opened, " + d.lines.back();
            d.ref = part.dir + "/design/" + std::to_string(part.designs.size());
            part.designs.push_back(d);
            const int id = int(part.designs.size()) - 1;
            ASSERT_TRUE(recordFresh({'M', id, "", "", 0}, part.designs))
                << "design " << id << " could not be made fresh";
            part.designs.back().saved = fileText(d.ref + "/saved").substr(0, 1) == "1";
            part.oneMoreOf[id] = of;
            withOneMore.push_back(id);
        }
    }
    auto all = sequences(part, r, orders, withOneMore);
    // The designs the sequences made after a document of random settings,
    // each fresh after that document's colours.
    for (size_t i = part.made; i < part.designs.size(); ++i) {
        if (part.designs[i].context.empty()) continue;
        ASSERT_TRUE(recordFresh({'M', int(i), "", "", 0}, part.designs))
            << "design " << i << " could not be made fresh";
        part.designs[i].saved = fileText(part.designs[i].ref + "/saved").substr(0, 1) == "1";
    }
    // What each export step is held to: the exports the document of the step
    // before gives, opened in a fresh program.
    std::set<std::string> exported;
    for (const auto& [name, seq] : all) {
        std::string last;
        for (const Step& st : seq) {
            if (st.kind == 'M' || st.kind == 'O' || st.kind == 'P') last = refOf(st, part.designs);
            if (st.kind != 'E' || last.empty() || exported.count(last) || fileText(last + "/saved").substr(0, 1) != "1")
                continue;
            exported.insert(last);
            EXPECT_TRUE(
                inChildProgram("RandomHistoryChild.Export", {{"VRX_RANDOM_HISTORY_EXPORT", last}}, last + "/exports"))
                << "the exports of " << last << " could not be made fresh";
        }
    }
    part.exported = int(exported.size());
    checkDrawings(part);

    // The sequences, each in a fresh program.
    const size_t made = part.designs.size();
    const std::string again = "VRX_HISTORY_SEED=" + std::to_string(part.seed) +
                              " build/bin/test_history --gtest_filter=RandomHistory.AnyDesignWritesTheSameInAnyOrder" +
                              std::to_string(index);
    int failing = 0;
    for (const auto& [name, seq] : all) {
        ++part.sequences;
        const RunResult result = runFresh(seq, part.designs, part.dir + "/run/" + std::to_string(part.sequences));
        part.compared += int(result.started);
        if (result.failures.empty()) continue;
        const Failure& f = result.failures.front();
        std::ostringstream m;
        m << "seed " << part.seed << ", part " << index << ", " << name << ": " << result.failures.size()
          << " step(s) differ; the first, step " << f.step + 1 << " of " << seq.size() << ": " << f.message << "\n";
        // The others in a line each, with the design the step makes or opens
        // (or, for a restart or a second open, the one before it).
        const size_t listed = envNumber("VRX_HISTORY_LISTED", 12);
        for (size_t k = 1; k < result.failures.size() && k < listed; ++k) {
            const std::string& w = result.failures[k].message;
            std::string what;
            for (size_t j = result.failures[k].step + 1; j-- > 0 && what.empty();) {
                const Step& st = seq.at(j);
                if (st.design >= 0)
                    what = part.designs.at(size_t(st.design)).label;
                else if (st.kind == 'O')
                    what = fs::path(st.doc).filename().string();
                if (!what.empty() && j != result.failures[k].step)
                    what = (seq.at(result.failures[k].step).kind == 'R' ? "restart after " : "again after ") + what;
            }
            m << "  also step " << result.failures[k].step + 1 << " (" << what
              << "): " << fw::ReplaceAllB(w, "\n", " ").substr(0, 240) << "\n";
        }
        Sequence failingSeq(seq.begin(), seq.begin() + std::ptrdiff_t(f.step + 1));
        if (failing++ < 4 && shrinkSeconds > 0) {
            std::string why = f.message;
            const Sequence shortest = shrink(failingSeq, part.designs, part.dir + "/shrink/" + std::to_string(failing),
                                             shrinkSeconds / 4, &why);
            m << "shortest sequence found (" << shortest.size() << " steps; the last differs: " << why << "):\n"
              << describe(shortest, part.designs);
        } else {
            m << "(not shrunk) the sequence up to it:\n" << describe(failingSeq, part.designs);
        }
        ADD_FAILURE() << m.str() << "again: " << again;
    }
    // Real restarts: half of them a design made, half a document of random
    // settings opened.
    const unsigned restarts = envNumber("VRX_HISTORY_REAL_RESTARTS", 2);
    std::vector<int> written;
    for (size_t i = 0; i < part.made; ++i)
        if (part.designs[i].saved) written.push_back(int(i));
    for (unsigned i = 0; i < restarts; ++i) {
        const bool opened = i % 2 == 1 && !part.randomDocuments.empty();
        if (!opened && written.empty()) continue;
        const Step st = opened ? pick(r, part.randomDocuments) : Step{'M', pick(r, written), "", "", 0};
        if (fileText(refOf(st, part.designs) + "/saved").substr(0, 1) != "1") continue;
        const std::string why = realRestart(stepEvents(st, part.designs), refOf(st, part.designs),
                                            part.dir + "/restart/" + std::to_string(i));
        ++part.restarted;
        if (!why.empty())
            ADD_FAILURE() << "seed " << part.seed << ", part " << index << ", a real restart: " << why << "\n"
                          << describe({st}, part.designs) << "again: " << again;
    }
    std::cout << "random history: seed " << part.seed << ", part " << index << ": " << made << " designs, "
              << part.sequences << " sequences, " << part.compared << " steps compared, " << failing
              << " sequence(s) failed, " << part.drawn << " documents drawn, " << part.read << " read back, "
              << part.exported << " exported, " << part.restarted << " real restarts, " << part.switched
              << " made again with the units switched" << std::endl;
}

}  // namespace

// A child program's steps, when a random history test asks for them: a
// design's reference (Record), or a sequence held to the references (Run).
TEST(RandomHistoryChild, Record) {
    const char* steps = std::getenv("VRX_RANDOM_HISTORY_STEPS");
    if (!steps || !std::getenv("VRX_RANDOM_HISTORY_OUT")) GTEST_SKIP() << "run by the random history tests only";
    const std::vector<std::string> f = fields(fw::SplitB(fileText(steps), "\n").at(0));
    ASSERT_GE(f.size(), 3u);
    const std::string ref = f[1];
    start();
    ASSERT_TRUE(CodeWindow::exists());
    const std::vector<std::string> events(f.begin() + 3, f.end());
    const Outcome o = perform(f[0].at(0), events, ref + "/doc.eps");
    std::ofstream(ref + "/replies", std::ios::binary) << repliesText(o);
    std::ofstream(ref + "/saved", std::ios::binary) << (o.saved.ok ? "1" : "0 " + o.saved.text);
    std::ofstream(ref + "/state", std::ios::binary) << o.state;
    fw::destroyAllWindows();
}

// The exports a saved document gives, opened in a fresh program.
TEST(RandomHistoryChild, Export) {
    const char* ref = std::getenv("VRX_RANDOM_HISTORY_EXPORT");
    if (!ref) GTEST_SKIP() << "run by the random history tests only";
    start();
    ASSERT_TRUE(CodeWindow::exists());
    ASSERT_TRUE(script("open " + word(std::string(ref) + "/doc.eps"), ref).ok);
    std::string replies;
    for (const char* e : {"pdf doc.pdf", "jpeg doc.jpg", "tiff doc.tif"}) {
        const Reply r = script(e, ref);
        replies += (r.ok ? "1\t" : "0\t") + escape(r.text) + "\n";
    }
    std::ofstream(std::string(ref) + "/exports", std::ios::binary) << replies;
    fw::destroyAllWindows();
}

// Documents opened and saved again, each from its own file to another.
TEST(RandomHistoryChild, OpenAndSave) {
    const char* list = std::getenv("VRX_RANDOM_HISTORY_RESAVE");
    if (!list) GTEST_SKIP() << "run by the random history tests only";
    start();
    ASSERT_TRUE(CodeWindow::exists());
    const std::string dir = fs::path(list).parent_path().string();
    for (const std::string& line : fw::SplitB(fileText(list), "\n")) {
        const std::vector<std::string> f = fields(line);
        if (f.size() < 2) continue;
        for (const std::string& e : {"open " + word(f[0]), "save " + word(f[1])}) EXPECT_TRUE(script(e, dir).ok) << e;
    }
    std::ofstream(dir + "/done", std::ios::binary) << "1";
    fw::destroyAllWindows();
}

TEST(RandomHistoryChild, Run) {
    const char* steps = std::getenv("VRX_RANDOM_HISTORY_STEPS");
    const char* results = std::getenv("VRX_RANDOM_HISTORY_OUT");
    if (!steps || !results) GTEST_SKIP() << "run by the random history tests only";
    std::ofstream out(results, std::ios::binary);
    const std::string dir = fs::path(results).parent_path().string();
    start();
    ASSERT_TRUE(CodeWindow::exists());
    std::string lastRef;  // what a restart and a second open are held to: the step before them
    std::string lastDoc;  // the document the step before saved
    size_t i = 0;
    for (const std::string& line : fw::SplitB(fileText(steps), "\n")) {
        if (line.empty()) continue;
        out << "step " << i << "\n" << std::flush;
        const std::vector<std::string> f = fields(line);
        const char kind = f.at(0).at(0);
        std::vector<std::string> events(f.begin() + 3, f.end());
        if (kind == 'A') events.insert(events.begin(), "open " + word(lastDoc));
        const std::string doc = dir + "/" + std::to_string(i) + "/doc.eps";
        fs::create_directories(fs::path(doc).parent_path());
        const bool wasSaved = fs::exists(lastDoc);
        const Outcome o = perform(kind, events, doc);
        const bool heldToBefore = kind == 'R' || kind == 'A' || kind == 'E';
        const std::string ref = heldToBefore ? lastRef : f[1];
        std::string why;
        if (kind == 'A' && !wasSaved) {
            // Nothing saved to open again.
        } else if ((kind == 'O' || kind == 'A' || kind == 'P') && !o.replies.empty() && !o.replies[0].ok)
            why = "the open answered False (" + o.replies[0].text + ")";
        else if (!ref.empty())
            why = difference(o, events, doc, ref, kind == 'M');
        if (why.empty() && kind == 'P' && o.replies.size() > 1) {
            // The setting answers as it did on the design it finishes.
            const auto want = fw::SplitB(fileText(ref + "/replies"), "\n");
            const std::string got = (o.replies[1].ok ? "1\t" : "0\t") + escape(o.replies[1].text);
            const std::string last = want.size() > 1 ? want[want.size() - 2] : "";
            if (got != last)
                why = "the event `" + events[1] + "` on the opened document answered \"" + got +
                      "\"; made with it: \"" + last + "\"";
        }
        if (why.empty() && kind == 'E' && !ref.empty() && fileText(ref + "/saved").substr(0, 1) == "1" &&
            fs::exists(ref + "/exports"))
            why = exportsDifference(o.replies, fs::path(doc).parent_path().string(), ref);
        if (kind == 'R' && why.empty() && !ref.empty() && fileText(ref + "/saved").substr(0, 1) == "1" && !o.saved.ok)
            why = "the save after the restart answered False (" + o.saved.text + ")";
        if (!why.empty()) out << "failed " << i << "\n" << escape(why) << "\n" << std::flush;
        if (!heldToBefore) lastRef = ref;
        if (!lastDoc.empty()) fs::remove_all(fs::path(lastDoc).parent_path());
        lastDoc = doc;
        ++i;
    }
    out << "end\n" << std::flush;
    fw::destroyAllWindows();
}

// The seeded random designs of a quarter of the code table each (every row
// once, and extra designs), made, opened and restarted in random orders.
TEST(RandomHistory, AnyDesignWritesTheSameInAnyOrder0) { runPart(0); }
TEST(RandomHistory, AnyDesignWritesTheSameInAnyOrder1) { runPart(1); }
TEST(RandomHistory, AnyDesignWritesTheSameInAnyOrder2) { runPart(2); }
TEST(RandomHistory, AnyDesignWritesTheSameInAnyOrder3) { runPart(3); }
