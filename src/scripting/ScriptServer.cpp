// The program's end of the scripting socket, and the `vrx --send` client.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "framework/core.h"
#include "framework/files.h"
#include "framework/localmessage.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "document/PrefsWriter.h"
#include "render/Dispatcher.h"
#include "ui/Redraw.h"
#include "verify/Verify.h"
#include "scripting/AEModule.h"

namespace AEModule {

namespace {

std::unique_ptr<fw::LocalMessageServer>& server() {
    static std::unique_ptr<fw::LocalMessageServer> s;
    return s;
}

// A process that has not ended: a started program that ended stays a zombie
// until whoever adopted it reaps it, which in a container may be never.
bool stillRunning(int64_t pid) {
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return false;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const size_t close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() || line[close + 2] != 'Z';
}

// Connects to the running program, starting one without windows when none
// serves the socket yet.
bool connectOrStart(fw::LocalMessageClient& client, const std::string& executable, std::string* why) {
    const std::string path = fw::LocalSocketPath();
    // A socket or folder the client may not trust is said at once: starting a
    // program would not make it trustworthy.
    if (const std::string refusal = fw::LocalSocketRefusal(path); !refusal.empty()) {
        if (why) *why = refusal;
        return false;
    }
    if (client.Connect(path, 1000, why)) return true;
    if (client.Refused()) return false;
    int64_t pid = 0;
    // The started program outlives the client and holds none of its streams:
    // what it says goes to a log beside the socket, in the same private folder.
    const std::string suffix = ".socket";
    const bool named =
        path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
    const std::string log = (named ? path.substr(0, path.size() - suffix.size()) : path) + ".log";
    if (!fw::LaunchDetached(executable, {"--headless"}, why, &pid, log)) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (client.Connect(path, 1000, why)) return true;
        if (client.Refused()) return false;
        // The program started may have ended already (it refused its socket, it
        // could not start): then nothing will answer, and waiting says nothing.
        if (pid > 0 && !stillRunning(pid)) {
            if (why) *why = "the program started without windows ended before it answered on " + path;
            return false;
        }
    }
    if (why) *why = "the program started without windows did not answer on " + path;
    return false;
}

// A script's files reach the disk together: syncing each file and its folder
// took most of a save's time. While a script keeps the program busy the syncs
// wait (each file is still complete and renamed into place before its reply);
// they begin once the script has been idle for a tenth of a second, after at
// most a second of events, and before the program stops serving (quit). They
// run beside the events that follow: a file system shared with other work
// took a quarter of a second to sync, a script's whole wait. The quit answers
// once they are done.
struct HeldSyncs {
    std::unique_ptr<fw::DeferredSync> held;
    std::chrono::steady_clock::time_point since;
    fw::Timer* idle = nullptr;  // kept for the whole run: it may fire after any window has gone
};
// Never destroyed: the folders to sync are a static of the file layer, which
// may be gone by then; StopScriptServer syncs before the program ends.
HeldSyncs& heldSyncs() {
    static HeldSyncs* h = new HeldSyncs;
    return *h;
}

void syncHeldFiles() {
    HeldSyncs& h = heldSyncs();
    if (!h.held) return;
    // The headless program writes its prefs as it would when it quits, with
    // the script's files and under their one sync: the quit that ends the
    // script then finds them on the disk as they are and waits for no disk.
    if (!Drawing::thePreviewShown) APP::SavePrefs("Prefs", "", "App", "Quit");
    h.held.reset();
}

fw::LocalReply serveHoldingSyncs(const std::string& message) {
    HeldSyncs& h = heldSyncs();
    if (!h.held) {
        h.held = std::make_unique<fw::DeferredSync>(true);
        h.since = std::chrono::steady_clock::now();
    }
    if (h.idle == nullptr) {
        h.idle = new fw::Timer();
        h.idle->setPeriod(100);
        h.idle->Action = [] { syncHeldFiles(); };
    }
    const fw::LocalReply r = myServeMessage(message);
    if (std::chrono::steady_clock::now() - h.since > std::chrono::seconds(1)) syncHeldFiles();
    h.idle->setMode(fw::Timer::ModeSingle);
    h.idle->Reset();
    return r;
}

}  // namespace

bool StartScriptServer(std::string* error) {
    auto& s = server();
    if (!s) s = std::make_unique<fw::LocalMessageServer>();
    // A drawing pass yields to the event loop as it goes; an event served in
    // the middle of it would save or export a symbol only half made. A
    // command of the user's that waits for the pass goes first.
    s->SetGate([] { return !verify::PassRunning() && !ui::CommandWaitsForAPass(); });
    // Scripts run side by side take turns on the one document: each
    // connection's events run together, the default limits apply.
    fw::LocalTurns turns;
    turns.refusalText = [](const std::string& why) { return myRefusalText(why); };
    s->SetTurns(std::move(turns));
    return s->Listen(
        fw::LocalSocketPath(), [](const std::string& m) { return serveHoldingSyncs(m); }, error);
}

void StopScriptServer() {
    syncHeldFiles();
    EndKeptPdfRun();
    fw::DeferredSync::FinishSyncs();
    if (server()) server()->Close();
}

namespace {

// Standard input, line by line, read as it comes: whether a whole line is
// already there decides whether the client may send it before the replies
// to the lines before it have come.
class LineReader {
public:
    bool lineWaiting() const { return buffer_.find('\n') != std::string::npos || (ended_ && !buffer_.empty()); }
    // Waits for more input; false at its end.
    bool fill() {
        if (ended_) return false;
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(0, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ended_ = true;
                return !buffer_.empty();
            }
            buffer_.append(chunk, size_t(n));
            return true;
        }
    }
    // The next line without its line feed; only when lineWaiting().
    std::string take() {
        const size_t end = buffer_.find('\n');
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end == std::string::npos ? buffer_.size() : end + 1);
        return line;
    }

private:
    std::string buffer_;
    bool ended_ = false;
};

// How many events a client keeps on their way before it waits for a reply:
// the program finds the next event there when it has answered one, and its
// windows still get their turn between each few.
constexpr size_t kEventsOnTheWay = 16;

// The reply timeout: exports at high resolutions and PDF conversions take their time.
constexpr int kReplyMs = 600000;

}  // namespace

int RunSend(const std::vector<std::string>& args, const std::string& executable) {
    std::error_code ec;
    const std::string folder = std::filesystem::current_path(ec).string();
    fw::LocalMessageClient client;
    bool connected = false, anyEvent = false;
    int status = 0;
    // What is printed, in the order of the lines: a reply still to come from
    // the program, or a refusal made here.
    std::deque<std::optional<std::string>> toPrint;
    size_t onTheWay = 0;
    auto print = [&](const std::string& text) {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    };
    // Prints what stands first; false when the program cannot be reached.
    auto printFirst = [&]() -> bool {
        if (toPrint.front()) {
            print(*toPrint.front());
        } else {
            std::string why;
            const auto reply = client.Receive(kReplyMs, &why);
            if (!reply) {
                std::fprintf(stderr, "vrx --send: %s\n", why.c_str());
                return false;
            }
            print(reply->text);
            if (!reply->ok) status = 1;
            --onTheWay;
        }
        toPrint.pop_front();
        return true;
    };
    auto printAll = [&]() -> bool {
        while (!toPrint.empty())
            if (!printFirst()) return false;
        return true;
    };
    // One event, sent; its reply is printed after those of the lines before it.
    // False when the program cannot be reached (the run ends).
    auto sendOne = [&](const std::vector<std::string>& words) -> bool {
        anyEvent = true;
        std::string why;
        const auto event = myEventFromWords(words, folder, &why);
        if (!event) {
            toPrint.emplace_back(myRefusalText(why));
            status = 1;
            return true;
        }
        // The program ends with a quit: it is sent alone, after every reply
        // before it, and its own reply comes before any line after it is sent.
        const bool quit = fw::eq(words.front(), "quit");
        if (quit && !printAll()) return false;
        if (!connected && !connectOrStart(client, executable, &why)) {
            if (!printAll()) return false;
            std::fprintf(stderr, "vrx --send: %s\n", why.c_str());
            return false;
        }
        connected = true;
        while (onTheWay >= kEventsOnTheWay)
            if (!printFirst()) return false;
        if (!client.Post(myWriteMessage(*event), kReplyMs, &why)) {
            if (!printAll()) return false;
            std::fprintf(stderr, "vrx --send: %s\n", why.c_str());
            return false;
        }
        toPrint.emplace_back(std::nullopt);
        ++onTheWay;
        return !quit || printAll();
    };
    if (args.size() == 1 && args[0] == "-") {
        // Each line is sent as soon as it is read. Lines that are there already
        // go without waiting for the replies before them; before the client
        // waits for more input every reply is printed, so a program at the
        // other end of a pipe gets each reply before it writes the next line.
        LineReader input;
        for (;;) {
            if (!input.lineWaiting()) {
                if (!printAll()) return 2;
                if (!input.fill()) break;
                continue;
            }
            std::string why;
            const auto words = mySplitLine(input.take(), &why);
            if (words.empty()) {
                // A blank line is no event and gets no reply; a line that could
                // not be read is refused like a bad event.
                if (why.empty()) continue;
                anyEvent = true;
                toPrint.emplace_back(myRefusalText(why));
                status = 1;
                continue;
            }
            if (!sendOne(words)) return 2;
        }
    } else if (!args.empty()) {
        if (!sendOne(args) || !printAll()) return 2;
    }
    if (!anyEvent) {
        std::fprintf(stderr, "vrx --send: no event given\n");
        return 2;
    }
    return status;
}

}  // namespace AEModule
