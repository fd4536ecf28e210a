// The program's end, however it comes: its quit asked from inside once its
// questions are answered (File > Quit, the close of its last document window,
// a script's quit), or from outside: a signal (SIGTERM, SIGHUP, SIGINT), the
// session manager's logout, or exit() called inside a library when the
// display goes. Every end goes the same way, so that nothing the program is
// doing can keep it or be cut short: from the moment it is decided no script
// starts anything new ("VRX is quitting."), a message waiting for its OK is
// answered as if nobody were there, and a batch run stops at its next record;
// what is under way (a save, a drawing, a script's event) ends, and once the
// event loop is back at its top the program quits: the prefs are written,
// every window closes and the script socket goes. An end from outside asks
// nothing, since nobody is there to answer: a design with unsaved changes is
// kept in the prefs untitled, as Don't Save keeps it, and written nowhere else
// (no file holds it, so it must not come back under a file's name). The exit
// status says how it ended: 0 for a quit and the session's logout, the signal
// itself raised again after the clean-up, 1 when the display went (Qt's own
// exit status).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/ending.h"
#include "framework/localmessage.h"
#include "framework/menu.h"
#include "framework/timer.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"

namespace APP {

namespace {

// How long the end waits, once the rest of the program is at rest, for the
// scripts: a script's events still coming are answered ("VRX is quitting.")
// and the replies on their way taken, but one that goes on sending, or reads
// no reply, must not keep the program.
constexpr std::chrono::seconds kScriptsWait{10};
// A script still connected that has had nothing for this long is done: one
// that sends its next event as a reply comes has sent it by then.
constexpr int64_t kScriptQuietMs = 200;

// What an unsaved design is named in the prefs of an end: "untitled". What
// the names were, for a program that goes on.
struct Titles {
    std::string window, prefs;
    bool changed = false;
};
Titles untitleUnsavedDesign() {
    Titles before;
    if (!Module1::CodeWindowExists || !CodeWindow::exists() || Module1::HasSavedFile) return before;
    before = {CodeWindow::instance().title(), CodeWindowTitle_prf, true};
    CodeWindow::instance().setTitle("untitled");
    CodeWindowTitle_prf = "untitled";
    return before;
}

// Nobody is there to answer: a message goes to the error stream, a question
// is answered with its Cancel (with its OK when it has none), and no file
// dialog opens.
void answerAsNobody() {
    fw::setMessageAnswerer([](const fw::MessageDialog& d) {
        std::string text = d.message + (d.explanation.empty() ? "" : " " + d.explanation);
        std::replace(text.begin(), text.end(), '\r', '\n');
        std::fprintf(stderr, "vrx: %s\n", text.c_str());
        return d.cancelCaption.empty() ? fw::MessageDialog::Button::Action : fw::MessageDialog::Button::Cancel;
    });
    fw::setFileChooser([](const fw::FileDialogRequest&) { return std::optional<fw::FolderItem>(); });
}

// Whatever is still under way below the event loop, or waits for an answer,
// is brought to its end; the program ends once nothing is.
void endWhenAtRest(fw::Timer& poll) {
    // The end is over, or its state was put back (a test's, after it).
    if (!theEnding.decided) {
        poll.setMode(fw::Timer::ModeOff);
        return;
    }
    fw::dismissModalDialogs();
    if (SpaceAndBlankLineCaution* c = SpaceAndBlankLineCaution::existing(); c && !c->closed()) c->Close();
    if (BatchWindow* w = BatchWindow::existing(); w && w->runActive()) {
        // The run stops after the record in hand, whose file is written whole;
        // its report goes to the error stream.
        w->run.cancelRequested = true;
        return;
    }
    if (!fw::atEventLoopTop()) return;
    const auto now = std::chrono::steady_clock::now();
    if (theEnding.atRest == std::chrono::steady_clock::time_point{}) theEnding.atRest = now;
    if (fw::LocalClientsBusy(kScriptQuietMs) && now - theEnding.atRest < kScriptsWait) return;
    poll.setMode(fw::Timer::ModeOff);
    // A window that still refuses cannot keep the program: the loop ends
    // all the same, with the prefs written as the quit began.
    if (!fw::quitApplication()) fw::endEventLoop();
}

// The end is decided: from here on it is only a matter of time.
void beginEnd(bool fromOutside, int signal) {
    if (theEnding.decided) return;
    theEnding = {true, fromOutside, signal, {}};
    // No script starts anything new; the event being served finishes.
    AEModule::theQuitRequested = true;
    answerAsNobody();
    // One for the run: it may fire after every window has gone.
    static auto* poll = [] {
        auto* t = new fw::Timer();
        t->setPeriod(10);
        return t;
    }();
    poll->Action = [] { endWhenAtRest(*poll); };
    poll->setMode(fw::Timer::ModeMultiple);
    // A signal or the logout comes to the event loop on its own; a quit from
    // inside comes from the event it is part of (a button's, a menu's, a
    // script's), which is under way until it returns, even where the event
    // loop's top runs it: the first look waits for the poll.
    if (fromOutside) endWhenAtRest(*poll);
}

void endFromOutside(int signal) { beginEnd(true, signal); }

// A logout begins: the prefs are written as its end would leave them, and
// the program goes on as it was (the logout may still be cancelled).
void commitBeforeLogout() {
    const Titles before = untitleUnsavedDesign();
    SavePrefs("Prefs", "", "App", "Quit");
    if (before.changed && CodeWindow::exists()) {
        CodeWindow::instance().setTitle(before.window);
        CodeWindowTitle_prf = before.prefs;
    }
}

}  // namespace

void watchEnds() {
    fw::app().EndProgram = [] { beginEnd(false, 0); };
    fw::watchEndSignals([](int signal) { endFromOutside(signal); });
    fw::watchSession(&commitBeforeLogout, [] { endFromOutside(0); });
}

void watchExitFromInside() {
    fw::atExitFromInside([](int) {
        // No event loop runs any more: what the quit would do, done here.
        answerAsNobody();
        Evacuate = true;
        untitleUnsavedDesign();
        SavePrefs("Prefs", "", "App", "Quit");
        AEModule::StopScriptServer();
    });
}

void myEndSteps() {
    if (!theEnding.decided) return;
    Evacuate = true;
    // A quit from inside asked its questions: what was answered stands.
    if (theEnding.fromOutside) untitleUnsavedDesign();
}

int EndOfRun(int status) {
    fw::mainHasEnded();
    if (theEnding.decided && theEnding.signal != 0) fw::endAsSignal(theEnding.signal);
    return status;
}

}  // namespace APP
