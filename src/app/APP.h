#pragma once
// APP: the application object: the two start-up stages, the menu bar and its
// commands, File > Open and Save. It stands above every other area, and none of
// them includes this header. What they share with it lives in their own
// headers, which this one includes for app's own files: the design's mirrors,
// the run state and the version (state/AppState.h), the prefs writer, the
// recent files, the custom formats, the Undo item's text, the opening's shared
// values and the menu's item arrays (document/), the menu lock and the tool
// windows (ui/MenuLock.h, ui/ToolWindows.h). What they start of it (the open
// procedure, the start-up) they reach through state/AppHooks.h.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "framework/files.h"
#include "render/makers/CouponText.h"
#include "state/AppState.h"
#include "ui/MenuLock.h"
#include "ui/ToolWindows.h"
#include "state/Design.h"

namespace APP {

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

// ---- the program's end (OutsideEnds.cpp) -------------------------------------
// Every way of ending the program ends it as its Quit does, once what is under
// way is done: the quit from inside once its questions are answered (File >
// Quit, the close of the last document window, a script's quit), SIGTERM,
// SIGHUP, SIGINT and the session's logout.
struct Ending {
    bool decided = false;      // the program's end is under way
    bool fromOutside = false;  // a signal or the logout: nobody was asked anything
    int signal = 0;            // the signal that ends it; 0 for any other end
    // When the end first found nothing under way below the event loop.
    std::chrono::steady_clock::time_point atRest{};
};
inline Ending theEnding;
// Installs the ends: the quit from inside (fw::endProgram) and the signals and
// the session's logout, which end the program without asking (an unsaved
// design is kept in the prefs untitled); the session's request to commit its
// data writes the prefs. main() calls it once the application object exists.
void watchEnds();
// The same end for an exit() called inside a library (Qt's when the display
// goes), done in the exit handlers: main() calls it once the start-up is over,
// before the event loop runs.
void watchExitFromInside();
// The quit's first steps in the program's end, before the prefs are written:
// no window asks anything any more (Evacuate); from outside, an unsaved design
// is named "untitled". Nothing in a quit that is no end (a test's, one the
// start-up makes before the end is watched).
void myEndSteps();
// main()'s last step, given the event loop's status: a program ended by a
// signal ends by that signal, raised again; otherwise the status.
int EndOfRun(int status);

// ---- Edit menu (EditMenu.cpp) -------------------------------------------------
// The menu-enabling rule of the item: enabled unless it reads "Undo" or "Can't Undo".
bool EditUndoEnabled();
// The item's action: undoes unless nothing is recorded. Always True (handled).
bool _EditUndo_Action();

}  // namespace APP

// The application object's routines for documents: opening them (File > Open,
// Open Recent, the command line and files handed over by the desktop) and the
// Save, Save As and PDF commands.

#include <cstdint>
#include <optional>
#include <vector>
#include <string>

#include "document/CustomFormats.h"
#include "document/MenuArrays.h"
#include "document/Opening.h"
#include "document/PrefsWriter.h"
#include "document/RecentFiles.h"
#include "document/Undo.h"
#include "framework/files.h"

namespace APP {

// ---- Open Recent ----
bool _OpenRecentSub_Action(int64_t index);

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

// The handlers of File > Open, Open Recent, Save, Save As and PDF.
void myInstallDocumentMenuHandlers();

// ---- saving ----
bool _FileSave_Action();
bool _FileSaveas_Action();
bool _FilePDF_Action();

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
// Registers the application's handlers of the items this module answers.
void installMenuHandlers();

// ---- enabling (MenuEnabling.cpp) -------------------------------------------------
inline int64_t theDelCounter = 0;  // enabling passes run
// One enabling pass over the whole bar; the menu lock (ui/MenuLock.h) ends it.
void Event_EnableMenuItems();

// ---- the File, Settings, Help and Edit actions (MenuActions.cpp) -----------------
// File > New: after the unsaved-changes question, the selection window for the
// new document's code type (CodeTypeMenu.cpp).
bool _FileNew_Action();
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
// Settings > Preferences.
bool _SettingsPreferences_Action();

}  // namespace APP
