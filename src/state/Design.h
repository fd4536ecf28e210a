#pragma once
// The design record and the program's settings record.
//
// A design is everything a document draws from: the code type and its row's
// parameters, the data and add-on, the symbol options, dimensions,
// adjustments, colours, extra texts, and the options the settings block
// stores. It is one value: a copy of it is a complete design, and a new
// design replaces it as a whole. The program's own settings (window places,
// export resolutions, prefs-only switches) are a second record that outlives
// every design.
//
// The rest of the program still reaches the fields through the names it has
// always used (Module1::mag, APP::BearAdj, TIFFModule::theTIFFres ...): those
// names are references into these records and hold no value of their own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/color.h"
#include "state/Array2D.h"

namespace state {

struct Design {
    // The code type: its family number, its variant's name and sub-type, its code-table row.
    struct CodeIdentity {
        int64_t CodeTypeNumber = 0;
        std::string CodeTypeName;
        int64_t SubTypeNumber = 0;
        int64_t TheBarCodeArrayNumber = 0;

        bool operator==(const CodeIdentity&) const = default;
    };
    // The code-table row's parameters, loaded with the code type.
    struct RowParameters {
        bool CanAlterMag = false;
        double InitialMag = 0.0;
        bool CanAlterWNRatio = false;
        double InitialWNRatio = 0.0;
        bool CanAlterHeight = false;
        bool FixedHeight = false;
        double InitialHeight = 0.0;
        int64_t VerifyCheckDigit = 0;
        int64_t MaxChars = 0;
        int64_t MinChars = 0;
        int64_t LMIAllowed = 0;
        std::string CheckAlgorithm;
        std::string CharsAllowed;
        std::string BarCharsAllowed;
        std::string theStructure;
        int64_t SpecialCheckStart = 0;
        int64_t SpecialCheckStop = 0;
        int64_t MinimizeLengthAllowed = 0;
        int64_t AddonMaxChars = 0;
        int64_t AddonMinChars = 0;
        double ImportBarHeight = 0.0;
        double MinMag = 0.0;
        double MaxMag = 0.0;
        double MinX = 0.0;
        double MaxX = 0.0;
        double XatNominal = 0.0;
        int64_t AddonSubType = 0;
        int64_t AddonCodeNumber = 0;  // code-table column 43: the family of the add-on's row
        std::string AlphaOrNum;
        double LowerRatioLimit = 0.0;
        double UpperRatioLimit = 0.0;
        std::string HRCFixedFont;
        std::string HRCCodeFont;
        double ImportCodeWidth = 0.0;  // code-table column 31, stored only
        double ImportBarWidth = 0.0;   // code-table column 33, stored only

        bool operator==(const RowParameters&) const = default;
    };
    // Symbol options. Tri-state: -1 not available for the code type, 0 off, 1 on.
    struct SymbolOptions {
        int64_t ShowStartStop = 0;
        int64_t ShortGuardBars = 0;
        int64_t ShortCentreBars = 0;
        int64_t ShortAddon = 0;
        int64_t ShowLabel = 0;
        std::string LabelFont;
        int64_t BearerBars = 0;
        int64_t Hguages = 0;
        int64_t LeftHGuage = 0;
        int64_t RightHGuage = 0;
        int64_t LMI = 0;
        int64_t MinImizeLength = 0;
        int64_t OverprintChecked = 0;
        bool theHideHRC = false;
        std::string CodeFont;
        std::string CodeStyle;
        std::string LabelStyle;
        double BearAdj = 0.0;    // bearer bar width, millimetres
        double BearAdjIn = 0.0;  // the same in inches
        bool RecBearer = false;  // bearer bars take the recommended width
        int64_t XtraQZ = 0;      // extra quiet zone in narrow bars

        bool operator==(const SymbolOptions&) const = default;
    };
    // Magnification or narrow bar, ratio and height, and how they are entered.
    struct Dimensions {
        double mag = 0.0;
        double ratio = 0.0;
        double myheight = 0.0;
        double MyHeightInches = 0.0;
        double NarrowBarMM = 0.0;
        double NarrowBarInches = 0.0;
        std::string MagOrNarrowBarSelected;
        bool BarHeightSelected = false;
        std::string BarHeightPopup;
        bool RecHeight = false;
        std::string RecommendedHeightCheck;
        bool Microns = false;
        std::string MicronText;

        bool operator==(const Dimensions&) const = default;
    };
    struct DataOptions {
        int64_t BCLen = 0;
        int64_t FixedLengthChecked = 0;
        int64_t DataKind = 0;
        int64_t VerifyMenuSelection = 0;
        int64_t CheckDigitType = 0;
        int64_t SpecialCheck = 0;
        int64_t DMShapeMenuIndex = 0;

        bool operator==(const DataOptions&) const = default;
    };
    // What the windows show, mirrored on every change of a field or menu: the
    // data and add-on, the extra texts, the height field and menu, the units,
    // the check-digit algorithm and the fonts.
    struct Shown {
        std::string DataField_prf;   // the code window's data field, mirrored on every change
        std::string AddonField_prf;  // the add-on field, mirrored on every change
        std::string ExtraText1_prf;
        std::string ExtraText2_prf;
        std::string HeightField_prf;  // the settings palette's height field
        int64_t HeightMenu_prf = 0;   // selected row of the height menu
        int64_t Window2MeasUnits_prf = 0;
        int64_t Algorithm_prf = 0;  // selected row of the check-algorithm popup
        std::string MainFont_prf;   // family of the human-readable font
        std::string LabelFont_prf;  // family of the label font
        int64_t QRLevelRow = 2;     // selected row of the QR Code level menu (Low ... High Quality)

        bool operator==(const Shown&) const = default;
    };
    // Print adjustments: bar width reduction, device compensation, grip.
    struct Adjustments {
        int64_t BarWidAdj = 0;
        int64_t DevComp = 0;
        double BWAInches = 0.0;
        double DCInches = 0.0;
        int64_t GripAmountMM = 0;
        double GripAmountIn = 0.0;

        bool operator==(const Adjustments&) const = default;
    };
    struct Colours {
        state::Array2D<std::string> CMYKArray;  // (row, column): 0 kind, 1-4 C M Y K, 5 name, 6-8 R G B
        int64_t CurrentBarColorRow = 0;
        int64_t CurrentBGColorRow = 0;
        fw::Color myBarColor;
        fw::Color MyBGColor;
        fw::Color BarCMYColor;
        fw::Color BGCMYColor;
        fw::Color BarRGBColor;

        bool operator==(const Colours&) const = default;
    };
    // The two extra texts and the data they take from the symbol.
    struct ExtraTexts {
        std::string ET1String;
        std::string ET2String;
        // Quarter turns (0 to 3) of extra text 1 and 2; the stored records carry
        // them as their eleventh field.
        int64_t rotation1 = 0;
        int64_t rotation2 = 0;
        std::string ET1CheckFlag = "0";
        std::string ET2CheckFlag = "0";
        std::string ETActiveFlag = "0";
        bool ET1flag = false;
        bool ET2flag = false;
        std::string ET1Style;
        std::string ET2Style;
        std::string text1Font;
        std::string text2Font;
        double text1size = 0.0;
        double text2size = 0.0;
        int64_t TextOrigin1 = 0;
        int64_t TextOrigin2 = 0;
        double ETOff1x = 0.0;
        double ETOff1y = 0.0;
        double ETOff2x = 0.0;
        double ETOff2y = 0.0;
        double InOff1x = 0.0;
        double InOff1y = 0.0;
        double InOff2x = 0.0;
        double InOff2y = 0.0;
        bool Export1On = false;
        int64_t From1Data = 0;
        int64_t To1Data = 0;
        bool Counting1Data = false;
        bool Export2On = false;
        int64_t From2Data = 0;
        int64_t To2Data = 0;
        bool Counting2Data = false;

        bool operator==(const ExtraTexts&) const = default;
    };
    // The options as the settings block (or the prefs) stored them, applied when
    // the code type is loaded; also the restore copies of the options.
    struct StoredOptions {
        int64_t SavedShowStartStop = 0;
        int64_t SavedShortGuardbars = 0;
        int64_t SavedShortCentreBars = 0;
        int64_t SavedShortAddonbars = 0;
        int64_t SavedMinImizeLength = 0;
        int64_t SavedBearerBars = 0;
        int64_t SavedShowLabel = 0;
        int64_t SavedHguages = 0;
        int64_t SavedLeftHGuage = 0;
        int64_t SavedRightHGuage = 0;
        int64_t SavedLMI = 0;
        int64_t SavedOverprintChecked = 0;
        std::string SavedCodeFont;
        std::string SavedLabelFont;
        int64_t SavedBCLen = 0;
        int64_t SavedFixedLengthChecked = 0;
        int64_t SavedDataKind = 0;
        int64_t SavedVerifyMenuSelection = 0;
        int64_t SavedBarWidAdj = 0;
        int64_t SavedDevComp = 0;
        double SavedBWAInches = 0.0;
        double SavedDCInches = 0.0;
        int64_t SavedGripAmountMM = 0;
        double SavedGripAmountIn = 0.0;
        double SavedMag = 0.0;
        double SavedHeight = 0.0;
        double SavedHeightInches = 0.0;

        bool operator==(const StoredOptions&) const = default;
    };

    CodeIdentity code;
    RowParameters row;
    SymbolOptions options;
    Dimensions size;
    DataOptions dataOptions;
    Shown shown;
    Adjustments adjust;
    Colours colours;
    ExtraTexts texts;
    StoredOptions stored;

    // Field by field: work that kept a design of its own while events ran
    // tells by this whether the events changed theirs.
    bool operator==(const Design&) const = default;
};

struct ProgramSettings {
    // The palettes' places, the code window's height, the information pane.
    struct WindowPlaces {
        int64_t Window2left = 0;
        int64_t Window2top = 0;
        int64_t Window3left = 0;
        int64_t Window3top = 0;
        int64_t TempCWHeight = 0;
        int64_t InfoOpen = 0;
        int64_t CodeWindowLeft_prf = 0;
        int64_t CodeWindowTop_prf = 0;
        int64_t CodeWindowWidth_prf = 0;
        int64_t CodeWindowHeight_prf = 0;
    };
    // Switches kept only in the prefs.
    struct Switches {
        bool ShortNames = false;
        bool RemoveAddon = false;
        bool CheckUpdates = false;
        std::vector<std::string> RecentsArray;
        bool CheckHyphenation = false;     // check ISBN-13 hyphens against the lists
        bool theAddonCheck = false;        // check five-digit add-ons against the add-on list
        bool theAddonDescription = false;  // show the add-on caution with the description
        // 1: typed UPC-A data is confirmed (typed a second time) before it is
        // drawn; any other value asks nothing. Kept in "VRX Update Settings".
        int64_t theDunmereStatus = 0;
    };
    // The bitmap exports' settings, with the values a new user starts with
    // (the prefs replace them).
    struct ExportSettings {
        int64_t theTIFFres = 900;      // TIFF export resolution, pixels per inch
        bool theTIFFComp = true;       // TIFF export compressed
        int64_t theJPEGres = 900;      // JPEG export resolution, pixels per inch
        int64_t theJPEGquality = 100;  // JPEG quality, 0 to 100
    };

    // The update check's settings: which offers the check makes (the prefs'
    // theCheckOne, theCheckTwo and the reference version), and the server and
    // limits of "VRX Update Settings" (UpdateModule::myLoadUpdateSettings).
    struct UpdateCheck {
        bool theCheckOne = false;        // offer every new release
        bool theCheckTwo = false;        // offer only a release newer than the reference
        std::string theCheckVersionOld;  // the reference version
        // "https://" and its host (a port may follow): the only host whose
        // addresses the download windows open or fetch.
        std::string theUpdateServer = "https://updates.tolvarin.example";
        std::string theUpdateHost = "updates.tolvarin.example";
        bool theUpdateCheckOn = true;  // False: no request is ever sent
        int64_t theRequestTimeoutMs = 30000;
    };

    WindowPlaces windows;
    Switches switches;
    ExportSettings exports;
    UpdateCheck update;
};

// The symbol's height as a pass works it out: a QR Code's and a Data Matrix's
// from their size, a stacked DataBar's raised to what its rows need, with the
// DataBar's narrow bar and the height field's text; each value the pass worked
// out, the rest left to the design. The pass keeps it in its layout, where its
// later steps read it, and hands it to its asker, who writes it into the design
// (into) and shows the text once the half is drawn.
struct WorkedHeight {
    std::optional<double> mm, inches, narrowBarMM;  // myheight, MyHeightInches, NarrowBarMM
    std::optional<std::string> text;                // HeightField_prf: mask "#.000", in the palette's units
    // A height that is the symbol's own (a QR Code's, from its size) is the
    // recommended one: RecHeight.
    std::optional<bool> recommended;
    void into(Design& design) const {
        if (mm) design.size.myheight = *mm;
        if (inches) design.size.MyHeightInches = *inches;
        if (narrowBarMM) design.size.NarrowBarMM = *narrowBarMM;
        if (text) design.shown.HeightField_prf = *text;
        if (recommended) design.size.RecHeight = *recommended;
    }
    bool operator==(const WorkedHeight&) const = default;
};

// The design being edited, drawn and written, and the program's settings.
inline Design theDesign;
inline ProgramSettings theSettings;

}  // namespace state

namespace state {

// The values every design starts from: the fixed values the start-up sets
// before the prefs or a document give the design any of their own.
const Design& startingDesign();
// Taken once by the start-up, when those values are set.
void keepStartingDesign();

// What the events a piece of work let through (a drawing: its check and its
// passes) wrote into the session's design, whatever value they wrote: a count
// of writes for each value the findings are taken by, a record whole or a field
// of the dimensions and the shown values. Noted event by event, so a value an
// event changed and another wrote back as it was is written all the same.
class DesignWrites {
public:
    // What one event wrote: the values `after` differs from `before` in.
    void note(const Design& before, const Design& after);
    // Whether any of the height's values was written (its millimetres and
    // inches, its text, the height menu, the recommended height, the units):
    // the drawing's height is then not shown over it.
    bool wroteTheHeight() const;
    // The writes noted of value `value` of the list in Design.cpp, and the
    // sets of values taken together that those written belong to.
    uint64_t of(size_t value) const { return value < counts_.size() ? counts_[value] : 0; }
    unsigned sets() const;

private:
    std::vector<uint64_t> counts_;
};

// What a piece of work that kept a design of its own found goes into the
// design `into`, which held what the work began from (`begun`) when it began:
// a value the events wrote meanwhile (`written`, whatever they wrote) is
// theirs, and the next drawing draws it, and so is one `into` no longer holds
// as it began. A value taken with others is taken with them: the height with
// its inches, its text, the height menu and the recommended height; the size
// with its widths in both units; the units with both, whose change shows them
// anew. Sub-record by sub-record, the dimensions and the shown values field by
// field (a field added to those two joins the list in Design.cpp).
void takeFindings(Design& into, const Design& begun, const Design& found, const DesignWrites& written = {});

// Starts a new design from the starting values, every section of it, and has
// the palettes and fields show it (their handlers held back). The caller then
// puts the new design's own values in the controls, whose handlers write them
// into the design as each control changes. With `keepColours` the colour
// table and the colours in use stay as they are.
void startNewDesign(bool keepColours);
// The same from other values (the start-up starts from a default Design).
void startDesignFrom(const Design& base, bool keepColours);

}  // namespace state
