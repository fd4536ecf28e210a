// VRX: barcode symbols for print and packaging.
#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/APP.h"
#include "app/FileTypes.h"
#include "app/GraphicsModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/fonts.h"
#include "framework/localmessage.h"
#include "framework/menu.h"
#include "framework/views.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "resources/ResourceText.h"
#include "scripting/AEModule.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/DebugWindow.h"
#include "ui/PrefsWarning.h"
#include "verify/Verify.h"

namespace {

bool started = false;
bool headless = false;       // serving scripts with no window shown
bool servesScripts = false;  // a debug start serves none
bool scriptsUnreachable = false;
std::vector<std::string> documents;

// Scripts reach the program as soon as its document window is there, before
// the documents named on the command line open: a message about one of them
// waits for its OK, and a script's quit must reach the program meanwhile.
void serveScripts() {
    if (!servesScripts) return;
    servesScripts = false;
    std::string error;
    if (!AEModule::StartScriptServer(&error)) {
        std::fprintf(stderr, "vrx: scripts cannot reach this program: %s\n", error.c_str());
        scriptsUnreachable = true;
    }
}

// The start-up proper: both stages (the About box is their splash), the
// documents named on the command line. Without the document window at the end
// (a damaged table has been reported) there is nothing to work in.
void startUp() {
    APP::OpenZero();
    if (!CodeWindow::exists()) return;
    serveScripts();
    // Documents named on the command line open as documents handed over by the
    // desktop do.
    for (const std::string& arg : documents) {
        std::error_code ec;
        const std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(arg), ec);
        if (!ec && CodeWindow::exists()) APP::Event_OpenDocument(fw::FolderItem(p));
    }
    if (!CodeWindow::exists()) return;
    started = true;
    // The one document window closing ends the program (CodeWindow::Event_Close),
    // whichever code window it is; a headless program serves scripts until told
    // to quit.
    APP::QuitWithLastDocument = !headless;
}

double cpuMilliseconds() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6;
}
double cpuAtMain = 0;  // loading and linking the libraries, static set-up

// VRX_STARTUP_TIMING=1 (bench/launch_time.sh): the moment the code window has
// painted its display after the first drawing pass (in the middle of stage two
// when the window is already exposed), print the wall clock and the CPU time used
// since exec on one line to stderr; quit once the start-up is over. The script
// takes the launch time on the same clock.
class StartupTiming : public QObject {
public:
    static void install() {
        const char* want = std::getenv("VRX_STARTUP_TIMING");
        if (want != nullptr && std::string(want) == "1") {
            instance_ = new StartupTiming(qApp);
            qApp->installEventFilter(instance_);
        }
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (shown_ || e->type() != QEvent::Paint || watched->objectName() != "CodeDisplay" ||
            verify::theLastPass == verify::PassResult::NotRun)
            return false;
        auto* display = qobject_cast<QWidget*>(watched);
        if (display == nullptr || display->window()->objectName() != "CodeWindow") return false;
        shown_ = true;
        // Paint first, then take the time: the pass flushes the window to the
        // screen right after its widgets have painted.
        static_cast<QObject*>(display)->event(e);
        clock_gettime(CLOCK_REALTIME, &wall_);
        cpu_ = cpuMilliseconds();
        std::fprintf(stderr, "vrx: start-up shown at %lld.%06ld s, cpu %.1f ms (%.1f ms before main)\n",
                     (long long)wall_.tv_sec, wall_.tv_nsec / 1000, cpu_, cpuAtMain);
        quitWhenStarted();
        return true;
    }
    // Stage two is over (a quit asked for before the event loop runs is lost).
    static void startUpDone() {
        if (instance_ != nullptr) {
            instance_->started_ = true;
            instance_->quitWhenStarted();
        }
    }

private:
    using QObject::QObject;
    void quitWhenStarted() {
        if (shown_ && started_) QTimer::singleShot(0, this, [] { fw::quitApplication(); });
    }
    static inline StartupTiming* instance_ = nullptr;
    bool shown_ = false, started_ = false;
    timespec wall_{};
    double cpu_ = 0;
};

// The command line as the usage says it; the first of --help, --version or a
// refusal decides, and after "--" every argument is a file.
const char* const kUsage =
    "Usage: vrx [--headless] [--debug] [FILE...]\n"
    "       vrx --send EVENT [ARGS...]\n"
    "       vrx --send -\n"
    "Designs barcode symbols; each FILE is a VRX EPS document to open.\n"
    "\n"
    "  --headless    show no window: serve scripts only (needs no display)\n"
    "  --debug       start with the debug window; its Apply goes on with the start-up\n"
    "  --send EVENT [ARGS...]\n"
    "                send one event to the running VRX and print its reply; with\n"
    "                no VRX running, start one with --headless first\n"
    "  --send -      send the events read from standard input, one a line\n"
    "  --help        print this help and exit\n"
    "  --version     print the name and version and exit\n";

// The copyright and licence lines of --version (COPYRIGHT in the sources).
const char* const kCopyright =
    "Copyright (C) 2026 Tolvarin\n"
    "License: proprietary, all rights reserved (the copyright file of VRX's documentation).\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

struct CommandLine {
    enum class Action { Start, Help, Version, Refuse } action = Action::Start;
    std::string refusal;  // the line said before the usage
    bool debug = false;
};

CommandLine readCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    bool options = true;
    for (const std::string& arg : args) {
        if (options && arg == "--") {
            options = false;
        } else if (!options || arg.size() < 2 || arg[0] != '-') {
            documents.push_back(arg);  // "-" too: a file of that name
        } else if (arg == "--help") {
            line.action = CommandLine::Action::Help;
            return line;
        } else if (arg == "--version") {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--debug") {
            line.debug = true;
        } else {
            line.action = CommandLine::Action::Refuse;
            line.refusal =
                arg == "--send" ? "--send comes first, before any other argument" : "unknown option '" + arg + "'";
            return line;
        }
    }
    return line;
}

// Whether Qt finds a screen for the windows: the platforms QT_QPA_PLATFORM
// names (tried in turn), or without it the desktop's X or Wayland display.
// Without one Qt aborts with its own message about the platform plugin; the
// platforms that are not a desktop's (offscreen, minimal, vnc ...) need none.
// Empty when there is one, else the variables that were looked for, in turn
// ("DISPLAY", "WAYLAND_DISPLAY or DISPLAY" ...).
std::string missingDisplay() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    std::string rest = chosen == nullptr || *chosen == '\0' ? "xcb;wayland" : chosen;
    std::vector<std::string> wanted;
    while (!rest.empty()) {
        const size_t semicolon = rest.find(';');
        std::string platform = rest.substr(0, semicolon);
        rest = semicolon == std::string::npos ? "" : rest.substr(semicolon + 1);
        platform = platform.substr(0, platform.find(':'));  // "xcb:option" ...
        const char* variable = nullptr;
        if (platform == "xcb") {
            variable = "DISPLAY";
        } else if (platform.rfind("wayland", 0) == 0) {
            variable = "WAYLAND_DISPLAY";
        } else if (!platform.empty()) {
            return "";
        }
        if (variable == nullptr) continue;
        if (set(variable)) return "";
        if (std::find(wanted.begin(), wanted.end(), variable) == wanted.end()) wanted.push_back(variable);
    }
    std::string said;
    for (size_t i = 0; i < wanted.size(); ++i)
        said += (i == 0 ? "" : i + 1 == wanted.size() ? " or " : ", ") + wanted[i];
    return said.empty() ? "a display" : said;
}

// What --help and --version print, and whether it reached standard output: a
// write error (a full disk, a closed pipe) is a failure, said on the error stream.
int printAndExit(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        const int error = errno;
        std::fprintf(stderr, "vrx: cannot write to standard output: %s\n", std::strerror(error));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    cpuAtMain = cpuMilliseconds();
    const std::vector<std::string> args(argv + 1, argv + argc);
    // `vrx --send EVENT [ARGS...]` is the scripting client: it talks to the
    // running program over the user's socket and prints the replies.
    if (!args.empty() && args[0] == "--send") {
        QCoreApplication client(argc, argv);
        return AEModule::RunSend(std::vector<std::string>(args.begin() + 1, args.end()), argv[0]);
    }
    // Help, the version and a refusal need no display: they are answered
    // before Qt looks for one.
    const CommandLine line = readCommandLine(args);
    switch (line.action) {
        case CommandLine::Action::Help:
            return printAndExit(std::string(kUsage) + "\nReport faults to <" + GraphicsModule::kSupportAddress +
                                ">.\n");
        case CommandLine::Action::Version:
            return printAndExit("VRX " + APP::LongVersion + "\n" + kCopyright);
        case CommandLine::Action::Refuse:
            std::fprintf(stderr, "vrx: %s\n%s", line.refusal.c_str(), kUsage);
            return 2;
        case CommandLine::Action::Start:
            break;
    }
    // `vrx --headless` serves scripts with no window shown (no display needed).
    if (headless) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const std::string missing = headless ? "" : missingDisplay(); !missing.empty()) {
        std::fprintf(stderr,
                     "vrx: needs a display to show its windows (%s is not set); "
                     "vrx --headless serves scripts without one\n",
                     missing.c_str());
        return 1;
    }
    FileTypes::_Initialize();
    // Qt sees none of the arguments: they are all the program's own (a file
    // named "-style" after "--" stays a file).
    static int qtArgc = 1;
    static char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName("VRX");
    QApplication::setApplicationVersion(QString::fromStdString(APP::LongVersion));
    // The windows belong to the desktop entry the install puts in the menu, and
    // carry the bundle's own picture of its icon. It is read as the PNG it is:
    // an icon theme's search, or an image reader left to guess the format of a
    // name without a suffix, loads every image-format plug-in first.
    QGuiApplication::setDesktopFileName("vrx");
    if (!headless) {
        QImageReader icon(QString::fromStdString(fw::SpecialFolder::Resources().Child("VRX41").NativePath()), "png");
        icon.setAutoDetectImageFormat(false);
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));
    }
    // Windows close through their models; the program ends when they say so.
    QApplication::setQuitOnLastWindowClosed(false);
    // Its quit, a signal and the session's logout all end it one way.
    APP::watchEnds();
    fw::setExceptionReporter(GraphicsModule::myExceptionHandler);
    // The faces the program names are registered as widgets first ask for them.
    // A headless program has no screen: it builds no widgets, so nothing is
    // painted that nobody sees; what it writes is drawn by the scripted events
    // themselves. VRX_HEADLESS_VIEWS=1 builds (and paints) them all the same,
    // offscreen, to compare a painting program with one that does not.
    const char* headlessViews = std::getenv("VRX_HEADLESS_VIEWS");
    fw::setViewsEnabled(!headless || (headlessViews != nullptr && std::string(headlessViews) == "1"));
    fw::setViewsUnseen(headless);
    Drawing::thePreviewShown = fw::viewsEnabled();
    APP::buildMenuBar();
    APP::myInstallDocumentMenuHandlers();
    APP::installMenuHandlers();
    // Verification and drawing talk to the code window and the palettes.
    ui::installHosts();
    if (headless) {
        // Nobody is there to press OK: messages go to the error stream.
        fw::setMessageAnswerer([](const fw::MessageDialog& d) {
            std::fprintf(stderr, "vrx: %s %s\n", d.message.c_str(), d.explanation.c_str());
            return fw::MessageDialog::Button::Action;
        });
        // Nor is anybody there to choose a file: a dialog would wait for ever.
        fw::setFileChooser([](const fw::FileDialogRequest&) {
            std::fprintf(stderr, "vrx: no file dialog without a display\n");
            return std::optional<fw::FolderItem>();
        });
    }
    if (line.debug) {
        // Only the debug window: its Apply runs the start-up once (without the
        // switch file: the user has just set the switches); closing it before
        // that ends the program.
        DebugWindow::startUp = [] {
            startUp();
            if (!started) QTimer::singleShot(0, [] { fw::quitApplication(); });
        };
        DebugWindow& dw = DebugWindow::instance();
        dw.releaseHook = [release = dw.releaseHook] {
            if (release) release();
            if (!started) QTimer::singleShot(0, [] { fw::quitApplication(); });
        };
        DebugWindow::Raise();
    } else {
        APP::theLaunchComplete = true;
        APP::myOpenZero();
        // The palettes get their widgets just after the code window has painted
        // its symbol: the symbol is on screen sooner, the palettes follow.
        fw::Window::deferOtherViews("CodeWindow");
        StartupTiming::install();
        servesScripts = true;
        startUp();
        if (AEModule::theQuitRequested) {
            // A script quit while the start-up waited (a message about a
            // document named on the command line): the quit may have come
            // before the event loop ran, where it is lost. The program ends
            // once the replies are out.
            auto* quitting = new QTimer(&app);
            QObject::connect(quitting, &QTimer::timeout, [] {
                if (!fw::LocalRepliesPending()) fw::quitApplication();
            });
            quitting->start(10);
            const int status = app.exec();
            AEModule::StopScriptServer();
            fw::destroyAllWindows();
            return APP::EndOfRun(status);
        }
        if (!started) {
            fw::destroyAllWindows();
            return 1;
        }
        // Prefs replaced by the factory values are told in a window; without a
        // display nobody sees it, so the warning goes to the error stream too.
        if (headless && PrefsWarning::exists() && PrefsWarning::instance().visible()) {
            std::string text = PrefsWarning::instance().WarningText.text();
            std::replace(text.begin(), text.end(), '\r', '\n');
            std::fprintf(stderr, "vrx: %s\n", text.c_str());
        }
        fw::Window::buildDeferredViewsAfterPaint();
        StartupTiming::startUpDone();
    }
    // A headless program that scripts cannot reach has nothing to do.
    if (scriptsUnreachable && headless) {
        fw::destroyAllWindows();
        return 2;
    }
    // Private folders that runs which were killed left behind (a PDF
    // conversion's PostScript of a design among them) go once this run is up.
    QTimer::singleShot(0, [] { fw::SpecialFolder::RemoveLeftoverPrivateFolders(); });
    // The display going away ends the program inside Qt, by exit().
    APP::watchExitFromInside();
    const int status = app.exec();
    AEModule::StopScriptServer();
    fw::destroyAllWindows();  // widgets go before the application does
    return APP::EndOfRun(status);
}
