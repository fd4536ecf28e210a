#pragma once
// A session bus of the test's own, given to the windowed programs it starts
// as a desktop gives one to its programs. Qt asks the session bus at every
// windowed start whether a screen reader's bus is there; with no bus named,
// libdbus starts one itself (dbus-x11's autolaunch), which outlives the
// program and leaves its folder in the program's runtime folder. This bus
// keeps its socket, and the folders the daemon makes, in a folder of its
// own, and ends with this object, or with the test's process however that
// ends.
//
//   vrxtest::SessionBus bus;
//   if (const std::string why = bus.start(); !why.empty()) GTEST_SKIP() << why;
//   env = bus.into(env);

#include <sys/types.h>

#include <string>
#include <vector>

namespace vrxtest {

// Ends a process a test started, by its id: asked first (SIGTERM), then,
// after `seconds`, made to; the id is -1 after.
void endProcess(pid_t& pid, double seconds = 30);

class SessionBus {
public:
    SessionBus() = default;
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;
    ~SessionBus() { stop(); }

    // Empty once the bus serves; otherwise why it could not start.
    std::string start();
    // The daemon ended and its folder gone; a bus not started is left alone.
    void stop();
    // The address a program connects to; empty when the bus is not running.
    const std::string& address() const { return address_; }
    // The folder of the bus's own: its socket, and the runtime folder its
    // daemon and the services it starts are given.
    const std::string& folder() const { return folder_; }
    // An environment (NAME=value lines) with this bus as its session bus,
    // any other bus it named gone; unchanged but for those when the bus is
    // not running.
    std::vector<std::string> into(std::vector<std::string> env) const;

private:
    pid_t daemon_ = -1, watch_ = -1;
    std::string folder_, address_;
};

// An X server of the test's own (Xvfb, on a display it picks itself), ended
// with this object or with the test's process, however that ends.
class VirtualScreen {
public:
    VirtualScreen() = default;
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;
    ~VirtualScreen() { stop(); }

    // Empty once the server takes clients; otherwise why it could not start.
    std::string start();
    void stop();
    // Its display (":12"); empty when it is not running.
    const std::string& display() const { return display_; }

private:
    pid_t server_ = -1, watch_ = -1;
    std::string display_, log_;
};

}  // namespace vrxtest
