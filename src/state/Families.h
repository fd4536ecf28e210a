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
};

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
