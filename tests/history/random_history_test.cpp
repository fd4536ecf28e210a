// Any design, in any order, writes the same document and reopens as it was
// saved.
//
// Seeded random designs: a code-table row, data the row takes, and zero to
// four settings among every property a script sets (magnification, narrow
// bar, ratio, heights, recommended height, units, check digit, device
// compensation, bar width adjustment, light-margin indicators, extra texts,
// add-on, the QR quality, DataBar segments, Data Matrix shape and size, the
// keyboard's page codes), some of them refused. Each design made in a fresh
// program is its reference: the replies to its events, its document, and what
// the code window and a few `get`s say after the save. Then, each in a fresh
// program of its own, these sequences run and every step is held to its
// reference:
//   - the designs made in one program in several random orders, mixed with
//     the templates, sample documents and the designs' saved documents opened
//     between them, `get` events between the events, and quits and restarts;
//   - every saved document, template and sample opened in random order;
//   - every saved document opened alone in a fresh program: it must write
//     itself again, byte for byte.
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

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/text.h"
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
        {11, {"HELLO WORLD 12345", "Gr\xc3\xb6\xc3\x9f" "e 42 \xc3\xa4\xc3\xb6\xc3\xbc",
              std::string(180, 'Q') + "0123456789"}},
        {12, {"(01)09501101530003(10)ABC123(17)261231(21)XYZ", "(01)98712345678909(3103)001750(15)270101",
              "(01)09501101530003(17)261231", "(01)00012345678905", "(01)09501101530003(3202)000150(10)LOT7"}},
        {13, {"(01)09501101530003(10)ABC123(21)XYZ", "Gr\xc3\xb6\xc3\x9f" "e 42 \xc2\xbd", std::string(120, '7')}},
    };
    if (const auto it = more.find(row.family); it != more.end()) v.insert(v.end(), it->second.begin(), it->second.end());
    return v;
}

// Data the setter should refuse (or, if it takes it, the save must write it):
// a wrong check digit, an AI twice, brackets where none belong, empty text.
const std::vector<std::string> kDoubtfulData = {
    "4006381333932", "(01)09501101530003(01)09501101530003", "(01)0950110153000X", "(01)09501101530003(10)",
    "[01]09501101530003", "(10)AB(10)CD", std::string(60, '9'), "",
};

const std::vector<std::string> kAddons = {"12", "52495", "123457", "1234", "99", "01990", "654321"};

// Rows whose designs have the most to go wrong; half of a part's extra
// designs come from these.
const std::vector<std::string> kBusyRows = {
    "GS1-Databar Expanded Stacked", "GS1-Databar Expanded Stacked", "GS1-Databar Expanded Stacked", "GS1-Databar US Coupon", "POSTNET",
    "Royal Mail 4-State", "Intelligent Mail", "EAN-8", "EAN-13 v2", "Code 39", "Italian Pharmacode",
    "ITF-14 + 4 Corvash", "Data Matrix", "GS1-Datamatrix", "Code 128 Subset A", "EAN-13 + 5", "GS1-Databar Stacked",
    "GS1-128", "EAN-13",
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
    {"set pBHt 12", "set pUnt inches"}, {"set pUnt inches", "set pBHt 40"}, {"set pBHt 635"},
    {"set pUnt inches", "set pDvC -12"},  {"set pUnt inches", "set pDvC 11.85"}, {"set pRHt false"},
};

std::vector<std::vector<std::string>> rowsOwnEdges(const TableRow& row) {
    std::vector<std::vector<std::string>> g;
    const std::string& n = row.name;
    if (row.family == 6 || row.family == 10 || row.family == 13) g.push_back({"set pBHt 8"});
    if (n == "GS1-Databar US Coupon") g.push_back({"set pMag 83"});
    if (n.find("Expanded Stacked") != std::string::npos)
        for (const char* d : {"(01)09501101530003(10)ABC123(17)261231(21)XYZ", "(01)98712345678909(3103)001750(15)270101"})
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
    const std::vector<std::string> adjust = {"-300", "-150", "-25", "-12", "-11.85", "-11.8", "-5", "0",
                                             "3",    "11.8", "11.85", "12", "42", "300"};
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
        {"pETo", 2, {"", "Batch 7", "LOT 2026/12", "Gr\xc3\xb6\xc3\x9f" "e M \xe2\x80\x93 5 \xe2\x82\xac",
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

const std::vector<std::string> kGets = {"pTNm", "pCdt", "pAdt", "pChk", "pMag", "pNBr", "pWNR", "pHgt", "pBHt",
                                        "pRHt", "pUnt", "pDvC", "pBWA", "pLMi", "pETo", "pETt", "pNam", "pQQy",
                                        "pSeg", "pSHm", "pSIm", "pMDt"};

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
};

struct Step {
    char kind = 'M';     // M make a design, O open a document, R quit, start again and save,
                         // A open the document the step before saved and save it again
    int design = -1;     // M, and O of a design's saved document
    std::string doc;     // O of a template or sample
    std::string ref;     // O of a template or sample: its fresh reference
    unsigned gets = 0;   // the seed of `get` events put between the step's events; 0 for none
};

using Sequence = std::vector<Step>;

// The step's events, with the `get`s its seed puts between them.
std::vector<std::string> stepEvents(const Step& s, const std::vector<Design>& designs) {
    std::vector<std::string> events;
    if (s.kind == 'M') events = designs.at(size_t(s.design)).lines;
    if (s.kind == 'O') events = {"open " + word(s.design >= 0 ? designs.at(size_t(s.design)).ref + "/doc.eps" : s.doc)};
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
        if (c == '\\') out += "\\\\";
        else if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else out += c;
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
        out << s.kind << '\t' << escape(s.kind == 'R' || s.kind == 'A' ? std::string() : refOf(s, designs)) << '\t'
            << s.gets;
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
    for (const std::string& e : events) {
        const Reply r = script(e, dir);
        if (e.rfind("get ", 0) != 0) o.replies.push_back(r);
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
        if (line.rfind("step ", 0) == 0) r.started = size_t(std::stoul(line.substr(5))) + 1;
        else if (line == "end") r.finished = true;
        else if (line.rfind("failed ", 0) == 0) r.failures.push_back({size_t(std::stoul(line.substr(7))), ""});
        else if (!r.failures.empty()) r.failures.back().message += unescape(line);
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
    std::vector<Step> documents;  // templates and samples, each opened with its own reference
    int sequences = 0;
    int compared = 0;
};

// Chooses the data of a design as the program takes it (the first in a random
// order that a document is written with), then its settings, each put at a
// random place after the code type.
bool makeDesign(Part& part, const TableRow& row, std::mt19937& r, const std::vector<std::string>& edges) {
    const std::string probe = part.dir + "/probe/doc.eps", dir = part.dir + "/probe";
    fs::create_directories(dir);
    script("new", dir);
    if (!script("set pTNm " + word(row.name), dir).ok) return false;
    std::vector<std::string> data = dataPool(row), addons = kAddons;
    std::shuffle(data.begin(), data.end(), r);
    std::shuffle(addons.begin(), addons.end(), r);
    const bool keyboard = row.name == "Code 128 Subset A";
    Design d;
    d.label = std::to_string(row.index) + " " + row.name;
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
            d.lines = {"new", "set pTNm " + word(row.name), "set pCdt " + word(c)};
            if (!addon.empty()) d.lines.push_back("set pAdt " + word(addon));
            break;
        }
    }
    if (d.lines.empty()) return false;
    if (chance(r, 0.15)) d.lines.push_back("set pCdt " + word(pick(r, kDoubtfulData)));
    std::vector<std::string> settings = edges;
    d.busy = !edges.empty();
    // Zero to four settings; a group of edge settings takes at most one more,
    // so that what the group reaches is not hidden by another setting.
    const int n = d.busy ? int(edges.size()) + std::uniform_int_distribution<int>(0, 1)(r)
                         : std::uniform_int_distribution<int>(0, 4)(r);
    while (int(settings.size()) < n) settings.push_back(randomSetting(r, row));
    // Each at a random place after the code type; a group of edge settings
    // in its order, after the data.
    size_t after = d.busy ? d.lines.size() : 2;
    for (const std::string& line : settings) {
        const size_t at = std::uniform_int_distribution<size_t>(after, d.lines.size())(r);
        d.lines.insert(d.lines.begin() + std::ptrdiff_t(at), line);
        after = d.busy ? at + 1 : 2;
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
            part.documents.push_back(
                {'O', -1, turned, part.dir + "/sample/" + std::to_string(i) + "-turned", 0});
        }
    }
}

// The sequences of a part: the designs made in several random orders (the
// saved documents, templates and samples opened between them, `get`s, quits
// and restarts), every document opened in a random order, and each saved
// document opened alone.
std::vector<std::pair<std::string, Sequence>> sequences(const Part& part, std::mt19937& r, int orders) {
    std::vector<std::pair<std::string, Sequence>> out;
    auto getSeed = [&]() { return chance(r, 0.6) ? unsigned(r() | 1u) : 0u; };
    const int n = int(part.designs.size());
    std::vector<int> written;   // the designs whose fresh reference wrote a document
    for (int i = 0; i < n; ++i)
        if (part.designs[size_t(i)].saved) written.push_back(i);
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
            seq.push_back({'M', i, "", "", getSeed()});
            // A design with edge settings is more often taken through a restart.
            if (chance(r, part.designs[size_t(i)].busy ? 0.5 : 0.15)) seq.push_back({'R', -1, "", "", getSeed()});
            if (chance(r, 0.15)) seq.push_back({'A', -1, "", "", getSeed()});
        }
        out.push_back({"made in order " + std::to_string(k + 1), seq});
    }
    Sequence opened;
    for (int i : written) opened.push_back({'O', i, "", "", 0});
    for (const Step& d : part.documents) opened.push_back(d);
    std::shuffle(opened.begin(), opened.end(), r);
    Sequence withRestarts;
    for (Step s : opened) {
        s.gets = getSeed();
        withRestarts.push_back(s);
        if (chance(r, 0.15)) withRestarts.push_back({'R', -1, "", "", getSeed()});
        if (chance(r, 0.15)) withRestarts.push_back({'A', -1, "", "", getSeed()});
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
        if (st.kind == 'R') s += "quit and start again";
        else if (st.kind == 'A') s += "open the document saved in the step before";
        else if (st.kind == 'O' && st.design < 0) s += "open " + st.doc;
        else if (st.kind == 'O') s += "open the saved document of design " + std::to_string(st.design) + " (" +
                                       designs.at(size_t(st.design)).label + ", made fresh by: " +
                                       joined(designs.at(size_t(st.design)).lines) + ")";
        else s += "design " + std::to_string(st.design) + " (" + designs.at(size_t(st.design)).label + ")";
        std::vector<std::string> events = stepEvents(st, designs);
        if (st.kind == 'M' || st.gets != 0) s += ": " + joined(events);
        s += (st.kind == 'R' ? "" : " | save") + std::string("\n");
    }
    return s;
}

// The kind of a difference: its words before the first colon or quote ("the
// document differs", "after the save", "the event `...` answered").
std::string kindOf(const std::string& message) {
    return message.substr(0, message.find_first_of(":\""));
}

// Whether the last step of a sequence differs from its reference in the same
// way as `*why` says; `*why` then says how it differs now.
bool lastStepFails(const Sequence& seq, std::vector<Design>& designs, const std::string& dir, std::string* why) {
    // A restart is held to the step before it.
    // A restart and a second open are held to the step before them.
    if ((seq.back().kind == 'R' || seq.back().kind == 'A') &&
        std::none_of(seq.begin(), seq.end() - 1, [](const Step& s) { return s.kind == 'M' || s.kind == 'O'; }))
        return false;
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
Sequence shrink(Sequence seq, std::vector<Design>& designs, const std::string& dir, double seconds,
                std::string* why) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto timeLeft = [&] { return std::chrono::steady_clock::now() < until; };
    int tries = 0;
    auto fails = [&](const Sequence& s) {
        return lastStepFails(s, designs, dir + "/" + std::to_string(tries++), why);
    };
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
        if (id < 0 || shrunk.count(id)) continue;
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
    std::vector<std::pair<TableRow, std::vector<std::string>>> chosen;   // the row, its edge settings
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
    for (const auto& [row, edges] : chosen)
        if (!makeDesign(part, row, r, edges)) ADD_FAILURE() << "row " << row.index << " (" << row.name << ") takes none of its data";
    fw::destroyAllWindows();
    addDocuments(part);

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
                ADD_FAILURE() << "seed " << part.seed << ", part " << index << ": the setter took what the save refuses ("
                              << saved << "):\n" << describe({s}, part.designs);
        }
    }
    for (const Step& d : part.documents) ASSERT_TRUE(recordFresh(d, part.designs)) << d.doc << " did not open fresh";

    // The sequences, each in a fresh program.
    const size_t made = part.designs.size();
    const std::string again = "VRX_HISTORY_SEED=" + std::to_string(part.seed) +
                              " build/bin/test_history --gtest_filter=RandomHistory.AnyDesignWritesTheSameInAnyOrder" +
                              std::to_string(index);
    int failing = 0;
    for (const auto& [name, seq] : sequences(part, r, orders)) {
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
                if (st.design >= 0) what = part.designs.at(size_t(st.design)).label;
                else if (st.kind == 'O') what = fs::path(st.doc).filename().string();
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
    std::cout << "random history: seed " << part.seed << ", part " << index << ": " << made
              << " designs, " << part.sequences << " sequences, " << part.compared << " steps compared, " << failing
              << " sequence(s) failed" << std::endl;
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
        const bool heldToBefore = kind == 'R' || kind == 'A';
        const std::string ref = heldToBefore ? lastRef : f[1];
        std::string why;
        if (kind == 'A' && !wasSaved) {
            // Nothing saved to open again.
        } else if ((kind == 'O' || kind == 'A') && !o.replies.empty() && !o.replies[0].ok)
            why = "the open answered False (" + o.replies[0].text + ")";
        else if (!ref.empty())
            why = difference(o, events, doc, ref, kind == 'M');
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
