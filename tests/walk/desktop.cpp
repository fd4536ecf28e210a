// The virtual desktop the walk tests run VRX on (see desktop.h).

#include "walk/desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/wait.h"

extern char** environ;

namespace fs = std::filesystem;

namespace walk {

namespace {

using Clock = std::chrono::steady_clock;

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Ends a process this desktop started, by its id: asked first, then made to.
void stop(pid_t& pid) { vrxtest::endProcess(pid, 10); }

std::vector<char*> pointers(std::vector<std::string>& v) {
    std::vector<char*> p;
    for (std::string& s : v) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string d;
    while (std::getline(dirs, d, ':'))
        if (!d.empty() && ::access((fs::path(d) / program).c_str(), X_OK) == 0) return true;
    return false;
}

Rect readRect(std::istringstream& in) {
    Rect r;
    std::string first;
    if (!(in >> first) || first == "-") return r;
    r.x = std::atoi(first.c_str());
    in >> r.y >> r.w >> r.h;
    return r;
}

}  // namespace

const MenuTitle* Probe::button(const std::string& name) const {
    for (const MenuTitle& b : buttons)
        if (b.text == name) return &b;
    return nullptr;
}

bool Probe::isShown(const std::string& name) const { return window(name) != nullptr; }

const Probe::Shown* Probe::window(const std::string& name) const {
    for (const Shown& s : shown)
        if (s.name == name) return &s;
    return nullptr;
}

std::string Desktop::log() const {
    std::ifstream in(dir_ + "/vrx.log");
    std::stringstream s;
    s << in.rdbuf();
    const std::string all = s.str();
    return ended_ + (ended_.empty() ? "" : "\n") + (all.size() > 2000 ? all.substr(all.size() - 2000) : all);
}

std::string Probe::where() const {
    if (raw.empty()) return "the program has written no probe";
    std::string s = "active window " + active + " (\"" + title + "\"), keys at " + focusWindow + " " + focusControl +
                    " (" + widgetClass + ")";
    if (popup != "-") s += ", popup " + popup;
    if (modal != "-") s += ", modal " + modal;
    s += ", last key to " + keyWindow + " " + keyControl;
    // Whether the windows came up at all, when none is active.
    s += ", shown:";
    for (const Shown& w : shown) s += " " + w.name;
    if (shown.empty()) s += " none";
    return s;
}

Desktop::~Desktop() {
    // A held process takes its end only once it runs again.
    holdProgram(false);
    holdWindowManager(false);
    stop(program_);
    stop(wm_);
    stop(xserver_);
    bus_.stop();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
}

std::vector<std::string> Desktop::environment() const {
    // The program runs in a plain session of this desktop's own, whatever the
    // test's process was started from: only the search path, the language and
    // time zone, the temporary folder, the sanitizers' settings and the
    // program's own VRX_ settings come from outside. A desktop session's
    // variables (XDG_CURRENT_DESKTOP loads another platform theme and its file
    // dialogs, GTK_MODULES, an input method, a preload) change what a window
    // takes and gives back, and the walk would measure the session instead.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        const std::string name = v.substr(0, v.find('='));
        const bool kept = name == "PATH" || name == "LANG" || name == "LANGUAGE" || name.rfind("LC_", 0) == 0 ||
                          name == "TZ" || name == "TMPDIR" || name == "LD_LIBRARY_PATH" || name == "ASAN_OPTIONS" ||
                          name == "UBSAN_OPTIONS" || name == "LSAN_OPTIONS" ||
                          (name.rfind("VRX_", 0) == 0 && name != "VRX_KEYS_PROBE" && name != "VRX_SOCKET");
        if (kept) env.push_back(v);
    }
    env = bus_.into(std::move(env));
    // A home of its own: the program starts as on a first start whatever ran
    // before it in this test's process (the prefs an earlier walk's program
    // wrote as it ended, its socket), and the --send client finds this one.
    env.push_back("HOME=" + dir_ + "/home");
    env.push_back("XDG_CONFIG_HOME=" + dir_ + "/home/config");
    env.push_back("XDG_DOCUMENTS_DIR=" + dir_ + "/home/Documents");
    env.push_back("XDG_RUNTIME_DIR=" + dir_);
    env.push_back("DISPLAY=" + display_);
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("VRX_KEYS_PROBE=" + probeFile_);
    if (scale_ != 1.0) {
        std::ostringstream s;
        s << "QT_SCALE_FACTOR=" << scale_;
        env.push_back(s.str());
    }
    return env;
}

pid_t Desktop::spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int keepFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const std::string log = dir_ + "/" + fs::path(argv.at(0)).filename().string() + ".log";
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (keepFd >= 0) posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
    std::vector<std::string> a = argv, e = env;
    std::vector<char*> ap = pointers(a), ep = pointers(e);
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, ap[0], &actions, nullptr, ap.data(), ep.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int Desktop::run(const std::vector<std::string>& argv, std::string* out) {
    int pipeFds[2] = {-1, -1};
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    const std::string log = dir_ + "/tools.log";
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    std::vector<std::string> a = argv, e = environment();
    std::vector<char*> ap = pointers(a), ep = pointers(e);
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, ap[0], &actions, nullptr, ap.data(), ep.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string got;
    if (rc == 0) {
        char buf[65536];
        ssize_t n;
        while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0) got.append(buf, size_t(n));
    }
    ::close(pipeFds[0]);
    if (out) *out = got;
    if (rc != 0) return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Desktop::program() {
    // VRX_WALK_PROGRAM walks another build of the program (the one before a
    // change, to see the walk fail there).
    const char* other = std::getenv("VRX_WALK_PROGRAM");
    return other && *other ? other : VRX_PROGRAM;
}

bool Desktop::start(double scale, const std::vector<std::string>& args, const Rect& screen) {
    scale_ = scale;
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "import"})
        if (!onPath(tool)) {
            why_ = std::string("no X server can start here: ") + tool +
                   " is not installed (scripts/setup installs xvfb, openbox, xdotool and imagemagick)";
            return false;
        }
    char tmpl[] = "/tmp/vrx-walk-XXXXXX";
    if (!::mkdtemp(tmpl)) {
        why_ = "no scratch folder";
        return false;
    }
    dir_ = tmpl;
    probeFile_ = dir_ + "/keys";
    if (const std::string why = bus_.start(); !why.empty()) {
        why_ = "no session bus for the program: " + why;
        return false;
    }
    std::error_code made;
    fs::create_directories(dir_ + "/home/config", made);
    fs::create_directories(dir_ + "/home/Documents", made);

    // The server picks a free display and says which once it takes clients.
    int fds[2];
    if (::pipe(fds) != 0) {
        why_ = "no pipe";
        return false;
    }
    std::vector<std::string> plain;
    for (char** e = environ; *e; ++e) plain.push_back(*e);
    // A watch beside the server ends it with this test, however the test ends
    // (a deadline's kill too): without the server the window manager and the
    // program end as well.
    const std::string watch = "Xvfb -displayfd 3 -screen 0 " + std::to_string(screen.w) + "x" +
                              std::to_string(screen.h) +
                              "x24 -nolisten tcp -noreset & x=$!; trap 'kill $x; exit' TERM; "
                              "while kill -0 " +
                              std::to_string(::getpid()) +
                              " 2>/dev/null && kill -0 $x 2>/dev/null; do sleep 1; done; "
                              "kill $x 2>/dev/null";
    xserver_ = spawn({"sh", "-c", watch}, plain, fds[1]);
    ::close(fds[1]);
    std::string number;
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (xserver_ > 0 && Clock::now() < until && number.find('\n') == std::string::npos) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char c[16];
            const ssize_t n = ::read(fds[0], c, sizeof c);
            if (n <= 0) break;
            number.append(c, size_t(n));
        }
        int status = 0;
        if (::waitpid(xserver_, &status, WNOHANG) == xserver_) {
            xserver_ = -1;
            break;
        }
    }
    ::close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (xserver_ <= 0 || number.empty()) {
        std::ifstream log(dir_ + "/sh.log");
        std::stringstream s;
        s << log.rdbuf();
        why_ = "no X server could start here (Xvfb: " + s.str().substr(0, 300) + ")";
        stop(xserver_);
        return false;
    }
    display_ = ":" + number;

    // openbox runs its start-up command once it manages the screen.
    const std::string ready = dir_ + "/wm-ready";
    wm_ = spawn({"openbox", "--sm-disable", "--startup", "touch " + ready}, environment());
    if (wm_ <= 0 || !vrxtest::waitUntil([&] { return fs::exists(ready); }, 60)) {
        why_ = "the window manager (openbox) did not start on " + display_;
        return false;
    }

    std::vector<std::string> argv = {program()};
    argv.insert(argv.end(), args.begin(), args.end());
    program_ = spawn(argv, environment());
    return program_ > 0;
}

bool Desktop::startAgain(const std::vector<std::string>& args) {
    if (display_.empty()) return false;
    const auto until = Clock::now() + std::chrono::seconds(120);
    while (programRunning() && Clock::now() < until) pause(50);
    if (programRunning()) return false;
    std::error_code gone;
    fs::remove(probeFile_, gone);
    last_ = Probe();
    ended_.clear();
    std::vector<std::string> argv = {program()};
    argv.insert(argv.end(), args.begin(), args.end());
    program_ = spawn(argv, environment());
    return program_ > 0;
}

bool Desktop::programRunning() {
    if (program_ <= 0) return false;
    int status = 0;
    if (::waitpid(program_, &status, WNOHANG) == program_) {
        program_ = -1;
        ended_ = WIFSIGNALED(status) ? "the program was ended by signal " + std::to_string(WTERMSIG(status))
                                     : "the program exited with status " + std::to_string(WEXITSTATUS(status));
        return false;
    }
    return true;
}

namespace {

Probe parse(const std::string& raw) {
    Probe p;
    p.raw = raw;
    std::string line;
    std::istringstream lines(p.raw);
    while (std::getline(lines, line)) {
        std::istringstream l(line);
        std::string word;
        l >> word;
        std::string rest;
        std::getline(l, rest);
        if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
        std::istringstream r(rest);
        if (word == "active") {
            p.active = rest;
        } else if (word == "title") {
            p.title = rest;
        } else if (word == "focus") {
            r >> p.focusWindow >> p.focusControl;
        } else if (word == "class") {
            p.widgetClass = rest;
        } else if (word == "rect") {
            p.rect = readRect(r);
        } else if (word == "value") {
            p.value = rest;
        } else if (word == "row") {
            p.row = rest;
        } else if (word == "keyboard") {
            p.keyboardFocus = rest == "1";
        } else if (word == "popup") {
            p.popup = rest;
        } else if (word == "modal") {
            p.modal = rest;
        } else if (word == "keys") {
            r >> p.keys >> p.keyWindow;
            std::getline(r, p.keyControl);
            if (!p.keyControl.empty() && p.keyControl.front() == ' ') p.keyControl.erase(0, 1);
        } else if (word == "pressed") {
            r >> p.pressed;
        } else if (word == "menu") {
            MenuTitle m;
            r >> m.x >> m.y;
            std::getline(r, m.text);
            if (!m.text.empty() && m.text.front() == ' ') m.text.erase(0, 1);
            p.menus.push_back(m);
        } else if (word == "button") {
            MenuTitle b;
            r >> b.text >> b.x >> b.y;
            p.buttons.push_back(b);
        } else if (word == "front") {
            std::string name;
            int64_t n = 0;
            r >> name >> n;
            p.fronts[name] = n;
        } else if (word == "shown") {
            Probe::Shown s;
            r >> s.name >> s.id;
            s.rect = readRect(r);
            p.shown.push_back(s);
        }
    }
    return p;
}

}  // namespace

Probe Desktop::probe() const {
    std::ifstream in(probeFile_);
    std::stringstream all;
    all << in.rdbuf();
    return parse(all.str());
}

bool Desktop::waitFor(const std::function<bool(const Probe&)>& done, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        last_ = probe();
        if (done(last_)) return true;
        if (Clock::now() >= until || !programRunning()) return false;
        pause(20);
    }
}

void Desktop::settle() {
    // Still for a quarter of a second: long past a handled key, and short of
    // the half second a caret blinks in (its field's text stays, the rest of
    // the probe too).
    std::string before = probe().raw;
    auto still = Clock::now();
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < until) {
        pause(25);
        const std::string now = probe().raw;
        if (now != before) {
            before = now;
            still = Clock::now();
        } else if (Clock::now() - still > std::chrono::milliseconds(250)) {
            break;
        }
    }
    // What stood still, not a read after it.
    last_ = parse(before);
}

namespace {

// xdotool's command for keys, each name a word of its own.
std::vector<std::string> keysCommand(const char* verb, const std::string& names) {
    std::vector<std::string> argv = {"xdotool", verb};
    std::istringstream in(names);
    for (std::string k; in >> k;) argv.push_back(k);
    return argv;
}

// The presses of key names: each key of a chord is pressed ("ctrl+shift+d":
// three).
int64_t pressesOf(const std::string& names) {
    int64_t presses = 0;
    std::istringstream in(names);
    for (std::string chord; in >> chord;) presses += 1 + int64_t(std::count(chord.begin(), chord.end(), '+'));
    return presses;
}

}  // namespace

void Desktop::sendKeys(const std::string& names) {
    std::vector<std::string> argv = keysCommand("key", names);
    argv.insert(argv.begin() + 2, "--clearmodifiers");
    run(argv);
}

void Desktop::awaitPresses(int64_t count, double seconds) {
    // However long a busy machine keeps them on the way. A key the program
    // never gets leaves the state a test waits for unreached, and the test
    // says so.
    waitFor([&](const Probe& p) { return p.pressed < 0 || p.pressed >= count; }, seconds);
}

void Desktop::keys(const std::string& names, double seconds) {
    const int64_t before = probe().pressed;
    sendKeys(names);
    awaitPresses(before + pressesOf(names), seconds);
}

int64_t Desktop::memory() {
    if (!programRunning()) return -1;
    std::ifstream in("/proc/" + std::to_string(program_) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    return -1;
}

std::string Desktop::memoryParts() {
    if (!programRunning()) return "the program has ended";
    std::ifstream in("/proc/" + std::to_string(program_) + "/status");
    std::string parts;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("RssAnon:", 0) == 0 || line.rfind("RssFile:", 0) == 0 || line.rfind("RssShmem:", 0) == 0 ||
            line.rfind("VmData:", 0) == 0 || line.rfind("Threads:", 0) == 0) {
            std::replace(line.begin(), line.end(), '\t', ' ');
            line.erase(std::unique(line.begin(), line.end(), [](char a, char b) { return a == b && a == ' '; }),
                       line.end());
            parts += (parts.empty() ? "" : ", ") + line;
        }
    return parts;
}

void Desktop::keyDown(const std::string& names) {
    const int64_t before = probe().pressed;
    run(keysCommand("keydown", names));
    awaitPresses(before + pressesOf(names));
}

void Desktop::keyUp(const std::string& names) { run(keysCommand("keyup", names)); }

void Desktop::type(const std::string& text) {
    // A key for each character at least (a capital's Shift besides).
    const int64_t before = probe().pressed;
    run({"xdotool", "type", "--delay", "30", text});
    awaitPresses(before + int64_t(text.size()));
}

void Desktop::click(int x, int y) { run({"xdotool", "mousemove", std::to_string(x), std::to_string(y), "click", "1"}); }

void Desktop::activate(uint64_t window) { run({"xdotool", "windowactivate", std::to_string(window)}); }

void Desktop::holdProgram(bool held) {
    if (program_ > 0 && held != programHeld_) ::kill(program_, held ? SIGSTOP : SIGCONT);
    programHeld_ = held;
}

void Desktop::holdWindowManager(bool held) {
    if (wm_ > 0 && held != wmHeld_) ::kill(wm_, held ? SIGSTOP : SIGCONT);
    wmHeld_ = held;
}

void Desktop::focusDirectly(uint64_t window) { run({"xdotool", "windowfocus", std::to_string(window)}); }

bool Desktop::waitForTheKeysIn(uint64_t window, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        std::string out;
        if (run({"xdotool", "getwindowfocus"}, &out) == 0 && std::strtoull(out.c_str(), nullptr, 10) == window)
            return true;
        if (Clock::now() >= until) return false;
        pause(20);
    }
}

void Desktop::clickInto(const Probe::Shown& window) {
    const Rect& r = window.rect;
    run({"xdotool", "mousemove", std::to_string(r.x + r.w / 2), std::to_string(r.y + r.h / 2), "click", "--window",
         std::to_string(window.id), "1"});
}

void Desktop::closeBox() {
    // What the close box does: the window manager's Close (WM_DELETE_WINDOW
    // to the active window), which openbox binds to Alt+F4: the window
    // manager takes the key, the program sees at most its Alt.
    sendKeys("alt+F4");
}

std::vector<uint8_t> Desktop::grab(const Rect& r) {
    std::string out;
    run({"import", "-window", "root", "-crop",
         std::to_string(r.w) + "x" + std::to_string(r.h) + "+" + std::to_string(r.x) + "+" + std::to_string(r.y),
         "-depth", "8", "rgb:-"},
        &out);
    return std::vector<uint8_t>(out.begin(), out.end());
}

std::string Desktop::send(const std::vector<std::string>& event) {
    std::vector<std::string> argv = {program(), "--send"};
    argv.insert(argv.end(), event.begin(), event.end());
    std::string out;
    run(argv, &out);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

std::vector<uint8_t> edgeOf(const std::vector<uint8_t>& rgb, const Rect& r, int width) {
    std::vector<uint8_t> ring;
    if (rgb.size() != size_t(r.w) * size_t(r.h) * 3) return ring;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            if (x >= width && x < r.w - width && y >= width && y < r.h - width) continue;
            const size_t at = (size_t(y) * size_t(r.w) + size_t(x)) * 3;
            ring.insert(ring.end(), rgb.begin() + long(at), rgb.begin() + long(at) + 3);
        }
    return ring;
}

}  // namespace walk
