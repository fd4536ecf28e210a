// Every writer of the program through each shape of the user's own symbolic
// links: a folder reached through a link of one part, of several parts, of "."
// or "..", a chain, a home or config folder that is a link, a link where a new
// file goes that leads to no file yet, and a loop of links. Each write lands in
// the folder the links lead to and leaves the links as they were, or, for the
// loop, is refused with a reason and writes nothing. (Another user's links are
// refused: tests/framework/files_test.cpp and the e2e outputs test.)

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/APP.h"
#include "batch/LindqvelOrders.h"
#include "document/RecentFiles.h"
#include "document/SaveDocument.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/window.h"
#include "output/EPSModule.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "support/save_dialogs.h"
#include "support/wait.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/LindqvelWindow.h"

namespace fs = std::filesystem;

namespace {

// Where a shape points a writer and where its files must land.
struct Place {
    Place(fs::path f, fs::path l, fs::path h = {}, fs::path r = {})
        : folder(std::move(f)), lands(std::move(l)), home(std::move(h)), realHome(std::move(r)) {}
    fs::path folder;       // as the user names it, links and all
    fs::path lands;        // the real folder the links lead to; empty when the write must be refused
    fs::path home;         // the home folder to use, when the shape is about it
    fs::path realHome;     // where that home really is
    std::string madeName;  // the file a link at the writer's name leads to ("" for none)
};

// Folders and links under `root` (an empty folder of the test's); `file` is
// the name the writer writes in the folder `sub` of the place, for the link
// that stands where a new file goes.
struct Shape {
    const char* what;
    std::function<Place(const fs::path& root, const std::string& file, const fs::path& sub)> make;
};

void link(const fs::path& text, const fs::path& at) { fs::create_symlink(text, at); }

const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all =
        {
            {"a link of one part",
             [](const fs::path& r, const std::string&, const fs::path&) {
        link("real", r / "lnk");
        return Place{r / "lnk", r / "real"};
             }},
            {"an absolute link",
             [](const fs::path& r, const std::string&, const fs::path&) {
        link(r / "real", r / "lnk");
        return Place{r / "lnk", r / "real"};
             }},
                                    {"a chain of two",
                                     [](const fs::path& r, const std::string&, const fs::path&) {
        link("lnk2", r / "lnk");
        link("real", r / "lnk2");
        return Place{r / "lnk", r / "real"};
                                     }},
        {"a link of \".\"",
         [](const fs::path& r, const std::string&, const fs::path&) {
        link(".", r / "real" / "here");
        return Place{r / "real" / "here", r / "real"};
         }},
        {"a link of \"..\"",
         [](const fs::path& r, const std::string&, const fs::path&) {
        fs::create_directories(r / "real" / "sub");
        link("..", r / "real" / "sub" / "up");
        return Place{r / "real" / "sub" / "up", r / "real"};
         }},
        {"a link of \"../real\"",
         [](const fs::path& r, const std::string&, const fs::path&) {
        fs::create_directories(r / "side");
        link("../real", r / "side" / "lnk");
        return Place{r / "side" / "lnk", r / "real"};
         }},
        {"a link of \"a/b\"",
         [](const fs::path& r, const std::string&, const fs::path&) {
        fs::create_directories(r / "a" / "b");
        link("a/b", r / "lnk");
        return Place{r / "lnk", r / "a" / "b"};
         }},
        {"a link to a link to the folder",
         [](const fs::path& r, const std::string&, const fs::path&) {
        link(r / "mid", r / "lnk");
        link("real", r / "mid");
        return Place{r / "lnk", r / "real"};
         }},
        {"the home folder a link",
         [](const fs::path& r, const std::string&, const fs::path&) {
        fs::create_directories(r / "home" / "Documents");
        link("home", r / "homelink");
        return Place{r / "homelink" / "Documents", r / "home" / "Documents", r / "homelink", r / "home"};
         }},
        {"XDG_CONFIG_HOME a link",
         [](const fs::path& r, const std::string&, const fs::path&) {
        fs::create_directories(r / "dotfiles" / "config");
        link("dotfiles/config", r / "cfglink");
        return Place{r / "cfglink", r / "dotfiles" / "config"};
         }},
        {"a link where the new file goes, to no file yet",
         [](const fs::path& r, const std::string& file, const fs::path& sub) {
        Place p{r / "real", r / "real"};
        if (!file.empty()) {
            p.madeName = "made-" + file;
            link(p.madeName, r / "real" / sub / file);
        }
        return p;
         }},
        {"a loop of links",
         [](const fs::path& r, const std::string&, const fs::path&) {
        link("loop2", r / "loop1");
        link("loop1", r / "loop2");
        return Place{r / "loop1", {}};
         }},
        };
    return all;
}

// A writer: where it writes (a folder it is given, or the preferences folder),
// the name it writes there ("" when that is not known beforehand), and
// whether its refusal gives the reason (the windows' choices of a folder
// cannot name a loop, and say only that the place cannot be used).
struct Writer {
    const char* what;
    bool prefsFolder;
    std::string file;
    bool tellsWhy;
    // Writes into `folder` (a folder writer's; `root` holds the case's
    // folders); returns what it said: its reply or messages.
    std::function<std::string(const fs::path& folder, const fs::path& root)> write;
};

std::vector<std::string> gShown;

std::string shown() {
    std::string all;
    for (const std::string& m : gShown) all += "[" + m + "]";
    return all;
}

// One scripted event, served in this process as the script server serves it.
std::string script(const std::string& line) {
    std::string why;
    const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), "/", &why);
    if (!event) return "<" + why + ">";
    return AEModule::myServeMessage(AEModule::myWriteMessage(*event)).text;
}

std::string quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

std::string saveAs(const fs::path& folder, const fs::path&) {
    vrxtest::answerSaveDialogs([&](const std::string&, const std::string&) {
        return std::optional<fw::FolderItem>(fw::FolderItem(folder / "as.eps"));
    });
    Module1::SaveAsSelected = true;
    EPSModule::myEPSsave(1, EPSModule::ExportKind::EPS);
    Module1::SaveAsSelected = false;
    fw::setFileChooser(nullptr);
    return shown();
}

std::string batchRun(const fs::path& folder, const fs::path&) {
    fw::setFileChooser([&](const fw::FileDialogRequest& r) -> std::optional<fw::FolderItem> {
        if (r.kind != fw::FileDialogRequest::Kind::Folder) return std::nullopt;
        return fw::FolderItem(folder);
    });
    BatchWindow::ShowFromMenu();
    BatchWindow& w = BatchWindow::instance();
    w.filetypemenu.setListIndex(0);
    w.importBytes("4006381333931\r");
    w.RunButton.Push();
    vrxtest::waitUntil([&] { return !w.runActive(); });
    w.Close();
    fw::setFileChooser(nullptr);
    return shown();
}

std::string orderRun(const fs::path& folder, const fs::path& root) {
    // The constants document sits outside the links: only the orders folder is reached through them.
    const fs::path constants = root / "Constants";
    LindqvelOrders::theOrdersFolder = fw::FolderItem(folder);
    LindqvelOrders::theConstantsFolder = fw::FolderItem(constants);
    std::ofstream(folder / "order.txt", std::ios::binary) << "ER\t100\t4006381333931\t\t15\t25.93\t0\tone\t\tTrue\r";
    LindqvelWindow& w = LindqvelWindow::instance();
    w.ListButton.Push();
    for (size_t i = 0; i < w.LindqvelFileType.size(); ++i) w.LindqvelFileType[i] = "E";
    w.ProcessButton.Push();
    w.Close();
    return shown();
}

const std::vector<Writer>& writers() {
    static const std::vector<Writer> all =
        {
            {"save", false, "x.eps", true,
             [](const fs::path& f, const fs::path&) { return script("save " + quoted(f / "x.eps")); }},
            {"Save As", false, "as.eps", false, saveAs},
            {"JPEG", false, "x.jpg", true,
             [](const fs::path& f, const fs::path&) { return script("jpeg " + quoted(f / "x.jpg")); }},
            {"TIFF", false, "x.tif", true,
             [](const fs::path& f, const fs::path&) { return script("tiff " + quoted(f / "x.tif")); }},
            {"PDF", false, "x.pdf", true,
             [](const fs::path& f, const fs::path&) { return script("pdf " + quoted(f / "x.pdf")); }},
            {"a batch output folder", false, "EAN13,4006381333931.eps", false, batchRun},
            {"an order-file output", false, "one.eps", false, orderRun},
            {"prefs at quit", true, "VRX4.8 Prefs", true,
             [](const fs::path&, const fs::path&) {
        APP::SavePrefs("Prefs", "", "App", "Quit");
        return shown();
             }},
            {"recent files", true, "VRX4RecentFiles.plist", false,
             [](const fs::path&, const fs::path&) {
        APP::ManageRecents("/nowhere/label.eps");
        return shown();
             }},
                                     {"the error log", true, "", false,
                                      [](const fs::path&, const fs::path&) {
        APP::SavePrefs("Exception", "<Stack></STACK>", "Test", "App");
        return shown();
                                      }},
        };
    return all;
}

// The regular files under `root`, relative to it (links are not followed).
std::vector<std::string> filesUnder(const fs::path& root) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (fs::is_regular_file(e.symlink_status())) names.push_back(fs::relative(e.path(), root).string());
    return names;
}

std::vector<fs::path> linksUnder(const fs::path& root) {
    std::vector<fs::path> links;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (fs::is_symlink(e.symlink_status())) links.push_back(e.path());
    return links;
}

class WritersThroughLinks : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog& d) {
            gShown.push_back(d.message);
            return fw::MessageDialog::Button::Action;
        });
        APP::OpenZero();
        ASSERT_TRUE(AEModule::ChangeCodeType("EAN-13"));
        ASSERT_EQ(script("set pCdt 4006381333931"), "True");
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::setFileChooser(nullptr);
        fw::destroyAllWindows();
        gShown.clear();
    }
};

TEST_P(WritersThroughLinks, LandWhereTheLinksLeadOrSayWhy) {
    const Writer& writer = writers().at(GetParam());
    const std::string home = std::getenv("HOME"), config = std::getenv("XDG_CONFIG_HOME");
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(std::string(writer.what) + " through " + shape.what);
        const fs::path root = vrxtest::scratchDir("links");
        fs::create_directories(root / "real");
        fs::create_directories(root / "real" / "VRX");
        fs::create_directories(root / "Constants");
        ASSERT_TRUE(AEModule::ChangeSave((root / "Constants" / "ER,Hel.eps").string()));
        const Place place = shape.make(root, writer.file, writer.prefsFolder ? "VRX" : "");
        // The preferences folder is the place's folder: XDG_CONFIG_HOME, or
        // the home folder's .config when the place is about the home.
        fs::path lands = place.lands;
        if (writer.prefsFolder) {
            if (!place.home.empty()) {
                setenv("HOME", place.home.c_str(), 1);
                unsetenv("XDG_CONFIG_HOME");
                lands = place.realHome / ".config" / "VRX";
            } else {
                setenv("XDG_CONFIG_HOME", place.folder.c_str(), 1);
                if (!lands.empty()) lands /= "VRX";
            }
        } else if (!place.home.empty()) {
            setenv("HOME", place.home.c_str(), 1);
        }
        const std::vector<fs::path> links = linksUnder(root);
        const std::vector<std::string> before = filesUnder(root);
        gShown.clear();
        const std::string said = writer.write(place.folder, root);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);

        for (const fs::path& l : links) EXPECT_TRUE(fs::is_symlink(l)) << l << " stays a link";
        if (lands.empty()) {
            EXPECT_EQ(filesUnder(root), before) << "nothing is written";
            if (writer.tellsWhy) EXPECT_NE(said.find("loop"), std::string::npos) << said;
            continue;
        }
        if (writer.file.empty()) {
            bool found = false;
            for (const auto& e : fs::directory_iterator(lands))
                found = found || (e.is_regular_file() && e.path().filename().string().rfind("Error Log ", 0) == 0);
            EXPECT_TRUE(found) << "no error log in " << lands;
            continue;
        }
        const std::string name = place.madeName.empty() ? writer.file : place.madeName;
        EXPECT_TRUE(fs::is_regular_file(lands / name))
            << (lands / name) << " said " << said << " wrote " << ::testing::PrintToString(filesUnder(root));
        std::error_code ec;
        EXPECT_GT(fs::file_size(lands / name, ec), 0u);
        if (!writer.prefsFolder && !writer.file.empty()) EXPECT_EQ(said.find("False"), std::string::npos) << said;
    }
}

INSTANTIATE_TEST_SUITE_P(EachWriter, WritersThroughLinks, ::testing::Range<size_t>(0, 10),
                         [](const ::testing::TestParamInfo<size_t>& i) {
    std::string n;
    for (char c : std::string(writers().at(i.param).what))
        if (std::isalnum(static_cast<unsigned char>(c))) n += c;
    return n;
});

}  // namespace
