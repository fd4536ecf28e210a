#pragma once
// Data verification: the checks through which the current design passes before
// it is drawn (Module1.VerifyCheckAndDraw's checks) and their steps.
//
// The check reads the data (APP.DataField_prf), the add-on (APP.AddonField_prf)
// and the parameters of the current code-table row, checks length, characters,
// GS1 element strings, family formats and the check character, and draws every
// error as a line of text into the preview picture. Valid data comes back as a
// Verdict: the halves of the drawing to draw, the add-on's first. Whoever asks
// for a drawing (the code window's redraws, a batch record, a script's event)
// runs the check and then the drawing dispatcher's pass of each half itself.
//
// Error lines: text size 10, left edge x = 10, baseline y = 20 + 20 × n, where n
// is Module1.MyBadCharCount before the line; the count then grows by 1.
//
// The windows are reached through verify::Host, so the check runs the same with
// the program's windows, with a running batch, and in tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/viewhold.h"
#include "render/Half.h"

namespace fw {
class Graphics;
}

namespace Module1 {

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

// The add-on half: keep the main code's identity and settings, load the row
// named by myInfoSource without touching any window, put the main code back.
void SaveMainCodeParams();
// The row named by myInfoSource loaded (SCPb, the name the failure guard
// reports); for the add-on half (addonHalf) with the add-on row's bearer bars
// and gauges.
void LoadAddonCodeParams(bool addonHalf = false);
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
// The working values of the checks (dash count, error strings, the data as it
// came) as every pass starts with them.
void resetPassState();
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

// ---- What the check hands on ------------------------------------------------------------

// What a check asks to be drawn: the halves of the drawing, in the order they
// are drawn (the add-on half first, for a code type with an add-on). Empty
// when the check refused the data: the picture then shows why.
struct Verdict {
    std::vector<Drawing::Half> halves;
};

// The code parameters a half is drawn with: for the add-on half the add-on's
// code type and row, and the main code's back when the scope ends, however
// the drawing ends (the next pass, Save and the settings block must see the
// main code type). The main half changes nothing.
class HalfParams {
public:
    explicit HalfParams(const Drawing::Half& half);
    ~HalfParams();
    HalfParams(const HalfParams&) = delete;
    HalfParams& operator=(const HalfParams&) = delete;

private:
    bool addon_ = false;
};

// One interactive pass: the check and the drawing of what it asks for run
// inside one. While it lives a second one enters nothing (the data field's
// change handler, the Hyphenate and Correct actions and the painters may ask
// for a pass while one runs; the running pass already covers what they
// changed), and the windows show the pass's outcome once, when it ends.
class InteractivePass {
public:
    InteractivePass();
    ~InteractivePass();
    InteractivePass(const InteractivePass&) = delete;
    InteractivePass& operator=(const InteractivePass&) = delete;
    bool entered() const { return entered_; }
    // The checks of the design as it stands (nothing when not entered).
    Verdict check(fw::Graphics& g);
    // The main half of the verdict was drawn (true), or its painter could not draw it.
    void drawn(bool ok);

private:
    bool entered_ = false;
    std::optional<fw::ViewUpdateHold> hold_;
};

// The same for a record of a running batch: it runs while the batch thread
// keeps the interactive pass out, on whatever host the batch has installed,
// and also while an interactive pass waits in one of its yields (the
// interactive one is drawn again when the batch ends).
class BatchRecordPass {
public:
    BatchRecordPass();
    ~BatchRecordPass();
    BatchRecordPass(const BatchRecordPass&) = delete;
    BatchRecordPass& operator=(const BatchRecordPass&) = delete;
    Verdict check(fw::Graphics& g);
    void drawn(bool ok);
    // An exception was reported: the record reads as not drawn.
    void failed();

private:
    bool outer_ = false;
    bool wasDrawing_ = false;
};

// ---- The windows and neighbours the pass talks to --------------------------------------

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

// The program starts with the drawing host: the windowless host whose display
// size and segments per row are the drawing dispatcher's view of the code window.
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

// True while a pass is inside its checks or its drawing; a nested pass (for
// example from the data field's change handler during an auto-correction)
// does nothing.
bool PassRunning();

}  // namespace verify
