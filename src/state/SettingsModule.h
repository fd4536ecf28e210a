#pragma once
// SettingsModule: module constants, start-up tables, font style names, window
// placement of the update windows, the preference-list store and two questions
// to the system (its version, a folder's write permission).

#include <cstdint>
#include <string>
#include <vector>

#include "framework/files.h"
#include "state/Array2D.h"
#include "state/Design.h"

namespace SettingsModule {

inline double thePointFac = 0.0;  // points per millimetre, 72 / 25.4
inline double theScale = 0.0;     // oversampling of the working pictures
inline std::string theSP;         // "|", separator of numbered text pieces
inline double offsetX = 0.0;
inline double offsetY = 0.0;
// The add-on row's family is a parameter of the code type's row, as its
// sub-type is: the design's (state::Design::RowParameters).
inline int64_t& AddonCodeNumber = state::theDesign.row.AddonCodeNumber;
inline std::string AddonCodeName;
inline double AddonRatio = 0.0;  // column 42 of the code table
// Style-name table: (group 1-9, entry 1-18, layer) - layer 1 the suffix, layer 2 the flag.
inline state::Array3D<std::string> theStyles{9, 18, 3};
inline bool thePlainPresent = false;
// One row per usable installed face; see myMakeFontList for the columns.
inline state::Array2D<std::string> theFontArray{0, 9};
inline int64_t theMinorOSVersion = 0;
inline bool theSDoB_b = false;
inline bool myLaunchBoolean = false;
inline std::vector<std::string> thePrefsPListKeys;
inline bool Window2Exists = false;
inline bool Window3Exists = false;

// ---- the palettes' snapshots (taken and put back by ui/WindowSnapshot.cpp) ----
// Each palette's position, setting values and control states as texts, taken at
// every close request of the palette: 49 entries for the settings palette, 208
// for the text palette (entries 206 and 207 the code and label font names).
inline std::vector<std::string> secondWindow_prf;
inline std::vector<std::string> thirdWindow_prf;

// Font style names.
void mySetStyles();
bool myClearFlags();
std::string myNameParser(const std::string& name, const std::string& mode);
std::string myStyleLookUp(int64_t family, int64_t slot);
// The same into the style table given (a batch record's own), with whether the
// family has a plain face: no window is told.
std::string myStyleLookUp(int64_t family, int64_t slot, state::Array2D<std::string>& styles, bool& plainPresent);

// Places the update result window ("DownloadWindow" or "ISBNDownloadWindow")
// below the code window's top left corner.
bool myUpDatePosition(const std::string& windowName);

// Writes the empty text under every key "%%VRX:" + index + ":" + name of
// thePrefsPListKeys into the program's preference-list store.
bool myPrefsPListSave(const std::string& mode);
// The store: a small file "VRX Preference List" in the preferences folder. It
// holds each key once; writing the empty value again does not grow it.
std::string myPrefsPListPath();

// The settings file in the preferences folder that the update check reads its
// settings from (UpdateModule::myLoadUpdateSettings), and this option too.
inline const std::string kUpdateSettingsName = "VRX Update Settings";
// The option of confirming typed UPC-A data before it is drawn
// (state::theSettings.switches.theDunmereStatus). The prefs file has a fixed
// layout that other code counts on, so the option is kept beside the update
// settings, in the preferences folder's "VRX Update Settings", as the line
// "Confirm UPC-A Data: On" (or Off). No line, or no file, is off.
inline const std::string kConfirmUPCAKey = "Confirm UPC-A Data";
// Sets the option from the file; a value that is neither On nor Off leaves it off.
void myLoadConfirmUPCA();
// Writes the option's line into the file, keeping every other line as it was.
// False, with a message, when the file cannot be written (the option still
// holds for this run).
bool mySaveConfirmUPCA();

// The system's minor version; on this system a fixed 15, which keeps PDF export on.
bool myGetOSVersion();
// Whether the running user may write into the folder (the system's own answer).
bool IsPermitted(const fw::FolderItem& folder);
bool IsPermitted(const std::string& folderPath);
// The judgement by mode bits alone: the first octal digit must be 3, 6 or 7.
bool IsPermittedMode(int64_t permissions);

}  // namespace SettingsModule
