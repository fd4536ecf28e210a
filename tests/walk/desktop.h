#pragma once
// The program as a user meets it: a virtual X server of its own (Xvfb, on a
// display it picks itself), the openbox window manager, a session bus of its
// own, and VRX on it, driven by keys and clicks that xdotool sends through the
// X server. Where the keys landed the program tells through its keys probe
// (VRX_KEYS_PROBE, read from a file it keeps up to date); what is on the
// screen is read from the X server (ImageMagick's import).
//
//   walk::Desktop d;
//   if (!d.start(1.0)) GTEST_SKIP() << d.why();
//   d.keys("alt+s");
//   ASSERT_TRUE(d.waitFor([](const walk::Probe& p) { return p.menuOpen(); }));

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/session_bus.h"

namespace walk {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

struct MenuTitle {
    int x = 0, y = 0;  // its middle, in the screen's pixels
    std::string text;  // with its mnemonic mark ("&File")
};

// What the keys probe said last.
struct Probe {
    std::string active;                     // the active window's name ("CodeWindow"), "-" for none
    std::string title;                      // its title
    std::string focusWindow, focusControl;  // the control that has the keys and its window
    std::string widgetClass;                // the kind of widget it is (QLineEdit ...)
    Rect rect;                              // where it is on the screen
    std::string value;                      // its text, row or state
    std::string row;                        // a list's chosen row as it reads
    bool keyboardFocus = false;             // the window's focus came by the keyboard
    std::string popup;                      // "menu <title>" while a menu is open, else "-" or the popup's name
    std::string modal;                      // the modal window in front, "-" for none
    int64_t keys = 0;                       // keys from outside seen so far
    std::string keyWindow, keyControl;      // where the last of them went ("menu" and its title for a menu)
    int64_t pressed = -1;                   // key presses taken from the X server, a chord's keys each
                                            // (-1: a build of the program that does not count them)
    std::vector<MenuTitle> menus;           // the active window's menu bar
    std::vector<MenuTitle> buttons;         // the active window's buttons, by name
    std::map<std::string, int64_t> fronts;  // how many times each window came to the front
    struct Shown {
        std::string name;
        uint64_t id = 0;  // the X server's window
        Rect rect;
    };
    std::vector<Shown> shown;  // the windows on the screen
    std::string raw;

    bool menuOpen() const { return popup.rfind("menu ", 0) == 0; }
    bool has(const std::string& window, const std::string& control) const {
        return active == window && focusWindow == window && focusControl == control;
    }
    bool isShown(const std::string& window) const;
    const MenuTitle* button(const std::string& name) const;
    const Shown* window(const std::string& name) const;
    // A short account for a failure message.
    std::string where() const;
};

class Desktop {
public:
    // The screen of the X server, in its own pixels.
    static constexpr Rect kScreen{0, 0, 1600, 1000};
    // The smallest screen a user runs at twice the scale (a 13-inch laptop's,
    // 1280 by 800 points), where every window of the program fits whole.
    static constexpr Rect kScreenAtTwice{0, 0, 2560, 1600};

    Desktop() = default;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    ~Desktop();

    // Starts the X server (its screen as given), the window manager and VRX
    // (with `args`) at the scale given, and waits for the code window to have the keys. False, with
    // why(), when no X server or window manager can run here; a program that
    // does not come up is a failure of the test.
    bool start(double scale = 1.0, const std::vector<std::string>& args = {}, const Rect& screen = kScreen);
    // VRX started again on the same desktop and home, once the program before
    // has ended (a quit asked of it): a start that finds what the last run
    // left, its prefs. The probe begins afresh. False when the program before
    // does not end.
    bool startAgain(const std::vector<std::string>& args = {});
    const std::string& why() const { return why_; }
    bool programRunning();
    // How the program ended, if it has, and what it wrote to its error stream
    // (the end of it).
    std::string log() const;

    // What the probe says now: its file as last written (an empty probe before
    // the program first wrote it).
    Probe probe() const;
    // Waits, with a deadline that only ends a hang, for the probe to say what
    // the condition asks; on a timeout the last probe is kept for the message.
    bool waitFor(const std::function<bool(const Probe&)>& done, double seconds = 120);
    // The probe after the last wait.
    const Probe& last() const { return last_; }
    // Waits until the probe has stood still for a moment (the program has done
    // what the last key asked): keys sent after it go where a user's would.
    void settle();

    // Keys through the X server: xdotool's key names ("alt+f", "Return",
    // "ctrl+shift+d") and text typed as it stands. Each returns once the
    // program has taken every key it pressed from the X server (the probe
    // counts them; keyUp presses none): what a key does is then done, or
    // under way, when the next step looks, however busy the machine.
    void keys(const std::string& names, double seconds = 30);
    // Keys pressed down and held, and let go: for a chord the program reads
    // the modifiers of from the keyboard as it handles it (Preferences'
    // Ctrl+Shift+D), which a press and release sent at once have left.
    void keyDown(const std::string& names);
    void keyUp(const std::string& names);
    void type(const std::string& text);
    // A click with the left button at a point of the screen.
    void click(int x, int y);
    // A window of the program to the front through the window manager, as a
    // click on its frame brings it; the active window asked to close, as its
    // close box asks.
    void activate(uint64_t window);
    void closeBox();
    // The program or the window manager stopped and let go again, as a busy
    // machine holds them up: what comes meanwhile waits for them.
    void holdProgram(bool held);
    void holdWindowManager(bool held);
    // The X server's keyboard focus put in a window at once, past the window
    // manager, which takes note once it runs.
    void focusDirectly(uint64_t window);
    // Waits for the X server to give the keys to a window (the window manager
    // has focused it), with a deadline that only ends a hang.
    bool waitForTheKeysIn(uint64_t window, double seconds = 120);
    // A click in the middle of a window, sent to that window itself: no grab
    // of the window manager's (its click to focus) sees it first.
    void clickInto(const Probe::Shown& window);
    // The screen's pixels in a rectangle, as RGB bytes.
    std::vector<uint8_t> grab(const Rect& r);

    // What the program holds in memory now, in kB (its resident set, from /proc).
    int64_t memory();
    // Where it is: its resident pages by kind (anonymous, file, shared), its
    // data size and its threads, as one line.
    std::string memoryParts();

    // A scripted event through the program's own client (vrx --send); its reply.
    std::string send(const std::vector<std::string>& event);
    // The environment a client of this desktop's program runs in (its home,
    // runtime folder and display), as NAME=VALUE.
    std::vector<std::string> clientEnvironment() const { return environment(); }

    double scale() const { return scale_; }
    std::string display() const { return display_; }
    // The program's documents folder (XDG_DOCUMENTS_DIR), where its file
    // dialogs start.
    std::string documents() const { return dir_ + "/home/Documents"; }

    // The program walked: this build's, or VRX_WALK_PROGRAM.
    static std::string program();

private:
    int run(const std::vector<std::string>& argv, std::string* out = nullptr);
    void sendKeys(const std::string& names);
    void awaitPresses(int64_t count, double seconds = 30);
    pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int keepFd = -1);
    std::vector<std::string> environment() const;

    std::string why_;
    std::string display_;
    std::string dir_;
    std::string probeFile_;
    double scale_ = 1.0;
    pid_t xserver_ = -1, wm_ = -1, program_ = -1;
    bool programHeld_ = false, wmHeld_ = false;
    std::string ended_;
    Probe last_;
    // The desktop's session bus, which the program and the tools are given.
    vrxtest::SessionBus bus_;
};

// The control's edge as the screen shows it: a ring a few pixels wide along
// its border, where a focus frame is drawn and no caret blinks.
std::vector<uint8_t> edgeOf(const std::vector<uint8_t>& rgb, const Rect& r, int width);

}  // namespace walk
