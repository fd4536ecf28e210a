// Test entry point: the Qt application exists for every test, on the offscreen
// platform unless a display was asked for. Each test process gets a home,
// preferences and documents folder of its own, so tests running side by side
// never share a prefs file, and nothing touches the real home folder.
#include <QApplication>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>
#include <gtest/gtest.h>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/hooks.h"
#include "framework/menu.h"
#include "framework/views.h"
#include "framework/window.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "render/Pass.h"
#include "state/Design.h"
#include "state/FontTables.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "verify/Verify.h"
#include "support/apart.h"
#include "support/decode_check.h"
#include "support/other_user.h"
#include "ui/MenuLock.h"
#include "update/UpdateModule.h"

namespace vrxtest {
void keepModuleState(std::vector<std::function<void()>>& putBack);  // made by the build
}

namespace {
std::filesystem::path gHome;

void removeHome() {
    std::error_code ec;
    if (!gHome.empty()) std::filesystem::remove_all(gHome, ec);
}

// The program's prefs folder as a first start finds it, but for the update
// check turned off.
void freshPrefsFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::remove_all(gHome / "config" / "VRX", ec);
    fs::create_directories(gHome / "config" / "VRX", ec);
    std::ofstream(gHome / "config" / "VRX" / "VRX Update Settings") << "Check: Off\n";
}

void isolate() {
    namespace fs = std::filesystem;
    if (!std::getenv("VRX_BUNDLE")) setenv("VRX_BUNDLE", VRX_BUILD_DIR, 1);
    gHome = fs::path(VRX_BUILD_DIR) / "test-home" / ("p" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(gHome, ec);
    fs::create_directories(gHome / "config", ec);
    fs::create_directories(gHome / "Documents", ec);

    setenv("HOME", gHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (gHome / "config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (gHome / "Documents").c_str(), 1);
    // Short wherever the build lies: the program's socket goes in it.
    setenv("XDG_RUNTIME_DIR", vrxtest::runtimeFolder().c_str(), 1);
    // The program's update check never leaves the machine from a test (nor a
    // program a test starts): tests of the check turn it on against their own
    // local server.
    UpdateModule::theUpdateCheckOn = false;
    freshPrefsFolder();
    std::atexit(removeHome);
}

// The program's own module state outside the design and the settings (the
// windows', the focus's, the colour list's, the undo copies, the verification's
// scratch, the text styles chosen, the export switches, the menu lock, the
// prefs read, the tables loaded), which a test sets by driving the program:
// each test ends with it as it found it, so a test run after others finds what
// a test run alone finds. The list of variables is made from the program's
// headers at each build (tools/make_module_state.py), so none is forgotten.
class ModuleState {
    std::vector<std::function<void()>> putBack_;

public:
    void take() {
        putBack_.clear();
        vrxtest::keepModuleState(putBack_);
    }
    void putBack() {
        for (auto& f : putBack_) f();
    }
};

// A test that points TMPDIR, HOME or the working folder elsewhere leaves them so
// for the tests after it in the same process (a whole program run at once):
// each test ends with the environment and the folder it started with.
class ProcessSurroundings : public ::testing::EmptyTestEventListener {
    std::map<std::string, std::string> env_;
    std::filesystem::path cwd_;
    bool views_ = false;
    ModuleState moduleState_;

    static std::map<std::string, std::string> environment() {
        std::map<std::string, std::string> env;
        for (char** e = environ; e && *e; ++e) {
            const std::string entry = *e;
            const auto eq = entry.find('=');
            if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        return env;
    }

    // A run split into shards has picked its tests by now. A test that runs one
    // test of this program again in a child process wants that test run there,
    // whichever shard this process is.
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"}) unsetenv(name);
    }
    void OnTestStart(const ::testing::TestInfo&) override {
        env_ = environment();
        std::error_code ec;
        cwd_ = std::filesystem::current_path(ec);
        views_ = fw::viewsEnabled();
        moduleState_.take();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const auto& [name, value] : environment())
            if (!env_.count(name)) unsetenv(name.c_str());
        for (const auto& [name, value] : env_)
            if (const char* now = std::getenv(name.c_str()); !now || value != now)
                setenv(name.c_str(), value.c_str(), 1);
        // The C library reads TZ again only when asked: a test that set a time
        // zone leaves it to the next one otherwise (localtime_r keeps the last).
        tzset();
        std::error_code ec;
        if (!cwd_.empty()) std::filesystem::current_path(cwd_, ec);
        // ... and with no window, answerer, hook, maker or design of its own left
        // behind.
        fw::destroyAllWindows();
        fw::setMessageAnswerer(nullptr);
        fw::setFileChooser(nullptr);
        fw::forgetFileTypes();
        fw::hooks::openURL = nullptr;
        fw::hooks::modifierKeys = nullptr;
        fw::hooks::shell = nullptr;
        fw::hooks::screenSize = nullptr;
        fw::hooks::now = nullptr;
        // The menu bar, its handlers and its enabling pass belong to the start-up
        // of the test that built them.
        fw::app().menuBar.removeAll();
        fw::app().MenuHandlers.clear();
        fw::app().EnableMenuItems = nullptr;
        fw::app().OpenDocument = nullptr;
        // A quit in a later test saves no prefs of this one's start-up, and that
        // test's start-up reads none this one saved.
        fw::app().AboutToQuit = nullptr;
        fw::app().Quitting = nullptr;
        fw::app().EndProgram = nullptr;
        freshPrefsFolder();
        fw::setViewsEnabled(views_);
        state::theDesign = state::Design{};
        state::theSettings = state::ProgramSettings{};
        moduleState_.putBack();
        UpdateModule::theUpdateCheckOn = false;  // a record's default is on
        Drawing::thePass = Drawing::Pass{};
        Drawing::resetMakers();
        Drawing::DropPendingRedraw();
        Drawing::setHost(nullptr);
        vrxtest::removeSharedScratchFolders();
    }
};

// A whole program's run (the Whole.* tests) takes the order of the tests from
// VRX_WHOLE_SEED, shuffled by that seed, and runs them VRX_WHOLE_REPEAT times
// over: a test that leans on what another left, or on being the first of its
// process, fails in the order that shows it, and the seed gives that order
// again. The flags on the command line still win; a test's own new process
// (ranInAFreshProcess) runs once, in no such order.
void wholeRunOrder() {
    if (!std::getenv("VRX_WHOLE_RUN")) return;
    unsetenv("VRX_WHOLE_RUN");
    if (const char* seed = std::getenv("VRX_WHOLE_SEED"); seed && *seed) {
        GTEST_FLAG_SET(shuffle, true);
        GTEST_FLAG_SET(random_seed, std::atoi(seed));
    }
    if (const char* times = std::getenv("VRX_WHOLE_REPEAT"); times && std::atoi(times) > 1)
        GTEST_FLAG_SET(repeat, std::atoi(times));
}
}  // namespace

int main(int argc, char** argv) {
    // A step of a test run in a new process of its own (support/apart.h) runs alone, as it was started.
    vrxtest::runStepOfCommandLine(argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    isolate();
    QApplication app(argc, argv);
    wholeRunOrder();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessSurroundings);
    return RUN_ALL_TESTS();
}
