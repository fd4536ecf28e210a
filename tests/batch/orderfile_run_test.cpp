// The order-file window and its run over a scratch orders folder: the constants
// documents are written by the program itself first, then each order file of the
// table gives its symbols (read back by the decoders) or its listed error, and
// nothing is ever written outside the orders folder.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/APP.h"
#include "batch/LindqvelOrders.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/menu.h"
#include "framework/window.h"
#include "output/TIFFModule.h"
#include "scripting/AEModule.h"
#include "state/AppState.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"
#include "support/decode_check.h"
#include "ui/LindqvelWindow.h"

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

std::set<std::string> treeOf(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root)) names.insert(fs::relative(e.path(), root).string());
    return names;
}

// An EAN-13 order line: ER, magnification, data, no add-on, reduction, height,
// no bearer, output name, no extra text, light margin indicator.
std::string eanLine(const std::string& data, const std::string& output) {
    return "ER\t100\t" + data + "\t\t15\t25.93\t0\t" + output + "\t\tTrue";
}

class OrderFileRun : public ::testing::Test {
protected:
    fs::path root, orders, constants;

    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        root = vrxtest::scratchDir("orderfiles");
        orders = root / "ORDERS";
        constants = root / "Constants";
        fs::create_directories(orders);
        fs::create_directories(constants);
        LindqvelOrders::theOrdersFolder = fw::FolderItem(orders);
        LindqvelOrders::theConstantsFolder = fw::FolderItem(constants);
        APP::OpenZero();
        // The constants document of the code kind ER in Helvetica: an EAN-13
        // design saved by the program's own writer.
        ASSERT_TRUE(AEModule::ChangeCodeType("EAN-13"));
        ASSERT_TRUE(AEModule::ChangeSave((constants / "ER,Hel.eps").string()));
        fw::clearShownMessages();
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }

    // Lists the folder and processes every file with the given output kind.
    LindqvelWindow& run(const std::string& kind = "E") {
        LindqvelWindow& w = LindqvelWindow::instance();
        w.ListButton.Push();
        for (size_t i = 0; i < w.LindqvelFileType.size(); ++i) w.LindqvelFileType[i] = kind;
        w.ProcessButton.Push();
        return w;
    }
    std::string report() const {
        std::string all;
        for (const auto& m : fw::shownMessages()) all += m.message + "\n";
        return all;
    }
};

TEST_F(OrderFileRun, EachOrderFileGivesItsDocumentsOrItsListedError) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::pair<std::string, std::string>> outputs;  // file, data read back
        std::string error;                                         // in the one report, "" for none
        bool renamed;
    };
    const std::string a = eanLine("4006381333931", "one"), b = eanLine("5901234123457", "two");
    const std::vector<Case> cases = {
        {"CR line ends", a + "\r" + b + "\r", {{"one.eps", "4006381333931"}, {"two.eps", "5901234123457"}}, "", true},
        {"CR LF line ends",
         a + "\r\n" + b + "\r\n",
         {{"one.eps", "4006381333931"}, {"two.eps", "5901234123457"}},
         "",
         true},
        {"no final line end", a + "\r" + b, {{"one.eps", "4006381333931"}, {"two.eps", "5901234123457"}}, "", true},
        {"a path out of the folder", eanLine("4006381333931", "../escaped") + "\r", {}, "not a plain file name", false},
        {"an absolute path",
         eanLine("4006381333931", (root / "abs").string()) + "\r",
         {},
         "not a plain file name",
         false},
        {"a colon path", eanLine("4006381333931", "sub:escaped") + "\r", {}, "not a plain file name", false},
        {"an unknown code kind", "ZZ\t100\t1234\t\t0\t20\t0\tzz\t\tTrue\r", {}, "Error Opening Constant", false},
        {"a code kind with a path", "../ER\t100\t1234\t\t0\t20\t0\tzz\t\tTrue\r", {}, "unknown code kind", false},
        {"a short line", "ER\t100\t400638133393\r", {}, "too few fields", false},
        // The second line's height is sound at its own 80 %, not at the 200 % before.
        {"a short symbol after a large one",
         "ER\t200\t4006381333931\t\t15\t40\t0\tone\t\tTrue\rER\t80\t5901234123457\t\t15\t11\t0\ttwo\t\tTrue\r",
         {{"one.eps", "4006381333931"}, {"two.eps", "5901234123457"}},
         "",
         true},
        {"an overall height too short for its text",
         "ER\t100\t4006381333931\t\t15\t6\t0\tshort\t\tTrue\r",
         {},
         "error setting barcode height",
         false},
        {"bad data keeps its name and writes nothing",
         eanLine("400638133393X", "bad") + "\r",
         {},
         "error setting barcode data",
         false},
        // The refusal says what is wrong with the data, not only which step refused it.
        {"a wrong check digit is named",
         eanLine("4006381333932", "bad") + "\r" + eanLine("4006381333931", "one") + "\r",
         {{"one.eps", "4006381333931"}},
         "order.txt, line 1: error setting barcode data: The check digit  '2'  is not correct",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(orders);
        fs::create_directories(orders);
        writeFile(orders / "order.txt", c.text);
        fw::clearShownMessages();
        const auto before = treeOf(root);
        run();

        for (const auto& [file, data] : c.outputs)
            EXPECT_TRUE(vrxtest::decodeCheck((orders / file).string(), data, "EAN-13")) << file;
        EXPECT_EQ(fs::exists(orders / "Porder.txt"), c.renamed);
        EXPECT_EQ(fs::exists(orders / "order.txt"), !c.renamed);
        if (c.error.empty()) {
            EXPECT_TRUE(fw::shownMessages().empty()) << report();
        } else {
            // One report for the run, naming the file and line.
            ASSERT_EQ(fw::shownMessages().size(), 1u) << report();
            EXPECT_NE(report().find(c.error), std::string::npos) << report();
            EXPECT_NE(report().find("order.txt, line 1"), std::string::npos) << report();
        }
        // Whatever the order file said, new files lie in the orders folder only.
        for (const auto& name : treeOf(root))
            if (!before.count(name)) EXPECT_EQ(name.rfind("ORDERS/", 0), 0u) << name;
    }
}

// Lines that name the same output, in one file or in two files of one run, each
// keep their file: the later ones are numbered and the report says so. Before,
// the last line's symbol alone was left, without a word, and the file was
// marked done. A file that was there before the run is replaced, as a save is.
TEST_F(OrderFileRun, LinesSharingAnOutputNameEachKeepTheirFile) {
    writeFile(orders / "a.txt", eanLine("4006381333931", "same") + "\r" + eanLine("5901234123457", "SAME.eps") + "\r");
    writeFile(orders / "b.txt", eanLine("9780201379624", "same") + "\r" + eanLine("4006381333931", "userdoc") + "\r");
    writeFile(orders / "userdoc.eps", "OLD");
    run();
    const std::pair<const char*, const char*> outputs[] = {{"same.eps", "4006381333931"},
                                                           {"SAME (2).eps", "5901234123457"},
                                                           {"same (3).eps", "9780201379624"},
                                                           {"userdoc.eps", "4006381333931"}};
    for (const auto& [file, data] : outputs)
        EXPECT_TRUE(vrxtest::decodeCheck((orders / file).string(), data, "EAN-13")) << file;
    ASSERT_EQ(fw::shownMessages().size(), 1u) << report();
    EXPECT_NE(report().find("a.txt, line 2: \"SAME.eps\" was written before in this run; saved as \"SAME (2).eps\""),
              std::string::npos)
        << report();
    EXPECT_NE(report().find("b.txt, line 1"), std::string::npos) << report();
    EXPECT_EQ(report().find("not processed"), std::string::npos) << report();
    EXPECT_TRUE(fs::exists(orders / "Pa.txt"));
    EXPECT_TRUE(fs::exists(orders / "Pb.txt"));
}

// The outputs are the run's, not saves of the document: whatever kind the run
// wrote, the document keeps its title, and what the run left in it is marked
// changed rather than saved under that title.
TEST_F(OrderFileRun, TheDocumentKeepsItsTitleThroughARun) {
    for (const char* kind : {"E", "P"}) {
        SCOPED_TRACE(kind);
        fs::remove_all(orders);
        fs::create_directories(orders);
        writeFile(orders / "order.txt",
                  eanLine("4006381333931", "one") + "\r" + eanLine("5901234123457", "lfB") + "\r");
        CodeWindow::instance().setTitle("label.eps");
        run(kind);
        EXPECT_TRUE(fs::exists(orders / (std::string("lfB") + (*kind == 'E' ? ".eps" : ".pdf"))));
        EXPECT_EQ(CodeWindow::instance().title(), "label.eps");
        EXPECT_EQ(APP::CodeWindowTitle_prf, "label.eps");
        EXPECT_FALSE(Module1::HasSavedFile);
    }
}

TEST_F(OrderFileRun, AMissingConstantsFolderIsAnErrorAndNothingIsWritten) {
    fs::remove_all(constants);
    writeFile(orders / "order.txt", eanLine("4006381333931", "one") + "\r");
    run();
    ASSERT_EQ(fw::shownMessages().size(), 1u);
    EXPECT_NE(report().find("Constants folder is missing"), std::string::npos);
    EXPECT_FALSE(fs::exists(orders / "one.eps"));
    EXPECT_TRUE(fs::exists(orders / "order.txt"));
}

// An order file too large to be one is named with the limit, not only as unreadable.
TEST_F(OrderFileRun, AnOrderFileOverTheLimitIsNamedWithTheLimit) {
    writeFile(orders / "order.txt", std::string((size_t(16) << 20) + 1, '4'));
    run();
    ASSERT_EQ(fw::shownMessages().size(), 1u) << report();
    EXPECT_NE(report().find("order.txt: File Input Problem: the file is larger than 16 MB"), std::string::npos)
        << report();
    EXPECT_TRUE(fs::exists(orders / "order.txt"));
}

TEST_F(OrderFileRun, PicturesAreMadeAtTheRunsResolutionAndTheUsersSettingStays) {
    TIFFModule::theJPEGres = 300;
    writeFile(orders / "order.txt", eanLine("4006381333931", "pic") + "\r");
    run("J");
    EXPECT_TRUE(fw::shownMessages().empty()) << report();
    ASSERT_TRUE(fs::exists(orders / "pic.jpg"));
    EXPECT_EQ(TIFFModule::theJPEGres, 300);
    EXPECT_TRUE(fs::exists(orders / "Porder.txt"));
}

TEST_F(OrderFileRun, TheButtonsWaitWhileARunIsUnderWay) {
    writeFile(orders / "order.txt", eanLine("4006381333931", "../escaped") + "\r");
    LindqvelWindow& w = LindqvelWindow::instance();
    w.ListButton.Push();
    // The report comes while the run is still under way: pressing the buttons
    // then starts no second run and no new listing.
    fw::setMessageAnswerer([&w](const fw::MessageDialog&) {
        w.ProcessButton.Push();
        w.ListButton.Push();
        return fw::MessageDialog::Button::Action;
    });
    w.ProcessButton.Push();
    EXPECT_EQ(fw::shownMessages().size(), 1u) << report();
    EXPECT_TRUE(w.ProcessButton.enabled());
    EXPECT_TRUE(w.ListButton.enabled());
}

TEST_F(OrderFileRun, ProcessWithNothingListedDoesNothing) {
    writeFile(orders / "c.eps", "not an order");
    LindqvelWindow& w = LindqvelWindow::instance();
    w.ProcessButton.Push();  // before any listing
    w.ListButton.Push();
    EXPECT_EQ(w.LindqvelName, std::vector<std::string>{"No data found"});
    w.ProcessButton.Push();
    EXPECT_TRUE(fw::shownMessages().empty()) << report();
    EXPECT_EQ(w.DataList.listIndex(), -1);
}

TEST_F(OrderFileRun, TheSettingsMenuOpensTheWindowWithAnEmptyList) {
    APP::buildMenuBar();
    APP::installMenuHandlers();
    fw::runMenuEnabling();
    EXPECT_TRUE(fw::app().menuBar.child("SettingsOrderFiles").enabled());
    EXPECT_TRUE(fw::dispatchMenu("SettingsOrderFiles"));
    ASSERT_TRUE(LindqvelWindow::exists());
    EXPECT_TRUE(LindqvelWindow::instance().visible());
    EXPECT_EQ(LindqvelWindow::instance().DataList.rowCount(), 0);
}

// The listing and the per-file choices.
TEST_F(OrderFileRun, ListingAndChoices) {
    LindqvelWindow& w = LindqvelWindow::instance();
    struct Case {
        const char* name;
        std::vector<std::string> files;  // nullptr-free; "-" removes the folder, "@" makes it a loop of links
        std::vector<std::string> listed;
        std::string entry0;
        std::string said;  // what the window says about the listing, before the folder's path
    };
    const std::vector<Case> cases = {
        {"text files in any case", {"a.txt", "B.TXT", "c.eps"}, {"a.txt", "B.TXT"}, "a.txt", ""},
        {"no text file", {"c.eps"}, {}, "No data found", "No data found in the orders folder"},
        {"empty folder", {}, {}, "No data found", "No data found in the orders folder"},
        {"missing folder", {"-"}, {}, "'Orders folder is missing", "Orders folder is missing"},
        {"a loop of links",
         {"@"},
         {},
         "'Orders folder cannot be reached: its symbolic links lead round in a loop",
         "Orders folder cannot be reached: its symbolic links lead round in a loop"},
        {"files again", {"a.txt"}, {"a.txt"}, "a.txt", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(orders);
        fs::remove(orders.string() + "-loop");
        if (c.files == std::vector<std::string>{"@"}) {
            fs::create_symlink(orders.filename().string() + "-loop", orders);
            fs::create_symlink(orders.filename(), orders.string() + "-loop");
        } else if (c.files != std::vector<std::string>{"-"}) {
            fs::create_directories(orders);
            for (const auto& f : c.files) writeFile(orders / f, "");
        }
        w.ListButton.Push();
        ASSERT_EQ(w.DataList.rowCount(), int64_t(c.listed.size()));
        for (size_t i = 0; i < c.listed.size(); ++i) EXPECT_EQ(w.DataList.cell(int64_t(i), 0), c.listed[i]);
        EXPECT_EQ(w.LindqvelName.at(0), c.entry0);
        EXPECT_EQ(w.LindqvelFont.size(), w.LindqvelName.size());
        EXPECT_EQ(w.LindqvelFileType.size(), w.LindqvelName.size());
        EXPECT_EQ(w.ListMessage.text(), c.said.empty() ? "" : c.said + ":\r" + orders.string());
        EXPECT_TRUE(fw::shownMessages().empty()) << "no message box: the window says it";
    }

    fs::create_directories(orders);
    for (const char* f : {"a.txt", "b.txt"}) writeFile(orders / f, "");
    w.ListButton.Push();
    // No row clicked yet: the choices act on the first file.
    w.DellimarButton.Push();
    EXPECT_EQ(w.LindqvelFont.at(0), "O");
    w.DataList.clickCell(1, 0);
    w.FilePopup.setListIndex(3);
    EXPECT_EQ(w.LindqvelFileType.at(1), "T");
    w.DataList.clickCell(0, 0);
    EXPECT_EQ(w.FilePopup.text(), "EPS");
    EXPECT_TRUE(w.DellimarButton.value());
    w.DataList.clickCell(1, 0);
    EXPECT_EQ(w.FilePopup.text(), "TIFF");
    EXPECT_TRUE(w.HelButton.value());
    // A new listing resets every choice, and the row the choices act on.
    w.ListButton.Push();
    EXPECT_EQ(w.LindqvelFileType, (std::vector<std::string>{"E", "E"}));
    EXPECT_EQ(w.LindqvelFont, (std::vector<std::string>{"H", "H"}));
    EXPECT_EQ(w.LindqvelRow, 0);
    // Fewer files than the row last clicked: the choice writes nowhere.
    w.DataList.clickCell(1, 0);
    fs::remove(orders / "b.txt");
    w.ListButton.Push();
    w.LindqvelRow = 1;
    w.FilePopup.setListIndex(1);
    EXPECT_EQ(w.LindqvelFileType, std::vector<std::string>{"E"});
}

}  // namespace

// A field far longer than any symbol holds is refused by its length at once:
// no walk over its characters grows with the square of its length.
TEST_F(OrderFileRun, AnOverlongFieldIsRefusedAtOnce) {
    const std::string data(300000, '4'), text(300000, 'x');
    writeFile(orders / "order.txt",
              eanLine(data, "long") + "\r" + "ER\t100\t4006381333931\t\t15\t25.93\t0\ttext\t" + text + "\tTrue\r");
    const auto start = std::chrono::steady_clock::now();
    run();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 120.0);
    EXPECT_NE(report().find("error setting barcode data"), std::string::npos) << report();
    EXPECT_NE(report().find("error setting text"), std::string::npos) << report();
    EXPECT_FALSE(fs::exists(orders / "long.eps"));
    EXPECT_FALSE(fs::exists(orders / "text.eps"));
}
