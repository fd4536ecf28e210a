// A scripting session as a user runs one: the program started without windows
// (`vrx --headless`) and driven by its own client (`vrx --send -`, one event a
// line). The design is made, saved and exported, every file is read back by
// the decoders, every property set is read back, and refused events change
// nothing. One program serves the whole session.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "document/DocumentModule.h"
#include "document/Opening.h"
#include "framework/files.h"
#include "framework/localmessage.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "scripting/AEModule.h"
#include "support/apart.h"
#include "support/decode_check.h"
#include "support/other_user.h"
#include "support/row_data.h"

namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

struct Result {
    int status = -1;
    std::vector<std::string> lines;
};

class ScriptSession : public ::testing::Test {
protected:
    static inline QProcess* program = nullptr;
    static inline std::string dir;

    static void SetUpTestSuite() {
        dir = vrxtest::scratchDir("script_session");
        program = new QProcess;
        program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }

    // Every test finds the program serving, also after a test that quit it
    // (all tests in one process): a client finding no program starts one of
    // its own, which nobody would quit, and waits only half a minute for it.
    void SetUp() override {
        if (program->state() != QProcess::NotRunning) return;
        program->start(VRX_PROGRAM, {"--headless"});
        ASSERT_TRUE(program->waitForStarted(10000));
        fw::LocalMessageClient probe;
        bool up = false;
        for (int i = 0; i < 1200 && !up; ++i) {
            up = probe.Connect(fw::LocalSocketPath(), 200);
            if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_TRUE(up) << "the headless program never served " << fw::LocalSocketPath();
    }

    static void TearDownTestSuite() {
        if (!program) return;
        if (program->state() != QProcess::NotRunning) {
            send({"quit"});
            if (!program->waitForFinished(60000)) program->kill();
        }
        delete program;
        program = nullptr;
    }

    // One client run: the lines go to `vrx --send -`, one reply line comes back each.
    static Result send(const std::vector<std::string>& lines) {
        QProcess client;
        client.setWorkingDirectory(QString::fromStdString(dir));
        client.start(VRX_PROGRAM, {"--send", "-"});
        Result r;
        if (!client.waitForStarted(10000)) return r;
        std::string in;
        for (const auto& l : lines) in += l + "\n";
        client.write(in.data(), qint64(in.size()));
        client.closeWriteChannel();
        if (!client.waitForFinished(120000)) return r;
        r.status = client.exitCode();
        const std::string out = client.readAllStandardOutput().toStdString();
        r.lines = fw::SplitB(out, "\n");
        if (!r.lines.empty() && r.lines.back().empty()) r.lines.pop_back();
        return r;
    }

    // The same events through the program's own message client in this process:
    // no client program started per line.
    // One connection per call: a connection holds the document while it is
    // open, and the next client would wait for it.
    static Result direct(const std::vector<std::string>& lines) {
        fw::LocalMessageClient client;
        Result r;
        if (!client.Connect(fw::LocalSocketPath(), 60000)) return r;
        r.status = 0;
        for (const auto& line : lines) {
            std::string why;
            const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), dir, &why);
            const auto reply = event ? client.Send(AEModule::myWriteMessage(*event), 120000, &why) : std::nullopt;
            r.lines.push_back(reply ? reply->text : why);
            if (!reply || !reply->ok) r.status = 1;
        }
        return r;
    }

    static std::string reply(const std::string& line) {
        const auto r = send({line});
        return r.lines.empty() ? "<no reply>" : r.lines.front();
    }
};

TEST_F(ScriptSession, MakesSavesAndExportsADesignThatReadsBack) {
    const Result r = send({
        "new",
        "set pTNm \"EAN-13\"",
        "set pCdt 4006381333931",
        "set pMag 120",
        "set pBHt 20",
        "set jREs 300",
        "set tREs 300",
        "set tCMp false",
        "save label",
        "pdf label",
        "jpeg label.eps",
        "tiff label",
        "get pTNm",
        "get pCdt",
        "get pMag",
        "get jREs",
        "get tREs",
        "get tCMp",
        "get pNam",
    });
    ASSERT_EQ(r.lines.size(), 19u) << joined(r.lines);
    EXPECT_EQ(r.status, 0) << joined(r.lines);
    for (size_t i = 1; i < 12; ++i) EXPECT_EQ(r.lines[i], "True") << "line " << i;
    EXPECT_EQ(r.lines[12], "EAN-13");
    EXPECT_EQ(r.lines[13], "4006381333931");
    EXPECT_EQ(r.lines[14], "120");
    EXPECT_EQ(r.lines[15], "300");
    EXPECT_EQ(r.lines[16], "300");
    EXPECT_EQ(r.lines[17], "false");
    // The window is named by the last file written.
    EXPECT_EQ(r.lines[18], "label.tif");

    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/label.eps", "4006381333931", "EAN-13"));
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/label.pdf", "4006381333931", "EAN-13"));
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/label.jpg", "4006381333931", "EAN-13"));
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/label.tif", "4006381333931", "EAN-13"));
    // The JPEG is drawn at the resolution set: 300 dpi of the symbol's box.
    const auto jpeg = fw::Picture::Open(dir + "/label.jpg");
    ASSERT_TRUE(jpeg);
    EXPECT_GT(jpeg->Width(), 400);
}

TEST_F(ScriptSession, TwoDimensionalSymbolsExportFromTheirModuleGrids) {
    const Result r = send({"new", "set pTNm \"QR Code\"", "set pCdt HELLO-WORLD", "set jREs 300", "jpeg qr",
                           "set pTNm \"Data Matrix\"", "set pCdt ABC123", "set tREs 300", "tiff dm"});
    EXPECT_EQ(r.status, 0) << joined(r.lines);
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/qr.jpg", "HELLO-WORLD", "QRCode"));
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/dm.tif", "ABC123", "DataMatrix"));
}

TEST_F(ScriptSession, RefusedEventsAnswerWithAnErrorAndChangeNothing) {
    ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(dir + "/notadocument.eps"), "%!PS-Adobe-3.0 EPSF-3.0\n"));
    ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(dir + "/onebyte.eps"), "x"));
    std::filesystem::create_symlink("missing", dir + "/miss");
    const std::string nul(1, '\0');
    ASSERT_EQ(send({"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "set pBHt 20"}).status, 0);
    const std::vector<std::string> probe = {"get pTNm", "get pCdt", "get pMag", "get pBHt",
                                            "get jREs", "get pChk", "get pUnt", "get pETo"};
    const Result before = send(probe);
    ASSERT_EQ(before.status, 0) << joined(before.lines);

    struct Case {
        const char* what;
        std::string line;
        std::string says = {};  // in the reason, where it is more than that the event failed
    };
    const std::vector<Case> cases = {
        {"unknown property get", "get pZzz"},
        {"unknown property set", "set pZzz 1"},
        {"read-only name", "set pNam other"},
        {"height of zero", "set pBHt 0"},
        {"negative height", "set pHgt -5"},
        {"magnification above the range", "set pMag 100000"},
        {"magnification not a number", "set pMag abc"},
        {"narrow bar for EAN", "set pNBr 0.3"},
        {"ratio for EAN", "set pWNR 2.5"},
        {"resolution below the floor", "set jREs 299"},
        {"resolution above the ceiling", "set tREs 100000"},
        {"compression word", "set tCMp yes"},
        {"check-digit word", "set pChk maybe"},
        {"units word", "set pUnt furlongs"},
        {"letters in EAN data", "set pCdt 40063813339AB"},
        {"EAN data too short", "set pCdt 123"},
        {"code type unknown", "set pTNm \"No Such Code\""},
        {"extra text too long", "set pETo 1234567890123456789012345678901"},
        {"adjustment out of range", "set pBWA 301"},
        {"save into a missing folder", "save /nonexistent-folder/x"},
        {"save into a folder that cannot be written", "save /proc/x"},
        {"export into a missing folder", "jpeg /nonexistent-folder/x"},
        {"open a missing file", "open /nonexistent-folder/x.eps", "The file could not be found."},
        {"open a name with a NUL", "open " + dir + "/x" + nul + "y.eps", "its name holds a NUL character"},
        {"open the root folder", "open /", "/ is a folder, not a document"},
        {"open a folder by its dot", "open " + dir + "/.", dir + "/. is a folder, not a document"},
        {"open a file that is no document", "open " + dir + "/notadocument.eps", "cut short"},
        {"open a document of one byte", "open " + dir + "/onebyte.eps", "not an EPS document (1 byte"},
        {"a NUL inside a value", "set pETo \"ab" + nul + "cd\"", "U+0000"},
        {"a NUL inside a property name", "get pCd" + nul + "t", "U+0000"},
        {"a NUL inside the name of a set", "set pCd" + nul + "t 4006381333931", "U+0000"},
        {"an export through a link to a missing folder", "pdf " + dir + "/miss/x.pdf", dir + "/miss"},
        {"a save of only the extension", "save " + dir + "/.eps", "nothing before its extension"},
        {"unknown command", "frobnicate"},
        {"close a window that is not there", "close \"Some Other Window\""},
        {"a name with a NUL", "save " + dir + "/x" + std::string(1, '\0') + "y"},
        {"a PDF name with a NUL", "pdf " + dir + "/x" + std::string(1, '\0') + "y"},
        {"a name that is one dot", "save " + dir + "/."},
        {"a name that is two dots", "pdf " + dir + "/.."},
        {"a name that is only the extension", "jpeg " + dir + "/.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = send({c.line});
        EXPECT_NE(r.status, 0) << joined(r.lines);
        ASSERT_EQ(r.lines.size(), 1u);
        // "False" first, then the reason in words.
        EXPECT_EQ(r.lines[0].rfind("False (", 0), 0u) << r.lines[0];
        EXPECT_GT(r.lines[0].size(), 10u) << r.lines[0];
        if (!c.says.empty()) EXPECT_NE(r.lines[0].find(c.says), std::string::npos) << r.lines[0];
    }
    const Result after = send(probe);
    EXPECT_EQ(after.lines, before.lines);
    EXPECT_FALSE(fw::FolderItem("/proc/x.eps").Exists());
    for (const char* name : {"xy.eps", "xy.pdf", ".eps", ".pdf", "..pdf", ".jpg"})
        EXPECT_FALSE(fw::FolderItem(dir + "/" + name).Exists()) << name;
}

// A document whose stored data cannot be drawn, opened after another design
// was drawn: the open refuses it with the reason a set of that data gets, and
// the design before stands, so a save or an export writes that design with its
// own symbol. Before, the saves replied True and the files carried the earlier
// Code 128 symbol under the document's EAN-13 settings.
TEST_F(ScriptSession, DataThatCannotBeDrawnIsNeverSavedWithAnEarlierSymbol) {
    const Result made = send({"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "save good"});
    ASSERT_EQ(made.status, 0) << joined(made.lines);
    const auto good = fw::ReadWholeFile(fw::FolderItem(dir + "/good.eps"));
    ASSERT_TRUE(good);
    const std::string stored = "%%vrx 4006381333931\r";
    ASSERT_NE(good->find(stored), std::string::npos);
    struct Case {
        const char* name;
        std::string data;
        const char* says;  // a piece of the verification's message
    };
    const Case cases[] = {
        {"short", "123", "13 digits"},
        {"letters", "ABCDEFGHIJKLM", "not allowed"},
        {"bytes",
         "400638\xff\xfe"
         "33931",
         "not allowed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string doc = *good;
        doc.replace(doc.find(stored), stored.size(), "%%vrx " + c.data + "\r");
        const std::string file = dir + "/undrawable-" + c.name + ".eps";
        ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(file), doc));
        const std::string out = std::string("out-") + c.name;
        const Result r = send({"new", "set pTNm \"Code 128\"", "set pCdt STALE-SYMBOL", "open " + file, "pdf " + out,
                               "save " + out, "jpeg " + out, "tiff " + out});
        ASSERT_EQ(r.lines.size(), 8u) << joined(r.lines);
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(r.lines[3].rfind("False (The document was not opened: ", 0), 0u) << r.lines[3];
        EXPECT_NE(r.lines[3].find(c.says), std::string::npos) << r.lines[3];
        for (size_t i = 4; i < 8; ++i) EXPECT_EQ(r.lines[i], "True") << i;
        const auto saved = fw::ReadWholeFile(fw::FolderItem(dir + "/" + out + ".eps"));
        ASSERT_TRUE(saved);
        EXPECT_NE(saved->find("%%vrx STALE-SYMBOL\r"), std::string::npos);
        EXPECT_EQ(saved->find(stored), std::string::npos);
    }
    // A design that can be drawn saves again at once.
    EXPECT_EQ(reply("open " + dir + "/good.eps"), "True");
    EXPECT_EQ(reply("save good-again"), "True");
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/good-again.eps", "4006381333931", "EAN-13"));
}

TEST_F(ScriptSession, MalformedMessagesAreRefusedWhole) {
    fw::LocalMessageClient client;
    ASSERT_TRUE(client.Connect(fw::LocalSocketPath(), 2000));
    const std::string good = AEModule::myWriteMessage([] {
        fw::AppleEvent e;
        e.eventClass = "core";
        e.eventID = "setd";
        e.params["----"] = AEModule::myFlattenName("pMag");
        e.params["data"] = "150";
        return e;
    }());
    const std::vector<std::string> bad = {
        "",
        "junk",
        good.substr(0, good.size() - 1),                                       // cut short
        good + "x",                                                            // trailing bytes
        std::string(good).replace(12, 2, std::string("\xff\xff", 2)),          // count past the end
        std::string(good).replace(18, 4, std::string("\x7f\xff\xff\xff", 4)),  // length past the end
    };
    const auto mag = [&] {
        fw::AppleEvent e;
        e.eventClass = "core";
        e.eventID = "getd";
        e.params["----"] = AEModule::myFlattenName("pMag");
        return client.Send(AEModule::myWriteMessage(e), 10000)->text;
    };
    const std::string before = mag();
    for (const auto& m : bad) {
        const auto r = client.Send(m, 10000);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_NE(r->text.find("malformed"), std::string::npos) << r->text;
    }
    EXPECT_EQ(mag(), before);
}

// Status 0 when the other user cannot connect to the socket at the path given.
VRX_APART_STEP(connectAsOtherUser) {
    if (setgroups(0, nullptr) != 0 || setgid(vrxtest::kOtherGroup) != 0 || setuid(vrxtest::kOtherUser) != 0) return 3;
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, args.at(0).c_str(), sizeof addr.sun_path - 1);
    return connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 ? 1 : 0;
}

TEST_F(ScriptSession, TheSocketIsTheUsersAlone) {
    const std::string path = fw::LocalSocketPath();
    struct stat st {};
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_uid, getuid());
    // A second program may not take the socket over while this one serves it.
    fw::LocalMessageServer second;
    std::string why;
    EXPECT_FALSE(second.Listen(
        path,
        [](const std::string&) {
        return fw::LocalReply{true, ""};
        },
        &why));
    if (getuid() != 0) GTEST_SKIP() << "another user's connection needs root to try";
    // Another user cannot connect.
    const vrxtest::ApartEnd run = vrxtest::runApart("connectAsOtherUser", {path});
    ASSERT_TRUE(run.ended);
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0) << "another user reached the socket";
}

}  // namespace

namespace {

// Every property of the table: read; the settable ones set and read back; a
// table of values each property refuses (a bad value, one out of range, wrong
// characters, a wrong length, an unknown property, an unknown code type), each
// answered "False" with the reason in words, after which the property reads as
// before.
TEST_F(ScriptSession, EveryPropertyReadsSetsBackAndRefusesBadValues) {
    struct Refused {
        std::string value;
        std::string reason;  // a part of the reply's reason
    };
    struct Prop {
        const char* code;
        std::vector<std::string> setup;  // events that make the property apply
        std::string value;               // "" : read only
        std::string readBack;            // the reply of the get after the set
        std::vector<Refused> refused;
    };
    const std::vector<std::string> ean = {"set pTNm \"EAN-13\"", "set pCdt 4006381333931"};
    const std::vector<std::string> eanAddon = {"set pTNm \"EAN-13 + 2\"", "set pCdt 4006381333931"};
    const std::vector<std::string> c39 = {"set pTNm \"Code 39\"", "set pCdt ABC123"};
    const std::vector<std::string> qr = {"set pTNm \"QR Code\"", "set pCdt HELLO"};
    const std::vector<std::string> stacked = {"set pTNm \"GS1-Databar Expanded Stacked\"",
                                              "set pCdt \"(01)09501101530003(10)AB12\""};
    const std::string between = "must be between";
    const std::string flag = "true or false";
    const std::vector<Prop> table = {
        {"pTNm",
         {},
         "\"Code 128\"",
         "Code 128",
         {{"\"No Such Code\"", "No such code type: 'No Such Code'"}, {"\" EAN-13\"", "No such code type"}}},
        {"pCdt",
         ean,
         "9780201379624",
         "9780201379624",
         {{"97802013796", "The barcode must contain 13 digits"},
          {"97802013796AB", "The character 'A' is not allowed in this bar code"},
          {"\"\"", "The barcode must contain 13 digits"}}},
        {"pAdt",
         eanAddon,
         "12",
         "12",
         {{"123", "The addon code must contain 2 digits"},
          {"1", "The addon code must contain 2 digits"},
          {"AB", "The character 'A' is not allowed in the add-on"}}},
        {"pMag",
         ean,
         "110",
         "110",
         {{"10", "The magnification " + between + " 80 and 200"}, {"1000", between}, {"abc", "must be a number"}}},
        {"pNBr", c39, "0.5", "0.5", {{"0.01", "The narrow bar " + between}, {"100", "millimetres"}}},
        {"pWNR", c39, "2.5", "2.5", {{"1.9", "The ratio " + between + " 2 and 3"}, {"3.1", "2 and 3"}}},
        {"pHgt",
         ean,
         "30",
         "30",
         {{"0", "The height " + between + " 2.413 and 500 millimetres"}, {"-1", between}, {"600", between}}},
        {"pBHt",
         ean,
         "20",
         "20",
         {{"0", "The height " + between + " 2.413 and 500 millimetres"}, {"-3", between}, {"501", between}}},
        {"pRHt", ean, "false", "false", {{"maybe", flag}, {"1", flag}}},
        {"pUnt", ean, "inches", "inches", {{"furlongs", "millimetres or inches"}, {"\"\"", "millimetres or inches"}}},
        {"pDvC",
         ean,
         "-12",
         "-12",
         {{"301", "The device compensation " + between + " -300 and 300 micrometres"}, {"-301", between}}},
        {"pBWA", ean, "15", "15", {{"300.5", "The bar width adjustment " + between}, {"-1000", between}}},
        {"pChk",
         ean,
         "auto-correct",
         "auto-correct",
         {{"sometimes", "verify, auto-correct or ignore"}, {"\"\"", "verify, auto-correct or ignore"}}},
        {"pLMi", ean, "true", "true", {{"on", flag}, {"2", flag}}},
        {"pETo", ean, "\"Batch 7\"", "Batch 7", {{"1234567890123456789012345678901", "at most 30 characters"}}},
        {"pETt", ean, "\"\"", "", {{"1234567890123456789012345678901", "at most 30 characters"}}},
        {"jREs",
         ean,
         "600",
         "600",
         {{"299", "The JPEG resolution " + between + " 300 and 2400 dpi"}, {"2401", between}}},
        {"tREs", ean, "1200", "1200", {{"100", "The TIFF resolution " + between}, {"999999", between}}},
        {"tCMp", ean, "false", "false", {{"lzw", flag}}},
        {"pQQy", qr, "good", "good", {{"best", "low, medium, good or high"}, {"Good-Quality", "low, medium"}}},
        {"pSeg", stacked, "4", "4", {{"3", "an even number from 2 to 20"}, {"22", "from 2 to 20"}, {"0", "from 2"}}},
        {"pMDt",
         {"set pTNm \"Code 128 Subset A\""},
         "0101",
         "0101",
         {{"\"\"", "1 to 126 characters"}, {std::string(127, '1'), "1 to 126 characters"}}},
        {"pSHm",
         {"set pTNm \"Data Matrix\"", "set pCdt ABC123"},
         "Either",
         "Either",
         {{"Round", "Square, Rectangle or Either"}}},
        // Five codewords: a capacity that two sizes share, the one the drawn symbol chose.
        {"pSIm",
         {"set pTNm \"Data Matrix\"", "set pSHm Either", "set pCdt ABCDE"},
         "\"8 x 18\"",
         "8 x 18",
         {{"\"20 x 20\"", "cannot be chosen for the data as it stands"}}},
        {"pSwt", ean, "3", "0", {}},
        {"pNam", ean, "", "", {{"other", "can only be read"}}},
    };
    // Every property of the program's table is tried here, and only those.
    std::vector<std::string> programs, tried;
    for (const EventModule::Property& p : EventModule::theProperties()) programs.push_back(p.code);
    for (const Prop& p : table) tried.push_back(p.code);
    std::sort(programs.begin(), programs.end());
    std::sort(tried.begin(), tried.end());
    EXPECT_EQ(tried, programs);
    for (const auto& p : table) {
        SCOPED_TRACE(p.code);
        std::vector<std::string> lines = {"new"};
        lines.insert(lines.end(), p.setup.begin(), p.setup.end());
        const Result setup = direct(lines);
        ASSERT_EQ(setup.status, 0) << joined(setup.lines);
        const std::string get = std::string("get ") + p.code;
        const Result first = direct({get});
        EXPECT_EQ(first.status, 0) << joined(first.lines);
        if (!p.value.empty()) {
            const Result set = direct({std::string("set ") + p.code + " " + p.value, get});
            ASSERT_EQ(set.lines.size(), 2u) << joined(set.lines);
            EXPECT_EQ(set.lines[0], "True");
            EXPECT_EQ(set.lines[1], p.readBack);
        }
        const Result before = direct({get});
        for (const auto& bad : p.refused) {
            SCOPED_TRACE(bad.value);
            const Result r = direct({std::string("set ") + p.code + " " + bad.value, get});
            ASSERT_EQ(r.lines.size(), 2u) << joined(r.lines);
            EXPECT_NE(r.status, 0);
            EXPECT_EQ(r.lines[0].rfind("False (", 0), 0u) << r.lines[0];
            EXPECT_NE(r.lines[0].find(bad.reason), std::string::npos) << r.lines[0];
            EXPECT_EQ(r.lines[1], before.lines.at(0));
        }
    }
    // Neither a property nor a code type that does not exist is taken for another.
    struct Case {
        std::vector<std::string> lines;
        std::string reason;
    };
    const std::vector<Case> others = {
        {{"set pZzz 1"}, "Unknown property 'pZzz'"},
        {{"get pZzz"}, "Unknown property 'pZzz'"},
        {{"set pTNm \"EAN-13\"", "set pNBr 0.3"}, "EAN-13 is sized by its magnification"},
        {{"set pTNm \"EAN-13\"", "set pWNR 2.5"}, "EAN-13 has no wide-to-narrow ratio"},
        {{"set pTNm \"EAN-13\"", "set pAdt 12"}, "EAN-13 takes no add-on"},
        {{"set pTNm \"EAN-13\"", "get pSeg"}, "GS1 DataBar"},
        // A quality, segments or ratio set where the palette offers none went
        // into the document as another value (the bearer bars, the ratio), one
        // the document's reader then refused or read otherwise.
        {{"set pTNm \"EAN-13\"", "set pQQy low"}, "EAN-13 has no quality setting"},
        {{"set pTNm \"EAN-13\"", "set pSeg 22"}, "EAN-13 has no segments to set"},
        {{"set pTNm \"GS1-Databar Truncated\"", "set pSeg 8"}, "GS1-Databar Truncated has no segments to set"},
        {{"set pTNm \"GS1-Databar US Coupon\"", "set pWNR 3"}, "GS1-Databar US Coupon has no wide-to-narrow ratio"},
        // The page-code map is Subset A's, and fits its data.
        {{"set pTNm \"EAN-13 + 2\"", "set pMDt 0101"}, "EAN-13 + 2 has no page-code map"},
        {{"set pTNm \"Code 128 Subset A\"", "set pCdt ABC123", "set pMDt 3"}, "one code for each of the 6 characters"},
        {{"set pTNm \"EAN-13\"", "get pSHm"}, "Data Matrix"},
        {{"set pTNm \"QR Code\"", "set pCdt \"a\tb\""}, "The character '\\t' is not allowed"},
        {{"set pETo \"open"}, "a double quote is not closed"},
        {{"set pMag"}, "usage: set PROPERTY VALUE"},
    };
    for (const auto& c : others) {
        SCOPED_TRACE(c.lines.back());
        std::vector<std::string> lines = {"new"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        const Result r = send(lines);
        ASSERT_EQ(r.lines.size(), lines.size()) << joined(r.lines);
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(r.lines.back().rfind("False (", 0), 0u) << r.lines.back();
        EXPECT_NE(r.lines.back().find(c.reason), std::string::npos) << r.lines.back();
    }
    // The family-bound properties answer False outside their family.
    for (const char* code : {"pSeg", "pSHm", "pSIm"}) {
        const Result r = direct({"new", "set pTNm \"EAN-13\"", std::string("get ") + code});
        EXPECT_NE(r.status, 0) << code;
    }
    // Nor does a Data Matrix design before leave its sizes to another code type.
    const Result after = direct({"new", "set pTNm \"Data Matrix\"", "set pCdt ABC123", "set pSHm Either", "new",
                                 "set pTNm \"EAN-13\"", "set pSIm \"12 x 12\""});
    EXPECT_NE(after.status, 0);
    EXPECT_NE(after.lines.back().find("has no size to choose"), std::string::npos) << joined(after.lines);
}

// A script's quit is answered, then the program ends at once: it waits only for
// its replies to be written, not for a fixed number of turns of the event loop.
// The bound only catches a program that goes on for a long time (a loaded
// machine takes its time); the old countdown took seconds of full CPU.
TEST_F(ScriptSession, QuitIsAnsweredAndTheProgramEndsPromptly) {
    const Result saved = send({"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931", "save quitting"});
    ASSERT_EQ(saved.status, 0) << joined(saved.lines);
    const Result r = send({"quit"});
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(r.lines.size(), 1u) << joined(r.lines);
    EXPECT_EQ(r.lines[0], "True");
    ASSERT_TRUE(program->waitForFinished(60000));
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_LT(ms, 30000);  // from the reply to the end of the program
    EXPECT_TRUE(fw::FolderItem(dir + "/quitting.eps").Exists());
}

// A QR Code asks for a second drawing pass, which was run after the quit event
// and yielded to the quit, which waited for the reply of that event: the
// program went on for a quarter of an hour.
TEST_F(ScriptSession, QuitEndsPromptlyWithAQRCodeRedrawPending) {
    const auto start = std::chrono::steady_clock::now();
    const Result r = send({"new", "set pTNm \"QR Code\"", "set pCdt \"BEGIN:VCARD\\rEND:VCARD\"", "quit"});
    ASSERT_EQ(r.lines.size(), 4u) << joined(r.lines);
    EXPECT_EQ(r.lines.back(), "True");
    ASSERT_TRUE(program->state() == QProcess::NotRunning || program->waitForFinished(60000));
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(ms, 60000);
}

}  // namespace

namespace {

// A program at the other end of a pipe writes the next line only after it has
// read the reply to the last one: each reply comes while standard input is
// still open.
TEST_F(ScriptSession, APipeGetsEachReplyBeforeWritingTheNextLine) {
    QProcess client;
    client.setWorkingDirectory(QString::fromStdString(dir));
    client.start(VRX_PROGRAM, {"--send", "-"});
    ASSERT_TRUE(client.waitForStarted(10000));
    std::string pending;
    auto exchange = [&](const std::string& line) -> std::string {
        const std::string out = line + "\n";
        client.write(out.data(), qint64(out.size()));
        client.waitForBytesWritten(10000);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (pending.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
            client.waitForReadyRead(1000);
            pending += client.readAllStandardOutput().toStdString();
        }
        const size_t end = pending.find('\n');
        if (end == std::string::npos) return "<no reply while the pipe stays open>";
        const std::string reply = pending.substr(0, end);
        pending.erase(0, end + 1);
        return reply;
    };
    struct Step {
        std::string line, reply;
    };
    // A blank line is no event and gets no reply: the next line's reply is next.
    const std::vector<Step> steps = {
        {"new", "untitled"},
        {"get pTNm", "Code 39"},
        {"set pTNm \"Data Matrix\"", "True"},
        {"", ""},
        {"set pCdt ABC", "True"},
        {"new", "untitled"},
        {"get pTNm", "Code 39"},
        {"set pTNm \"Data Matrix\"", "True"},
        {"set pCdt \"\xC3\xA9t\xC3\xA9\"", "True"},
        {"set pMag 5000", "False (The magnification must be between "},
        {"set pCdt \"a\\\\b\\nc\"", "True"},
        {"get pCdt", "a\\\\b\\nc"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        if (s.line.empty()) {
            client.write("\n", 1);
            continue;
        }
        const std::string reply = exchange(s.line);
        if (s.line == "new") {
            EXPECT_NE(reply.rfind("False", 0), 0u) << reply;
        } else {
            EXPECT_EQ(reply.substr(0, s.reply.size()), s.reply);
        }
    }
    client.closeWriteChannel();
    ASSERT_TRUE(client.waitForFinished(60000));
    // One refusal among the replies: the status says so.
    EXPECT_EQ(client.exitCode(), 1);
}

// The example of the README's Scripting section, as a user would run it: with
// no program serving the socket, `vrx --send` starts one, and the example's
// last event ends it.
TEST_F(ScriptSession, TheReadmeExampleRuns) {
    std::ifstream in(std::string(VRX_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const size_t section = readme.find("\n## Scripting");
    ASSERT_NE(section, std::string::npos);
    const std::string opener = "vrx --send - <<'END'\n";
    const size_t from = readme.find(opener, section);
    ASSERT_NE(from, std::string::npos);
    const size_t to = readme.find("\nEND\n", from);
    ASSERT_NE(to, std::string::npos);
    const std::string script = readme.substr(from + opener.size(), to + 1 - from - opener.size());
    const std::vector<std::string> events = [&] {
        std::vector<std::string> v;
        for (const std::string& l : fw::SplitB(script, "\n"))
            if (!fw::Trim(l).empty()) v.push_back(l);
        return v;
    }();
    ASSERT_GT(events.size(), 5u);
    ASSERT_EQ(events.back(), "quit");

    const std::string folder = vrxtest::scratchDir("script_readme");
    QProcess client;
    client.setWorkingDirectory(QString::fromStdString(folder));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VRX_SOCKET", QString::fromStdString(vrxtest::runtimeFolder() + "/own.socket"));
    client.setProcessEnvironment(env);
    client.start(VRX_PROGRAM, {"--send", "-"});
    ASSERT_TRUE(client.waitForStarted(10000));
    client.write(script.data(), qint64(script.size()));
    client.closeWriteChannel();
    ASSERT_TRUE(client.waitForFinished(180000));
    const std::vector<std::string> replies = [&] {
        auto v = fw::SplitB(client.readAllStandardOutput().toStdString(), "\n");
        if (!v.empty() && v.back().empty()) v.pop_back();
        return v;
    }();
    EXPECT_EQ(client.exitCode(), 0) << joined(replies);
    ASSERT_EQ(replies.size(), events.size()) << joined(replies);
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(events[i]);
        EXPECT_NE(replies[i].rfind("False", 0), 0u) << replies[i];
    }
    for (const char* file : {"label.eps", "label.pdf", "label.jpg", "label.tif"})
        EXPECT_TRUE(vrxtest::decodeCheck(folder + "/" + file, "4006381333931", "EAN-13")) << file;
}

}  // namespace

namespace {

// Scripts run side by side (`xargs -P`) each get their own data into their own
// files: a client's lines run with no other client's lines between them.
TEST_F(ScriptSession, ClientsRunSideBySideEachWriteTheirOwnData) {
    constexpr int kClients = 10, kFiles = 5;
    std::vector<std::unique_ptr<QProcess>> clients;
    for (int k = 0; k < kClients; ++k) {
        std::string in = "set pTNm \"Code 128\"\n";
        for (int i = 0; i < kFiles; ++i) {
            const std::string id = "C" + std::to_string(k) + "-" + std::to_string(i);
            in += "set pCdt " + id + "\nsave side-" + id + "\n";
        }
        auto client = std::make_unique<QProcess>();
        client->setWorkingDirectory(QString::fromStdString(dir));
        client->start(VRX_PROGRAM, {"--send", "-"});
        ASSERT_TRUE(client->waitForStarted(10000));
        client->write(in.data(), qint64(in.size()));
        client->closeWriteChannel();
        clients.push_back(std::move(client));
    }
    for (auto& client : clients) {
        ASSERT_TRUE(client->waitForFinished(300000));
        const std::string out = client->readAllStandardOutput().toStdString();
        EXPECT_EQ(client->exitCode(), 0) << out;
        EXPECT_EQ(out, [] {
            std::string all;
            for (int i = 0; i < 1 + 2 * kFiles; ++i) all += "True\n";
            return all;
        }());
    }
    for (int k = 0; k < kClients; ++k)
        for (int i = 0; i < kFiles; ++i) {
            const std::string id = "C" + std::to_string(k) + "-" + std::to_string(i);
            const auto text = fw::ReadWholeFile(fw::FolderItem(dir + "/side-" + id + ".eps"));
            ASSERT_TRUE(text) << id;
            // The data line of the settings, and the symbol drawn from it.
            EXPECT_NE(text->find("\r%%vrx " + id + "\r"), std::string::npos) << id << " holds another's data";
        }
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/side-C7-3.eps", "C7-3", "Code128"));
}

}  // namespace

namespace {

// What a script is told of a document that is not as written: one copied as
// text (its CRs turned into LF, CR LF or a mix) opens as written where
// nothing else changed; a damaged settings line is named; a file cut short
// (after its settings, inside them or before them) is refused saying it is cut.
TEST_F(ScriptSession, OpenSaysWhatIsWrongWithADocument) {
    const auto fixture = fw::ReadWholeFile(fw::FolderItem(std::string(VRX_FIXTURES) + "/document/ean13.eps"));
    ASSERT_TRUE(fixture);
    const std::string& cr = *fixture;
    auto lineEnds = [&](const std::vector<std::string>& ends) {
        std::string out;
        size_t n = 0;
        for (char c : cr) out += c == '\r' ? ends[n++ % ends.size()] : std::string(1, c);
        return out;
    };
    const std::string data = "\r%%vrx 4006381333931\r%%vrx 100\r";
    ASSERT_NE(cr.find(data), std::string::npos);
    std::string damaged = cr;
    damaged.replace(damaged.find(data), data.size(), "\r%%vrx 4006381333931\r%%vrx abc\r");
    struct Case {
        const char* name;
        std::string text;
        const char* reply;  // the reply's beginning
    };
    const std::vector<Case> cases = {
        {"lf", lineEnds({"\n"}), "True"},
        {"crlf", lineEnds({"\r\n"}), "True"},
        {"mixed", lineEnds({"\r\n", "\n", "\r"}), "True"},
        {"lf-edited", fw::ReplaceAllB(lineEnds({"\n"}), "\n%%vrx 100\n", "\n%%vrx 120\n"),
         "False (The file could not be opened: its line ends were changed"},
        {"damaged", damaged, "False (The file appears to be damaged, at line 5: the magnification is not a number"},
        {"cut", cr.substr(0, cr.size() - 300), "False (The file could not be opened: it is cut short"},
        {"cut-in-settings", cr.substr(0, cr.find(data)), "False (The file could not be opened: it is cut short"},
        {"cut-in-preview", cr.substr(0, cr.find("%%vrx") / 2), "False (The file could not be opened: it is cut short"},
        {"no-postscript", "%%vrx 1\r%%vrx EAN-13\r",
         "False (The file could not be opened: it is not an EPS document (21 bytes, no PostScript header).)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir + "/text-" + c.name + ".eps";
        ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(file), c.text));
        const Result r = send({"new", "set pTNm \"Code 128\"", "open " + file, "get pTNm", "get pCdt"});
        ASSERT_EQ(r.lines.size(), 5u) << joined(r.lines);
        EXPECT_EQ(r.lines[2].rfind(c.reply, 0), 0u) << r.lines[2];
        const bool opened = std::string(c.reply) == "True";
        EXPECT_EQ(r.lines[3], opened ? "EAN-13" : "Code 128");
        if (opened) EXPECT_EQ(r.lines[4], "4006381333931");
    }
}

// Each refusal of a name or a value says what is wrong with it, whole.
TEST_F(ScriptSession, RefusalsNameWhatIsWrong) {
    ASSERT_TRUE(fw::FolderItem(dir + "/sub").CreateAsFolder());
    const std::string big = dir + "/big.eps";
    {
        std::ofstream out(big, std::ios::binary);
        out.seekp(100 * 1024 * 1024 - 1);
        out.put('\n');
    }
    const std::string longest = std::string(251, 'n') + ".eps";
    // What stops an open is said as the writers say it, whatever the name.
    for (const auto& [text, at] : {std::pair{"/dev/zero", "zero.eps"}, std::pair{"loop2.eps", "loop1.eps"},
                                   std::pair{"loop1.eps", "loop2.eps"}, std::pair{"loop1.eps", "loop"}}) {
        ::unlink((dir + "/" + at).c_str());
        ASSERT_EQ(::symlink(text, (dir + "/" + at).c_str()), 0);
    }
    struct Case {
        std::string line;
        std::string reply;  // a part of the reply
    };
    const std::string notAFile = "False (The file could not be opened: it is not a regular file.)";
    const std::string loop = ": its links lead round in a loop.)";
    const std::vector<Case> cases = {
        {"save \"\"", "False (The file name is empty"},
        {"pdf \"\"", "False (The file name is empty"},
        {"save \"sub/\"", "is a folder, not a file"},
        {"jpeg sub", "is a folder, not a file"},
        {"open " + big, "too large to be a document"},
        {"open /dev/zero", notAFile},
        {"open zero.eps", notAFile},
        {"open loop1.eps", "False (The file could not be opened. Will not follow the symbolic link /"},
        {"open loop1.eps", loop},
        {"open loop", loop},
        {std::string("set pCdt \"AB") + '\0' + "CD\"", "U+0000 (NUL); nothing was changed.)"},
        {"save " + longest, "True"},
    };
    std::vector<std::string> lines = {"new", "set pTNm \"Code 128\"", "set pCdt VRX"};
    for (const Case& c : cases) lines.push_back(c.line);
    const Result r = send(lines);
    ASSERT_EQ(r.lines.size(), lines.size()) << joined(r.lines);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_NE(r.lines.at(i + 3).find(cases[i].reply), std::string::npos)
            << cases[i].line << ": " << r.lines.at(i + 3);
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/" + longest, "VRX", "Code128"));
    std::remove(big.c_str());
}

}  // namespace

namespace {

// The checksum line's value of a block as the openers cut it (from its first CR).
std::string checksumOf(const std::string& block) { return document::blockChecksum(block.substr(1)); }

// The heights a script reads are those the palette gives the design, whether
// or not its data is drawn yet: for every row of the code table, never 0,
// never the design before's (the same after a QR Code at 200 % as after an
// EAN-13), and a height set is read back as set, before any data is drawn.
TEST_F(ScriptSession, HeightsAreTheDesignsBeforeItsDataIsDrawn) {
    const std::vector<std::string> afterQR = {"new", "set pTNm \"QR Code\"", "set pMag 200", "set pCdt HELLO"};
    const std::vector<std::string> afterEAN = {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931"};
    for (const vrxtest::TableRow& row : vrxtest::codeTableRows()) {
        SCOPED_TRACE(row.name);
        const std::vector<std::string> fresh = {"new", "set pTNm \"" + row.name + "\"", "get pBHt", "get pHgt"};
        std::vector<std::string> one = afterQR, two = afterEAN;
        one.insert(one.end(), fresh.begin(), fresh.end());
        two.insert(two.end(), fresh.begin(), fresh.end());
        const Result a = direct(one), b = direct(two);
        ASSERT_EQ(a.lines.size(), one.size()) << joined(a.lines);
        ASSERT_EQ(b.lines.size(), two.size()) << joined(b.lines);
        const std::vector<std::string> heights(a.lines.end() - 2, a.lines.end());
        EXPECT_EQ(heights, std::vector<std::string>(b.lines.end() - 2, b.lines.end()));
        EXPECT_GT(fw::Val(heights[0]), 0) << "bar height " << heights[0];
        EXPECT_GE(fw::Val(heights[1]), fw::Val(heights[0])) << "overall height " << heights[1];

        const Result set = direct({"new", "set pTNm \"" + row.name + "\"", "set pRHt false", "set pBHt 40", "get pBHt",
                                   "set pHgt 50", "get pHgt", "get pBHt"});
        ASSERT_EQ(set.lines.size(), 8u) << joined(set.lines);
        if (set.lines[2] != "True") continue;  // the postal and 2-D symbols' heights are their own
        if (set.lines[3] == "True") EXPECT_EQ(set.lines[4], "40");
        if (set.lines[5] == "True") {
            EXPECT_EQ(set.lines[6], "50");
            EXPECT_GT(fw::Val(set.lines[7]), 0);
            EXPECT_LE(fw::Val(set.lines[7]), 50);
        }
    }
}

// A line's text is taken as typed or refused with its reason, never cut: for
// every property that takes a text, a value with a line end or TAB in it is
// read back whole or refused with the value before kept; a number holding one
// is no number; and every event that writes a file writes the whole name typed
// (an extension put right only where the name has one) or says why it writes
// none.
TEST_F(ScriptSession, ALinesTextIsTakenAsTypedOrRefused) {
    struct Value {
        std::string typed;  // as the line holds it
        std::string text;   // what it stands for
    };
    const std::vector<Value> values = {
        {"\"ab\\ncd\"", "ab\ncd"}, {"\"ab\\tcd\"", "ab\tcd"}, {"\"ab\\rcd\"", "ab\rcd"}, {"ab\\ncd", "ab\\ncd"}};
    // The code type each text means something for; Code 128 for the rest.
    const std::map<std::string, std::string> codeTypeOf = {
        {"pAdt", "EAN-13 + 2"}, {"pMDt", "Code 128 Subset A"}, {"pCdt", "Data Matrix"}};
    using Form = EventModule::Property::Form;
    for (const EventModule::Property& p : EventModule::theProperties()) {
        if (p.form != Form::Text && p.form != Form::Number) continue;
        const std::string code = p.code;
        const auto it = codeTypeOf.find(code);
        const std::string type = it == codeTypeOf.end() ? "Code 128" : it->second;
        for (const Value& v : values) {
            SCOPED_TRACE(code + " " + v.typed);
            // A number with the line end or TAB after it ("20" and the escape).
            const std::string value = p.form != Form::Number ? v.typed
                                      : v.typed[0] == '"'    ? "\"20" + v.typed.substr(3, 2) + "\""
                                                             : "20" + v.typed.substr(2, 2);
            const Result r =
                direct({"new", "set pTNm \"" + type + "\"", "get " + code, "set " + code + " " + value, "get " + code});
            ASSERT_EQ(r.lines.size(), 5u) << joined(r.lines);
            const std::string& reply = r.lines[3];
            if (p.form == Form::Number) {
                EXPECT_EQ(reply.rfind("False (", 0), 0u) << reply;
            } else if (reply == "True") {
                EXPECT_EQ(r.lines[4], AEModule::myReplyLine(v.text));
            } else {
                EXPECT_EQ(reply.rfind("False (", 0), 0u) << reply;
                EXPECT_EQ(r.lines[4], r.lines[2]) << "the value before stays";
            }
        }
    }
    // The events that write a file, each with names holding what an
    // extension is not, and a line end or TAB.
    struct Name {
        std::string typed;
        std::string written;  // "" : refused
    };
    const std::vector<Name> names = {{"a.eps\\nquit", "a.eps\\nquit"},
                                     {"\"c.eps\\nzz\"", ""},
                                     {"\"d\\te\"", ""},
                                     {"\"Order 12.5 mm\"", "Order 12.5 mm"},
                                     {"label.txt", "label"}};
    for (const std::string& word : AEModule::theEventWords()) {
        const auto event = AEModule::myEventFromWords({word, "probe"}, dir);
        if (!event || !event->params.count("kfil") || word == "export") continue;
        for (const Name& n : names) {
            SCOPED_TRACE(word + " " + n.typed);
            const std::string folder = dir + "/names-" + word;
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            const Result r = direct(
                {"new", "set pTNm \"Code 128\"", "set pCdt VRX",
                 word + " " + (n.typed[0] == '"' ? "\"" + folder + "/" + n.typed.substr(1) : folder + "/" + n.typed)});
            ASSERT_EQ(r.lines.size(), 4u) << joined(r.lines);
            std::vector<std::string> files;
            for (const auto& e : std::filesystem::directory_iterator(folder))
                files.push_back(e.path().filename().string());
            if (n.written.empty()) {
                EXPECT_EQ(r.lines[3].rfind("False (", 0), 0u) << r.lines[3];
                EXPECT_TRUE(files.empty()) << files.front();
            } else {
                EXPECT_EQ(r.lines[3], "True");
                ASSERT_EQ(files.size(), 1u);
                EXPECT_EQ(files[0].substr(0, files[0].rfind('.')), n.written);
            }
        }
    }
}

// A document whose data a set would refuse is refused by an open, with the
// reason the set gives, at once (an element string of 5,000 AIs took seconds,
// the time growing with the square of its length), and the design before stays.
TEST_F(ScriptSession, AnOpenRefusesTheDataASetRefusesWithTheSameReason) {
    struct Case {
        const char* codeType;
        std::string good, bad;
    };
    std::string manyAIs;
    for (int i = 0; i < 5000; ++i) manyAIs += "(01)";
    const Case cases[] = {
        {"GS1-Datamatrix", "(01)09501101530003", manyAIs},
        {"GS1-Datamatrix", "(01)09501101530003", "(01)09501101530003(01)09501101530003"},
        {"EAN-13", "4006381333931", "400638133393"},
        {"Code 39", "ABC123", "AB!C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codeType) + " " + c.bad.substr(0, 40));
        const std::string good = dir + "/good-" + c.codeType + ".eps";
        ASSERT_EQ(direct({"new", std::string("set pTNm \"") + c.codeType + "\"", "set pCdt \"" + c.good + "\"",
                          "save \"" + good + "\""})
                      .status,
                  0);
        auto text = fw::ReadWholeFile(fw::FolderItem(good));
        ASSERT_TRUE(text);
        const std::string stored = "\r%%vrx " + c.good + "\r";
        ASSERT_NE(text->find(stored), std::string::npos);
        std::string block = APP::mySettingsBlock(*text);
        const std::string bad = dir + "/bad.eps";
        // The checksum follows the block, so that only the data is changed.
        std::string doc = *text;
        ASSERT_NE(doc.find("%%vrx " + checksumOf(block)), std::string::npos);
        doc.replace(doc.find(stored), stored.size(), "\r%%vrx " + c.bad + "\r");
        const std::string newBlock = fw::ReplaceAllB(block, stored, "\r%%vrx " + c.bad + "\r");
        doc = fw::ReplaceAllB(doc, "%%vrx " + checksumOf(block), "%%vrx " + checksumOf(newBlock));
        ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(bad), doc));

        const Result set =
            direct({"new", std::string("set pTNm \"") + c.codeType + "\"", "set pCdt \"" + c.bad + "\""});
        ASSERT_EQ(set.lines.size(), 3u);
        ASSERT_EQ(set.lines[2].rfind("False (", 0), 0u) << set.lines[2];
        const std::string reason = set.lines[2].substr(7, set.lines[2].size() - 8);
        const auto begun = std::chrono::steady_clock::now();
        const Result open =
            direct({"new", "set pTNm \"Code 128\"", "set pCdt KEPT", "open " + bad, "get pTNm", "get pCdt"});
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        ASSERT_EQ(open.lines.size(), 6u) << joined(open.lines);
        EXPECT_EQ(open.lines[3], "False (The document was not opened: " + reason + ")");
        EXPECT_EQ(open.lines[4], "Code 128");
        EXPECT_EQ(open.lines[5], "KEPT");
        EXPECT_LT(seconds, 1.5) << "the open took as long as a drawing of each AI against every other";
    }
}

// A message an event raises is said in its reply, with windows as without
// them: a QR Code quality the data no longer fits is refused with the message
// the drawing gives, the quality before kept; a document opened with a value
// brought within its limits answers True and says so.
TEST_F(ScriptSession, AMessageAnEventRaisesIsSaidInItsReply) {
    std::string data;
    for (int i = 0; i < 150; ++i) data += "Abcdefghij";
    const Result r =
        direct({"new", "set pTNm \"QR Code\"", "set pCdt " + data, "set pQQy high", "get pQQy", "save quality"});
    ASSERT_EQ(r.lines.size(), 6u) << joined(r.lines);
    EXPECT_EQ(r.lines[2], "True");
    EXPECT_EQ(r.lines[3], "False (Too much data!)");
    EXPECT_EQ(r.lines[4], "medium");
    EXPECT_EQ(r.lines[5], "True");
    EXPECT_TRUE(vrxtest::decodeCheck(dir + "/quality.eps", data, "QRCode"));

    const auto fixture = fw::ReadWholeFile(fw::FolderItem(std::string(VRX_FIXTURES) + "/document/ean13.eps"));
    ASSERT_TRUE(fixture);
    const std::string block = APP::mySettingsBlock(*fixture);
    const std::string named = "\r%%vrx EAN-13\r%%vrx 0\r";
    ASSERT_NE(block.find(named), std::string::npos);
    ASSERT_NE(fixture->find("%%vrx " + checksumOf(block)), std::string::npos);
    const std::string beyond = fw::ReplaceAllB(block, named, "\r%%vrx EAN-13\r%%vrx 2\r");
    std::string doc = fw::ReplaceAllB(*fixture, named, "\r%%vrx EAN-13\r%%vrx 2\r");
    doc = fw::ReplaceAllB(doc, "%%vrx " + checksumOf(block), "%%vrx " + checksumOf(beyond));
    ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(dir + "/beyond.eps"), doc));
    EXPECT_EQ(reply("open " + dir + "/beyond.eps"),
              "True (Some settings of this document lie beyond what VRX keeps from one start to the next and were "
              "brought within their limits: the default name setting 2 (0 to 1).)");
}

}  // namespace
