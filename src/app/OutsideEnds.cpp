// The program's end when it comes from outside: a signal (SIGTERM, SIGHUP,
// SIGINT), the session manager's logout, or exit() called inside a library
// when the display goes. Each ends the program as its Quit does, without its
// questions, since nobody is there to answer them: the prefs are written as at
// a quit; a design with unsaved changes is kept in them untitled, as Don't
// Save keeps it, and written nowhere else (no file holds it, so it must not
// come back under a file's name); a batch run stops at its next record; what
// is under way (a save, a drawing, a script's event, a message waiting for
// its OK) ends before the program does, so no file is left half written; the
// script socket goes. The exit status says how it ended: 0 for the session's
// logout, the signal itself raised again after the clean-up, 1 when the
// display went (Qt's own exit status).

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

bool gEnding = false;  // an end from outside is under way
int gSignal = 0;       // the signal that ends the program; 0 for the session's logout
std::chrono::steady_clock::time_point gAsked;
// How long the end waits for a script to take the replies still on their way:
// one that reads none must not keep the program.
constexpr std::chrono::seconds kRepliesWait{10};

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
    fw::dismissModalDialogs();
    if (SpaceAndBlankLineCaution* c = SpaceAndBlankLineCaution::existing(); c && !c->closed()) c->Close();
    if (BatchWindow* w = BatchWindow::existing(); w && w->runActive()) {
        // The run stops after the record in hand, whose file is written whole;
        // its report goes to the error stream.
        w->run.cancelRequested = true;
        return;
    }
    if (!fw::atEventLoopTop()) return;
    if (fw::LocalRepliesPending() && std::chrono::steady_clock::now() - gAsked < kRepliesWait) return;
    poll.setMode(fw::Timer::ModeOff);
    // A window that still refuses cannot keep the program: the loop ends
    // all the same, with the prefs written as the quit began.
    if (!fw::quitApplication()) fw::endEventLoop();
}

void endFromOutside(int signal) {
    if (gEnding) return;
    gEnding = true;
    gSignal = signal;
    gAsked = std::chrono::steady_clock::now();
    // No script starts anything new; the event being served finishes.
    AEModule::theQuitRequested = true;
    answerAsNobody();
    // Kept for the rest of the run: it may fire after every window has gone.
    auto* poll = new fw::Timer();
    poll->setPeriod(10);
    poll->Action = [poll] { endWhenAtRest(*poll); };
    poll->setMode(fw::Timer::ModeMultiple);
    endWhenAtRest(*poll);
}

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

void watchOutsideEnds() {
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

void myOutsideEndSteps() {
    if (!gEnding) return;
    Evacuate = true;
    untitleUnsavedDesign();
}

int EndOfRun(int status) {
    fw::mainHasEnded();
    if (gEnding && gSignal != 0) fw::endAsSignal(gSignal);
    return status;
}

}  // namespace APP
