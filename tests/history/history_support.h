#pragma once
// What the history tests share: the program started in this process and driven
// through its scripting events, quit and restarted in process, this test
// program started again as a fresh program for one step, and the documents
// compared byte for byte (creation date aside).

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "framework/window.h"
#include "scripting/AEModule.h"

namespace vrxtest::history {

namespace fs = std::filesystem;

struct Reply {
    bool ok = false;
    std::string text;
};

// One scripting event, served as the script server serves it.
inline Reply script(const std::string& line, const std::string& dir) {
    std::string why;
    const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), dir, &why);
    if (!event) return {false, why};
    const fw::LocalReply r = AEModule::myServeMessage(AEModule::myWriteMessage(*event));
    return {r.ok, r.text};
}

// A word of an event line: quoted, with the escapes the line reader knows.
inline std::string quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        if (c == '\t')
            q += "\\t";
        else if (c == '\n')
            q += "\\n";
        else if (c == '\r')
            q += "\\r";
        else
            q += c;
    }
    return q + "\"";
}

inline void start() {
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    APP::OpenZero();
}

// Quit and start again in this process: the prefs are written as at quit,
// every window goes, and the start-up reads the prefs back.
inline void restart() {
    APP::SavePrefs("Prefs", "", "App", "Quit");
    fw::destroyAllWindows();
    APP::OpenZero();
}

inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text without its lines that name any of `words`; every other line keeps
// its own line end.
inline std::string withoutLinesNaming(const std::string& bytes, std::initializer_list<std::string_view> words) {
    std::string out;
    size_t from = 0;
    while (from <= bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", from);
        if (end == std::string::npos) end = bytes.size();
        const std::string_view line = std::string_view(bytes).substr(from, end - from);
        if (std::none_of(words.begin(), words.end(), [&](std::string_view w) { return line.find(w) != line.npos; })) {
            out += line;
            if (end < bytes.size()) out += bytes[end];
        }
        from = end + 1;
    }
    return out;
}

// A document without the line that follows the clock.
inline std::string withoutDate(const std::string& bytes) { return withoutLinesNaming(bytes, {"CreationDate"}); }

// A file without the lines that follow the clock: in a PDF also its
// metadata's dates and the identifiers made from them.
inline std::string withoutClock(const std::string& bytes) {
    return withoutLinesNaming(bytes, {"CreationDate", "ModDate", "/ID [", "xmp:ModifyDate", "xmp:CreateDate",
                                      "xapMM:DocumentID", "xapMM:InstanceID", "xmp:MetadataDate"});
}

// Where two documents first differ, for the failure message: the first line
// that differs (the preview's bytes shown as dots).
inline std::string firstDifference(const std::string& a, const std::string& b) {
    // The settings block first, by position.
    const auto ba = document::cutSettingsBlock(a), bb = document::cutSettingsBlock(b);
    if (ba && bb) {
        const auto va = document::settingsValues(*ba), vb = document::settingsValues(*bb);
        for (size_t i = 0; i < std::max(va.size(), vb.size()); ++i) {
            const std::string x = i < va.size() ? va[i] : "<none>", y = i < vb.size() ? vb[i] : "<none>";
            if (x != y)
                return "settings position " + std::to_string(i + 1) + " of " + std::to_string(va.size()) +
                       ": fresh \"" + x + "\", history \"" + y + "\"";
        }
    }
    // The PostScript first (the preview, binary, follows or precedes it).
    const size_t pa = a.find("%!PS"), pb = b.find("%!PS");
    auto lines = [](const std::string& s) { return fw::SplitB(fw::ReplaceAllB(s, "\n", "\r"), "\r"); };
    const auto la = lines(pa == std::string::npos ? a : a.substr(pa)),
               lb = lines(pb == std::string::npos ? b : b.substr(pb));
    auto shown = [](std::string s) {
        for (char& c : s)
            if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '.';
        return s.substr(0, 160);
    };
    for (size_t i = 0; i < std::max(la.size(), lb.size()); ++i) {
        const std::string x = i < la.size() ? la[i] : "<none>", y = i < lb.size() ? lb[i] : "<none>";
        if (x != y) return "line " + std::to_string(i + 1) + ":\n  fresh:   " + shown(x) + "\n  history: " + shown(y);
    }
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return "the PostScript is the same; the bytes differ from " + std::to_string(i) + " of " +
           std::to_string(a.size()) + " and " + std::to_string(b.size()) + " (the preview)";
}

// Runs one test of this program again in a fresh process (its own home and
// prefs: a first start), with the given environment; true when it passed and
// wrote `out`.
inline bool inChildProgram(const std::string& test, const std::map<std::string, std::string>& vars,
                           const std::string& out, int seconds = 120) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [k, v] : vars) env.insert(QString::fromStdString(k), QString::fromStdString(v));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QString::fromStdString(fs::read_symlink("/proc/self/exe").string()),
            QStringList{QString::fromStdString("--gtest_filter=" + test)});
    if (!p.waitForStarted(30000)) return false;
    if (!p.waitForFinished(seconds * 1000)) {
        p.kill();
        p.waitForFinished(10000);
        return false;
    }
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && fs::exists(out);
}

// Runs this test program again for one step in a fresh process.
inline bool inFreshProgram(const std::string& what, const std::string& arg, const std::string& out) {
    return inChildProgram("HistoryChild.Fresh",
                          {{"VRX_HISTORY_WHAT", what}, {"VRX_HISTORY_ARG", arg}, {"VRX_HISTORY_OUT", out}}, out);
}

// ---- settings blocks ----

using Values = std::vector<std::string>;

// The document's settings as stored (not unescaped), and the document again
// with other settings, its checksum made good.
inline Values storedValues(const std::string& text) {
    const auto block = document::cutSettingsBlock(text);
    if (!block) return {};
    std::vector<std::string> v = fw::SplitB(*block, "\r%%vrx ");
    if (!v.empty()) v.erase(v.begin());
    return v;
}

inline std::string withValues(const std::string& text, const Values& v) {
    const auto block = document::cutSettingsBlock(text);
    std::string changed;
    for (const std::string& s : v) changed += "\r%%vrx " + s;
    std::string out = text;
    const size_t from = text.find("%%BeginProlog") + 13;
    out.replace(from, block->size() + 15, changed + "\r%%vrx " + document::blockChecksum(changed.substr(1)));
    return out;
}

// ---- documents of the build before ----

// A document the build before this one wrote: how it was made and its
// settings as stored.
struct EarlierDocument {
    std::string made;
    Values values;
};

// The documents of tests/fixtures/history/earlier_documents.txt: the first
// one's every value, each later one's where it differs from the first's.
inline std::vector<EarlierDocument> earlierDocuments() {
    std::vector<EarlierDocument> docs;
    Values first;
    for (const std::string& line :
         fw::SplitB(fileText(std::string(VRX_FIXTURES) + "/history/earlier_documents.txt"), "\n")) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("= ", 0) == 0) {
            if (docs.size() == 1) first = docs.front().values;
            docs.push_back({line.substr(2), first});
            continue;
        }
        if (docs.empty()) continue;
        const size_t space = line.find(' ');
        const size_t at = size_t(std::stoul(line.substr(0, space)));
        Values& v = docs.back().values;
        if (v.size() < at) v.resize(at);
        v.at(at - 1) = space == std::string::npos ? std::string() : line.substr(space + 1);
    }
    return docs;
}

// The document of an earlier document's settings: a template's with its block.
inline std::string earlierDocumentText(const EarlierDocument& d) {
    return withValues(fileText(std::string(VRX_SOURCE_DIR) + "/Templates/EAN-13 Retail.eps"), d.values);
}

}  // namespace vrxtest::history
