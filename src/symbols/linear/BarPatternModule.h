#pragma once
// BarPatternModule: the bar-drawing core shared by the linear families — the
// layout state that every layout routine writes and every symbol maker reads,
// the number-set (parity) patterns of EAN/UPC and their add-ons, and the
// bearer-bar and nominal-height steps of the layouts.
//
// Units: drawing units are pixels of the working pictures, theScale (2.0) per
// point, at the current magnification; box sizes are points at output size;
// theXDimension is points at 100 %.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/color.h"

namespace fw {
class Graphics;
class Group2D;
class Picture;
class RectShape;
}  // namespace fw

namespace BarPatternModule {

// --- layout state -------------------------------------------------------------------
// Written by every layout routine in each drawing pass (and by the nominal-height
// run); never cleared, only overwritten.

extern double theXDimension;    // points at 100 %: narrow element width X
extern std::string theBarCodeString;   // the data to draw, set by the verifier and the dispatcher
extern std::string theCodeData; // the characters the symbol encodes
extern float theBarWidth;       // drawing units: first bar to last bar
extern double theQZLeft, theQZRight, theQZTop, theQZBottom;   // drawing units
extern double theBBTop, theBBBottom, theBBLeft, theBBRight;   // bearer-bar rooms, drawing units
extern std::array<double, 4> theMargins;   // (1) left, (2) right light margin; drawing units
extern float theCodeWidth;      // drawing units: the whole symbol
extern double theXtraTop, theXtraBottom, theXtraLeft, theXtraRight;   // text beyond the bar box
extern double BarBoxHeight;     // points
extern double BarBoxWidth;      // points
extern double CodeBoxHeight;    // points
extern double CodeBoxWidth;     // points

// --- shared drawing state ---------------------------------------------------------------
extern fw::Graphics* g_g;                       // graphics of GraphicsModule.miniPict
extern std::shared_ptr<fw::Picture> theSurfacePic;   // the drawn symbol at display size
extern int64_t h, v;                            // scroll offsets of the code window, pixels
extern int64_t theHScrollXtra, theVScrollXtra;  // room kept beside the symbol: 120/60, 0/0 in the add-on pass
extern double theAHfudge;                       // drawing units: symbol height recorded by the add-on step
extern std::string theAddonString;              // the add-on data as last drawn
extern std::string theFree128String;            // Code 128 data handed to its formatting
extern std::string theFreeISBNString;           // the hyphenated ISBN/ISSN of the verification
extern int64_t theLMIorigin;                    // light-margin indicator origin of the text table
extern std::shared_ptr<fw::Picture> gaugePict;  // the most recent height gauge
inline float theLMIval = 0.0f;                  // ITF light margin, millimetres at X = 1.016 mm

// The code window's scroll bars and add-on picture as the makers see them: the
// makers fit the scroll ranges to the symbol, the code window copies them to its
// own scroll bars after each pass and its scroll values back.
struct ScrollRange {
    int64_t Maximum = 0, Minimum = 0, PageStep = 0, Value = 0;
    // The value stays within Minimum to Maximum, as the scroll bar keeps it.
    void clampValue() {
        if (Value > Maximum) Value = Maximum;
        if (Value < Minimum) Value = Minimum;
    }
};
// The scroll range of one axis of a 2-D symbol's preview: a symbol larger than
// the room gets a range around the current value, which stays where it is; a
// symbol that fits gets none, and its offset goes back to 0.
void myScrollAxis2D(ScrollRange& bar, double box, double room, int64_t& offset);
struct CodeWindowLink {
    ScrollRange hScrollBar, vScrollBar;
    bool AddonGlobal = false;
    std::shared_ptr<fw::Picture> AddonHDef;
};
inline CodeWindowLink theCodeWindow;

// The running batch as the makers see it (batch::RunScope fills it from the run).
struct BatchWindowLink {
    bool BatchProcessing = false;
    bool GlobalIncRB = false;
    int64_t GlobalhScrollBarValue = 0;
};
inline BatchWindowLink theBatchWindow;

// The size of the main screen, which bounds the display picture.
inline int64_t theMainScreenWidth = 1920;
inline int64_t theMainScreenHeight = 1080;

// --- EAN / UPC number-set patterns ------------------------------------------------------
// One letter per symbol character: "A" number set A (odd parity), "B" number set
// B (even parity); set C follows from the position and is never written.

// The pattern of the six left-half characters of EAN-13 chosen by the leading
// digit (0 gives "AAAAAA"); "" outside 0 to 9.
std::string myEANparity(int64_t digit);
// The UPC-E pattern of number system 0 chosen by the check digit (0 gives
// "BBBAAA"); "" outside 0 to 9.
std::string myUPCparity(int64_t checkDigit);
// The two-digit add-on pattern by the value modulo 4: "AA", "AB", "BA", "BB".
std::string myAddon2Parity(int64_t value);
// The five-digit add-on pattern chosen by the add-on's check value (digits at
// odd positions weigh 3, at even positions 9, modulo 10; 0 gives "BBAAA").
std::string myAddon5Parity(std::string_view digits);
// The check value itself (0 to 9) that selects the five-digit add-on pattern.
int64_t myAddon5Check(std::string_view digits);

// --- bearer-bar step ---------------------------------------------------------------------
// The layouts of the families 1 to 10 reserve the height-gauge room beside the
// side quiet zones and the four bearer-bar rooms after their own quiet-zone rules.
// The inputs (from Module1, App and GraphicsModule) are handed over by the
// caller, so the step is a plain function of its values.

struct BearerInputs {
    int64_t hGauges = 0;        // Module1.Hguages: 1 on
    int64_t bearerBars = 0;     // Module1.BearerBars: 0 none, 1 abutting, 2 enclosing, 3 rule, -1 not offered
    double bearAdj = 0;         // App.BearAdj: bearer-bar width in millimetres
    std::string codeTypeName;   // Module1.CodeTypeName
    int64_t family = 0;         // Module1.CodeTypeNumber
    double mag = 100;           // Module1.mag, percent
    double ratio = 0;           // Module1.ratio (0 where the family has none)
    double xDimension = 0;      // theXDimension of this layout, points at 100 %
    int64_t addonState = 0;     // GraphicsModule.theAddonState: 1 during the add-on pass
};

struct BearerRooms {
    double gaugeRoom = 0;       // added to each side quiet zone
    double top = 0, bottom = 0, left = 0, right = 0;
};

// The gauge room and the four bearer rooms, in drawing units.
BearerRooms myBearerRooms(const BearerInputs& in);
// Applies myBearerRooms to the layout state: the side quiet zones grow by the
// gauge room and the four bearer rooms are set.
void myBearerCalc(const BearerInputs& in);
// The same with the inputs of the current symbol (Module1, APP, GraphicsModule).
void myBearerCalc();
BearerInputs myBearerInputs();

// --- nominal height ------------------------------------------------------------------------
// The nominal-height run lays the symbol out at a given magnification and bar
// height, then replaces X, the side quiet zones and the bearer rooms by these
// nominal values, so the whole-symbol height and the height factor do not
// depend on the user's size or bearer settings.

inline constexpr double kNominalXDimension = 0.9354330705661419;   // X = 0.33 mm in points
inline constexpr double kNominalQZLeft = 20.579527559055123;       // 11 modules at 100 %, drawing units
inline constexpr double kNominalQZRight = 14.96692913385827;       // 8 modules at 100 %, drawing units

struct NominalHeight {
    double barBoxHeight = 0;      // points
    double codeBoxHeight = 0;     // points, bars plus top and bottom room, no bearer bars
    double minHeightFactor = 0;   // millimetres at 100 % beyond the bars
    bool factorSet = false;       // false in the add-on pass: the factor keeps its old value
};

// The heights of the nominal-height run once the layout (text included) has
// left its top and bottom rooms qzTop and qzBottom (drawing units): bars of
// heightMM millimetres, the whole symbol, and the height factor. myHeightFactor
// runs the layout through myWidthCalc and the text sizing, then takes these.
NominalHeight myNominalHeight(double mag, double heightMM, double qzTop, double qzBottom, bool addonPass);

// Sets the nominal values of the layout state (X, theCodeData, side quiet
// zones, light margins, no bearer rooms), as the nominal-height run does after
// its layout. The layout dispatcher then sets VectorModule.theVQZLeft/Right
// from the quiet zones.
void mySetNominalLayout();

// The nominal-height run: lays the current symbol out at the magnification (%)
// and bar height (mm), then leaves CodeBoxHeight and SettingsModule.minHeightFactor
// for those with nominal X, quiet zones and no bearer bars. The magnification,
// height and height mode are restored afterwards.
void myHeightFactor(double mag, double height);

// --- layout dispatcher ---------------------------------------------------------------------
// The layout of the current symbol by its family (1 to 13); the whole width in
// drawing units, truncated. 0 for a family outside 1 to 13, for a family whose
// layout is not in the program, or after a failure.
int64_t myWidthCalc(int64_t family, int64_t subType);
// The common last step of every layout: light margins, text sizing, whole width.
int64_t myWidthFinish();

// EAN-family layouts: EAN (1), ISBN (3), UPC (4), ISSN (8). Selector "family,subtype".
int64_t myWidthOne(int64_t family, int64_t subType);
int64_t myWidthThree(int64_t family, int64_t subType);
int64_t MyWidthFour(int64_t family, int64_t subType);
int64_t myWidthEight(int64_t family, int64_t subType);
// The layouts of the other families, each with its family's symbols: ITF (2),
// Code 39 (5), Intelligent Mail (6), Code 128 (7), Codabar (9), 4-state customer
// code (10), QR Code (11), GS1 DataBar (12), Data Matrix (13). A family whose
// symbols are not built yet lays nothing out: 0, and the caller makes no picture.
int64_t myWidthTwo(int64_t family, int64_t subType);
int64_t myWidthFive(int64_t family, int64_t subType);
int64_t myWidthSix(int64_t family, int64_t subType);
int64_t myWidthSeven(int64_t family, int64_t subType);
int64_t myWidthNine(int64_t family, int64_t subType);
int64_t myWidthTen(int64_t family, int64_t subType);
int64_t myWidthEleven(int64_t family, int64_t subType);
int64_t myWidthTwelve(int64_t family, int64_t subType);
int64_t myWidthThirteen(int64_t family, int64_t subType);

// --- light-margin indicator and height gauge pictures -----------------------------------------
// A chevron "<" (side "Left", case ignored) or ">" (any other side) in the bar
// colour on the background colour, drawn at `size` and halved. Sizes too small
// to draw give the smallest drawable chevron rather than no picture.
std::shared_ptr<fw::Picture> myLMImaker(int64_t size, const std::string& side);
// An "H" height gauge whose gap is n tenths of a millimetre; also kept in gaugePict.
std::shared_ptr<fw::Picture> myHGauge(int64_t n);

// --- EAN symbol maker --------------------------------------------------------------------------
// What the encodation step hands to the later steps of one makeEAN call.
struct EANEncodation {
    int64_t shortAddon = 0, shortGuard = 0, shortCentre = 0;   // 1 short bars; -1 read as 0
    std::string startGuard, centreGuard, endGuard;             // width lists, field 1 a label
    int64_t codeLength = 0;
    std::string parityPattern;      // "A"/"B" per left-half character
    int64_t firstDigit = 0;         // first position of theCodeData drawn as bars
    int64_t leftHalfLength = 0;     // the centre guard comes before firstDigit + leftHalfLength
    int64_t undrawnTail = 0;        // positions at the end not drawn (UPC-E check digit)
    bool isAddonSymbol = false;     // every character from set A or B
    double barsLeft = 0, barsTop = 0;   // drawing units: left and top edge of the bars
};

// The encodation step of makeEAN: X, theCodeData, theHRCtext (and for ISBN and
// ISSN theBarCodeString) and the record of the layout key.
EANEncodation myEANEncode(int64_t family, int64_t subType);

// Draws an EAN-13, EAN-8, UPC-A, UPC-E, ISBN or ISSN symbol (or, for the keys
// "1,5" and "1,6", the add-on alone) into GraphicsModule.theOSpict, the vector
// groups and the EPS drawing buffers, then presents it in g. False after a failure.
bool makeEAN(fw::Graphics& g, int64_t family, int64_t subType);

// The 2- or 5-digit add-on: guard, digits by `parity`, delineators; bars into g
// and the add-on vector groups, PostScript into EPSModule.theEPSaddonbars.
bool makeAddon(fw::Graphics& g, const std::string& digits, double startX, double xMM,
               const std::string& parity, bool lowered);

// --- two-width and module-width linear makers --------------------------------------------------
// Code 128 and GS1-128, Codabar, Code 39 (Code 32, Full ASCII) and ITF (ITF-14
// and its add-ons): the symbol into GraphicsModule.theOSpict, the vector groups
// and the EPS drawing buffers, presented in g. False after a failure, and for
// Code 128 data that has no Code 128 form (theDataError says why).
bool makeC128(fw::Graphics& g);
bool makeCodabar(fw::Graphics& g);
bool makeC39(fw::Graphics& g);
bool makeITF(fw::Graphics& g, int64_t family, int64_t subType);
// Why the last maker drew nothing for its data; "" when it drew.
extern std::string theDataError;

// --- Data Matrix maker -------------------------------------------------------------------------
// Encodes and places the data, then draws the symbol as PostScript box lines
// (EPSModule.theEPSbars), as the vector group datamatrixModule.lmiGrid_dm and as
// the preview in g, GraphicsModule.theOSpict and theSurfacePic. False, with
// theDataError, for data that fits no symbol of the chosen shape, and after a
// failure. The batch twin leaves the code window's scroll bars alone.
bool makeDatamatrix(fw::Graphics& g);
bool BatchmakeDatamatrix(fw::Graphics& g);
// The module loop of the Data Matrix maker: for every dark module of
// datamatrixModule.DMarrayThree (sub-rows 1, 6, ... up to lastSubRow, columns 1
// to `columns`) a figure into lmiGrid_dm and a qrBoxBWB line into `lines`, its
// position counted from the centre of a symbol of columns x rows. row, corner,
// column and the two outline sizes are not read.
bool myDMLoop(int64_t row, int64_t lastSubRow, int64_t corner, int64_t column, int64_t columns, int64_t rows,
              int64_t width, int64_t height, double dx, double dy, int64_t rowHeight,
              const std::vector<double>& factors, std::vector<std::string>& lines, float outlineWidth,
              float outlineHeight);

// The light-margin indicator step shared by the linear makers: indicators into
// theOSpict, mask_v and grp_v, and EPSModule.theEPSextras.
void myLMIstep();

// --- bar painters ----------------------------------------------------------------------------
// drawBars_1 paints a narrow/wide pattern line ("z" wide, anything else narrow;
// Code 39, ITF, Codabar), drawBars_2 a line of element widths in millimetres at
// 100 % (EAN/UPC, add-ons, Code 128). Each paints fields 2 to `count` from the
// left edge x, as filled rectangles in g (its current colour) and as rectangle
// shapes in the vector groups (drawing units from the centre of the symbol
// picture, see VectorModule.h), and returns the x after field `count`, so that a
// maker paints a symbol by chaining calls. The makers write the PostScript of
// the same line themselves.
//
// The values read and the groups written belong to Module1, SettingsModule,
// GraphicsModule, VectorModule and TIFFModule; the maker hands them over in
// PaintState and PaintTargets, so the painters touch no module state.

struct PaintState {
    double xDimension = 0;      // theXDimension, points at 100 %
    double mag = 100;           // Module1.mag
    double ratio = 0;           // Module1.ratio
    double barBoxHeight = 0;    // BarBoxHeight, points
    double barBoxWidth = 0;     // BarBoxWidth, points
    double codeBoxHeight = 0;   // CodeBoxHeight, points
    double qzLeft = 0, qzRight = 0, qzBottom = 0, bbLeft = 0;   // bitmap layout, drawing units
    double vqzLeft = 0, vqzRight = 0;                           // VectorModule.theVQZLeft/Right
    int64_t barWidAdj = 0, devComp = 0;                         // micrometres
    fw::Color barColor = fw::colors::Black;                     // Module1.myBarColor
    std::string codeTypeName;                                   // Module1.CodeTypeName
    int64_t addonState = 0;                                     // GraphicsModule.theAddonState
};

struct PaintTargets {
    std::shared_ptr<fw::Group2D> grp, mask, addonGrp, addonMask;   // grp_v, mask_v, Agrp_v, Amask_v
    // bars_v and lbars_v: the bar shapes of the symbol and their mask copies,
    // filed from index 1 (index 0 stays empty). They grow as needed: a symbol
    // with more than 699 bars is drawn whole rather than failing at the 700th.
    std::vector<std::shared_ptr<fw::RectShape>> bars, lbars;
    int64_t barCount = 0;           // barcount_v: index of the last bar filed
    double addonOffsetY = 0;        // TIFFModule.vAddonOffsetY, written in the add-on pass
};

double drawBars_1(fw::Graphics& g, const std::string& pattern, double x, double y, int64_t count,
                  const std::string& part, const PaintState& s, PaintTargets& t);
double drawBars_2(fw::Graphics& g, const std::string& pattern, double x, double y, int64_t count,
                  bool startWithBar, double extraHeight, bool lowerTops, double topDrop,
                  const std::string& part, const PaintState& s, PaintTargets& t);

// The painters on the current symbol: the values come from the layout state and
// Module1, the shapes go into VectorModule's groups and arrays.
PaintState myPaintState();
double drawBars_1(fw::Graphics& g, const std::string& pattern, double x, double y, int64_t count,
                  const std::string& part);
double drawBars_2(fw::Graphics& g, const std::string& pattern, double x, double y, int64_t count,
                  bool startWithBar, double extraHeight, bool lowerTops, double topDrop,
                  const std::string& part);

}  // namespace BarPatternModule
