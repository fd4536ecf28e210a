#pragma once
// What the start-up defaults, the prefs reader, the factory reset and the window
// placement reach besides the code window and the two palettes.
//
// The code window (CodeWindow::instance()) and the palettes (Module1::Window2(),
// Module1::Window3()) are the program's own windows, and those routines write
// their controls directly. What is left here stands in for what the program does
// not have yet: the main screen's size, the colour-table editor's list, the update
// check's result windows, the splash label and the uneven-code-table caution.
//
// TODO(colour table editor, update check, application dialogs, application shell):
// these go when those windows exist.
//
// `CodeWindow` and `Window2` below hold no values: they are the real windows'
// controls under the names that callers used before the windows existed.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace state {

struct WindowGeometry {
    int64_t Top = 0, Left = 0, Width = 0, Height = 0;
};

// The text of one real control, read and written through the control.
class ControlText {
public:
    using Getter = std::string (*)();
    using Setter = void (*)(const std::string&);
    ControlText(Getter get, Setter set) : get_(get), set_(set) {}
    ControlText(const ControlText&) = delete;
    ControlText& operator=(const ControlText&) = delete;

    std::string str() const { return get_(); }
    operator std::string() const { return get_(); }
    ControlText& operator=(const std::string& t) {
        set_(t);
        return *this;
    }
    friend bool operator==(const ControlText& a, const std::string& b) { return a.get_() == b; }
    friend std::ostream& operator<<(std::ostream& os, const ControlText& t) { return os << t.get_(); }

private:
    Getter get_;
    Setter set_;
};

// The selected row of one real popup menu.
class ControlIndex {
public:
    using Getter = int64_t (*)();
    using Setter = void (*)(int64_t);
    ControlIndex(Getter get, Setter set) : get_(get), set_(set) {}
    ControlIndex(const ControlIndex&) = delete;
    ControlIndex& operator=(const ControlIndex&) = delete;

    int64_t value() const { return get_(); }
    operator int64_t() const { return get_(); }
    ControlIndex& operator=(int64_t i) {
        set_(i);
        return *this;
    }
    friend std::ostream& operator<<(std::ostream& os, const ControlIndex& i) { return os << i.get_(); }

private:
    Getter get_;
    Setter set_;
};

// The code window's data, add-on and title (CodeWindow::instance()).
struct CodeWindowControls {
    ControlText DataFieldText;
    ControlText AddonFieldText;
    ControlText Title;
};

// The settings palette's height field and units menu (Module1::Window2()).
struct WindowTwoControls {
    ControlText HeightField;
    ControlIndex MeasUnits;
};

struct SetCMYKWindowStandIn {
    std::vector<std::string> ColorListBox{"Black", "White", "None", "Cyan", "Magenta", "Yellow"};
};

struct StandInWindows {
    StandInWindows();
    int64_t ScreenWidth = 1920, ScreenHeight = 1080;   // the main screen
    SetCMYKWindowStandIn SetCMYKWindow;
    std::string NoWindowLabel1;
    WindowGeometry DownloadWindow, ISBNDownloadWindow;
    int64_t DelimWarningShown = 0;   // times the uneven-code-table caution was shown

    CodeWindowControls CodeWindow;
    WindowTwoControls Window2;
};

StandInWindows& Windows();

}  // namespace state
