#pragma once
// The session record: what the program keeps while it runs that is neither the
// design (state::theDesign) nor the program's settings (state::theSettings).
// One value; the names the code has always used (Module1::NotUnderLocalControl,
// Module1::DataFieldGotFocus, Module1::ColorListRow, Module1::myInfoSource ...)
// are references into it.

#include <cstdint>
#include <string>

#include "framework/color.h"
#include "state/Array2D.h"

namespace state {

struct Session {
    // The windows' own state: the import drawers open, the code window made,
    // the preview canvas on show, the field that last took the focus, a
    // control set by code rather than by the user (NotUnderLocalControl: its
    // handler stays out), a popup's change muted, the start-up's first run.
    struct Windows {
        bool DrawerOpen = false;
        bool Drawer2Open = false;
        bool CodeWindowExists = false;
        bool showCanvas = false;
        bool DataFieldGotFocus = false;
        bool AddonFieldGotFocus = false;
        bool ExtraFieldGotFocus = false;
        bool MagFieldGotFocus = false;
        bool WNFieldGotFocus = false;
        bool HeightFieldGotFocus = false;
        bool FixedLengthFieldGotFocus = false;
        bool BWAFieldGotFocus = false;
        bool DevCompFieldGotFocus = false;
        bool GripFieldGotFocus = false;
        bool CyanEditFieldGotFocus = false;
        bool MagentaEditFieldGotFocus = false;
        bool YellowEditFieldGotFocus = false;
        bool BlackEditFieldGotFocus = false;
        bool ColorNameFieldGotFocus = false;
        bool NotUnderLocalControl = false;
        bool thePopupMute = false;
        bool HasRunAlready = false;
        int64_t portableFontTotal = 0;  // the last row of the text palette's font menus
    } windows;
    // The document's standing and the events' flags: its settings text kept
    // for the next save, saved or changed, titled, the name a save offers,
    // quitting, opening, Save As chosen, Save and Print enabled, a change
    // detected or held back, File > New under way, the symbol drawn, the prefs
    // being read, the length messages due once a drawing cycle, the beep given.
    struct Document {
        std::string SaveList;
        bool HasSavedFile = false;
        bool WindowHasTitle = false;
        bool DetectChange = false;
        std::string DefaultNameUsed;
        bool AppIsQuitting = false;
        bool FileOpening = false;
        bool SaveAsSelected = false;
        bool SavePrintEnabled = false;
        int64_t theWindowStat = 0;
        bool IgnoreEvent = false;
        bool theChanging = false;
        bool ChangedCodeIsOpening = false;
        bool JumptoNew2 = false;    // File > New until the selection window is prepared
        bool BarcodeDrawn = false;  // a choice in the selection window leaves no symbol drawn for it
        bool PrefsLoading = false;
        int64_t CodeDrawn = 0;
        bool OKtoCheckLengthAgain = false;
        bool OKtoCheckAddonAgain = false;
        int64_t beeped = 0;
    } document;
    // The colour window's own state: the row of the colour list in hand, the
    // table and row as the window opened (Cancel puts them back), the colours
    // before the edit, the channels being typed, a change of its own fields
    // held back, a cancel, a colour removed or a name matched under way.
    struct ColourEditor {
        int64_t ColorListRow = 0;
        state::Array2D<std::string> OldCMYKArray;
        int64_t UpBo = 0;
        int64_t oldColorListRow = 0;
        int64_t OldRow = 0;
        double MyRed = 0.0;
        double MyGreen = 0.0;
        double MyBlue = 0.0;
        fw::Color OldBarCMYColor;
        fw::Color OldBarRGBColor;
        int64_t ChangeBlock = 0;
        bool CancellingColors = false;
        bool FoundMatch = false;
        bool RemovingCol = false;
    } colours;
    // The code-type load's hand-over: the row to load (myInfoSource) and the
    // one before a choice, whether it was found, what it puts in the
    // selection window's caption and information pane, whether the row's own
    // starting ratio is taken, the human-readable fonts it misses, a load that
    // nothing may wait for (a script's or a batch's) and its fonts report.
    struct CodeLoad {
        std::string myInfoSource;
        std::string OldmyInfoSource;
        int64_t CodeTypeFound = 0;
        std::string CaptionString;
        std::string myInfoText;
        std::string myExtraInfo;
        bool UseInitialRatio = false;
        std::string MyMissingHRCFonts;
        bool ScriptLoading = false;
        std::string MissingFontsReport;
    } codeLoad;
};

inline Session theSession;

}  // namespace state
