// The update check end to end against a local HTTPS server on 127.0.0.1 whose
// certificate (tests/fixtures/update) the test trusts: the start-up check and
// its offer, "Check Now" with its progress window and the range-list offer,
// downloading and installing a list, and every way a request can fail.
#include <gtest/gtest.h>

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/http.h"
#include "framework/timer.h"
#include "framework/window.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/DownloadWindows.h"
#include "ui/PrefsWindow.h"
#include "ui/UpdateWindow.h"
#include "update/UpdateDocuments.h"
#include "update/UpdateModule.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const fs::path kFixtures = fs::path(VRX_FIXTURES) / "update";

struct Answer {
    int status = 200;
    std::string body;
    std::string extraHeaders;
};

// An HTTPS server on the loopback address answering each path with its canned
// answer (404 for any other path).
class LocalServer {
public:
    LocalServer() {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        const std::string cert = readFile(kFixtures / "test_server.crt"), key = readFile(kFixtures / "test_server.key");
        conf.setLocalCertificate(QSslCertificate(QByteArray::fromStdString(cert), QSsl::Pem));
        conf.setPrivateKey(QSslKey(QByteArray::fromStdString(key), QSsl::Ec, QSsl::Pem));
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);  // clients show no certificate
        server_.setSslConfiguration(conf);
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) serve(s);
        });
    }
    std::string base() const { return "https://127.0.0.1:" + std::to_string(server_.serverPort()); }
    std::map<std::string, Answer> answers;
    int requests = 0;

private:
    void serve(QTcpSocket* s) {
        auto buffer = std::make_shared<std::string>();
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
            *buffer += s->readAll().toStdString();
            if (buffer->find("\r\n\r\n") == std::string::npos) return;
            ++requests;
            const size_t a = buffer->find(' '), b = buffer->find(' ', a + 1);
            const std::string path = buffer->substr(a + 1, b - a - 1);
            const auto it = answers.find(path);
            const Answer ans = it != answers.end() ? it->second : Answer{404, "<html>Not Found, not here</html>", ""};
            const std::string reply = "HTTP/1.1 " + std::to_string(ans.status) +
                                      " X\r\nContent-Length: " + std::to_string(ans.body.size()) +
                                      "\r\nConnection: close\r\n" + ans.extraHeaders + "\r\n" + ans.body;
            s->write(reply.data(), qint64(reply.size()));
            s->disconnectFromHost();
        });
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
    QSslServer server_;
};

std::string applicationDocument(const std::string& current, const std::string& bug) {
    return "<update><VersionCount>1</VersionCount><CurrentVersionmac>" + current +
           "</CurrentVersionmac><BugVersionmac8>" + bug +
           "</BugVersionmac8>"
           "<TitlePaidmac>New VRX</TitlePaidmac><TitleCurrentmac>Up to date</TitleCurrentmac>"
           "<SizeCurrentmac>12 MB</SizeCurrentmac><SpecialCurrentmac>False</SpecialCurrentmac></update>";
}

std::string rangeListDocument(const std::string& base, const std::string& date978) {
    return "<isbn><ListCount>2</ListCount><978RangeList>" + date978 +
           "</978RangeList>"
           "<DownloadURL978Range>" +
           base +
           "/lists/978RangeList.tab</DownloadURL978Range>"
           "<979RangeList>2001.1.1</979RangeList>"
           "<DownloadURL979Range>" +
           base + "/lists/979RangeList.tab</DownloadURL979Range></isbn>";
}

// A 978 list of its own: registrants of group 0 are four digits long, so
// hyphenation differs from the shipped list's.
const std::string kNewList = "2099\t1\t2\tnew list\r0\t0000\t9999\t1\t4\t4\r";

// The default deadline only ends a hang; a wait for what must not come gives
// its own, short one.
void pumpUntil(const std::function<bool()>& done, int64_t ms = 120000) {
    for (int64_t waited = 0; waited < ms && !done(); waited += 10) fw::processEvents(10);
    fw::processEvents(20);
}

std::string messages() {
    std::string all;
    for (const auto& m : fw::shownMessages()) all += m.message + "\n";
    return all;
}

// Every test: the check on against the local server, a bundle of its own whose
// Data folder may be written, answers to every message.
class UpdateCheck : public ::testing::Test {
protected:
    void SetUp() override {
        bundle_ = fs::path(std::getenv("HOME")) / "bundle";
        fs::remove_all(bundle_);
        fs::create_directories(bundle_ / "Data");
        built_ = std::getenv("VRX_BUNDLE");
        const fs::path built = built_;
        fs::create_directory_symlink(built / "Resources", bundle_ / "Resources");
        for (const char* f : {"978RangeList.tab", "979RangeList.tab", "Addon5RangeList.tab"})
            fs::copy_file(built / "Data" / f, bundle_ / "Data" / f);
        setenv("VRX_BUNDLE", bundle_.c_str(), 1);
        ISBNModule::myLoadRangeFiles("978RangeList");
        ISBNModule::myBuildRange(1);
        ISBNModule::myLoadRangeFiles("979RangeList");
        ISBNModule::myBuildRange(2);
        shippedList_ = readFile(bundle_ / "Data" / "978RangeList.tab");

        UpdateModule::theUpdateCheckOn = true;
        ASSERT_TRUE(UpdateModule::mySetUpdateServer(server_.base()));
        UpdateModule::theRequestTimeoutMs = 3000;
        ASSERT_TRUE(fw::setExtraTrustedCertificates(readFile(kFixtures / "test_server.crt")));
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::clearShownMessages();
    }
    void TearDown() override {
        fw::destroyAllWindows();
        fw::setMessageAnswerer(nullptr);
        fw::setExtraTrustedCertificates("");
        setenv("VRX_BUNDLE", built_.c_str(), 1);
    }

    // "Check Now", then the answer: until the progress window is gone.
    void checkNow() {
        PrefsWindow::instance().ISBNUpdateButton.Push();
        ASSERT_TRUE(UpdateWindow::exists());
        pumpUntil([] { return !UpdateWindow::exists(); });
        fw::collectClosedWindows();
    }

    std::string hyphenated() { return ISBNModule::myRangeFinder(1, "0123456789"); }

public:
    LocalServer server_;
    fs::path bundle_, built_;
    std::string shippedList_;
};

TEST_F(UpdateCheck, StartupOffersANewerReleaseAndNotAnEqualOne) {
    struct Case {
        const char* offered;
        bool reminder;
        const char* reference;
        bool shown;
        int rows;
    };
    const Case cases[] = {
        {"4.9.0", false, "4.8.0", true, 1},   // a new release: offered, one row
        {"4.8.0", false, "4.8.0", false, 0},  // the release already known: nothing
        {"4.8.0", true, "", true, 0},         // reminder mode: "up to date", nothing to download
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered);
        server_.answers["/updates/bcupdateB.xml"] = {200, applicationDocument(c.offered, "4.8.0"), ""};
        UpdateModule::theCheckOne = c.reminder;
        UpdateModule::theCheckTwo = !c.reminder;
        UpdateModule::theCheckVersionOld = c.reference;
        const int before = server_.requests;
        UpdateModule::WhichVersion_s = "Application";
        UpdateModule::myContactServer();
        pumpUntil([&] { return server_.requests > before && DownloadWindow::exists(); }, c.shown ? 120000 : 600);
        EXPECT_EQ(server_.requests, before + 1);
        ASSERT_EQ(DownloadWindow::exists(), c.shown) << messages();
        if (c.shown) {
            DownloadWindow& w = DownloadWindow::instance();
            EXPECT_TRUE(w.visible());
            EXPECT_EQ(w.DownloadListBox.rowCount(), c.rows);
            if (c.rows) EXPECT_EQ(w.DownloadListBox.cell(0, 1), "VRX4  (PAID)");
            if (c.rows) EXPECT_EQ(w.DownloadListBox.cell(0, 2), c.offered);
            w.Close();
            fw::collectClosedWindows();
        }
        EXPECT_TRUE(fw::shownMessages().empty()) << messages();
    }
}

TEST_F(UpdateCheck, StartupPageIsIgnoredOnceCheckNowAskedForTheLists) {
    server_.answers["/updates/bcupdateB.xml"] = {200, applicationDocument("5.0.0", "4.8.0"), ""};
    UpdateModule::theCheckOne = true;
    UpdateModule::WhichVersion_s = "Application";
    UpdateModule::myContactServer();
    UpdateModule::WhichVersion_s = "ISBN";
    pumpUntil([&] { return server_.requests > 0; });
    fw::processEvents(100);
    EXPECT_FALSE(DownloadWindow::exists());
}

TEST_F(UpdateCheck, StartupCheckSpeaksOnlyWhenTheServerCannotBeTrusted) {
    struct Case {
        const char* what;
        Answer answer;
        bool trusted;
        const char* said;  // "" when the start-up stays quiet
    };
    const Case cases[] = {
        {"short page", {200, "<update/>", ""}, true, "There was a communication error with the website."},
        {"missing document", {404, "<html>Not Found, not here</html>", ""}, true, ""},
        {"redirect to http", {302, "", "Location: http://127.0.0.1:1/x.xml\r\n"}, true, "(Code: 105)"},
        {"untrusted certificate", {200, applicationDocument("5.0.0", "4.8.0"), ""}, false, "(Code: 105)"},
        {"oversized",
         {200, std::string(size_t(UpdateModule::kMaxUpdateDocumentBytes) + 1, 'x'), ""},
         true,
         "(Code: 107)"},
    };
    UpdateModule::theCheckOne = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.answers["/updates/bcupdateB.xml"] = c.answer;
        fw::setExtraTrustedCertificates(c.trusted ? readFile(kFixtures / "test_server.crt") : "");
        fw::clearShownMessages();
        UpdateModule::WhichVersion_s = "Application";
        UpdateModule::myContactServer();
        pumpUntil([] { return !fw::shownMessages().empty(); }, std::string(c.said).empty() ? 800 : 120000);
        if (std::string(c.said).empty())
            EXPECT_TRUE(fw::shownMessages().empty()) << messages();
        else
            EXPECT_NE(messages().find(c.said), std::string::npos) << messages();
        EXPECT_FALSE(DownloadWindow::exists());
    }
}

TEST_F(UpdateCheck, TurnedOffNothingIsSent) {
    UpdateModule::theUpdateCheckOn = false;
    EXPECT_FALSE(UpdateModule::myContactServer());
    EXPECT_FALSE(PrefsWindow::instance().ISBNUpdateButton.enabled());
    fw::processEvents(100);
    EXPECT_EQ(server_.requests, 0);
}

TEST_F(UpdateCheck, NewerRangeListIsDownloadedCheckedAndInstalled) {
    server_.answers["/updates/isbnupdate.xml"] = {200, rangeListDocument(server_.base(), "2099.1.2"), ""};
    server_.answers["/lists/978RangeList.tab"] = {200, kNewList, ""};
    const std::string before = hyphenated();

    EXPECT_TRUE(PrefsWindow::instance().ISBNUpdateButton.enabled());
    checkNow();
    ASSERT_TRUE(ISBNDownloadWindow::exists()) << messages();
    ISBNDownloadWindow& w = ISBNDownloadWindow::instance();
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(w.DownloadListBox.cell(0, 3), "Newer");
    EXPECT_EQ(w.DownloadListBox.cell(1, 3), "Older");

    w.DownloadListBox.clickCell(0, 1);
    ASSERT_TRUE(w.DownloadButton.enabled());
    w.DownloadButton.Push();
    pumpUntil([&] { return !fw::shownMessages().empty(); });
    EXPECT_NE(messages().find("was installed"), std::string::npos) << messages();
    EXPECT_EQ(w.DownloadListBox.cell(0, 3), "Installed");
    EXPECT_EQ(readFile(bundle_ / "Data" / "978RangeList.tab"), kNewList);
    EXPECT_EQ(ISBNModule::theRangeDate.at(1, 1), 2099);
    EXPECT_NE(before, "0-1234-5678-9");
    EXPECT_EQ(hyphenated(), "0-1234-5678-9");
    // Nothing but the list itself is left in the Data folder.
    int files = 0;
    for (const auto& e : fs::directory_iterator(bundle_ / "Data")) files += e.is_regular_file();
    EXPECT_EQ(files, 3);
}

TEST_F(UpdateCheck, ADownloadThatFailsChangesNothing) {
    struct Case {
        const char* what;
        Answer list;
        const char* said;
    };
    const Case cases[] = {
        {"not a list", {200, "<html><body>Service moved</body></html>", ""}, "was not installed"},
        {"damaged rows", {200, "2099\t1\t2\r0\t0000\tabc\t1\t4\t4\r", ""}, "was not installed"},
        {"no date", {200, "list\r0\t0000\t9999\t1\t4\t4\r", ""}, "holds no date"},
        {"missing", {404, "<html>gone, gone</html>", ""}, "(Code: 404)"},
        {"oversized",
         {200, "2099\t1\t2\r" + std::string(size_t(ISBNModule::kMaxRangeFileBytes) + 10, '0'), ""},
         "(Code: 107)"},
    };
    server_.answers["/updates/isbnupdate.xml"] = {200, rangeListDocument(server_.base(), "2099.1.2"), ""};
    const std::string before = hyphenated();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.answers["/lists/978RangeList.tab"] = c.list;
        checkNow();
        ASSERT_TRUE(ISBNDownloadWindow::exists()) << messages();
        ISBNDownloadWindow& w = ISBNDownloadWindow::instance();
        w.DownloadListBox.clickCell(0, 1);
        fw::clearShownMessages();
        w.DownloadButton.Push();
        pumpUntil([&] { return !fw::shownMessages().empty(); });
        EXPECT_NE(messages().find(c.said), std::string::npos) << messages();
        EXPECT_EQ(readFile(bundle_ / "Data" / "978RangeList.tab"), shippedList_);
        EXPECT_EQ(hyphenated(), before);
        EXPECT_TRUE(ISBNModule::theRangeListProblem.at(1).empty()) << ISBNModule::theRangeListProblem.at(1);
        EXPECT_TRUE(w.DownloadButton.enabled());  // the user may try again
        w.Close();
        fw::collectClosedWindows();
    }
}

TEST_F(UpdateCheck, AListFromAnotherHostIsNotFetched) {
    server_.answers["/updates/isbnupdate.xml"] = {
        200,
        "<isbn><ListCount>2</ListCount><978RangeList>2099.1.2</978RangeList>"
        "<DownloadURL978Range>https://elsewhere.example/978RangeList.tab</DownloadURL978Range></isbn>",
        ""};
    checkNow();
    ASSERT_TRUE(ISBNDownloadWindow::exists()) << messages();
    ISBNDownloadWindow& w = ISBNDownloadWindow::instance();
    w.DownloadListBox.clickCell(0, 1);
    const int before = server_.requests;
    w.DownloadButton.Push();
    fw::processEvents(100);
    EXPECT_EQ(server_.requests, before);
    EXPECT_NE(messages().find("was not downloaded"), std::string::npos) << messages();
}

TEST_F(UpdateCheck, EveryFailedCheckSaysWhyAndOffersNothing) {
    struct Case {
        const char* what;
        std::function<void(UpdateCheck&)> arrange;
        const char* said;
    };
    QTcpServer silent;  // accepts, never answers
    silent.listen(QHostAddress::LocalHost, 0);
    const Case cases[] =
        {
            {"missing document", [](UpdateCheck&) {}, "(Code: 404)"},
            {"short page",
             [](UpdateCheck& t) {
        t.server_.answers["/updates/isbnupdate.xml"] = {200, "<isbn/>", ""};
             },
             "There was a communication error with the website.  Please try again later."},
            {"damaged document",
             [](UpdateCheck& t) {
        t.server_.answers["/updates/isbnupdate.xml"] = {
            200, "<isbn><ListCount>3</ListCount><978RangeList>2099.1.2</978RangeList></isbn>", ""};
             },
             "damaged"},
               {"oversized document",
                [](UpdateCheck& t) {
        t.server_.answers["/updates/isbnupdate.xml"] = {
            200,
            rangeListDocument(t.server_.base(), "2099.1.2") +
                std::string(size_t(UpdateModule::kMaxUpdateDocumentBytes), ' '),
            ""};
                },
                "(Code: 107)"},
        {"redirect to http",
         [](UpdateCheck& t) {
        t.server_.answers["/updates/isbnupdate.xml"] = {302, "", "Location: http://127.0.0.1:1/x.xml\r\n"};
         },
         "(Code: 105)"},
        {"untrusted certificate",
         [](UpdateCheck& t) {
        t.server_.answers["/updates/isbnupdate.xml"] = {200, rangeListDocument(t.server_.base(), "2099.1.2"), ""};
        fw::setExtraTrustedCertificates("");
         },
         "(Code: 105)"},
        {"no answer in time",
         [&silent](UpdateCheck&) {
        UpdateModule::theRequestTimeoutMs = 300;
        UpdateModule::mySetUpdateServer("https://127.0.0.1:" + std::to_string(silent.serverPort()));
         },
         "(Code: 104)"},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(*this);
        fw::clearShownMessages();
        const int64_t beeps = fw::BeepCount();
        checkNow();
        ASSERT_EQ(fw::shownMessages().size(), 1u) << messages();
        EXPECT_NE(messages().find(c.said), std::string::npos) << messages();
        EXPECT_GT(fw::BeepCount(), beeps);
        EXPECT_FALSE(ISBNDownloadWindow::exists());
        EXPECT_EQ(readFile(bundle_ / "Data" / "978RangeList.tab"), shippedList_);
    }
}

// A check the user asked for that the server answers with a success of no page
// (204, 206) ends quietly, as it ends when the answer is the wrong document.
TEST_F(UpdateCheck, ASuccessWithoutAPageEndsTheCheckQuietly) {
    for (int status : {204, 206}) {
        SCOPED_TRACE(status);
        server_.answers["/updates/isbnupdate.xml"] = {status, "", ""};
        fw::clearShownMessages();
        checkNow();
        EXPECT_FALSE(ISBNDownloadWindow::exists());
        EXPECT_TRUE(fw::shownMessages().empty()) << messages();
    }
}

TEST_F(UpdateCheck, ApplicationDocumentAnsweringTheListRequestClosesQuietly) {
    const std::string history =
        "<BugVersionMac0>4.0.2</BugVersionMac0><BugVersionMac1>4.1.5</BugVersionMac1>"
        "<BugVersionMac2>4.2.1</BugVersionMac2><BugVersionMac3>4.3.3</BugVersionMac3>"
        "<BugVersionMac4>4.4.12</BugVersionMac4>";
    server_.answers["/updates/isbnupdate.xml"] = {200, applicationDocument("5.0.0", "4.8.0") + history, ""};
    checkNow();
    EXPECT_FALSE(ISBNDownloadWindow::exists());
    EXPECT_TRUE(fw::shownMessages().empty()) << messages();
}

TEST_F(UpdateCheck, CheckNowWhileTheProgressWindowIsUpSendsNoSecondRequest) {
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost, 0);
    UpdateModule::mySetUpdateServer("https://127.0.0.1:" + std::to_string(silent.serverPort()));
    int connections = 0;
    QObject::connect(&silent, &QTcpServer::newConnection, [&] {
        while (silent.nextPendingConnection()) ++connections;
    });
    PrefsWindow::instance().ISBNUpdateButton.Push();
    fw::processEvents(100);
    PrefsWindow::instance().ISBNUpdateButton.Push();
    fw::processEvents(100);
    EXPECT_EQ(connections, 1);
    // Cancel abandons the request: no message when its time runs out.
    UpdateWindow::instance().CancelButton.Push();
    fw::processEvents(100);
    EXPECT_FALSE(UpdateWindow::exists());
    EXPECT_TRUE(fw::shownMessages().empty()) << messages();
}

}  // namespace
