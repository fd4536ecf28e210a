#include "framework/localmessage.h"

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "framework/files.h"
#include "framework/text.h"

namespace fw {

namespace {

QByteArray frame(const std::string& body) {
    QByteArray out;
    const auto n = uint32_t(body.size());
    out.append(char((n >> 24) & 0xFF));
    out.append(char((n >> 16) & 0xFF));
    out.append(char((n >> 8) & 0xFF));
    out.append(char(n & 0xFF));
    out.append(body.data(), qsizetype(body.size()));
    return out;
}

// The length in front of a frame; -1 while fewer than four bytes are there.
int64_t frameLength(const QByteArray& buf) {
    if (buf.size() < 4) return -1;
    const auto* b = reinterpret_cast<const unsigned char*>(buf.constData());
    return (int64_t(b[0]) << 24) | (int64_t(b[1]) << 16) | (int64_t(b[2]) << 8) | int64_t(b[3]);
}

std::vector<LocalMessageServer::Impl*>& liveServers() {
    // Never destroyed: a server held by a static object is destroyed at exit,
    // after a static list would be, and takes itself off the list then.
    static auto* servers = new std::vector<LocalMessageServer::Impl*>;
    return *servers;
}

std::string replyBody(const LocalReply& r) { return std::string(1, r.ok ? '\1' : '\0') + r.text; }

// The user at the other end of a connected local socket.
bool peerIsThisUser(qintptr fd) {
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
    return cred.uid == getuid();
}

}  // namespace

std::string LocalSocketPath() {
    const std::string name = "vrx-" + std::to_string(getuid()) + ".socket";
    if (const char* env = std::getenv("VRX_SOCKET"); env && *env) return env;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        std::error_code ec;
        if (std::filesystem::path(run).is_absolute() && std::filesystem::is_directory(run, ec))
            return (std::filesystem::path(run) / name).string();
    }
    return SpecialFolder::Preferences().Child(name).NativePath();
}

// ---------------------------------------------------------------- server

struct LocalMessageServer::Impl {
    using Clock = std::chrono::steady_clock;
    QLocalServer server;
    Handler handler;
    std::function<bool()> mayServe;
    LocalTurns turns;
    std::string path;
    struct Conn {
        QByteArray buffer;
        bool retryPending = false;
        bool waiting = false;  // in the queue for the turn
        Clock::time_point waitingSince;
        Clock::time_point lastReply;  // when its last reply went out
        Clock::time_point lastHeard;  // when it last sent something
        bool lapsed = false;          // its turn went to another while it was idle
    };
    std::map<QLocalSocket*, Conn> conns;
    // A handler that runs the event loop (a drawing yields) must not be entered
    // again from there, by this connection or another one.
    bool handling = false;
    // Taking turns: the connection whose messages are served now, and those
    // waiting for theirs, first come first served.
    QLocalSocket* holder = nullptr;
    std::deque<QLocalSocket*> queue;

    void retryLater(QLocalSocket* s, int ms = 5) {
        auto it = conns.find(s);
        if (it == conns.end() || it->second.retryPending) return;
        it->second.retryPending = true;
        QTimer::singleShot(ms, &server, [this, s] {
            auto again = conns.find(s);
            if (again == conns.end()) return;
            again->second.retryPending = false;
            serve(s);
        });
    }

    bool complete(const Conn& c) const {
        const int64_t n = frameLength(c.buffer);
        return n >= 0 && n <= kMaxLocalMessage && c.buffer.size() >= 4 + n;
    }

    void leaveQueue(QLocalSocket* s) { queue.erase(std::remove(queue.begin(), queue.end(), s), queue.end()); }

    // The first message waiting in `c` is answered without being handled.
    void refuseFirst(QLocalSocket* s, Conn& c, const std::string& why) {
        const int64_t n = frameLength(c.buffer);
        c.buffer.remove(0, qsizetype(4 + n));
        s->write(frame(replyBody({false, turns.refusalText ? turns.refusalText(why) : why})));
        s->flush();
        c.lastReply = Clock::now();
    }

    // Whether `s` may have its message served now: a connection keeps the turn
    // from its first message until it goes, so the messages of one connection
    // run with none of another's between them. Others wait in turn; the holder
    // loses the turn when it has sat idle past the idle limit while another
    // waits (its next message is refused: the document may have changed), and
    // a message that waited past the wait limit is refused. False when the
    // message was refused or has to wait (a retry is then pending).
    bool takeTurn(QLocalSocket* s, Conn& c) {
        const auto now = Clock::now();
        if (holder == s) return true;
        if (c.lapsed) {
            c.lapsed = false;
            refuseFirst(s, c,
                        "Another script used VRX while this one was idle for more than " +
                            std::to_string(turns.idleMs / 1000) +
                            " seconds: this event was not run, and the document may have changed since this "
                            "script's last event.");
            return false;
        }
        if (holder != nullptr) {
            auto h = conns.find(holder);
            if (h == conns.end()) {
                holder = nullptr;
            } else if (!handling && !complete(h->second) &&
                       now - h->second.lastReply >= std::chrono::milliseconds(turns.idleMs)) {
                h->second.lapsed = true;
                holder = nullptr;
            }
        }
        if (holder == nullptr && (queue.empty() || queue.front() == s)) {
            leaveQueue(s);
            c.waiting = false;
            holder = s;
            return true;
        }
        if (!c.waiting) {
            c.waiting = true;
            c.waitingSince = now;
            queue.push_back(s);
        }
        if (now - c.waitingSince >= std::chrono::milliseconds(turns.waitMs)) {
            c.waiting = false;
            leaveQueue(s);
            refuseFirst(s, c,
                        "VRX is busy with another script: this event waited " + std::to_string(turns.waitMs / 1000) +
                            " seconds for its turn and was not run.");
            return false;
        }
        retryLater(s);
        return false;
    }

    void serve(QLocalSocket* s) {
        auto it = conns.find(s);
        if (it == conns.end()) return;
        // What arrived is kept even when it cannot be served yet: readyRead does
        // not come again for bytes already there.
        if (s->bytesAvailable() > 0) it->second.lastHeard = Clock::now();
        it->second.buffer.append(s->readAll());
        if (handling || (mayServe && !mayServe())) {
            if (frameLength(it->second.buffer) >= 0) retryLater(s);
            return;
        }
        while (true) {
            auto cur = conns.find(s);
            if (cur == conns.end()) return;
            Conn& c = cur->second;
            // Bytes that came while a handler ran the event loop wait in the
            // socket: readyRead is not emitted again from inside its own slot.
            if (s->bytesAvailable() > 0) {
                c.lastHeard = Clock::now();
                c.buffer.append(s->readAll());
            }
            const int64_t n = frameLength(c.buffer);
            if (n < 0) return;
            if (n > kMaxLocalMessage) {
                s->write(frame(replyBody({false, "The message is too long."})));
                s->flush();
                s->disconnectFromServer();
                return;
            }
            if (c.buffer.size() < 4 + n) return;
            if (mayServe && !mayServe()) {
                retryLater(s);
                return;
            }
            if (!takeTurn(s, c)) {
                if (c.retryPending) return;
                continue;  // refused: the next message, if any
            }
            const std::string body(c.buffer.constData() + 4, size_t(n));
            c.buffer.remove(0, qsizetype(4 + n));
            handling = true;
            LocalReply r;
            try {
                r = handler ? handler(body) : LocalReply{false, "Nothing serves these messages."};
            } catch (...) { r = LocalReply{false, "The message could not be handled."}; }
            handling = false;
            // The handler may have run the event loop; the connection may be gone.
            auto after = conns.find(s);
            if (after == conns.end()) return;
            s->write(frame(replyBody(r)));
            s->flush();
            after->second.lastReply = Clock::now();
            // The next message is served from the event loop, not from here: a
            // dialog answered while this one was served (its own loop serves
            // the script) closes now, and what its answer does comes before
            // the script's next message, not after its last.
            if (s->bytesAvailable() > 0 || frameLength(after->second.buffer) >= 0) retryLater(s, 0);
            return;
        }
    }

    void gone(QLocalSocket* s) {
        conns.erase(s);
        leaveQueue(s);
        if (holder == s) holder = nullptr;
    }
};

LocalMessageServer::LocalMessageServer() : d_(std::make_unique<Impl>()) { liveServers().push_back(d_.get()); }
LocalMessageServer::~LocalMessageServer() {
    Close();
    auto& live = liveServers();
    live.erase(std::remove(live.begin(), live.end(), d_.get()), live.end());
}

bool LocalRepliesPending() {
    for (const LocalMessageServer::Impl* d : liveServers()) {
        if (d->handling) return true;
        for (const auto& [socket, conn] : d->conns)
            if (socket->bytesToWrite() > 0) return true;
    }
    return false;
}

bool LocalClientsBusy(int64_t quietMs) {
    if (LocalRepliesPending()) return true;
    const auto now = LocalMessageServer::Impl::Clock::now();
    const auto quiet = std::chrono::milliseconds(quietMs);
    for (const LocalMessageServer::Impl* d : liveServers())
        for (const auto& [socket, conn] : d->conns) {
            if (socket->bytesAvailable() > 0 || frameLength(conn.buffer) >= 0) return true;
            if (now - conn.lastHeard < quiet || now - conn.lastReply < quiet) return true;
        }
    return false;
}

bool LocalMessageServer::Listen(const std::string& path, Handler handler, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    Close();
    if (path.empty()) return fail("no socket path");
    const std::filesystem::path p(path);
    struct stat st {};
    // The folder must be this user's and closed to others, or another user
    // could put a socket of their own in our place.
    const std::string folder = p.parent_path().string();
    // A socket's path holds at most 107 bytes; Qt would only say "Name error".
    if (path.size() >= sizeof(sockaddr_un::sun_path))
        return fail("the socket's path " + path + " is longer than the " +
                    std::to_string(sizeof(sockaddr_un::sun_path) - 1) + " bytes a socket's path may hold: the folder " +
                    folder + " lies too deep (set XDG_RUNTIME_DIR to a shorter one)");
    // The socket is a file made at its path: by the writers' rule, never
    // through another user's link.
    std::string refusal;
    if (!ResolveWriteTarget(FolderItem(path), &refusal)) return fail(refusal);
    if (stat(folder.c_str(), &st) != 0) return fail("the folder " + folder + " does not exist");
    if (st.st_uid != getuid()) return fail("the folder " + folder + " belongs to another user");
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return fail("the folder " + folder + " may be written by other users");
    if (lstat(path.c_str(), &st) == 0) {
        if (st.st_uid != getuid()) return fail(path + " belongs to another user");
        if (!S_ISSOCK(st.st_mode)) return fail(path + " is not a socket");
        QLocalSocket probe;
        probe.connectToServer(QString::fromStdString(path));
        if (probe.waitForConnected(300)) return fail("another program already serves " + path);
        // A socket left behind by a program that has ended.
        if (::unlink(path.c_str()) != 0) return fail(path + " could not be replaced");
    }
    // Made with mode 0600 from the start: no moment in which others may connect.
    const mode_t old = ::umask(0177);
    const bool ok = d_->server.listen(QString::fromStdString(path));
    ::umask(old);
    if (!ok) return fail(d_->server.errorString().toStdString());
    ::chmod(path.c_str(), 0600);
    d_->path = path;
    d_->handler = std::move(handler);
    Impl* d = d_.get();
    QObject::connect(&d->server, &QLocalServer::newConnection, &d->server, [d] {
        while (QLocalSocket* s = d->server.nextPendingConnection()) {
            if (!peerIsThisUser(s->socketDescriptor())) {
                s->abort();
                s->deleteLater();
                continue;
            }
            d->conns[s] = Impl::Conn{};
            QObject::connect(s, &QLocalSocket::readyRead, &d->server, [d, s] { d->serve(s); });
            QObject::connect(s, &QLocalSocket::disconnected, &d->server, [d, s] {
                d->gone(s);
                s->deleteLater();
            });
            if (s->bytesAvailable() > 0) d->serve(s);
        }
    });
    return true;
}

void LocalMessageServer::Close() {
    if (!d_) return;
    // Connections already open finish their exchange; no new one is taken.
    if (d_->server.isListening()) d_->server.close();
    d_->path.clear();
}

void LocalMessageServer::SetGate(std::function<bool()> mayServe) { d_->mayServe = std::move(mayServe); }

void LocalMessageServer::SetTurns(LocalTurns turns) { d_->turns = std::move(turns); }

bool LocalMessageServer::IsListening() const { return d_->server.isListening(); }

// ---------------------------------------------------------------- client

std::string LocalSocketRefusal(const std::string& path) {
    if (path.empty()) return "no socket path";
    const std::string folder = std::filesystem::path(path).parent_path().string();
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0) return "the folder " + folder + " does not exist";
    if (st.st_uid != getuid()) return "the folder " + folder + " belongs to another user";
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return "the folder " + folder + " may be written by other users";
    if (lstat(path.c_str(), &st) != 0) return "";
    if (!S_ISSOCK(st.st_mode)) return path + " is not a socket";
    if (st.st_uid != getuid()) return path + " belongs to another user";
    return "";
}

struct LocalMessageClient::Impl {
    QLocalSocket socket;
    QByteArray replies;  // what came of the replies not yet taken
    bool refused = false;
};

LocalMessageClient::LocalMessageClient() : d_(std::make_unique<Impl>()) {}
LocalMessageClient::~LocalMessageClient() = default;

bool LocalMessageClient::Connect(const std::string& path, int timeoutMs, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    d_->refused = true;
    // The same rules as the server's, from this side: the data and the commands
    // of a script go only to a program of the same user. In a folder others may
    // write, or at a socket of another user, someone else could be listening.
    if (const std::string why = LocalSocketRefusal(path); !why.empty()) return fail(why);
    d_->refused = false;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return fail("nothing serves " + path);
    d_->socket.connectToServer(QString::fromStdString(path));
    if (!d_->socket.waitForConnected(timeoutMs)) return fail(d_->socket.errorString().toStdString());
    if (!peerIsThisUser(d_->socket.socketDescriptor())) {
        d_->socket.abort();
        d_->refused = true;
        return fail("the program serving " + path + " belongs to another user");
    }
    return true;
}

bool LocalMessageClient::Refused() const { return d_->refused; }

std::optional<LocalReply> LocalMessageClient::Send(const std::string& message, int timeoutMs, std::string* error) {
    if (!Post(message, timeoutMs, error)) return std::nullopt;
    return Receive(timeoutMs, error);
}

bool LocalMessageClient::Post(const std::string& message, int timeoutMs, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (int64_t(message.size()) > kMaxLocalMessage) return fail("the message is too long");
    QLocalSocket& s = d_->socket;
    if (s.state() != QLocalSocket::ConnectedState) return fail("not connected");
    s.write(frame(message));
    while (s.bytesToWrite() > 0)
        if (!s.waitForBytesWritten(timeoutMs)) return fail("the message could not be sent");
    return true;
}

std::optional<LocalReply> LocalMessageClient::Receive(int timeoutMs, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<LocalReply> {
        if (error) *error = why;
        return std::nullopt;
    };
    QLocalSocket& s = d_->socket;
    // Replies that came together stay for the next call.
    QByteArray& buf = d_->replies;
    while (true) {
        buf.append(s.readAll());
        const int64_t n = frameLength(buf);
        if (n > kMaxLocalMessage) return fail("the reply is too long");
        if (n >= 1 && buf.size() >= 4 + n) {
            LocalReply r;
            r.ok = buf.at(4) != '\0';
            r.text.assign(buf.constData() + 5, size_t(n - 1));
            buf.remove(0, qsizetype(4 + n));
            return r;
        }
        if (n == 0) return fail("an empty reply");
        if (!s.waitForReadyRead(timeoutMs)) return fail("no reply: " + s.errorString().toStdString());
    }
}

namespace {

// The program file execv is given: a bare name is looked up on $PATH (before
// the fork: nothing between fork and exec may allocate).
std::string programPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    for (const std::string& dir : SplitB(path && *path ? path : "/usr/local/bin:/usr/bin:/bin", ":")) {
        const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return program;
}

bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

}  // namespace

bool LaunchDetached(const std::string& program, const std::vector<std::string>& args, std::string* error, int64_t* pid,
                    const std::string& output) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Everything the children need is made before the fork.
    const std::string file = programPath(program);
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const std::string out = output.empty() ? std::string("/dev/null") : output;
    // The grandchild's pid comes back on this pipe, and an exec that failed
    // writes its errno after it; a successful exec closes the pipe.
    const long maxFd = std::max(1024L, ::sysconf(_SC_OPEN_MAX));
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return fail("could not start " + program + ": " + std::strerror(errno));
    const pid_t child = ::fork();
    if (child < 0) {
        const int e = errno;
        ::close(report[0]);
        ::close(report[1]);
        return fail("could not start " + program + ": " + std::strerror(e));
    }
    if (child == 0) {
        // A session of its own: no terminal, no process group of the caller's,
        // so neither a terminal's hang-up nor the caller's end reaches it.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
        // The report pipe out of the way of the three streams, whatever was
        // closed in this program.
        int reportFd = ::fcntl(report[1], F_DUPFD_CLOEXEC, 64);
        if (reportFd < 0) reportFd = report[1];
        const int64_t self = ::getpid();
        (void)writeAll(reportFd, &self, sizeof self);
        auto failed = [&reportFd] {
            const int e = errno;
            (void)writeAll(reportFd, &e, sizeof e);
            ::_exit(127);
        };
        // None of the caller's streams stays open in the program: a caller
        // that reads its output to the end (`x=$(vrx --send get pTNm)`, a
        // pipe) would otherwise wait for the program to end. Its output goes
        // to a log of its own, opened without following a link and private.
        const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        int log = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (log < 0) log = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (in < 0 || log < 0 || ::dup2(in, 0) < 0 || ::dup2(log, 1) < 0 || ::dup2(log, 2) < 0) failed();
        // Every other descriptor the caller had open is closed; the report
        // pipe, moved to 3, goes with the exec.
        if (reportFd != 3) {
            if (::dup3(reportFd, 3, O_CLOEXEC) < 0) failed();
            reportFd = 3;
        }
        if (::close_range(4, ~0U, 0) != 0)
            for (long fd = 4; fd < maxFd; ++fd) ::close(int(fd));
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGCHLD, SIG_DFL);
        ::execv(file.c_str(), argv.data());
        failed();
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    int64_t started = -1;
    int execError = 0;
    size_t got = 0;
    char buf[sizeof started + sizeof execError];
    while (got < sizeof buf) {
        const ssize_t n = ::read(report[0], buf + got, sizeof buf - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(report[0]);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || got < sizeof started)
        return fail("could not start " + program);
    std::memcpy(&started, buf, sizeof started);
    if (got == sizeof buf) {
        std::memcpy(&execError, buf + sizeof started, sizeof execError);
        return fail("could not start " + program + ": " + std::strerror(execError));
    }
    if (pid) *pid = started;
    return true;
}

}  // namespace fw
