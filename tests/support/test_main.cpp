// Test entry point: the Qt application exists for every test, on the offscreen
// platform unless a display was asked for. Each test process gets a home,
// preferences and documents folder of its own, so tests running side by side
// never share a prefs file, and nothing touches the real home folder.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>

#include "update/UpdateModule.h"

namespace {
std::filesystem::path gHome;

void removeHome() {
    std::error_code ec;
    if (!gHome.empty()) std::filesystem::remove_all(gHome, ec);
}

void isolate() {
    namespace fs = std::filesystem;
    if (!std::getenv("VRX_BUNDLE")) setenv("VRX_BUNDLE", VRX_BUILD_DIR, 1);
    gHome = fs::path(VRX_BUILD_DIR) / "test-home" / ("p" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(gHome, ec);
    fs::create_directories(gHome / "config", ec);
    fs::create_directories(gHome / "Documents", ec);
    fs::create_directories(gHome / "runtime", ec);
    fs::permissions(gHome / "runtime", fs::perms::owner_all, ec);
    setenv("HOME", gHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (gHome / "config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (gHome / "Documents").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (gHome / "runtime").c_str(), 1);
    // The program's update check never leaves the machine from a test (nor a
    // program a test starts): tests of the check turn it on against their own
    // local server.
    UpdateModule::theUpdateCheckOn = false;
    fs::create_directories(gHome / "config" / "VRX", ec);
    std::ofstream(gHome / "config" / "VRX" / "VRX Update Settings") << "Check: Off\n";
    std::atexit(removeHome);
}
}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    isolate();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
