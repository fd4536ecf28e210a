// Every file written while a batch run started from its window is at work
// holds the design it was asked for. The user's design is in the code window
// (Code 128, "USER1"); a run of a data file's records goes on writing PDFs;
// meanwhile each writer a user or a script can start writes a file of the
// user's (File > Save, Save As, Export > PDF, JPG, TIF, and a script's save,
// pdf, jpeg and tiff). What it wrote is read back and holds the user's data,
// never a record's; the run's own files are whole and one after the other
// from the first, each its own record. Under openbox, at both scales.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/app.h"
#include "framework/menu.h"
#include "support/decode_check.h"
#include "walk/desktop.h"
#include "walk/walk_steps.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsers = "USER1";
constexpr int kRecords = 2000;

// A writer of the user's design: a File menu item, reached by its keys (a
// settings dialog first for the picture exports), or a script's command.
struct Writer {
    const char* name;
    const char* item;    // the File menu's item, "" for a script's command
    const char* keys;    // the keys that choose the item in the code window
    bool settings;       // a settings dialog comes first, taken by Return
    const char* script;  // the script's command
    const char* ext;
};

const Writer kWriters[] = {
    {"Save", "FileSave", "ctrl+s", false, nullptr, ".eps"}, {"SaveAs", "FileSaveas", "alt+f a", false, nullptr, ".eps"},
    {"PDF", "FilePDF", "ctrl+p", false, nullptr, ".pdf"},   {"JPG", "FileJPEG", "ctrl+j", true, nullptr, ".jpg"},
    {"TIF", "FileTIFF", "ctrl+t", true, nullptr, ".tif"},   {"ScriptedSave", "", nullptr, false, "save", ".eps"},
    {"ScriptedPDF", "", nullptr, false, "pdf", ".pdf"},     {"ScriptedJPEG", "", nullptr, false, "jpeg", ".jpg"},
    {"ScriptedTIFF", "", nullptr, false, "tiff", ".tif"},
};

void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }

// The File menu's items that write no file: every other item is a writer,
// and the table holds a row for it.
const std::set<std::string> kNotWriters = {"FileNew",   "FileOpen",   "FileOpenRecents", "OpenRecentSub",
                                           "FileClose", "FileRevert", "ExportMenu",      "FileQuit"};

void eachItem(const fw::MenuItem& menu, std::vector<std::string>& into) {
    for (int64_t i = 0; i < menu.count(); ++i) {
        const fw::MenuItem& item = menu.item(i);
        if (!item.isSeparator() && !item.text().empty()) into.push_back(item.name());
        eachItem(item, into);
    }
}

// The table is the program's: each writing item of its File menu has its row.
TEST(BatchWriters, TheTableHoldsEveryWriterOfTheFileMenu) {
    APP::buildMenuBar();
    const fw::MenuItem* file = fw::app().menuBar.find("FileMenu");
    ASSERT_NE(file, nullptr);
    std::vector<std::string> items;
    eachItem(*file, items);
    std::set<std::string> rows;
    for (const Writer& w : kWriters)
        if (*w.item) rows.insert(w.item);
    std::set<std::string> writers;
    for (const std::string& name : items)
        if (kNotWriters.count(name) == 0) writers.insert(name);
    EXPECT_EQ(writers, rows);
    fw::app().menuBar.removeAll();
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file is whole: its kind's first bytes and its end.
std::string wholeProblem(const std::string& path) {
    const std::string bytes = readAll(path);
    const std::string ext = fs::path(path).extension().string();
    if (bytes.size() < 16) return "no file, or an empty one";
    if (ext == ".pdf")
        return bytes.rfind("%PDF-", 0) == 0 && bytes.find("%%EOF", bytes.size() - 32) != std::string::npos
                   ? ""
                   : "not a whole PDF";
    if (ext == ".jpg") return bytes.substr(bytes.size() - 2) == "\xFF\xD9" ? "" : "not a whole JPEG";
    if (ext == ".tif") return bytes.substr(0, 4) == std::string("II*\0", 4) ? "" : "not a TIFF";
    std::string problem;
    if (!document::documentCutProblem(bytes).empty()) return document::documentCutProblem(bytes);
    return document::checkedSettingsBlock(bytes, problem).has_value() ? "" : problem;
}

std::string recordName(int n) {
    std::string digits = std::to_string(n);
    return "r" + std::string(4 - digits.size(), '0') + digits;
}

std::string recordData(int n) {
    std::string digits = std::to_string(n);
    return std::string(8 - digits.size(), '0') + digits;
}

// How many of the run's files are there: r0001.pdf, r0002.pdf ... from the first.
int runFiles(const std::string& folder) {
    int n = 0;
    while (fs::exists(folder + "/" + recordName(n + 1) + ".pdf")) ++n;
    return n;
}

class BatchWriters : public ::testing::TestWithParam<std::tuple<Writer, double>> {};

TEST_P(BatchWriters, WriteTheUsersDesignWhileARunWritesItsRecords) {
    const auto& [w, scale] = GetParam();
    walk::Desktop d;
    if (!d.start(scale)) GTEST_SKIP() << d.why();
    ASSERT_TRUE(walk::readyForData(d)) << d.last().where() << "\n" << d.log();
    // The user's design, as the user has it: Code 128, USER1.
    ASSERT_EQ(d.send({"set", "pTNm", "Code 128"}), "True");
    ASSERT_EQ(d.send({"set", "pCdt", kUsers}), "True");
    // (A new code type shows its settings in the palette, which takes the keys.)
    ASSERT_TRUE(walk::into(d, "CodeWindow", "DataField")) << d.last().where();

    // The data file: "r0001,00000001" ... in the documents folder, where the
    // dialogs start; the run writes there too, the user's files elsewhere.
    const std::string docs = d.documents();
    const std::string data = docs + "/records.csv";
    {
        std::ofstream out(data);
        for (int n = 1; n <= kRecords; ++n) out << recordName(n) << "," << recordData(n) << "\n";
    }
    const std::string mine = vrxtest::scratchDir(std::string("batch_writers_") + w.name);
    const std::string target = mine + "/user" + w.ext;

    // Settings > Batch Processing: From file, the file's type, Import, the
    // bar code in column 2, the name in column 1, PDF, Run, the folder offered.
    const walk::BatchSetUp run{data, 2, 1, 1, 3};
    ASSERT_EQ(walk::importData(d, run), "");
    ASSERT_EQ(walk::runBatch(d, run), "");
    ASSERT_TRUE(d.waitFor([&](const walk::Probe&) { return runFiles(docs) >= 3; }))
        << "the run wrote nothing: " << d.last().where() << "\n"
        << d.log();

    // The writer, while the run writes its records.
    if (w.script) {
        EXPECT_EQ(d.send({w.script, target}), "True");
    } else {
        ASSERT_TRUE(walk::bringToFront(d, "CodeWindow")) << d.last().where();
        d.keys(w.keys);
        if (w.settings) {
            ASSERT_TRUE(d.waitFor([](const walk::Probe& p) {
                return (p.active == "jpegWindow" || p.active == "tiffWindow") && p.focusWindow == p.active;
            })) << "no export settings: "
                << d.last().where();
            d.settle();
            d.keys("Return");
        }
        ASSERT_TRUE(walk::answerFileDialog(d, target)) << "no file asked for: " << d.last().where();
    }
    ASSERT_TRUE(d.waitFor([&](const walk::Probe&) { return wholeProblem(target).empty(); }))
        << target << ": " << wholeProblem(target) << "\n"
        << d.log();
    const int before = runFiles(docs);
    EXPECT_TRUE(d.last().isShown("BatProgWindow") && before < kRecords)
        << "the run was over before the user's file was written";

    // The run is cancelled, and says so.
    ASSERT_TRUE(walk::bringToFront(d, "BatProgWindow")) << d.last().where();
    ASSERT_TRUE(walk::clickButton(d, "CancelButton")) << d.last().where();
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.modal == "QMessageBox"; }))
        << "no report of the run: " << d.last().where();
    d.settle();
    d.keys("Return");
    ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.modal == "-"; })) << d.last().where();

    // What the writer wrote is the user's design.
    EXPECT_TRUE(vrxtest::decodeCheck(target, kUsers, "Code128", 300));
    if (std::string(w.ext) == ".eps") {
        std::string problem;
        const auto block = document::checkedSettingsBlock(readAll(target), problem);
        ASSERT_TRUE(block.has_value()) << problem;
        EXPECT_NE(block->find("%%vrx USER1\r"), std::string::npos) << "the document reopens as another design";
    }
    // The run's files: one after the other from the first, each whole and
    // its own record, and nothing else of the run's beside them.
    const int written = runFiles(docs);
    EXPECT_GE(written, before);
    int others = 0;
    for (const auto& e : fs::directory_iterator(docs))
        if (e.path().extension() == ".pdf") ++others;
    EXPECT_EQ(others, written) << "a file of the run out of sequence";
    for (int n = 1; n <= written; ++n) EXPECT_EQ(wholeProblem(docs + "/" + recordName(n) + ".pdf"), "") << n;
    for (const int n : {1, written})
        EXPECT_TRUE(vrxtest::decodeCheck(docs + "/" + recordName(n) + ".pdf", recordData(n), "Code128", 300)) << n;
}

std::vector<std::tuple<Writer, double>> rows() {
    std::vector<std::tuple<Writer, double>> all;
    for (const Writer& w : kWriters)
        for (const double scale : {1.0, 2.0}) all.emplace_back(w, scale);
    return all;
}

INSTANTIATE_TEST_SUITE_P(EachWriter, BatchWriters, ::testing::ValuesIn(rows()), [](const auto& info) {
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == 1 ? "" : "AtTwiceTheScale");
});

}  // namespace
