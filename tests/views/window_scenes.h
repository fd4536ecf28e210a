#pragma once
// Every window and palette tab of the program, opened as the user opens it,
// and what the program holds after a gesture: the table that the tests of
// what a screen reader reads and does walk, in this process
// (accessible_names_test.cpp) and through the screen readers' bus
// (screen_reader_test.cpp).

#include <gtest/gtest.h>

#include <QAccessible>
#include <QString>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/control.h"
#include "framework/window.h"

namespace vrxtest::scenes {

// The events waiting now have run (the views name their controls once a
// change is over): a zero timer posted now runs after them.
void settle();
void setProperty(const std::string& code, const std::string& value);
// The editor behind the code window's Edit button for a row of its format menu.
fw::Window& payloadEditor(int row);
fw::Window& tab(fw::Window& w, fw::TabPanel& tabs, int t);

// What a screen reader should call a control of the window (its label as it
// reads), and whether it is tied to that label.
struct Named {
    const char* control;
    const char* name;
    bool tied = false;
};

struct Scene {
    std::string id;
    std::function<fw::Window&()> open;
    std::vector<Named> names;
};

void PrintTo(const Scene& s, std::ostream* os);

// Every window of the program and every tab of its palettes, the palettes'
// for a code type of each family.
const std::vector<Scene>& scenes();

std::string str(const QString& s);
// A text on one line, as a screen reader reads it.
std::string lineOf(std::string s);

// The handlers a button's gesture reached, where the test stands in for them
// (a button's own would open and close windows).
extern std::string heard;

// What the program holds after a gesture: each control of each window shown
// (what it holds, whether it shows and works), the undo it would offer, and
// the design as a document saved now would hold it.
std::string programState();
// The lines of `a` that `b` holds otherwise, and b's.
std::string changes(const std::string& a, const std::string& b);

// A gesture of the mouse and the screen reader's action that should do what
// it does, with the click that puts the program back as it was before both.
struct Trial {
    std::string what;
    std::function<void()> click, action, back;
    // Off: a gesture the click back may not undo (a value typed over one the
    // field shows but typing cannot give) is passed by, not failed.
    bool mustComeBack = true;
};

// How a screen reader works a control: runs an action it offers (through
// the accessibility interfaces of this process, or over the bus).
struct Reader {
    std::function<void(QAccessibleInterface* a, const QString& action)> act;
};
Reader inThisProcess();

// The trials of one control: each action a screen reader offers on it and
// the click it stands for.
std::vector<Trial> trialsOf(fw::Window& w, fw::Control& c, const Reader& reader);

// Every trial of every control the window shows and enables, each from the
// state that its click and its click back come round to: the screen
// reader's way leaves the program as the click does.
void tryEveryControl(fw::Window& w, const std::function<std::vector<Trial>(fw::Window&, fw::Control&)>& trials);

// The handlers of a button, a key drawn on a canvas or a picture, which the
// test hears in their place while it stands.
class StandIn {
public:
    explicit StandIn(fw::Control& c);
    ~StandIn();
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
    fw::Control& control;
    std::function<void()> action;
    std::function<bool(int, int)> mouseDown;
    std::function<void(int, int)> mouseUp;
};

// The program's windows as at a start, with their views, and all of them
// gone again.
void windowsUp();
void windowsDown();
// The fixture of the tests over the scenes.
class WindowsUp : public ::testing::TestWithParam<Scene> {
protected:
    void SetUp() override { windowsUp(); }
    void TearDown() override { windowsDown(); }
};

}  // namespace vrxtest::scenes
