#include "resources/SmallClasses.h"

#include <cmath>

#include "framework/graphics.h"

tkdButton::tkdButton(fw::Window* window, std::string name, int index) : fw::Canvas(window, std::move(name), index) {
    Paint = [this](fw::Graphics& g) { Event_Paint(g); };
}

int64_t tkdButton::CaptionLeft(double textWidth) { return 20 - int64_t(std::round(textWidth / 2.0)); }

void tkdButton::Event_Paint(fw::Graphics& g) {
    g.TextSize = 9;
    g.TextFont = "System";
    g.DrawString(Text, double(CaptionLeft(g.StringWidth(Text))), 13);
}

QuitThread::QuitThread() {
    Run = [this] {
        for (int64_t i = 1; i <= countdown; ++i) fw::YieldToNextThread();
        ++quitRequests;
        fw::quitApplication();
    };
}

void QuitThread::StartQuit() {
    if (running()) return;
    Start();
}

TemplatesName::TemplatesName() : fw::MenuItem("TemplatesName", "Name") { autoEnable = true; }

OpenRecentSub::OpenRecentSub() : fw::MenuItem("OpenRecentSub", "None available") { autoEnable = true; }

tvlListbox::tvlListbox(fw::Window* window, std::string name, int index) : fw::ListBox(window, std::move(name), index) {}
