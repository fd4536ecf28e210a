#pragma once
// APP: the application object. Its properties mirror what the windows show (the
// code window's fields, the palettes' menus) for the engine, the prefs and the
// documents; its routines are the two start-up stages and the Edit menu's Undo.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "framework/files.h"
#include "render/makers/CouponText.h"
#include "state/Design.h"

namespace APP {

// ---- mirrors of the windows' values -------------------------------------------
inline std::string& DataField_prf = state::theDesign.shown.DataField_prf;
inline std::string& AddonField_prf = state::theDesign.shown.AddonField_prf;
inline std::string& ExtraText1_prf = state::theDesign.shown.ExtraText1_prf;
inline std::string& ExtraText2_prf = state::theDesign.shown.ExtraText2_prf;
inline std::string& HeightField_prf = state::theDesign.shown.HeightField_prf;
inline std::string CodeWindowTitle_prf;
// The code window's frame as it was last opened, moved or resized (screen pixels).
inline int64_t& CodeWindowLeft_prf = state::theSettings.windows.CodeWindowLeft_prf;
inline int64_t& CodeWindowTop_prf = state::theSettings.windows.CodeWindowTop_prf;
inline int64_t& CodeWindowWidth_prf = state::theSettings.windows.CodeWindowWidth_prf;
inline int64_t& CodeWindowHeight_prf = state::theSettings.windows.CodeWindowHeight_prf;
inline int64_t& Window2MeasUnits_prf = state::theDesign.shown.Window2MeasUnits_prf;
inline int64_t& Algorithm_prf = state::theDesign.shown.Algorithm_prf;
// Read once: the fixed-length box sets it, and the code window's next Draw-button
// check clears it and leaves the Save button as it is (the box changes which
// data may be drawn, not the symbol already drawn).
inline bool FixedLenSpecial = false;
inline int64_t& HeightMenu_prf = state::theDesign.shown.HeightMenu_prf;
inline std::string& MainFont_prf = state::theDesign.shown.MainFont_prf;
inline std::string& LabelFont_prf = state::theDesign.shown.LabelFont_prf;

// ---- print adjustments --------------------------------------------------------
inline double& BearAdj = state::theDesign.options.BearAdj;
inline double& BearAdjIn = state::theDesign.options.BearAdjIn;
inline bool& RecBearer = state::theDesign.options.RecBearer;
inline int64_t& XtraQZ = state::theDesign.options.XtraQZ;

// ---- run state ----------------------------------------------------------------
inline bool Evacuate = false;          // the program is shut down at once
inline bool theNewStat = false;        // File > New asked for a new document; the next code-type choice starts it
// Set by main() for a start with windows: the code window is the only document
// window and carries the menu bar, so once it closes for good (not put away for
// a new document, not closed by a script) the program ends, as a desktop program
// does when its last window closes.
inline bool QuitWithLastDocument = false;
// The program's version: the About box shows the three numbers, documents,
// the prefs and the error log carry the long text (Module1.VersNo).
inline constexpr int64_t MajorVersion = 4, MinorVersion = 8, BugVersion = 0;
inline const std::string LongVersion = "4.8.0";
inline bool theLaunchComplete = false; // the start-up has been run (not diverted to the debug window)

// ---- start-up (Startup.cpp) ---------------------------------------------------
// Stage one: the code table and the human-readable-text table, the two palettes
// (hidden), the checksum object; then hands over to stage two.
void OpenZero();
// Stage two: start-up defaults, the code table parsed and the prefs applied, the
// current code type loaded, the palettes and the code window shown and the
// current symbol verified and drawn. The document counts as saved afterwards.
void Open2();

// ---- start-up checks and debug switches (StartupChecks.cpp) ---------------------
// The first damage found in the tables the program cannot run without (code
// table, human-readable-text table, bar pattern tables, the EPS writer's
// PostScript pieces), as the message the user sees; empty when all are sound.
std::string myStartupTablesProblem();
// Presets the debug switches from "DebugState.txt" in the preferences folder:
// every field (split at ",") that is exactly a numeral from 1 to 30 sets that
// switch. True unless a failure was reported.
bool myOpenZero();
// Where the switch file is looked up.
fw::FolderItem myDebugStateFile();

// ---- Edit menu (EditMenu.cpp) -------------------------------------------------
inline std::string EditUndoText = "Undo";
// The menu-enabling rule of the item: enabled unless it reads "Undo" or "Can't Undo".
bool EditUndoEnabled();
// The item's action: undoes unless nothing is recorded. Always True (handled).
bool _EditUndo_Action();

}  // namespace APP

// The application object's routines for documents and preferences: the prefs
// writer and error log, the recent-files list and its submenu, opening documents
// (File > Open, Open Recent, the command line and files handed over by the
// desktop), the Save, Save As and PDF commands, custom formats and the coupon's
// human-readable text.

#include <cstdint>
#include <optional>
#include <vector>
#include <string>

#include "framework/files.h"

namespace APP {

// ---- prefs file and error log ----
// which "Prefs": writes "VRX4.8 Prefs" in the preferences folder (only while the
// code window exists). which "Exception": writes the error log "Error Log <stamp>"
// with `action` (the location), `place` (the routine) and `caller` (the call
// stack) over the settings. Other modes build the lines and write nothing.
void SavePrefs(const std::string& which, const std::string& caller, const std::string& place,
               const std::string& action);
// The extra-text records as saved: the stored record with the rotation appended
// as field 11 and the palette's text in field 3.
std::string ETStringSaver();
std::string ETString2Saver();
// The text without its carriage returns.
std::string RemCR(const std::string& text);
// The settings as the prefs file holds them, line 1 first (element 0 empty).
std::vector<std::string> myPrefsLines();
// The last prefs write failed (the message has been shown once this run).
inline bool thePrefsWriteFailed = false;
// The folder the error log goes to (the preferences folder).
fw::FolderItem myErrorLogFolder();

// ---- recent files ----
bool ReadRecents();
// `path` becomes the newest entry; the list keeps ten, the file and the submenu follow.
bool ManageRecents(const std::string& path);
void ConstructOpenRecents(const std::string& entries);
void RemoveOpenRecents();
int64_t NumberOfOpenRecentItems();
bool InsertOpenRecent(const std::string& text);
// The file of list entry `index`, or nullopt when the entry cannot name a file.
std::optional<fw::FolderItem> GetOpenRecentFile(int64_t index);
bool _OpenRecentSub_Action(int64_t index);
// "VRX4RecentFiles.plist" in the preferences folder.
fw::FolderItem myRecentsFile();

// ---- opening ----
bool _FileOpen_Action();
// The open procedure: the preset file or the open dialog, the checks, the restore.
void MfileOpen(bool noWindow);
// A file handed over by the desktop, a drop or the command line.
void Event_OpenDocument(const fw::FolderItem& item);
// Finishes a handed-over document that waited behind the unsaved-changes caution.
void RetItem();
// Appends the item to filesIncoming; True when it is the list's only entry.
bool myHandleIncoming(const fw::FolderItem& item);
inline std::vector<fw::FolderItem> filesIncoming;
inline bool theNoOpen = true;
inline fw::FolderItem RetainedItem;
// The settings block of a document's text, cut as the openers cut it (the closing
// checksum line dropped when there is one).
std::string mySettingsBlock(const std::string& text);
// The document file type of the open dialog.
inline const char* const kDocumentFileType = "VRX4 EPS (*.EPS)";

// The handlers of File > Open, Open Recent, Save, Save As and PDF.
void myInstallDocumentMenuHandlers();

// ---- saving ----
bool _FileSave_Action();
bool _FileSaveas_Action();
bool _FilePDF_Action();

// ---- custom formats ----
bool myGetCustomFormats();
inline std::string AddCodeDat;
inline std::string AddHRCDat;

}  // namespace APP

// The application's menu bar: File, Edit, Settings, Templates and Help, one bar
// for every window. Items are known by name; the item named N is answered by the
// handler registered under N (fw::app().MenuHandlers), after the focused
// control's and the front window's own. Which items can be chosen is decided
// again at every refresh by one enabling pass.
namespace fw {
class MenuItem;
}  // namespace fw

namespace APP {


// ---- the bar (MenuBar.cpp) -------------------------------------------------------
// Builds the five menus into the application's menu bar (replacing what it held).
void buildMenuBar();
// A further element of an item array, after the array's existing elements.
fw::MenuItem& newTemplatesName();
fw::MenuItem& newOpenRecentSub();
// Registers the application's handlers of the items this module answers.
void installMenuHandlers();

// ---- enabling (MenuEnabling.cpp) -------------------------------------------------
inline int64_t theDelCounter = 0;     // enabling passes run
inline int64_t theLoggedStatus = 0;   // menu lock: 0 unlocked, -1 locked
// Enabled states of each menu's direct children when the lock was taken.
inline std::vector<bool> theMenuFile, theMenuEdit, theMenuSetting, theMenuTemplates, theMenuHelp;
// One enabling pass over the whole bar.
void Event_EnableMenuItems();
// Records the menus' enabled states for the lock.
void myLogMenuStatus();
// The lock the unsaved-changes caution holds while it is open.
void lockMenus();
void unlockMenus();

// ---- the File, Settings, Help and Edit actions (MenuActions.cpp) -----------------
// File > New: after the unsaved-changes question, the selection window for the
// new document's code type (CodeTypeMenu.cpp).
bool _FileNew_Action();
// The new-document step: the palettes hidden, the selection window shown and
// prepared (Noo2, the name the failure guard reports).
void ShowSelectionForNewDocument();
// The Code Type item (of every window): the selection window for another code type.
bool _CodeTypeMenuItem_Action();
void installCodeTypeMenuHandlers(std::map<std::string, std::function<bool(int)>>& handlers);
bool _FileClose_Action();
bool _FileQuit_Action();
bool _TemplatesName_Action(int64_t index);
bool _HelpVRX4_Action();
bool _EditSelectAll_Action();
bool _EditPaste_Action();
bool _EditCut_Action();
bool _EditCopy_Action();
bool _EditClear_Action();
// The Settings items from Dimensions to Extra Text 2: the palette and its tab.
bool showPaletteTab(const std::string& item);

// ---- the dialogs of the File, Settings and Help menus (DialogCommands.cpp) --------
// File > Export > JPG and TIF: the export settings dialog, which runs the export.
bool _FileJPEG_Action();
bool _FileTIFF_Action();
// The About box, centred on the main screen over the code window.
bool _AboutMenuItem_Action();
// The tool windows that the About box and the Preferences put away while they
// are up, and show again when they go: the palettes, an open batch window and
// the Code 128 keyboard of "Code 128 Subset A".
void myHideToolWindows();
// Settings > Preferences.
bool _SettingsPreferences_Action();
void myShowToolWindows();

}  // namespace APP
