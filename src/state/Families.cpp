// The family table: one row a family, in the order of their numbers.
#include "state/Families.h"

namespace family {

namespace {

std::array<Row, kCount>& table() {
    // One block a family, one member a line; a row names only what it differs
    // in from Row's defaults. Render fills in the steps (setSteps).
    static std::array<Row, kCount> t{{
        {
            .id = EAN,
            .stems = {nullptr, "EAN13", "EAN8", "EAN13+2", "EAN13+5"},
            .caption = "EAN",
            .eanUpc = true,
            .addonSubTypes = 5,
            .prolog = Prolog::EAN,
        },
        {
            .id = ITF,
            .stems = {nullptr, "ITF", "ITF+V"},
            .text = TextKind::ITF,
            .tracking = Tracking::ITF,
            .lmiSize = 40,
            .wideNarrow = true,
            .sizedByNarrowBar = true,
            .caption = "ITF",
            .addonOwnPlace = true,
            .digitPairs = true,
        },
        {
            .id = ISBN,
            .stems = {nullptr, "ISBN", "ISBN+2", "ISBN+5", "ISBN+K"},
            .lmiSize = 17,
            .numericKeys = "0123456789-X",
            .hyphenates = true,
            .caption = "ISBN",
            .expansion = Expansion::ISBN,
            .eanUpc = true,
        },
        {
            .id = UPC,
            .stems = {nullptr, "UPC-A", "UPC-A+2", "UPC-A+5", "UPC-E", "UPC-E+2", "UPC-E+5"},
            .caption = "UPC",
            .zeroSuppressed = {false, false, false, false, true, true, true},
            .eanUpc = true,
            .longOuterDigits = true,
            .confirmedSubType = 1,
            .prolog = Prolog::UPC,
        },
        {
            .id = Code39,
            .stems = {nullptr, "Code39"},
            .text = TextKind::Code39,
            .tracking = Tracking::Code39,
            .lmiSize = 56,
            .wideNarrow = true,
            .sizedByNarrowBar = true,
            .caption = "Code 39",
        },
        {
            .id = IntelligentMail,
            .stems = {nullptr, "Intelligent Mail"},
            .extraTexts = false,
            .documentText = false,
            .extraQuietZone = false,
            .editor = Editor::Mailpiece,
            .caption = "Intelligent Mail",
            .postal = true,
        },
        {
            .id = Code128,
            .stems = {nullptr, "Code128", "GS1-128"},
            .lmiSize = 42,
            .addonKeys = "0123456789/",
            .fnc1 = true,
            .bracketsSubType = 2,
            .narrowBarMenu = true,
            .sizedByNarrowBar = true,
            .caption = "Code 128",
            .keyboardRows = true,
        },
        {
            .id = ISSN,
            .stems = {nullptr, "ISSN", "ISSN+2", "ISSN+5"},
            .text = TextKind::ISSN,
            .numericKeys = "0123456789-X",
            .labelFont = true,
            .codeFontField = 57,
            .caption = "ISSN",
            .checkPlace = CheckPlace::ISSN,
            .expansion = Expansion::ISSN,
            .eanUpc = true,
        },
        {
            .id = Codabar,
            .stems = {nullptr, "Codabar"},
            .text = TextKind::Codabar,
            .tracking = Tracking::Codabar,
            .wideNarrow = true,
            .sizedByNarrowBar = true,
            .caption = "Codabar",
            .checkPlace = CheckPlace::BeforeStop,
        },
        {
            .id = FourState,
            .stems = {nullptr, "RM4SCC"},
            .extraTexts = false,
            .documentText = false,
            .extraQuietZone = false,
            .caption = "Royal Mail",
            .postal = true,
        },
        {
            .id = QRCode,
            .stems = {nullptr, "QRCode"},
            .grid = Grid::QR,
            .sizeControls = SizeControls::Quality,
            .height = Height::Overall,
            .multiLineData = true,
            .keys = DataKeys::Printable,
            .returnDraws = 2,
            .editor = Editor::Formats,
            .caption = "QR Code",
            .preEncoder = PreEncoder::QR,
            .displayPicture = true,
            .keepsDrawingOnBackspace = true,
            .characters = Characters::QR,
        },
        {
            .id = DataBar,
            .stems = {"Databar"},
            .grid = Grid::DataBar,
            .sizeControls = SizeControls::Segments,
            .height = Height::DataBarRows,
            .caption = "Databar",
            .textAsDrawn = true,
            .compactsElementStrings = true,
            .drawsIntoPreview = true,
            .characters = Characters::DataBar,
        },
        {
            .id = DataMatrix,
            .stems = {"Datamatrix"},
            .tracking = Tracking::None,
            .grid = Grid::DataMatrix,
            .extraTexts = false,
            .sizeControls = SizeControls::Matrix,
            .height = Height::Matrix,
            .keys = DataKeys::Latin1,
            .caption = "D-matrix",
            .preEncoder = PreEncoder::DataMatrix,
            .drawsIntoPreview = true,
            .keepsFocus = true,
            .matrixSized = true,
            .characters = Characters::DataMatrix,
        },
    }};
    return t;
}

}  // namespace

const std::array<Row, kCount>& rows() { return table(); }

const Row* rowOf(int64_t f) {
    if (f < EAN || f >= EAN + int64_t(table().size())) return nullptr;
    return &table().at(size_t(f - EAN));
}

const Row& of(int64_t f) {
    static const Row none{};
    const Row* r = rowOf(f);
    return r != nullptr ? *r : none;
}

std::string stemOf(int64_t f, int64_t subType) {
    const Row* r = rowOf(f);
    if (r == nullptr) return "";
    if (r->stems.at(0) != nullptr) return r->stems.at(0);
    if (subType < 1 || subType >= int64_t(r->stems.size())) return "";
    const char* s = r->stems.at(size_t(subType));
    return s == nullptr ? "" : s;
}

void setSteps(Family f, const Steps& steps) {
    if (f < EAN || f >= EAN + int64_t(table().size())) return;
    table().at(size_t(f - EAN)).steps = steps;
}

}  // namespace family
