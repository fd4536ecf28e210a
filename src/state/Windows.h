#pragma once
// The window and palette controls that the start-up defaults, the prefs reader,
// the factory reset and the window placement set by name.
//
// TODO(code window, settings palette, text palette, colour table editor, application
// dialogs): these are stand-ins holding the values only. When the windows exist,
// their controls take these writes; the engine-side values already live in Module1.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/color.h"

namespace state {

struct WindowGeometry {
    int64_t Top = 0, Left = 0, Width = 0, Height = 0;
};

struct CodeWindowStandIn {
    WindowGeometry geom{100, 15, 400, 370};
    std::string Title;
    std::string DataFieldText;
    std::string AddonFieldText;
    int64_t hScrollLineStep = 1, vScrollLineStep = 1;
    bool DisclosureTriangle1 = false;
    bool Separator2Visible = false;
    int64_t CodeDisplayWidth = 380, CodeDisplayHeight = 220;
    // The information pane: 72 pixels of window height.
    void OpenInfo();
    void CloseInfo();
};

struct WindowTwoStandIn {
    bool exists = true;
    int64_t Width = 265, Height = 180;
    std::string WNField, MagField, HeightField, BWAField, DevCompField, XtraQZField;
    bool HeightFieldEnabled = true, HeightArrowsEnabled = true;
    int64_t VerifyMenu = 0;
    std::string BearerField;
    bool BearerFieldEnabled = true, BearerArrowsEnabled = true;
    fw::Color BearerFieldTextColor;
    bool RecBearerCheck = false;
    int64_t MeasUnits = 0;   // 0 "mm/microns", 1 "Inches/thou"
    // Setting the units runs the palette's change of units when the index changes.
    void SetMeasUnits(int64_t index);
};

struct WindowThreeStandIn {
    bool exists = true;
    int64_t Width = 265, Height = 180;
    bool DisclosureTriangle1 = false;
    std::vector<std::string> ColorTabListBox{"Black", "White", "None", "Cyan", "Magenta", "Yellow"};
    std::string ColorTabColumnWidths;
    std::string GripField;
};

struct SetCMYKWindowStandIn {
    std::vector<std::string> ColorListBox{"Black", "White", "None", "Cyan", "Magenta", "Yellow"};
};

struct StandInWindows {
    int64_t ScreenWidth = 1920, ScreenHeight = 1080;   // the main screen
    CodeWindowStandIn CodeWindow;
    WindowTwoStandIn Window2;
    WindowThreeStandIn Window3;
    SetCMYKWindowStandIn SetCMYKWindow;
    std::string FileQuitShortcut;
    std::string NoWindowLabel1;
    WindowGeometry DownloadWindow, ISBNDownloadWindow;
    int64_t DelimWarningShown = 0;   // times the uneven-code-table caution was shown
};

StandInWindows& Windows();

}  // namespace state
