// The HTTP client against a server on the loopback address: a page, a missing page,
// a redirect to plain http, a silent server and a closed port.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <optional>

#include "framework/http.h"
#include "framework/timer.h"
#include "support/wait.h"

namespace {

// Answers every request with one canned response; `silent` accepts and says nothing.
class Server {
public:
    explicit Server(std::string response, bool silent = false) : response_(std::move(response)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this, silent] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                if (silent) continue;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    buffer_ += s->readAll().toStdString();
                    if (buffer_.find("\r\n\r\n") == std::string::npos) return;
                    request_ = buffer_;
                    s->write(response_.data(), qint64(response_.size()));
                    s->disconnectFromHost();
                });
            }
        });
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }
    const std::string& request() const { return request_; }

private:
    QTcpServer server_;
    std::string response_, buffer_, request_;
};

std::string answer(int status, const std::string& reason, const std::string& body, const std::string& extra = {}) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

struct Outcome {
    std::optional<int> status;
    std::string content;
    std::map<std::string, std::string> headers;
    std::optional<int> error;
    int events = 0;
};

Outcome fetch(fw::HttpClient& c, const std::string& url) {
    Outcome o;
    c.PageReceived =
        [&](const std::string&, int status, const std::map<std::string, std::string>& h, const std::string& body) {
        o.status = status;
        o.content = body;
        o.headers = h;
        ++o.events;
    };
    c.Error = [&](int code) {
        o.error = code;
        ++o.events;
    };
    c.Get(url);
    vrxtest::waitUntil([&] { return o.events > 0; });
    fw::processEvents(30);  // a second event would show here
    return o;
}

TEST(HttpClient, PageArrivesWithItsContent) {
    Server s(answer(200, "OK", "<update><version>4.9</version></update>"));
    fw::HttpClient c;
    Outcome o = fetch(c, s.url("/updates/bcupdateB.xml"));
    ASSERT_TRUE(o.status.has_value()) << c.errorText();
    EXPECT_EQ(*o.status, 200);
    EXPECT_EQ(o.content, "<update><version>4.9</version></update>");
    EXPECT_EQ(o.headers["Content-Type"], "text/xml");
    EXPECT_EQ(o.events, 1);
    EXPECT_NE(s.request().find("GET /updates/bcupdateB.xml HTTP/1.1"), std::string::npos);
    EXPECT_FALSE(c.busy());
}

TEST(HttpClient, ErrorsNeverLookLikePages) {
    struct Case {
        const char* what;
        std::string response;
        int code;
    };
    const std::vector<Case> cases = {
        {"missing page", answer(404, "Not Found", "<html>gone, but long enough</html>"), 404},
        {"server error", answer(500, "Oops", "x"), 500},
        {"redirect to plain http", answer(302, "Found", "", "Location: http://example.invalid/updates/x.xml\r\n"),
         fw::HttpClient::kInsecure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Server s(c.response);
        fw::HttpClient client;
        Outcome o = fetch(client, s.url("/updates/isbnupdate.xml"));
        EXPECT_FALSE(o.status.has_value());
        ASSERT_TRUE(o.error.has_value());
        EXPECT_EQ(*o.error, c.code);
        EXPECT_EQ(o.events, 1);
    }
}

TEST(HttpClient, RefusedConnectionAndTimeout) {
    int closedPort;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    fw::HttpClient c;
    Outcome o = fetch(c, "http://127.0.0.1:" + std::to_string(closedPort) + "/x");
    ASSERT_TRUE(o.error.has_value());
    EXPECT_EQ(*o.error, fw::HttpClient::kConnectionFailed);

    Server silent("", true);
    fw::HttpClient slow;
    slow.timeoutMs = 200;
    Outcome t = fetch(slow, silent.url("/x"));
    ASSERT_TRUE(t.error.has_value());
    EXPECT_EQ(*t.error, fw::HttpClient::kTimeout);
    EXPECT_EQ(t.events, 1);
}

TEST(HttpClient, OnlyHttpsLeavesThisMachine) {
    const std::vector<std::string> refused = {"http://example.com/updates/x.xml", "ftp://127.0.0.1/x",
                                              "file:///etc/passwd", "not a url", "https:///nohost"};
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        fw::HttpClient c;
        Outcome o = fetch(c, url);
        ASSERT_TRUE(o.error.has_value());
        EXPECT_EQ(*o.error, fw::HttpClient::kInsecure);
    }
    EXPECT_TRUE(fw::isLoopbackHost("127.0.0.1"));
    EXPECT_TRUE(fw::isLoopbackHost("127.1.2.3"));
    EXPECT_TRUE(fw::isLoopbackHost("::1"));
    EXPECT_TRUE(fw::isLoopbackHost("LOCALHOST"));
    EXPECT_FALSE(fw::isLoopbackHost("10.0.0.1"));
    EXPECT_FALSE(fw::isLoopbackHost("localhost.example.com"));
}

TEST(HttpClient, DestroyingTheClientAbandonsItsRequest) {
    Server s(answer(200, "OK", "late page"));
    int events = 0;
    {
        fw::HttpClient c;
        c.PageReceived = [&](auto&&...) { ++events; };
        c.Error = [&](int) { ++events; };
        c.Get(s.url("/x"));
    }
    fw::processEvents(100);
    EXPECT_EQ(events, 0);
}

}  // namespace
