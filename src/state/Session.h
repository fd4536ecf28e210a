#pragma once
// The session record: what the program keeps while it runs that is neither the
// design (state::theDesign) nor the program's settings (state::theSettings).
// One value; the names the code has always used (Module1::NotUnderLocalControl,
// Module1::DataFieldGotFocus, Module1::ColorListRow, Module1::myInfoSource ...)
// are references into it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/color.h"
#include "resources/Adler32.h"
#include "state/Array2D.h"

namespace state {

// A font's Style menu as the user saw it (its rows, the row chosen, on or off),
// its "Style" label, and the style code in the font's column of the face table:
// an undo of the font choice puts them back as they were.
struct StyleMenuShown {
    std::vector<std::string> rows;
    int64_t row = -1;
    bool enabled = false;
    bool labelEnabled = false;
    std::string code;
};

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
        // The field that took the focus last and its text then: left with that
        // text, it was only looked into, and what it shows is the design's own.
        const void* fieldAtFocus = nullptr;
        std::string textAtFocus;
        bool thePopupMute = false;
        bool HasRunAlready = false;
        int64_t portableFontTotal = 0;  // the last row of the text palette's font menus
    } windows;
    // The document's standing and the events' flags: its settings text kept
    // for the next save, saved or changed, titled, the name a save offers,
    // quitting, opening, Save As chosen, Save and Print enabled, a change
    // detected or held back, File > New under way, the symbol drawn, the prefs
    // being read, the length messages due once a drawing cycle, the beep given,
    // a batch waiting to run (the interactive pass then draws nothing).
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
    // The edit Undo puts back: the data, colours, dimensions and extra texts as
    // they were before it, the origin buttons then on, and whether a gesture
    // may still record.
    struct Undo {
        std::string SavedCodeData;
        std::string SavedAddonData;
        int64_t SavedBarColorRow = 0;
        int64_t SavedBGColorRow = 0;
        bool SavedBarHeightSelected = false;
        std::string SavedMagOrNarrowBarSelected;
        bool SavedMicrons = false;
        double SavedNarrowBarMM = 0.0;
        double SavedNarrowBarInches = 0.0;
        double SavedRatio = 0.0;
        bool SavedRecHeight = false;
        int64_t SavedSpecialCheck = 0;
        std::string SavedET1;
        std::string SavedET2;
        std::string SavedET1Font;
        std::string SavedET2Font;
        std::string SavedET1Size;
        std::string SavedET2Size;
        int64_t SavedET1Style = 0;
        int64_t SavedET2Style = 0;
        std::string SavedOff1x;
        std::string SavedOff1y;
        std::string SavedOff2x;
        std::string SavedOff2y;
        int64_t Orig1Undo = 0;
        int64_t Orig2Undo = 0;
        // The Style menus of the code font, the label font and the two extra texts.
        StyleMenuShown SavedCodeStyleMenu;
        StyleMenuShown SavedLabelStyleMenu;
        StyleMenuShown SavedET1StyleMenu;
        StyleMenuShown SavedET2StyleMenu;
        bool OKToRecordForUndo = false;
    } undo;
    // The prefs as the start-up read them (the text also as a save last wrote
    // it, or the error log's entry): the file's text and lines, what
    // their check found (the failing lines, the settings brought within their
    // limits, the window places off the screen), whether prefs were found and
    // used or the factory values taken, the warning's text, a file there but
    // not readable.
    struct Prefs {
        std::string thePrefsBlock;
        std::vector<std::string> thePrefsArray;
        std::vector<int64_t> PrefsErrors;
        std::vector<std::string> PrefsBrought;
        int64_t screenerrors = 0;
        bool PrefsFound = false;
        bool VanillaPrefs = false;
        std::string GlobalPrefs;
        bool PrefsUnreadable = false;
    } prefs;
    // What the start-up reads once and keeps: the code table as read and
    // parsed into its fields and rows (its delimiters counted), the
    // human-readable table, the program's version, the checksum the prefs
    // carry, the separators the tables use.
    struct Tables {
        std::string DataPark;
        state::Array2D<std::string> BCArray;  // (field, row)
        int64_t RetCount = 0;
        std::string LinePark;
        int64_t GlobalDelim = 0;
        int64_t GlobalRetCount = 0;
        std::string HRCDataVar;
        std::string VersNo;
        std::shared_ptr<Adler32> a32;
        std::string theSep;  // TAB
        std::string theCR;   // CR
    } tables;
};

inline Session theSession;

}  // namespace state
