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
// The check asks no window anything: what it needs that the design does not
// hold comes in with it (verify::Inputs, filled by the windows, by a batch run
// or by a test), and what the windows should show afterwards goes back in the
// Verdict (verify::WindowChanges), which the asker shows before it draws. So
// the check runs the same with the program's windows, in a batch and in tests.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/timer.h"
#include "framework/viewhold.h"
#include "render/Half.h"
#include "state/Verification.h"

namespace fw {
class Graphics;
class TurnWatch;
}  // namespace fw
namespace state {
struct Design;
class DesignWrites;
}  // namespace state
namespace Drawing {
class PassRunning;
struct Pass;
struct PassStart;
}  // namespace Drawing

namespace verify {

class Work;

// ---- What the check takes in and what it asks the windows to show -------------------

// What a check reads besides the design: the settings the palettes and the
// Code 128 keyboard show (or a batch run's copies of them), which the design
// does not hold. A value left as it starts is what a program without windows
// answers.
struct Inputs {
    // A batch record is being made: the FNC1 and Intelligent Mail rules read
    // the record (batchBCdata, add-on characters included), a raised height is
    // compared in the run's own units and height text, and no window is asked
    // to change.
    bool batchProcessing = false;
    std::string batchBCdata;
    // The Code 128 keyboard's data ("Code 128 Subset A" is drawn from it).
    std::string c128KeyboardText;
    // The settings palette: the segments per row of the stacked Expanded kinds,
    // the height menu's row (1: overall height), the units (1: inches) and the
    // height field's text.
    std::string rowsText = "2";
    int64_t heightMenuIndex = 0;
    int64_t measUnitsIndex = 0;
    std::string heightFieldText;
    // The display the preview picture is shown in: a message wipes that much of
    // the picture. Negative: the picture's own size.
    int64_t displayWidth = -1;
    int64_t displayHeight = -1;
    // The drawing's own copy of the design and of what the session holds
    // beside it for the pass (its Work, below), which the check reads and
    // writes what it finds into. None: the design as it stands (a check
    // outside a drawing, a test's).
    Work* work = nullptr;
};

// What the windows should show after a check, which the asker shows in the
// order of the members (the order in which the check decides them) before it
// draws any half. A batch run takes only the height; the windows take all.
struct WindowChanges {
    // Correct: off as an interactive check starts, on for a wrong check
    // character that it could write into the data.
    std::optional<bool> correctEnabled;
    // A GS1 value check failed: Draw goes off until the code window's own rules
    // enable it again.
    bool drawOff = false;
    // The ISBN is not hyphenated as the range lists hyphenate it.
    bool hyphenateOn = false;
    // The add-on caution, shown as a sheet of the code window with this
    // description (the check has already recorded it as shown for this row).
    std::optional<std::string> addonCaution;
    // The data as corrected (the design already holds it): written into the
    // data field as code writes it, so the field's change handler runs.
    std::optional<std::string> correctedData;
    // Where the caret goes in the data field after a correction.
    std::optional<int64_t> caretAt;
    // A height raised to its least, as the height field shows it (mask "#.000",
    // in the units of the check's inputs).
    std::optional<std::string> heightField;
    // The code window's add-on is off its display (CodeWindow.AddonGlobal)
    // until the drawing that follows draws one: every interactive check says
    // so, a batch record's never.
    bool addonAway = false;
};

}  // namespace verify

namespace Module1 {

// The length messages of the data and the add-on, once per drawing cycle
// (OKtoCheckLengthAgain / OKtoCheckAddonAgain).
void DataLengthErrorWarning(fw::Graphics& g, const verify::Inputs& in);

// GS1 steps: FNC1 spacing, leading FNC1 notice, element-string profile (VCDa,
// the name the failure guard reports).
void CheckGS1Data(fw::Graphics& g, const verify::Inputs& in, verify::WindowChanges& out);

// Format steps: ISBN forms and hyphenation, Code 39 Full ASCII, ISSN, Intelligent
// Mail, DataBar Limited, Codabar and PZN (VCDb, the name the failure guard reports).
void CheckDataFormats(fw::Graphics& g, const verify::Inputs& in, verify::WindowChanges& out);

// The Intelligent Mail field rules for `data`: "" when it passes, else every
// message that applies, joined.
std::string IMFieldCheck(const std::string& data);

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
void wipePicture(fw::Graphics& g, const Inputs& in);
// Draws one error line by the convention above and counts it.
void drawErrorLine(fw::Graphics& g, const std::string& text);
// Draws text at (10, 20) without counting it (the check-digit message drawing).
void drawMessageAlone(fw::Graphics& g, const Inputs& in, const std::string& text);

// The data the FNC1 and Intelligent Mail rules read: a batch record's while a
// batch runs, else the design's.
std::string checkedData(const Inputs& in);
// Two successive FNC1 characters (185) fewer than four positions apart
// (CodeWindow.FNC1Check).
bool FNC1Check(const std::string& data);
// An FNC1 among the first three characters (CodeWindow.EANFNCcheck).
bool EANFNCcheck(const std::string& data);
// The Intelligent Mail bars of `data` into the pass (GlobalIMCodedata), or the
// encoder's message in BarPatternModule::theIMDataError and false
// (CodeWindow.encodeIMfromCodeWindowTKD).
bool encodeIMData(const std::string& data);

// ---- What the check hands on ------------------------------------------------------------

// What a check asks to be drawn: the halves of the drawing, in the order they
// are drawn (the add-on half first, for a code type with an add-on). Empty
// when the check refused the data: the picture then shows why. And, drawn or
// not, what the windows should now show.
struct Verdict {
    std::vector<Drawing::Half> halves;
    WindowChanges window;
};

// The code parameters a half is drawn with, in the drawing's work: for the
// add-on half the add-on's code type and row, and the main code's back when
// the scope ends, however the drawing ends (the main half after it must draw
// the main code type). The main half changes nothing.
class HalfParams {
public:
    HalfParams(const Drawing::Half& half, Drawing::PassStart& work);
    ~HalfParams();
    HalfParams(const HalfParams&) = delete;
    HalfParams& operator=(const HalfParams&) = delete;

private:
    Drawing::PassStart* work_ = nullptr;
};

// What one drawing works on from its check to the end of its last half: its
// own copy of the design and of what the session holds beside it for the
// pass (verify::passStartNow), taken as the drawing begins. The check reads it
// and writes what it finds into it (a corrected check digit, a raised height,
// the DataBar rows it fits, the element strings' profile), the askers write
// what each half worked out into it, and each half's pass is handed it. The
// events the drawing lets through in its long steps change the session alone,
// and what each of them writes into the session's design is noted as it runs;
// when the drawing ends, what it found goes into the session wherever no event
// wrote (state::takeFindings), and the redraw the events asked for, which
// waited for the drawing, checks and draws theirs.
class Work {
public:
    Work();
    // A work on `start` (a batch record's), watching no event: what it finds
    // stays in the work, for its asker to take.
    explicit Work(const Drawing::PassStart& start);
    ~Work();
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;
    Drawing::PassStart& now() { return *now_; }
    // What the session held as the drawing began.
    const Drawing::PassStart& begun() const { return *begun_; }
    // An event wrote the height, its text, its menu or the units meanwhile:
    // the height is theirs, and the windows show none the drawing found.
    bool eventsWroteTheHeight() const;

private:
    std::unique_ptr<Drawing::PassStart> begun_, now_;
    // The session's design as the events last left it, and what they wrote.
    std::unique_ptr<state::Design> seen_;
    std::unique_ptr<state::DesignWrites> written_;
    std::unique_ptr<fw::TurnWatch> watch_;
};

// One interactive pass: the check and the drawing of what it asks for run
// inside one. While it lives a second one enters nothing (the data field's
// change handler, the Hyphenate and Correct actions and the painters may ask
// for a pass while one runs; the running pass already covers what they
// changed), and the windows show the pass's outcome once, when it ends. The
// check and the drawing work on the design as it was when the pass entered,
// with what the check writes into it; the events their yields let through
// change the live design, and the redraw they ask for waits for the pass
// (Drawing::PassRunning).
class InteractivePass {
public:
    InteractivePass();
    ~InteractivePass();
    InteractivePass(const InteractivePass&) = delete;
    InteractivePass& operator=(const InteractivePass&) = delete;
    bool entered() const { return entered_; }
    // The checks of the design as the pass entered (nothing when not entered).
    Verdict check(fw::Graphics& g, const Inputs& in);
    // What the pass works on (entered only): what its halves are handed.
    Drawing::PassStart& work() { return work_->now(); }
    bool eventsWroteTheHeight() const { return work_ && work_->eventsWroteTheHeight(); }
    // The main half of the verdict was drawn (true), or its painter could not draw it.
    void drawn(bool ok);

private:
    bool entered_ = false;
    std::unique_ptr<Drawing::PassRunning> running_;
    std::unique_ptr<Work> work_;
    std::optional<fw::ViewUpdateHold> hold_;
};

// What a check leaves in the program's state beside the design and the pass:
// the verification record, how the pass ended and the lines it drew, the
// length messages' round and the beep, and the texts it hands on (the
// hyphenated ISBN, Code 128's element string, Code 39's Full ASCII form, the
// Intelligent Mail fault, the add-on range found). The windows' checks keep
// theirs in the program's state; a batch record keeps its own, which its
// pass puts in place for its check and takes back as it ends, the windows'
// given back whole: a record never leaves a verdict, a line or a text of its
// own where the windows, their saves and exports read theirs.
struct CheckState {
    state::Verification verification;
    PassResult lastPass = PassResult::NotRun;
    bool checkedTheData = false;
    std::vector<ErrorLine> drawnLines, standingLines;
    bool standingFromLength = false;
    bool okToCheckLength = true, okToCheckAddon = true;
    int64_t beeped = 0;
    std::string freeISBN, free128, c39FullASCII, imDataError;
    int64_t c39FullASCIISetting = 0;
    std::array<int64_t, 4> addonRangeID{};
    bool okAddonCaution = false;
};
// The program's as it stands, and it put in place.
CheckState checkStateNow();
void putCheckState(const CheckState& state);

// The same for a record of a running batch, on the record's own design and
// check state: the record's start (its design with its data, and what it
// reads beside it) is what the check and the drawing work on, and what they
// find goes back into it alone, never into the session's design; the record's
// check state is in place while it checks and draws, the windows' given back
// when it ends, and no event runs meanwhile (its yields let none through), so
// none sees the record's in their place. It runs while no interactive pass
// does, and also while one waits in one of its yields, whose check state it
// leaves as it was.
class BatchRecordPass {
public:
    BatchRecordPass(Drawing::PassStart& start, CheckState& own);
    ~BatchRecordPass();
    BatchRecordPass(const BatchRecordPass&) = delete;
    BatchRecordPass& operator=(const BatchRecordPass&) = delete;
    Verdict check(fw::Graphics& g, const Inputs& in);
    Drawing::PassStart& work() { return work_->now(); }
    void drawn(bool ok);
    // An exception was reported: the record reads as not drawn.
    void failed();

private:
    bool outer_ = false;
    // No event runs while the record's check state stands in for the windows'.
    fw::YieldHold hold_;
    Drawing::PassStart& start_;
    CheckState& own_;
    CheckState windows_;
    std::unique_ptr<Drawing::PassRunning> running_;
    std::unique_ptr<Work> work_;
};

// What every asker of a drawing (the windows, a script, a batch record) keeps of
// a half its painter drew, for the design's next measuring run and pass: the
// height the pass worked out, the DataBar rows it fitted and the profile it
// made, the QR Code's version, Code 128's text as encoded, whether Save may
// follow, and the surface it drew on: into the drawing's work (and the
// session's version, Code 128 text, Save and surface), where the next half
// and, once the drawing ends, the session find them; without a work into the
// session. What the windows show of it the windows' asker shows itself.
void keepDrawnHalf(const Drawing::Pass& drawn, Drawing::PassStart& work);
void keepDrawnHalf(const Drawing::Pass& drawn);

// What a pass drawn now is handed: the design as it stands and what the
// session holds beside it for the pass.
Drawing::PassStart passStartNow();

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
