#pragma once
// A drawing pass: its data, layout, PostScript, pictures and flags. runPass
// builds each one fresh, given only what its asker hands it: the design and
// what it reads beside it (a PassStart), and the half of the drawing (a Half,
// as the verification asked for it); the main half of a drawing with an
// add-on goes on from the add-on half drawn just before it. The dispatcher
// hands the pass down: the layouts lay out the pass's data into its layout,
// the makers encode the data and paint into theOSpict and its PostScript, all
// of them reading the design the pass was handed. When the pass ends it
// becomes the pass drawn last, which the document's writer, the exports and
// the windows read (drawnPass()).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/picture.h"
#include "framework/color.h"
#include "framework/shapes.h"
#include "render/Half.h"
#include "render/SymbolPostScript.h"
#include "render/TextLayout.h"
#include "render/VectorGroups.h"
#include "state/Array2D.h"
#include "state/BatchWindowSnapshot.h"
#include "state/CodeVariants.h"
#include "state/Design.h"
#include "state/Verification.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/Code128Encoder.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/qrModuleTKD.h"

namespace Drawing {

// The working values of a pass's dimension marks (BPpips ... BPBBW_d): the
// labels' shifts off the lines of small boxes and the box widths they are
// worked out from.
struct MarkScratch {
    int64_t BPpips = 0, BPpups = 0, BPpaps = 0;
    double BPBBW_d = 0, BPCBW_d = 0;
};

// What the writers and the exports take of the design, as it stood when the
// pass was drawn (the main half's code type, not its add-on's): the EPS
// document, the PDF, JPEG and TIFF read it here, never from the module
// variables, so what a document says is what its pass drew.
struct PassDesign {
    int64_t family = 0, subType = 0;  // CodeTypeNumber, SubTypeNumber
    std::string codeTypeName;
    double mag = 100, ratio = 0;
    int64_t bearerBars = 0;
    int64_t barWidAdj = 0, devComp = 0;  // the bar width reduction
    int64_t addonMinChars = 0;           // above 0: the code type takes an add-on; below: an add-on drawn alone
    int64_t overprintChecked = 0, gripAmountMM = 0;
    int64_t barColourRow = 0, bgColourRow = 0;
    state::Array2D<std::string> cmyk;  // the colour table the rows index
    fw::Color barColour, bgColour;
    // The preview picture the document's preview is made from.
    fw::PicturePtr surface;
};

// The code window's two scroll bars, their ranges and values.
struct ScrollBars {
    BarPatternModule::ScrollRange h, v;
    bool operator==(const ScrollBars&) const = default;
};

// What the windows should show after a pass, which the pass never shows itself:
// the asker applies it once the half is drawn (ui::showPassChanges for the
// windows and scripts, the batch record's drawing for a batch), as it applies
// the verification's verify::WindowChanges. A pass drawn without windows makes
// the same symbol and the same changes.
struct WindowChanges {
    // The height the pass worked out (a QR Code's from its version, a Data
    // Matrix's from its size, a DataBar Expanded Stacked symbol's raised to
    // what its rows need): the asker writes it into the design, and the
    // height field shows its text with the field's handler kept out, or the
    // handler would take the height back rounded to the places shown.
    BarPatternModule::WorkedHeight height;
    // A US Coupon was made from its data: the coupon editor is put away.
    bool couponEditorAway = false;
    // The version a QR Code was encoded at: the settings palette shows it (not
    // for a running batch's records).
    std::optional<std::string> qrVersion;
    // The version a QR Code was encoded at, in a batch run too: the asker
    // keeps it as the version drawn last (qrModuleTKD::takeVersion), which
    // the height between passes reads.
    std::optional<int64_t> qrSymbolVersion;
    // Whether the main symbol was drawn and so may be saved and exported: Save
    // (Module1.SavePrintEnabled, the code window's Save button) follows it. An
    // add-on half leaves it to the main half.
    std::optional<bool> canSave;
    // The QR Code's data fits no version: the message the user is told, once
    // for the data however often it is drawn (QRModule.Overloadwarned). A
    // batch run's record keeps it as its error instead.
    std::optional<std::string> tooMuchData;
    // The scroll ranges the maker fitted to the symbol, with the scroll
    // places brought within them, worked out from the bars as the pass began
    // (pass.view): the code window's bars take them. None where nothing was
    // fitted (an add-on half, a batch record).
    std::optional<ScrollBars> scroll;
    // An add-on was drawn (an EAN or ITF add-on, or an add-on row drawn as the
    // symbol itself): the display lays the add-on over the main symbol (the
    // code window's AddonGlobal).
    bool addonDrawn = false;
    // What the settings palette's Data Matrix size menu is to show, as the
    // pass planned the symbol (not for a running batch's records).
    std::optional<datamatrixModule::SizeMenu> dataMatrixSizes;
    // Code 128's text as the pass encoded it (FNC1 in front of a sub-type 2
    // symbol's element string; the data itself for the other variants): the
    // asker keeps it as BarPatternModule::theFree128String, which the design's
    // next measuring run and pass begin from.
    std::optional<std::string> free128;
    // The DataBar Expanded Stacked rows as the pass fitted them, and the
    // element strings' profile as it left it: the asker keeps them as the
    // palettes' rows and the program's profile, which the next pass begins from.
    std::optional<DatabarModule::Rows> rows;
    std::optional<AI_Module::Profile> profile;

    bool operator==(const WindowChanges&) const = default;
};

// The pictures the asker keeps of a pass once it has ended, as it shows the
// pass's windowChanges; a pass held back leaves none.
struct PassPictures {
    // The preview surface the symbol was drawn on, which a maker may have made
    // anew (larger, or a copy of its picture): the code window's drawing and a
    // batch record's keep it (BarPatternModule::theSurfacePic) for the display
    // and the next pass to begin from.
    fw::PicturePtr surface;
    // The add-on's picture on the design's background (the code window's AddonHDef).
    fw::PicturePtr addon;
};

// Where the code window's display stands for the pass: the scroll place the
// makers draw the preview at (pixels off centre), which a maker that fits the
// scroll ranges to its symbol brings within them, the size of the canvas that
// shows the display picture, and the scroll bars the ranges are fitted from.
// The asker's as the pass begins: the code window's for its own passes; a
// batch record's the run's scroll place, as the run began, and no canvas and
// no bars.
struct PassView {
    int64_t h = 0, v = 0;
    int64_t displayWidth = 0, displayHeight = 0;
    ScrollBars bars;
};

// The symbol's box in the preview's surface picture, in whole pixels
// (TIFFModule.theTIFFscreenW and theTIFFscreenH): the makers set it with the
// surface picture they draw, and the document's TIFF preview is that many
// columns and rows of the picture, from its top-left pixel.
struct PreviewBox {
    int64_t w = 0;
    int64_t h = 0;
};

class PreviewHost;
struct BatchContext;

// How a drawing step ended. Only Drawn means the pictures and the PostScript
// buffers hold the data's symbol; every other way out empties the buffers and
// keeps Save off.
enum class Outcome { NotRun, Drawn, Overload, CantFit, NoMaker, Failed };

// What a pass reads beside its design, as its asker had it when the pass
// began: what the verification of the design hands on, what the palettes and
// the prefs hold beside it, the code-table row's values the code-type load
// keeps outside the design, a running batch's settings and the surface the
// pass draws on.
struct PassInputs {
    // ---- what the verification hands on
    // The main code's identity and settings, which the add-on half (drawn with
    // the add-on's row) lays out beside (the Prev* of the add-on pass copies).
    state::Verification::MainCode mainCode;
    // The data the verification checked, its check character in place
    // (MainCodeString): a batch record's ISBN without a hyphenated form draws it.
    std::string mainCodeString;
    // The hyphenated ISBN or ISSN the verification found (theFreeISBNString).
    std::string freeISBN;
    // Code 39 Full ASCII data as the verification turned it into Code 39
    // characters (theC39FullASCIIData), which the text's pitch follows.
    std::string c39FullASCII;
    // The Code 39 pair that stands for DEL (the prefs' theC39FullASCIIDelSetting).
    std::string c39DelPair;
    // Code 128's text as the verification, or the pass before, left it
    // (theFree128String), which the pass begins from (pass.free128).
    std::string free128;
    // The Code 128 keyboard's value list, which "Code 128 Subset A" encodes
    // (theC128FontMap).
    std::string c128ValueList;
    // ---- what the palettes and the prefs hold beside the design
    // The DataBar Expanded Stacked rows the palettes fitted, which the pass's
    // own fitting begins from (pass.rows).
    DatabarModule::Rows rows;
    // The element strings' profile of the design's data, which the pass's own
    // profile begins from (pass.profile).
    AI_Module::Profile profile;
    // Text is set as glyph outlines where the font has a library (the prefs).
    bool useOutlines = false;
    // The style chosen for the label, each extra text and the code's text, and
    // the style names and PostScript faces their fonts have (the text palette's,
    // EPSModule.theFontStyles): the text layout sets each piece in its column's.
    state::Array2D<std::string> fontStyles{7, 3};
    // The design has changed since it was drawn or opened (Module1.DetectChange):
    // the height is worked out only then.
    bool detectChange = true;
    // The QR Code's modules per side at the version drawn last (matrixsize_qr),
    // which a design measured between passes is measured at.
    int64_t qrMatrixSize = 0;
    // The version data that fits no QR Code version shows: the one drawn last
    // (APP.VersionNumber).
    int64_t qrVersion = 0;
    // ---- the code-table row's values kept beside the design
    // The code type's line of the human-readable-text table (HRCModule.theHRCinfo).
    std::string hrcInfo;
    // Columns 40, 41 and 44 of the row (SettingsModule.offsetX, offsetY and
    // AddonCodeName, the add-on's row; its family is the design's,
    // row.AddonCodeNumber).
    double offsetX = 0, offsetY = 0;
    std::string addonCodeName;
    // The name of the code-table row the design's code type was loaded from
    // (Module1.myInfoSource), which the main half's row is loaded by again
    // after an add-on half.
    std::string rowName;
    // ---- the asker's
    // A running batch's settings as the planners read them (BatchProcessing is
    // false outside a run).
    BatchWindowSnapshot::Snapshot batch;
    // The preview surface the pass draws on (the code window's, or the one a
    // batch record drew on before), which its asker keeps again afterwards.
    fw::PicturePtr surface;
    // The display picture the pass draws the preview into and measures text
    // in, as its asker had it when the pass began: the code window's, or a
    // batch record's own. A window that makes its display anew meanwhile
    // leaves the pass drawing into this one.
    fw::PicturePtr display;
};

// What the asker hands a pass as it begins: the design it draws, a copy of the
// asker's as it then stood, and the rest it reads. The pass and every step it
// runs read these and nothing of the session: an event handled while the pass
// lets events through changes the session, never the drawing half made, and
// the next pass draws the change.
struct PassStart {
    state::Design design;
    PassInputs inputs;
};

// Whom a pass draws for while it runs: the code window's host (the stand-in
// for a batch record) and a batch record's context, null for the windows' own
// passes; the preview's graphics the pass draws into, the display picture
// they are of (held: a handler of one of the pass's turns may make the
// display picture anew), and the layout's width.
// Empty once the pass has ended: nothing of the asker outlives its pass.
struct PassAsker {
    PreviewHost* host = nullptr;
    const BatchContext* batch = nullptr;
    fw::Graphics* g = nullptr;
    fw::PicturePtr display;
    int64_t width = 0;
};

struct Pass {
    // The design the pass draws and the rest it reads (above), shared with the
    // measuring runs the pass makes. A pass drawn last keeps it: it is the
    // design that pass drew.
    std::shared_ptr<const PassStart> start;
    const PassStart& started() const {
        if (!start) throw std::logic_error("a pass was handed no design");
        return *start;
    }
    const state::Design& given() const { return started().design; }
    const PassInputs& inputs() const { return started().inputs; }
    // The variant of the design's code type, which the code treats apart by its key.
    state::Variant variant() const { return state::variantOf(given().code.CodeTypeName); }
    // What the writers take of the design (above).
    PassDesign design;
    // Whom the pass draws for, while it runs (above).
    PassAsker asker;
    // How the drawing step ended, once a step has said so (drawn, or why
    // not): its asker's outcome takes it as the pass ends (theLastOutcome for
    // the windows', a batch record's own for a record).
    std::optional<Outcome> outcome;
    std::string outcomeMessage;
    // Where the display stands (above).
    PassView view;
    // What the windows should show once the pass has ended, and the pictures
    // its asker keeps (above).
    WindowChanges windowChanges;
    PassPictures pictures;
    // The DataBar Expanded Stacked rows and the element strings' profile as
    // the pass works on them: its inputs' as it begins, what its layout fits
    // and its steps profile afterwards (a measuring run in the pass begins
    // from the pass's and keeps its own).
    DatabarModule::Rows rows;
    AI_Module::Profile profile;
    // theBarCodeString: the data the pass draws. The dispatcher takes the data
    // field's (a batch record's, up to the code's length; the add-on's in the
    // add-on pass); the Code 128 preparation puts FNC1 in front of a sub-type 2
    // symbol's, the EAN family's maker the form it drew. A palette's change that
    // lays the symbol out outside a pass takes the design's data first
    // (myRSSExpandedInitial, the Data Matrix planning, the verifier).
    std::string data;
    // theFree128String as the pass has it: the text Code 128's encoder reads,
    // the verification's (the GS1 variants' element string) as the pass
    // begins, which the Code 128 preparation writes (FNC1 in front of a
    // sub-type 2 symbol's; the data itself for the other variants). A run
    // measuring for the pass starts from the pass's; the verification's own
    // stays as it left it.
    std::string free128;
    // theValidChars: the characters the family's table lines are looked up by,
    // the family's line of the valid-characters table, which the dispatcher
    // chooses at the start of each half (a family without a line has none).
    std::string validChars;
    // theHRCtext: the human-readable text of an EAN family symbol, which its
    // maker's encodation step prepares for the text step.
    std::string hrcText;
    // tfl_global: the fonts the PostScript text of the pass sets by name, which
    // the EPS writer's header declares; each pass starts without any.
    std::string textFonts;
    // theFudgeDouble: the position corrections of the add-on's glyph outlines,
    // 2, 3, 5 set in the add-on pass, 6, 7, 8 in the main pass (which the add-on
    // outlines are placed again with once the main pass has run).
    std::array<double, 9> outlineFudge{};
    // theYoffValue: the y text of the latest main-pass glyph outline.
    std::string outlineY;
    // The extra texts' sizes, in points, which their PostScript places them by:
    // those of their pictures, which the renderer records as it draws them in
    // this pass (the sizing clears them). theET1width, theET1height,
    // theET1ascent for extra text 1, theET2... for extra text 2.
    struct TextSize {
        double width = 0, height = 0, ascent = 0;
    };
    std::array<TextSize, 2> extraText{};
    // The glyphs of the extra text that myHRCmaker last set glyph by glyph, in
    // the bar colour and in drawing units about the code box's centre, whatever
    // group the family keeps its text in (a 2-D family's in units of its own):
    // the working picture draws a turned extra text from them.
    std::vector<std::shared_ptr<fw::StringShape>> extraTextGlyphs;

    // ---- The human-readable text's layout (HRCModule) ----
    // The working state of the text layouts of the pass: the record, the piece
    // being laid out, its font, size and place (HRCPtheText, HRCPd_i, ...).
    HRCModule::TextLayout text;
    // ---- end of the text's layout ----

    // ---- The symbol's vector shapes (VectorModule) ----
    // The groups, bar shapes and text anchor the pass builds (grp_v, mask_v,
    // Agrp_v, Amask_v, back_v, bars_v, ...), which the JPEG and TIFF export
    // draws.
    VectorModule::Groups vector;
    // ---- end of the vector shapes ----

    // ---- The Data Matrix symbol (datamatrixModule) ----
    // What the planning, the layout and the maker of a Data Matrix symbol work
    // on: the prepared symbol, its codeword stream and placement (theSymbol_dm,
    // bitString_s, DMarrayOne ...) and the vector group lmiGrid_dm, which the
    // JPEG and TIFF export draws.
    datamatrixModule::SymbolWork dataMatrix;
    // ---- end of the Data Matrix symbol ----

    // ---- The QR Code symbol (QRModule, qrModuleTKD) ----
    // The symbol the pre-encoding built (theSymbol), which the maker draws,
    // and its vector picture lmiGrid_qr. Data that fits no version is not drawn.
    qrModuleTKD::SymbolWork qr;
    // ---- end of the QR Code symbol ----

    // ---- The DataBar symbol (DatabarModule) ----
    // The vector group the maker draws the symbol into (lmiGrid_rss).
    DatabarModule::SymbolWork dataBar;
    // ---- end of the DataBar symbol ----

    fw::PicturePtr theOSpict;  // the off-screen bitmap of the symbol being drawn
    // The symbol's box in the preview picture (above), which the document's
    // preview is cut to.
    PreviewBox previewBox;
    fw::PicturePtr theADDONpict;            // the add-on picture of the add-on pass
    int64_t addonScrollV = 0;               // the vertical scroll place that picture was drawn at
    fw::PicturePtr theHRCpict;              // the human-readable text's picture of the last text layout
    int64_t theAddonState = 0;              // 1 while the add-on is painted
    std::array<double, 8> theAddonProps{};  // (1) top of the symbol, (2) its height
    bool theUvSB = false;                   // False during the add-on pass, True for the main symbol
    // The main half draws a running batch's record: the layouts and makers
    // leave the code window alone and encode the record's own data.
    bool batchRecord = false;
    // True from the start of an add-on half until the main half of the same
    // drawing takes it over.
    bool addonHalfDrawn = false;
    std::string GlobalIMCodedata;  // the 65 Intelligent Mail bar states
    double vAddonOffsetY = 0.0;    // vertical term of the add-on's place, drawing units

    // --- what the layout lays out -------------------------------------------------
    // The layout (myWidthCalc) writes it into the pass it is handed: X, the
    // quiet zones, the bearer rooms, the bar and code boxes, the codewords;
    // the maker, the painters, the text steps and the EPS writer read it from
    // the pass (BarPatternModule::Layout).
    BarPatternModule::Layout layout;
    // The Code 128 symbol of the pass's data: the Code 128 layout prepares the
    // encoder's request and encodes it once a pass (myC128Prepare), the maker
    // paints what the layout encoded.
    c128::Symbol code128;
    // theHScrollXtra, theVScrollXtra: the room the makers keep beside the
    // symbol in the scroll ranges, 120 and 60 in the main half, 0 in the add-on's.
    int64_t hScrollXtra = 0, vScrollXtra = 0;
    // theAHfudge: the add-on's height (drawing units) its maker records for the
    // main half, which copies the add-on in beside its bars.
    double addonHeight = 0;
    // How high the digits of an add-on that are set from the document's foot
    // (ITF's) reach above it, as the add-on half laid them out (drawing
    // units): the main half's room under its bars grows until its own digits
    // reach as high.
    std::optional<double> addonDigitsReach;
    // theAddonString: the add-on data as last drawn, which the EPS writer names
    // a document by.
    std::string addonData;
    // theDataError: why the maker drew nothing for its data; "" when it drew.
    std::string dataError;
    // The symbol's PostScript the makers and the text steps write, which the
    // document is written from: the bars, the text, the add-on's, the fonts,
    // the glyph outlines. A pass that draws nothing leaves none.
    SymbolPostScript postScript;
    // The dimension marks' working values, and the label texts they drew:
    // overall width, bar width, overall height, bar height.
    MarkScratch marks;
    std::array<std::string, 4> markLabels;
};

// The display picture of the code window, which the passes draw the symbol
// into where a window shows it and the layouts measure text in. It outlives the
// passes: the window makes it when the display changes size.
inline fw::PicturePtr miniPict;

// The scroll bars a maker fits to its symbol: the pass's copy of the bars as
// the pass began, which becomes what the code window's bars are to take.
inline ScrollBars& fitScrollBars(Pass& pass) { return pass.windowChanges.scroll.emplace(pass.view.bars); }

// What the Data Matrix planning of a pass reads: the pass's design, its
// asker's batch snapshot and its own element-string profile.
inline datamatrixModule::Planning planningOf(Pass& pass) { return {pass.given(), pass.inputs().batch, pass.profile}; }

// The pass drawn last: runPass leaves each pass here when it ends. A test
// that hands a layout or a maker a pass of its own set-up may use this one.
inline Pass thePass;

// The pass drawn last, which the document's writer, the exports and the windows
// read once it has ended.
inline const Pass& drawnPass() { return thePass; }

}  // namespace Drawing
