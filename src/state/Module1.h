#pragma once
// Module1: the names the program has always given its state.
//
// Each name is a reference into one of the records and holds no value of its
// own: the design (state::theDesign, state/Design.h), the program's settings
// (state::theSettings), the session (state::theSession, state/Session.h) and
// what the verification leaves behind (state::theVerification,
// state/Verification.h). The groups follow the old record's layout: code
// identity and code table, code-table row parameters, symbol options and
// dimensions, colours and extra texts, windows and flags, the restore/undo/
// add-on copies, and finally separators, prefs, verification scratch and the
// batch hand-shake.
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
#include "state/Design.h"
#include "state/DesignLimits.h"
#include "state/Session.h"
#include "state/Families.h"
#include "state/Verification.h"

namespace Module1 {

using state::Array2D;

// ---- Code identity and selection ----
inline int64_t& CodeTypeNumber = state::theDesign.code.CodeTypeNumber;
inline std::string& CodeTypeName = state::theDesign.code.CodeTypeName;
inline int64_t& SubTypeNumber = state::theDesign.code.SubTypeNumber;
inline std::string& myInfoSource = state::theSession.codeLoad.myInfoSource;
inline std::string& OldmyInfoSource = state::theSession.codeLoad.OldmyInfoSource;
inline int64_t& TheBarCodeArrayNumber = state::theDesign.code.TheBarCodeArrayNumber;
inline int64_t& CodeTypeFound = state::theSession.codeLoad.CodeTypeFound;
inline std::string& CaptionString = state::theSession.codeLoad.CaptionString;
inline std::string& myInfoText = state::theSession.codeLoad.myInfoText;
inline std::string& myExtraInfo = state::theSession.codeLoad.myExtraInfo;
inline bool& UseInitialRatio = state::theSession.codeLoad.UseInitialRatio;

// ---- Code table ----
inline std::string& DataPark = state::theSession.tables.DataPark;
inline Array2D<std::string>& BCArray = state::theSession.tables.BCArray;  // (field, row)
inline int64_t& RetCount = state::theSession.tables.RetCount;
inline std::string& LinePark = state::theSession.tables.LinePark;
inline int64_t& GlobalDelim = state::theSession.tables.GlobalDelim;
inline int64_t& GlobalRetCount = state::theSession.tables.GlobalRetCount;
inline std::string& HRCDataVar = state::theSession.tables.HRCDataVar;

// ---- Code-table row parameters ----
inline bool& CanAlterMag = state::theDesign.row.CanAlterMag;
inline double& InitialMag = state::theDesign.row.InitialMag;
inline bool& CanAlterWNRatio = state::theDesign.row.CanAlterWNRatio;
inline double& InitialWNRatio = state::theDesign.row.InitialWNRatio;
inline bool& CanAlterHeight = state::theDesign.row.CanAlterHeight;
inline bool& FixedHeight = state::theDesign.row.FixedHeight;
inline double& InitialHeight = state::theDesign.row.InitialHeight;
inline int64_t& VerifyCheckDigit = state::theDesign.row.VerifyCheckDigit;
inline int64_t& MaxChars = state::theDesign.row.MaxChars;
inline int64_t& MinChars = state::theDesign.row.MinChars;
inline int64_t& LMIAllowed = state::theDesign.row.LMIAllowed;
inline std::string& CheckAlgorithm = state::theDesign.row.CheckAlgorithm;
inline std::string& CharsAllowed = state::theDesign.row.CharsAllowed;
// The family's line of the allowed-characters resource, read by the key filters
// of the data and add-on fields.
inline std::string& BarCharsAllowed = state::theDesign.row.BarCharsAllowed;
inline std::string& theStructure = state::theDesign.row.theStructure;
inline int64_t& SpecialCheckStart = state::theDesign.row.SpecialCheckStart;
inline int64_t& SpecialCheckStop = state::theDesign.row.SpecialCheckStop;
inline int64_t& MinimizeLengthAllowed = state::theDesign.row.MinimizeLengthAllowed;
inline int64_t& AddonMaxChars = state::theDesign.row.AddonMaxChars;
inline int64_t& AddonMinChars = state::theDesign.row.AddonMinChars;
inline double& ImportBarHeight = state::theDesign.row.ImportBarHeight;
inline double& MinMag = state::theDesign.row.MinMag;
inline double& MaxMag = state::theDesign.row.MaxMag;
inline double& MinX = state::theDesign.row.MinX;
inline double& MaxX = state::theDesign.row.MaxX;
inline double& XatNominal = state::theDesign.row.XatNominal;
// The sizes the current code type takes, within what the next start reads back.
inline limits::SizeLimits sizeLimits() {
    return limits::sizeLimits(family::of(CodeTypeNumber).matrixSized, MinMag, MaxMag, MinX, MaxX, XatNominal);
}
inline int64_t& AddonSubType = state::theDesign.row.AddonSubType;
inline std::string& AlphaOrNum = state::theDesign.row.AlphaOrNum;
inline double& LowerRatioLimit = state::theDesign.row.LowerRatioLimit;
inline double& UpperRatioLimit = state::theDesign.row.UpperRatioLimit;
inline std::string& HRCFixedFont = state::theDesign.row.HRCFixedFont;
inline std::string& HRCCodeFont = state::theDesign.row.HRCCodeFont;
inline std::string& MyMissingHRCFonts = state::theSession.codeLoad.MyMissingHRCFonts;

// ---- Symbol options ----
inline int64_t& ShowStartStop = state::theDesign.options.ShowStartStop;
inline int64_t& ShortGuardBars = state::theDesign.options.ShortGuardBars;
inline int64_t& ShortCentreBars = state::theDesign.options.ShortCentreBars;
inline int64_t& ShortAddon = state::theDesign.options.ShortAddon;
inline int64_t& ShowLabel = state::theDesign.options.ShowLabel;
inline std::string& LabelFont = state::theDesign.options.LabelFont;
inline int64_t& BearerBars = state::theDesign.options.BearerBars;
inline int64_t& Hguages = state::theDesign.options.Hguages;
inline int64_t& LeftHGuage = state::theDesign.options.LeftHGuage;
inline int64_t& RightHGuage = state::theDesign.options.RightHGuage;
inline int64_t& LMI = state::theDesign.options.LMI;
inline int64_t& MinImizeLength = state::theDesign.options.MinImizeLength;
inline int64_t& OverprintChecked = state::theDesign.options.OverprintChecked;
inline bool& theHideHRC = state::theDesign.options.theHideHRC;
inline std::string& CodeFont = state::theDesign.options.CodeFont;
inline std::string& CodeStyle = state::theDesign.options.CodeStyle;
inline std::string& LabelStyle = state::theDesign.options.LabelStyle;

// ---- Dimensions ----
inline double& mag = state::theDesign.size.mag;
inline double& ratio = state::theDesign.size.ratio;
inline double& myheight = state::theDesign.size.myheight;
inline double& MyHeightInches = state::theDesign.size.MyHeightInches;
inline double& NarrowBarMM = state::theDesign.size.NarrowBarMM;
inline double& NarrowBarInches = state::theDesign.size.NarrowBarInches;
inline std::string& MagOrNarrowBarSelected = state::theDesign.size.MagOrNarrowBarSelected;
inline bool& BarHeightSelected = state::theDesign.size.BarHeightSelected;
inline std::string& BarHeightPopup = state::theDesign.size.BarHeightPopup;
inline bool& RecHeight = state::theDesign.size.RecHeight;
inline std::string& RecommendedHeightCheck = state::theDesign.size.RecommendedHeightCheck;
inline bool& Microns = state::theDesign.size.Microns;
inline std::string& MicronText = state::theDesign.size.MicronText;

// ---- Data options ----
inline int64_t& BCLen = state::theDesign.dataOptions.BCLen;
inline int64_t& FixedLengthChecked = state::theDesign.dataOptions.FixedLengthChecked;
inline int64_t& DataKind = state::theDesign.dataOptions.DataKind;
inline int64_t& VerifyMenuSelection = state::theDesign.dataOptions.VerifyMenuSelection;
inline int64_t& CheckDigitType = state::theDesign.dataOptions.CheckDigitType;
inline int64_t& SpecialCheck = state::theDesign.dataOptions.SpecialCheck;
inline int64_t& DMShapeMenuIndex = state::theDesign.dataOptions.DMShapeMenuIndex;

// ---- Adjustments ----
inline int64_t& BarWidAdj = state::theDesign.adjust.BarWidAdj;
inline int64_t& DevComp = state::theDesign.adjust.DevComp;
inline double& BWAInches = state::theDesign.adjust.BWAInches;
inline double& DCInches = state::theDesign.adjust.DCInches;
inline int64_t& GripAmountMM = state::theDesign.adjust.GripAmountMM;
inline double& GripAmountIn = state::theDesign.adjust.GripAmountIn;

// ---- Colours ----
inline state::Array2D<std::string>& CMYKArray = state::theDesign.colours.CMYKArray;
inline int64_t& CurrentBarColorRow = state::theDesign.colours.CurrentBarColorRow;
inline int64_t& CurrentBGColorRow = state::theDesign.colours.CurrentBGColorRow;
inline fw::Color& myBarColor = state::theDesign.colours.myBarColor;
inline fw::Color& MyBGColor = state::theDesign.colours.MyBGColor;
inline int64_t& ColorListRow = state::theSession.colours.ColorListRow;
inline Array2D<std::string>& OldCMYKArray = state::theSession.colours.OldCMYKArray;
inline int64_t& UpBo = state::theSession.colours.UpBo;
inline int64_t& oldColorListRow = state::theSession.colours.oldColorListRow;
inline int64_t& OldRow = state::theSession.colours.OldRow;
inline fw::Color& BarCMYColor = state::theDesign.colours.BarCMYColor;
inline fw::Color& BGCMYColor = state::theDesign.colours.BGCMYColor;
inline fw::Color& BarRGBColor = state::theDesign.colours.BarRGBColor;
inline double& MyRed = state::theSession.colours.MyRed;
inline double& MyGreen = state::theSession.colours.MyGreen;
inline double& MyBlue = state::theSession.colours.MyBlue;
inline fw::Color& OldBarCMYColor = state::theSession.colours.OldBarCMYColor;
inline fw::Color& OldBarRGBColor = state::theSession.colours.OldBarRGBColor;
inline int64_t& ChangeBlock = state::theSession.colours.ChangeBlock;
inline bool& CancellingColors = state::theSession.colours.CancellingColors;
inline bool& FoundMatch = state::theSession.colours.FoundMatch;
inline bool& RemovingCol = state::theSession.colours.RemovingCol;

// ---- Extra texts and data import ----
inline std::string& ET1String = state::theDesign.texts.ET1String;
inline std::string& ET2String = state::theDesign.texts.ET2String;
inline std::string& ET1CheckFlag = state::theDesign.texts.ET1CheckFlag;
inline std::string& ET2CheckFlag = state::theDesign.texts.ET2CheckFlag;
inline std::string& ETActiveFlag = state::theDesign.texts.ETActiveFlag;
inline bool& ET1flag = state::theDesign.texts.ET1flag;
inline bool& ET2flag = state::theDesign.texts.ET2flag;
inline std::string& ET1Style = state::theDesign.texts.ET1Style;
inline std::string& ET2Style = state::theDesign.texts.ET2Style;
inline std::string& text1Font = state::theDesign.texts.text1Font;
inline std::string& text2Font = state::theDesign.texts.text2Font;
inline double& text1size = state::theDesign.texts.text1size;
inline double& text2size = state::theDesign.texts.text2size;
inline int64_t& TextOrigin1 = state::theDesign.texts.TextOrigin1;
inline int64_t& TextOrigin2 = state::theDesign.texts.TextOrigin2;
inline double& ETOff1x = state::theDesign.texts.ETOff1x;
inline double& ETOff1y = state::theDesign.texts.ETOff1y;
inline double& ETOff2x = state::theDesign.texts.ETOff2x;
inline double& ETOff2y = state::theDesign.texts.ETOff2y;
inline double& InOff1x = state::theDesign.texts.InOff1x;
inline double& InOff1y = state::theDesign.texts.InOff1y;
inline double& InOff2x = state::theDesign.texts.InOff2x;
inline double& InOff2y = state::theDesign.texts.InOff2y;
inline bool& Export1On = state::theDesign.texts.Export1On;
inline int64_t& From1Data = state::theDesign.texts.From1Data;
inline int64_t& To1Data = state::theDesign.texts.To1Data;
inline bool& Counting1Data = state::theDesign.texts.Counting1Data;
inline bool& Export2On = state::theDesign.texts.Export2On;
inline int64_t& From2Data = state::theDesign.texts.From2Data;
inline int64_t& To2Data = state::theDesign.texts.To2Data;
inline bool& Counting2Data = state::theDesign.texts.Counting2Data;
inline bool& DrawerOpen = state::theSession.windows.DrawerOpen;
inline bool& Drawer2Open = state::theSession.windows.Drawer2Open;

// ---- Windows, palettes and focus flags ----
// The palettes themselves are Module1::Window2() and Module1::Window3()
// (ui/WindowTwo.h, ui/WindowThree.h); these are their places and the open flags.
inline int64_t& Window2left = state::theSettings.windows.Window2left;
inline int64_t& Window2top = state::theSettings.windows.Window2top;
inline int64_t& Window3left = state::theSettings.windows.Window3left;
inline int64_t& Window3top = state::theSettings.windows.Window3top;
inline int64_t& TempCWHeight = state::theSettings.windows.TempCWHeight;
inline bool& CodeWindowExists = state::theSession.windows.CodeWindowExists;
inline int64_t& InfoOpen = state::theSettings.windows.InfoOpen;
inline bool& showCanvas = state::theSession.windows.showCanvas;
inline bool& DataFieldGotFocus = state::theSession.windows.DataFieldGotFocus;
inline bool& AddonFieldGotFocus = state::theSession.windows.AddonFieldGotFocus;
inline bool& ExtraFieldGotFocus = state::theSession.windows.ExtraFieldGotFocus;
inline bool& MagFieldGotFocus = state::theSession.windows.MagFieldGotFocus;
inline bool& WNFieldGotFocus = state::theSession.windows.WNFieldGotFocus;
inline bool& HeightFieldGotFocus = state::theSession.windows.HeightFieldGotFocus;
inline bool& FixedLengthFieldGotFocus = state::theSession.windows.FixedLengthFieldGotFocus;
inline bool& BWAFieldGotFocus = state::theSession.windows.BWAFieldGotFocus;
inline bool& DevCompFieldGotFocus = state::theSession.windows.DevCompFieldGotFocus;
inline bool& GripFieldGotFocus = state::theSession.windows.GripFieldGotFocus;
inline bool& CyanEditFieldGotFocus = state::theSession.windows.CyanEditFieldGotFocus;
inline bool& MagentaEditFieldGotFocus = state::theSession.windows.MagentaEditFieldGotFocus;
inline bool& YellowEditFieldGotFocus = state::theSession.windows.YellowEditFieldGotFocus;
inline bool& BlackEditFieldGotFocus = state::theSession.windows.BlackEditFieldGotFocus;
inline bool& ColorNameFieldGotFocus = state::theSession.windows.ColorNameFieldGotFocus;
inline bool& NotUnderLocalControl = state::theSession.windows.NotUnderLocalControl;
inline bool& thePopupMute = state::theSession.windows.thePopupMute;
inline bool& HasRunAlready = state::theSession.windows.HasRunAlready;
inline int64_t& portableFontTotal = state::theSession.windows.portableFontTotal;

// ---- Document and event flags ----
inline std::string& SaveList = state::theSession.document.SaveList;
inline bool& HasSavedFile = state::theSession.document.HasSavedFile;
inline bool& WindowHasTitle = state::theSession.document.WindowHasTitle;
inline bool& DetectChange = state::theSession.document.DetectChange;
inline std::string& DefaultNameUsed = state::theSession.document.DefaultNameUsed;
inline std::string& VersNo = state::theSession.tables.VersNo;
inline std::shared_ptr<Adler32>& a32 = state::theSession.tables.a32;
inline bool& AppIsQuitting = state::theSession.document.AppIsQuitting;
inline bool& FileOpening = state::theSession.document.FileOpening;
inline bool& SaveAsSelected = state::theSession.document.SaveAsSelected;
inline bool& SavePrintEnabled = state::theSession.document.SavePrintEnabled;
inline int64_t& theWindowStat = state::theSession.document.theWindowStat;
inline bool& IgnoreEvent = state::theSession.document.IgnoreEvent;
inline bool& theChanging = state::theSession.document.theChanging;
inline bool& ChangedCodeIsOpening = state::theSession.document.ChangedCodeIsOpening;
inline bool& JumptoNew2 = state::theSession.document.JumptoNew2;  // File > New until the selection window is prepared
inline bool& BarcodeDrawn =
    state::theSession.document.BarcodeDrawn;  // a choice in the selection window leaves no symbol drawn for it
inline bool& PrefsLoading = state::theSession.document.PrefsLoading;
inline int64_t& CodeDrawn = state::theSession.document.CodeDrawn;
inline bool& OKtoCheckLengthAgain = state::theSession.document.OKtoCheckLengthAgain;
inline bool& OKtoCheckAddonAgain = state::theSession.document.OKtoCheckAddonAgain;
inline int64_t& beeped = state::theSession.document.beeped;

// ---- Restore copies (also the undo copies of these settings) ----
inline int64_t& SavedShowStartStop = state::theDesign.stored.SavedShowStartStop;
inline int64_t& SavedShortGuardbars = state::theDesign.stored.SavedShortGuardbars;
inline int64_t& SavedShortCentreBars = state::theDesign.stored.SavedShortCentreBars;
inline int64_t& SavedShortAddonbars = state::theDesign.stored.SavedShortAddonbars;
inline int64_t& SavedMinImizeLength = state::theDesign.stored.SavedMinImizeLength;
inline int64_t& SavedBearerBars = state::theDesign.stored.SavedBearerBars;
inline int64_t& SavedShowLabel = state::theDesign.stored.SavedShowLabel;
inline int64_t& SavedHguages = state::theDesign.stored.SavedHguages;
inline int64_t& SavedLeftHGuage = state::theDesign.stored.SavedLeftHGuage;
inline int64_t& SavedRightHGuage = state::theDesign.stored.SavedRightHGuage;
inline int64_t& SavedLMI = state::theDesign.stored.SavedLMI;
inline int64_t& SavedOverprintChecked = state::theDesign.stored.SavedOverprintChecked;
inline std::string& SavedCodeFont = state::theDesign.stored.SavedCodeFont;
inline std::string& SavedLabelFont = state::theDesign.stored.SavedLabelFont;
inline int64_t& SavedBCLen = state::theDesign.stored.SavedBCLen;
inline int64_t& SavedFixedLengthChecked = state::theDesign.stored.SavedFixedLengthChecked;
inline int64_t& SavedDataKind = state::theDesign.stored.SavedDataKind;
inline int64_t& SavedVerifyMenuSelection = state::theDesign.stored.SavedVerifyMenuSelection;
inline int64_t& SavedBarWidAdj = state::theDesign.stored.SavedBarWidAdj;
inline int64_t& SavedDevComp = state::theDesign.stored.SavedDevComp;
inline double& SavedBWAInches = state::theDesign.stored.SavedBWAInches;
inline double& SavedDCInches = state::theDesign.stored.SavedDCInches;
inline int64_t& SavedGripAmountMM = state::theDesign.stored.SavedGripAmountMM;
inline double& SavedGripAmountIn = state::theDesign.stored.SavedGripAmountIn;
inline double& SavedMag = state::theDesign.stored.SavedMag;
inline double& SavedHeight = state::theDesign.stored.SavedHeight;
inline double& SavedHeightInches = state::theDesign.stored.SavedHeightInches;

// ---- Undo copies ----
inline std::string& SavedCodeData = state::theSession.undo.SavedCodeData;
inline std::string& SavedAddonData = state::theSession.undo.SavedAddonData;
inline int64_t& SavedBarColorRow = state::theSession.undo.SavedBarColorRow;
inline int64_t& SavedBGColorRow = state::theSession.undo.SavedBGColorRow;
inline bool& SavedBarHeightSelected = state::theSession.undo.SavedBarHeightSelected;
inline std::string& SavedMagOrNarrowBarSelected = state::theSession.undo.SavedMagOrNarrowBarSelected;
inline bool& SavedMicrons = state::theSession.undo.SavedMicrons;
inline double& SavedNarrowBarMM = state::theSession.undo.SavedNarrowBarMM;
inline double& SavedNarrowBarInches = state::theSession.undo.SavedNarrowBarInches;
inline double& SavedRatio = state::theSession.undo.SavedRatio;
inline bool& SavedRecHeight = state::theSession.undo.SavedRecHeight;
inline int64_t& SavedSpecialCheck = state::theSession.undo.SavedSpecialCheck;
inline std::string& SavedET1 = state::theSession.undo.SavedET1;
inline std::string& SavedET2 = state::theSession.undo.SavedET2;
inline std::string& SavedET1Font = state::theSession.undo.SavedET1Font;
inline std::string& SavedET2Font = state::theSession.undo.SavedET2Font;
inline std::string& SavedET1Size = state::theSession.undo.SavedET1Size;
inline std::string& SavedET2Size = state::theSession.undo.SavedET2Size;
inline int64_t& SavedET1Style = state::theSession.undo.SavedET1Style;
inline int64_t& SavedET2Style = state::theSession.undo.SavedET2Style;
inline std::string& SavedOff1x = state::theSession.undo.SavedOff1x;
inline std::string& SavedOff1y = state::theSession.undo.SavedOff1y;
inline std::string& SavedOff2x = state::theSession.undo.SavedOff2x;
inline std::string& SavedOff2y = state::theSession.undo.SavedOff2y;
inline int64_t& Orig1Undo = state::theSession.undo.Orig1Undo;
inline int64_t& Orig2Undo = state::theSession.undo.Orig2Undo;
inline bool& OKToRecordForUndo = state::theSession.undo.OKToRecordForUndo;

// ---- Add-on pass copies ----
inline int64_t& PrevCodeNumber = state::theVerification.mainCode.PrevCodeNumber;
inline std::string& PrevCodeName = state::theVerification.mainCode.PrevCodeName;
inline int64_t& PrevSubNumber = state::theVerification.mainCode.PrevSubNumber;
inline int64_t& PrevVerifyCheckDigit = state::theVerification.mainCode.PrevVerifyCheckDigit;
inline int64_t& PrevShowStartStop = state::theVerification.mainCode.PrevShowStartStop;
inline int64_t& PrevShortGuardBars = state::theVerification.mainCode.PrevShortGuardBars;
inline int64_t& PrevShortCentreBars = state::theVerification.mainCode.PrevShortCentreBars;
inline int64_t& PrevShortAddon = state::theVerification.mainCode.PrevShortAddon;
inline int64_t& PrevShowLabel = state::theVerification.mainCode.PrevShowLabel;
inline std::string& PrevLabelFont = state::theVerification.mainCode.PrevLabelFont;
inline int64_t& PrevHGuages = state::theVerification.mainCode.PrevHGuages;
inline int64_t& PrevBearerBars = state::theVerification.mainCode.PrevBearerBars;
inline std::string& PrevCheckAlgorithm = state::theVerification.mainCode.PrevCheckAlgorithm;
inline std::string& PrevStructure = state::theVerification.mainCode.PrevStructure;
inline double& PrevSavedHeight = state::theVerification.mainCode.PrevSavedHeight;

// ---- Separators ----
inline std::string& theSep = state::theSession.tables.theSep;  // TAB
inline std::string& theCR = state::theSession.tables.theCR;    // CR

// ---- Prefs ----
inline std::string& thePrefsBlock = state::theSession.prefs.thePrefsBlock;
inline std::vector<std::string>& thePrefsArray = state::theSession.prefs.thePrefsArray;
inline std::vector<int64_t>& PrefsErrors = state::theSession.prefs.PrefsErrors;
// The settings stored in both units that the prefs check brought within their
// limits, as the warning names them ("the height 501 (2.413 to 500)").
inline std::vector<std::string>& PrefsBrought = state::theSession.prefs.PrefsBrought;
inline int64_t& screenerrors = state::theSession.prefs.screenerrors;
inline bool& PrefsFound = state::theSession.prefs.PrefsFound;
inline bool& VanillaPrefs = state::theSession.prefs.VanillaPrefs;
inline std::string& GlobalPrefs = state::theSession.prefs.GlobalPrefs;
inline bool& ShortNames = state::theSettings.switches.ShortNames;
inline bool& RemoveAddon = state::theSettings.switches.RemoveAddon;
inline bool& CheckUpdates = state::theSettings.switches.CheckUpdates;
inline std::vector<std::string>& RecentsArray = state::theSettings.switches.RecentsArray;

// ---- Verification scratch ----
inline std::string& MainCodeString = state::theVerification.result.MainCodeString;
inline std::string& OriginalCodeString = state::theVerification.result.OriginalCodeString;
inline std::string& TempCodeString = state::theVerification.result.TempCodeString;
inline std::string& EnteredCheck = state::theVerification.result.EnteredCheck;
inline std::string& VerifiedCheck = state::theVerification.result.VerifiedCheck;
inline std::string& CheckErrorString = state::theVerification.result.CheckErrorString;
inline int64_t& MyBadCharCount = state::theVerification.result.MyBadCharCount;
inline int64_t& vcdlength = state::theVerification.scratch.vcdlength;
inline std::string& vcdTestChar = state::theVerification.scratch.vcdTestChar;
inline std::string& vcdtempCharsAllowed = state::theVerification.scratch.vcdtempCharsAllowed;
inline int64_t& VCDi = state::theVerification.scratch.VCDi;
inline int64_t& vcdDashCount = state::theVerification.scratch.vcdDashCount;
inline int64_t& VCDc_i = state::theVerification.scratch.VCDc_i;
inline int64_t& VCDd_i = state::theVerification.scratch.VCDd_i;
inline std::string& VCDfree_s = state::theVerification.scratch.VCDfree_s;
inline std::string& VCDprefix_s = state::theVerification.scratch.VCDprefix_s;
inline std::string& VCDwhole_s = state::theVerification.scratch.VCDwhole_s;
inline std::string& VCDavCheck_s = state::theVerification.scratch.VCDavCheck_s;
inline std::string& VCDetac_s = state::theVerification.scratch.VCDetac_s;
inline bool& vcdUPCE = state::theVerification.scratch.vcdUPCE;
inline bool& vcdAIcheck_b = state::theVerification.scratch.vcdAIcheck_b;
inline Array2D<std::string>& VCDerror_s = state::theVerification.scratch.VCDerror_s;
inline std::vector<int64_t>& VCDi_local = state::theVerification.scratch.VCDi_local;

// ---- Batch hand-shake (cooperative threads: plain flags suffice) ----
inline bool& areWeDoingNormalDrawing_b = state::theVerification.areWeDoingNormalDrawing_b;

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
// fails. LineInRange: min <= value <= max. LineEmptyOrInRange: also an empty
// line passes. LineEmptyZeroOrInRange: also an empty line or 0 passes.
// TextInRange: a field's text, no line. (ValCheck, ValCheckB, ValCheckD and
// ValCheckC, the names the failure guard reports.)
// BoolCheck: "true" or "false" in any case. ValidateC39ASCII: "%T", "%X", "%Y"
// or "%Z". ScreenCheck: kind "L", "T", "W" or "H" against the main screen.
// A value that is not a finite number passes no range.
bool LineInRange(int64_t n, double min, double max);
bool LineEmptyOrInRange(int64_t n, double min, double max);
bool TextInRange(const std::string& text, double min, double max);
bool LineEmptyZeroOrInRange(int64_t n, double min, double max);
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
inline bool& PrefsUnreadable = state::theSession.prefs.PrefsUnreadable;
// True when the start-up ends with the prefs warning and a clean prefs file:
// a settings line failed, the file could not be read, or a setting was
// brought within its limits.
inline bool myPrefsWarningDue() { return PrefsUnreadable || PrefsSettingsErrors() > 0 || !PrefsBrought.empty(); }

}  // namespace Module1

// ---- Code parameters: properties the code-type load fills or reads ----
// (routines: state/CodeParams.h)
namespace Module1 {
inline double& ImportCodeWidth = state::theDesign.row.ImportCodeWidth;
inline double& ImportBarWidth = state::theDesign.row.ImportBarWidth;
// True while a script (or a batch run) loads a code type: nothing may wait for
// the user then, so reports go to MissingFontsReport instead of a message box.
inline bool& ScriptLoading = state::theSession.codeLoad.ScriptLoading;
inline std::string& MissingFontsReport = state::theSession.codeLoad.MissingFontsReport;
}  // namespace Module1
