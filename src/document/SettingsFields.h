#pragma once
// The settings block as one table: each line of the block is one entry, its
// position, the member of the block's record it holds, how its text is read
// and how it is written, and what a sound value is. The writer
// (Module1::SaveFileData) fills the record from the design and writes the
// table's lines in order; the reader (Module1::LoadFileData) checks the lines
// against the table, reads them into the record and restores the design from
// it. A value is written and read in one place: its entry.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace document {

// The block's values as their own record, one member per line, named as the
// design's code names the value it comes from. Where a later version added a
// group of lines at the end, a block that does not reach the group takes the
// values below, those a new document starts with.
struct SettingsFields {
    int64_t CodeTypeNumber = 0;  // 1
    std::string CodeTypeName;    // 2
    std::string DefaultNameUsed;
    std::string data;  // 4: the code data; QR Code line breaks travel as TABs
    double mag = 0.0;  // written to the last digit that tells it from its neighbours
    double height = 0.0, heightInches = 0.0;
    bool heightExact = false;  // the height is the design's own: written to its last digit
    std::string RecommendedHeightCheck, MagOrNarrowBarSelected, BarHeightPopup, MicronText;
    // 12-15: the settings palette's left and top, the text palette's; as the
    // palettes or their snapshots give them.
    std::string Window2left, Window2top, Window3left, Window3top;
    int64_t codeWindowLeft = 0;  // 16
    double codeWindowTop = 0.0;  // read as a number: the reader keeps it below the menu bar
    int64_t codeWindowWidth = 0, codeWindowHeight = 0;
    std::string addon;       // 20
    std::string unitsIndex;  // 21: the units menu's row
    double NarrowBarMM = 0.0, NarrowBarInches = 0.0, ratio = 0.0;
    // 25: the last colour row; 26 + 9i + c: row i, column c of the colour table.
    int64_t lastColour = -1;
    std::vector<std::array<std::string, 9>> colours;
    // k = 26 + 9 (lastColour + 1) onwards.
    int64_t CurrentBarColorRow = 0, CurrentBGColorRow = 0;
    int64_t LMI = 0, ShowStartStop = 0, ShortCentreBars = 0, ShortGuardBars = 0, ShortAddon = 0;
    int64_t BearerBars = 0, Hguages = 0, LeftHGuage = 0, RightHGuage = 0;
    int64_t BarWidAdj = 0, DevComp = 0;
    double BWAInches = 0.0, DCInches = 0.0;
    std::string CodeFont, LabelFont;
    int64_t DataKind = 0, BCLen = 0, FixedLengthChecked = 0, VerifyMenuSelection = 0, ShowLabel = 0;
    int64_t GripAmountMM = 0;
    double GripAmountIn = 0.0;
    int64_t OverprintChecked = 0, MinImizeLength = 0, InfoOpen = 0, SpecialCheck = 0;
    std::string VersNo;  // k+28: the writer's version; the restore does not take it
    // Group A (k+29 to k+37): the extra texts, each record with its quarter
    // turns as an eleventh field.
    std::string ET1String = "0\t0\t\t2\t0\t0\t0\tArial\t6.3\tArial\t0";
    std::string ET2String = "0\t0\t\t3\t0\t0\t0\tArial\t6.3\tArial\t0";
    std::string ETActiveFlag = "0", ET1CheckFlag = "0", ET2CheckFlag = "0";
    std::string ET1Style, ET2Style, CodeStyle;  // style codes "0" to "3"
    bool theHideHRC = false;
    std::string LabelStyle;  // group B (k+38)
    // Group C (k+39 to k+46): the extra texts' data import.
    int64_t From1Data = 1, To1Data = 1;
    bool Counting1Data = true, Export1On = false;
    int64_t From2Data = 1, To2Data = 1;
    bool Counting2Data = true, Export2On = false;
    int64_t XtraQZ = 0;  // group D (k+47)
    // Group E (k+48 to k+50): the bearer width, in inches as the bearer field
    // works it out from 4.8 mm.
    double BearAdj = 4.8, BearAdjIn = 4.8 / 25.4;
    bool RecBearer = true;
    // Group F (k+51): the Data Matrix shape (0 square, 1 rectangle, 2 either,
    // 3 and 4 the square and the rectangle picked with "Either"); written only
    // where a Data Matrix design is not square.
    int64_t DMShape = 0;
};

// A line's position: from the block's first line, or from k, the first line
// after the colour table.
struct FieldPosition {
    bool afterColours = false;
    int64_t offset = 0;
    int64_t line(int64_t k) const { return afterColours ? k + offset : offset; }
};

// What a sound value of a line is. The message names the value ("the ratio 12
// is out of range").
struct FieldCheck {
    enum class Kind {
        None,
        Number,     // a decimal number within [lo, hi]
        Whole,      // a number whose whole part lies within [lo, hi]
        CodeType,   // a name the code table has, of the family of line 1
        ExtraText,  // a whole extra-text record: its size and offsets within their limits
    };
    Kind kind = Kind::None;
    double lo = 0, hi = 0;
    const char* what = "";
};

struct SettingsField {
    FieldPosition position;
    const char* member;  // the record's member, for the tests and the messages of the tools
    // Reads the line's text into the record.
    void (*parse)(SettingsFields&, const std::string&);
    // The line's text as the block stores it.
    std::string (*format)(const SettingsFields&);
    FieldCheck check;
    // The first line (from k) of the later group the line belongs to: a block
    // that does not reach it leaves the record's value; -1 for the lines every
    // block has.
    int64_t since = -1;
    // Whether the line is written at all; null for always.
    bool (*written)(const SettingsFields&) = nullptr;
};

// The table, in the order of the lines: positions 1 to 25, then the colour
// table (26 to k-1, which the walkers read and write row by row from
// `colours`), then k onwards.
const std::vector<SettingsField>& settingsFields();
// k for a block whose last colour row is `lastColour`.
inline int64_t firstLineAfterColours(int64_t lastColour) { return 26 + 9 * (lastColour + 1); }

// The block's text (as SaveList holds it) of a record: each value behind
// "%%vrx ", escaped, the lines joined by CR.
std::string formatSettingsFields(const SettingsFields& fields);
// The record of a block's values (as settingsValues gives them, checked by
// settingsBlockProblem): each line its entry reads, the later groups the block
// does not reach left as a new document has them.
SettingsFields readSettingsFields(const std::vector<std::string>& values);

}  // namespace document
