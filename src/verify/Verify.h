#pragma once
// Data verification: the one pass through which the current symbol is checked
// and drawn (Module1.VerifyCheckAndDraw) and its steps.
//
// The pass reads the data (APP.DataField_prf), the add-on (APP.AddonField_prf)
// and the parameters of the current code-table row, checks length, characters,
// GS1 element strings, family formats and the check character, draws every
// error as a line of text into the preview picture, and hands valid data to the
// code window's painter (the add-on first, in a pass of its own).
//
// Error lines: text size 10, left edge x = 10, baseline y = 20 + 20 × n, where n
// is Module1.MyBadCharCount before the line; the count then grows by 1.
//
// The windows are reached through verify::Host, so the pass runs the same with
// the program's windows, with a running batch, and in tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {
class Graphics;
}

namespace Module1 {

// The verification pass. `s` names the caller ("CodeWindow.CodeDisplay.Paint"
// from the display's paint handler, else ""); it is not acted on. `g` is the
// preview picture's graphics.
void VerifyCheckAndDraw(const std::string& s, fw::Graphics& g);

// The length messages of the data and the add-on, once per drawing cycle
// (OKtoCheckLengthAgain / OKtoCheckAddonAgain).
void DataLengthErrorWarning(fw::Graphics& g);

// GS1 steps: FNC1 spacing, leading FNC1 notice, element-string profile (VCDa,
// the name the failure guard reports).
void CheckGS1Data(fw::Graphics& g);

// Format steps: ISBN forms and hyphenation, Code 39 Full ASCII, ISSN, Intelligent
// Mail, DataBar Limited, Codabar and PZN (VCDb, the name the failure guard reports).
void CheckDataFormats(fw::Graphics& g);

// The Intelligent Mail field rules: "" when the data passes, else every message
// that applies, joined.
std::string IMFieldCheck();

// The add-on pass: keep the main code's identity and settings, load the row
// named by myInfoSource without touching any window, put the main code back.
void SaveMainCodeParams();
// The add-on's row loaded (SCPb, the name the failure guard reports).
void LoadAddonCodeParams();
void RestoreMainCodeParams();

}  // namespace Module1

namespace verify {

// ---- What a pass leaves behind -------------------------------------------------------

// How the last pass that ran its checks ended. The display, Save and the batch
// read this: only Drawn means that the symbol now painted belongs to the data.
// Every failing way out sets Failed, also the quiet ones (a length message
// already shown once in this cycle, a GS1 check-digit fault, an empty Code 128
// keyboard text); those also leave a line in the picture and a non-zero
// Module1.MyBadCharCount or Module1.CheckErrorString, so a reader of those two
// sees the failure as well.
enum class PassResult { NotRun, Failed, Drawn };
inline PassResult theLastPass = PassResult::NotRun;
inline bool LastPassFailed() { return theLastPass != PassResult::Drawn; }
// Whether the last pass got past the length and add-on rules to the data's own
// checks (characters, element strings, formats, the check digit): a failure then
// is the data's, where a length or a missing add-on is data not complete yet.
inline bool theLastPassCheckedTheData = false;

// One line of text drawn into the preview picture.
struct ErrorLine {
    std::string text;
    double x = 0;
    double y = 0;
    float size = 0;
};
// The lines drawn since the pass last started checking (for tests and for the
// batch's report).
inline std::vector<ErrorLine> theDrawnLines;
// The lines the preview picture shows now: emptied whenever the picture is
// filled white.
inline std::vector<ErrorLine> theStandingLines;

// Fills the display area of the preview picture white and sets black.
void wipePicture(fw::Graphics& g);
// Draws one error line by the convention above and counts it.
void drawErrorLine(fw::Graphics& g, const std::string& text);
// Draws text at (10, 20) without counting it (the check-digit message drawing).
void drawMessageAlone(fw::Graphics& g, const std::string& text);

// ---- The windows and neighbours the pass talks to --------------------------------------

// One painter call of the pass.
struct PaintRecord {
    bool batch = false;
    int64_t addonState = 0;
    bool uvSB = true;
    int64_t family = 0;
    std::string name;
    int64_t subType = 0;
    std::string data;
};

// The code window, the palettes, a running batch and the Code 128 keyboard as
// the pass sees them. The pass runs on one of three hosts:
// - without windows (the program before its windows are up, scripting with no
//   code window), makeDrawingHost: these defaults, with valid data drawn by the
//   drawing dispatcher. The data field is its mirror APP.DataField_prf, the
//   buttons, the palette's fields and the cautions are values held here and
//   recorded (no window shows them), and no batch runs;
// - with the program's windows, the host ui::installHosts puts in, which reads
//   and sets the code window, the palettes and the keyboard themselves;
// - during a batch run, the run's host (batch::RunScope), which reads the run.
// A plain Host draws nothing and only records what the pass asked for: the
// tests of the pass look at that.
class Host {
public:
    virtual ~Host() = default;

    // -- code window
    virtual bool CodeWindowExists();
    virtual std::string DataFieldText();
    virtual void SetDataFieldText(const std::string& text);
    virtual void SetDataFieldSelStart(int64_t pos);
    virtual std::string AddonFieldText();
    virtual void SetCorrectButtonEnabled(bool enabled);
    virtual void SetHyphenateButtonEnabled(bool enabled);
    // A GS1 value check failed in an interactive pass: Draw stays off until the
    // code window's own rules enable it again.
    virtual void DisableDrawButton();
    // The display canvas's size; false when there is none (the picture's size is used).
    virtual bool CodeDisplaySize(int64_t& width, int64_t& height);
    virtual void BarcodePaint();
    virtual bool BatchBarcodePaint();
    virtual bool encodeIMfromCodeWindowTKD();
    // CodeWindow.AddonGlobal := False (the makers set it after drawing an add-on).
    virtual void ClearAddonGlobal();
    // Two successive FNC1 characters (185) fewer than four positions apart, in the
    // data field's text, or during a batch run in the record's data (BatchBCdata()).
    virtual bool FNC1Check();
    // An FNC1 among the first three characters of the data field's text, or during
    // a batch run of BatchBCdata().
    virtual bool EANFNCcheck();
    // The add-on caution as a sheet of the code window, not waited for.
    virtual void ShowAddonCaution(const std::string& description);

    // -- palettes
    virtual std::string DBExpSkdRowsText();
    virtual int64_t HeightMenuIndex();
    virtual int64_t MeasUnitsIndex();
    virtual std::string HeightFieldText();
    virtual void SetHeightFieldText(const std::string& text);
    virtual void ETStringMaker(const std::string& text);

    // -- batch window and Code 128 keyboard
    virtual bool BatchProcessing();
    virtual std::string BatchBCdata();
    virtual std::string C128KeyboardText();

    // ---- the values held without windows, and the records
    bool codeWindowExists = false;
    bool addonGlobal = false;
    bool correctEnabled = false;
    int64_t drawButtonDisables = 0;
    bool hyphenateEnabled = false;
    int64_t selStart = -1;
    int64_t dataFieldWrites = 0;
    std::function<void()> onDataFieldChange;   // the field's change handler, if any
    int64_t displayWidth = -1, displayHeight = -1;
    std::vector<PaintRecord> paints;
    std::vector<std::string> cautions;
    int64_t imEncodes = 0;
    int64_t etStringMakerCalls = 0;
    std::string rowsText = "2";
    int64_t heightMenuIndex = 0;
    int64_t measUnitsIndex = 0;
    std::string heightFieldText;
    bool batchProcessing = false;
    std::string batchBCdata;
    std::string c128KeyboardText;
};

// The program starts with the drawing host: the windowless host whose painter calls are
// the drawing dispatcher's (Drawing::BarcodePaint) and whose display size is the
// dispatcher's view of the code window.
std::shared_ptr<Host> makeDrawingHost();

Host& host();
// The host installed now (to put it back after installing another).
std::shared_ptr<Host> currentHost();
// Installs a host (null: a fresh plain Host that only records) and returns it.
Host& setHost(std::shared_ptr<Host> h);

// ---- The data rules a datum meets before the pass goes further ---------------------------

// The length and character rules of the pass for the code type loaded now and its
// data kind, worked out afresh from them (nothing an earlier pass left is read):
// "" when the datum meets them, else the first message the pass draws for it (a
// length message, or "The character 'x' is not allowed in this bar code"). The
// scripting data setter judges scripted data by this, so the window and a script
// take and refuse the same data.
std::string DataRefusal(const std::string& data);
// The length message the pass draws for data of `length` characters ("" when the
// length is allowed): the row's limits, and an even count for variable-length ITF.
std::string DataLengthMessage(int64_t length);
// The message the pass draws when the design's add-on does not meet the add-on
// rule of the code type loaded now ("" when it does, or the code type takes no
// add-on). Saving judges by this too: a symbol drawn before the add-on changed
// is no symbol of the design as it stands.
std::string AddonRefusal();
// How many lines the pass draws for one character of the data, given the pass's
// character set (0 when the character is allowed).
int CharacterFaults(char32_t code, const std::string& set);

// True while a pass is inside its checks; a nested call (for example from the
// data field's change handler during an auto-correction) does nothing.
bool PassRunning();

// The same pass for a record of a running batch: it runs while the batch thread
// keeps the interactive pass out, on whatever host the batch has installed. False
// when an exception was reported; theLastPass says whether the record was drawn.
bool RunBatchRecordPass(fw::Graphics& g);

}  // namespace verify
