// Connections to the local message server take turns: the messages of one
// connection are served with none of another's between them, a message waits
// for its turn only so long, and a connection that holds the turn while idle
// gives it up to one that waits. The clients run in threads of their own; the
// server serves in this thread's event loop.

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/localmessage.h"
#include "support/decode_check.h"
#include "support/wait.h"

namespace {

struct Served {
    std::mutex lock;
    std::vector<std::string> order;  // the messages in the order they were handled
    void add(const std::string& m) {
        std::lock_guard<std::mutex> g(lock);
        order.push_back(m);
    }
    std::vector<std::string> get() {
        std::lock_guard<std::mutex> g(lock);
        return order;
    }
};

class Turns : public ::testing::Test {
protected:
    std::string path;
    fw::LocalMessageServer server;
    Served served;
    void SetUp() override {
        // Short wherever the checkout lies: a socket's path holds 107 bytes.
        path = vrxtest::runtimeFolder() + "/turns.socket";
    }
    void listen(int64_t waitMs, int64_t idleMs) {
        fw::LocalTurns t;
        t.waitMs = waitMs;
        t.idleMs = idleMs;
        t.refusalText = [](const std::string& why) { return "refused: " + why; };
        server.SetTurns(t);
        std::string why;
        ASSERT_TRUE(server.Listen(
            path,
            [this](const std::string& m) {
            served.add(m);
            return fw::LocalReply{true, "ok " + m};
            },
            &why))
            << why;
    }
};

// One client: connects, then sends its messages one after the other, with
// `pause` before each; the replies are kept.
struct Client {
    std::vector<std::string> replies;
    std::atomic<bool> connected{false}, done{false};
    std::thread thread;
    Client(const std::string& path, std::vector<std::string> messages, std::chrono::milliseconds pause,
           std::atomic<bool>* go = nullptr) {
        thread = std::thread([this, path, messages, pause, go] {
            fw::LocalMessageClient c;
            connected = c.Connect(path, 60000);
            while (go && !*go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (const std::string& m : messages) {
                std::this_thread::sleep_for(pause);
                const auto r = c.Send(m, 120000);
                replies.push_back(r ? r->text : "<no reply>");
            }
            done = true;
        });
    }
    ~Client() {
        if (thread.joinable()) thread.join();
    }
};

TEST_F(Turns, AConnectionsMessagesRunTogether) {
    listen(120000, 60000);
    std::atomic<bool> go{false};
    std::vector<std::unique_ptr<Client>> clients;
    for (char who : std::string("ABCD")) {
        std::vector<std::string> messages;
        for (int i = 1; i <= 4; ++i) messages.push_back(std::string(1, who) + std::to_string(i));
        clients.push_back(std::make_unique<Client>(path, messages, std::chrono::milliseconds(3), &go));
    }
    ASSERT_TRUE(vrxtest::waitUntil([&] {
        for (auto& c : clients)
            if (!c->connected) return false;
        return true;
    }));
    go = true;
    ASSERT_TRUE(vrxtest::waitUntil([&] {
        for (auto& c : clients)
            if (!c->done) return false;
        return true;
    }));
    const std::vector<std::string> order = served.get();
    ASSERT_EQ(order.size(), 16u);
    // Each client's four messages follow one another.
    for (size_t i = 0; i < order.size(); i += 4)
        for (size_t j = 1; j < 4; ++j) EXPECT_EQ(order[i + j][0], order[i][0]) << "message " << i + j;
    for (auto& c : clients) {
        c->thread.join();
        for (const std::string& r : c->replies) EXPECT_EQ(r.rfind("ok ", 0), 0u) << r;
    }
}

TEST_F(Turns, AnIdleHolderGivesWayAndIsToldSo) {
    listen(120000, 300);
    std::atomic<bool> bGo{false}, aAgain{false};
    std::vector<std::string> aReplies;
    std::atomic<bool> aDone{false};
    std::thread a([&] {
        fw::LocalMessageClient c;
        if (!c.Connect(path, 60000)) return;
        aReplies.push_back(c.Send("A1", 120000)->text);
        bGo = true;  // A stays connected and idle while B waits
        while (!aAgain) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (const char* m : {"A2", "A3"}) aReplies.push_back(c.Send(m, 120000)->text);
        aDone = true;
    });
    std::string bReply;
    std::thread b([&] {
        while (!bGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        fw::LocalMessageClient c;
        if (c.Connect(path, 60000)) bReply = c.Send("B1", 120000)->text;
        aAgain = true;
    });
    ASSERT_TRUE(vrxtest::waitUntil([&] { return aDone.load(); }));
    a.join();
    b.join();
    EXPECT_EQ(bReply, "ok B1");
    ASSERT_EQ(aReplies.size(), 3u);
    EXPECT_EQ(aReplies[0], "ok A1");
    // The message after the turn was lost is refused, with the reason; the next
    // one takes its turn again.
    EXPECT_EQ(aReplies[1].rfind("refused: Another script used VRX while this one was idle", 0), 0u) << aReplies[1];
    EXPECT_EQ(aReplies[2], "ok A3");
    EXPECT_EQ(served.get(), (std::vector<std::string>{"A1", "B1", "A3"}));
}

TEST_F(Turns, AMessageThatWaitsTooLongIsRefused) {
    listen(400, 60000);
    std::atomic<bool> bWaited{false}, bGo{false};
    std::thread a([&] {
        fw::LocalMessageClient c;
        if (!c.Connect(path, 60000)) return;
        (void)c.Send("A0", 120000);
        bGo = true;
        // Busy all along: never idle long enough to lose the turn.
        for (int i = 1; !bWaited && i < 100000; ++i) {
            (void)c.Send("A" + std::to_string(i), 120000);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    std::string bReply;
    std::thread b([&] {
        while (!bGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        fw::LocalMessageClient c;
        if (c.Connect(path, 60000)) bReply = c.Send("B1", 120000)->text;
        bWaited = true;
    });
    ASSERT_TRUE(vrxtest::waitUntil([&] { return bWaited.load(); }));
    a.join();
    b.join();
    EXPECT_EQ(bReply.rfind("refused: VRX is busy with another script", 0), 0u) << bReply;
    for (const std::string& m : served.get()) EXPECT_NE(m, "B1");
}

}  // namespace
