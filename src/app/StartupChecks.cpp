// What the start-up checks before it builds anything on the Resources folder:
// the code table, the human-readable-text table, the bar pattern tables, the
// PostScript pieces of the EPS writer and the Intelligent Mail character
// tables. A damaged table would otherwise start a program that shows nonsense
// ("must contain 0 digits") or fails first at Save, so the user is told once,
// plainly, and the program does not go on.
//
// Also here: the debug switches preset from "DebugState.txt" in the
// preferences folder, and the check of the two tables for multi-byte characters.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "resources/ResourceText.h"
#include "state/Module1.h"

namespace {
const std::string kCR = "\r";
}  // namespace

namespace APP {

namespace {

// A switch file larger than this is not ours.
constexpr uint64_t kMaxDebugStateBytes = 64 * 1024;

// The largest magnitude any number of the code table may have: the tables hold
// widths in millimetres, percentages, character counts and flags.
constexpr double kMaxTableNumber = 100000.0;

// Columns of the code table (from 1) that always hold a number, and those that
// hold a number or nothing.
constexpr int kCodeNumberColumns[] = {1,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 25,
                                      28, 29, 30, 31, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 45, 46};
constexpr int kCodeOptionalNumberColumns[] = {4, 26, 27, 32};
constexpr int64_t kCodeFields = 47;
constexpr int64_t kHRCFields = 166;

bool plainNumber(const std::string& s) {
    // An optional "-", digits with at most one "." among them, at least one digit.
    size_t i = 0;
    if (i < s.size() && s[i] == '-') ++i;
    bool digit = false, point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit && s.size() <= 20 && std::fabs(fw::Val(s)) <= kMaxTableNumber;
}

bool hasControlBytes(const std::string& text) {
    for (unsigned char c : text)
        if (c < 32 && c != '\t' && c != '\r') return true;
    return false;
}

// The CR-ended records of a table; a last record without its CR counts too.
std::vector<std::string> records(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\r', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::vector<std::string> fields(const std::string& record) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t end = record.find('\t', start);
        out.push_back(record.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

std::string damaged(const std::string& file, const std::string& why) {
    return "The file \"" + file + "\" in the Resources folder is damaged (" + why +
           "), so VRX cannot start. Please reinstall VRX.";
}

std::string codeTableProblem(const std::string& text) {
    const std::string file = "CodeDat.txt";
    if (text.empty()) return damaged(file, "it is missing or empty");
    if (hasControlBytes(text)) return damaged(file, "it holds characters that are not text");
    const std::vector<std::string> rows = records(text);
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string> f = fields(rows[r]);
        const std::string line = "line " + std::to_string(r + 1);
        if (int64_t(f.size()) != kCodeFields)
            return damaged(file, line + " has " + std::to_string(f.size()) + " fields, " + std::to_string(kCodeFields) +
                                     " expected");
        if (f.at(1).empty()) return damaged(file, line + " has no code type name");
        for (int c : kCodeNumberColumns)
            if (!plainNumber(f.at(size_t(c - 1))))
                return damaged(file, line + ", field " + std::to_string(c) + " is not a number in range");
        for (int c : kCodeOptionalNumberColumns)
            if (!f.at(size_t(c - 1)).empty() && !plainNumber(f.at(size_t(c - 1))))
                return damaged(file, line + ", field " + std::to_string(c) + " is not a number in range");
        if (fw::Val(f.at(0)) < 1) return damaged(file, line + " has no code family number");
    }
    return {};
}

std::string hrcTableProblem(const std::string& text) {
    const std::string file = "theHRCDa.txt";
    if (text.empty()) return damaged(file, "it is missing or empty");
    if (hasControlBytes(text)) return damaged(file, "it holds characters that are not text");
    const std::vector<std::string> rows = records(text);
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string> f = fields(rows[r]);
        if (int64_t(f.size()) != kHRCFields)
            return damaged(file, "line " + std::to_string(r + 1) + " has " + std::to_string(f.size()) + " fields, " +
                                     std::to_string(kHRCFields) + " expected");
        if (!plainNumber(f.at(0))) return damaged(file, "line " + std::to_string(r + 1) + " has no code family number");
    }
    return {};
}

// An Intelligent Mail character table: `count` LF-ended lines, each ending (in
// the comma field `field`, 0 for the whole line) in four hexadecimal digits that
// hold a 13-bit character of `bits` bits set, every character once. A line of
// anything else would turn codewords into wrong bars without a word.
std::string thirteenTableProblem(const std::string& text, const std::string& file, size_t count, int bits,
                                 int64_t field) {
    if (text.empty()) return damaged(file, "it is missing or empty");
    const std::vector<std::string> lines = fw::SplitB(text, "\n");
    std::vector<bool> seen(8192, false);
    for (size_t n = 1; n <= count; ++n) {
        const std::string line = "line " + std::to_string(n);
        if (n > lines.size())
            return damaged(file,
                           "it has " + std::to_string(lines.size()) + " lines, " + std::to_string(count) + " expected");
        const std::string& whole = lines[n - 1];
        const std::string tail = fw::RightB(field > 0 ? fw::NthFieldB(whole, ",", field) : whole, 4);
        int v = 0;
        bool hex = tail.size() == 4;
        for (char c : tail) {
            const int d = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : -1;
            if (d < 0) hex = false;
            v = v * 16 + d;
        }
        if (!hex) return damaged(file, line + " does not end in four hexadecimal digits");
        if (v >= 8192 || __builtin_popcount(unsigned(v)) != bits || seen[size_t(v)])
            return damaged(file, line + " does not hold a character of the table");
        seen[size_t(v)] = true;
    }
    return {};
}

}  // namespace

std::string myStartupTablesProblem() {
    if (std::string p = codeTableProblem(res::_x_CodeDat::CodeDat()); !p.empty()) return p;
    if (std::string p = hrcTableProblem(res::_x_theHRCData::theHRCData()); !p.empty()) return p;
    struct Pattern {
        const char* file;
        const std::string& (*text)();
        EPSModule::PatternKind kind;
    };
    const Pattern patterns[] = {
        {"bpEAN.txt", res::_x_barpatternsEAN::barpatternsEAN, EPSModule::PatternKind::EAN},
        {"bpC128.txt", res::_x_barpatternsC128::barpatternsC128, EPSModule::PatternKind::C128},
        {"bpC39.txt", res::_x_barpatternsc39::barpatternsc39, EPSModule::PatternKind::C39},
        {"bapITF.txt", res::_x_barpatternsITF::barpatternsITF, EPSModule::PatternKind::ITF},
        {"bpCodaba.txt", res::_x_barpatternsCodabar::barpatternsCodabar, EPSModule::PatternKind::Codabar},
    };
    for (const Pattern& p : patterns) {
        const std::string& text = p.text();
        if (text.empty()) return damaged(p.file, "it is missing or empty");
        const std::vector<std::string> problems = EPSModule::myEPSCheckPatternTable(text, p.kind);
        if (!problems.empty()) return damaged(p.file, problems.front());
    }
    // The EPS writer's pieces: without them every Save would fail, long after
    // the user has done the work.
    struct Piece {
        const char* file;
        const std::string& (*text)();
    };
    const Piece pieces[] = {
        {"PSChunks.txt", res::_x_PSChunks::PSChunks}, {"PSSeps.txt", res::_x_PSSeps::PSSeps},
        {"PSProcs.txt", res::_x_PSProcs::PSProcs},    {"PSSetup.txt", res::_x_PSSetup::PSSetup},
        {"PSTrail.txt", res::_x_PSTrail::PSTrail},
    };
    for (const Piece& p : pieces)
        if (p.text().empty()) return damaged(p.file, "it is missing or empty");
    if (std::string p = thirteenTableProblem(res::_x_FiveOf13::FiveOf13(), "FiveOf13.txt", 1287, 5, 2); !p.empty())
        return p;
    if (std::string p = thirteenTableProblem(res::_x_TwoOf13::TwoOf13(), "TwoOf13.txt", 78, 2, 0); !p.empty()) return p;
    return {};
}

bool myOpenZero() {
    return fw::guard<bool>(
        "App", "myOpenZero",
        [] {
        const fw::FolderItem file = myDebugStateFile();
        if (file.IsNull() || !file.Exists()) return true;
        const auto text = fw::ReadRegularFile(file, kMaxDebugStateBytes);
        if (!text) return true;  // unreadable or too large: no switches, no harm
        const int64_t n = fw::CountFieldsB(*text, ",");
        for (int64_t i = 1; i <= n; ++i) {
            const std::string field = fw::NthFieldB(*text, ",", i);
            const double v = std::trunc(fw::Val(field));
            if (v >= 1 && v <= 30) GraphicsModule::mySetLevel(field);
        }
        return true;
    }, false);
}

fw::FolderItem myDebugStateFile() { return fw::SpecialFolder::Preferences().Child("DebugState.txt"); }

}  // namespace APP

namespace GraphicsModule {

void mySetLevel(const std::string& switches) {
    fw::guard("GraphicsModule", "mySetLevel", [&] {
        const int64_t n = fw::CountFieldsB(switches, ",");
        for (int64_t i = 1; i <= n; ++i) {
            const std::string field = fw::NthFieldB(switches, ",", i);
            for (int64_t s = 1; s <= 30; ++s) {
                if (field != std::to_string(s)) continue;
                // A switch named twice counts once.
                theDebugLevel |= int64_t{1} << s;
            }
        }
    });
}

bool myAscFilter() {
    return fw::guard<bool>("GraphicsModule", "'myDebugLog", [] {
        const std::string& code = Module1::DataPark;
        const std::string& hrc = Module1::HRCDataVar;
        const int64_t codeChars = fw::Len(code), codeBytes = fw::LenB(code);
        const int64_t hrcChars = fw::Len(hrc), hrcBytes = fw::LenB(hrc);
        if (codeChars == codeBytes && hrcChars == hrcBytes) return true;
        fw::MsgBox(std::to_string(codeChars) + " codedat characters." + kCR + std::to_string(codeBytes) +
                   " codedat bytes." + kCR + std::to_string(hrcChars) + " hrcdat characters." + kCR +
                   std::to_string(hrcBytes) + " hrcdat bytes.");
        return true;
    }, false);
}

}  // namespace GraphicsModule
