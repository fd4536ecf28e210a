// The settings block: one "%%vrx " comment line per value in a fixed order,
// written between "%%BeginProlog" and "%%BeginResource" of every document and
// closed by an Adler-32 line. Opening a document restores the design from it,
// so the order and the text forms below are what every stored document holds.

#include <algorithm>
#include <memory>

#include "document/DocumentModule.h"
#include "document/SettingsFields.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "symbols/linear/ISBNModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "state/WindowHooks.h"
#include "state/BatchWindowSnapshot.h"

using WindowHooks::Win;

namespace document {

namespace {

constexpr char kCR = '\r';
constexpr char kTAB = '\t';
constexpr char kESC = '\x1B';
const std::string kPrefix = "%%vrx ";

const char* kHex = "0123456789ABCDEF";

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void appendEscaped(std::string& out, unsigned char c) {
    out += kESC;
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

}  // namespace

std::string windowTitle() { return WindowHooks::window(Win::CodeWindow).title(); }
void setWindowTitle(const std::string& title) { WindowHooks::window(Win::CodeWindow).setTitle(title); }

std::vector<int64_t> codeWindowBounds() {
    const fw::Window& cw = WindowHooks::window(Win::CodeWindow);
    return {cw.left(), cw.top(), cw.width(), cw.height()};
}

std::vector<int64_t> paletteOrigins() {
    const bool two = WindowHooks::exists(Win::WindowTwo), three = WindowHooks::exists(Win::WindowThree);
    auto w2 = [] { return &WindowHooks::window(Win::WindowTwo); };
    auto w3 = [] { return &WindowHooks::window(Win::WindowThree); };
    return {two ? w2()->left() : Module1::Window2left, two ? w2()->top() : Module1::Window2top,
            three ? w3()->left() : Module1::Window3left, three ? w3()->top() : Module1::Window3top};
}

std::string escapeValue(const std::string& value, bool qrData) {
    // Most values have no control character: they are written as they are.
    const bool plain = std::none_of(value.begin(), value.end(), [&](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return (c < 32 && (qrData || c != kTAB)) || c == 127;
    });
    if (plain) return value;
    std::string out;
    out.reserve(value.size());
    for (unsigned char c : value) {
        if (qrData && c == kCR) {
            out += kTAB;  // the old form of a QR line break
        } else if (c == kTAB) {
            if (qrData)
                appendEscaped(out, c);
            else
                out += char(c);  // record separators of the extra texts
        } else if (c < 32 || c == 127) {
            appendEscaped(out, c);
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string unescapeValue(const std::string& value, bool qrData) {
    std::string out;
    out.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == kESC && i + 2 < value.size() && hexDigit(value[i + 1]) >= 0 && hexDigit(value[i + 2]) >= 0) {
            out += char(hexDigit(value[i + 1]) * 16 + hexDigit(value[i + 2]));
            i += 2;
        } else if (qrData && c == kTAB) {
            out += kCR;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> cutSettingsBlock(const std::string& fileText) {
    const size_t begin = fileText.find("%%BeginProlog");
    if (begin == std::string::npos) return std::nullopt;
    const size_t from = begin + 13;
    const size_t end = fileText.find(std::string(1, kCR) + "%%BeginResource", from);
    if (end == std::string::npos) return std::nullopt;
    std::string block = fileText.substr(from, end - from);
    // The closing line (CR, "%%vrx ", 8 digits) goes, as the openers drop it.
    if (block.size() >= 15 && block.substr(block.size() - 8).find(kCR) == std::string::npos)
        block.erase(block.size() - 15);
    return block;
}

std::vector<std::string> settingsValues(const std::string& block) {
    std::string b = block;
    // A cut block keeps the line end in front of its first line; SaveList has none.
    if (b.rfind(kPrefix, 0) == 0) b.insert(0, 1, kCR);
    const std::string sep = std::string(1, kCR) + kPrefix;
    std::vector<std::string> values;
    size_t pos = b.find(sep);
    while (pos != std::string::npos) {
        const size_t start = pos + sep.size();
        const size_t next = b.find(sep, start);
        values.push_back(b.substr(start, next == std::string::npos ? std::string::npos : next - start));
        pos = next;
    }
    const bool lines = !values.empty() && family::of(fw::ValInt(values.front())).multiLineData;
    for (size_t i = 0; i < values.size(); ++i) values[i] = unescapeValue(values[i], lines && i == 3);
    return values;
}

std::string blockChecksum(const std::string& block) { return Adler32().Checksum(std::string(1, kCR) + block); }

FieldHeight fieldHeight(const std::string& text, bool shownInInches, double heldInches) {
    FieldHeight h;
    if (!shownInInches) {
        h.mm = fw::Val(text);
        h.inches = h.mm / 25.4;
        return h;
    }
    h.inches = limits::showsHeld(text, heldInches, "#.000") ? heldInches : fw::Val(text);
    h.mm = 25.4 * h.inches;
    return h;
}

}  // namespace document

namespace Module1 {

namespace {

// What the block takes from the two palettes: from the live palettes while they
// exist, from their snapshots while the program quits.
// An extra-text record as the document stores it: the record as drawn, its
// quarter turns behind it as an eleventh field (HRCModule.myETrotStrip takes
// them off again); a record that is not ten fields long stays as it is.
// APP.ETStringSaver, which the prefs use, puts the palette's text into the
// record instead: in a batch run that is the palette's text, not the record's,
// and every file of the run would reopen with the wrong extra text.
std::string recordWithTurns(const std::string& record, int64_t turns) {
    if (fw::SplitB(record, "\t").size() != 10) return record;
    return record + "\t" + fw::StrInteger(turns);
}

// The Data Matrix shape the design draws with: the shape menu's row (0
// square, 1 rectangle, 2 either) or, with "Either" and a size picked between
// the two of one capacity, 3 for the square and 4 for the rectangle. A batch
// run draws with the shape its window took when the run started.
int64_t drawnShape(const state::Design& d, const BatchWindowSnapshot::Snapshot& run) {
    if (!run.BatchProcessing) return d.dataOptions.DMShapeMenuIndex;
    const int64_t row = run.GlobalDMShapeMenuListIndex;
    const int64_t index = run.GlobalDMShapeMenuIndex;
    return row == 2 && index >= 3 ? index : row;
}

}  // namespace

std::string buildSettingsBlock(state::Design& d, const BlockValues& p, const std::string& data,
                               const std::string& addon, const state::Array2D<std::string>& styles,
                               const BatchWindowSnapshot::Snapshot& run) {
    state::Design::Dimensions& size = d.size;
    const state::Design::SymbolOptions& options = d.options;
    document::SettingsFields f;
    f.CodeTypeNumber = d.code.CodeTypeNumber;
    f.CodeTypeName = d.code.CodeTypeName;
    f.DefaultNameUsed = p.defaultNameUsed;
    f.data = data;
    f.mag = size.mag;

    // The height the design draws, with every digit it has: the field shows
    // three places, and a height stored as shown came back shorter in inches
    // (12 mm as 0.472 in) or rounded (31.7202 mm as 31.72). Where the field
    // is what counts (see drawsItsHeight), the height as the palette shows it.
    // The block's own numbers: SavedHeight and SavedHeightInches are the undo's
    // copies, and a save between an edit and its undo must not change them.
    if (p.drawnHeight) {
        f.height = size.myheight;
        f.heightInches = size.myheight / 25.4;
    } else {
        const document::FieldHeight h =
            document::fieldHeight(p.heightText, fw::ValInt(p.unitsIndex) != 0, size.MyHeightInches);
        f.height = h.mm;
        f.heightInches = h.inches;
    }
    f.heightExact = p.drawnHeight && !size.RecHeight;

    size.RecommendedHeightCheck = size.RecHeight ? "true" : "false";
    f.RecommendedHeightCheck = size.RecommendedHeightCheck;
    f.MagOrNarrowBarSelected = size.MagOrNarrowBarSelected;
    size.BarHeightPopup = size.BarHeightSelected ? "true" : "false";
    f.BarHeightPopup = size.BarHeightPopup;
    size.MicronText = size.Microns ? "1" : "0";
    f.MicronText = size.MicronText;

    f.Window2left = p.origins[0];
    f.Window2top = p.origins[1];
    f.Window3left = p.origins[2];
    f.Window3top = p.origins[3];
    f.codeWindowLeft = p.codeWindow.at(0);
    f.codeWindowTop = double(p.codeWindow.at(1));
    f.codeWindowWidth = p.codeWindow.at(2);
    f.codeWindowHeight = p.codeWindow.at(3);
    f.addon = addon;
    f.unitsIndex = p.unitsIndex;
    f.NarrowBarMM = size.NarrowBarMM;
    f.NarrowBarInches = size.NarrowBarInches;
    f.ratio = size.ratio;

    const auto& CMYKArray = d.colours.CMYKArray;
    f.lastColour = CMYKArray.Ubound1();
    f.colours.resize(size_t(std::max<int64_t>(f.lastColour + 1, 0)));
    for (int64_t i = 0; i <= f.lastColour; ++i)
        for (int64_t c = 0; c <= 8; ++c) f.colours.at(size_t(i)).at(size_t(c)) = CMYKArray.at(i, c);

    f.CurrentBarColorRow = d.colours.CurrentBarColorRow;
    f.CurrentBGColorRow = d.colours.CurrentBGColorRow;
    f.LMI = options.LMI;
    f.ShowStartStop = options.ShowStartStop;
    f.ShortCentreBars = options.ShortCentreBars;
    f.ShortGuardBars = options.ShortGuardBars;
    f.ShortAddon = options.ShortAddon;
    f.BearerBars = options.BearerBars;
    f.Hguages = options.Hguages;
    f.LeftHGuage = options.LeftHGuage;
    f.RightHGuage = options.RightHGuage;
    f.BarWidAdj = d.adjust.BarWidAdj;
    f.DevComp = d.adjust.DevComp;
    f.BWAInches = d.adjust.BWAInches;
    f.DCInches = d.adjust.DCInches;
    f.CodeFont = p.codeFont;
    f.LabelFont = p.labelFont;
    f.DataKind = d.dataOptions.DataKind;
    f.BCLen = d.dataOptions.BCLen;
    f.FixedLengthChecked = d.dataOptions.FixedLengthChecked;
    f.VerifyMenuSelection = d.dataOptions.VerifyMenuSelection;
    f.ShowLabel = options.ShowLabel;
    f.GripAmountMM = d.adjust.GripAmountMM;
    f.GripAmountIn = d.adjust.GripAmountIn;
    f.OverprintChecked = options.OverprintChecked;
    f.MinImizeLength = options.MinImizeLength;
    f.InfoOpen = p.infoOpen;
    f.SpecialCheck = d.dataOptions.SpecialCheck;
    f.VersNo = p.versNo;
    const state::Design::ExtraTexts& texts = d.texts;
    f.ET1String = recordWithTurns(texts.ET1String, texts.rotation1);
    f.ET2String = recordWithTurns(texts.ET2String, texts.rotation2);
    f.ETActiveFlag = texts.ETActiveFlag;
    f.ET1CheckFlag = texts.ET1CheckFlag;
    f.ET2CheckFlag = texts.ET2CheckFlag;
    // A style no menu has chosen yet (a new design's) is plain, as every
    // reader takes it and as the palette shows it once restored: the block
    // spells it "0", or the design would save one way now and another way
    // once reopened or restarted.
    auto style = [&styles](int64_t slot) {
        const std::string& code = styles.at(0, slot);
        return code.empty() ? std::string("0") : code;
    };
    f.ET1Style = style(1);
    f.ET2Style = style(2);
    f.CodeStyle = style(3);
    f.theHideHRC = options.theHideHRC;
    f.LabelStyle = style(0);
    f.From1Data = texts.From1Data;
    f.To1Data = texts.To1Data;
    f.Counting1Data = texts.Counting1Data;
    f.Export1On = texts.Export1On;
    f.From2Data = texts.From2Data;
    f.To2Data = texts.To2Data;
    f.Counting2Data = texts.Counting2Data;
    f.Export2On = texts.Export2On;
    f.XtraQZ = options.XtraQZ;
    f.BearAdj = options.BearAdj;
    f.BearAdjIn = options.BearAdjIn;
    f.RecBearer = options.RecBearer;
    f.DMShape = drawnShape(d, run);

    return document::formatSettingsFields(f);
}

namespace {

// Whether the block stores the height the design draws: Data Matrix draws at
// the size of its matrix, which is not the design's height (the palette shows
// that), and a batch record's height is the run's text.
bool drawsItsHeight(const state::Design& d, bool interactive) {
    return interactive && !family::heightIsMatrix(d.code.CodeTypeNumber);
}

// Entry i of a snapshot; `fallback` when the snapshot does not reach it.
std::string entryOr(const std::vector<std::string>& list, size_t i, const std::string& fallback) {
    return i < list.size() ? list[i] : fallback;
}

// The session's own values the block stores.
void sessionValues(BlockValues& p) {
    p.defaultNameUsed = DefaultNameUsed;
    p.infoOpen = InfoOpen;
    p.versNo = VersNo;
}

// The block of the session's design into SaveList.
void sessionBlock(const BlockValues& p, const FieldValues& fields) {
    SaveList = buildSettingsBlock(state::theDesign, p, fields.data, fields.addon, EPSModule::theFontStyles,
                                  BatchWindowSnapshot::theSnapshot);
}

}  // namespace

FieldValues currentFieldValues() {
    FieldValues f;
    f.drawnHeight = true;
    const WindowHooks::ShownFields shown =
        WindowHooks::table.shownFields != nullptr ? WindowHooks::table.shownFields() : WindowHooks::ShownFields();
    f.data = shown.data;
    f.addon = shown.addon;
    f.heightText = shown.heightText;
    f.unitsIndex = shown.unitsRow;
    return f;
}

BlockValues windowsBlockValues() {
    BlockValues p;
    const auto palettes = document::paletteOrigins();
    for (size_t i = 0; i < 4; ++i) p.origins[i] = fw::StrInteger(palettes.at(i));
    p.codeWindow = document::codeWindowBounds();
    // The font menus' shown family; a menu with nothing chosen yet (no font
    // list) gives the family the code parameters hold.
    const auto [code, label] = WindowHooks::table.shownFonts != nullptr ? WindowHooks::table.shownFonts()
                                                                        : std::pair<std::string, std::string>();
    p.codeFont = code.empty() ? CodeFont : code;
    p.labelFont = label.empty() ? LabelFont : label;
    sessionValues(p);
    return p;
}

BlockValues withFields(BlockValues p, const state::Design& d, const FieldValues& fields) {
    p.heightText = fields.heightText;
    p.drawnHeight = drawsItsHeight(d, fields.drawnHeight);
    p.unitsIndex = fw::StrInteger(fields.unitsIndex);
    return p;
}

void SaveFileData() {
    fw::guard("Module1", "SaveFileData", [] { SaveFileData(currentFieldValues()); });
}

void SaveFileData(const FieldValues& fields) {
    fw::guard("Module1", "SaveFileData",
              [&fields] { sessionBlock(withFields(windowsBlockValues(), state::theDesign, fields), fields); });
}

void SaveFileDataAlternate() {
    fw::guard("Module1", "SaveFileDataAlternate", [] {
        // A palette the quit has not closed yet records itself now, so the block
        // carries what it shows; a palette gone without a snapshot gives the
        // values the document holds. A short snapshot never stops the save.
        if (WindowHooks::table.recordPalettes != nullptr) WindowHooks::table.recordPalettes();
        const auto& two = SettingsModule::secondWindow_prf;
        const auto& three = SettingsModule::thirdWindow_prf;
        BlockValues p;
        p.heightText = entryOr(two, 7, fw::StrPrecise(Microns ? myheight : MyHeightInches));
        p.unitsIndex = entryOr(two, 9, Microns ? "0" : "1");
        // The design's height with all its digits where the palette showed it;
        // a snapshot that shows another height is what the block takes.
        const bool inches = fw::ValInt(p.unitsIndex) != 0;
        p.drawnHeight =
            drawsItsHeight(state::theDesign, true) &&
            fw::Format(inches ? myheight / 25.4 : myheight, "#.000") == fw::Format(fw::Val(p.heightText), "#.000");
        p.origins[0] = entryOr(two, 0, fw::StrInteger(Window2left));
        p.origins[1] = entryOr(two, 1, fw::StrInteger(Window2top));
        p.origins[2] = entryOr(three, 0, fw::StrInteger(Window3left));
        p.origins[3] = entryOr(three, 1, fw::StrInteger(Window3top));
        p.codeFont = entryOr(three, 206, CodeFont);
        p.labelFont = entryOr(three, 207, LabelFont);
        p.codeWindow = document::codeWindowBounds();
        sessionValues(p);
        sessionBlock(p, currentFieldValues());
    });
}

}  // namespace Module1
