// Batch runs driven through the batch window by its controls' names, with no
// display: the data is imported, Run is pressed, the output folder is chosen by
// the test's dialog answerer and the run ends through the window's own poll.
// Every written document is checked for its record (settings block and name),
// and a spread of them is read back by the decoders.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/APP.h"
#include "render/Pass.h"
#include "batch/BatchProduction.h"
#include "batch/BatchRecord.h"
#include "document/DocumentModule.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/hooks.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "framework/window.h"
#include "render/HRCModule.h"
#include "resources/ResourceText.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "support/symbol_setup.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/CheckSums.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/ExportDialogs.h"
#include "ui/WindowTwo.h"
#include "state/Design.h"
#include "state/BatchWindowSnapshot.h"
#include "ui/Redraw.h"
#include "document/SaveDocument.h"
#include "output/EPSModule.h"
#include "support/wait.h"

namespace {

// The names in the program's private folder: what a run leaves there is a
// name that was not there before it (something else of the process, a kept
// Ghostscript of an earlier test ending, may take its own away meanwhile).
std::set<std::string> privateNames() {
    std::set<std::string> names;
    for (const fw::FolderItem& f : fw::SpecialFolder::PrivateTemporary().Children()) names.insert(f.Name());
    return names;
}

// EAN-13 data with its check digit.
std::string ean13(int64_t n) {
    std::string body = "400638" + fw::Format(double(n), "000000");
    return body + CheckSums::Mod10_1(body);
}

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const fw::FolderItem& f : fw::FolderItem(dir).Children()) names.push_back(f.Name());
    return names;
}

std::string contents(const std::string& path) { return fw::ReadWholeFile(fw::FolderItem(path)).value_or(""); }

class BatchWindowRun : public ::testing::Test {
protected:
    std::string dir;
    std::vector<std::string> messages;
    // The end-of-run reports of runs that completed ("Batch Complete" ...).
    std::vector<std::string> reports;

    void SetUp() override {
        vrxtest::plainState();
        Module1::theSep = "\t";
        Module1::theCR = "\r";
        SettingsModule::theSP = "|";
        SettingsModule::thePointFac = 72.0 / 25.4;
        SettingsModule::theScale = 2;
        HRCModule::thePictScale = 2;
        Module1::DataPark = res::_x_CodeDat::CodeDat();
        Module1::myParseCodeTable();
        Module1::HRCDataVar = res::_x_theHRCData::theHRCData();
        fw::setMessageAnswerer([this](const fw::MessageDialog& d) {
            if (d.message.rfind("Batch Complete\r", 0) == 0)
                reports.push_back(d.message);
            else
                messages.push_back(d.message);
            return fw::MessageDialog::Button::Action;
        });
        ui::installHosts();
        CodeWindow::instance();
        Drawing::miniPict = fw::Picture::create(600, 400, 32);
        BarPatternModule::g_g = &Drawing::miniPict->graphics();
        dir = vrxtest::scratchDir("batch_window");
        fw::setFileChooser([this](const fw::FileDialogRequest& r) -> std::optional<fw::FolderItem> {
            if (r.kind != fw::FileDialogRequest::Kind::Folder) return std::nullopt;
            return fw::FolderItem(dir);
        });
    }

    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::setFileChooser(nullptr);
        BarPatternModule::g_g = nullptr;
        fw::destroyAllWindows();
        Drawing::miniPict.reset();
    }

    void codeType(const std::string& name, int64_t dataKind) {
        Module1::myInfoSource = name;
        ASSERT_TRUE(Module1::SetCodeParams());
        Module1::mag = 100;
        Module1::VerifyMenuSelection = 0;
        Module1::DetectChange = true;
        Module1::DataKind = dataKind;
        Module1::Window2().DataKindPopup.setListIndex(dataKind);
        Module1::Window2().VerifyMenu.setListIndex(0);
        Module1::VerifyMenuSelection = 0;
        messages.clear();  // the loading's own notes (a face missing in this test's font list)
    }

    BatchWindow& fileWindow(const std::string& fileBytes, int64_t fileType) {
        BatchWindow::ShowFromMenu();
        BatchWindow& w = BatchWindow::instance();
        w.filetypemenu.setListIndex(fileType);
        w.importBytes(fileBytes);
        return w;
    }

    // Presses Run and lets the event loop run until the window has ended the run.
    void runAndWait(BatchWindow& w) {
        w.RunButton.Push();
        vrxtest::waitUntil([&] { return !w.runActive(); });
        ASSERT_FALSE(w.runActive()) << "the run did not end";
    }

    std::string shown() const {
        std::string all;
        for (const std::string& m : messages) all += "[" + m + "]";
        return all;
    }

    void autoCorrect() {
        Module1::Window2().VerifyMenu.setListIndex(1);
        Module1::VerifyMenuSelection = 1;
    }

    static bool hasBlock(const std::string& file, const std::string& data) {
        return file.find("%%vrx " + data + "\r") != std::string::npos ||
               file.find("%%vrx " + data + "\n") != std::string::npos;
    }
};

TEST_F(BatchWindowRun, ThousandEan13RecordsFromACommaFile) {
    codeType("EAN-13", 0);
    std::string csv;
    std::vector<std::string> records;
    for (int64_t n = 1; n <= 1000; ++n) {
        records.push_back(ean13(n));
        csv += records.back() + "\r\n";
    }
    CodeWindow::instance().DataField.setText(ean13(0));
    // The open document as saved: a run writes files of its own, no change to it.
    Module1::HasSavedFile = true;
    BatchWindow& w = fileWindow(csv, batch::AutoDetect);
    EXPECT_EQ(w.filetypemenu.listIndex(), batch::CommaDelimited);
    // Run pressed from the keys: the run disables it while it runs.
    w.RunButton.SetFocus();
    runAndWait(w);
    EXPECT_TRUE(messages.empty()) << shown();
    EXPECT_EQ(w.run.mProgressValue, 1000);
    // The end is said, with what was written where.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports.front(), "Batch Complete\r1000 documents were written to " + dir + ".");

    std::vector<std::string> names = filesIn(dir);
    ASSERT_EQ(names.size(), 1000u);
    for (const std::string& data : records) {
        const auto it = std::find_if(names.begin(), names.end(),
                                     [&](const std::string& n) { return n.find(data) != std::string::npos; });
        ASSERT_NE(it, names.end()) << data;
        // Each document reopens on its own record.
        EXPECT_TRUE(hasBlock(contents(dir + "/" + *it), data)) << *it;
    }
    for (size_t i : {size_t(0), size_t(499), size_t(999)}) {
        const std::string& data = records.at(i);
        const auto it = std::find_if(names.begin(), names.end(),
                                     [&](const std::string& n) { return n.find(data) != std::string::npos; });
        EXPECT_TRUE(vrxtest::decodeCheck(dir + "/" + *it, data, "EAN-13", 200));
    }
    // The run's blocks stay with its files: the open document keeps its own state.
    EXPECT_FALSE(BatchWindowSnapshot::BatchProcessing);
    // The code window shows the design it had, not the last record, still saved.
    EXPECT_EQ(CodeWindow::instance().DataField.text(), ean13(0));
    EXPECT_TRUE(Module1::HasSavedFile) << "the run marked the open document changed";
    // The keys are back at Run, for the next run.
    EXPECT_EQ(fw::frontWindow(), &w);
    EXPECT_EQ(w.focus(), &w.RunButton) << (w.focus() ? w.focus()->name() : "no control");
}

TEST_F(BatchWindowRun, TwoHundredCode128RecordsNamedByTheirColumn) {
    codeType("Code 128", 1);
    std::string tab;
    for (int64_t n = 1; n <= 200; ++n) tab += "VRX-" + fw::StrInteger(n) + "\tlabel " + fw::StrInteger(n) + "\r";
    BatchWindow& w = fileWindow(tab, batch::MultiTab);
    w.FNamePopup.setListIndex(2);
    runAndWait(w);
    EXPECT_TRUE(messages.empty()) << shown();
    ASSERT_EQ(filesIn(dir).size(), 200u);
    for (int64_t n = 1; n <= 200; ++n) {
        const std::string path = dir + "/label " + fw::StrInteger(n) + ".eps";
        ASSERT_TRUE(fw::FolderItem(path).Exists()) << path;
        EXPECT_TRUE(hasBlock(contents(path), "VRX-" + fw::StrInteger(n))) << path;
    }
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/label 1.eps", "VRX-1", "Code128", 200));
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/label 200.eps", "VRX-200", "Code128", 200));
}

TEST_F(BatchWindowRun, QRCodeAndDataMatrixRecords) {
    struct Case {
        const char* codeType;
        const char* format;
    };
    for (const Case& c : std::vector<Case>{{"QR Code", "QRCode"}, {"Data Matrix", "DataMatrix"}}) {
        for (const std::string& n : filesIn(dir)) fw::FolderItem(dir + "/" + n).Delete();
        codeType(c.codeType, 1);
        BatchWindow& w = fileWindow("VRX-1\tone\rVRX-22\ttwo\rVRX-333\tthree\r", batch::MultiTab);
        w.FNamePopup.setListIndex(2);
        runAndWait(w);
        EXPECT_TRUE(messages.empty()) << c.codeType << shown();
        ASSERT_EQ(filesIn(dir).size(), 3u) << c.codeType;
        EXPECT_TRUE(hasBlock(contents(dir + "/two.eps"), "VRX-22")) << c.codeType;
        EXPECT_TRUE(vrxtest::decodeCheck(dir + "/three.eps", "VRX-333", c.format, 300)) << c.codeType;
    }
}

// Each Expanded record is drawn from its own data, whatever the code window held at Run.
// A run's PDFs go through one Ghostscript, which ends with the run; each
// record's PDF is its own record's symbol.
// More records than the run keeps Ghostscripts, each through one of them.
TEST_F(BatchWindowRun, PdfRecordsGoThroughTheRunsGhostscripts) {
    codeType("Code 128", 1);
    const std::set<std::string> before = privateNames();
    const std::vector<std::pair<std::string, std::string>> records = {{"one", "VRX-1"},     {"two", "VRX-22"},
                                                                      {"three", "VRX-333"}, {"four", "VRX-4444"},
                                                                      {"five", "VRX-5"},    {"six", "VRX-66"}};
    std::string file;
    for (const auto& [name, data] : records) file += data + "\t" + name + "\r";
    BatchWindow& w = fileWindow(file, batch::MultiTab);
    w.FNamePopup.setListIndex(2);
    w.ExpFileTypeMenu.setListIndex(3);
    runAndWait(w);
    EXPECT_TRUE(messages.empty()) << shown();
    EXPECT_EQ(filesIn(dir).size(), records.size());
    for (const auto& [name, data] : records)
        EXPECT_TRUE(vrxtest::decodeCheck(dir + "/" + name + ".pdf", data, "Code128", 300)) << name;
    ASSERT_TRUE(w.run.record && w.run.record->pdfs);
    const EPSModule::PdfRun& pdfs = *w.run.record->pdfs;
    EXPECT_LE(pdfs.started(), pdfs.ghostscripts());
    EXPECT_LT(pdfs.started(), int64_t(records.size()));
    EXPECT_EQ(pdfs.converted(), 0) << "the run's Ghostscripts outlived the run";
    for (const std::string& name : privateNames()) EXPECT_EQ(before.count(name), 1u) << name << " was left behind";
}

// Several records are in flight at once; one whose PDF is refused ends the run
// at that record as though each had been written before the next was taken:
// nothing after it is written, and the report, the progress, the names and
// the data list end there.
TEST_F(BatchWindowRun, ARefusedPdfStopsTheRunAtItsRecord) {
    // Ghostscript stands in: a PDF of each document, except the one that
    // holds `refused`.
    std::string refused;
    fw::hooks::shell = [&](const std::string& program, const std::vector<std::string>& args, int, const std::string&) {
        fw::ShellResult r{true, 0, false, {}, {}};
        if (program != "gs" || args.size() < 2) return r;
        const std::string document = contents(args.back());
        if (hasBlock(document, refused)) return fw::ShellResult{true, 1, false, {}, "Error: /undefined in nosuchop"};
        std::string out;
        for (const std::string& a : args)
            if (a.rfind("-sOutputFile=", 0) == 0) out = fw::ReplaceAllB(a.substr(13), "%%", "%");
        EXPECT_TRUE(fw::WriteFileAtomic(fw::FolderItem(out), "%PDF-1.7 stand-in\n"));
        return r;
    };
    const std::string said = "(Ghostscript failed: Error: /undefined in nosuchop) - batch aborted";
    {
        SCOPED_TRACE("a data file, the file names from a column");
        codeType("Code 128", 1);
        const char* names[] = {"a", "a", "b", "a", "a", "a"};
        std::string file;
        for (int n = 1; n <= 6; ++n) file += "VRX-" + std::to_string(n) + "\t" + names[n - 1] + "\r";
        refused = "VRX-3";
        BatchWindow& w = fileWindow(file, batch::MultiTab);
        w.FNamePopup.setListIndex(2);
        w.ExpFileTypeMenu.setListIndex(3);
        runAndWait(w);
        std::vector<std::string> written = filesIn(dir);
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, (std::vector<std::string>{"a (2).pdf", "a.pdf"}));
        ASSERT_EQ(messages.size(), 1u) << shown();
        const std::string& m = messages.front();
        EXPECT_NE(m.find("Could not save item #3 " + said), std::string::npos) << m;
        EXPECT_NE(m.find("The run stopped at record 3 of 6"), std::string::npos) << m;
        EXPECT_NE(m.find(": VRX-3, b"), std::string::npos) << m;
        EXPECT_NE(m.find("2 documents were written"), std::string::npos) << m;
        // The names of the records after it were never written under.
        EXPECT_NE(m.find("Two records are named \"a.pdf\"; one was saved as \"a (2).pdf\"."), std::string::npos) << m;
        EXPECT_EQ(w.run.mProgressValue, 2);
        EXPECT_EQ(w.run.filesWritten, 2);
        for (const std::string& n : written) fw::FolderItem(dir + "/" + n).Delete();
    }
    {
        SCOPED_TRACE("a counter, with its data list");
        messages.clear();
        codeType("EAN-13", 0);
        CodeWindow::instance().DataField.setText("4006381333931");
        autoCorrect();
        refused = "4006381333962";
        BatchWindow& w = BatchWindow::instance();
        w.IncRB.setValue(true);
        w.IncMenu.setListIndex(9);
        w.QtyField.setText("6");
        w.ExpFileTypeMenu.setListIndex(3);
        w.savedatafile.setValue(true);
        runAndWait(w);
        ASSERT_EQ(messages.size(), 1u) << shown();
        EXPECT_NE(messages.front().find("Could not save item #3 " + said), std::string::npos) << messages.front();
        EXPECT_EQ(contents(dir + "/data.txt"), "4006381333941\r4006381333951\r4006381333961\r");
        EXPECT_EQ(filesIn(dir).size(), 3u);
        EXPECT_EQ(w.run.mProgressValue, 2);
    }
}

TEST_F(BatchWindowRun, DataBarExpandedRecordsCarryTheirOwnData) {
    AI_Module::myBuildAIarray();
    codeType("GS1-Databar Expanded", 1);
    CodeWindow::instance().DataField.setText("(01)98898765432106(10)WINDOW");
    BatchWindow& w = fileWindow("(01)98898765432106(10)A1\tone\r(01)98898765432106(10)B22\ttwo\r", batch::MultiTab);
    w.FNamePopup.setListIndex(2);
    runAndWait(w);
    EXPECT_TRUE(messages.empty()) << shown();
    ASSERT_EQ(filesIn(dir).size(), 2u) << shown();
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/one.eps", "019889876543210610A1", "DataBarExpanded", 300));
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/two.eps", "019889876543210610B22", "DataBarExpanded", 300));
}

TEST_F(BatchWindowRun, NamesFromDataStayInsideTheFolderAndNeverOverwriteEachOther) {
    codeType("Code 128", 1);
    BatchWindow& w = fileWindow("A1\t../up\rA2\t../up\rA3\t.hidden/x\r", batch::MultiTab);
    w.FNamePopup.setListIndex(2);
    runAndWait(w);
    std::vector<std::string> names = filesIn(dir);
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 3u) << fw::FolderItem(dir).Parent().NativePath();
    for (const std::string& n : names) EXPECT_NE(n.front(), '.') << n;
    EXPECT_TRUE(fw::FolderItem(dir + "/__up.eps").Exists() || fw::FolderItem(dir + "/_._up.eps").Exists() ||
                names.at(0).find("up") != std::string::npos);
    // The clash is told, not silent.
    EXPECT_TRUE(messages.empty()) << shown();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports.front().find("saved as"), std::string::npos) << reports.front();
}

// The run stops at a record that cannot be drawn: neither it nor the good
// record after it is written.
TEST_F(BatchWindowRun, ARecordThatFailsStopsTheRunThere) {
    codeType("EAN-13", 0);
    struct Case {
        const char* what;
        std::string third;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"wrong check digit", "4006381333932", "Check digit error - batch aborted 1"},
        {"a letter", "40063813339A1", "Barcode data not valid. Item #3 - batch aborted"},
        {"too short", "400638", "Barcode data not valid. Item #3 - batch aborted"},
        // The record is too long: EAN-13 has no add-on to blame.
        {"a digit past the length", ean13(3) + "5",
         "Barcode data not valid. Item #3 - batch aborted\rThe data has 14 characters; EAN-13 takes at most 13."},
    };
    for (const Case& c : cases) {
        for (const std::string& n : filesIn(dir)) fw::FolderItem(dir + "/" + n).Delete();
        messages.clear();
        CodeWindow::instance().DataField.setText("4006381333931");
        CodeWindow::instance().setTitle("untitled");
        const std::string file = ean13(1) + "\r" + ean13(2) + "\r" + c.third + "\r" + ean13(4) + "\r";
        BatchWindow& w = fileWindow(file, batch::CommaDelimited);
        runAndWait(w);
        EXPECT_EQ(filesIn(dir).size(), 2u) << c.what;
        ASSERT_EQ(messages.size(), 1u) << c.what << shown();
        const std::string& m = messages.front();
        EXPECT_NE(m.find(c.message), std::string::npos) << c.what << ": " << m;
        // The Part's message first, then the record, what was written and where.
        EXPECT_NE(m.find("\rThe run stopped at record 3 of 4, line 3 of the data file: " + c.third + "\r"),
                  std::string::npos)
            << c.what << ": " << m;
        EXPECT_NE(m.find("\r2 documents were written to " + dir + "."), std::string::npos) << c.what << ": " << m;
        EXPECT_EQ(m.find("first line"), std::string::npos) << m;
        EXPECT_EQ(w.run.mProgressValue, 2) << c.what;
        // The user's design is back, not the refused record.
        EXPECT_EQ(CodeWindow::instance().DataField.text(), "4006381333931") << c.what;
        EXPECT_EQ(CodeWindow::instance().title(), "untitled") << c.what;
    }
}

// A report names the record by the data file's own line (blank lines and a
// header count), and says so when the first line is a line of column names.
TEST_F(BatchWindowRun, AStopNamesTheLineOfTheFileAndAHeaderIsNoData) {
    codeType("EAN-13", 0);
    struct Case {
        const char* what;
        std::string file;
        int64_t type;
        std::string says;
        bool header;
        size_t written;
    };
    const Case cases[] = {
        {"a header line", "ean\r\n" + ean13(1) + "\r\n" + ean13(2) + "\r\n", batch::CommaDelimited,
         "The run stopped at record 1 of 3, line 1 of \"codes.csv\": ean", true, 0},
        {"a header of columns", "ean,name\n" + ean13(1) + ",one\n" + ean13(2) + ",two\n", batch::MultiComma,
         "The run stopped at record 1 of 3, line 1 of \"codes.csv\": ean, name", true, 0},
        {"a bad record after blank lines", ean13(1) + "\r\n\r\n" + ean13(2) + "\r\n4006381333932\r\n",
         batch::CommaDelimited, "The run stopped at record 3 of 3, line 4 of \"codes.csv\": 4006381333932", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& n : filesIn(dir)) fw::FolderItem(dir + "/" + n).Delete();
        messages.clear();
        BatchWindow::ShowFromMenu();
        BatchWindow& w = BatchWindow::instance();
        w.filetypemenu.setListIndex(c.type);
        w.importBytes(c.file, "codes.csv");
        runAndWait(w);
        EXPECT_EQ(filesIn(dir).size(), c.written);
        ASSERT_EQ(messages.size(), 1u) << shown();
        const std::string& m = messages.front();
        EXPECT_NE(m.find(c.says), std::string::npos) << m;
        EXPECT_EQ(m.find("The first line is not data") != std::string::npos, c.header) << m;
        EXPECT_NE(m.find(c.written == 0 ? std::string("No document was written.")
                                        : fw::StrInteger(int64_t(c.written)) + " documents were written to " + dir),
                  std::string::npos)
            << m;
    }
}

// A Code 128 record longer than the code type takes was reported as an add-on
// fault, which Code 128 cannot have: the message names the record and its length.
TEST_F(BatchWindowRun, ARecordTooLongForACodeWithoutAddOnSaysSo) {
    codeType("Code 128", 1);
    const std::string longer(80, 'X');
    struct Case {
        const char* what;
        std::string file;
        int64_t format;
    };
    const Case cases[] = {
        {"one column", "GOOD-1\r" + longer + "\rGOOD-3\r", batch::CommaDelimited},
        {"columns", "GOOD-1\tone\r" + longer + "\ttwo\rGOOD-3\tthree\r", batch::MultiTab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& n : filesIn(dir)) fw::FolderItem(dir + "/" + n).Delete();
        messages.clear();
        BatchWindow& w = fileWindow(c.file, c.format);
        runAndWait(w);
        EXPECT_EQ(filesIn(dir).size(), 1u);
        ASSERT_EQ(messages.size(), 1u) << shown();
        EXPECT_NE(messages.front().find("Item #2 - batch aborted"), std::string::npos) << messages.front();
        EXPECT_NE(messages.front().find("The data has 80 characters; Code 128 takes at most"), std::string::npos)
            << messages.front();
        EXPECT_EQ(messages.front().find("Addon"), std::string::npos) << messages.front();
    }
}

TEST_F(BatchWindowRun, ARecordsAddOnIsItsOwn) {
    codeType("EAN-13 + 5", 0);
    CodeWindow::instance().AddonField.setText("12345");
    const std::string file = ean13(1) + "54321\r" + ean13(2) + "\r" + ean13(3) + "99999\r";
    BatchWindow& w = fileWindow(file, batch::CommaDelimited);
    runAndWait(w);
    EXPECT_TRUE(messages.empty()) << shown();
    // The add-on field's position of each document's settings: the record's own
    // add-on, and for a record without one the add-on the run started with, never
    // the record's before it.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {ean13(1), "54321"}, {ean13(2), "12345"}, {ean13(3), "99999"}};
    for (const auto& [data, addon] : expected) {
        bool found = false;
        for (const std::string& n : filesIn(dir)) {
            if (n.find(data) == std::string::npos) continue;
            found = true;
            EXPECT_TRUE(hasBlock(contents(dir + "/" + n), addon)) << n << " has not the add-on " << addon;
        }
        EXPECT_TRUE(found) << data;
    }

    // A one-digit add-on is out of range: reported, nothing written for it.
    for (const std::string& n : filesIn(dir)) fw::FolderItem(dir + "/" + n).Delete();
    BatchWindow& again = fileWindow(ean13(1) + "54321\r" + ean13(2) + "1\r", batch::CommaDelimited);
    runAndWait(again);
    EXPECT_EQ(filesIn(dir).size(), 1u);
    ASSERT_EQ(messages.size(), 1u) << shown();
    EXPECT_NE(messages.front().find("Addon length error - batch aborted"), std::string::npos) << shown();
}

// A record's document is its own whatever the records before it: the add-on's
// place, the main symbol's layout and the text come from the record's pass, not
// from what the record before left. The same records in the other order give
// the same files, byte for byte but for the time they were written.
TEST_F(BatchWindowRun, AddOnRecordsWriteTheSameInAnyOrder) {
    const struct Case {
        const char* codeType;
        std::vector<std::string> records;
    } cases[] = {
        {"EAN-13 + 5", {ean13(1) + "54321", ean13(2) + "10000", ean13(3) + "99999"}},
        {"ITF-14 + 6", {"15400141288763123456", "00012345678905000001", "10012345678902654321"}},
    };
    // A run may see the minute change: here each reading of the clock is a
    // minute on from the one before, and the files are compared but for the
    // time they were written.
    int minutes = 0;
    fw::hooks::now = [&minutes] {
        ++minutes;
        return fw::Date(2026, 3, 5, (9 + minutes / 60) % 24, minutes % 60);
    };
    auto undated = [](std::string bytes) {
        const size_t from = bytes.find("%%CreationDate:");
        EXPECT_NE(from, std::string::npos);
        if (from != std::string::npos) bytes.erase(from, bytes.find('\r', from) - from);
        return bytes;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeType);
        codeType(c.codeType, 0);
        auto run = [&](std::vector<std::string> records) {
            for (const std::string& n : filesIn(dir)) fw::FolderItem(dir + "/" + n).Delete();
            messages.clear();
            std::string file;
            for (const std::string& r : records) file += r + "\r";
            runAndWait(fileWindow(file, batch::CommaDelimited));
            EXPECT_TRUE(messages.empty()) << shown();
            std::map<std::string, std::string> written;
            for (const std::string& n : filesIn(dir)) written[n] = undated(contents(dir + "/" + n));
            BatchWindow::instance().Close();
            return written;
        };
        // The first run after the fixture's code-type load settles what the
        // load leaves to the windows (the narrow bar of the settings block):
        // the orders are compared in the runs after it.
        ASSERT_EQ(run(c.records).size(), c.records.size());
        const std::map<std::string, std::string> backward = run({c.records.rbegin(), c.records.rend()});
        const std::map<std::string, std::string> forward = run(c.records);
        ASSERT_EQ(backward.size(), forward.size());
        for (const auto& [name, bytes] : forward) {
            ASSERT_EQ(backward.count(name), 1u) << name;
            EXPECT_TRUE(backward.at(name) == bytes) << name << " differs with the records in the other order";
        }
    }
}

TEST_F(BatchWindowRun, SpacesAndBlankLinesAreAskedAboutAndFixed) {
    codeType("EAN-13", 0);
    BatchWindow& w = fileWindow("", batch::CommaDelimited);
    w.ImpDataField.setText(ean13(1) + "\r\r " + ean13(2) + "\r");
    w.RunButton.Push();
    ASSERT_TRUE(SpaceAndBlankLineCaution::exists());
    SpaceAndBlankLineCaution& c = SpaceAndBlankLineCaution::instance();
    EXPECT_TRUE(c.Both.visible());
    EXPECT_EQ(c.SpaceOnly.caption(), "Fix Spaces Only");
    c.Both.Push();
    vrxtest::waitUntil([&] { return !w.runActive(); });
    EXPECT_EQ(w.ImpDataField.text(), ean13(1) + "\r" + ean13(2));
    EXPECT_EQ(filesIn(dir).size(), 2u);
    EXPECT_TRUE(messages.empty()) << shown();
}

TEST_F(BatchWindowRun, ClosingTheCautionEndsTheRunWithoutFiles) {
    codeType("EAN-13", 0);
    BatchWindow& w = fileWindow("", batch::CommaDelimited);
    w.ImpDataField.setText(ean13(1) + "\r\r" + ean13(2));
    w.RunButton.Push();
    ASSERT_TRUE(SpaceAndBlankLineCaution::exists());
    // A second Run while this one waits changes nothing of it.
    EXPECT_FALSE(w.RunButton.enabled());
    const std::string source = w.run.GlobalSource_s;
    w.ImpDataField.setText("other");
    w.RunButton_Action();
    EXPECT_EQ(w.run.GlobalSource_s, source);
    SpaceAndBlankLineCaution::instance().Close();
    vrxtest::waitUntil([&] { return !w.runActive(); });
    EXPECT_FALSE(w.runActive());
    EXPECT_TRUE(w.RunButton.enabled());
    EXPECT_TRUE(filesIn(dir).empty());
}

TEST_F(BatchWindowRun, CancelAtRecord500LeavesExactly500WholeFiles) {
    codeType("EAN-13", 0);
    std::string csv;
    for (int64_t n = 1; n <= 1000; ++n) csv += ean13(n) + "\r";
    BatchWindow& w = fileWindow(csv, batch::CommaDelimited);
    // Cancel is pressed while record 500 is being made.
    fw::Timer watcher;
    watcher.setPeriod(0);
    watcher.Action = [&] {
        if (w.run.mProgressValue >= 499 && BatProgWindow::exists()) BatProgWindow::instance().CancelButton.Push();
    };
    watcher.setMode(fw::Timer::ModeMultiple);
    runAndWait(w);
    watcher.setMode(fw::Timer::ModeOff);
    const std::vector<std::string> names = filesIn(dir);
    EXPECT_EQ(names.size(), 500u);
    for (const std::string& n : names) EXPECT_EQ(fw::Right(n, 4), ".eps") << "a temporary file is left: " << n;
    ASSERT_EQ(messages.size(), 1u) << shown();
    EXPECT_EQ(messages.front(),
              "Batch cancelled after record 500 of 1000.\r500 documents were written to " + dir + ".");
    messages.clear();
    EXPECT_FALSE(w.run.cancelRequested);

    // A later run is not ended by that Cancel.
    for (const std::string& n : names) fw::FolderItem(dir + "/" + n).Delete();
    w.ImpDataField.setText(ean13(1) + "\r" + ean13(2));
    runAndWait(w);
    EXPECT_EQ(filesIn(dir).size(), 2u);
}

// A Cancel in a PDF run, with records in flight: the records handed over are
// put in place first, and the report counts what was written, each a whole PDF.
TEST_F(BatchWindowRun, CancelInAPdfRunLeavesTheRecordsItCountsWhole) {
    codeType("EAN-13", 0);
    const std::set<std::string> before = privateNames();
    std::string csv;
    for (int64_t n = 1; n <= 200; ++n) csv += ean13(n) + "\r";
    BatchWindow& w = fileWindow(csv, batch::CommaDelimited);
    w.ExpFileTypeMenu.setListIndex(3);
    fw::Timer watcher;
    watcher.setPeriod(0);
    watcher.Action = [&] {
        if (w.run.mProgressValue >= 20 && BatProgWindow::exists()) BatProgWindow::instance().CancelButton.Push();
    };
    watcher.setMode(fw::Timer::ModeMultiple);
    runAndWait(w);
    watcher.setMode(fw::Timer::ModeOff);
    const std::vector<std::string> names = filesIn(dir);
    const int64_t done = w.run.mProgressValue;
    EXPECT_GE(done, 20);
    EXPECT_LT(done, 200);
    EXPECT_EQ(int64_t(names.size()), done);
    for (const std::string& n : names) {
        const std::string pdf = contents(dir + "/" + n);
        EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << n;
        EXPECT_NE(pdf.find("%%EOF", pdf.size() > 8 ? pdf.size() - 8 : 0), std::string::npos) << n << " is not whole";
    }
    EXPECT_TRUE(fw::FolderItem(dir + "/EAN13," + ean13(done) + ".pdf").Exists()) << "the last record counted";
    EXPECT_FALSE(fw::FolderItem(dir + "/EAN13," + ean13(done + 1) + ".pdf").Exists()) << "one after it";
    ASSERT_EQ(messages.size(), 1u) << shown();
    EXPECT_EQ(messages.front(), "Batch cancelled after record " + std::to_string(done) + " of 200.\r" +
                                    std::to_string(done) + " documents were written to " + dir + ".");
    for (const std::string& name : privateNames()) EXPECT_EQ(before.count(name), 1u) << name << " was left behind";
}

TEST_F(BatchWindowRun, IncrementRunWritesItsRecordsAndTheDataList) {
    codeType("EAN-13", 0);
    CodeWindow::instance().DataField.setText("4006381333931");
    Module1::SaveList = "the open document's block";
    Module1::HasSavedFile = false;
    // "10" keeps the check digit's place, and auto-correct puts each record's in.
    autoCorrect();
    BatchWindow& w = BatchWindow::instance();
    w.IncRB.setValue(true);
    w.IncMenu.setListIndex(9);
    w.QtyField.setText("3");
    w.savedatafile.setValue(true);
    runAndWait(w);
    EXPECT_TRUE(messages.empty()) << shown();
    // The data list holds the counter's records as made, before correction.
    EXPECT_EQ(contents(dir + "/data.txt"), "4006381333941\r4006381333951\r4006381333961\r");
    EXPECT_EQ(filesIn(dir).size(), 4u);
    for (const std::string data : {"4006381333948", "4006381333955", "4006381333962"}) {
        bool found = false;
        for (const std::string& n : filesIn(dir))
            if (n.find(data.substr(0, 12)) != std::string::npos) {
                found = true;
                EXPECT_TRUE(hasBlock(contents(dir + "/" + n), data)) << n;
            }
        EXPECT_TRUE(found) << data;
    }
    for (const std::string& n : filesIn(dir))
        if (n.find("4006381333955") != std::string::npos)
            EXPECT_TRUE(vrxtest::decodeCheck(dir + "/" + n, "4006381333955", "EAN-13", 200));
    EXPECT_EQ(Module1::SaveList, "the open document's block");
    EXPECT_FALSE(Module1::HasSavedFile);
}

TEST_F(BatchWindowRun, ACounterThatCannotBeMadeEndsTheRunWithAMessage) {
    codeType("EAN-13", 0);
    CodeWindow::instance().DataField.setText("5");
    BatchWindow& w = BatchWindow::instance();
    w.IncRB.setValue(true);
    w.QtyField.setText("100");
    runAndWait(w);
    EXPECT_TRUE(filesIn(dir).empty());
    ASSERT_EQ(messages.size(), 1u) << shown();
    EXPECT_NE(messages.front().find("too few digits"), std::string::npos) << shown();
    EXPECT_EQ(w.Timer1.mode(), fw::Timer::ModeOff);
    EXPECT_FALSE(BatProgWindow::exists() && BatProgWindow::instance().visible());
}

TEST_F(BatchWindowRun, RunChecksRefuseBeforeAnyFolderIsAsked) {
    codeType("EAN-13", 0);
    BatchWindow& w = BatchWindow::instance();
    w.IncRB.setValue(true);
    w.QtyField.setText("2");
    struct Case {
        int64_t output;
        std::string dpi;
        bool refused;
    };
    for (const Case& c : std::vector<Case>{{1, "299", true},
                                           {2, "3001", true},
                                           {1, "", true},
                                           {1, "300", false},
                                           {2, "3000", false},
                                           {0, "5", false}}) {
        messages.clear();
        const size_t dialogs = fw::shownFileDialogs().size();
        w.ExpFileTypeMenu.setListIndex(c.output);
        w.DPIField.setText(c.dpi);
        w.IncMenu.setListIndex(9);
        if (c.refused) {
            w.RunButton.Push();
            EXPECT_FALSE(w.runActive());
            EXPECT_EQ(fw::shownFileDialogs().size(), dialogs);
            ASSERT_EQ(messages.size(), 1u) << shown();
            EXPECT_EQ(messages.front(), "D.P.I. must be between 300 and 3000");
        } else {
            runAndWait(w);
            EXPECT_EQ(fw::shownFileDialogs().size(), dialogs + 1);
        }
    }
    // Auto-correct with an increment below 10 is refused.
    messages.clear();
    Module1::Window2().VerifyMenu.setListIndex(1);
    w.IncMenu.setListIndex(4);
    w.RunButton.Push();
    EXPECT_FALSE(w.runActive());
    ASSERT_EQ(messages.size(), 1u) << shown();
    EXPECT_EQ(messages.front(), "You cannot use Auto-Correct unless the increment value is 10");
}

TEST_F(BatchWindowRun, TheFolderProbeLeavesTheUsersFilesAlone) {
    codeType("EAN-13", 0);
    ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(dir + "/Test"), "mine"));
    CodeWindow::instance().DataField.setText("4006381333931");
    autoCorrect();
    BatchWindow& w = BatchWindow::instance();
    w.IncRB.setValue(true);
    w.IncMenu.setListIndex(9);
    w.QtyField.setText("1");
    runAndWait(w);
    EXPECT_EQ(contents(dir + "/Test"), "mine");
    EXPECT_EQ(filesIn(dir).size(), 2u);
}

TEST_F(BatchWindowRun, ALatin1FileIsReadAndSaidSo) {
    codeType("Code 128", 1);
    BatchWindow& w = fileWindow("Caf\xE9\r\nABC\r\n", batch::CommaDelimited);
    EXPECT_EQ(w.ImpDataField.text(), "Caf\xC3\xA9\rABC");
    EXPECT_NE(w.EncodingText.text().find("Latin-1"), std::string::npos);
}

// A list too large to lay out and edit in the import field (a line of
// megabytes, hundreds of thousands of records) is kept whole for the run while
// the field shows its first records, each cut short. The run takes every record
// as imported or as the caution fixed it, and its report shows a record of
// megabytes cut short too.
TEST_F(BatchWindowRun, ListsTooLargeForTheFieldArePreviewedAndRunWhole) {
    codeType("Code 128", 1);
    const std::string line(10 << 20, 'A');
    {
        SCOPED_TRACE("a data file of one line of 10 MB");
        BatchWindow& w = fileWindow(line, batch::AutoDetect);
        EXPECT_TRUE(w.previewing());
        EXPECT_TRUE(w.ImpDataField.readOnly());
        EXPECT_EQ(w.records(), line);
        EXPECT_LT(w.ImpDataField.text().size(), 1000u);
        EXPECT_EQ(w.ImpDataField.text().rfind("The record (10.5 MB) is shown cut", 0), 0u) << w.ImpDataField.text();
        EXPECT_NE(w.ImpDataField.text().find("\r" + std::string(200, 'A') + "\xE2\x80\xA6 (10,485,760 characters)"),
                  std::string::npos);
        runAndWait(w);
        ASSERT_EQ(messages.size(), 1u) << shown().substr(0, 2000);
        EXPECT_LT(messages.front().size(), 1000u);
        EXPECT_NE(messages.front().find("The data has 10485760 characters"), std::string::npos) << messages.front();
        EXPECT_NE(messages.front().find("record 1 of 1, line 1 of the data file: AAAA"), std::string::npos)
            << messages.front();
        EXPECT_TRUE(filesIn(dir).empty());
    }
    {
        SCOPED_TRACE("a long record after a record with a space: the caution fixes the whole list");
        messages.clear();
        const std::string longRecord(20000, 'X');
        BatchWindow& w = fileWindow("ABC\r\n DEF\r\n" + longRecord + "\r\n", batch::CommaDelimited);
        ASSERT_TRUE(w.previewing());
        w.RunButton.Push();
        ASSERT_TRUE(SpaceAndBlankLineCaution::exists());
        EXPECT_EQ(SpaceAndBlankLineCaution::instance().SpaceOnly.caption(), "Fix Spaces");
        SpaceAndBlankLineCaution::instance().SpaceOnly.Push();
        vrxtest::waitUntil([&] { return !w.runActive(); });
        EXPECT_EQ(w.records(), "ABC\rDEF\r" + longRecord);
        EXPECT_TRUE(w.previewing());
        EXPECT_NE(w.ImpDataField.text().find("\rABC\rDEF\rXXX"), std::string::npos) << w.ImpDataField.text();
        EXPECT_EQ(filesIn(dir).size(), 2u);
        ASSERT_EQ(messages.size(), 1u) << shown();
        EXPECT_NE(messages.front().find("record 3 of 3, line 3 of the data file: XXX"), std::string::npos)
            << messages.front();
    }
    {
        SCOPED_TRACE("200,000 records");
        std::string file, list;
        for (int64_t n = 1; n <= 200000; ++n) {
            const std::string r = "R" + fw::Format(double(n), "000000");
            file += r + "\n";
            list += (n > 1 ? "\r" : "") + r;
        }
        BatchWindow& w = fileWindow(file, batch::AutoDetect);
        EXPECT_TRUE(w.previewing());
        EXPECT_EQ(w.records(), list);
        const std::string& shownText = w.ImpDataField.text();
        EXPECT_EQ(shownText.rfind("The first 1,000 of 200,000 records (1.6 MB) are shown", 0), 0u)
            << shownText.substr(0, 200);
        EXPECT_NE(shownText.find("\rR000001\rR000002\r"), std::string::npos);
        EXPECT_NE(shownText.find("\rR001000\r\xE2\x80\xA6"), std::string::npos);
        EXPECT_EQ(shownText.find("R001001"), std::string::npos);
        // A list that fits is the field's own again, to be edited.
        w.importBytes("ABC\nDEF\n");
        EXPECT_FALSE(w.previewing());
        EXPECT_FALSE(w.ImpDataField.readOnly());
        EXPECT_EQ(w.ImpDataField.text(), "ABC\rDEF");
        EXPECT_EQ(w.records(), "ABC\rDEF");
    }
}

// A data file just under the size limit is read at a few times its size: laid
// out whole in the field, a byte of the file took about a hundred.
TEST_F(BatchWindowRun, ASixtyMegabyteFileImportsAtAFewTimesItsSize) {
    codeType("EAN-13", 0);
    std::string file;
    const size_t lines = 4000000;  // 15 bytes each: 60 MB
    file.reserve(lines * 15);
    std::vector<std::string> some;
    for (int64_t n = 0; n < 1000; ++n) some.push_back(ean13(n) + "\r\n");
    for (size_t n = 0; n < lines; ++n) file += some[n % some.size()];
    const size_t size = file.size();
    BatchWindow::ShowFromMenu();
    BatchWindow& w = BatchWindow::instance();
    w.filetypemenu.setListIndex(batch::AutoDetect);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    w.importBytes(std::move(file));
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(w.filetypemenu.listIndex(), batch::CommaDelimited);
    EXPECT_TRUE(w.previewing());
    EXPECT_EQ(w.records().size(), size - lines - 1);
    EXPECT_EQ(batch::recordCount(w.records()), int64_t(lines));
    EXPECT_EQ(w.ImpDataField.text().rfind("The first 1,000 of 4,000,000 records (56.0 MB)", 0), 0u);
#if !defined(__SANITIZE_ADDRESS__)
    const double grewBy = double(after.ru_maxrss - before.ru_maxrss) * 1024;
    EXPECT_LT(grewBy, 6.0 * double(size)) << "the import took " << grewBy / double(size) << " bytes a byte";
#endif
}

// Files that are no batch data file are refused with their reason, and the
// field is emptied: one over the size limit names the limit, and random bytes
// are no text file.
TEST_F(BatchWindowRun, FilesThatAreNoDataFilesAreRefusedWithTheirReason) {
    codeType("EAN-13", 0);
    std::mt19937 random(72);
    std::string noise(100000, '\0');
    for (char& c : noise) c = char(random() & 0xFF);
    const struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"a file over the limit", std::string((size_t(64) << 20) + 1, '1'), "larger than 64 MB"},
        {"random bytes", noise, "not a text file: it holds the character U+0000"},
    };
    const std::string path = dir + "/data.txt";
    fw::setFileChooser([&](const fw::FileDialogRequest& r) -> std::optional<fw::FolderItem> {
        if (r.kind == fw::FileDialogRequest::Kind::Open) return fw::FolderItem(path);
        return std::nullopt;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(path), c.bytes));
        BatchWindow& w = fileWindow("1234\r5678", batch::CommaDelimited);
        ASSERT_EQ(w.ImpDataField.text(), "1234\r5678");
        w.ImportButton.Push();
        ASSERT_EQ(messages.size(), 1u) << shown();
        EXPECT_EQ(messages.front().rfind("File Input Problem\r", 0), 0u) << messages.front();
        EXPECT_NE(messages.front().find(c.says), std::string::npos) << messages.front();
        EXPECT_EQ(w.ImpDataField.text(), "");
        EXPECT_EQ(w.records(), "");
    }
}

// A file that Auto-Detect cannot classify imports nothing, and the window says
// why instead of leaving an empty list; the menu stays on Auto-Detect.
TEST_F(BatchWindowRun, AFileOfNoDetectedTypeSaysSo) {
    codeType("EAN-13", 0);
    BatchWindow& w = fileWindow(ean13(1) + ",one\r\n\r\n" + ean13(2) + ",two\r\n", batch::AutoDetect);
    EXPECT_EQ(w.ImpDataField.text(), "");
    EXPECT_EQ(w.filetypemenu.listIndex(), batch::AutoDetect);
    ASSERT_EQ(messages.size(), 1u) << shown();
    EXPECT_EQ(messages.front(), batch::kTypeNotDetected);
}

// A name that many records give is told once, with how many gave it and the
// first and last names they were saved under; a thousand names given twice
// are told by their first ten and a count. The files are named as ever.
TEST_F(BatchWindowRun, RecordsThatShareANameAreToldOnceEach) {
    codeType("Code 128", 1);
    struct Case {
        const char* what;
        int64_t records;
        std::function<std::string(int64_t)> name;
        std::vector<std::string> said;  // the report's lines after the documents' line
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"two thousand of one name",
         2000,
         [](int64_t) { return std::string("label"); },
         {"2,000 records are named \"label.eps\"; they were saved as \"label.eps\" to \"label (2000).eps\"."},
         {"label.eps", "label (2).eps", "label (1000).eps", "label (2000).eps"}},
        {"a thousand names twice each",
         2000,
         [](int64_t n) { return "label " + fw::StrInteger((n - 1) % 1000); },
         {"Two records are named \"label 0.eps\"; one was saved as \"label 0 (2).eps\".",
          "Two records are named \"label 1.eps\"; one was saved as \"label 1 (2).eps\".",
          "Two records are named \"label 2.eps\"; one was saved as \"label 2 (2).eps\".",
          "Two records are named \"label 3.eps\"; one was saved as \"label 3 (2).eps\".",
          "Two records are named \"label 4.eps\"; one was saved as \"label 4 (2).eps\".",
          "Two records are named \"label 5.eps\"; one was saved as \"label 5 (2).eps\".",
          "Two records are named \"label 6.eps\"; one was saved as \"label 6 (2).eps\".",
          "Two records are named \"label 7.eps\"; one was saved as \"label 7 (2).eps\".",
          "Two records are named \"label 8.eps\"; one was saved as \"label 8 (2).eps\".",
          "Two records are named \"label 9.eps\"; one was saved as \"label 9 (2).eps\".",
          "990 more names were given to more than one record, each numbered so."},
         {"label 0.eps", "label 0 (2).eps", "label 999 (2).eps"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& n : filesIn(dir)) fw::FolderItem(dir + "/" + n).Delete();
        reports.clear();
        std::string tab;
        for (int64_t n = 1; n <= c.records; ++n) tab += "VRX-" + fw::StrInteger(n) + "\t" + c.name(n) + "\r";
        BatchWindow& w = fileWindow(tab, batch::MultiTab);
        w.FNamePopup.setListIndex(2);
        runAndWait(w);
        EXPECT_TRUE(messages.empty()) << shown();
        ASSERT_EQ(reports.size(), 1u);
        std::vector<std::string> lines = fw::SplitB(reports.front(), "\r");
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.at(1), fw::StrInteger(c.records) + " documents were written to " + dir + ".");
        lines.erase(lines.begin(), lines.begin() + 2);
        EXPECT_EQ(lines, c.said);
        EXPECT_EQ(int64_t(filesIn(dir).size()), c.records);
        for (const std::string& f : c.files) EXPECT_TRUE(fw::FolderItem(dir + "/" + f).Exists()) << f;
        BatchWindow::instance().Close();
    }
}

// The names a run writes: a repeat takes the next number kept for its name,
// letter case ignored, passing over a number another name has taken; the
// thirty-thousandth repeat of a name costs what the second did.
TEST(OutputNames, ARepeatTakesTheNextNumberKeptForItsName) {
    batch::OutputNames names;
    const std::vector<std::pair<std::string, std::string>> given = {
        {"label", "label.eps"},         {"label", "label (2).eps"},
        {"Label", "Label (3).eps"},     {"label (2)", "label (2) (2).eps"},
        {"label (4)", "label (4).eps"}, {"label", "label (5).eps"},
    };
    for (const auto& [stem, expected] : given) {
        const std::string chosen = names.choose(stem, ".eps");
        EXPECT_EQ(chosen, expected) << stem;
        names.keep(chosen, stem, ".eps");
    }
    ASSERT_EQ(names.repeats().size(), 2u);
    EXPECT_EQ(names.repeats().at(0).first, "label.eps");
    EXPECT_EQ(names.repeats().at(0).last, "label (5).eps");
    EXPECT_EQ(names.repeats().at(0).records, 4);
    EXPECT_EQ(names.repeats().at(1).records, 2);

    const auto began = std::chrono::steady_clock::now();
    batch::OutputNames many;
    for (int n = 1; n <= 30000; ++n) many.keep(many.choose("same", ".eps"), "same", ".eps");
    EXPECT_EQ(many.choose("same", ".eps"), "same (30001).eps");
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_LT(took, 5.0) << "numbering thirty thousand repeats took " << took << " s: each searched every number";
}

// A run makes its records from a design of its own: the design the windows
// show is never the record's while the run writes (its data, the pass drawn
// last, the batch settings the planners read), what the user changes
// meanwhile stays the user's and reaches no record, and what the user
// exports meanwhile is the user's design.
TEST_F(BatchWindowRun, TheRecordsAreValuesOfTheirOwn) {
    codeType("Code 128", 1);
    CodeWindow::instance().DataField.setText("USER1");
    Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
    std::string tab;
    for (int64_t n = 1; n <= 400; ++n) tab += "VRX-" + fw::StrInteger(n) + "\tr" + fw::StrInteger(n) + "\r";
    BatchWindow& w = fileWindow(tab, batch::MultiTab);
    w.FNamePopup.setListIndex(2);
    const std::string exported = dir + "/../user-export.jpg";
    fw::setFileChooser([&](const fw::FileDialogRequest& r) -> std::optional<fw::FolderItem> {
        if (r.kind == fw::FileDialogRequest::Kind::Folder) return fw::FolderItem(dir);
        return fw::FolderItem(exported);
    });
    int looks = 0;
    bool changed = false;
    std::string seen;
    fw::Timer watcher;
    watcher.setPeriod(0);
    watcher.Action = [&] {
        if (!w.runActive() || w.run.mProgressValue < 5) return;
        ++looks;
        if (seen.size() > 300) seen.resize(300);  // the first of them says enough
        if (state::theDesign.shown.DataField_prf != (changed ? "CHANGED" : "USER1"))
            seen += "the data field's value was " + state::theDesign.shown.DataField_prf + "; ";
        if (BatchWindowSnapshot::BatchProcessing) seen += "the windows' planners read the run; ";
        // The user's, before the change, then once it was drawn the change's.
        const std::string& drawn = Drawing::drawnPass().data;
        if (drawn != "USER1" && !(changed && drawn == "CHANGED")) seen += "the pass drawn last was " + drawn + "; ";
        // File > Export > JPG..., its settings taken as they are.
        if (looks == 3) {
            APP::_FileJPEG_Action();
            jpegWindow::instance().okButton.Push();
        }
        if (looks == 5) {
            // The user goes on working: a new magnification, new data (not drawn yet).
            changed = true;
            Module1::mag = 150;
            CodeWindow::instance().DataField.setText("CHANGED");
        }
    };
    watcher.setMode(fw::Timer::ModeMultiple);
    runAndWait(w);
    watcher.setMode(fw::Timer::ModeOff);
    // An export asked for while a pass draws is written once it is drawn,
    // which may be after the run's last record.
    vrxtest::waitUntil([] { return !ui::CommandWaitsForAPass(); });
    EXPECT_GT(looks, 5) << "the run was over too soon to look at it";
    EXPECT_EQ(seen, "");
    EXPECT_TRUE(vrxtest::decodeCheck(exported, "USER1", "Code128", 300)) << shown();
    // Every record from the design taken at Run: its data, and 100 %.
    ASSERT_EQ(filesIn(dir).size(), 400u);
    for (const int64_t n : {1, 400}) {
        const std::string file = contents(dir + "/r" + fw::StrInteger(n) + ".eps");
        EXPECT_TRUE(hasBlock(file, "VRX-" + fw::StrInteger(n))) << n;
        std::string problem;
        const auto block = document::checkedSettingsBlock(file, problem);
        ASSERT_TRUE(block.has_value()) << problem;
        EXPECT_EQ(document::settingsValues(*block).at(4), "100") << n << ": the magnification set during the run";
    }
    // What the user changed stays: the windows show it after the run.
    EXPECT_EQ(CodeWindow::instance().DataField.text(), "CHANGED");
    EXPECT_DOUBLE_EQ(Module1::mag, 150);
}

}  // namespace
