#pragma once
// The thirteen symbol families, by the number the code table's first column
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
    Code39 = 5,            // with Full ASCII, Code 32 and PZN
    IntelligentMail = 6,   // with POSTNET and PLANET
    Code128 = 7,           // with GS1-128
    ISSN = 8,
    Codabar = 9,
    FourState = 10,        // the 4-state customer code
    QRCode = 11,
    DataBar = 12,
    DataMatrix = 13,
};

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

// What the design's height is.
enum class Height {
    Bars,     // the bars' height or the overall height, by the height menu
    Overall,  // QR Code's overall size, the height menu's one row: no bar height
    Matrix,   // the matrix's own size, which the symbol is drawn at: the palette
              // hides the height controls, and the design's height (the one the
              // palette shows and a document stores) is not the drawn one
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

// Whether sub-type s of family f is drawn zero-suppressed.
inline bool zeroSuppressedSubType(int64_t f, int64_t s) {
    const Row& r = of(f);
    return s >= 1 && s < int64_t(r.zeroSuppressed.size()) && r.zeroSuppressed.at(size_t(s));
}

// The row of family number f, or null for a number no family has.
const Row* rowOf(int64_t f);
// Every row, in family order.
const std::array<Row, 13>& rows();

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
