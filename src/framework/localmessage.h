#pragma once
// Messages between programs of the same user on this machine: a per-user local
// socket (no network port). A message is a run of bytes; each request gets one
// reply, a status and a text. The server runs its handler on the main thread,
// inside the event loop, one message at a time, and one connection at a time
// (LocalTurns).
//
// Safety: the socket file is made with mode 0600 in a folder the user owns
// ($XDG_RUNTIME_DIR, else the preferences folder); a socket path owned by
// another user is refused, and every connection's peer is checked to be the
// same user before a byte of it is read. The client holds the server to the
// same rules before it sends anything.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw {

// The largest request or reply that either side accepts.
constexpr int64_t kMaxLocalMessage = 4 * 1024 * 1024;

struct LocalReply {
    bool ok = false;
    std::string text;
};

// The path of the program's socket for the current user: $VRX_SOCKET when set,
// else "vrx-<uid>.socket" in $XDG_RUNTIME_DIR when that is a folder, else in
// the preferences folder.
std::string LocalSocketPath();

// How connections take turns. A connection holds the turn from its first
// message until it closes, so the messages of one connection are served with
// none of another's between them; the others wait, first come first served.
// A message that has waited `waitMs` for its turn is refused; a holder that has
// sent nothing for `idleMs` while another waits loses the turn, and its next
// message is refused (what it set may have been changed in the meantime).
// `refusalText` turns the reason into the reply text.
struct LocalTurns {
    int64_t waitMs = 120000;
    int64_t idleMs = 10000;
    std::function<std::string(const std::string& why)> refusalText;
};

class LocalMessageServer {
public:
    using Handler = std::function<LocalReply(const std::string& message)>;
    LocalMessageServer();
    ~LocalMessageServer();
    LocalMessageServer(const LocalMessageServer&) = delete;
    LocalMessageServer& operator=(const LocalMessageServer&) = delete;

    // Listens at `path`. False with the reason when the path is owned by another
    // user, another program already serves it, or the socket cannot be made.
    bool Listen(const std::string& path, Handler handler, std::string* error = nullptr);
    // Messages wait while `mayServe` says no (the program is in the middle of
    // work that runs the event loop) and are served once it says yes. Only one
    // message is handled at a time, whatever the connection.
    void SetGate(std::function<bool()> mayServe);
    void SetTurns(LocalTurns turns);
    void Close();
    bool IsListening() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

// Why a client may not use the socket at `path`, "" when it may: its folder is
// missing, another user's or writable by others, or something other than a
// socket of this user's is there. A path with nothing there yet is no refusal.
std::string LocalSocketRefusal(const std::string& path);

// True while a message is being handled or a reply has not yet been handed to
// the system (the other end reads it even after this program has ended). What a
// program that quits for a script waits for before it goes.
bool LocalRepliesPending();
// True while LocalRepliesPending, while a message that has come waits to be
// served (its turn, the gate), and while a connection still open has sent or
// been answered within the last `quietMs`: a client that sends its next message
// once a reply comes (vrx --send - keeps several on their way) is not done yet.
// What the program's end waits for, so that each message a script sends while
// the program ends is answered.
bool LocalClientsBusy(int64_t quietMs);

// Client side: one connection, requests sent one after the other.
class LocalMessageClient {
public:
    LocalMessageClient();
    ~LocalMessageClient();
    LocalMessageClient(const LocalMessageClient&) = delete;
    LocalMessageClient& operator=(const LocalMessageClient&) = delete;

    // Connects only to a socket of this user's in a folder of this user's that
    // others cannot write, served by a program of this user's (the peer's
    // credentials); false with the reason otherwise.
    bool Connect(const std::string& path, int timeoutMs, std::string* error = nullptr);
    // The last Connect failed because what is there may not be trusted (not
    // because nothing serves the path yet).
    bool Refused() const;
    // The reply, or nothing (with the reason) when the connection failed.
    std::optional<LocalReply> Send(const std::string& message, int timeoutMs, std::string* error = nullptr);
    // The two halves of Send, for a client that sends the messages it has
    // before the replies to earlier ones come: Post hands a message to the
    // program, Receive waits for the next reply, in the order of the messages.
    bool Post(const std::string& message, int timeoutMs, std::string* error = nullptr);
    std::optional<LocalReply> Receive(int timeoutMs, std::string* error = nullptr);

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

// Starts a program with an argument list (no shell) that outlives this one, in
// a session of its own, holding none of this program's files or streams: its
// standard input is /dev/null, its output and errors go to `output` (made
// with mode 0600, never through a link; /dev/null when empty). *pid gets its
// process id.
bool LaunchDetached(const std::string& program, const std::vector<std::string>& args, std::string* error = nullptr,
                    int64_t* pid = nullptr, const std::string& output = "");

}  // namespace fw
