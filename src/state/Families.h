#pragma once
// The symbol families, by the number the code table's first column
// and the settings block's first line give them (Module1::CodeTypeNumber).
// The numbers are stored in documents and prefs: they never change.
//
// Each family is one row of the family table below: what every part of the
// program asks of a family it finds there, never in a switch of its own. The
// drawing's steps (layout and makers) belong to render, above this layer:
// their slots stay empty until render fills them (Drawing::familySteps), and
// only render reads them.

#include <array>
#include <cstdint>
#include <string>

namespace Drawing {
struct Pass;
}
namespace fw {
class Graphics;
}

namespace family {

enum Family : int64_t {
    EAN = 1,
    ITF = 2,
    ISBN = 3,
    UPC = 4,
    Code39 = 5,           // with Full ASCII, Code 32 and PZN
    IntelligentMail = 6,  // with POSTNET and PLANET
    Code128 = 7,          // with GS1-128
    ISSN = 8,
    Codabar = 9,
    FourState = 10,  // the 4-state customer code
    QRCode = 11,
    DataBar = 12,
    DataMatrix = 13,
};

// How many families there are: the last family's number. The family table holds
// a row of each, and the selection window a button and a hint of each, which its
// form counts against this.
inline constexpr size_t kCount = DataMatrix;

// How a family's human-readable text is sized and framed.
enum class TextKind {
    Plain,    // the pieces follow the magnification, nothing around the data
    ITF,      // with option flags 1 the pieces keep their size down to 62.5 %
    Code39,   // the data between asterisks
    ISSN,     // the first two pieces (the label) keep their size, and go with it
    Codabar,  // the data's own first and last characters stand apart
};

// How a wide-to-narrow ratio other than the row's widens the text's tracking:
// by the ratio of the symbol's widths at the two ratios, worked out the
// family's way. Fixed families keep 1; None is 0.
enum class Tracking { None, Fixed, ITF, Code39, Codabar };

// The module grid a 2-D family's pass draws (the TIFF mask reads it).
enum class Grid { None, QR, DataBar, DataMatrix };

// What the Dimensions tab offers beside the size of a family's symbol.
enum class SizeControls {
    Ratio,     // the wide-to-narrow ratio (greyed where the row fixes it)
    Segments,  // DataBar's segments across: the design's ratio holds their number,
               // and the symbol's rows and bar height follow it
    Quality,   // QR Code's quality and version: the quality is kept in the
               // bearer-bar setting, and the symbol has no bearer bars
    Matrix,    // Data Matrix's matrix size and shape
};

// What the design's height is, and how the drawing finds it.
enum class Height {
    Bars,         // the bars' height or the overall height, by the height menu,
                  // raised to the code type's least
    DataBarRows,  // as Bars, fitted to the rows of DataBar's elements
    Overall,      // QR Code's overall size, the height menu's one row: no bar
                  // height; the QR matrix's modules at the magnification (1 mm at 100 %)
    Matrix,       // the matrix's own size, which the symbol is drawn at: the palette
                  // hides the height controls, and the design's height (the one the
                  // palette shows and a document stores) is not the drawn one; the
                  // drawing plans the Data Matrix symbol for the data
};

// The code-specific definitions a document's PostScript carries.
enum class Prolog {
    None,
    EAN,  // the add-on text's baseline and the bar box's figures
    UPC,  // the add-on text's baseline and the scale of the outer digits
};

// What the symbol's data stands for beside the digits it is drawn from.
enum class Expansion {
    None,
    ISBN,  // a book number, drawn as its EAN-13 (and its hyphenated form in the text)
    ISSN,  // a serial number, drawn as its EAN-13
};

// The 2-D encoder that runs before the layout, on the data the pass draws:
// the layout needs the symbol's size. It applies the data's rules itself.
enum class PreEncoder {
    None,
    QR,          // data beyond version 40 is not drawn ("Too much data!")
    DataMatrix,  // data no symbol can hold is not drawn, and says why
};

// How the code window's data field takes a key.
enum class DataKeys {
    Listed,     // the row's characters (numeric or alphanumeric, by the data kind)
    Printable,  // as Listed, but alphanumeric data takes a key of 32 to 126 or 162
                // to 254 as typed, without the length rule
    Latin1,     // any character of Windows Latin-1 but "?", whatever the data kind
};

// The editor behind the code window's Edit button.
enum class Editor {
    None,
    Formats,    // the payload editors of the format menu (vCard, vCalendar ...)
    Mailpiece,  // the Intelligent Mail editor of the tracking and routing codes
};

// Where the check digit that verification worked out goes back into the data
// when the user takes it (the main data's digits, then the check digit, at End).
enum class CheckPlace {
    End,
    BeforeStop,  // before the data's own last character, its stop character
    ISSN,        // the ISSN's form: four digits, a hyphen, three and the check
                 // digit, then the two digits
};

// How the verification judges a family's data characters.
enum class Characters {
    Table,       // the row's allowed characters (or the numeric keys, by the data kind)
    DataBar,     // digits, or the 82 characters of GS1 for the Expanded forms
    QR,          // Latin-1 with CR, and any character beyond 9999 (Kanji)
    DataMatrix,  // the characters of Windows Latin-1
};

// The drawing's steps: a layout, and the makers of the main pass, of a running
// batch's main pass and of the add-on pass (null: the main pass's maker).
using Layout = int64_t (*)(Drawing::Pass& pass, int64_t family, int64_t subType);
using Maker = bool (*)(fw::Graphics& g, Drawing::Pass& pass, int64_t family, int64_t subType);
struct Steps {
    Layout layout = nullptr;
    Maker maker = nullptr;
    Maker batchMaker = nullptr;
    Maker addonMaker = nullptr;
};

// A row names its family and stems, and only what it differs in from the
// defaults here; a member added to the table comes at the end, with a default.
struct Row {
    Family id;
    // The stem of a document's name (EPSModule::myNameLookUp): [0] for every
    // sub-type, else by sub-type 1 ... 6; null where a sub-type has none.
    std::array<const char*, 7> stems{};
    TextKind text = TextKind::Plain;
    Tracking tracking = Tracking::Fixed;
    // The light-margin indicator's size at 100 % (a variant may have its own).
    double lmiSize = 14;
    Grid grid = Grid::None;
    // The postal families and Data Matrix set no extra texts: the text palette
    // greys their controls, and a script's extra text is refused, never dropped.
    bool extraTexts = true;
    // The document carries the symbol's human-readable text (the postal
    // families' text is the preview's alone).
    bool documentText = true;
    // The bars are narrow and wide, in the design's wide-to-narrow ratio (the
    // document defines both widths, NB and WB, in place of one module, MW).
    bool wideNarrow = false;
    Steps steps{};  // render's

    // The palettes, the code window's fields and buttons, the settings block,
    // the prefs and scripts ask these.
    SizeControls sizeControls = SizeControls::Ratio;
    Height height = Height::Bars;
    // The data may hold line breaks (CR): the settings block and the prefs
    // carry them as TABs, and the data field pastes as it is.
    bool multiLineData = false;
    DataKeys keys = DataKeys::Listed;
    // How often a Return in the data field presses Draw.
    int returnDraws = 1;
    // The characters of the numeric data kind (the variants' own rules aside).
    const char* numericKeys = "0123456789";
    // The characters a script's add-on takes as numeric data.
    const char* addonKeys = "0123456789";
    // The data may hold FNC1, typed as character 185 or with the FNC1 button.
    bool fnc1 = false;
    // The sub-type whose data begin with FNC1 (GS1-128): its numeric data take
    // the AI brackets as typed. 0 for none.
    int64_t bracketsSubType = 0;
    // The size menu offers the narrow bar whatever the row's ratio mode says.
    bool narrowBarMenu = false;
    // A script may size the symbol by its narrow bar as well as by the
    // magnification.
    bool sizedByNarrowBar = false;
    // The postal families take no extra quiet zone: its controls stay grey at 0.
    bool extraQuietZone = true;
    Editor editor = Editor::None;
    // The Hyphenate button, and the hyphenation check of the prefs redraws.
    bool hyphenates = false;
    // The human-readable text's label has a font of its own (second font menu).
    bool labelFont = false;
    // The field of the text layout line that names the code's font.
    int64_t codeFontField = 21;
    // The caption of the text palette's tab of the family's own settings.
    const char* caption = "Other";
    CheckPlace checkPlace = CheckPlace::End;
    // By sub-type 1 ... 6, as the stems: those drawn zero-suppressed (UPC-E),
    // whose check digit goes after the suppressed form of the data.
    std::array<bool, 7> zeroSuppressed{};
    // Some rows are typed on the Code 128 keyboard, whose glyph face the
    // selection asks for: without it they are withheld from the list.
    bool keyboardRows = false;

    // The drawing, the writers, the encoders' callers and the batch ask these.
    // The data is a book or serial number: the symbol carries its EAN-13.
    Expansion expansion = Expansion::None;
    // An EAN/UPC symbol (EAN, UPC, ISBN, ISSN): guard bars, and its digits set
    // from text pictures, never from their shapes.
    bool eanUpc = false;
    // UPC-A (sub-types below 4): the first and last digits' bars reach down as
    // far as the guards', and the end guard is written after the last digit.
    bool longOuterDigits = false;
    // The sub-type whose typed data the window asks to confirm before drawing
    // it (UPC-A's 1); 0 for none.
    int64_t confirmedSubType = 0;
    // The first of the two sub-types that are the family's add-ons drawn alone,
    // its 2 and 5 digits (EAN's 5 and 6), 0 for none. An add-on alone keeps its
    // bars in the add-on buffer, lowered below the 3.41 mm room of its digits.
    int64_t addonSubTypes = 0;
    // The add-on is placed by figures of its own (ITF's): its picture a pixel
    // higher, its text and outlines at their own height, not the main text's.
    bool addonOwnPlace = false;
    // The text is measured as it is drawn, centred as one block, and its shapes
    // stand where the document's text stands, each character centred in an
    // equal share (DataBar). The other families keep the room they always had.
    bool textAsDrawn = false;
    // The data's element strings are compacted by DataBar's encodation
    // methods, which limit some values and the pairs they come in.
    bool compactsElementStrings = false;
    PreEncoder preEncoder = PreEncoder::None;
    // The maker draws a one-to-one picture for the display (QR Code), laid over
    // the preview at the display's centre; it may hide the whole canvas, and
    // it takes long enough to show the wait cursor.
    bool displayPicture = false;
    // After a Backspace in the data the display keeps the last drawing once
    // (QR Code, whose drawing is slow).
    bool keepsDrawingOnBackspace = false;
    // The maker draws the symbol and its text into the preview itself, in the
    // box the marks frame (DataBar, Data Matrix): nothing is laid over it.
    bool drawsIntoPreview = false;
    // Drawing leaves the keyboard focus where it is (Data Matrix).
    bool keepsFocus = false;
    // Sized by its modules alone (Data Matrix): a magnification range of its
    // own, and no bar height in the prefs.
    bool matrixSized = false;
    // A postal code of bar states (Intelligent Mail, POSTNET, PLANET, the
    // 4-state customer code): its text is measured without extra texts.
    bool postal = false;
    Prolog prolog = Prolog::None;
    Characters characters = Characters::Table;
    // The digits are encoded in pairs: a variable-length symbol takes an even count.
    bool digitPairs = false;
};

// The row of family number f; for a number no family has, a row of defaults,
// which asks nothing of a family (its id is 0).
const Row& of(int64_t f);

// The questions many places ask of a family's row, by the family's number.
inline bool segmentsAcross(int64_t f) { return of(f).sizeControls == SizeControls::Segments; }
inline bool qualityInBearers(int64_t f) { return of(f).sizeControls == SizeControls::Quality; }
inline bool matrixSizeAndShape(int64_t f) { return of(f).sizeControls == SizeControls::Matrix; }
inline bool heightIsMatrix(int64_t f) { return of(f).height == Height::Matrix; }
inline bool noBarHeight(int64_t f) { return of(f).height == Height::Overall; }

// A 2-D symbol drawn as a module grid (QR Code, DataBar, Data Matrix): it
// builds its own vector groups, in points.
inline bool isGrid(int64_t f) { return of(f).grid != Grid::None; }

// The sub-type is one of the family's add-ons drawn alone.
inline bool addonSubType(int64_t f, int64_t subType) {
    const int64_t first = of(f).addonSubTypes;
    return first > 0 && (subType == first || subType == first + 1);
}

// Whether sub-type s of family f is drawn zero-suppressed.
inline bool zeroSuppressedSubType(int64_t f, int64_t s) {
    const Row& r = of(f);
    return s >= 1 && s < int64_t(r.zeroSuppressed.size()) && r.zeroSuppressed.at(size_t(s));
}

// The row of family number f, or null for a number no family has.
const Row* rowOf(int64_t f);
// Every row, in family order.
const std::array<Row, kCount>& rows();

// A document name's stem for the family and sub-type ("" where none).
std::string stemOf(int64_t f, int64_t subType);

inline bool setsExtraTexts(int64_t f) {
    const Row* r = rowOf(f);
    return r == nullptr || r->extraTexts;
}

inline bool writesText(int64_t f) {
    const Row* r = rowOf(f);
    return r == nullptr || r->documentText;
}

// Render hands in the steps of a family's drawing (once, before it reads them).
void setSteps(Family f, const Steps& steps);

}  // namespace family
