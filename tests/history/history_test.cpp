// What a document draws never depends on what the program did before it.
//
// The program is started in this process and driven through its own routes:
// the scripting events (`new`, `set`, `open`, `save`), the prefs written at
// quit and read at the next start. A document opened and saved in a fresh
// program is the reference; the same document opened after a shuffled run of
// the others, and again after a quit and restart, must write the same bytes
// (creation date aside). The fresh program is this test program started again
// for the one document (`HistoryChild.Fresh`).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/HRCModule.h"
#include "render/Pass.h"
#include "resources/ResourceText.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "support/row_data.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow.h"

#include "history_support.h"

namespace {

namespace fs = std::filesystem;
using namespace vrxtest::history;

// ---- the documents ----

using Row = vrxtest::TableRow;
using vrxtest::codeTableRows;

// The design of a code-table row made as a script makes it: new, the code
// type, the first datum the row takes. False when the row takes none.
bool makeRow(const Row& row, const std::string& dir) {
    script("new", dir);
    if (!script("set pTNm " + quoted(row.name), dir).ok) return false;
    // A datum counts when a document is written with it: the setter takes some
    // data that cannot be drawn (a row with an add-on wants one too), and a save
    // of such a design writes nothing.
    const std::string probe = dir + "/probe.eps";
    for (const std::string& c : vrxtest::rowCandidates(row.family)) {
        if (!script("set pCdt " + quoted(c), dir).ok) continue;
        // The keyboard row's add-on field holds the page codes of its data, not
        // an add-on: the data's own are kept.
        if (row.name != "Code 128 Subset A")
            for (const std::string& addon : vrxtest::rowAddonCandidates())
                if (script("set pAdt " + quoted(addon), dir).ok) break;
        if (script("save " + quoted(probe), dir).ok) return true;
    }
    return false;
}

struct Document {
    std::string label;
    std::string path;   // as saved by a fresh program
    std::string fresh;  // opened in a fresh program and saved
};

// The documents of one shard: the templates (shard 0) and every n-th row of
// the code table, each made in a fresh program, then opened and saved in
// another fresh program.
std::vector<Document> documents(int shard, int shards, const std::string& dir) {
    std::vector<Document> docs;
    if (shard == 0)
        for (const auto& e : fs::directory_iterator(fs::path(VRX_SOURCE_DIR) / "Templates"))
            if (e.path().extension() == ".eps") docs.push_back({e.path().stem().string(), e.path().string(), ""});
    for (const Row& row : codeTableRows()) {
        if (row.index % shards != shard) continue;
        const std::string path = dir + "/made/" + std::to_string(row.index) + ".eps";
        fs::create_directories(dir + "/made");
        if (!inFreshProgram("make", fw::StrInteger(row.index), path)) {
            ADD_FAILURE() << "row " << row.index << " (" << row.name << ") could not be made";
            continue;
        }
        docs.push_back({std::to_string(row.index) + " " + row.name, path, ""});
    }
    for (size_t i = 0; i < docs.size(); ++i) {
        const std::string out = dir + "/fresh/" + std::to_string(i) + "/doc.eps";
        fs::create_directories(dir + "/fresh/" + std::to_string(i));
        if (!inFreshProgram("open", docs[i].path, out))
            ADD_FAILURE() << docs[i].label << " did not open fresh";
        else
            docs[i].fresh = withoutDate(fileText(out));
    }
    return docs;
}

// Opens and saves each document in this program, in a shuffled order, after
// whatever was open before; then again after a quit and restart.
void checkShard(int shard, int shards) {
    const std::string dir = vrxtest::scratchDir("history_" + std::to_string(shard));
    const std::vector<Document> docs = documents(shard, shards, dir);
    ASSERT_FALSE(docs.empty());
    start();
    ASSERT_TRUE(CodeWindow::exists());
    std::vector<size_t> order(docs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::mt19937 random(4711u + unsigned(shard));
    for (int pass = 0; pass < 2; ++pass) {
        std::shuffle(order.begin(), order.end(), random);
        if (pass == 1) restart();
        for (size_t i : order) {
            const Document& d = docs[i];
            if (d.fresh.empty()) continue;
            SCOPED_TRACE(d.label + (pass == 0 ? " after others" : " after a restart"));
            const std::string out = dir + "/history/" + std::to_string(i) + "/doc.eps";
            fs::create_directories(dir + "/history/" + std::to_string(i));
            fs::remove(out);
            ASSERT_TRUE(script("open " + quoted(d.path), dir).ok);
            const Reply saved = script("save " + quoted(out), dir);
            ASSERT_TRUE(saved.ok) << saved.text;
            const std::string again = withoutDate(fileText(out));
            EXPECT_TRUE(again == d.fresh) << firstDifference(d.fresh, again);
        }
    }
    // A new design made after all of them is the one a fresh program makes.
    const auto rows = codeTableRows();
    for (const Row& row : rows) {
        if (row.index % shards != shard) continue;
        SCOPED_TRACE("new " + row.name);
        const std::string made = dir + "/made/" + std::to_string(row.index) + ".eps";
        const std::string out = dir + "/history/new/" + std::to_string(row.index) + ".eps";
        fs::create_directories(dir + "/history/new");
        if (!makeRow(row, dir)) continue;
        ASSERT_TRUE(script("save " + quoted(out), dir).ok);
        const std::string fresh = withoutDate(fileText(made)), now = withoutDate(fileText(out));
        EXPECT_TRUE(fresh == now) << firstDifference(fresh, now);
    }
    fw::destroyAllWindows();
}

}  // namespace

// The fresh program's one step, when a history test asks for it.
TEST(HistoryChild, Fresh) {
    const char* what = std::getenv("VRX_HISTORY_WHAT");
    if (!what) GTEST_SKIP() << "run by the history tests only";
    const std::string arg = std::getenv("VRX_HISTORY_ARG"), out = std::getenv("VRX_HISTORY_OUT");
    const std::string dir = fs::path(out).parent_path().string();
    start();
    ASSERT_TRUE(CodeWindow::exists());
    if (std::string(what) == "make") {
        const int index = int(fw::ValInt(arg));
        const auto rows = codeTableRows();
        ASSERT_LT(index, int(rows.size()));
        ASSERT_TRUE(makeRow(rows.at(size_t(index)), dir)) << rows.at(size_t(index)).name;
    } else {
        ASSERT_TRUE(script("open " + quoted(arg), dir).ok) << arg;
    }
    const Reply r = script("save " + quoted(out), dir);
    ASSERT_TRUE(r.ok) << r.text;
    fw::destroyAllWindows();
}

TEST(History, DocumentsWriteTheSameWhateverCameBefore0) { checkShard(0, 4); }
TEST(History, DocumentsWriteTheSameWhateverCameBefore1) { checkShard(1, 4); }
TEST(History, DocumentsWriteTheSameWhateverCameBefore2) { checkShard(2, 4); }
TEST(History, DocumentsWriteTheSameWhateverCameBefore3) { checkShard(3, 4); }

// The bar height a template gives is written at quit and read at the next
// start: the restarted program draws the same symbol.
TEST(History, TheBarHeightSurvivesARestart) {
    const std::string dir = vrxtest::scratchDir("history_height");
    start();
    const std::string tmpl = (fs::path(VRX_SOURCE_DIR) / "Templates" / "EAN-13 Retail.eps").string();
    ASSERT_TRUE(script("open " + quoted(tmpl), dir).ok);
    const Reply before = script("get pBHt", dir);
    ASSERT_TRUE(before.ok);
    EXPECT_NEAR(fw::Val(before.text), 22.85, 1e-6);
    fs::create_directories(dir + "/a");
    fs::create_directories(dir + "/b");
    ASSERT_TRUE(script("save " + quoted(dir + "/a/doc.eps"), dir).ok);
    restart();
    const Reply after = script("get pBHt", dir);
    ASSERT_TRUE(after.ok);
    EXPECT_NEAR(fw::Val(after.text), 22.85, 1e-6);
    ASSERT_TRUE(script("save " + quoted(dir + "/b/doc.eps"), dir).ok);
    const std::string a = withoutDate(fileText(dir + "/a/doc.eps")), b = withoutDate(fileText(dir + "/b/doc.eps"));
    EXPECT_NE(b.find("/BH 22.8500 mm"), std::string::npos);
    EXPECT_TRUE(a == b) << firstDifference(a, b);
    fw::destroyAllWindows();
}

// A document the program cannot draw: a script's open refuses it with the
// reason a set of its data gets, the design before standing whole; opened in
// the windows it leaves nothing of the design before it: not its data, not
// its symbol.
TEST(History, AnUndrawableDocumentKeepsNothingOfTheDesignBefore) {
    const std::string dir = vrxtest::scratchDir("history_undrawable");
    start();
    ASSERT_TRUE(script("new", dir).ok);
    ASSERT_TRUE(script("set pTNm \"EAN-13\"", dir).ok);
    ASSERT_TRUE(script("set pCdt 4006381333931", dir).ok);
    ASSERT_TRUE(script("save " + quoted(dir + "/ean.eps"), dir).ok);
    // The same document with the data 123, its checksum made good again.
    std::string text = fileText(dir + "/ean.eps");
    const auto block = document::cutSettingsBlock(text);
    ASSERT_TRUE(block.has_value());
    std::string changed = *block;
    const size_t at = changed.find("%%vrx 4006381333931");
    ASSERT_NE(at, std::string::npos);
    changed.replace(at, 19, "%%vrx 123");
    const std::string values = changed.rfind("\r", 0) == 0 ? changed.substr(1) : changed;
    const size_t from = text.find("%%BeginProlog") + 13;
    text.replace(from, block->size() + 15, changed + "\r%%vrx " + document::blockChecksum(values));
    { std::ofstream(dir + "/short.eps", std::ios::binary) << text; }

    ASSERT_TRUE(script("new", dir).ok);
    ASSERT_TRUE(script("set pTNm \"Code 128\"", dir).ok);
    ASSERT_TRUE(script("set pCdt \"STALE-SYMBOL\"", dir).ok);
    ASSERT_TRUE(script("save " + quoted(dir + "/c128.eps"), dir).ok);
    ASSERT_NE(fileText(dir + "/c128.eps").find("STALE-SYMBOL"), std::string::npos);

    const Reply refused = script("open " + quoted(dir + "/short.eps"), dir);
    EXPECT_EQ(refused.text, "False (The document was not opened: The barcode must contain 13 digits)");
    EXPECT_EQ(CodeWindow::instance().DataField.text(), "STALE-SYMBOL");
    APP::Event_OpenDocument(fw::FolderItem(dir + "/short.eps"));
    EXPECT_EQ(CodeWindow::instance().DataField.text(), "123");
    EXPECT_EQ(Drawing::thePass.data.find("STALE"), std::string::npos);
    EXPECT_EQ(Drawing::thePass.text.HRCPtheText.find("STALE"), std::string::npos);
    EXPECT_NE(CodeWindow::instance().DataField.text(), "STALE-SYMBOL");
    // Whatever a save then does, it never writes the symbol before.
    fs::remove(dir + "/after.eps");
    script("save " + quoted(dir + "/after.eps"), dir);
    if (fs::exists(dir + "/after.eps")) EXPECT_EQ(fileText(dir + "/after.eps").find("STALE-SYMBOL"), std::string::npos);
    fw::destroyAllWindows();
}

// A symbol without an add-on places nothing where an earlier symbol's add-on
// was: the add-on margin of its document is its own left margin.
TEST(History, TheAddOnPlaceIsTheSymbolsOwn) {
    const std::string dir = vrxtest::scratchDir("history_addon");
    start();
    auto margins = [&](const std::string& file) {
        const std::string text = fileText(file);
        auto value = [&](const std::string& name) {
            const size_t at = text.find("\r/" + name + " ");
            return at == std::string::npos ? std::string("<none>") : text.substr(at + name.size() + 2, 8);
        };
        return std::make_pair(value("LM"), value("ALM"));
    };
    ASSERT_TRUE(script("new", dir).ok);
    ASSERT_TRUE(script("set pTNm \"EAN-13\"", dir).ok);
    ASSERT_TRUE(script("set pCdt 4006381333931", dir).ok);
    ASSERT_TRUE(script("save " + quoted(dir + "/first.eps"), dir).ok);
    const auto fresh = margins(dir + "/first.eps");
    EXPECT_EQ(fresh.first, fresh.second);

    ASSERT_TRUE(script("new", dir).ok);
    ASSERT_TRUE(script("set pTNm \"EAN-13 + 5\"", dir).ok);
    ASSERT_TRUE(script("set pCdt 4006381333931", dir).ok);
    ASSERT_TRUE(script("set pAdt 52495", dir).ok);
    ASSERT_TRUE(script("save " + quoted(dir + "/addon.eps"), dir).ok);
    const auto withAddon = margins(dir + "/addon.eps");
    EXPECT_NE(withAddon.first, withAddon.second) << "the add-on stands right of the symbol";

    ASSERT_TRUE(script("new", dir).ok);
    ASSERT_TRUE(script("set pTNm \"EAN-13\"", dir).ok);
    ASSERT_TRUE(script("set pCdt 4006381333931", dir).ok);
    ASSERT_TRUE(script("save " + quoted(dir + "/after.eps"), dir).ok);
    EXPECT_EQ(margins(dir + "/after.eps"), fresh);
    fw::destroyAllWindows();
}
// A document with the recommended height off draws at its own bar height,
// whatever code type was open before (the height the previous code type
// recommended used to stay: 15 mm bars after a Code 128 design).
TEST(History, ADocumentDrawsAtItsOwnBarHeight) {
    const std::string dir = vrxtest::scratchDir("history_bar_height");
    start();
    const std::string T = (fs::path(VRX_SOURCE_DIR) / "Templates").string();
    fs::create_directories(dir + "/a");
    fs::create_directories(dir + "/b");
    ASSERT_TRUE(script("open " + quoted(T + "/EAN-13 Retail.eps"), dir).ok);
    ASSERT_TRUE(script("save " + quoted(dir + "/a/d.eps"), dir).ok);
    ASSERT_TRUE(script("open " + quoted(T + "/Code 128 Stock & Shelf.eps"), dir).ok);
    ASSERT_TRUE(script("open " + quoted(T + "/EAN-13 Retail.eps"), dir).ok);
    const Reply height = script("get pBHt", dir);
    EXPECT_NEAR(fw::Val(height.text), 22.85, 1e-6);
    ASSERT_TRUE(script("save " + quoted(dir + "/b/d.eps"), dir).ok);
    const std::string a = withoutDate(fileText(dir + "/a/d.eps")), b = withoutDate(fileText(dir + "/b/d.eps"));
    EXPECT_NE(b.find("/BH 22.8500 mm"), std::string::npos);
    EXPECT_TRUE(a == b) << firstDifference(a, b);
    fw::destroyAllWindows();
}
// A symbol that sets no text (Data Matrix, the postal codes) names no font,
// whatever symbol with text was drawn before it: the previous symbol's font
// list used to stay and went into its document (%%DocumentFonts, the font
// included and selected).
TEST(History, ASymbolWithoutTextNamesNoFontOfTheSymbolBefore) {
    const std::string dir = vrxtest::scratchDir("history_fonts");
    start();
    struct Case {
        const char* type;
        const char* data;
    };
    for (const Case& c :
         {Case{"Data Matrix", "ABC123"}, Case{"POSTNET", "12345"}, Case{"Intelligent Mail", "01234567094987654321"}}) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(script("new", dir).ok);
        ASSERT_TRUE(script("set pTNm \"EAN-13\"", dir).ok);
        ASSERT_TRUE(script("set pCdt 4006381333931", dir).ok);
        ASSERT_TRUE(script("save " + quoted(dir + "/text.eps"), dir).ok);
        ASSERT_NE(fileText(dir + "/text.eps").find("%%DocumentFonts: "), std::string::npos);
        ASSERT_TRUE(script("set pTNm " + quoted(c.type), dir).ok);
        ASSERT_TRUE(script("set pCdt " + quoted(c.data), dir).ok);
        ASSERT_TRUE(script("save " + quoted(dir + "/none.eps"), dir).ok);
        const std::string none = fileText(dir + "/none.eps");
        EXPECT_EQ(none.find("%%DocumentFonts"), std::string::npos);
        EXPECT_EQ(none.find("findfont"), std::string::npos);
    }
    fw::destroyAllWindows();
}

// The document saved before a quit and the one saved after the restart are the
// same (creation date aside).
static void expectSameAcrossTheRestart(const std::string& before, const std::string& after) {
    const std::string a = withoutDate(fileText(before)), b = withoutDate(fileText(after));
    EXPECT_TRUE(a == b) << firstDifference(a, b);
}

// What is written at quit reads back as the same design at the next start:
// every template and a document of every code-table row, opened and saved,
// then saved again after a quit and restart, write the same bytes.
TEST(History, TheDesignAtQuitIsTheDesignAtTheNextStart) {
    const std::string dir = vrxtest::scratchDir("history_prefs");
    start();
    std::vector<std::pair<std::string, std::string>> docs;  // label, path
    for (const auto& e : fs::directory_iterator(fs::path(VRX_SOURCE_DIR) / "Templates"))
        if (e.path().extension() == ".eps") docs.push_back({e.path().stem().string(), e.path().string()});
    std::sort(docs.begin(), docs.end());
    fs::create_directories(dir + "/made");
    for (const Row& row : codeTableRows()) {
        const std::string path = dir + "/made/" + std::to_string(row.index) + ".eps";
        if (!makeRow(row, dir) || !script("save " + quoted(path), dir).ok) {
            ADD_FAILURE() << "row " << row.index << " (" << row.name << ") could not be made";
            continue;
        }
        docs.push_back({std::to_string(row.index) + " " + row.name, path});
    }
    for (size_t i = 0; i < docs.size(); ++i) {
        const auto& [label, path] = docs[i];
        SCOPED_TRACE(label);
        const std::string before = dir + "/before/" + std::to_string(i), after = dir + "/after/" + std::to_string(i);
        fs::create_directories(before);
        fs::create_directories(after);
        ASSERT_TRUE(script("open " + quoted(path), dir).ok);
        ASSERT_TRUE(script("save " + quoted(before + "/doc.eps"), dir).ok);
        restart();
        const Reply saved = script("save " + quoted(after + "/doc.eps"), dir);
        ASSERT_TRUE(saved.ok) << saved.text;
        expectSameAcrossTheRestart(before + "/doc.eps", after + "/doc.eps");
    }
    fw::destroyAllWindows();
}

// The same for a design a script makes and nobody opens from a document (every
// third row of the code table): what the prefs keep of it saves the same after
// the restart.
TEST(History, ANewDesignAtQuitIsTheDesignAtTheNextStart) {
    const std::string dir = vrxtest::scratchDir("history_prefs_new");
    start();
    int n = 0;
    for (const Row& row : codeTableRows()) {
        if (row.index % 3 != 0) continue;
        SCOPED_TRACE(std::to_string(row.index) + " " + row.name);
        const std::string before = dir + "/before/" + std::to_string(n), after = dir + "/after/" + std::to_string(n);
        ++n;
        fs::create_directories(before);
        fs::create_directories(after);
        ASSERT_TRUE(makeRow(row, dir));
        ASSERT_TRUE(script("save " + quoted(before + "/doc.eps"), dir).ok);
        restart();
        const Reply saved = script("save " + quoted(after + "/doc.eps"), dir);
        ASSERT_TRUE(saved.ok) << saved.text;
        expectSameAcrossTheRestart(before + "/doc.eps", after + "/doc.eps");
    }
    fw::destroyAllWindows();
}

// A document may lack a value a later version added or a damaged copy lost (a
// name left empty, the tail of an older writer's block), or give one that the
// palette already shows. Such a document writes the same whatever design was
// open before it: what it does not set comes from the values a new design
// starts with, never from the design before.
namespace {

// Position k of the block: the first after the colour table.
int64_t afterColours(const Values& v) { return 26 + 9 * (fw::ValInt(v.at(24)) + 1); }

struct LackingCase {
    const char* label;
    const char* base;                      // a template, or none: a Data Matrix design
    std::function<void(Values&)> before;   // the document open before: another value
    std::function<void(Values&)> lacking;  // the document: the value gone
    const char* beforeScript = nullptr;    // or a design a script leaves
    const char* beforeTemplate = nullptr;  // or another template
};

void set(Values& v, int64_t p, const std::string& s) { v.at(size_t(p - 1)) = s; }
void setK(Values& v, int64_t k, const std::string& s) { set(v, afterColours(v) + k, s); }
// An older writer's block: nothing after the special check (position k + 27).
void olderBlock(Values& v) { v.resize(size_t(afterColours(v) + 27)); }

}  // namespace

TEST(History, WhatADocumentLacksIsNotTakenFromTheDocumentBefore) {
    const std::string dir = vrxtest::scratchDir("history_lacking");
    const std::string T = (fs::path(VRX_SOURCE_DIR) / "Templates").string();
    const std::vector<LackingCase> cases =
        {
            {"bar height", "EAN-13 Retail",
             [](Values& v) {
        set(v, 6, "30");
        set(v, 7, fw::Str(30 / 25.4));
        set(v, 8, "false");
        set(v, 10, "true");
             },
             [](Values& v) {
        set(v, 8, "");
        set(v, 10, "");
            }},
                                   {"extra text", "EAN-13 Retail",
                                    [](Values& v) {
        setK(v, 29, "1\t0\tBEFORE\t2\t3\t4\t0\tCourier\t12\tCourier\t0");
        setK(v, 31, "1");
        setK(v, 32, "1");
                                    },
                                    [](Values& v) { setK(v, 29, ""); }},
        {"text options of an older block", "EAN-13 Retail",
         [](Values& v) {
        setK(v, 29, "1\t0\tBEFORE\t2\t3\t4\t0\tCourier\t12\tCourier\t0");
        setK(v, 31, "1");
        setK(v, 37, "1");
        setK(v, 39, "3");
        setK(v, 41, "False");
         },
         olderBlock},
        // The data kind's menu shows one row for EAN-13: the document's kind
        // changes nothing the menu shows after an alphanumeric Code 128.
        {"the data kind", "EAN-13 Retail", nullptr, [](Values&) {}, nullptr, "Code 128 Stock & Shelf"},
        {"bearer and quiet zone of an older block", "ITF-14 Carton",
         [](Values& v) {
        setK(v, 47, "7");
        setK(v, 48, "6");
        setK(v, 49, fw::Str(6 / 25.4));
        setK(v, 50, "False");
         },
         olderBlock},
        {"the 2-D shape", nullptr, nullptr, [](Values&) {},
         "new\nset pTNm \"Data Matrix\"\nset pCdt \"ABCDEFGHIJKLMNOPQRSTUVW\"\nset pSHm \"Rectangle\""},
        };
    fs::create_directories(dir + "/docs");
    for (size_t i = 0; i < cases.size(); ++i) {
        const LackingCase& c = cases[i];
        SCOPED_TRACE(c.label);
        std::string base;
        if (c.base != nullptr) {
            base = fileText(T + "/" + c.base + ".eps");
        } else {
            // A Data Matrix document as a script makes it.
            start();
            for (const char* line : {"new", "set pTNm \"Data Matrix\"", "set pCdt \"ABCDEFGHIJKLMNOPQRSTUVW\""})
                ASSERT_TRUE(script(line, dir).ok) << line;
            ASSERT_TRUE(script("save " + quoted(dir + "/docs/dm.eps"), dir).ok);
            fw::destroyAllWindows();
            base = fileText(dir + "/docs/dm.eps");
        }
        Values lacking = storedValues(base);
        ASSERT_GT(lacking.size(), 100u);
        Values before = lacking;
        c.lacking(lacking);
        const std::string docPath = dir + "/docs/" + std::to_string(i) + ".eps";
        const std::string beforePath = dir + "/docs/" + std::to_string(i) + "-before.eps";
        std::ofstream(docPath, std::ios::binary) << withValues(base, lacking);
        if (c.before) {
            c.before(before);
            std::ofstream(beforePath, std::ios::binary) << withValues(base, before);
        }
        const std::string freshOut = dir + "/fresh/" + std::to_string(i) + "/doc.eps";
        fs::create_directories(fs::path(freshOut).parent_path());
        ASSERT_TRUE(inFreshProgram("open", docPath, freshOut));
        start();
        if (c.before) {
            ASSERT_TRUE(script("open " + quoted(beforePath), dir).ok);
        } else if (c.beforeTemplate) {
            ASSERT_TRUE(script("open " + quoted(T + "/" + c.beforeTemplate + ".eps"), dir).ok);
        } else {
            for (const std::string& line : fw::SplitB(c.beforeScript, "\n")) ASSERT_TRUE(script(line, dir).ok) << line;
        }
        ASSERT_TRUE(script("open " + quoted(docPath), dir).ok);
        const std::string out = dir + "/history/" + std::to_string(i) + "/doc.eps";
        fs::create_directories(fs::path(out).parent_path());
        ASSERT_TRUE(script("save " + quoted(out), dir).ok);
        const std::string fresh = withoutDate(fileText(freshOut)), now = withoutDate(fileText(out));
        EXPECT_TRUE(fresh == now) << firstDifference(fresh, now);
        fw::destroyAllWindows();
    }
}

// What a document's open keeps, the next start keeps: a document opened,
// saved, and saved again after a quit and restart writes the same bytes.
TEST(History, WhatAnOpenKeepsTheNextStartKeeps) {
    const std::string dir = vrxtest::scratchDir("history_open_start");
    const std::string T = (fs::path(VRX_SOURCE_DIR) / "Templates").string();
    struct Case {
        const char* label;
        const char* base;
        std::function<void(Values&)> change;
    };
    const std::vector<Case> cases =
        {
            // A label not shown keeps its document's style code.
            {"the style of a label not shown", "EAN-13 Retail",
             [](Values& v) {
        setK(v, 21, "0");
        setK(v, 38, "3");
             }},
            // A family without the stored style (OCR-A has no bold italic face).
            {"a style the label's family lacks, the label not shown", "EAN-13 Retail",
             [](Values& v) {
        setK(v, 16, "OCR-A");
        setK(v, 21, "0");
        setK(v, 38, "3");
             }},
                            {"a style the label's family lacks, no label", "ITF-14 Carton",
                             [](Values& v) {
        setK(v, 16, "OCR-A");
        setK(v, 21, "-1");
        setK(v, 38, "2");
                             }},
        {"a style the label's family has, the label shown", "EAN-13 Retail",
         [](Values& v) {
        setK(v, 16, "Courier");
        setK(v, 21, "1");
        setK(v, 38, "3");
         }},
        // ISSN sets its label in a family of its own, which the document keeps
        // with the label off as with it on.
        {"the ISSN label's family, the label off", nullptr,
         [](Values& v) {
        setK(v, 16, "Times");
        setK(v, 21, "0");
         }},
        {"the ISSN label's family, the label on", nullptr,
         [](Values& v) {
        setK(v, 16, "Times");
        setK(v, 21, "1");
         }},
        };
    fs::create_directories(dir + "/docs");
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        std::string base;
        if (cases[i].base != nullptr) {
            base = fileText(T + "/" + cases[i].base + ".eps");
        } else {
            // An ISSN document as a script makes it.
            start();
            for (const char* line : {"new", "set pTNm \"ISSN\"", "set pCdt \"0317-847100\""})
                ASSERT_TRUE(script(line, dir).ok) << line;
            ASSERT_TRUE(script("save " + quoted(dir + "/docs/issn.eps"), dir).ok);
            fw::destroyAllWindows();
            base = fileText(dir + "/docs/issn.eps");
        }
        Values v = storedValues(base);
        ASSERT_GT(v.size(), 100u);
        cases[i].change(v);
        const std::string doc = dir + "/docs/" + std::to_string(i) + ".eps";
        std::ofstream(doc, std::ios::binary) << withValues(base, v);
        const std::string a = dir + "/a/" + std::to_string(i) + "/doc.eps",
                          b = dir + "/b/" + std::to_string(i) + "/doc.eps";
        fs::create_directories(fs::path(a).parent_path());
        fs::create_directories(fs::path(b).parent_path());
        start();
        ASSERT_TRUE(script("open " + quoted(doc), dir).ok);
        ASSERT_TRUE(script("save " + quoted(a), dir).ok);
        restart();
        ASSERT_TRUE(script("save " + quoted(b), dir).ok);
        const std::string before = withoutDate(fileText(a)), after = withoutDate(fileText(b));
        EXPECT_TRUE(before == after) << firstDifference(before, after);
        fw::destroyAllWindows();
    }
}
