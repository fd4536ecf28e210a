// The tests' own session bus (see session_bus.h).

#include "support/session_bus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace vrxtest {

namespace {

using Clock = std::chrono::steady_clock;

// What names another bus: the session's, the one a started service was
// started from, and a screen reader's bus named outright.
bool namesABus(const std::string& line) {
    return line.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) == 0 || line.rfind("DBUS_STARTER_", 0) == 0 ||
           line.rfind("AT_SPI_BUS_ADDRESS=", 0) == 0;
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// A program started with `args` and `env`, its output going to `log` and
// `fd3` (when given) as its descriptor 3: its process id, or -1.
template <typename Spawn>
pid_t spawned(std::vector<std::string> args, std::vector<std::string> env, const std::string& log, int fd3,
              Spawn spawn) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (fd3 >= 0) posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int rc = spawn(&pid, &actions, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// A watch beside a process started here ends it with the test's process
// however that ends (a deadline's kill too), and then removes `folder`, the
// process's own; the owner ends the watch first.
pid_t watch(pid_t process, const std::string& folder, const std::vector<std::string>& env, const std::string& log) {
    const std::string p = std::to_string(process);
    return spawned({"sh", "-c",
                    "while kill -0 " + std::to_string(::getpid()) + " 2>/dev/null && kill -0 " + p +
                        " 2>/dev/null; do sleep 1; done; kill " + p + " 2>/dev/null; sleep 1; rm -rf '" + folder + "'"},
                   env, log, -1,
                   [&](pid_t* pid, const posix_spawn_file_actions_t* actions, char* const* argv, char* const* envp) {
        return ::posix_spawnp(pid, "sh", actions, nullptr, argv, envp);
    });
}

// The first line a started program writes to `fd` (which is closed after),
// without its line end; empty when none comes before the deadline, which
// only ends a hang.
std::string firstLine(int fd) {
    std::string said;
    const auto until = Clock::now() + std::chrono::seconds(120);
    while (Clock::now() < until && said.find('\n') == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char c[256];
            const ssize_t n = ::read(fd, c, sizeof c);
            if (n <= 0) break;
            said.append(c, size_t(n));
        }
    }
    ::close(fd);
    return said.find('\n') == std::string::npos ? "" : said.substr(0, said.find('\n'));
}

std::string readAll(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void endProcess(pid_t& pid, double seconds) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() >= until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid = -1;
}

std::string SessionBus::start() {
    if (daemon_ > 0) return "";
    if (!onPath("dbus-daemon")) return "dbus-daemon is not installed (scripts/setup installs dbus)";
    char tmpl[] = "/tmp/vrx-bus-XXXXXX";
    if (!::mkdtemp(tmpl)) return "no folder for the session bus";
    folder_ = tmpl;
    // The daemon makes its folder of transient services in its runtime folder,
    // and the services it starts (the screen readers' bus) put their sockets
    // there: this folder, never a program's.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        // No display either: the screen readers' bus it starts would put its
        // address on that display for every program there to find.
        if (namesABus(v) || v.rfind("XDG_RUNTIME_DIR=", 0) == 0 || v.rfind("GSETTINGS_BACKEND=", 0) == 0 ||
            v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0)
            continue;
        env.push_back(v);
    }
    env.push_back("XDG_RUNTIME_DIR=" + folder_);
    // A service's settings stay in memory, not in the user's own.
    env.push_back("GSETTINGS_BACKEND=memory");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return "no pipe";
    const std::string log = folder_ + "/daemon.log";
    std::vector<std::string> args = {
        "dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:dir=" + folder_, "--print-address=3"};
    daemon_ = spawned(args, env, log, fds[1],
                      [&](pid_t* pid, const posix_spawn_file_actions_t* actions, char* const* argv, char* const* envp) {
        return ::posix_spawnp(pid, "dbus-daemon", actions, nullptr, argv, envp);
    });
    ::close(fds[1]);
    if (daemon_ < 0) {
        ::close(fds[0]);
        stop();
        return "the session bus could not be started";
    }
    watch_ = watch(daemon_, folder_, env, log);
    // The daemon prints its address once it takes connections.
    const std::string said = firstLine(fds[0]);
    if (said.empty()) {
        const std::string why = readAll(log);
        stop();
        return "the session bus did not start: " + why.substr(0, 300);
    }
    address_ = said;
    return "";
}

void SessionBus::stop() {
    // The watch first: the daemon's id is not to be reused while it looks.
    endProcess(watch_);
    endProcess(daemon_);
    address_.clear();
    if (!folder_.empty()) {
        std::error_code ec;
        fs::remove_all(folder_, ec);
        folder_.clear();
    }
}

std::vector<std::string> SessionBus::into(std::vector<std::string> env) const {
    std::erase_if(env, namesABus);
    if (!address_.empty()) env.push_back("DBUS_SESSION_BUS_ADDRESS=" + address_);
    return env;
}

std::string VirtualScreen::start() {
    if (server_ > 0) return "";
    if (!onPath("Xvfb")) return "Xvfb is not installed (scripts/setup installs xvfb)";
    char tmpl[] = "/tmp/vrx-screen-XXXXXX";
    if (!::mkdtemp(tmpl)) return "no folder for the X server's log";
    log_ = std::string(tmpl) + "/Xvfb.log";
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return "no pipe";
    const std::vector<std::string> env = {"PATH=" +
                                          std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
    server_ = spawned({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-noreset", "-screen", "0", "1600x1000x24"}, env,
                      log_, fds[1],
                      [&](pid_t* pid, const posix_spawn_file_actions_t* actions, char* const* argv, char* const* envp) {
        return ::posix_spawnp(pid, "Xvfb", actions, nullptr, argv, envp);
    });
    ::close(fds[1]);
    if (server_ < 0) {
        ::close(fds[0]);
        stop();
        return "Xvfb could not be started";
    }
    watch_ = watch(server_, fs::path(log_).parent_path().string(), env, log_);
    // Xvfb writes its display number once it takes clients.
    const std::string number = firstLine(fds[0]);
    if (number.empty()) {
        const std::string why = readAll(log_);
        stop();
        return "Xvfb started no display: " + why.substr(0, 300);
    }
    display_ = ":" + number;
    return "";
}

void VirtualScreen::stop() {
    endProcess(watch_);
    endProcess(server_);
    display_.clear();
    if (!log_.empty()) {
        std::error_code ec;
        fs::remove_all(fs::path(log_).parent_path(), ec);
        log_.clear();
    }
}

}  // namespace vrxtest
