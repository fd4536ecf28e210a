#pragma once
// Small classes that several windows share: the key of the Code 128 keyboard,
// the quit thread of scripting, the items of the Templates and Open Recent menus
// and the list of the download windows.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/control.h"
#include "framework/menu.h"
#include "framework/timer.h"

namespace fw {
class Graphics;
}

// A key of the on-screen keyboard: its caption centred on x = 20 of a 42-pixel key.
class tkdButton : public fw::Canvas {
public:
    explicit tkdButton(fw::Window* window, std::string name = "Canvas", int index = -1);
    std::string Text;
    int64_t tkdSize = 9;            // kept for the keyboard's layout; the caption always
    std::string tkdFont = "Arial";  // paints in the system font at 9 points
    void Event_Paint(fw::Graphics& g);
    // Left end of a caption `textWidth` pixels wide.
    static int64_t CaptionLeft(double textWidth);
};

// Quits the program for a script: the program's end (fw::endProgram) lets the
// event that asked for it finish and its reply reach the script first.
class QuitThread : public fw::Thread {
public:
    QuitThread();
    // Starts the thread; a second request while it runs changes nothing.
    void StartQuit();
    int64_t quitRequests = 0;
};

class TemplatesName : public fw::MenuItem {
public:
    TemplatesName();
};

class OpenRecentSub : public fw::MenuItem {
public:
    OpenRecentSub();
};

// The list of the two download windows: row r shows the update entry at index_i[r + 1].
class tvlListbox : public fw::ListBox {
public:
    explicit tvlListbox(fw::Window* window, std::string name = "DownloadListBox", int index = -1);
    std::vector<int64_t> index_i = std::vector<int64_t>(3, 0);
};
