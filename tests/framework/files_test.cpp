#include "framework/files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/apart.h"
#include "support/decode_check.h"
#include "support/other_user.h"

namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
protected:
    fw::FolderItem dir;
    void SetUp() override {
        fs::path base = fs::temp_directory_path() / ("vrx-files-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base);
        fs::create_directories(base);
        dir = fw::FolderItem(base);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir.Path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir.Path(), ec);
    }
    std::string read(const fw::FolderItem& f) { return fw::ReadWholeFile(f).value_or("<missing>"); }
    // Files in the folder apart from the given one: a temporary left behind shows here.
    int64_t leftovers() { return dir.Count(); }
};

TEST_F(Files, ItemBasics) {
    fw::FolderItem f = dir.Child("a.txt");
    EXPECT_FALSE(f.Exists());
    EXPECT_EQ(f.Name(), "a.txt");
    EXPECT_EQ(f.Parent(), dir);
    EXPECT_EQ(f.Length(), 0);
    EXPECT_FALSE(f.ModificationDate().has_value());
    ASSERT_TRUE(fw::WriteFileAtomic(f, "hello"));
    EXPECT_TRUE(f.Exists());
    EXPECT_FALSE(f.Directory());
    EXPECT_TRUE(dir.Directory());
    EXPECT_EQ(f.Length(), 5);
    ASSERT_TRUE(f.ModificationDate().has_value());
    EXPECT_TRUE(f.ModificationDate()->Valid());
    EXPECT_TRUE(fw::FolderItem().IsNull());
    EXPECT_FALSE(fw::FolderItem().Exists());
    EXPECT_TRUE(fw::FolderItem("/").Parent().IsNull());
    EXPECT_EQ(fw::FolderItem("/").Name(), "");
}

TEST_F(Files, ChildrenAreSortedByNameIgnoringCase) {
    for (const char* n : {"b.eps", "A.eps", "c", "a2.eps"}) ASSERT_TRUE(fw::WriteFileAtomic(dir.Child(n), "x"));
    ASSERT_TRUE(dir.Child("sub").CreateAsFolder());
    std::vector<std::string> names;
    for (const auto& c : dir.Children()) names.push_back(c.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"A.eps", "a2.eps", "b.eps", "c", "sub"}));
    EXPECT_EQ(dir.Count(), 5);
    EXPECT_EQ(dir.Item(1).Name(), "A.eps");
    EXPECT_TRUE(dir.Item(6).IsNull());
    EXPECT_TRUE(dir.Item(0).IsNull());
    EXPECT_TRUE(dir.Child("a2.eps").Children().empty());  // a file has no children
}

TEST_F(Files, CreateDeleteRename) {
    fw::FolderItem sub = dir.Child("x").Child("y");
    ASSERT_TRUE(sub.CreateAsFolder());
    EXPECT_TRUE(sub.Directory());
    ASSERT_TRUE(fw::WriteFileAtomic(sub.Child("f"), "1"));
    EXPECT_FALSE(sub.Delete());  // not empty: contents are never deleted
    EXPECT_TRUE(sub.Child("f").Exists());
    EXPECT_TRUE(sub.Child("f").Delete());
    EXPECT_TRUE(sub.Delete());
    EXPECT_FALSE(sub.Exists());
    EXPECT_TRUE(sub.Delete());  // already gone

    fw::FolderItem f = dir.Child("old.txt");
    ASSERT_TRUE(fw::WriteFileAtomic(f, "data"));
    ASSERT_TRUE(fw::WriteFileAtomic(dir.Child("taken.txt"), "other"));
    EXPECT_FALSE(f.Rename("taken.txt"));  // never over an existing file
    EXPECT_FALSE(f.Rename("../escape.txt"));
    EXPECT_FALSE(f.Rename(""));
    EXPECT_TRUE(f.Rename("new.txt"));
    EXPECT_EQ(f.Name(), "new.txt");
    EXPECT_EQ(read(f), "data");
    EXPECT_FALSE(dir.Child("old.txt").Exists());
}

TEST_F(Files, WritableAndPermissions) {
    if (::geteuid() == 0) GTEST_SKIP() << "root may write everywhere";
    fw::FolderItem locked = dir.Child("locked");
    ASSERT_TRUE(locked.CreateAsFolder());
    ::chmod(locked.Path().c_str(), 0555);
    EXPECT_EQ(locked.Permissions(), 0555);
    EXPECT_FALSE(locked.IsWriteable());
    EXPECT_FALSE(locked.Child("new.eps").IsWriteable());
    EXPECT_TRUE(dir.IsWriteable());
    EXPECT_TRUE(dir.Child("new.eps").IsWriteable());
    EXPECT_EQ(fw::BinaryStream::Create(locked.Child("Test")), nullptr);
    ::chmod(locked.Path().c_str(), 0755);
    fw::FolderItem readOnly = dir.Child("ro.eps");
    ASSERT_TRUE(fw::WriteFileAtomic(readOnly, "kept"));
    ::chmod(readOnly.Path().c_str(), 0444);
    EXPECT_FALSE(fw::WriteFileAtomic(readOnly, "new"));  // rename would bypass the protection
    EXPECT_EQ(read(readOnly), "kept");
}

TEST_F(Files, PermissionsOfAFolder) {
    fw::FolderItem f = dir.Child("m");
    ASSERT_TRUE(f.CreateAsFolder());
    ::chmod(f.Path().c_str(), 01777);
    EXPECT_EQ(f.Permissions(), 01777);
    EXPECT_EQ(dir.Child("missing").Permissions(), -1);
}

TEST_F(Files, ReadWholeFileAndTextInput) {
    fw::FolderItem f = dir.Child("lines.txt");
    const std::string text = "one\rtwo\r\nthree\nfour\xE9";
    ASSERT_TRUE(fw::WriteFileAtomic(f, text));
    EXPECT_EQ(read(f), text);  // bytes as stored, nothing converted
    auto in = fw::TextInputStream::Open(f);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->ReadLine(), "one");
    EXPECT_EQ(in->ReadLine(), "two");
    EXPECT_FALSE(in->EndOfFile());
    EXPECT_EQ(in->ReadAll(), "three\nfour\xE9");
    EXPECT_TRUE(in->EndOfFile());
    EXPECT_EQ(in->ReadLine(), "");
    EXPECT_EQ(fw::TextInputStream::Open(dir.Child("missing")), nullptr);
    EXPECT_EQ(fw::TextInputStream::Open(dir), nullptr);
    EXPECT_FALSE(fw::ReadWholeFile(dir.Child("missing")).has_value());
    // A file that opens but whose read fails (its first bytes lie at an
    // address nothing is mapped at) gives nothing, and throws nothing.
    EXPECT_FALSE(fw::ReadWholeFile(fw::FolderItem("/proc/self/mem")).has_value());
}

TEST_F(Files, TextOutputReplacesOnClose) {
    fw::FolderItem f = dir.Child("prefs");
    ASSERT_TRUE(fw::WriteFileAtomic(f, "old contents that are longer"));
    auto out = fw::TextOutputStream::Create(f);
    ASSERT_NE(out, nullptr);
    out->Delimiter = "\r";
    out->WriteLine("a");
    out->Write("b");
    out->WriteLine();
    EXPECT_EQ(read(f), "old contents that are longer");  // nothing changes before Close
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(read(f), "a\rb\r");
    EXPECT_EQ(leftovers(), 1);
}

// A new file is named only when it is complete; if a file came to stand at
// its name while it was written, the finished one replaces it all the same.
TEST_F(Files, ANewFileAppearsWholeAndReplacesOneThatCameMeanwhile) {
    for (const bool cameMeanwhile : {false, true}) {
        SCOPED_TRACE(cameMeanwhile);
        const fw::FolderItem f = dir.Child(cameMeanwhile ? "raced.eps" : "new.eps");
        auto out = fw::BinaryStream::Create(f);
        ASSERT_NE(out, nullptr);
        out->Write(std::string(1 << 17, 'n'));
        EXPECT_FALSE(f.Exists());
        if (cameMeanwhile) ASSERT_TRUE(fw::WriteFileAtomic(f, "written meanwhile"));
        EXPECT_TRUE(out->Close()) << out->Error();
        EXPECT_EQ(read(f), std::string(1 << 17, 'n'));
    }
    EXPECT_EQ(leftovers(), 2);
}

// Syncs handed to the background follow one another, each after the last;
// the files are in place from their Close on.
TEST_F(Files, BackgroundSyncsFollowOneAnother) {
    for (int round = 0; round < 3; ++round) {
        const fw::DeferredSync held(true);
        EXPECT_TRUE(fw::DeferredSync::active());
        ASSERT_TRUE(fw::WriteFileAtomic(dir.Child("r" + std::to_string(round)), "round"));
    }
    fw::DeferredSync::FinishSyncs();
    EXPECT_FALSE(fw::DeferredSync::active());
    for (int round = 0; round < 3; ++round) EXPECT_EQ(read(dir.Child("r" + std::to_string(round))), "round");
    EXPECT_EQ(leftovers(), 3);
}

TEST_F(Files, StreamDroppedWithoutCloseCommits) {
    fw::FolderItem f = dir.Child("list.plist");
    {
        auto out = fw::TextOutputStream::Create(f);
        ASSERT_NE(out, nullptr);
        out->WriteLine("kept");
    }
    EXPECT_EQ(read(f), "kept\n");
}

TEST_F(Files, ExceptionWhileWritingKeepsTheOldFile) {
    fw::FolderItem f = dir.Child("doc.eps");
    ASSERT_TRUE(fw::WriteFileAtomic(f, "good document"));
    try {
        auto out = fw::BinaryStream::Create(f);
        ASSERT_NE(out, nullptr);
        out->Write("half a docu");
        throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(read(f), "good document");
    EXPECT_EQ(leftovers(), 1);  // the temporary is gone

    auto out = fw::BinaryStream::Create(f);
    out->Write("partial");
    out->Abandon();
    EXPECT_EQ(read(f), "good document");
    EXPECT_EQ(leftovers(), 1);
}

// Pieces larger than the stream's buffer (a document with its preview) go
// to the file at once, after what waits in the buffer; abandoned, they leave
// the old file as it was.
TEST_F(Files, PiecesOfEverySizeArriveInOrder) {
    fw::FolderItem f = dir.Child("doc.eps");
    const std::string big(200000, 'b');
    auto out = fw::BinaryStream::Create(f);
    ASSERT_NE(out, nullptr);
    out->Write("a");
    out->Write(big);
    out->Write("c");
    ASSERT_TRUE(out->Close());
    EXPECT_EQ(read(f), "a" + big + "c");

    auto again = fw::BinaryStream::Create(f);
    ASSERT_NE(again, nullptr);
    again->Write("new");
    again->Write(std::string(100000, 'x'));
    again->Abandon();
    EXPECT_EQ(read(f), "a" + big + "c");
    EXPECT_EQ(leftovers(), 1);

    // Parts handed together (a document's headers, preview and text) arrive
    // in order after what waited in the buffer, however small or large.
    struct Case {
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {{"h", big, "", "t"}}, {{"", "", ""}}, {{"x", "y"}}, {{std::string(5000, 'p'), "q"}}, {{big, big, big}},
    };
    for (const Case& c : cases) {
        auto gathered = fw::BinaryStream::Create(f);
        ASSERT_NE(gathered, nullptr);
        gathered->Write("before");
        std::string expected = "before";
        if (c.parts.size() == 2)
            gathered->Write({c.parts[0], c.parts[1]});
        else if (c.parts.size() == 3)
            gathered->Write({c.parts[0], c.parts[1], c.parts[2]});
        else
            gathered->Write({c.parts[0], c.parts[1], c.parts[2], c.parts[3]});
        for (const std::string& p : c.parts) expected += p;
        gathered->Write("after");
        ASSERT_TRUE(gathered->Close());
        EXPECT_EQ(read(f), expected + "after") << c.parts.size();
    }
}

TEST_F(Files, BinaryNumbersInEitherByteOrder) {
    fw::FolderItem f = dir.Child("bin");
    auto out = fw::BinaryStream::Create(f);
    ASSERT_NE(out, nullptr);
    out->WriteUInt32(0xC5D0D3C6);
    out->LittleEndian = true;
    out->WriteUInt32(30);
    out->WriteUInt16(0xFFFF);
    out->WriteUInt8(7);
    ASSERT_TRUE(out->Close());
    EXPECT_EQ(read(f), std::string("\xC5\xD0\xD3\xC6\x1E\x00\x00\x00\xFF\xFF\x07", 11));
}

TEST_F(Files, AtomicWriteFailsCleanly) {
    EXPECT_FALSE(fw::WriteFileAtomic(dir.Child("no-such-folder").Child("f"), "x"));
    std::string err;
    EXPECT_FALSE(fw::WriteFileAtomic(dir, "x", &err));  // a folder is never replaced by a file
    EXPECT_TRUE(dir.Directory());
    EXPECT_FALSE(fw::WriteFileAtomic(fw::FolderItem(), "x"));
    EXPECT_EQ(fw::TextOutputStream::Create(dir.Child("missing").Child("f")), nullptr);
}

TEST_F(Files, AtomicWriteKeepsModeAndFollowsLinks) {
    fw::FolderItem f = dir.Child("script");
    ASSERT_TRUE(fw::WriteFileAtomic(f, "v1"));
    ::chmod(f.Path().c_str(), 0640);
    ASSERT_TRUE(fw::WriteFileAtomic(f, "v2"));
    EXPECT_EQ(f.Permissions(), 0640);
    EXPECT_EQ(read(f), "v2");

    fs::create_symlink(f.Path(), dir.Child("link").Path());
    ASSERT_TRUE(fw::WriteFileAtomic(dir.Child("link"), "v3"));
    EXPECT_TRUE(fs::is_symlink(dir.Child("link").Path()));  // the link stays a link
    EXPECT_EQ(read(f), "v3");

    fw::FolderItem fresh = dir.Child("fresh");
    ASSERT_TRUE(fw::WriteFileAtomic(fresh, ""));
    mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(fresh.Permissions(), static_cast<int>(0666 & ~mask));  // not mkstemp's 0600
    EXPECT_EQ(fresh.Length(), 0);
}

// Another local user may put links where the user saves: in a shared folder
// such as /tmp, or at a name the program is known to use. A write follows a
// link only when it is the user's (or root's), and a link to a file only when
// the file is the user's too; every refused write leaves the files as they
// were and says why.
TEST_F(Files, AtomicWriteRefusesLinksOfAnotherUser) {
    if (!vrxtest::canBecomeOtherUser()) GTEST_SKIP() << vrxtest::kNeedsRoot;
    ::chmod(dir.Path().c_str(), 0755);
    const fw::FolderItem priv = dir.Child("private"), shared = dir.Child("shared");
    ASSERT_TRUE(priv.CreateAsFolder() && shared.CreateAsFolder());
    ::chmod(priv.Path().c_str(), 0700);
    ::chmod(shared.Path().c_str(), 01777);  // as /tmp
    const fw::FolderItem secret = priv.Child("secret");
    ASSERT_TRUE(fw::WriteFileAtomic(secret, "SECRET"));
    ::chmod(secret.Path().c_str(), 0600);
    // The other user's links and file, made by root and handed to them.
    for (const auto& [text, at] :
         {std::pair{secret, shared.Child("label.eps")}, std::pair{priv, shared.Child("folder")}}) {
        fs::create_symlink(text.Path(), at.Path());
        ASSERT_EQ(::lchown(at.Path().c_str(), vrxtest::kOtherUser, vrxtest::kOtherGroup), 0);
    }
    ASSERT_TRUE(fw::WriteFileAtomic(shared.Child("theirs.txt"), "THEIRS"));
    ASSERT_EQ(::chown(shared.Child("theirs.txt").Path().c_str(), vrxtest::kOtherUser, vrxtest::kOtherGroup), 0);
    fs::create_symlink(shared.Child("theirs.txt").Path(), dir.Child("mine").Path());

    struct Case {
        const char* what;
        fw::FolderItem target;
        fw::FolderItem kept;
        const char* contents;
    };
    const Case cases[] = {
        {"their link to the user's private file", shared.Child("label.eps"), secret, "SECRET"},
        {"their folder link in a sticky shared folder", shared.Child("folder").Child("secret"), secret, "SECRET"},
        {"the user's link to their file", dir.Child("mine"), shared.Child("theirs.txt"), "THEIRS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(fw::WriteFileAtomic(c.target, "OVERWRITTEN", &why));
        EXPECT_NE(why.find("another user"), std::string::npos) << why;
        EXPECT_EQ(read(c.kept), c.contents);
        EXPECT_EQ(fw::BinaryStream::Create(c.target), nullptr);
    }
    EXPECT_EQ(priv.Count(), 1);  // no temporary left beside the secret
    // Nor is their folder link followed where the folder is not sticky.
    ::chmod(shared.Path().c_str(), 0777);
    std::string why;
    EXPECT_FALSE(fw::WriteFileAtomic(shared.Child("folder").Child("secret"), "OVERWRITTEN", &why));
    EXPECT_NE(why.find(shared.Child("folder").NativePath() + ": it belongs to another user"), std::string::npos) << why;
    EXPECT_EQ(read(secret), "SECRET");
    EXPECT_TRUE(fw::WriteFileAtomic(shared.Child("own.txt"), "OWN"));
}

// A file the user names to be opened is reached by the writers' walk: the
// user's and root's links are followed, another user's link only to a file of
// theirs (what they could have put there themselves), never to one of the
// user's, which would let them choose what the user opens; a loop, a device
// and a FIFO are told as such, whatever their names.
TEST_F(Files, AChosenFileIsReadWhereTheLinkRuleLetsItLead) {
    if (!vrxtest::canBecomeOtherUser()) GTEST_SKIP() << vrxtest::kNeedsRoot;
    ::chmod(dir.Path().c_str(), 0755);
    const fs::path root = dir.Path(), priv = root / "private", shared = root / "shared";
    fs::create_directories(priv);
    fs::create_directories(shared);
    ::chmod(priv.c_str(), 0700);
    ::chmod(shared.c_str(), 01777);
    std::ofstream(priv / "mine.eps") << "MINE";
    std::ofstream(shared / "theirs.eps") << "THEIRS";
    ASSERT_EQ(::chown((shared / "theirs.eps").c_str(), vrxtest::kOtherUser, vrxtest::kOtherGroup), 0);
    ASSERT_EQ(::mkfifo((root / "fifo.eps").c_str(), 0600), 0);
    auto link = [](const fs::path& text, const fs::path& at, bool theirs) {
        fs::create_symlink(text, at);
        if (theirs) EXPECT_EQ(::lchown(at.c_str(), vrxtest::kOtherUser, vrxtest::kOtherGroup), 0);
    };
    link(priv / "mine.eps", shared / "to-mine.eps", true);
    link(priv, shared / "to-private", true);
    link("theirs.eps", shared / "to-theirs.eps", true);
    link(priv / "mine.eps", root / "own.eps", false);
    link("/dev/zero", root / "zero.eps", false);
    link("loop2.eps", root / "loop1.eps", false);
    link("loop1.eps", root / "loop2.eps", false);
    link(root / "loop1.eps", shared / "to-loop.eps", true);

    using R = fw::ReadRefusal;
    struct Case {
        const char* what;
        fs::path path;
        R refusal;
        const char* contents;  // what is read; for a refusal, a part of the reason ("" for none)
    };
    const Case cases[] = {
        {"the user's own link", root / "own.eps", R::None, "MINE"},
        {"their link to a file of theirs", shared / "to-theirs.eps", R::None, "THEIRS"},
        {"their link to the user's file", shared / "to-mine.eps", R::Refused,
         "to-mine.eps: it belongs to another user"},
        {"their folder link to the user's folder", shared / "to-private" / "mine.eps", R::Refused,
         "to-private: it belongs to another user (nobody, user 65534)"},
        {"a loop of links", root / "loop1.eps", R::Refused, ": its links lead round in a loop"},
        {"their link into a loop", shared / "to-loop.eps", R::Refused, ": its links lead round in a loop"},
        {"a device", "/dev/zero", R::NotAFile, ""},
        {"a link to a device", root / "zero.eps", R::NotAFile, ""},
        {"a FIFO", root / "fifo.eps", R::NotAFile, ""},
        {"a folder", priv, R::NotAFile, ""},
        {"nothing there", root / "none.eps", R::Missing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        R why = R::None;
        std::string reason;
        const auto read = fw::ReadChosenFile(fw::FolderItem(c.path), 1024, &why, &reason);
        EXPECT_EQ(why, c.refusal) << reason;
        EXPECT_EQ(fw::CheckChosenFile(fw::FolderItem(c.path)), c.refusal);
        if (c.refusal == R::None) {
            EXPECT_EQ(read.value_or("<none>"), c.contents);
        } else {
            EXPECT_FALSE(read.has_value());
            EXPECT_NE(reason.find(c.contents), std::string::npos) << reason;
        }
    }
}

// A write through the user's own links lands where they lead; one they cannot
// take anywhere is refused with a reason that names the link, at once.
TEST_F(Files, AtomicWriteThroughTheUsersOwnLinks) {
    const fs::path d = dir.Path();
    fs::create_directories(d / "real" / "sub");
    fs::create_symlink("real", d / "one");
    fs::create_symlink("sub/..", d / "real" / "back");
    fs::create_symlink(d / "one", d / "abs");
    fs::create_symlink("gone/deeper", d / "dangling");
    fs::create_symlink("gone/x.eps", d / "real" / "nowhere.eps");
    fs::create_symlink("later.eps", d / "real" / "soon.eps");
    fs::create_symlink("loop2", d / "loop1");
    fs::create_symlink("loop1", d / "loop2");
    struct Case {
        const char* what;
        fs::path target;
        fs::path lands;      // empty: refused
        const char* reason;  // in the refusal
    };
    const Case cases[] = {
        {"a link of one part", d / "one" / "a.eps", d / "real" / "a.eps", ""},
        {"a link of sub/..", d / "real" / "back" / "b.eps", d / "real" / "b.eps", ""},
        {"an absolute link to a link", d / "abs" / "sub" / "c.eps", d / "real" / "sub" / "c.eps", ""},
        {"a link where the file goes, to no file yet", d / "real" / "soon.eps", d / "real" / "later.eps", ""},
        {"a folder link to no folder", d / "dangling" / "d.eps", {}, "dangling"},
        {"a file link into no folder", d / "real" / "nowhere.eps", {}, "nowhere.eps"},
        {"a loop of folder links", d / "loop1" / "e.eps", {}, "loop"},
        {"a loop at the file's name", d / "loop1", {}, "loop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_EQ(fw::WriteFileAtomic(fw::FolderItem(c.target), "NEW", &why), !c.lands.empty()) << why;
        if (!c.lands.empty()) {
            EXPECT_EQ(read(fw::FolderItem(c.lands)), "NEW");
        } else {
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
    }
    for (const char* l : {"one", "abs", "dangling", "loop1", "real/soon.eps"}) EXPECT_TRUE(fs::is_symlink(d / l)) << l;
}

// The longest name the file system takes is saved, and replaced: the hidden
// temporary beside it takes none of its bytes.
TEST_F(Files, NamesUpToTheFileSystemsLimit) {
    std::string accents;
    while (accents.size() + 2 <= 251) accents += "\xC3\xA9";  // two bytes each
    for (const std::string& name :
         {std::string(251, 'n') + ".eps", accents + std::string(255 - accents.size() - 4, 'x') + ".eps"}) {
        ASSERT_EQ(name.size(), 255u);
        const fw::FolderItem f = dir.Child(name);
        std::string why;
        EXPECT_TRUE(fw::WriteFileAtomic(f, "v1", &why)) << why;
        EXPECT_TRUE(fw::WriteFileAtomic(f, "v2", &why)) << why;
        EXPECT_EQ(read(f), "v2");
        auto out = fw::TextOutputStream::Create(f, &why);
        ASSERT_NE(out, nullptr) << why;
        out->Write("v3");
        EXPECT_TRUE(out->Close()) << out->Error();
        EXPECT_EQ(read(f), "v3");
    }
    EXPECT_EQ(leftovers(), 2);
}

// A program killed while it writes leaves no hidden temporary beside the file.
VRX_APART_STEP(killedWrite) {
    auto out = fw::AtomicOutputStream::Create(fw::FolderItem(args.at(0)));
    if (out) out->Write(std::string(1 << 17, 'x'));  // past the buffer: on disk
    ::raise(SIGKILL);
    return 1;
}

TEST_F(Files, AKilledWriteLeavesNothingBehind) {
    const fw::FolderItem f = dir.Child("label.eps");
    ASSERT_TRUE(fw::WriteFileAtomic(f, "OLD"));
    const vrxtest::ApartEnd run = vrxtest::runApart("killedWrite", {f.NativePath()});
    ASSERT_TRUE(run.ended);
    ASSERT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL) << run.output;
    EXPECT_EQ(read(f), "OLD");
    EXPECT_EQ(leftovers(), 1);
}

// Temporary files the program hands to other programs (the PostScript for
// Ghostscript) live in a folder of the user's alone, under names nobody can
// know in advance.
VRX_APART_STEP(privateTemporaries) {
    const fw::FolderItem shared(args.at(0));
    std::string why;
    const fw::FolderItem a = fw::MakePrivateTemporaryFile(".ps", "PS", &why);
    const fw::FolderItem b = fw::MakePrivateTemporaryFile(".ps", "PS", &why);
    struct stat fa {
    }, fo{};
    const bool ok =
        !a.IsNull() && !b.IsNull() && a.Parent() == b.Parent() && !(a == b) && a.Parent().Parent() == shared &&
        a.Name().size() > 3 && a.Name().substr(a.Name().size() - 3) == ".ps" && ::lstat(a.Path().c_str(), &fa) == 0 &&
        (fa.st_mode & 0777) == 0600 && ::lstat(a.Parent().Path().c_str(), &fo) == 0 && S_ISDIR(fo.st_mode) &&
        (fo.st_mode & 0777) == 0700 && fo.st_uid == ::geteuid() && fw::ReadWholeFile(a) == std::string("PS");
    if (!ok) std::printf("%s\n%s\n%s\n", why.c_str(), a.NativePath().c_str(), b.NativePath().c_str());
    return ok ? 0 : 1;
}

TEST_F(Files, PrivateTemporaryFilesAreTheUsersAlone) {
    const fw::FolderItem shared = dir.Child("tmp"), runtime = dir.Child("runtime");
    ASSERT_TRUE(shared.CreateAsFolder() && runtime.CreateAsFolder());
    ::chmod(shared.Path().c_str(), 01777);
    ::chmod(runtime.Path().c_str(), 0777);  // a runtime folder open to others is passed over
    ::setenv("TMPDIR", shared.NativePath().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.NativePath().c_str(), 1);
    // In a new process, which has made no private folder yet.
    const vrxtest::ApartEnd run = vrxtest::runApart("privateTemporaries", {shared.NativePath()});
    ASSERT_TRUE(run.ended);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.output;
    EXPECT_EQ(runtime.Count(), 0);
}

// A run that was killed (kill -9 during a PDF conversion) leaves its private
// folder; the next start removes it, and only folders that are certainly such
// leftovers: the user's, of the program's name and mode, not followed through
// a link, and not held by a program that is still running.
VRX_APART_STEP(killedRun) {
    const fw::FolderItem ps = fw::MakePrivateTemporaryFile(".ps", "%!PS design");
    const std::string folder = ps.IsNull() ? "" : ps.Parent().NativePath();
    (void)!::write(1, folder.data(), folder.size());
    ::raise(SIGKILL);
    return 1;
}

TEST_F(Files, LeftoverPrivateFoldersOfKilledRunsAreRemoved) {
    const fw::FolderItem runtime = dir.Child("runtime"), outside = dir.Child("outside");
    ASSERT_TRUE(runtime.CreateAsFolder() && outside.CreateAsFolder());
    ::chmod(runtime.Path().c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.NativePath().c_str(), 1);
    const std::string run = runtime.NativePath() + "/", keep = outside.NativePath() + "/kept";
    ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(keep), "KEEP"));

    // Runs that were killed: each made its folder and a PostScript file in it.
    std::vector<std::string> killed;
    for (int i = 0; i < 2; ++i) {
        const vrxtest::ApartEnd run = vrxtest::runApart("killedRun");
        ASSERT_TRUE(run.ended && WIFSIGNALED(run.status));
        ASSERT_FALSE(run.output.empty());
        killed.push_back(run.output);
        ASSERT_TRUE(fw::FolderItem(killed.back()).Exists());
    }
    // A leftover with a link to a file outside and a folder inside.
    ASSERT_EQ(::mkdir((run + "vrx-Ab12Cd").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(keep.c_str(), (run + "vrx-Ab12Cd/link").c_str()), 0);
    ASSERT_EQ(::mkdir((run + "vrx-Ab12Cd/sub").c_str(), 0700), 0);
    ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(run + "vrx-Ab12Cd/sub/x.pdf"), "PDF"));
    // What is kept: a running program's folder (the lock is taken on a
    // description of its own, as another program's would be), a folder of
    // another mode, a link to a folder, names of another pattern, a file.
    ASSERT_EQ(::mkdir((run + "vrx-Live01").c_str(), 0700), 0);
    const int live = ::open((run + "vrx-Live01").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    ASSERT_EQ(::mkdir((run + "vrx-Open01").c_str(), 0700), 0);
    ::chmod((run + "vrx-Open01").c_str(), 0755);
    ASSERT_EQ(::mkdir((outside.NativePath() + "/target").c_str(), 0700), 0);
    ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(outside.NativePath() + "/target/t"), "T"));
    ASSERT_EQ(::symlink((outside.NativePath() + "/target").c_str(), (run + "vrx-Link01").c_str()), 0);
    for (const char* name : {"vrx-short", "vrx-TooLong1", "other-Ab12Cd"})
        ASSERT_EQ(::mkdir((run + name).c_str(), 0700), 0);
    ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(run + "vrx-File01"), "F"));
    std::vector<std::string> kept = {"vrx-Live01",   "vrx-Open01",   "vrx-Link01", "vrx-short",
                                     "vrx-TooLong1", "other-Ab12Cd", "vrx-File01"};
    if (vrxtest::canBecomeOtherUser()) {
        // Another user's folder of the program's name and mode.
        ASSERT_EQ(::mkdir((run + "vrx-Other1").c_str(), 0700), 0);
        ASSERT_EQ(::chown((run + "vrx-Other1").c_str(), vrxtest::kOtherUser, vrxtest::kOtherGroup), 0);
        kept.push_back("vrx-Other1");
    }
    // This run's own folder stays too.
    const fw::FolderItem own = fw::SpecialFolder::PrivateTemporary();
    ASSERT_FALSE(own.IsNull());

    EXPECT_EQ(fw::SpecialFolder::RemoveLeftoverPrivateFolders(), 3);
    for (const std::string& k : killed) EXPECT_FALSE(fw::FolderItem(k).Exists()) << k;
    EXPECT_FALSE(fw::FolderItem(run + "vrx-Ab12Cd").Exists());
    for (const std::string& name : kept) EXPECT_TRUE(fw::FolderItem(run + name).Exists()) << name;
    EXPECT_TRUE(own.Exists());
    EXPECT_EQ(fw::ReadWholeFile(fw::FolderItem(keep)), std::string("KEEP"));
    EXPECT_EQ(fw::ReadWholeFile(fw::FolderItem(outside.NativePath() + "/target/t")), std::string("T"));
    // Once the running program has gone, its folder is a leftover too.
    ::close(live);
    EXPECT_EQ(fw::SpecialFolder::RemoveLeftoverPrivateFolders(), 1);
    EXPECT_FALSE(fw::FolderItem(run + "vrx-Live01").Exists());
    ::chmod((run + "vrx-Open01").c_str(), 0700);
}

TEST_F(Files, CleanFileNames) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"EAN 4006381333931.eps", "EAN 4006381333931.eps"},
        {"a/b", "a_b"},
        {"..", "_"},
        {".", "_"},
        {"", "_"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"a\\b", "a_b"},
        {"tab\there", "tab_here"},
        {"  padded  ", "padded"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"...", "_"},
    };
    for (const auto& c : cases) EXPECT_EQ(fw::CleanFileName(c.in), c.out) << c.in;
    EXPECT_EQ(fw::CleanFileName(std::string("a\0b", 3)), "a_b");
    std::string longName(300, 'x');
    EXPECT_EQ(fw::CleanFileName(longName + ".eps").size(), 200u);
    EXPECT_EQ(fw::CleanFileName(longName + ".eps").substr(196), ".eps");
    // Never half a character: 100 two-byte letters cut to 15 bytes keeps 7 letters.
    std::string umlauts;
    for (int i = 0; i < 100; ++i) umlauts += "\xC3\xA4";
    EXPECT_EQ(fw::CleanFileName(umlauts, 15).size(), 14u);
}

TEST_F(Files, PathsStayInsideTheirFolder) {
    ASSERT_TRUE(dir.Child("out").CreateAsFolder());
    fw::FolderItem out = dir.Child("out");
    EXPECT_TRUE(fw::IsInside(out, out.Child("a.eps")));
    EXPECT_TRUE(fw::IsInside(out, out.Child("new").Child("b.eps")));
    EXPECT_FALSE(fw::IsInside(out, out.Child("..").Child("x")));
    EXPECT_FALSE(fw::IsInside(out, dir.Child("outside")));
    EXPECT_FALSE(fw::IsInside(out, dir.Child("out2")));  // a name prefix is not inside
    EXPECT_FALSE(fw::IsInside(out, out));
    EXPECT_TRUE(fw::IsInside(out, out, true));
    fs::create_symlink(dir.Path(), out.Child("up").Path());
    EXPECT_FALSE(fw::IsInside(out, out.Child("up").Child("x")));  // a link out of the folder

    EXPECT_EQ(fw::SafeChild(out, "../x.eps").Name(), ".._x.eps");
    EXPECT_TRUE(fw::IsInside(out, fw::SafeChild(out, "../x.eps")));
    EXPECT_TRUE(fw::SafeChild(out, "up").IsNull());
    // What stands at the name: a file, nothing yet or a link that stays
    // inside is a child; a link out is not (above).
    std::ofstream(out.Child("there.eps").Path()) << "x";
    fs::create_symlink(out.Child("there.eps").Path(), out.Child("alias.eps").Path());
    EXPECT_EQ(fw::SafeChild(out, "there.eps"), out.Child("there.eps"));
    EXPECT_EQ(fw::SafeChild(out, "new"), out.Child("new"));
    EXPECT_EQ(fw::SafeChild(out, "alias.eps"), out.Child("alias.eps"));
    // A link to nothing yet is judged by where its target would be: a record's
    // file written through it would land there. Through a chain of links too.
    fs::create_symlink(dir.Child("planted.eps").Path(), out.Child("dangling.eps").Path());
    EXPECT_TRUE(fw::SafeChild(out, "dangling.eps").IsNull());
    fs::create_symlink("../elsewhere/x.eps", out.Child("relative.eps").Path());
    EXPECT_TRUE(fw::SafeChild(out, "relative.eps").IsNull());
    fs::create_symlink(out.Child("dangling.eps").Path(), out.Child("chain.eps").Path());
    EXPECT_TRUE(fw::SafeChild(out, "chain.eps").IsNull());
    fs::create_symlink("later.eps", out.Child("soon.eps").Path());
    EXPECT_EQ(fw::SafeChild(out, "soon.eps"), out.Child("soon.eps"));
    fs::create_symlink(out.Child("loop2.eps").Path(), out.Child("loop1.eps").Path());
    fs::create_symlink(out.Child("loop1.eps").Path(), out.Child("loop2.eps").Path());
    EXPECT_TRUE(fw::SafeChild(out, "loop1.eps").IsNull());
    // A folder reached through a link of its own holds its children all the same.
    fs::create_symlink(out.Path(), dir.Child("outlink").Path());
    EXPECT_EQ(fw::SafeChild(dir.Child("outlink"), "a.eps"), dir.Child("outlink").Child("a.eps"));
}

// The prefs folder is made by the link rule of the writers: through the
// user's own link it is made where the link leads, through another user's
// link into the user's private folder nothing is made there at all.
TEST(SpecialFolders, ThePrefsFolderIsMadeOnlyWhereTheLinkRuleLetsAWriteGo) {
    if (!vrxtest::canBecomeOtherUser()) GTEST_SKIP() << vrxtest::kNeedsRoot;
    const fs::path dir = vrxtest::scratchDir("prefs-folder-links");
    const fs::path mine = dir / "private", theirs = dir / "their-link", own = dir / "own-link";
    fs::create_directories(mine);
    ::chmod(mine.c_str(), 0700);
    fs::create_symlink(mine, theirs);
    ASSERT_EQ(::lchown(theirs.c_str(), vrxtest::kOtherUser, vrxtest::kOtherGroup), 0);
    fs::create_symlink(mine, own);
    struct Case {
        const char* what;
        fs::path config;
        bool made;
    } const cases[] = {
        {"another user's link", theirs, false},
        {"another user's link, a folder deeper", theirs / "deeper", false},
        {"the user's own link", own, true},
        {"a new folder of the user's", dir / "new" / "config", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(mine / "VRX");
        fs::remove_all(mine / "deeper");
        ::setenv("XDG_CONFIG_HOME", c.config.c_str(), 1);
        const fw::FolderItem prefs = fw::SpecialFolder::Preferences();
        EXPECT_EQ(prefs.Path(), c.config / "VRX");
        EXPECT_EQ(prefs.Directory(), c.made);
        EXPECT_EQ(fs::exists(mine / "VRX") || fs::exists(mine / "deeper"), c.made && c.config == own);
    }
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST(SpecialFolders, FollowTheEnvironment) {
    const char* bundle = std::getenv("VRX_BUNDLE");
    if (bundle) { EXPECT_EQ(fw::SpecialFolder::Bundle().Path(), fs::path(bundle)); }
    EXPECT_EQ(fw::SpecialFolder::Resources().Name(), "Resources");
    EXPECT_EQ(fw::SpecialFolder::Resources().Parent(), fw::SpecialFolder::Bundle());
    EXPECT_EQ(fw::SpecialFolder::CustomFormats(), fw::SpecialFolder::Bundle().Child("Custom Formats"));
    EXPECT_EQ(fw::SpecialFolder::Data().Name(), "Data");
    EXPECT_EQ(fw::SpecialFolder::Templates().Name(), "Templates");

    fs::path scratch = fs::temp_directory_path() / ("vrx-special-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "home" / "Documents");
    ::setenv("HOME", (scratch / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    ::unsetenv("XDG_DOCUMENTS_DIR");
    fw::FolderItem prefs = fw::SpecialFolder::Preferences();
    EXPECT_EQ(prefs.Path(), scratch / "config" / "VRX");
    EXPECT_TRUE(prefs.Directory());  // created on demand
    EXPECT_EQ(fw::SpecialFolder::Documents().Path(), scratch / "home" / "Documents");

    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(fw::SpecialFolder::Preferences().Path(), scratch / "home" / ".config" / "VRX");
    fs::remove(scratch / "home" / "Documents");
    EXPECT_EQ(fw::SpecialFolder::Documents().Path(), scratch / "home");
    ::setenv("XDG_DOCUMENTS_DIR", (scratch / "docs").c_str(), 1);
    EXPECT_EQ(fw::SpecialFolder::Documents().Path(), scratch / "docs");

    ::unsetenv("VRX_BUNDLE");
    fs::path exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(fw::SpecialFolder::Bundle().Path(), exe.parent_path().parent_path());
    EXPECT_TRUE(fw::SpecialFolder::Temporary().Directory());
    fs::remove_all(scratch);
}

}  // namespace
