#pragma once
// The program's windows as the engine reaches them. The windows live in ui/,
// above every area of the engine, so the engine never names their classes: it
// asks this table for a window (a framework window, its controls reached by
// name) or for one of the few things only a window can do. ui/EngineHooks.cpp
// fills the table before main() runs, so every program that links the windows
// (the program itself, the test programs, the fuzz targets) has them from the
// start. A program linked without the windows finds the table empty: no window
// exists then, and what the engine would have asked of one is left undone.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/window.h"
#include "state/Session.h"

namespace batch {
struct BatchRun;
}  // namespace batch

namespace WindowHooks {

// The windows the engine lays out, reads or hides, named as their classes.
enum class Win {
    CodeWindow,
    WindowTwo,    // the settings palette
    WindowThree,  // the text palette
    BCSelWindow,
    SetCMYKWindow,
    DataimpDrawer,
    DataimpDrawer2,
    BatchWindow,
    Coupon,
    PrefsWarning,
    DelimWarning,
    NoWindow,  // the About box, which is the start-up's splash
    DownloadWindow,
    ISBNDownloadWindow,
};

// What the code window's fields and the settings palette show, as a
// document's settings block takes them (ui/ShowDesign.cpp).
struct ShownFields {
    std::string data, addon;  // the data and add-on fields
    std::string heightText;   // the height field as shown
    int64_t unitsRow = 0;     // the units menu's row
};

// What the prefs take from the windows that are open (document/PrefsWriter.cpp):
// the code window's data and add-on fields, and the settings palette's height
// field and units row. A window that is not open leaves its part unset; asking
// never makes one (the error log is also written while none is open).
struct OpenFields {
    bool codeWindow = false;
    std::string data, addon;
    bool settingsPalette = false;
    std::string heightText;
    int64_t unitsRow = 0;
};

// The fields whose text an undo snapshot keeps as shown (document/Undo.cpp):
// the code window's data and add-on and the text palette's extra texts, and the
// palette's Style menus as they stand.
struct UndoFieldTexts {
    std::string data, addon;
    std::string text1, size1, offset1x, offset1y;
    std::string text2, size2, offset2x, offset2y;
    int64_t style1 = 0, style2 = 0;  // the style menus' rows
    state::StyleMenuShown codeStyle, labelStyle, text1Style, text2Style;
};

// The controls an undo puts back once it has restored the setting they show
// (document/Undo.cpp). An entry ...Off/...On takes the colour list's row of the
// bar or background colour away before the row is restored and selects it after.
enum class Undone {
    BarColourRowOff,
    BarColourRowOn,
    BackgroundColourRowOff,
    BackgroundColourRowOn,
    AddonData,
    CodeData,
    DeviceCompensation,
    BarWidthAdjustment,
    CheckAlgorithm,
    CheckDigitVerification,
    FixedCodeLength,
    FixedLength,
    DataKind,
    Height,
    Size,
    Ratio,
    RecommendedHeight,
    Units,
    HeightMenu,
    SizeMenu,
    BearerType,
    LeftGauge,
    RightGauge,
    ShortAddonBars,
    ShortCentreBars,
    ShortGuardBars,
    Gauges,
    LightMarginIndicators,
    StartStop,
    MinimizeLength,
    Fonts,
    ShowLabel,
    Overprint,
    GripMillimetres,
    GripInches,
    Text1,
    Text1Switch,
    Text1Font,
    Text1Style,
    Text1X,
    Text1Y,
    Text1Size,
    Text1Origin,
    Text2,
    Text2Switch,
    Text2Font,
    Text2Style,
    Text2X,
    Text2Y,
    Text2Size,
    Text2Origin,
    ExtraQuietZone,
    BearerWidth,
    RecommendedBearer,
    HideText,
};

// What the windows take of a document being opened besides its design: the
// code window's fields and frame, and the design's values that stand over what
// the controls' handlers work out while the windows show it.
struct OpenedDocument {
    std::string data, addon;  // the code window's fields; QR line breaks are CRs
    int64_t unitsRow = 0;     // the units menu's row
    int64_t codeWindowLeft = 0, codeWindowWidth = 0, codeWindowHeight = 0;
    double codeWindowTop = 0.0;
    bool labelFontNamed = true;
    bool hideText = false;
    int64_t dataMatrixShape = 0;
    std::string ETActiveFlag, ET1CheckFlag, ET2CheckFlag;
    double bearerMM = 0.0, bearerInches = 0.0;
};

struct Table {
    // The window, created on first use as its class's instance() does.
    fw::Window* (*instance)(Win) = nullptr;
    // Whether the window exists now (its class's exists()); never creates it.
    bool (*exists)(Win) = nullptr;

    // The text palette's own routines: the extra texts' style codes from their
    // menus (ETStyleMaker), an extra text's controls following its switch
    // (ETControlsFollowSwitch), the label font's style menu (LabelFontStyleMaker)
    // and the extra texts' records from the controls (ETStringMaker).
    void (*extraTextStyles)() = nullptr;
    void (*extraTextControlsFollowSwitch)(int line) = nullptr;
    void (*labelFontStyles)() = nullptr;
    void (*extraTextRecords)(const std::string& caller) = nullptr;
    // The same records of a batch record, built from the run's copies of the
    // palette's tabs (WindowThree::BatchETStringMaker); false when it failed.
    bool (*batchExtraTextRecords)(batch::BatchRun& run, const std::string& caller) = nullptr;
    // The extra texts' controls enabled as the code type offers them (step 7 of a
    // code-type load, HRCModule.myEnableET).
    void (*enableExtraTexts)(bool enable) = nullptr;
    // The code window's Draw button following the data (IsItOKToEnableDrawButton),
    // and the redraw a palette edit gets (ui::VerifyAndDrawByRule).
    void (*drawButtonFollowsData)() = nullptr;
    void (*verifyAndDrawByRule)() = nullptr;
    // The code window's line on the check digit and the setting scripts read,
    // worked out from the Data tab's menu (WindowTwo::ShowCheckDigitSetting).
    void (*checkDigitSettingShown)() = nullptr;
    // The Code 128 keyboard shown for a code type (or put away for another)
    // (C128Keyboard::ShowFor).
    void (*showCode128Keyboard)(const std::string& codeTypeName) = nullptr;
    // The caution that offers to save unsaved changes: whether it is up, and
    // raising it for what waits behind it (UnsavedCaution::Up, Raise).
    bool (*unsavedCautionUp)() = nullptr;
    void (*raiseUnsavedCaution)(int64_t pending) = nullptr;
    // The settings palette's check of the rows an Expanded Stacked symbol may
    // take (DBRowChecker).
    int64_t (*stackedRowsLimit)() = nullptr;
    // The update check's offers put into their windows: the application
    // releases into DownloadWindow (UpdateModule::myXMLpopulator; the caller
    // shows it) and the range lists into ISBNDownloadWindow (myISBNXMLpopulator).
    void (*fillReleaseOffers)() = nullptr;
    void (*fillRangeListOffers)() = nullptr;
    // The palettes and the code window's fields show the design being edited
    // (state::theDesign), their handlers held back (ui::ShowDesign).
    void (*showDesign)() = nullptr;
    // The windows show a document being opened, its design written already
    // (ui::showOpenedDocument): the controls' handlers run as for an edit, in
    // the order the open goes on from what they work out, and the code type is
    // loaded into the windows on the way.
    void (*showOpenedDocument)(const OpenedDocument& opened) = nullptr;
    // What the fields show now, the code window and the settings palette
    // created on first use; and the text palette's font menus' shown families,
    // the code font's then the label font's ("" for a menu with nothing
    // chosen yet, and both while the palette does not exist).
    ShownFields (*shownFields)() = nullptr;
    std::pair<std::string, std::string> (*shownFonts)() = nullptr;
    // The same fields for the prefs, from the windows that exist only.
    OpenFields (*openFields)() = nullptr;
    // The undo's half in the windows (ui/ShowUndone.cpp): the fields the
    // snapshot keeps as they read now, and the control that shows a setting the
    // undo restored, set so that its handler applies it as after the user's
    // change (false when the control cannot show the saved value and is left).
    UndoFieldTexts (*undoFieldTexts)() = nullptr;
    bool (*showUndone)(Undone what) = nullptr;
    // The palettes that exist take their snapshots, as at a close request
    // (SettingsModule::myRecordGetTwo, myRecordGetThree).
    void (*recordPalettes)() = nullptr;
    // The settings palette's height controls laid out for the code type just
    // loaded (the height steps of a code-type load: the coupon button, the code
    // window's height, the units, the height field, the recommended-height box).
    void (*heightControlsForCodeType)() = nullptr;
    // The settings palette's Data Matrix size menu: its rows, the row selected,
    // and whether the user may choose (a pair of sizes) or not (every size).
    void (*showDataMatrixSizes)(const std::vector<std::string>& rows, int64_t row, bool choosable) = nullptr;
    // The splash's status line during the start-up (the About box, created and
    // shown by its first use).
    void (*startupStatus)(const std::string& text) = nullptr;
    // The text of the warning that the prefs were replaced by the factory values.
    void (*prefsWarningText)(const std::string& text) = nullptr;
};

// Filled by ui/ at start-up; empty in a program without the windows.
inline Table table;

inline bool exists(Win w) { return table.exists != nullptr && table.exists(w); }

// The window, created on first use. Only code that runs with the windows asks
// for one; without them this is a fault of the caller.
inline fw::Window& window(Win w) {
    fw::Window* p = table.instance != nullptr ? table.instance(w) : nullptr;
    if (p == nullptr) throw std::logic_error("a window was asked for in a program without windows");
    return *p;
}

// A control of a window by its name, the window created on first use. T is the
// control's framework type (fw::TextControl for a field's text, fw::PopupMenu ...).
template <typename T>
T& control(Win w, const char* name) {
    return window(w).controlAs<T>(name);
}

}  // namespace WindowHooks
