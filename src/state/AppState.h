#pragma once
// APP's program-wide values that the areas below the application object read
// and write: the names the windows use for the design's fields (references into
// state::theDesign and state::theSettings, no values of their own), the
// document's title, the program's run state and its version. The application
// object's routines are app/APP.h's.

#include <cstdint>
#include <string>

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
inline bool Evacuate = false;    // the program is shut down at once
inline bool theNewStat = false;  // File > New asked for a new document; the next code-type choice starts it
// Set by main() for a start with windows: the code window is the only document
// window and carries the menu bar, so once it closes for good (not put away for
// a new document, not closed by a script) the program ends, as a desktop program
// does when its last window closes.
inline bool QuitWithLastDocument = false;
// The program's version: the About box shows the three numbers, documents,
// the prefs and the error log carry the long text (Module1.VersNo).
inline constexpr int64_t MajorVersion = 4, MinorVersion = 8, BugVersion = 0;
inline const std::string LongVersion = "4.8.0";
inline bool theLaunchComplete = false;  // the start-up has been run (not diverted to the debug window)

}  // namespace APP
