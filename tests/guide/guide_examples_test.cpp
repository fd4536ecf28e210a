// The guide's examples run as the guide says to run them, and make what it
// promises: the script through the program's own client (`vrx --send -`), the
// batch file through the batch window as imported in the guide, the order file
// through the order-file window with constants documents saved by the program.
// Each file the guide names is read back by the decoders, and its texts by
// Ghostscript's text extraction.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/APP.h"
#include "batch/LindqvelOrders.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "framework/window.h"
#include "output/TIFFModule.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "support/started_program.h"
#include "support/wait.h"
#include "ui/BatchWindow.h"
#include "ui/LindqvelWindow.h"
#include "ui/WindowThree.h"
#include "guide_text.h"

namespace fs = std::filesystem;

namespace {

// The fenced block of a section, its lines as written.
std::string block(const std::string& sectionText) {
    const size_t open = sectionText.find("```\n");
    const size_t close = open == std::string::npos ? open : sectionText.find("\n```", open + 4);
    return close == std::string::npos ? "" : sectionText.substr(open + 4, close + 1 - open - 4);
}

// The text Ghostscript finds set in a document, every run of blanks one space.
std::string textOf(const std::string& path) {
    QByteArray body;
    std::string why;
    if (!vrxtest::readPostScript(path, body, &why)) return "(unreadable: " + why + ")";
    QTemporaryDir scratch;
    const QString ps = scratch.filePath("body.ps");
    {
        std::ofstream out(ps.toStdString(), std::ios::binary);
        out.write(body.constData(), body.size());
    }
    QProcess gs;
    gs.start("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite", "-sOutputFile=-", ps});
    if (!gs.waitForFinished(120000)) return "(no answer from Ghostscript)";
    return guide::oneLine(gs.readAllStandardOutput().toStdString());
}

// The resolution a picture file says it has, in dots per inch.
int dotsPerInch(const std::string& path) {
    const QImage image(QString::fromStdString(path));
    return image.isNull() ? 0 : int(std::lround(image.dotsPerMeterX() * 0.0254));
}

class GuideExamples : public vrxtest::StartedProgram<> {
protected:
    std::string dir;
    std::string text = guide::readGuide();

    void SetUp() override {
        vrxtest::StartedProgram<>::SetUp();
        dir = vrxtest::scratchDir("guide_examples");
        fw::setFileChooser([this](const fw::FileDialogRequest& r) -> std::optional<fw::FolderItem> {
            if (r.kind == fw::FileDialogRequest::Kind::Folder) return fw::FolderItem(dir);
            return std::nullopt;
        });
    }
    void TearDown() override {
        fw::setFileChooser(nullptr);
        vrxtest::StartedProgram<>::TearDown();
    }
    // The first match of `pattern` in the guide, on one line: the match and
    // its groups, none when the guide does not say it.
    std::vector<std::string> said(const std::string& pattern) {
        const std::string line = guide::oneLine(text);
        std::smatch m;
        EXPECT_TRUE(std::regex_search(line, m, std::regex(pattern))) << "the guide no longer says: " << pattern;
        std::vector<std::string> groups;
        for (const auto& g : m) groups.push_back(g);
        return groups;
    }
};

// The script of the section "Scripting", run in a folder of its own with no
// program serving scripts: the client starts one, and the script's quit ends it.
TEST_F(GuideExamples, TheScriptWritesItsFilesAndEveryEventIsAnswered) {
    const std::string script = block(guide::section(text, "Scripting").text);
    const std::string opener = "vrx --send - <<'END'\n";
    ASSERT_EQ(script.rfind(opener, 0), 0u) << script;
    ASSERT_NE(script.find("\nEND\n"), std::string::npos) << script;
    const std::string events = script.substr(opener.size(), script.find("\nEND\n") + 1 - opener.size());
    std::vector<std::string> lines;
    for (const std::string& l : fw::SplitB(events, "\n"))
        if (!fw::Trim(l).empty()) lines.push_back(l);

    QProcess client;
    client.setWorkingDirectory(QString::fromStdString(dir));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VRX_SOCKET", QString::fromStdString(vrxtest::runtimeFolder() + "/guide.socket"));
    client.setProcessEnvironment(env);
    client.start(VRX_PROGRAM, {"--send", "-"});
    ASSERT_TRUE(client.waitForStarted(10000));
    client.write(events.data(), qint64(events.size()));
    client.closeWriteChannel();
    ASSERT_TRUE(client.waitForFinished(180000));
    std::vector<std::string> replies = fw::SplitB(client.readAllStandardOutput().toStdString(), "\n");
    if (!replies.empty() && replies.back().empty()) replies.pop_back();
    ASSERT_EQ(replies.size(), lines.size());
    EXPECT_EQ(client.exitCode(), 0);

    // What the guide says of the replies and the files.
    const std::vector<std::string> promise = said(
        "This writes `([^`]+)` and `([^`]+)` in the current folder, each with the (\\S+) symbol of ([0-9]+); every "
        "event is answered `(\\w+)` \\(`new` with the window's title, `(\\w+)`\\)");
    ASSERT_FALSE(promise.empty());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(replies[i], lines[i] == "new" ? promise[6] : promise[5]);
    }
    for (int file : {1, 2})
        EXPECT_TRUE(vrxtest::decodeCheck(dir + "/" + promise[file], promise[4], promise[3])) << promise[file];
}

// The multi-column file of "The batch data file", imported as the guide says.
TEST_F(GuideExamples, TheBatchFileMakesItsDocumentsWithTheirTexts) {
    const std::string file = block(guide::section(text, "The batch data file").text);
    ASSERT_FALSE(file.empty());
    const std::vector<std::string> how = said(
        "Imported as \\*\\*([^*]+)\\*\\* into an? (\\S+) design, with \\*\\*Barcode\\*\\* on column ([0-9]+), "
        "\\*\\*Txt1\\*\\* on ([0-9]+), \\*\\*Txt2\\*\\* on ([0-9]+) and \\*\\*Filename\\*\\* on ([0-9]+) \\(and both "
        "extra texts switched on in the text palette\\), this makes `([^`]+)` and `([^`]+)`, each with its two extra "
        "texts");
    ASSERT_FALSE(how.empty());
    ASSERT_TRUE(AEModule::ChangeCodeType(how[2]));
    WindowThree& w3 = Module1::Window3();
    w3.ETCheck.setValue(true);
    w3.ET2Check.setValue(true);

    BatchWindow::ShowFromMenu();
    BatchWindow& w = BatchWindow::instance();
    auto choose = [](fw::PopupMenu& menu, const std::string& row) {
        for (int64_t r = 0; r < menu.rowCount(); ++r)
            if (menu.list(r) == row) {
                menu.setListIndex(r);
                return true;
            }
        return false;
    };
    ASSERT_TRUE(choose(w.filetypemenu, how[1])) << how[1];
    w.importBytes(file);
    ASSERT_TRUE(choose(w.ImTxtBCPopup, how[3]));
    ASSERT_TRUE(choose(w.ImTxt1Popup, how[4]));
    ASSERT_TRUE(choose(w.ImTxt2Popup, how[5]));
    ASSERT_TRUE(choose(w.FNamePopup, how[6]));
    ASSERT_TRUE(choose(w.ExpFileTypeMenu, "EPS"));
    fw::clearShownMessages();
    w.RunButton.Push();
    vrxtest::waitUntil([&] { return !w.runActive(); });
    ASSERT_FALSE(w.runActive());

    // The run ends with the message the guide quotes.
    const std::vector<std::string> ends = said("Every run ends with a message \\(\"([^\"]+)\"");
    ASSERT_FALSE(ends.empty());
    std::string shown;
    bool ended = false;
    for (const auto& m : fw::shownMessages()) {
        shown += m.message + "\n";
        ended = ended || m.message.rfind(ends[1], 0) == 0;
    }
    EXPECT_TRUE(ended) << shown;

    // Each line's document: its data, and its two texts set in it.
    const std::vector<std::string> records = fw::SplitB(fw::Trim(file), "\n");
    ASSERT_EQ(records.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const std::vector<std::string> fields = fw::SplitB(records[i], ",");
        ASSERT_EQ(fields.size(), 4u);
        const std::string path = dir + "/" + how.at(7 + i);
        SCOPED_TRACE(path);
        ASSERT_TRUE(fs::exists(path));
        EXPECT_EQ(fields[3] + ".eps", how.at(7 + i));
        EXPECT_TRUE(vrxtest::decodeCheck(path, fields[0], how[2]));
        const std::string shown = textOf(path);
        EXPECT_NE(shown.find(fields[1]), std::string::npos) << shown;
        EXPECT_NE(shown.find(fields[2]), std::string::npos) << shown;
    }
}

// The order file of "The order-file format": its constants documents saved by
// the program with extra text 1 on, the file run as EPS, then as JPEG and TIFF.
TEST_F(GuideExamples, TheOrderFileMakesItsOutputs) {
    const std::string orderLines =
        fw::ReplaceAll(block(guide::section(text, "The order-file format").text), "\xE2\x86\x92", "\t");
    ASSERT_FALSE(orderLines.empty());
    const std::vector<std::string> how = said(
        "With `([^`]+)` an? (\\S+) design and `([^`]+)` an? (\\S+) design, both saved with extra text 1 switched on, "
        "and the file listed with \\*\\*(\\w+)\\*\\* and \\*\\*(\\w+)\\*\\*, this makes `([^`]+)` \\(the (\\S+) symbol "
        "of ([0-9]+) at ([0-9]+) %, with light margin indicators\\) and `([^`]+)` \\(the (\\S+) symbol of ([0-9]+) "
        "with "
        "bearer bars\\), each with the text \"([^\"]+)\"");
    ASSERT_FALSE(how.empty());
    const fs::path root = dir, orders = root / "ORDERS", constants = root / "Constants";
    fs::create_directories(orders);
    fs::create_directories(constants);
    LindqvelOrders::theOrdersFolder = fw::FolderItem(orders);
    LindqvelOrders::theConstantsFolder = fw::FolderItem(constants);
    // A constants document is a design that draws: its code type with data.
    for (const auto& [c, data] : {std::pair<int, int>{1, 9}, {3, 13}}) {
        ASSERT_TRUE(AEModule::ChangeCodeType(how[c + 1])) << how[c + 1];
        ASSERT_TRUE(AEModule::ChangeCodeData(how[data])) << how[data];
        Module1::Window3().ETCheck.setValue(true);
        ASSERT_TRUE(AEModule::ChangeSave((constants / how[c]).string())) << how[c];
    }
    ASSERT_EQ(how[6], "Helvetica");
    const int64_t ownResolution = TIFFModule::theJPEGres, ownTIFF = TIFFModule::theTIFFres;

    auto run = [&](const std::string& kind, const std::string& lines) {
        std::ofstream(orders / "order.txt", std::ios::binary) << lines;
        fw::clearShownMessages();
        LindqvelWindow& w = LindqvelWindow::instance();
        w.ListButton.Push();
        for (auto& type : w.LindqvelFileType) type = kind;
        w.ProcessButton.Push();
    };
    auto report = [] {
        std::string all;
        for (const auto& m : fw::shownMessages()) all += m.message + "\n";
        return all;
    };
    const std::string kind = how[5] == "EPS" ? "E" : how[5];
    run(kind, orderLines);
    EXPECT_TRUE(fw::shownMessages().empty()) << report();
    EXPECT_TRUE(fs::exists(orders / "Porder.txt"));
    const struct {
        std::string file, symbol, data;
    } outputs[] = {{how[7], how[8], how[9]}, {how[11], how[12], how[13]}};
    for (const auto& o : outputs) {
        SCOPED_TRACE(o.file);
        const std::string path = (orders / o.file).string();
        ASSERT_TRUE(fs::exists(path));
        EXPECT_TRUE(vrxtest::decodeCheck(path, o.data, o.symbol == "ITF-14" ? "ITF" : o.symbol));
        const std::string shown = textOf(path);
        EXPECT_NE(shown.find(how[14]), std::string::npos) << shown;
    }

    // JPEG and TIFF at the resolution the guide gives, the user's own kept:
    // the first line alone, its picture small enough to read.
    const std::vector<std::string> made =
        said("JPEG and TIFF are made at ([0-9]+) dpi, without changing your own export resolution");
    ASSERT_FALSE(made.empty());
    const std::string first = orderLines.substr(0, orderLines.find('\n') + 1);
    const std::string stem = how[7].substr(0, how[7].rfind('.'));
    for (const auto& [letter, extension] : {std::pair<std::string, std::string>{"J", ".jpg"}, {"T", ".tif"}}) {
        SCOPED_TRACE(extension);
        fs::remove(orders / "Porder.txt");
        run(letter, first);
        EXPECT_TRUE(fw::shownMessages().empty()) << report();
        EXPECT_EQ(dotsPerInch((orders / (stem + extension)).string()), std::stoi(made[1]));
    }
    EXPECT_EQ(TIFFModule::theJPEGres, ownResolution);
    EXPECT_EQ(TIFFModule::theTIFFres, ownTIFF);
}

}  // namespace
