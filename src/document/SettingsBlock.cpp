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
#include "state/BatchRun.h"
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

struct PaletteValues {
    std::string heightText;    // the height field as shown
    bool drawnHeight = false;  // the height is the one the design draws, not the field's
    std::string unitsIndex;    // the units menu's row, as text
    std::string origins[4];    // settings palette left, top; text palette left, top
    std::string codeFont, labelFont;
};

// The Data Matrix shape the design draws with: the shape menu's row (0
// square, 1 rectangle, 2 either) or, with "Either" and a size picked between
// the two of one capacity, 3 for the square and 4 for the rectangle. A batch
// run draws with the shape its window took when the run started.
int64_t drawnShape() {
    if (!BatchWindowSnapshot::BatchProcessing) return DMShapeMenuIndex;
    const int64_t row = BatchWindowSnapshot::GlobalDMShapeMenuListIndex;
    const int64_t index = BatchWindowSnapshot::GlobalDMShapeMenuIndex;
    return row == 2 && index >= 3 ? index : row;
}

void buildSettingsBlock(const PaletteValues& p, const std::string& data, const std::string& addon) {
    document::SettingsFields f;
    f.CodeTypeNumber = CodeTypeNumber;
    f.CodeTypeName = CodeTypeName;
    f.DefaultNameUsed = DefaultNameUsed;
    f.data = data;
    f.mag = mag;

    // The height the design draws, with every digit it has: the field shows
    // three places, and a height stored as shown came back shorter in inches
    // (12 mm as 0.472 in) or rounded (31.7202 mm as 31.72). Where the field
    // is what counts (see drawsItsHeight), the height as the palette shows it.
    // The block's own numbers: SavedHeight and SavedHeightInches are the undo's
    // copies, and a save between an edit and its undo must not change them.
    if (p.drawnHeight) {
        f.height = myheight;
        f.heightInches = myheight / 25.4;
    } else if (fw::ValInt(p.unitsIndex) == 0) {
        f.height = fw::Val(p.heightText);
        f.heightInches = f.height / 25.4;
    } else {
        f.heightInches = fw::Val(p.heightText);
        f.height = 25.4 * f.heightInches;
    }
    f.heightExact = p.drawnHeight && !RecHeight;

    RecommendedHeightCheck = RecHeight ? "true" : "false";
    f.RecommendedHeightCheck = RecommendedHeightCheck;
    f.MagOrNarrowBarSelected = MagOrNarrowBarSelected;
    BarHeightPopup = BarHeightSelected ? "true" : "false";
    f.BarHeightPopup = BarHeightPopup;
    MicronText = Microns ? "1" : "0";
    f.MicronText = MicronText;

    f.Window2left = p.origins[0];
    f.Window2top = p.origins[1];
    f.Window3left = p.origins[2];
    f.Window3top = p.origins[3];
    const auto cw = document::codeWindowBounds();
    f.codeWindowLeft = cw.at(0);
    f.codeWindowTop = double(cw.at(1));
    f.codeWindowWidth = cw.at(2);
    f.codeWindowHeight = cw.at(3);
    f.addon = addon;
    f.unitsIndex = p.unitsIndex;
    f.NarrowBarMM = NarrowBarMM;
    f.NarrowBarInches = NarrowBarInches;
    f.ratio = ratio;

    f.lastColour = CMYKArray.Ubound1();
    f.colours.resize(size_t(std::max<int64_t>(f.lastColour + 1, 0)));
    for (int64_t i = 0; i <= f.lastColour; ++i)
        for (int64_t c = 0; c <= 8; ++c) f.colours.at(size_t(i)).at(size_t(c)) = CMYKArray.at(i, c);

    f.CurrentBarColorRow = CurrentBarColorRow;
    f.CurrentBGColorRow = CurrentBGColorRow;
    f.LMI = LMI;
    f.ShowStartStop = ShowStartStop;
    f.ShortCentreBars = ShortCentreBars;
    f.ShortGuardBars = ShortGuardBars;
    f.ShortAddon = ShortAddon;
    f.BearerBars = BearerBars;
    f.Hguages = Hguages;
    f.LeftHGuage = LeftHGuage;
    f.RightHGuage = RightHGuage;
    f.BarWidAdj = BarWidAdj;
    f.DevComp = DevComp;
    f.BWAInches = BWAInches;
    f.DCInches = DCInches;
    f.CodeFont = p.codeFont;
    f.LabelFont = p.labelFont;
    f.DataKind = DataKind;
    f.BCLen = BCLen;
    f.FixedLengthChecked = FixedLengthChecked;
    f.VerifyMenuSelection = VerifyMenuSelection;
    f.ShowLabel = ShowLabel;
    f.GripAmountMM = GripAmountMM;
    f.GripAmountIn = GripAmountIn;
    f.OverprintChecked = OverprintChecked;
    f.MinImizeLength = MinImizeLength;
    f.InfoOpen = InfoOpen;
    f.SpecialCheck = SpecialCheck;
    f.VersNo = VersNo;
    f.ET1String = recordWithTurns(ET1String, state::theDesign.texts.rotation1);
    f.ET2String = recordWithTurns(ET2String, state::theDesign.texts.rotation2);
    f.ETActiveFlag = ETActiveFlag;
    f.ET1CheckFlag = ET1CheckFlag;
    f.ET2CheckFlag = ET2CheckFlag;
    // A style no menu has chosen yet (a new design's) is plain, as every
    // reader takes it and as the palette shows it once restored: the block
    // spells it "0", or the design would save one way now and another way
    // once reopened or restarted.
    const auto& styles = EPSModule::theFontStyles;
    auto style = [&styles](int64_t slot) {
        const std::string& code = styles.at(0, slot);
        return code.empty() ? std::string("0") : code;
    };
    f.ET1Style = style(1);
    f.ET2Style = style(2);
    f.CodeStyle = style(3);
    f.theHideHRC = theHideHRC;
    f.LabelStyle = style(0);
    f.From1Data = From1Data;
    f.To1Data = To1Data;
    f.Counting1Data = Counting1Data;
    f.Export1On = Export1On;
    f.From2Data = From2Data;
    f.To2Data = To2Data;
    f.Counting2Data = Counting2Data;
    f.Export2On = Export2On;
    f.XtraQZ = state::theDesign.options.XtraQZ;
    f.BearAdj = state::theDesign.options.BearAdj;
    f.BearAdjIn = state::theDesign.options.BearAdjIn;
    f.RecBearer = state::theDesign.options.RecBearer;
    f.DMShape = drawnShape();

    SaveList = document::formatSettingsFields(f);
}

// Whether the block stores the height the design draws: Data Matrix draws at
// the size of its matrix, which is not the design's height (the palette shows
// that), and a batch record's height is the run's text.
bool drawsItsHeight(bool interactive) { return interactive && !family::heightIsMatrix(CodeTypeNumber); }

// Entry i of a snapshot; `fallback` when the snapshot does not reach it.
std::string entryOr(const std::vector<std::string>& list, size_t i, const std::string& fallback) {
    return i < list.size() ? list[i] : fallback;
}

}  // namespace

FieldValues currentFieldValues() {
    FieldValues f;
    if (const batch::BatchRun* run = batch::running()) {
        f.data = state::theDesign.shown.DataField_prf;  // the record as drawn
        f.addon = run->GlobalAddonfieldText;
        f.heightText = run->GlobalHeightFieldText;
        f.unitsIndex = run->GlobalmeasUnitslistIndex;
        return f;
    }
    f.drawnHeight = true;
    const WindowHooks::ShownFields shown =
        WindowHooks::table.shownFields != nullptr ? WindowHooks::table.shownFields() : WindowHooks::ShownFields();
    f.data = shown.data;
    f.addon = shown.addon;
    f.heightText = shown.heightText;
    f.unitsIndex = shown.unitsRow;
    return f;
}

void SaveFileData() {
    fw::guard("Module1", "SaveFileData", [] { SaveFileData(currentFieldValues()); });
}

void SaveFileData(const FieldValues& fields) {
    fw::guard("Module1", "SaveFileData", [&fields] {
        PaletteValues p;
        p.heightText = fields.heightText;
        p.drawnHeight = drawsItsHeight(fields.drawnHeight);
        p.unitsIndex = fw::StrInteger(fields.unitsIndex);
        const auto palettes = document::paletteOrigins();
        for (size_t i = 0; i < 4; ++i) p.origins[i] = fw::StrInteger(palettes.at(i));
        // The font menus' shown family; a menu with nothing chosen yet (no font
        // list) gives the family the code parameters hold.
        const auto [code, label] = WindowHooks::table.shownFonts != nullptr ? WindowHooks::table.shownFonts()
                                                                            : std::pair<std::string, std::string>();
        p.codeFont = code.empty() ? CodeFont : code;
        p.labelFont = label.empty() ? LabelFont : label;
        buildSettingsBlock(p, fields.data, fields.addon);
    });
}

void SaveFileDataAlternate() {
    fw::guard("Module1", "SaveFileDataAlternate", [] {
        // A palette the quit has not closed yet records itself now, so the block
        // carries what it shows; a palette gone without a snapshot gives the
        // values the document holds. A short snapshot never stops the save.
        if (WindowHooks::table.recordPalettes != nullptr) WindowHooks::table.recordPalettes();
        const auto& two = SettingsModule::secondWindow_prf;
        const auto& three = SettingsModule::thirdWindow_prf;
        PaletteValues p;
        p.heightText = entryOr(two, 7, fw::StrPrecise(Microns ? myheight : MyHeightInches));
        p.unitsIndex = entryOr(two, 9, Microns ? "0" : "1");
        // The design's height with all its digits where the palette showed it;
        // a snapshot that shows another height is what the block takes.
        const bool inches = fw::ValInt(p.unitsIndex) != 0;
        p.drawnHeight = drawsItsHeight(true) && fw::Format(inches ? myheight / 25.4 : myheight, "#.000") ==
                                                    fw::Format(fw::Val(p.heightText), "#.000");
        p.origins[0] = entryOr(two, 0, fw::StrInteger(Window2left));
        p.origins[1] = entryOr(two, 1, fw::StrInteger(Window2top));
        p.origins[2] = entryOr(three, 0, fw::StrInteger(Window3left));
        p.origins[3] = entryOr(three, 1, fw::StrInteger(Window3top));
        p.codeFont = entryOr(three, 206, CodeFont);
        p.labelFont = entryOr(three, 207, LabelFont);
        const FieldValues fields = currentFieldValues();
        buildSettingsBlock(p, fields.data, fields.addon);
    });
}

}  // namespace Module1
