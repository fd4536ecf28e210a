#include "resources/SmallClasses.h"

#include <cmath>
#include <utility>

#include "framework/graphics.h"

tkdButton::tkdButton(fw::Window* window, std::string name, int index) : fw::Canvas(window, std::move(name), index) {
    Paint = [this](fw::Graphics& g) { Event_Paint(g); };
    // A caption is a few pixels high: painted at the screen's own resolution
    // and smoothed, every stroke of "F", "O" or "5" shows.
    screenResolution = true;
}

int64_t tkdButton::CaptionLeft(double textWidth) { return 20 - int64_t(std::round(textWidth / 2.0)); }

void tkdButton::Event_Paint(fw::Graphics& g) {
    g.TextSize = 9;
    g.TextFont = "System";
    const bool was = std::exchange(g.AntiAlias, true);
    g.DrawString(Text, double(CaptionLeft(g.StringWidth(Text))), 13);
    g.AntiAlias = was;
}

QuitThread::QuitThread() {
    Run = [this] {
        // The program's end waits for the event that asked to quit to finish
        // and for its reply (and any other still being written) to reach the
        // script, as long as a script that reads none may keep it.
        fw::YieldToNextThread();
        ++quitRequests;
        fw::endProgram();
    };
}

void QuitThread::StartQuit() {
    if (running()) return;
    Start();
}

TemplatesName::TemplatesName() : fw::MenuItem("TemplatesName", "Name") { autoEnable = true; }

OpenRecentSub::OpenRecentSub() : fw::MenuItem("OpenRecentSub", "None available") { autoEnable = true; }

tvlListbox::tvlListbox(fw::Window* window, std::string name, int index) : fw::ListBox(window, std::move(name), index) {}
