// The program ended each way a user ends it: from outside as a desktop ends
// it (a signal: SIGTERM at a logout or from kill, SIGHUP when its terminal
// closes, SIGINT from Ctrl+C; the display going away under the windowed
// program; a signal in the middle of a save and of a batch run), and from
// inside while it works (the close box answered Don't Save or Save, Ctrl+Q, a
// script's quit, in the middle of a script's exports, of a batch run and
// while the run's report waits for its OK), at both scales. The program is
// started as a user starts it (headless, and with windows on an X server of
// the test's own, under openbox, driven with xdotool), a preference is
// changed before the end, and after it: the exit status is that end's and
// never a crash, within the deadline, the preference is there at the next
// start, no scratch file and no socket is left, what was being written is
// whole (the old file or the new one, never half), the end took on no new
// work, and the next start works.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/localmessage.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "framework/window.h"
#include "scripting/AEModule.h"
#include "support/decode_check.h"
#include "support/fresh_process.h"
#include "support/session_bus.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kDeadline = 120;  // seconds: only ends a hang

// The folders a start of the program uses, the case's own: prefs, documents
// and the runtime folder that holds the socket and the run's private folder.
struct Profile {
    fs::path config, docs, runtime;

    explicit Profile(const std::string& name) {
        const fs::path root = fs::path(std::getenv("HOME")) / ("end-" + name);
        fs::remove_all(root);
        config = root / "c";
        docs = root / "d";
        // Short, wherever the checkout is: the socket's path must fit.
        runtime = vrxtest::runtimeFolder();
        fs::create_directories(config / "VRX");
        fs::create_directories(docs);
        // Nothing a test starts asks the update server.
        std::ofstream(config / "VRX" / "VRX Update Settings") << "Check: Off\n";
    }
    std::string socket() const { return (runtime / ("vrx-" + std::to_string(::getuid()) + ".socket")).string(); }

    // Where the windowed program tells where the keys are (VRX_KEYS_PROBE).
    fs::path probe() const { return config / "keys"; }

    // This process's environment with the program's folders in place of its
    // own; `display` empty: none (the headless program needs none). With a
    // display, the windows at `scale`, and the keys probe on.
    std::vector<std::string> environment(const std::string& display, double scale = 1) const {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string var = *e;
            const std::string name = var.substr(0, var.find('='));
            if (name == "XDG_CONFIG_HOME" || name == "XDG_DOCUMENTS_DIR" || name == "XDG_RUNTIME_DIR" ||
                name == "VRX_SOCKET" || name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "QT_QPA_PLATFORM" ||
                name == "SESSION_MANAGER" || name == "QT_SCALE_FACTOR" || name == "VRX_KEYS_PROBE")
                continue;
            env.push_back(var);
        }
        env.push_back("XDG_CONFIG_HOME=" + config.string());
        env.push_back("XDG_DOCUMENTS_DIR=" + docs.string());
        env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
        if (!display.empty()) {
            env.push_back("DISPLAY=" + display);
            env.push_back("QT_QPA_PLATFORM=xcb");
            env.push_back("VRX_KEYS_PROBE=" + probe().string());
            if (scale != 1) env.push_back("QT_SCALE_FACTOR=" + std::to_string(scale));
        }
        return env;
    }
};

// What a start of another program is given: its argument list (no shell),
// its environment, its output and errors going to `log`, and `dupTo3` as its
// descriptor 3. The call itself names the program:
//   Launch l(args, env, log);
//   const pid_t pid = l.started(posix_spawnp(&l.pid, "Xvfb", &l.files, &l.attributes, l.argv(), l.envp()));
class Launch {
public:
    Launch(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& log,
           int dupTo3 = -1)
        : args_(args), env_(env) {
        for (std::string& a : args_) argv_.push_back(a.data());
        argv_.push_back(nullptr);
        for (std::string& e : env_) envp_.push_back(e.data());
        envp_.push_back(nullptr);
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (dupTo3 >= 0) posix_spawn_file_actions_adddup2(&files, dupTo3, 3);
        // The signals the cases send reach the program as from a terminal or
        // a desktop, whatever this process was started with (a background
        // job ignores SIGINT, and a program keeps a signal it was started
        // ignoring).
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~Launch() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;
    char* const* argv() { return argv_.data(); }
    char* const* envp() { return envp_.data(); }
    // The started program's process id, -1 when the start failed.
    pid_t started(int spawnResult) const { return spawnResult == 0 ? pid : -1; }

    pid_t pid = -1;
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;

private:
    std::vector<std::string> args_, env_;
    std::vector<char*> argv_, envp_;
};

// The program itself, with `args` after its name.
pid_t startProgram(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& log) {
    std::vector<std::string> all = {VRX_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    Launch l(all, env, log);
    return l.started(posix_spawn(&l.pid, VRX_PROGRAM, &l.files, &l.attributes, l.argv(), l.envp()));
}

// The status of a started program once it has ended; a program still running
// at the deadline is killed and gives nothing.
std::optional<int> waitFor(pid_t pid, double seconds = kDeadline) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (Clock::now() < until) {
        const pid_t got = ::waitpid(pid, &status, WNOHANG);
        if (got == pid) return status;
        if (got < 0) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return std::nullopt;
}

std::string statusText(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("ended by signal ") + strsignal(WTERMSIG(status)) +
               (WCOREDUMP(status) ? " (core dumped)" : "");
    return "status " + std::to_string(status);
}

std::string readAll(const fs::path& p) { return fw::ReadWholeFile(fw::FolderItem(p.string())).value_or(""); }

// An X server of the test's own (Xvfb chooses a free display), a window
// manager on it and a session bus, as the program meets them on a desktop.
class XDisplay {
public:
    // Empty when it started; otherwise why it could not.
    std::string start(const fs::path& log) {
        if (const std::string why = bus_.start(); !why.empty()) return why;
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return "no pipe";
        {
            Launch l({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"},
                     {"PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")}, log, fds[1]);
            xvfb_ = l.started(posix_spawnp(&l.pid, "Xvfb", &l.files, &l.attributes, l.argv(), l.envp()));
        }
        ::close(fds[1]);
        if (xvfb_ < 0) {
            ::close(fds[0]);
            return "Xvfb could not be started";
        }
        // Xvfb writes its display number once it takes connections; one that
        // hangs is given up at the deadline.
        std::string number;
        char c = 0;
        pollfd ready{fds[0], POLLIN, 0};
        while (::poll(&ready, 1, int(kDeadline * 1000)) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) {
            stop();
            return "Xvfb started no display: " + readAll(log);
        }
        name_ = ":" + number;
        // openbox runs its start-up command once it manages the screen: the
        // program's windows come up managed, as on a desktop.
        const fs::path managing = log.parent_path() / "wm-managing";
        fs::remove(managing);
        Launch l({"openbox", "--sm-disable", "--startup", "touch " + managing.string()},
                 {"DISPLAY=" + name_, "HOME=" + std::string(std::getenv("HOME")),
                  "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")},
                 log);
        wm_ = l.started(posix_spawnp(&l.pid, "openbox", &l.files, &l.attributes, l.argv(), l.envp()));
        const auto until = Clock::now() + std::chrono::duration<double>(kDeadline);
        while (wm_ > 0 && !fs::exists(managing) && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!fs::exists(managing)) {
            stop();
            return "the window manager (openbox) did not start: " + readAll(log);
        }
        return "";
    }
    const std::string& name() const { return name_; }
    // The windowed program's environment, given this desktop's session bus.
    std::vector<std::string> given(std::vector<std::string> env) const { return bus_.into(std::move(env)); }
    // Ends the X server as a remote or virtual display ends; the window
    // manager and the session bus go with it.
    void stop() {
        if (xvfb_ > 0) {
            ::kill(xvfb_, SIGTERM);
            waitFor(xvfb_, 30);
            xvfb_ = -1;
        }
        if (wm_ > 0) {
            ::kill(wm_, SIGTERM);
            waitFor(wm_, 30);
            wm_ = -1;
        }
        bus_.stop();
    }
    ~XDisplay() { stop(); }

private:
    pid_t xvfb_ = -1, wm_ = -1;
    std::string name_;
    vrxtest::SessionBus bus_;
};

// Whether the started program is still running; its status stays to be
// collected (waitFor).
bool stillRunning(pid_t program) {
    siginfo_t info{};
    return ::waitid(P_PID, id_t(program), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
}

// The windowed program as a user meets it: what its keys probe says (the
// active window, the modal one, where the keys are, the active window's
// buttons and the windows on the screen), the window the X server gives the
// keys to, and the keys and clicks xdotool sends through the X server. While
// the program works (a script's exports) the probe may be seconds behind the
// screen: the window with the keys is then read from the X server.
class Desk {
public:
    struct Probe {
        std::string active, modal, focusWindow, focusControl;
        std::string value;  // the text of the control with the keys
        // The key presses the program has taken from the X server.
        long long pressed = 0;
        std::map<std::string, std::pair<int, int>> buttons;  // by name: its middle on the screen
        struct Shown {
            std::string window;  // its X window
            int x = 0, y = 0;    // its top left corner on the screen
        };
        std::map<std::string, Shown> shown;  // by name
        // Where a button of the active window stands in it.
        std::optional<std::pair<int, int>> placeOf(const std::string& button) const {
            const auto b = buttons.find(button);
            const auto w = shown.find(active);
            if (b == buttons.end() || w == shown.end()) return std::nullopt;
            return std::pair(b->second.first - w->second.x, b->second.second - w->second.y);
        }
        std::string raw;
    };
    Desk(std::string display, fs::path probe, fs::path log, pid_t program)
        : display_(std::move(display)), probe_(std::move(probe)), log_(std::move(log)), program_(program) {}

    Probe probe() const {
        Probe p;
        p.raw = readAll(probe_);
        std::istringstream lines(p.raw);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream l(line);
            std::string word, name;
            l >> word;
            if (word == "active") {
                l >> p.active;
            } else if (word == "modal") {
                l >> p.modal;
            } else if (word == "focus") {
                l >> p.focusWindow >> p.focusControl;
            } else if (word == "value") {
                std::getline(l >> std::ws, p.value);
            } else if (word == "pressed") {
                l >> p.pressed;
            } else if (word == "button") {
                int x = 0, y = 0;
                l >> name >> x >> y;
                // A caption's mnemonic mark is no part of what it reads.
                if (name.rfind("caption:", 0) == 0) name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
                p.buttons[name] = {x, y};
            } else if (word == "shown") {
                Probe::Shown s;
                l >> name >> s.window >> s.x >> s.y;
                p.shown[name] = s;
            }
        }
        return p;
    }
    // Waits, with a deadline that only ends a hang, for the probe to say what
    // `done` asks; false when the program ended first or at the deadline.
    bool waitFor(const std::function<bool(const Probe&)>& done, double seconds = kDeadline) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        for (;;) {
            last_ = probe();
            if (done(last_)) return true;
            if (Clock::now() >= until || !stillRunning(program_)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    const Probe& last() const { return last_; }

    // xdotool's key names ("alt+F4", "ctrl+q", "Tab") and text typed as it stands.
    void keys(const std::string& names) { xdotool({"key", "--clearmodifiers", names}); }
    // A key with a modifier held, the modifier pressed first on its own and
    // let go last, as a hand presses them: a window manager that binds the
    // pair (openbox, Alt+F4) then sees the modifier down before the key.
    void chord(const std::string& modifier, const std::string& key) {
        xdotool({"keydown", "--clearmodifiers", modifier});
        xdotool({"key", key});
        xdotool({"keyup", modifier});
    }
    // The window manager's Close (Alt+F4), as the close box asks it, pressed
    // again while the program itself took the F4 as well as the Alt: a window
    // manager that has not yet taken its keys from the X server passes them
    // on, and the program makes nothing of them. For the program at rest,
    // whose probe keeps up; true once `came` holds.
    bool windowManagersClose(const std::function<bool(const Probe&)>& came) {
        for (int tries = 0; tries < 10; ++tries) {
            if (!waitFor([](const Probe&) { return true; })) return false;
            const long long before = last_.pressed;
            chord("alt", "F4");
            if (!waitFor([&](const Probe& p) { return came(p) || p.pressed >= before + 2; })) return false;
            if (came(last_)) return true;
        }
        return false;
    }
    void type(const std::string& text) { xdotool({"type", "--delay", "20", text}); }
    // A click at a place in an X window.
    void clickIn(const std::string& window, std::pair<int, int> at) {
        xdotool({"mousemove", "--window", window, std::to_string(at.first), std::to_string(at.second), "click", "1"});
    }
    // A click on a button of the active window, as the last probe places it.
    bool click(const std::string& button) {
        const auto b = last_.buttons.find(button);
        if (b == last_.buttons.end()) return false;
        xdotool({"mousemove", std::to_string(b->second.first), std::to_string(b->second.second), "click", "1"});
        return true;
    }
    // A window of the program to the front, as a click on its frame brings it.
    bool activate(const std::string& window) {
        // Asked again while it has not come, of the window the probe names
        // then: the probe may still name a window that has gone (a script's
        // new document replaces the code window), and a window manager busy
        // with the program's windows coming up may pass over a request. It
        // has come when the program says so and the X server gives the
        // window the keys.
        const auto until = Clock::now() + std::chrono::duration<double>(kDeadline);
        while (Clock::now() < until) {
            if (!waitFor([&](const Probe& p) { return p.shown.count(window) != 0; })) return false;
            const std::string id = last_.shown.at(window).window;
            xdotool({"windowactivate", id});
            if (waitFor([&](const Probe& p) { return p.active == window; }, 3) && keysWindow() == id) return true;
            if (!stillRunning(program_)) return false;
            // The X server gives the window the keys, but the program counts
            // another of its windows active (one it activated itself and the
            // window manager passed over), and no request for the window that
            // has the keys changes anything: another window first and back,
            // as a user clicks.
            if (keysWindow() != id) continue;
            for (const auto& [name, other] : last_.shown)
                if (name != window) {
                    const std::string away = other.window;
                    xdotool({"windowactivate", away});
                    waitFor([&](const Probe&) { return keysWindow() == away; }, 3);
                    break;
                }
        }
        last_.raw += "the X server gives the keys to " + keysWindow() + "\n";
        return false;
    }
    // The window the X server gives the keys to.
    std::string keysWindow() { return xdotoolSays({"getwindowfocus"}); }
    // Waits until the program's window `name` is active and the X server
    // gives it the keys; false when the program ended first or at the deadline.
    bool waitForTheKeysIn(const std::string& name) {
        const auto until = Clock::now() + std::chrono::duration<double>(kDeadline);
        while (Clock::now() < until) {
            if (!waitFor([&](const Probe& p) { return p.active == name && p.shown.count(name) != 0; })) return false;
            if (keysWindow() == last_.shown.at(name).window) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Waits until the window manager gives the keys to a window of the
    // program's that is none of `known` (a question or a dialog has come up),
    // and adds it to them; false when the program ended first or at the
    // deadline. A window of the window manager's own (the keys fall back to
    // one while a window goes) is passed over.
    bool waitForKeysInANewWindow(std::vector<std::string>& known) {
        const auto until = Clock::now() + std::chrono::duration<double>(kDeadline);
        while (Clock::now() < until && stillRunning(program_)) {
            const std::string now = keysWindow();
            if (!now.empty() && std::find(known.begin(), known.end(), now) == known.end() &&
                xdotoolSays({"getwindowpid", now}) == std::to_string(program_)) {
                known.push_back(now);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // Tab until the keys are at the control, as a user without a mouse goes.
    bool tabTo(const std::string& window, const std::string& control) {
        for (int i = 0; i < 20; ++i) {
            if (!waitFor([](const Probe&) { return true; })) return false;
            if (last_.focusWindow == window && last_.focusControl == control) return true;
            keys("Tab");
            // The probe follows the keys once the program has taken the Tab.
            const std::string before = last_.focusWindow + " " + last_.focusControl;
            waitFor([&](const Probe& p) { return p.focusWindow + " " + p.focusControl != before; });
        }
        return false;
    }

private:
    // What xdotool writes, its line end gone.
    std::string xdotoolSays(const std::vector<std::string>& args) {
        const fs::path out = log_.parent_path() / "xdotool.out";
        fs::remove(out);
        xdotool(args, out);
        std::string said = readAll(out);
        while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
        return said;
    }
    void xdotool(std::vector<std::string> args, const fs::path& out = {}) {
        args.insert(args.begin(), "xdotool");
        Launch l(
            args,
            {"DISPLAY=" + display_, "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")},
            out.empty() ? log_ : out);
        const pid_t pid = l.started(posix_spawnp(&l.pid, "xdotool", &l.files, &l.attributes, l.argv(), l.envp()));
        if (pid > 0) ::waitFor(pid);
    }

    std::string display_;
    fs::path probe_, log_;
    pid_t program_;
    Probe last_;
};

// The program's socket, from this process: events go one connection.
class Script {
public:
    // Connects once the program serves; false when it ended first or never did.
    bool connect(const std::string& socket, pid_t program) {
        const auto until = Clock::now() + std::chrono::duration<double>(kDeadline);
        while (Clock::now() < until) {
            if (fs::exists(socket) && client_.Connect(socket, 2000)) return true;
            if (::waitpid(program, &ended_, WNOHANG) == program) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Sends the event without waiting for its reply.
    bool post(const std::string& line) {
        std::string why;
        const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), folder, &why);
        return event && client_.Post(AEModule::myWriteMessage(*event), 60000, &why);
    }
    std::string reply() {
        const auto r = client_.Receive(600000);
        return r ? r->text : "<no reply>";
    }
    std::string send(const std::string& line) { return post(line) ? reply() : "<not sent>"; }
    // The next reply, or nothing once the program's end has closed the
    // connection.
    std::optional<std::string> nextReply() {
        const auto r = client_.Receive(int(kDeadline * 1000));
        return r ? std::optional(r->text) : std::nullopt;
    }
    std::string folder;

private:
    fw::LocalMessageClient client_;
    int ended_ = 0;
};

// What no end may leave: a hidden scratch file of a write beside the
// documents or the prefs, an error log, and anything in the runtime folder
// (the socket, the run's private folder).
void expectNothingLeft(const Profile& p) {
    for (const fs::path& folder : {p.docs, p.config / "VRX"})
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            EXPECT_NE(name.front(), '.') << "a scratch file is left: " << e.path();
            EXPECT_EQ(name.rfind("Error Log", 0), std::string::npos) << "an error log was written: " << e.path();
        }
    for (const auto& e : fs::directory_iterator(p.runtime)) ADD_FAILURE() << "left behind: " << e.path();
}

// The Ghostscripts running that may read and write in `folder` (a program's
// private folder under it): a kept one names it among its arguments.
int ghostscriptsIn(const fs::path& folder) {
    int n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc", ec)) {
        std::string args = readAll(e.path() / "cmdline");
        std::replace(args.begin(), args.end(), '\0', ' ');
        const std::string program = args.substr(0, args.find(' '));
        if (fs::path(program).filename() == "gs" && args.find(folder.string()) != std::string::npos) ++n;
    }
    return n;
}

// A document is whole: its PostScript runs to its last line and its settings
// match their checksum.
void expectWhole(const fs::path& file) {
    const std::string text = readAll(file);
    std::string problem;
    EXPECT_EQ(document::documentCutProblem(text), "") << file;
    EXPECT_TRUE(document::checkedSettingsBlock(text, problem).has_value()) << file << ": " << problem;
}

// The next start of the program on the same prefs: it serves, has the unit the
// ended program was given, and quits as asked. `also` runs on its socket first.
void expectTheNextStart(const Profile& p, const std::function<void(Script&)>& also = {}) {
    const pid_t next = startProgram({"--headless"}, p.environment(""), p.config / "next.log");
    ASSERT_GT(next, 0);
    Script s;
    s.folder = p.docs.string();
    ASSERT_TRUE(s.connect(p.socket(), next)) << "the next start did not serve:\n" << readAll(p.config / "next.log");
    EXPECT_EQ(s.send("get pUnt"), "inches") << "the unit set before the end is gone; the ended program said:\n"
                                            << readAll(p.config / "program.log");
    if (also) also(s);
    EXPECT_EQ(s.send("quit"), "True");
    const auto status = waitFor(next);
    ASSERT_TRUE(status.has_value()) << "the next start did not quit";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << statusText(*status);
    expectNothingLeft(p);
}

enum class Start { Headless, Windowed, InThisProgram };
// Quit is a script's; the close box and Ctrl+Q are the user's, at the windows.
enum class Way { Quit, Signal, DisplayEnds, SessionEnds, CloseBoxDontSave, CloseBoxSave, CtrlQ };
// Exports, WindowedBatch and BatchReport: the windowed program at work as the
// user ends it from inside (a script's 600-dpi exports, a batch run started
// from its window, the run's report waiting for its OK).
enum class During { Nothing, Save, Batch, Exports, WindowedBatch, BatchReport };

struct Case {
    std::string name;
    Start start;
    Way way;
    int signal;
    During during;
    double scale = 1;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"HeadlessQuit", Start::Headless, Way::Quit, 0, During::Nothing},
    {"HeadlessSIGTERM", Start::Headless, Way::Signal, SIGTERM, During::Nothing},
    {"HeadlessSIGHUP", Start::Headless, Way::Signal, SIGHUP, During::Nothing},
    {"HeadlessSIGINT", Start::Headless, Way::Signal, SIGINT, During::Nothing},
    {"HeadlessSIGTERMDuringSaves", Start::Headless, Way::Signal, SIGTERM, During::Save},
    {"WindowedQuit", Start::Windowed, Way::Quit, 0, During::Nothing},
    {"WindowedSIGTERM", Start::Windowed, Way::Signal, SIGTERM, During::Nothing},
    {"WindowedSIGHUP", Start::Windowed, Way::Signal, SIGHUP, During::Nothing},
    {"WindowedSIGINT", Start::Windowed, Way::Signal, SIGINT, During::Nothing},
    {"WindowedSIGINTDuringSaves", Start::Windowed, Way::Signal, SIGINT, During::Save},
    {"WindowedDisplayEnds", Start::Windowed, Way::DisplayEnds, 0, During::Nothing},
    {"WindowedDisplayEndsDuringSaves", Start::Windowed, Way::DisplayEnds, 0, During::Save},
    {"SIGTERMDuringABatch", Start::InThisProgram, Way::Signal, SIGTERM, During::Batch},
    {"SessionEnds", Start::InThisProgram, Way::SessionEnds, 0, During::Nothing},
};

bool fromInsideAtWork(const Case& c) {
    return c.during == During::Exports || c.during == During::WindowedBatch || c.during == During::BatchReport;
}

// Every way from inside during every work, at both scales. While the report
// waits for its OK, the windows behind it take no click and no key: only a
// script reaches the program then.
std::vector<Case> allCases() {
    std::vector<Case> cases(std::begin(kCases), std::end(kCases));
    const std::pair<const char*, Way> ways[] = {{"CloseBoxDontSave", Way::CloseBoxDontSave},
                                                {"CloseBoxSave", Way::CloseBoxSave},
                                                {"CtrlQ", Way::CtrlQ},
                                                {"ScriptedQuit", Way::Quit}};
    const std::pair<const char*, During> works[] = {{"DuringExports", During::Exports},
                                                    {"DuringABatchRun", During::WindowedBatch},
                                                    {"WhileTheBatchReportWaits", During::BatchReport}};
    for (const auto& [work, during] : works)
        for (const auto& [way, how] : ways) {
            if (during == During::BatchReport && how != Way::Quit) continue;
            for (const double scale : {1.0, 2.0})
                cases.push_back({std::string(way) + work + (scale == 1 ? "" : "AtTwiceTheScale"), Start::Windowed, how,
                                 0, during, scale});
        }
    return cases;
}

// How many times each case from inside runs: the end meets the work at a
// moment of its own each time (VRX_END_ROUNDS for more).
int rounds() {
    const char* asked = std::getenv("VRX_END_ROUNDS");
    const int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : 2;
}

bool onPath(const std::string& program) {
    std::istringstream dirs(std::getenv("PATH") ? std::getenv("PATH") : "");
    std::string d;
    while (std::getline(dirs, d, ':'))
        if (!d.empty() && ::access((fs::path(d) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// A file an export wrote is whole: its format's first bytes and its last.
void expectWholeExport(const fs::path& file) {
    const std::string bytes = readAll(file);
    const std::string ext = file.extension().string();
    SCOPED_TRACE(file.string());
    ASSERT_GT(bytes.size(), 16u);
    if (ext == ".pdf") {
        EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
        EXPECT_NE(bytes.find("%%EOF", bytes.size() - 32), std::string::npos) << "cut short";
    } else if (ext == ".jpg") {
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xD8");
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9") << "cut short";
    } else if (ext == ".tif") {
        // Little-endian, as the exporter writes it: the first directory lies
        // inside the file, and its entries too.
        ASSERT_EQ(bytes.substr(0, 4), std::string("II*\0", 4));
        auto word = [&](size_t at, int n) {
            uint64_t v = 0;
            for (int i = n - 1; i >= 0; --i) v = v << 8 | uint8_t(bytes.at(at + size_t(i)));
            return v;
        };
        const uint64_t directory = word(4, 4);
        ASSERT_LT(directory + 2, bytes.size()) << "cut short";
        EXPECT_LE(directory + 2 + word(size_t(directory), 2) * 12 + 4, bytes.size()) << "cut short";
    } else {
        ADD_FAILURE() << "an export of no kind asked for";
    }
}

class OutsideEnd : public ::testing::TestWithParam<Case> {
protected:
    // The program started as a user starts it, ended the case's way.
    void startedAndEnded(const Case& c) {
        const Profile p(c.name);
        XDisplay display;
        if (c.start == Start::Windowed) {
            const std::string why = display.start(p.config / "display.log");
            if (!why.empty()) GTEST_SKIP() << "no X server can start here, so no windowed program: " << why;
        }
        const pid_t program = startProgram(
            c.start == Start::Windowed ? std::vector<std::string>{} : std::vector<std::string>{"--headless"},
            display.given(p.environment(display.name())), p.config / "program.log");
        ASSERT_GT(program, 0);
        Script s;
        s.folder = p.docs.string();
        ASSERT_TRUE(s.connect(p.socket(), program)) << "it never served:\n" << readAll(p.config / "program.log");
        // Two designs saved over one document in turn: whichever save the end
        // meets, the file is one of them. A large QR Code takes a while to
        // draw and write, so the end meets a save under way. Otherwise the
        // design is changed after its save: nobody is asked, so the change
        // is written nowhere but into the prefs, untitled.
        const std::string first = "VRX-" + std::string(1500, 'A'), second = "VRX-" + std::string(1500, 'B');
        const std::string saved = "VRX-SAVED", unsaved = "VRX-UNSAVED";
        ASSERT_EQ(s.send("new"), "untitled");
        if (c.during == During::Save) {
            ASSERT_EQ(s.send("set pTNm \"QR Code\""), "True");
            ASSERT_EQ(s.send("set pCdt " + first), "True");
            ASSERT_EQ(s.send("save label.eps"), "True");
        } else {
            ASSERT_EQ(s.send("set pTNm \"Code 128\""), "True");
            ASSERT_EQ(s.send("set pCdt " + saved), "True");
            ASSERT_EQ(s.send("save label.eps"), "True");
            ASSERT_EQ(s.send("set pCdt " + unsaved), "True");
        }
        // The change the end must keep: the headless program would also write
        // it once scripts pause, so the end comes at once after it.
        ASSERT_EQ(s.send("set pUnt inches"), "True");
        // During saves, the program is kept busy: a score of saves is always
        // waiting behind the one it writes, so the end meets one under way
        // however fast the machine is.
        int posted = 0, served = 0;
        auto postSave = [&] {
            s.post("set pCdt " + (posted % 4 == 0 ? second : first));
            s.post("save label.eps");
            posted += 2;
        };
        if (c.during == During::Save) {
            for (int i = 0; i < 20; ++i) postSave();
            for (int i = 0; i < 20; ++i) {
                s.reply();
                s.reply();
                served += 2;
                postSave();
            }
        }
        switch (c.way) {
            case Way::Quit:
                EXPECT_EQ(s.send("quit"), "True");
                break;
            case Way::Signal:
                ::kill(program, c.signal);
                break;
            case Way::DisplayEnds:
                display.stop();
                break;
            case Way::SessionEnds:  // tried in this program, as Qt brings it
                FAIL() << "a started program's session end is not tried";
            case Way::CloseBoxDontSave:
            case Way::CloseBoxSave:
            case Way::CtrlQ:  // tried at work
                FAIL() << "the user's ways are tried at work";
        }
        const auto status = waitFor(program);
        ASSERT_TRUE(status.has_value()) << "the program did not end:\n" << readAll(p.config / "program.log");
        if (c.during == During::Save) {
            // Ended from outside, it takes on no event after the one in hand:
            // the rest are refused, and the saves the end met are fewer than
            // were asked for.
            int refused = 0;
            while (const auto r = s.nextReply()) ++(*r == "True" ? served : refused);
            EXPECT_LT(served, posted) << "the end came after the saves, not during them";
            if (c.way == Way::Signal) EXPECT_GT(refused, 0) << "the events after the end were served";
        }
        switch (c.way) {
            case Way::Quit:
                EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << statusText(*status);
                break;
            case Way::Signal:
                // Ended by the signal itself, raised again once the program has
                // cleaned up: whoever started it learns how it ended.
                EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.signal && !WCOREDUMP(*status))
                    << statusText(*status) << "\n"
                    << readAll(p.config / "program.log");
                break;
            case Way::DisplayEnds:
                EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << statusText(*status) << "\n"
                                                                             << readAll(p.config / "program.log");
                break;
            case Way::SessionEnds:
            case Way::CloseBoxDontSave:
            case Way::CloseBoxSave:
            case Way::CtrlQ:
                break;
        }
        display.stop();
        expectNothingLeft(p);
        expectWhole(p.docs / "label.eps");
        expectTheNextStart(p, [&](Script& next) {
            if (c.during != During::Save) {
                EXPECT_EQ(next.send("get pCdt"), unsaved);
                // A script's own quit keeps the name, as it always has.
                if (c.way != Way::Quit) EXPECT_EQ(next.send("get pNam"), "untitled");
            }
            EXPECT_EQ(next.send("open label.eps"), "True");
            const std::string data = next.send("get pCdt");
            if (c.during == During::Save)
                EXPECT_TRUE(data == first || data == second) << data.substr(0, 40);
            else
                EXPECT_EQ(data, saved);
        });
    }

    // The program's start-up in this (new) process, and its end: a batch run
    // from its window and a signal once its first files are written (the
    // batch has no scripted start, so the run is begun as its window's Run
    // begins it), or the desktop's session ending at a logout, which comes to
    // the application as Qt's session manager brings it, a Quit event.
    void endedInThisProgram(const Case& c) {
        if (vrxtest::ranInAFreshProcess()) return;
        const Profile p(c.name);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "XDG_RUNTIME_DIR"}) ::unsetenv(name);
        ::setenv("XDG_CONFIG_HOME", p.config.c_str(), 1);
        ::setenv("XDG_DOCUMENTS_DIR", p.docs.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", p.runtime.c_str(), 1);
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::buildMenuBar();
        APP::myInstallDocumentMenuHandlers();
        APP::installMenuHandlers();
        APP::watchEnds();
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        Module1::Window2().MeasUnits.setListIndex(1);  // inches, as the user picks them
        ASSERT_TRUE(EventModule::myAESetProp("pTNm", "\"Code 128\""));
        if (c.way == Way::SessionEnds) {
            QTimer::singleShot(0, [] {
                QEvent quit(QEvent::Quit);
                QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
            });
            QTimer::singleShot(int(kDeadline * 1000), [] { QCoreApplication::exit(99); });
            EXPECT_EQ(QCoreApplication::exec(), 0) << "the program's end did not come";
            EXPECT_TRUE(fw::quitAsked());
            endAsTheProgramDoes(p);
            return;
        }

        const fs::path out = p.docs / "run";
        fs::create_directories(out);
        fw::setFileChooser([&](const fw::FileDialogRequest&) { return std::optional(fw::FolderItem(out.string())); });
        std::string records;
        constexpr int kRecords = 5000;
        for (int n = 1; n <= kRecords; ++n) records += "VRX-" + std::to_string(100000 + n) + "\r";
        CodeWindow::instance().DataField.setText("VRX-1");
        BatchWindow::ShowFromMenu();
        BatchWindow& w = BatchWindow::instance();
        w.importBytes(records);
        auto written = [&] { return std::distance(fs::directory_iterator(out), fs::directory_iterator()); };
        // The signal comes while the run writes: its body runs inside the
        // event loop, and this timer between its records.
        bool signalled = false;
        QTimer whenWriting;
        QObject::connect(&whenWriting, &QTimer::timeout, [&] {
            if (!signalled && written() >= 3) {
                signalled = true;
                ::kill(::getpid(), c.signal);
            }
        });
        whenWriting.start(5);
        QTimer::singleShot(int(kDeadline * 1000), [] { QCoreApplication::exit(99); });
        QTimer::singleShot(0, [&] { w.RunButton.Push(); });
        const int status = QCoreApplication::exec();
        EXPECT_TRUE(signalled);
        EXPECT_EQ(status, 0) << "the program's end did not come";
        EXPECT_TRUE(fw::quitAsked());
        // The run stopped at a record, long before its end; each file is whole.
        const auto files = written();
        EXPECT_GE(files, 3);
        EXPECT_LT(files, kRecords);
        for (const auto& e : fs::directory_iterator(out)) {
            EXPECT_NE(e.path().filename().string().front(), '.') << "a scratch file is left: " << e.path();
            expectWhole(e.path());
        }
        endAsTheProgramDoes(p);
    }

    // The windowed program at work, ended from inside as a user ends it: the
    // close box answered Don't Save or Save (the mouse), Ctrl+Q answered Don't
    // Save (the keys alone), or a script's quit, while a script exports at 600
    // dpi, while a batch run started from its window writes, or while the
    // run's report waits for its OK. It ends within the deadline with status
    // 0; a script's events after the end began are refused, every one of
    // them answered; the batch stopped at a record; what was written is whole.
    void endedFromInsideAtWork(const Case& c, int round) {
        if (!onPath("xdotool")) GTEST_SKIP() << "xdotool is not installed: nobody can click the windows";
        const Profile p(c.name + "-" + std::to_string(round));
        XDisplay display;
        const std::string why = display.start(p.config / "display.log");
        if (!why.empty()) GTEST_SKIP() << "no X server can start here, so no windowed program: " << why;
        const fs::path log = p.config / "program.log";
        const pid_t program = startProgram({}, display.given(p.environment(display.name(), c.scale)), log);
        ASSERT_GT(program, 0);
        Desk desk(display.name(), p.probe(), p.config / "xdotool.log", program);
        Script s;
        s.folder = p.docs.string();
        ASSERT_TRUE(s.connect(p.socket(), program)) << "it never served:\n" << readAll(log);
        ASSERT_TRUE(desk.waitFor([](const Desk::Probe& d) { return d.active == "CodeWindow"; }))
            << "the code window never had the keys:\n"
            << desk.last().raw;
        // The windows there are before the end asks anything, the code
        // window in front with the keys.
        std::vector<std::string> windows;
        auto codeWindowInFront = [&] {
            ASSERT_TRUE(desk.activate("CodeWindow")) << desk.last().raw;
            windows.clear();
            for (const auto& [name, shown] : desk.last().shown) windows.push_back(shown.window);
        };

        // The design: saved, then changed, so that the user's ways ask about
        // it first; the unit is the change the end must keep.
        const bool exports = c.during == During::Exports;
        const std::string data = exports ? "VRX-" + std::string(1400, 'Q') : "1000000";
        ASSERT_EQ(s.send("new"), "untitled");
        ASSERT_EQ(s.send(exports ? "set pTNm \"QR Code\"" : "set pTNm \"Code 128\""), "True");
        ASSERT_EQ(s.send("set pCdt " + data.substr(0, data.size() - 1)), "True");
        ASSERT_EQ(s.send("save label.eps"), "True");
        ASSERT_EQ(s.send("set pCdt " + data), "True");
        ASSERT_EQ(s.send("set pUnt inches"), "True");

        // Where the question's buttons stand in its window, learnt while the
        // program is at rest: the way is taken once and the question (and the
        // Save's file dialog) cancelled, after which the program goes on as
        // it was.
        const bool usersWay = c.way != Way::Quit;
        const std::string savedAtTheEnd = "closing.eps";  // the close box's Save names it so
        // alt+F4: the window manager's Close, as the close box asks it.
        const std::pair<std::string, std::string> wayKeys =
            c.way == Way::CtrlQ ? std::pair("ctrl", "q") : std::pair("alt", "F4");
        std::map<std::string, std::pair<int, int>> place;
        if (usersWay) {
            ASSERT_TRUE(desk.activate("CodeWindow")) << desk.last().raw;
            const auto asked = [](const Desk::Probe& d) {
                return d.active == "UnsavedCaution" && d.placeOf("DontSaveButton") && d.placeOf("SaveButton") &&
                       d.placeOf("CancelButton");
            };
            if (c.way == Way::CtrlQ) {
                desk.chord(wayKeys.first, wayKeys.second);
                ASSERT_TRUE(desk.waitFor(asked)) << "the unsaved design was not asked about:\n" << desk.last().raw;
            } else {
                ASSERT_TRUE(desk.windowManagersClose(asked)) << "the unsaved design was not asked about:\n"
                                                             << desk.last().raw;
            }
            for (const char* b : {"DontSaveButton", "SaveButton"}) place[b] = *desk.last().placeOf(b);
            if (c.way == Way::CloseBoxSave) {
                ASSERT_TRUE(desk.click("SaveButton"));
                ASSERT_TRUE(desk.waitFor([](const Desk::Probe& d) {
                    return d.active == "QFileDialog" && d.placeOf("caption:Cancel");
                })) << "no file asked for:\n"
                    << desk.last().raw;
                ASSERT_TRUE(desk.click("caption:Cancel"));
                ASSERT_TRUE(desk.waitFor([](const Desk::Probe& d) { return d.active == "UnsavedCaution"; }))
                    << "nothing written, the question did not stay:\n"
                    << desk.last().raw;
            }
            ASSERT_TRUE(desk.click("CancelButton"));
            ASSERT_TRUE(desk.waitFor([](const Desk::Probe& d) {
                return d.shown.count("UnsavedCaution") == 0 && d.shown.count("CodeWindow") != 0 &&
                       d.shown.count("WindowTwo") != 0;
            })) << "Cancel did not leave the program as it was:\n"
                << desk.last().raw;
        }

        // A script's exports: a score of them is on its way before the end
        // begins, so that it meets one under way however fast the machine;
        // the script's own quit comes after the first few, the rest after it.
        int posted = 0, served = 0, refused = 0;
        bool servedAfterTheEnd = false;
        auto take = [&](const std::string& reply) {
            if (reply == "True") {
                servedAfterTheEnd = servedAfterTheEnd || refused > 0;
                ++served;
            } else {
                EXPECT_EQ(reply, "False (VRX is quitting.)");
                ++refused;
            }
        };
        if (exports) {
            ASSERT_EQ(s.send("set jREs 600"), "True");
            ASSERT_EQ(s.send("set tREs 600"), "True");
            ASSERT_NO_FATAL_FAILURE(codeWindowInFront());
            for (int i = 0; i < 12; ++i) {
                if (i == 2 && c.way == Way::Quit) {
                    s.post("quit");
                    ++posted;
                }
                const std::string n = std::to_string(i);
                for (const std::string& e : {"set pMag " + std::to_string(100 + i % 4 * 20), "tiff e" + n + ".tif",
                                             "jpeg e" + n + ".jpg", "pdf e" + n + ".pdf"}) {
                    s.post(e);
                    ++posted;
                }
            }
            // The first export is under way once the change before it is served.
            take(s.reply());
        }

        // A batch run from its window, as the user starts it: Settings >
        // Batch, Increment, the quantity, Run, the folder offered (the
        // documents).
        const int records = c.during == During::BatchReport ? 3 : 20000;
        // Every other round of a run writes PDFs: its records are then in
        // flight in the run's Ghostscripts when the end comes.
        const bool pdfs = c.during == During::WindowedBatch && round % 2 == 0;
        const std::string recordExtension = pdfs ? ".pdf" : ".eps";
        // The run's documents, named by their records (the design's data plus
        // 1, plus 2, ...).
        auto isRecord = [&](const fs::path& f) { return f.filename().string().rfind("Code128,", 0) == 0; };
        auto written = [&] {
            int n = 0;
            for (const auto& e : fs::directory_iterator(p.docs)) n += isRecord(e.path()) ? 1 : 0;
            return n;
        };
        if (!exports) {
            ASSERT_TRUE(desk.activate("CodeWindow")) << desk.last().raw;
            desk.keys("alt+s");
            desk.keys("b");
            ASSERT_TRUE(desk.waitFor([](const Desk::Probe& d) {
                return d.active == "BatchWindow" && d.buttons.count("IncRB") != 0;
            })) << desk.last().raw;
            ASSERT_TRUE(desk.click("IncRB"));
            ASSERT_TRUE(desk.tabTo("BatchWindow", "QtyField")) << desk.last().raw;
            desk.type(std::to_string(records));
            // Run once the quantity stands in its field, as the user sees it
            // before clicking: a click the program takes before keys still on
            // their way lets those keys reach the folder dialog that comes
            // ("000" typed in its folder field).
            ASSERT_TRUE(desk.waitFor([&](const Desk::Probe& d) {
                return d.focusControl == "QtyField" && d.value == std::to_string(records);
            })) << desk.last().raw;
            if (pdfs) {
                // EPS, TIFF, JPEG, PDF: the last, by the keys, taken before the click.
                ASSERT_TRUE(desk.tabTo("BatchWindow", "ExpFileTypeMenu")) << desk.last().raw;
                const long long before = desk.last().pressed;
                for (int i = 0; i < 3; ++i) desk.keys("Down");
                ASSERT_TRUE(desk.waitFor([&](const Desk::Probe& d) { return d.pressed >= before + 3; }))
                    << desk.last().raw;
            }
            ASSERT_TRUE(desk.click("RunButton"));
            ASSERT_TRUE(desk.waitFor([](const Desk::Probe& d) { return d.modal == "QFileDialog"; }))
                << "no folder asked for:\n"
                << desk.last().raw;
            // Return once the folder dialog has the keys: on a busy machine
            // the window manager gives them to it a while after it shows.
            ASSERT_TRUE(desk.waitForTheKeysIn("QFileDialog")) << "the folder dialog never had the keys:\n"
                                                              << desk.last().raw;
            desk.keys("Return");
            if (c.during == During::BatchReport)
                ASSERT_TRUE(desk.waitFor([](const Desk::Probe& d) { return d.modal == "QMessageBox"; }))
                    << "no report of the run:\n"
                    << desk.last().raw;
            else
                ASSERT_TRUE(desk.waitFor([&](const Desk::Probe&) { return written() >= 3; })) << readAll(log) << "\n"
                                                                                              << desk.last().raw;
            if (pdfs) EXPECT_GT(ghostscriptsIn(p.runtime), 0) << "the run's Ghostscripts are not to be seen";
            if (usersWay) ASSERT_NO_FATAL_FAILURE(codeWindowInFront());
        }

        // The end, asked for the case's way. The unsaved design is asked
        // about first, the question comes up with the keys, and the answer is
        // clicked where the question's buttons stand (the file dialog is
        // given a name and Return).
        switch (c.way) {
            case Way::CloseBoxDontSave:
            case Way::CloseBoxSave:
            case Way::CtrlQ:
                desk.chord(wayKeys.first, wayKeys.second);
                ASSERT_TRUE(desk.waitForKeysInANewWindow(windows)) << "the unsaved design was not asked about:\n"
                                                                   << readAll(log);
                desk.clickIn(windows.back(), place.at(c.way == Way::CloseBoxSave ? "SaveButton" : "DontSaveButton"));
                if (c.way == Way::CloseBoxSave) {
                    // A name of the test's own: the one offered may be taken
                    // (the run's last record), and asks to be replaced.
                    ASSERT_TRUE(desk.waitForKeysInANewWindow(windows)) << "no file asked for:\n" << readAll(log);
                    desk.keys("ctrl+a");
                    desk.type(savedAtTheEnd);
                    desk.keys("Return");
                }
                break;
            case Way::Quit:
                if (!exports) EXPECT_EQ(s.send("quit"), "True");
                break;
            case Way::Signal:
            case Way::DisplayEnds:
            case Way::SessionEnds:
                FAIL() << "an end from outside is tried without the work";
        }
        const auto status = waitFor(program);
        ASSERT_TRUE(status.has_value()) << "the program did not end:\n"
                                        << readAll(log) << "\nits windows:\n"
                                        << desk.probe().raw;
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << statusText(*status) << "\n" << readAll(log);
        // No Ghostscript of the run outlives the program.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ghostscriptsIn(p.runtime) > 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(ghostscriptsIn(p.runtime), 0) << "a Ghostscript outlived the program";
        if (exports) {
            while (const auto r = s.nextReply()) take(*r);
            EXPECT_EQ(served + refused, posted) << "events the program ended without answering";
            EXPECT_GT(refused, 0) << "the end came after the exports, not during them";
            EXPECT_FALSE(servedAfterTheEnd) << "an event after the end began was served";
        }
        display.stop();
        expectNothingLeft(p);
        int exported = 0;
        std::vector<std::string> saved;  // the documents besides the run's
        for (const auto& e : fs::directory_iterator(p.docs)) {
            const std::string ext = e.path().extension().string();
            if (ext == ".tif" || ext == ".jpg" || ext == ".pdf") {
                expectWholeExport(e.path());
                ++exported;
            } else {
                expectWhole(e.path());
                if (!isRecord(e.path()) && e.path().filename() != "label.eps")
                    saved.push_back(e.path().filename().string());
            }
        }
        // Only the close box's Save wrote the design; nothing else was written.
        EXPECT_EQ(saved,
                  c.way == Way::CloseBoxSave ? std::vector<std::string>{savedAtTheEnd} : std::vector<std::string>{});
        if (exports) EXPECT_GT(exported, 0);
        if (!exports) {
            // Each record under its own name, one after the other from the
            // first: the record in hand when the end came was written whole
            // or not at all, never with the design the windows left behind.
            const int n = written();
            for (int i = 1; i <= n; ++i) {
                const fs::path record = p.docs / ("Code128," + std::to_string(std::stoll(data) + i) + recordExtension);
                EXPECT_TRUE(fs::exists(record)) << record.filename() << " missing of " << n;
            }
            // Stopped at a record: some were written, far from all; or the
            // whole run, when its report waited.
            if (c.during == During::BatchReport) {
                EXPECT_EQ(n, records);
            } else {
                EXPECT_GE(n, 3);
                EXPECT_LT(n, records);
            }
        }
        expectTheNextStart(p, [&](Script& next) {
            EXPECT_EQ(next.send("open \"" + (saved.empty() ? std::string("label.eps") : saved.front()) + "\""), "True");
            // The close box's Save holds the design the windows show, also
            // when it was served between a run's records, not the record the
            // run had in hand.
            if (!saved.empty()) EXPECT_EQ(next.send("get pCdt"), data);
        });
    }

    // What the program's own end does after its event loop, then the checks
    // of what it leaves.
    void endAsTheProgramDoes(const Profile& p) {
        fw::setMessageAnswerer(nullptr);
        fw::setFileChooser(nullptr);
        fw::destroyAllWindows();
        AEModule::StopScriptServer();
        fw::SpecialFolder::RemovePrivateTemporary();
        expectNothingLeft(p);
        expectTheNextStart(p);
    }
};

TEST_P(OutsideEnd, EndsAsItsQuitDoes) {
    const Case& c = GetParam();
    if (fromInsideAtWork(c)) {
        for (int round = 1; round <= rounds() && !HasFatalFailure() && !IsSkipped(); ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            endedFromInsideAtWork(c, round);
        }
    } else if (c.start == Start::InThisProgram) {
        endedInThisProgram(c);
    } else {
        startedAndEnded(c);
    }
}

INSTANTIATE_TEST_SUITE_P(EachWay, OutsideEnd, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
