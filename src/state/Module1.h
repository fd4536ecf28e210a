#pragma once
// Module1: the one settings record of the program.
//
// There is no document object: the open document, the current symbol and the
// working state of the run live in these module properties, which every part
// of the program reads and writes directly. The groups follow the record's
// layout: code identity and code table, code-table row parameters, symbol
// options and dimensions, colours and extra texts, windows and flags, the
// restore/undo/add-on copies, and finally separators, prefs, verification
// scratch and the batch hand-shake.
//
// Types: Integer is int64_t, Double double, Boolean bool, String std::string,
// Color fw::Color. Tri-state options: -1 not available for the code type, 0 off, 1 on.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/color.h"
#include "resources/Adler32.h"
#include "state/Array2D.h"

namespace Module1 {

using state::Array2D;

// ---- Code identity and selection ----
inline int64_t CodeTypeNumber = 0;
inline std::string CodeTypeName;
inline int64_t SubTypeNumber = 0;
inline std::string myInfoSource;
inline std::string OldmyInfoSource;
inline int64_t TheBarCodeArrayNumber = 0;
inline int64_t CodeTypeFound = 0;
inline std::string CaptionString;
inline std::string myInfoText;
inline std::string myExtraInfo;
inline bool UseInitialRatio = false;

// ---- Code table ----
inline std::string DataPark;
inline Array2D<std::string> BCArray;   // (field, row)
inline int64_t RetCount = 0;
inline std::string LinePark;
inline int64_t GlobalDelim = 0;
inline int64_t GlobalRetCount = 0;
inline std::string HRCDataVar;

// ---- Code-table row parameters ----
inline bool CanAlterMag = false;
inline double InitialMag = 0.0;
inline bool CanAlterWNRatio = false;
inline double InitialWNRatio = 0.0;
inline bool CanAlterHeight = false;
inline bool FixedHeight = false;
inline double InitialHeight = 0.0;
inline int64_t VerifyCheckDigit = 0;
inline int64_t MaxChars = 0;
inline int64_t MinChars = 0;
inline int64_t LMIAllowed = 0;
inline std::string CheckAlgorithm;
inline std::string CharsAllowed;
// The family's line of the allowed-characters resource, read by the key filters
// of the data and add-on fields.
inline std::string BarCharsAllowed;
inline std::string theStructure;
inline int64_t SpecialCheckStart = 0;
inline int64_t SpecialCheckStop = 0;
inline int64_t MinimizeLengthAllowed = 0;
inline int64_t AddonMaxChars = 0;
inline int64_t AddonMinChars = 0;
inline double ImportBarHeight = 0.0;
inline double MinMag = 0.0;
inline double MaxMag = 0.0;
inline double MinX = 0.0;
inline double MaxX = 0.0;
inline double XatNominal = 0.0;
inline int64_t AddonSubType = 0;
inline std::string AlphaOrNum;
inline double LowerRatioLimit = 0.0;
inline double UpperRatioLimit = 0.0;
inline std::string HRCFixedFont;
inline std::string HRCCodeFont;
inline std::string MyMissingHRCFonts;

// ---- Symbol options ----
inline int64_t ShowStartStop = 0;
inline int64_t ShortGuardBars = 0;
inline int64_t ShortCentreBars = 0;
inline int64_t ShortAddon = 0;
inline int64_t ShowLabel = 0;
inline std::string LabelFont;
inline int64_t BearerBars = 0;
inline int64_t Hguages = 0;
inline int64_t LeftHGuage = 0;
inline int64_t RightHGuage = 0;
inline int64_t LMI = 0;
inline int64_t MinImizeLength = 0;
inline int64_t OverprintChecked = 0;
inline bool theHideHRC = false;
inline std::string CodeFont;
inline std::string CodeStyle;
inline std::string LabelStyle;

// ---- Dimensions ----
inline double mag = 0.0;
inline double ratio = 0.0;
inline double myheight = 0.0;
inline double MyHeightInches = 0.0;
inline double NarrowBarMM = 0.0;
inline double NarrowBarInches = 0.0;
inline std::string MagOrNarrowBarSelected;
inline bool BarHeightSelected = false;
inline std::string BarHeightPopup;
inline bool RecHeight = false;
inline std::string RecommendedHeightCheck;
inline bool Microns = false;
inline std::string MicronText;

// ---- Data options ----
inline int64_t BCLen = 0;
inline int64_t FixedLengthChecked = 0;
inline int64_t DataKind = 0;
inline int64_t VerifyMenuSelection = 0;
inline int64_t CheckDigitType = 0;
inline int64_t SpecialCheck = 0;
inline int64_t DMShapeMenuIndex = 0;

// ---- Adjustments ----
inline int64_t BarWidAdj = 0;
inline int64_t DevComp = 0;
inline double BWAInches = 0.0;
inline double DCInches = 0.0;
inline int64_t GripAmountMM = 0;
inline double GripAmountIn = 0.0;

// ---- Colours ----
inline Array2D<std::string> CMYKArray;   // (row, column): 0 kind, 1-4 C M Y K, 5 name, 6-8 R G B
inline int64_t CurrentBarColorRow = 0;
inline int64_t CurrentBGColorRow = 0;
inline fw::Color myBarColor;
inline fw::Color MyBGColor;
inline int64_t ColorListRow = 0;
inline Array2D<std::string> OldCMYKArray;
inline int64_t UpBo = 0;
inline int64_t oldColorListRow = 0;
inline int64_t OldRow = 0;
inline fw::Color BarCMYColor;
inline fw::Color BGCMYColor;
inline fw::Color BarRGBColor;
inline double MyRed = 0.0;
inline double MyGreen = 0.0;
inline double MyBlue = 0.0;
inline fw::Color OldBarCMYColor;
inline fw::Color OldBarRGBColor;
inline int64_t ChangeBlock = 0;
inline bool CancellingColors = false;
inline bool FoundMatch = false;
inline bool RemovingCol = false;

// ---- Extra texts and data import ----
inline std::string ET1String;
inline std::string ET2String;
inline std::string ET1CheckFlag = "0";
inline std::string ET2CheckFlag = "0";
inline std::string ETActiveFlag = "0";
inline bool ET1flag = false;
inline bool ET2flag = false;
inline std::string ET1Style;
inline std::string ET2Style;
inline std::string text1Font;
inline std::string text2Font;
inline double text1size = 0.0;
inline double text2size = 0.0;
inline int64_t TextOrigin1 = 0;
inline int64_t TextOrigin2 = 0;
inline double ETOff1x = 0.0, ETOff1y = 0.0, ETOff2x = 0.0, ETOff2y = 0.0;
inline double InOff1x = 0.0, InOff1y = 0.0, InOff2x = 0.0, InOff2y = 0.0;
inline bool Export1On = false;
inline int64_t From1Data = 0;
inline int64_t To1Data = 0;
inline bool Counting1Data = false;
inline bool Export2On = false;
inline int64_t From2Data = 0;
inline int64_t To2Data = 0;
inline bool Counting2Data = false;
inline bool DrawerOpen = false;
inline bool Drawer2Open = false;

// ---- Windows, palettes and focus flags ----
// The palettes themselves are Module1::Window2() and Module1::Window3()
// (ui/WindowTwo.h, ui/WindowThree.h); these are their places and the open flags.
inline int64_t Window2left = 0;
inline int64_t Window2top = 0;
inline int64_t Window3left = 0;
inline int64_t Window3top = 0;
inline int64_t TempCWHeight = 0;
inline bool CodeWindowExists = false;
inline int64_t InfoOpen = 0;
inline bool showCanvas = false;
inline bool DataFieldGotFocus = false;
inline bool AddonFieldGotFocus = false;
inline bool ExtraFieldGotFocus = false;
inline bool MagFieldGotFocus = false;
inline bool WNFieldGotFocus = false;
inline bool HeightFieldGotFocus = false;
inline bool FixedLengthFieldGotFocus = false;
inline bool BWAFieldGotFocus = false;
inline bool DevCompFieldGotFocus = false;
inline bool GripFieldGotFocus = false;
inline bool CyanEditFieldGotFocus = false;
inline bool MagentaEditFieldGotFocus = false;
inline bool YellowEditFieldGotFocus = false;
inline bool BlackEditFieldGotFocus = false;
inline bool ColorNameFieldGotFocus = false;
inline bool NotUnderLocalControl = false;
inline bool thePopupMute = false;
inline bool HasRunAlready = false;
inline int64_t portableFontTotal = 0;

// ---- Document and event flags ----
inline std::string SaveList;
inline bool HasSavedFile = false;
inline bool WindowHasTitle = false;
inline bool DetectChange = false;
inline std::string DefaultNameUsed;
inline std::string VersNo;
inline std::shared_ptr<Adler32> a32;
inline bool AppIsQuitting = false;
inline bool FileOpening = false;
inline bool SaveAsSelected = false;
inline bool SavePrintEnabled = false;
inline int64_t theWindowStat = 0;
inline bool IgnoreEvent = false;
inline bool theChanging = false;
inline bool ChangedCodeIsOpening = false;
inline bool JumptoNew2 = false;      // File > New until the selection window is prepared
inline bool BarcodeDrawn = false;    // a choice in the selection window leaves no symbol drawn for it
inline bool PrefsLoading = false;
inline int64_t CodeDrawn = 0;
inline bool OKtoCheckLengthAgain = false;
inline bool OKtoCheckAddonAgain = false;
inline int64_t beeped = 0;

// ---- Restore copies (also the undo copies of these settings) ----
inline int64_t SavedShowStartStop = 0;
inline int64_t SavedShortGuardbars = 0;
inline int64_t SavedShortCentreBars = 0;
inline int64_t SavedShortAddonbars = 0;
inline int64_t SavedMinImizeLength = 0;
inline int64_t SavedBearerBars = 0;
inline int64_t SavedShowLabel = 0;
inline int64_t SavedHguages = 0;
inline int64_t SavedLeftHGuage = 0;
inline int64_t SavedRightHGuage = 0;
inline int64_t SavedLMI = 0;
inline int64_t SavedOverprintChecked = 0;
inline std::string SavedCodeFont;
inline std::string SavedLabelFont;
inline int64_t SavedBCLen = 0;
inline int64_t SavedFixedLengthChecked = 0;
inline int64_t SavedDataKind = 0;
inline int64_t SavedVerifyMenuSelection = 0;
inline int64_t SavedBarWidAdj = 0;
inline int64_t SavedDevComp = 0;
inline double SavedBWAInches = 0.0;
inline double SavedDCInches = 0.0;
inline int64_t SavedGripAmountMM = 0;
inline double SavedGripAmountIn = 0.0;
inline double SavedMag = 0.0;
inline double SavedHeight = 0.0;
inline double SavedHeightInches = 0.0;

// ---- Undo copies ----
inline std::string SavedCodeData;
inline std::string SavedAddonData;
inline int64_t SavedBarColorRow = 0;
inline int64_t SavedBGColorRow = 0;
inline bool SavedBarHeightSelected = false;
inline std::string SavedMagOrNarrowBarSelected;
inline bool SavedMicrons = false;
inline double SavedNarrowBarMM = 0.0;
inline double SavedNarrowBarInches = 0.0;
inline double SavedRatio = 0.0;
inline bool SavedRecHeight = false;
inline int64_t SavedSpecialCheck = 0;
inline std::string SavedET1;
inline std::string SavedET2;
inline std::string SavedET1Font;
inline std::string SavedET2Font;
inline std::string SavedET1Size;
inline std::string SavedET2Size;
inline int64_t SavedET1Style = 0;
inline int64_t SavedET2Style = 0;
inline std::string SavedOff1x, SavedOff1y, SavedOff2x, SavedOff2y;
inline int64_t Orig1Undo = 0;
inline int64_t Orig2Undo = 0;
inline bool OKToRecordForUndo = false;

// ---- Add-on pass copies ----
inline int64_t PrevCodeNumber = 0;
inline std::string PrevCodeName;
inline int64_t PrevSubNumber = 0;
inline int64_t PrevVerifyCheckDigit = 0;
inline int64_t PrevShowStartStop = 0;
inline int64_t PrevShortGuardBars = 0;
inline int64_t PrevShortCentreBars = 0;
inline int64_t PrevShortAddon = 0;
inline int64_t PrevShowLabel = 0;
inline std::string PrevLabelFont;
inline int64_t PrevHGuages = 0;
inline int64_t PrevBearerBars = 0;
inline std::string PrevCheckAlgorithm;
inline std::string PrevStructure;
inline double PrevSavedHeight = 0.0;

// ---- Separators ----
inline std::string theSep;   // TAB
inline std::string theCR;    // CR

// ---- Prefs ----
inline std::string thePrefsBlock;
inline std::vector<std::string> thePrefsArray;
inline std::vector<int64_t> PrefsErrors;
inline int64_t screenerrors = 0;
inline bool PrefsFound = false;
inline bool VanillaPrefs = false;
inline std::string GlobalPrefs;
inline bool ShortNames = false;
inline bool RemoveAddon = false;
inline bool CheckUpdates = false;
inline std::vector<std::string> RecentsArray;

// ---- Verification scratch ----
inline std::string MainCodeString;
inline std::string OriginalCodeString;
inline std::string TempCodeString;
inline std::string EnteredCheck;
inline std::string VerifiedCheck;
inline std::string CheckErrorString;
inline int64_t MyBadCharCount = 0;
inline int64_t vcdlength = 0;
inline std::string vcdTestChar;
inline std::string vcdtempCharsAllowed;
inline int64_t VCDi = 0;
inline int64_t vcdDashCount = 0;
inline int64_t VCDc_i = 0;
inline int64_t VCDd_i = 0;
inline std::string VCDfree_s;
inline std::string VCDprefix_s;
inline std::string VCDwhole_s;
inline std::string VCDavCheck_s;
inline std::string VCDetac_s;
inline bool vcdUPCE = false;
inline bool vcdAIcheck_b = false;
inline Array2D<std::string> VCDerror_s{7, 9};
inline std::vector<int64_t> VCDi_local = std::vector<int64_t>(2, 0);
inline std::vector<int64_t> e_i = std::vector<int64_t>(3, 0);

// ---- Batch hand-shake (cooperative threads: plain flags suffice) ----
inline bool areWeWaitingToRunABatchThread_b = false;
inline bool areWeDoingNormalDrawing_b = false;

// ---- Routines of this record's subsystem ----

// Parses DataPark into BCArray, RetCount, GlobalDelim, GlobalRetCount and LinePark;
// an uneven field count raises the delimiter caution. Part of SETDEFAULTS.
void myParseCodeTable();
// Start-up defaults: fixed values, the code table, the prefs or the factory
// values, the colour check, the information pane and the font lists.
void SETDEFAULTS();
// Puts the colour table, code type, window places and bearer settings back to
// their factory values.
void ResetDefaults();
// Pulls windows that lie off the main screen back onto it.
void myWindowFix();
// Builds SettingsModule.theFontArray and EPSModule.theFontlist from the installed fonts.
void myMakeFontList();
// The prefs: reading step (sets PrefsFound) and applying step.
void myReadPrefs();
void myApplyPrefs();
// The factory values of the no-prefs start.
void mySetFactoryValues();
// The default code type for a local offset from GMT in hours: "UPC-A" for
// offsets of -9 to -4 hours (after truncation), else "EAN-13 Alternative".
std::string myDefaultCodeType(double gmtOffsetHours);

// True for "True" in any letter case or "1".
bool myStringBoolean(const std::string& s);

// The prefs line checks, run by the prefs reader before it takes any line over
// but lines 1 and 2. Each failing line appends its entry to PrefsErrors (its line
// number in a one-colour file; 200-209 the extra-text records); when any entry
// was recorded the report follows. True unless a failure cut the walk short.
bool ValidatePrefs();
// Line checkers: n is a line of thePrefsArray; a line the list does not reach
// fails. ValCheck: min <= value <= max. ValCheckB: also an empty line passes.
// ValCheckD: also an empty line or 0 passes. ValCheckC: a field's text, no line.
// BoolCheck: "true" or "false" in any case. ValidateC39ASCII: "%T", "%X", "%Y"
// or "%Z". ScreenCheck: kind "L", "T", "W" or "H" against the main screen.
// A value that is not a finite number passes no range.
bool ValCheck(int64_t n, double min, double max);
bool ValCheckB(int64_t n, double min, double max);
bool ValCheckC(const std::string& text, double min, double max);
bool ValCheckD(int64_t n, double min, double max);
bool BoolCheck(int64_t n);
bool ValidateC39ASCII(int64_t n);
bool ScreenCheck(const std::string& kind, int64_t n);
// The report: counts the window entries into screenerrors; with any settings
// entry it drops the prefs (PrefsFound False) and sets the warning's text; with
// window entries alone it puts the windows back to their fixed places.
bool ManagePrefsErrors();
// The number of settings entries among PrefsErrors (not window lines, not the
// extra-text diagnostics).
int64_t PrefsSettingsErrors();
// True when a checked field of extra-text record 1 or 2 failed, or the record is missing.
bool PrefsExtraTextFailed(int64_t which);
// True when a prefs file was there but could not be read as one (a folder, a
// device, unreadable, far too large); the warning then says so.
inline bool PrefsUnreadable = false;
// True when the start-up ends with the prefs warning and a clean prefs file:
// a settings line failed, or the file could not be read.
inline bool myPrefsWarningDue() { return PrefsUnreadable || PrefsSettingsErrors() > 0; }

}  // namespace Module1

// ---- Code parameters: properties the code-type load fills or reads ----
// (routines: state/CodeParams.h)
namespace Module1 {
inline double ImportCodeWidth = 0.0;   // code-table column 31, stored only
inline double ImportBarWidth = 0.0;    // code-table column 33, stored only
// True while a script (or a batch run) loads a code type: nothing may wait for
// the user then, so reports go to MissingFontsReport instead of a message box.
inline bool ScriptLoading = false;
inline std::string MissingFontsReport;
}  // namespace Module1
