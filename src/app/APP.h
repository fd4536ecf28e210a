#pragma once
// APP: the application object. Its properties mirror what the windows show (the
// code window's fields, the palettes' menus) for the engine, the prefs and the
// documents; its routines are the two start-up stages and the Edit menu's Undo.

#include <cstdint>
#include <string>

namespace APP {

// ---- mirrors of the windows' values -------------------------------------------
inline std::string DataField_prf;      // the code window's data field, mirrored on every change
inline std::string AddonField_prf;     // the add-on field, mirrored on every change
inline std::string ExtraText1_prf;
inline std::string ExtraText2_prf;
inline std::string GlobalIMCodedata;   // the 65 Intelligent Mail bar states
inline std::string HeightField_prf;    // the settings palette's height field
inline std::string CodeWindowTitle_prf;
inline int64_t Window2MeasUnits_prf = 0;
inline int64_t Algorithm_prf = 0;      // selected row of the check-algorithm popup
inline int64_t HeightMenu_prf = 0;     // selected row of the height menu
inline std::string MainFont_prf;       // family of the human-readable font
inline std::string LabelFont_prf;      // family of the label font

// ---- print adjustments --------------------------------------------------------
inline double BearAdj = 0.0;           // bearer bar width, millimetres
inline double BearAdjIn = 0.0;         // the same in inches
inline bool RecBearer = false;         // bearer bars take the recommended width
inline int64_t XtraQZ = 0;             // extra quiet zone in narrow bars

// ---- run state ----------------------------------------------------------------
inline int64_t VersionNumber = 1;      // QR version the pre-encoder chose last
inline bool Evacuate = false;          // the program is shut down at once
inline bool thePDF = false;            // the save in progress is a PDF export
inline bool theJPEG = false;
inline bool theTIFF = false;

// ---- start-up (Startup.cpp) ---------------------------------------------------
// Stage one: the code table and the human-readable-text table, the two palettes
// (hidden), the checksum object; then hands over to stage two.
void OpenZero();
// Stage two: start-up defaults, the code table parsed and the prefs applied, the
// current code type loaded, the palettes and the code window shown and the
// current symbol verified and drawn. The document counts as saved afterwards.
void Open2();

// ---- Edit menu (EditMenu.cpp) -------------------------------------------------
inline std::string EditUndoText = "Undo";
// The menu-enabling rule of the item: enabled unless it reads "Undo" or "Can't Undo".
bool EditUndoEnabled();
// The item's action: undoes unless nothing is recorded. Always True (handled).
bool _EditUndo_Action();

}  // namespace APP
