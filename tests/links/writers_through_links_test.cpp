// Every writer of the program through each shape of the user's own symbolic
// links: a folder reached through a link of one part, of several parts, of "."
// or "..", a chain, a home or config folder that is a link, a link where a new
// file goes that leads to no file yet, and a loop of links. Each write lands in
// the folder the links lead to and leaves the links as they were, or, for the
// loop, is refused with a reason and writes nothing. (Another user's links are
// refused: tests/framework/files_test.cpp and the e2e outputs test.)

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "batch/LindqvelOrders.h"
#include "document/RecentFiles.h"
#include "document/SaveDocument.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/localmessage.h"
#include "framework/window.h"
#include "output/EPSModule.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "support/other_user.h"
#include "support/save_dialogs.h"
#include "support/wait.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/LindqvelWindow.h"
#include "update/UpdateModule.h"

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

// --- another user's links ---
//
// One rule wherever a link sits: a link is followed when it belongs to the user
// or to root, and another user's link is refused, with a reason that names the
// link and its owner. Only root can give a link to another account, so these
// cases run as root and skip elsewhere.

namespace {

constexpr uid_t kTheUser = 4242;  // the user the rule is judged for, where the table simulates one

// Where another account may leave a link for the user to write through.
struct LinkPlace {
    const char* what;
    fs::path folder;  // relative to the case's root
    uid_t owner;      // 0 root, kOtherUser, or the user
    mode_t mode;
};

// The places under `root`, the folders on the way made as the table has them.
std::vector<LinkPlace> linkPlaces(uid_t self) {
    return {
        {"a folder of root's open to all, not sticky", "open777", 0, 0777},
        {"a sticky folder open to all", "sticky", 0, 01777},
        {"another user's 0777 folder inside a sticky folder", "sticky/o777", vrxtest::kOtherUser, 0777},
        {"another user's 0755 folder inside a sticky folder", "sticky/o755", vrxtest::kOtherUser, 0755},
        {"the user's own folder", "own", self, 0755},
    };
}

void makeFolder(const fs::path& p, uid_t owner, mode_t mode) {
    fs::create_directories(p);
    ASSERT_EQ(::chown(p.c_str(), owner, owner == 0 ? 0 : vrxtest::kOtherGroup), 0);
    ASSERT_EQ(::chmod(p.c_str(), mode), 0);
}

void makeLink(const fs::path& text, const fs::path& at, uid_t owner) {
    fs::create_symlink(text, at);
    ASSERT_EQ(::lchown(at.c_str(), owner, owner == 0 ? 0 : vrxtest::kOtherGroup), 0);
}

// The user's private folder with one file in it, both the user's.
fs::path makePrivate(const fs::path& root, uid_t self) {
    const fs::path priv = root / "private";
    makeFolder(priv, self, 0700);
    std::ofstream(priv / "secret.eps", std::ios::binary) << "SECRET";
    EXPECT_EQ(::chown((priv / "secret.eps").c_str(), self, self == 0 ? 0 : vrxtest::kOtherGroup), 0);
    return priv;
}

std::string contents(const fs::path& p) { return fw::ReadWholeFile(fw::FolderItem(p)).value_or("<gone>"); }

// What a link leads to: the user's private folder, the user's file, a name there that is not taken.
enum class Leads { Folder, File, Missing };

struct TableCase {
    std::string what;
    fs::path write;  // the path the writer is given
    fs::path lands;  // where the bytes go when the link is followed
};

// Every place × owner × target: the link is made, and the path a writer would
// be handed is returned with where a followed link takes it.
std::vector<TableCase> plantEvery(const fs::path& root, uid_t self, const std::vector<uid_t>& owners) {
    const fs::path priv = makePrivate(root, self);
    makeFolder(root / "sticky", 0, 01777);
    std::vector<TableCase> cases;
    int n = 0;
    for (const LinkPlace& place : linkPlaces(self)) {
        const fs::path folder = root / place.folder;
        makeFolder(folder, place.owner, place.mode);
        for (const uid_t owner : owners) {
            for (const Leads leads : {Leads::Folder, Leads::File, Leads::Missing}) {
                const fs::path at = folder / ("l" + std::to_string(++n));
                const std::string who = owner == self ? "the user's" : owner == 0 ? "root's" : "another user's";
                TableCase c;
                switch (leads) {
                    case Leads::Folder:
                        makeLink(priv, at, owner);
                        c = {who + " folder link in " + place.what, at / "x.eps", priv / "x.eps"};
                        break;
                    case Leads::File:
                        makeLink(priv / "secret.eps", at, owner);
                        c = {who + " file link in " + place.what, at, priv / "secret.eps"};
                        break;
                    case Leads::Missing:
                        makeLink(priv / ("new" + std::to_string(n) + ".eps"), at, owner);
                        c = {who + " link to a name not taken in " + place.what, at,
                             priv / ("new" + std::to_string(n) + ".eps")};
                        break;
                }
                cases.push_back(c);
            }
        }
    }
    return cases;
}

bool isOthers(const std::string& what) { return what.rfind("another user's", 0) == 0; }

}  // namespace

// The rule as a table, judged for a user of its own: each place a link can
// sit, each owner, each kind of target.
TEST(OtherUsersLinks, FollowedOnlyWhenTheUsersOrRootsWhereverTheySit) {
    if (!vrxtest::canBecomeOtherUser()) GTEST_SKIP() << vrxtest::kNeedsRoot;
    const fs::path root = vrxtest::scratchDir("others-table");
    const auto cases = plantEvery(root, kTheUser, {kTheUser, 0, vrxtest::kOtherUser});
    ASSERT_EQ(cases.size(), 45u);
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        const auto lands = fw::ResolveWriteTarget(fw::FolderItem(c.write), &why, unsigned(kTheUser));
        if (isOthers(c.what)) {
            EXPECT_FALSE(lands.has_value()) << *lands;
            // The reason names the link and its owner.
            const fs::path link = c.write.filename() == "x.eps" ? c.write.parent_path() : c.write;
            EXPECT_NE(why.find(link.string()), std::string::npos) << why;
            EXPECT_NE(why.find("another user (nobody, user 65534)"), std::string::npos) << why;
        } else {
            ASSERT_TRUE(lands.has_value()) << why;
            EXPECT_EQ(*lands, c.lands);
        }
    }
}

// The same table through the real writer, as the running user (root, whose
// own links these are): every link of another user's is refused and the
// user's files stay as they were; root's lead where they lead.
TEST(OtherUsersLinks, AWriteThroughAnotherUsersLinkChangesNothing) {
    if (!vrxtest::canBecomeOtherUser()) GTEST_SKIP() << vrxtest::kNeedsRoot;
    const fs::path root = vrxtest::scratchDir("others-writes");
    const auto cases = plantEvery(root, ::geteuid(), {::geteuid(), vrxtest::kOtherUser});
    const fs::path priv = root / "private";
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> before = filesUnder(priv);
        std::string why;
        const bool wrote = fw::WriteFileAtomic(fw::FolderItem(c.write), "NEW", &why);
        if (isOthers(c.what)) {
            EXPECT_FALSE(wrote);
            EXPECT_NE(why.find("another user"), std::string::npos) << why;
            EXPECT_EQ(filesUnder(priv), before);
            EXPECT_EQ(contents(priv / "secret.eps"), "SECRET");
        } else {
            EXPECT_TRUE(wrote) << why;
            EXPECT_EQ(contents(c.lands), "NEW");
            ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(priv / "secret.eps"), "SECRET"));
        }
        EXPECT_TRUE(fs::is_symlink(c.write.filename() == "x.eps" ? c.write.parent_path() : c.write));
    }
}

// The program's own writers, given a folder through another user's link in
// each shared place: nothing lands in the user's folder, and the scripted
// writers say why.
TEST_F(WritersThroughLinks, AnotherUsersFolderLinkIsRefusedByEveryWriter) {
    if (!vrxtest::canBecomeOtherUser()) GTEST_SKIP() << vrxtest::kNeedsRoot;
    const fs::path root = vrxtest::scratchDir("others-writers");
    const fs::path priv = makePrivate(root, ::geteuid());
    makeFolder(root / "sticky", 0, 01777);
    for (const LinkPlace& place : linkPlaces(::geteuid())) {
        makeFolder(root / place.folder, place.owner, place.mode);
        const fs::path link = root / place.folder / "dl";
        makeLink(priv, link, vrxtest::kOtherUser);
        for (const Writer& writer : writers()) {
            // The order run's own set-up writes its order file into the folder.
            if (writer.prefsFolder || writer.file.empty() || writer.write == nullptr ||
                std::string(writer.what) == "an order-file output")
                continue;
            SCOPED_TRACE(std::string(writer.what) + " in " + place.what);
            gShown.clear();
            const std::string said = writer.write(link, root);
            EXPECT_EQ(filesUnder(priv), std::vector<std::string>{"secret.eps"}) << said;
            EXPECT_EQ(contents(priv / "secret.eps"), "SECRET");
            if (writer.tellsWhy) {
                EXPECT_NE(said.find(link.string()), std::string::npos) << said;
                EXPECT_NE(said.find("another user"), std::string::npos) << said;
            }
        }
    }
}

// Another user swaps a folder of theirs for a link to the user's private
// folder and back, a few milliseconds each way, while the user saves into it:
// the walk judges the folder it opened and writes there, so no save ever lands
// in the user's folder, and the user's file of the same name stays.
TEST(OtherUsersLinks, ASwapRacingTheSavesNeverReachesTheUsersFolder) {
    if (!vrxtest::canBecomeOtherUser()) GTEST_SKIP() << vrxtest::kNeedsRoot;
    const fs::path root = vrxtest::scratchDir("others-race");
    const fs::path priv = makePrivate(root, ::geteuid());
    const fs::path shared = root / "shared";
    makeFolder(shared, 0, 01777);
    makeFolder(shared / "rd", vrxtest::kOtherUser, 0777);
    std::ofstream(shared / "rd" / "secret.eps", std::ios::binary) << "THEIRS";
    ASSERT_EQ(::chown((shared / "rd" / "secret.eps").c_str(), vrxtest::kOtherUser, vrxtest::kOtherGroup), 0);
    makeLink(priv, shared / "swap", vrxtest::kOtherUser);
    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        std::mt19937 random(2026);
        while (!stop) {
            if (::renameat2(AT_FDCWD, (shared / "rd").c_str(), AT_FDCWD, (shared / "swap").c_str(), RENAME_EXCHANGE) ==
                0)
                ++swaps;
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        }
    });
    // The saves go on until the swapper has swapped often and the saves have
    // both landed and been refused: a fast machine ends 400 saves before the
    // swapper has slept a dozen times, a busy one may starve either side.
    int landed = 0, refused = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    for (int i = 0; i < 400 || ((swaps.load() <= 10 || landed == 0 || refused == 0) &&
                                std::chrono::steady_clock::now() < deadline);
         ++i) {
        const std::string name = i % 2 ? "secret.eps" : "x" + std::to_string(i) + ".eps";
        std::string why;
        if (fw::WriteFileAtomic(fw::FolderItem(shared / "rd" / name), "RACED", &why)) {
            ++landed;
        } else {
            ++refused;
            EXPECT_NE(why.find("another user"), std::string::npos) << why;
        }
    }
    stop = true;
    swapper.join();
    EXPECT_GT(swaps.load(), 10);
    EXPECT_GT(landed, 0);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(filesUnder(priv), std::vector<std::string>{"secret.eps"});
    EXPECT_EQ(contents(priv / "secret.eps"), "SECRET");
}

// --- the writers that make a folder, through another user's link ---
//
// Every writer that makes the folder it writes into (the prefs, their
// preference list, the recent files and the error log in the preferences
// folder, a downloaded range list in the bundle's Data folder, the run's
// private folder for the exports' scratch files), and the output folders a
// batch and an export are given, each with the folder above the one it makes
// named through another user's link, in a folder open to all, into a private
// folder of the user's: nothing appears in the private folder, and the
// writers that say so name the link and its owner. They used to refuse the
// write and make the folder through the link all the same.

namespace {

struct FolderMaker {
    const char* what;
    // The variable of the environment the link stands in; none: the writer
    // is handed a folder inside it.
    const char* variable;
    // Writes; returns what it said (its reply or messages).
    std::function<std::string(const fs::path& link, const fs::path& root)> write;
    bool tellsWhy;
};

std::string rangeListBytes() {
    static const std::string bytes =
        fw::ReadWholeFile(fw::SpecialFolder::Data().Child("978RangeList.tab")).value_or("");
    return bytes;
}

std::string prefsAtQuit(const fs::path&, const fs::path&) {
    APP::SavePrefs("Prefs", "", "App", "Quit");
    return shown();
}

std::string preferenceList(const fs::path&, const fs::path&) {
    SettingsModule::thePrefsPListKeys = {"DataField"};
    SettingsModule::myPrefsPListSave("Flush");
    return shown();
}

std::string recentFiles(const fs::path&, const fs::path&) {
    APP::ManageRecents("/nowhere/label.eps");
    return shown();
}

// The reporter ends the program: the child that the death test starts says
// what the private folder holds when the end's message shows.
std::string errorLog(const fs::path& link, const fs::path& root) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path priv = root / "private";
    EXPECT_EXIT(
        {
            ::setenv("XDG_CONFIG_HOME", link.c_str(), 1);
            fw::setExceptionReporter(GraphicsModule::myExceptionHandler);
            fw::setMessageAnswerer([priv](const fw::MessageDialog& d) {
                if (d.message.find("serious error") != std::string::npos)
                    std::fprintf(stderr, "the private folder holds %d\n",
                                 int(std::distance(fs::directory_iterator(priv), fs::directory_iterator())));
                return fw::MessageDialog::Button::Action;
            });
            fw::guard("Test", "AFailure", [] { throw std::runtime_error("a failure"); });
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "the private folder holds 0\n");
    return std::string();
}

std::string rangeList(const fs::path&, const fs::path&) {
    UpdateModule::myInstallRangeList(1, rangeListBytes());
    return shown();
}

std::string exportsScratch(const fs::path&, const fs::path& root) {
    ::unsetenv("XDG_RUNTIME_DIR");
    fw::SpecialFolder::RemovePrivateTemporary();
    const std::string said = script("pdf " + quoted(root / "x.pdf"));
    fw::SpecialFolder::RemovePrivateTemporary();
    return said;
}

std::string exportOutput(const fs::path& link, const fs::path&) { return script("pdf " + quoted(link / "x.pdf")); }

const std::vector<FolderMaker>& folderMakers() {
    static const std::vector<FolderMaker> all = {
        {"the prefs at quit", "XDG_CONFIG_HOME", prefsAtQuit, true},
        {"the preference list", "XDG_CONFIG_HOME", preferenceList, false},
        {"the recent files", "XDG_CONFIG_HOME", recentFiles, false},
        {"the error log", "XDG_CONFIG_HOME", errorLog, false},
        {"a downloaded range list", "VRX_BUNDLE", rangeList, true},
        {"the exports' private folder", "TMPDIR", exportsScratch, true},
        {"a batch output folder", "", batchRun, false},
        {"an export output folder", "", exportOutput, true},
    };
    return all;
}

class AnotherUsersLink : public WritersThroughLinks {};

TEST_P(AnotherUsersLink, NoWriterMakesAFolderThroughIt) {
    if (!vrxtest::canBecomeOtherUser()) GTEST_SKIP() << vrxtest::kNeedsRoot;
    const FolderMaker& writer = folderMakers().at(GetParam());
    ASSERT_FALSE(rangeListBytes().empty());
    const fs::path root = vrxtest::scratchDir("others-folder-makers");
    const fs::path priv = root / "private", link = root / "open" / "theirs";
    makeFolder(priv, ::geteuid(), 0700);
    makeFolder(root / "open", 0, 0777);
    makeLink(priv, link, vrxtest::kOtherUser);
    if (*writer.variable) ::setenv(writer.variable, link.c_str(), 1);
    const std::string said = writer.write(link, root);
    EXPECT_TRUE(fs::is_empty(priv)) << "made through the link: " << fs::directory_iterator(priv)->path() << "\n"
                                    << said;
    EXPECT_TRUE(fs::is_symlink(link));
    if (writer.tellsWhy) {
        EXPECT_NE(said.find(link.string() + ": it belongs to another user (nobody, user 65534)"), std::string::npos)
            << said;
    }
}

INSTANTIATE_TEST_SUITE_P(EachFolderMaker, AnotherUsersLink, ::testing::Range<size_t>(0, 8),
                         [](const ::testing::TestParamInfo<size_t>& i) {
    std::string n;
    for (char c : std::string(folderMakers().at(i.param).what))
        if (std::isalnum(static_cast<unsigned char>(c))) n += c;
    return n;
});

// The program itself, started as a user starts it with its preferences
// folder and its temporary folder named through another user's links into
// private folders of the user's: it saves, opens, exports and ends, by its
// quit and by the signals of a logout and a closed terminal, and nothing
// appears in either private folder, at any time. (It used to make its
// preferences folder there at every end.)
struct EndWay {
    const char* name;
    int signal;  // 0: the script's quit
};

void PrintTo(const EndWay& e, std::ostream* os) { *os << e.name; }

class AnotherUsersLinkAtTheEnd : public ::testing::TestWithParam<EndWay> {};

// One event to the program on its socket, as `vrx --send` sends it.
std::string ask(fw::LocalMessageClient& client, const std::string& line, const fs::path& folder) {
    std::string why;
    const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), folder.string(), &why);
    if (!event) return "<" + why + ">";
    const auto reply = client.Send(AEModule::myWriteMessage(*event), 120000, &why);
    return reply ? reply->text : "<" + why + ">";
}

TEST_P(AnotherUsersLinkAtTheEnd, NothingAppearsWhereItLeads) {
    if (!vrxtest::canBecomeOtherUser()) GTEST_SKIP() << vrxtest::kNeedsRoot;
    const EndWay& end = GetParam();
    const fs::path root = vrxtest::scratchDir("others-at-the-end");
    const fs::path config = root / "config", tmp = root / "tmp", docs = root / "docs";
    const fs::path configLink = root / "open" / "cfg", tmpLink = root / "open" / "tmp";
    makeFolder(config, ::geteuid(), 0700);
    makeFolder(tmp, ::geteuid(), 0700);
    makeFolder(root / "open", 0, 0777);
    makeLink(config, configLink, vrxtest::kOtherUser);
    makeLink(tmp, tmpLink, vrxtest::kOtherUser);
    fs::create_directories(docs);
    fs::create_directories(root / "home");
    // A desktop session's private runtime folder holds the socket and the
    // run's own folder (without one, Qt itself makes its runtime folder in
    // $TMPDIR as it starts, before any of the program's code runs).
    const std::string runtime = vrxtest::runtimeFolder();
    const std::string socket = runtime + "/vrx-" + std::to_string(::getuid()) + ".socket";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString((root / "home").string()));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(configLink.string()));
    env.insert("TMPDIR", QString::fromStdString(tmpLink.string()));
    env.insert("XDG_DOCUMENTS_DIR", QString::fromStdString(docs.string()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
    env.remove("VRX_SOCKET");
    QProcess program;
    program.setProcessEnvironment(env);
    // Its update settings lie behind the link, out of its reach, so its
    // start-up check is on: in a network of its own, it reaches nothing.
    program.setChildProcessModifier([] { (void)::unshare(CLONE_NEWNET); });
    program.start(VRX_PROGRAM, {"--headless"});
    ASSERT_TRUE(program.waitForStarted(120000));
    fw::LocalMessageClient client;
    const bool up = vrxtest::waitUntil([&] {
        program.waitForFinished(20);
        return program.state() == QProcess::NotRunning || client.Connect(socket, 2000);
    });
    ASSERT_TRUE(up && program.state() == QProcess::Running)
        << "it never served: " << program.readAllStandardError().toStdString();
    auto nothingThere = [&](const char* when) {
        EXPECT_TRUE(fs::is_empty(config)) << when << ": " << fs::directory_iterator(config)->path();
        EXPECT_TRUE(fs::is_empty(tmp)) << when << ": " << fs::directory_iterator(tmp)->path();
    };
    EXPECT_EQ(ask(client, "new", docs), "untitled");
    EXPECT_EQ(ask(client, "set pTNm \"Code 128\"", docs), "True");
    EXPECT_EQ(ask(client, "set pCdt VRX", docs), "True");
    EXPECT_EQ(ask(client, "set pUnt inches", docs), "True");
    EXPECT_EQ(ask(client, "save label.eps", docs), "True");  // and into the recent files
    EXPECT_EQ(ask(client, "open label.eps", docs), "True");
    EXPECT_EQ(ask(client, "pdf label.pdf", docs), "True");
    nothingThere("while it runs");
    if (end.signal == 0)
        EXPECT_EQ(ask(client, "quit", docs), "True");
    else
        ::kill(pid_t(program.processId()), end.signal);
    ASSERT_TRUE(program.waitForFinished(120000)) << "it did not end";
    EXPECT_EQ(program.exitStatus(), end.signal == 0 ? QProcess::NormalExit : QProcess::CrashExit);
    nothingThere("after its end");
    EXPECT_TRUE(fs::is_symlink(configLink) && fs::is_symlink(tmpLink));
    EXPECT_TRUE(fs::is_regular_file(docs / "label.eps") && fs::is_regular_file(docs / "label.pdf"));
    // The prefs writer said why it wrote nothing.
    const std::string said = program.readAllStandardError().toStdString();
    EXPECT_NE(said.find(configLink.string() + ": it belongs to another user"), std::string::npos) << said;
}

const EndWay kEndWays[] = {{"Quit", 0}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};

INSTANTIATE_TEST_SUITE_P(EachEnd, AnotherUsersLinkAtTheEnd, ::testing::ValuesIn(kEndWays),
                         [](const ::testing::TestParamInfo<EndWay>& i) { return std::string(i.param.name); });

}  // namespace
