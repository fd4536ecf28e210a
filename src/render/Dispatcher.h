#pragma once
// The symbol drawing dispatcher: one drawing pass of the current symbol (the
// add-on pass and the main pass), the symbol drawing step with its pre-encoding,
// layout, maker call, add-on copy and the preview's dimension marks, the
// composition of the code window's display, the Draw button's drawing at once
// and the DataBar geometry of the code window.
//
// The engine does not know the code window. It sees it through PreviewHost (the
// scroll bars, the display's size, a queued redraw), and what the windows are
// to show after a pass (Save, the QR Code's version, a raised height) comes
// back in the pass's windowChanges for its asker to show. What the windows and
// the session show around a drawing (the Draw button's state, the beep, the
// unsaved mark, the rows field, the length messages once a drawing) is the
// asker's too: the code window's Draw (ui::DrawAction) and its redraws
// (ui::redrawDisplay) write it, and hand the queue only what it runs. A pass
// draws the design its asker hands it (PassStart, Pass.h), a copy of the design
// as the verification checked it, with the rest it reads beside it: the data
// and the add-on it draws are that design's (its shown fields). The code
// window implements the host, tests and the batch use the plain stand-in. A
// batch run draws through the same routines with a BatchContext: its settings
// come from the run's snapshot and its failures go to the run's error sink,
// and no window is touched.
//
// Painting only composes pictures. Verifying and drawing run from a queued
// redraw request (RequestRedraw / RunRedraw), so a paint never re-enters the
// engine. What a redraw runs (the verification, then the halves it asks for)
// sits above the drawing: whoever asks for a redraw hands it in (Redraw).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/picture.h"
#include "framework/timer.h"
#include "render/Pass.h"
#include "symbols/linear/BarPatternModule.h"

namespace batch {
struct BatchRun;
}

namespace fw {
class Graphics;
}

namespace Drawing {

// ---- the code window as the drawing sees it -----------------------------------------

// The defaults are the stand-in: plain values, its own scroll bars and add-on
// among them. The code window's host answers from the window's link, where the
// code window's drawing puts what the pass's windowChanges say: a pass reads
// what its asker hands it and names no window.
class PreviewHost {
public:
    virtual ~PreviewHost() = default;

    // The scroll bars as a pass begins.
    virtual BarPatternModule::ScrollRange HScrollBar();
    virtual BarPatternModule::ScrollRange VScrollBar();
    // The display canvas (CodeWindow.CodeDisplay).
    virtual int64_t DisplayWidth();
    virtual int64_t DisplayHeight();
    // Ask for RunRedraw later, from the event loop (never inside the caller).
    virtual void QueueRedraw();
    // Repaint the display now: composes the pictures, draws nothing new.
    virtual void RefreshDisplay();
    virtual void SetWaitCursor(bool waiting);
    // Opens the "Check Data" question for `data`; it answers later, by itself.
    virtual void AskToConfirmData(const std::string& data);
    // The settings palette's segments-per-row field; writing the window's
    // runs the field's change handling, which takes the text as
    // DatabarModule.GlobalSegsAcross. The stand-in keeps the text alone: its
    // asker (the Draw button's drawing) sets the segments across itself.
    virtual std::string DBExpSkdRowsText();
    virtual void SetDBExpSkdRowsText(const std::string& text);
    // CodeWindow.AddonGlobal: an add-on was drawn (an EAN or ITF add-on), and
    // the display lays it over the main symbol.
    virtual bool AddonGlobal();
    // The preview surface the asker kept of its last drawing, which the display
    // shows for a symbol drawn as a picture (QR Code); the stand-in's is the
    // one the pass drawn last left.
    virtual fw::PicturePtr Surface();
    // The display picture the redraws draw into and the paint composes from
    // (the code window's, Drawing::miniPict); the stand-in's is its own
    // (`display`, none until it is given one).
    virtual fw::PicturePtr Display();

    // ---- the stand-in's values and records
    ScrollBars scrollBars;
    bool addonShown = false;
    int64_t displayWidth = 600, displayHeight = 400;
    std::string rowsText = "2";
    int64_t redrawsQueued = 0, refreshes = 0;
    std::vector<std::string> confirmationsAsked;
    bool waitCursor = false;
    fw::PicturePtr display;
};

PreviewHost& host();
// Installs a host (null: a fresh stand-in) and returns it.
PreviewHost& setHost(std::shared_ptr<PreviewHost> h);

// ---- a batch run's context -----------------------------------------------------------

// What a batch record's drawing leaves, apart from the windows': the pass
// drawn last and how its drawing step ended, with the message.
struct RecordDrawing {
    Pass pass;
    Outcome outcome = Outcome::NotRun;
    std::string message;
};

struct BatchContext {
    bool BatchProcessing = true;          // BatchWindow.BatchProcessing
    std::string BatchBCdata;              // the record's data
    std::string GlobalAddonfieldText;     // the add-on text of the run or the record
    bool GlobalIncRB = false;             // the run counts up (else it reads a data file)
    int64_t GlobalhScrollBarValue = 0;    // the code window's horizontal scroll bar at the start
    int64_t GlobalvScrollBarMaximum = 0;  // the code window's vertical scroll bar at the start
    int64_t GlobalvScrollBarValue = 0;
    double GlobalCodeDisplayHeight = 400;  // the display canvas's height at the start
    // The run the record belongs to: a record that could not be drawn says why
    // in its lastDrawError. Without a run the failures go to the program's
    // exception reporter.
    batch::BatchRun* run = nullptr;
    // Where the record's passes go (its pass drawn last, which its add-on
    // half hands on to its main half and its writers read, and how the
    // drawing step ended): the record's own, never the windows' (thePass,
    // theLastOutcome). Null: the windows' (a test's batch pass of its own).
    RecordDrawing* drawing = nullptr;
    // The run's height step (the batch's Module1.BatchWorkOutCodeHeight, which
    // the run hands in): the record's height follows the run, a QR Code's the
    // modules per side of the version its pass found, worked out for the
    // design the pass is handed into the pass's height. Empty: the height
    // stays as it is.
    std::function<void(const PassStart& start, BarPatternModule::WorkedHeight& height,
                       std::optional<int64_t> qrModules)>
        updateHeight;
};

// ---- the maker table ---------------------------------------------------------------

// A symbol maker: draws the current symbol (the data of the pass it is handed,
// the layout state) into g, the pass's theOSpict, the vector groups and the
// PostScript buffers. family and subType are the current ones; makers that do
// not need them ignore them.
using Maker = std::function<bool(fw::Graphics& g, Pass& pass, int64_t family, int64_t subType)>;

// Any: every pass. Addon: the add-on pass (Intelligent Mail draws its add-on with
// another maker). Batch: the main pass of a running batch (QR Code's batch twin).
enum class MakerPass { Any, Addon, Batch };

void registerMaker(int64_t family, Maker fn, MakerPass pass = MakerPass::Any);
// Empties the table; the program's own makers register again on the next lookup.
void resetMakers();
// "" when a maker draws the family, otherwise "not available".
std::string makerStatus(int64_t family, MakerPass pass = MakerPass::Any);
inline const std::string kNotAvailable = "not available";

// ---- what the last drawing step left ---------------------------------------------------

// How the windows' last drawing step ended (Outcome, Pass.h), with its
// message: a batch record's go to its own RecordDrawing.
inline Outcome theLastOutcome = Outcome::NotRun;
inline std::string theLastMessage;

inline const std::string kCantFitMessage =
    "Can't fit the data into that shape of grid. Please make another choice from the Shape menu.";

// False when no window shows the preview (the headless program): a pass then
// draws only what is written, not the preview or its dimension marks. The
// start-up sets it; the drawing reads BarPatternModule's own, as the list of
// what it may read names it (tools/drawing_reads.txt).
inline bool& thePreviewShown = BarPatternModule::thePreviewShown;

// ---- the drawing pass and step -----------------------------------------------------------

// What the writers take of the design a pass is handed (each pass takes it as
// it begins).
PassDesign designOfThePass(const PassStart& start);

// The characters the design's family's table lines are looked up by: its line
// of the valid-characters table (the last matching line), "" for a family
// without one. Each pass takes them for its family as it begins.
std::string familyValidChars(const state::Design& design);

// One pass of the half it is handed: the add-on pass for the add-on half, else
// the main pass. Failures go to the exception reporter ("CodeWindow", "BarcodePaint").
void BarcodePaint(PreviewHost& h, const PassStart& start, const Half& half = {});
// In place of the pass, when its asker holds the drawing back (typed UPC-A data
// waiting to be confirmed): nothing is drawn, and the windows are asked for nothing.
void BarcodeHeldBack();
// The same pass for a batch record: nothing of the code window is read or set.
// True when the pass drew its symbol, False when it could not (reported to the sink).
bool BatchBarcodePaint(PreviewHost& h, const PassStart& start, const BatchContext& batch, const Half& half = {});

// The four dimension marks around the symbol of the pass in the preview
// picture; the extension E (millimetres) of the bar-width mark is returned.
double BPDimensionMarks(Pass& pass);

// The label of a length in preview pixels (one pixel per point), with the
// extension e in millimetres: "52.4mm" or "2.06in".
std::string myMarkLabel(double pixels, double extensionMM, bool metric);

// CR becomes CR LF where it stands alone; a CR LF typed stays as it is.
std::string myQRLineEnds(const std::string& text);

// ---- the display ---------------------------------------------------------------------

// What a redraw runs into the preview picture: the verification of the design
// and the passes of the halves it asks for (Module1.VerifyCheckAndDraw). The
// verification sits above the drawing, so the one who asks for the redraw (the
// code window, a script's event) hands it in with the request, together with
// what the windows do at each drawing (ui::redrawDisplay: the length messages
// drawn again, the drawing kept after a Backspace in QR data); the queue only
// says when it runs.
using Redraw = std::function<void(fw::Graphics& g)>;

// Composes the display from the pictures of the last drawing, as its family
// draws them; the symbol shows only while it may (`dataShown`: the code
// window's Draw button is enabled and the check of the data now entered found
// nothing to say). A paint that does not follow a redraw (the window
// uncovered, a refresh from elsewhere) also queues one (`draw`), so the
// display follows every change without drawing inside a paint.
void CodeDisplay_Paint(PreviewHost& h, fw::Graphics& g, const Redraw& draw, bool dataShown);
// The display shows the symbol of the pass drawn last, drawn for the data now
// entered (`dataShown`, as the paint is handed it); otherwise it shows the
// messages of the last drawing (verify::theStandingLines), or nothing.
bool DisplayShowsSymbol(bool dataShown);
// Queues a redraw: `draw` runs later, from the event loop. One waiting request
// serves every asker; the latest asker's redraw is the one run.
void RequestRedraw(PreviewHost& h, Redraw draw);
// The queued request: runs `draw` into the preview picture, then repaints the display.
void RunRedraw(PreviewHost& h, const Redraw& draw);
// Runs a queued request now, if one waits (the queue's timer, and tests). While
// a drawing pass is under way (it lets events through in its long steps) the
// request waits for it: a pass drawn inside another would free the pictures
// the outer one is drawing into.
bool RunPendingRedraw();
// Drops a queued request unrun and stops its timer; the next paint draws afresh.
void DropPendingRedraw();
// A drawing about to begin of the design as it stands (a script's event, after
// its change) overtakes a request queued before it: the change's own handlers
// (the data field's) asked for a redraw of the same design. The request is
// dropped unrun; the display stays as fresh as it was. Nothing is dropped
// while a pass or a redraw is under way: that drawing began from the design
// as it was before the request.
void DropOvertakenRedraw();
// True while a drawing pass runs, or a measuring run lays a symbol out.
bool PassUnderWay();
// Held while work lays a symbol out (a drawing from its verification to the
// end of its last pass, a pass, the nominal-height run): they let events
// through in their long steps, and a queued redraw run inside a measuring run
// would lay another symbol out under it and leave the heights it set for the
// run to measure with. What the work reads is its own (a pass's PassStart, a
// drawing's verify::Work, the display picture it draws into among it): the
// events change the session alone, and one that makes the display anew waits
// for the work, as a queued redraw does.
class PassRunning {
public:
    PassRunning();
    ~PassRunning();
    PassRunning(const PassRunning&) = delete;
    PassRunning& operator=(const PassRunning&) = delete;
};
// The verification and drawing of a change that is finished when it returns (a
// script's event): the pass and what the window does after it (the scroll
// ranges, Save), as the display's paint would otherwise ask for them. The paint
// that follows only composes; without a display nothing is left undone.
void RedrawNow(PreviewHost& h, const Redraw& draw);
// When a moved scroll bar redraws: only a design that has changed since it was
// drawn or opened (Module1.DetectChange), of a stacked Expanded DataBar
// always, of any other code type only while the Draw button is enabled.
struct ScrollRule {
    bool detectChange = false;
    std::string codeTypeName;
    bool drawEnabled = false;
};
// location: "CodeWindow.vScrollBar" or "CodeWindow.hScrollBar".
void ScrollBar_ValueChanged(PreviewHost& h, const std::string& location, const Redraw& draw, const ScrollRule& rule);
bool CodeDisplay_MouseWheel(int64_t x, int64_t y, int64_t deltaX, int64_t deltaY);
void DrawBlank(PreviewHost& h, Redraw draw);
// Forgets the symbol last drawn: its PostScript, its text and the data it was
// drawn from. Called whenever the design is replaced as a whole (a document
// opened, File > New, a script's new), so a design that cannot be drawn shows,
// saves and exports nothing of the one before it; the surface it was drawn on
// (the code window's) is cleared.
void forgetSymbol(const fw::PicturePtr& surface);

// ---- DataBar geometry and the stacked rows of a Draw ---------------------------------------

// The geometry of the design's DataBar variant; rows is the row count of the
// stacked Expanded kinds (the palettes' rows, or a pass's), which the others
// ignore.
int64_t DBRowChecker(const state::Design& design);
double DBheightfixer(const state::Design& design, double h, double x, int64_t rows);
double DBheightMin(const state::Design& design, double h, double x, int64_t rows);
// The room beyond the bars of an overall height for the design as it stands, in
// millimetres at 100 %, laid out from the data of the pass `from`: the
// nominal-height run at the design's magnification, not whatever run measured
// last (a load's run at 100 % measures a hair apart).
double DBdesignHeightRoom(const Pass& from);
// The minimum height in modules of the design's variant, the stacked Expanded
// kinds at `rows` rows.
int64_t DBminModules(const state::Design& design, int64_t rows);
// The least height in millimetres that the height controls, the scripted
// setter and the verification hold the design handed to: the least bars of the
// code type (the DataBar variant's own at the rows handed, else 3 mm or the
// row's own term), and with `overall` the room beyond the bars on top, `room`
// millimetres at 100 % scaled by the magnification. Below it an overall height
// would leave the bars short of their least, or of a negative height.
double leastHeightMM(const PassStart& start, bool overall, double room);

// ---- the height before a drawing ---------------------------------------------------------------

// Overall height O(b) in millimetres of the nominal layout of the design
// handed, at its magnification.
double overallHeight(const PassStart& start, double barHeightMM);
// The symbol height before a drawing of the design handed, from its
// magnification and height setting, or from the QR Code / Data Matrix matrix,
// written into `height` alone (a pass keeps it for its asker; the windows'
// UpdateCodeHeight writes it into the design): the text, which goes into
// height.text but for a running batch. A QR Code's is that of qrModules per
// side (a pass's own symbol), else of the version drawn last. A Data Matrix is
// planned only while drawEnabled() (Draw is enabled) or in a batch. Nothing is
// worked out for a design that has not changed since it was drawn or opened.
// A Data Matrix is planned from the planning of the pass drawn last (`before`,
// the windows' when none is given).
std::optional<std::string> workOutCodeHeight(const PassStart& start, const std::function<bool()>& drawEnabled,
                                             BarPatternModule::WorkedHeight& height,
                                             std::optional<int64_t> qrModules = std::nullopt,
                                             const Pass* before = nullptr);

// Lowers the segments per row (by 2) until the segments fill at least two rows.
// ok is false when no value can give two rows (1 segment or none, a value of 0 or
// less, 2 segments at an even value); perRow then keeps its value.
struct RowFit {
    int64_t rows = 0;
    int64_t perRow = 0;
    bool ok = false;
};
RowFit myFitRows(int64_t segments, int64_t perRow);

// The end of the Draw button's sequence (ui::DrawAction): `draw` runs now into the
// preview picture, outside the queue, and the display repaints. Its failures are
// its caller's to guard (a missing preview picture throws).
void DrawAtOnce(PreviewHost& h, const Redraw& draw);

}  // namespace Drawing
