// What every fuzz target shares: a process of its own (home, preferences and
// documents folders under /tmp, the offscreen platform, the Qt application),
// the started program for readers that restore into it, and the check that
// stops the run. Under the test suite's seed replay the test main has already
// made the process and the application, and nothing here changes them.
#pragma once

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/menu.h"
#include "framework/window.h"
#include "update/UpdateModule.h"

namespace fuzzsupport {

// A failed check is a finding: say which, then stop as a crash would.
inline void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void start() {
    static bool started = false;
    if (started) return;
    started = true;
    if (QCoreApplication::instance()) return;
    namespace fs = std::filesystem;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const fs::path home = fs::temp_directory_path() / ("vrx-fuzz-" + std::to_string(getpid()));
    std::error_code ec;
    fs::create_directories(home / "config", ec);
    fs::create_directories(home / "Documents", ec);
    fs::create_directories(home / "runtime", ec);
    fs::permissions(home / "runtime", fs::perms::owner_all, ec);
    // The started program's update check stays off: a fuzz run never goes online.
    UpdateModule::theUpdateCheckOn = false;
    fs::create_directories(home / "config" / "VRX", ec);
    std::ofstream(home / "config" / "VRX" / "VRX Update Settings") << "Check: Off\n";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (home / "Documents").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    static fs::path made;
    made = home;
    std::atexit([] {
        std::error_code e;
        fs::remove_all(made, e);
    });
    static int argc = 1;
    static char name[] = "vrx-fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// The program as it stands after start-up, without a display; every message
// is answered with its default button and forgotten.
inline void startProgram() {
    start();
    fw::clearShownMessages();
    // Started once for the process. Under the seed replay the suite's test main
    // closes the program after each test (it drops the quit handler the
    // start-up sets, with the windows and their state): the next test's inputs
    // find it started again, not a program without windows.
    if (fw::app().AboutToQuit) return;
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    APP::OpenZero();
}

// A folder of this process's own, inside its home (removed with it).
inline std::filesystem::path scratch(const std::string& name) {
    const char* home = std::getenv("HOME");
    const std::filesystem::path p = std::filesystem::path(home ? home : "/tmp") / name;
    std::error_code ec;
    std::filesystem::create_directories(p, ec);
    return p;
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace fuzzsupport

#ifndef VRX_FUZZ_REPLAY
// libFuzzer calls this once before the first input, so the start-up (the whole
// program's, for targets that define VRX_FUZZ_STARTS_PROGRAM before including
// this) does not count against the first input's second.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
#ifdef VRX_FUZZ_STARTS_PROGRAM
    fuzzsupport::startProgram();
#else
    fuzzsupport::start();
#endif
    return 0;
}
#endif
