// VRX: barcode symbols for print and packaging.
#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
bool headless = false;   // serving scripts with no window shown
bool servesScripts = false;   // a debug start serves none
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
double cpuAtMain = 0;   // loading and linking the libraries, static set-up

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
    // `vrx --headless` serves scripts with no window shown (no display needed).
    headless = std::find(args.begin(), args.end(), "--headless") != args.end();
    if (headless) qputenv("QT_QPA_PLATFORM", "offscreen");
    FileTypes::_Initialize();
    QApplication app(argc, argv);
    QApplication::setApplicationName("VRX");
    QApplication::setApplicationVersion("4.8.0");
    // Windows close through their models; the program ends when they say so.
    QApplication::setQuitOnLastWindowClosed(false);
    fw::setExceptionReporter(GraphicsModule::myExceptionHandler);
    // The faces the program names are registered as widgets first ask for them.
    // A headless program has no screen: it builds no widgets, so nothing is
    // painted that nobody sees; what it writes is drawn by the scripted events
    // themselves. VRX_HEADLESS_VIEWS=1 builds (and paints) them all the same,
    // offscreen, to compare a painting program with one that does not.
    const char* headlessViews = std::getenv("VRX_HEADLESS_VIEWS");
    fw::setViewsEnabled(!headless || (headlessViews != nullptr && std::string(headlessViews) == "1"));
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
    bool debug = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--debug") debug = true;
        if (arg.empty() || arg[0] == '-') continue;
        documents.push_back(arg);
    }
    if (debug) {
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
        dw.Show();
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
            return status;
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
    const int status = app.exec();
    AEModule::StopScriptServer();
    fw::destroyAllWindows();   // widgets go before the application does
    return status;
}
