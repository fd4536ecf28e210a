// The code window's display and its requests: the composition of the display from
// the pictures of the last drawing, the queued redraw (what it runs is the asker's), the
// scroll bars, the Draw button's drawing at once, the stacked rows' fitting and the
// DataBar geometry of the code window. What the windows and the session are to
// show around a drawing (Save, the beep, the rows field) their asker in ui/ writes.

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <stdexcept>
#include <vector>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/timer.h"
#include "render/Dispatcher.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "state/BatchWindowSnapshot.h"
#include "state/SettingsModule.h"
#include "render/Pass.h"
#include "state/Families.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/VectorModule.h"
#include "render/layouts/LayoutDispatcher.h"
#include "state/CodeVariants.h"

namespace Drawing {

// ---- the redraw queue ------------------------------------------------------------------

namespace {

// Set when a redraw has just drawn for the display; the paint that follows only
// composes. Any other paint (the window uncovered, a refresh from elsewhere)
// asks for a redraw, so the display still follows every change.
bool displayFresh = false;
// Redraws under way: a paint while one lets events through (a long
// verification yields) shows the drawing before, and the redraw refreshes the
// display when it ends, so that paint asks for none (it was a second pass).
int redrawsRunning = 0;
struct RedrawRunning {
    RedrawRunning() { ++redrawsRunning; }
    ~RedrawRunning() { --redrawsRunning; }
    RedrawRunning(const RedrawRunning&) = delete;
    RedrawRunning& operator=(const RedrawRunning&) = delete;
};

struct RedrawQueue {
    bool pending = false;
    Redraw draw;                 // the latest asker's
    fw::Timer* timer = nullptr;  // kept for the whole run: it may fire after any window has gone
};
RedrawQueue& queue() {
    static RedrawQueue q;
    return q;
}

bool usable(const fw::PicturePtr& p) { return p && !p->isNull(); }

// The graphics of the display picture the asker's host has now.
fw::Graphics& previewGraphics(PreviewHost& h) {
    const fw::PicturePtr display = h.Display();
    if (!usable(display)) throw std::runtime_error("the preview picture has no graphics");
    return display->graphics();
}

void runDraw(const Redraw& draw, fw::Graphics& g) {
    if (draw) draw(g);
}

bool isStackedExpanded(const std::string& name) { return state::stackedExpanded(state::variantOf(name)); }

}  // namespace

void PreviewHost::QueueRedraw() {
    ++redrawsQueued;
    RedrawQueue& q = queue();
    if (q.timer == nullptr) {
        q.timer = new fw::Timer();
        q.timer->setPeriod(0);
        q.timer->Action = [] { RunPendingRedraw(); };
    }
    q.timer->setMode(fw::Timer::ModeSingle);
    q.timer->Reset();
}

void RequestRedraw(PreviewHost& h, Redraw draw) {
    RedrawQueue& q = queue();
    q.draw = std::move(draw);
    if (q.pending) return;  // one waiting request serves every asker
    q.pending = true;
    h.QueueRedraw();
}

bool RunPendingRedraw() {
    RedrawQueue& q = queue();
    if (!q.pending) return false;
    if (PassUnderWay()) {
        // Asked again once the pass that let this event through has ended.
        if (q.timer != nullptr) {
            q.timer->setMode(fw::Timer::ModeSingle);
            q.timer->Reset();
        }
        return false;
    }
    q.pending = false;
    const Redraw draw = q.draw;
    RunRedraw(host(), draw);
    return true;
}

void DropPendingRedraw() {
    RedrawQueue& q = queue();
    q.pending = false;
    q.draw = nullptr;
    if (q.timer != nullptr) q.timer->setMode(fw::Timer::ModeOff);
    displayFresh = false;
}

void DropOvertakenRedraw() {
    RedrawQueue& q = queue();
    if (!q.pending || redrawsRunning > 0 || PassUnderWay()) return;
    q.pending = false;
    q.draw = nullptr;
    if (q.timer != nullptr) q.timer->setMode(fw::Timer::ModeOff);
}

void RunRedraw(PreviewHost& h, const Redraw& draw) {
    fw::guard("CodeWindow.CodeDisplay", "Paint", [&] {
        {
            const RedrawRunning running;
            runDraw(draw, previewGraphics(h));
        }
        displayFresh = true;
        h.RefreshDisplay();
    });
}

void RedrawNow(PreviewHost& h, const Redraw& draw) {
    fw::guard("CodeWindow.CodeDisplay", "Paint", [&] {
        // Before the code window has made its pictures there is nothing to draw on.
        if (usable(h.Display())) {
            const RedrawRunning running;
            runDraw(draw, previewGraphics(h));
        }
        displayFresh = true;
        h.RefreshDisplay();
    });
}

// Not counted among the redraws under way: a paint while the Draw button's
// drawing lets events through asks for a redraw of its own.
void DrawAtOnce(PreviewHost& h, const Redraw& draw) {
    runDraw(draw, previewGraphics(h));
    displayFresh = true;
    h.RefreshDisplay();
}

// ---- the display ------------------------------------------------------------------------

// The symbol is shown only when it was drawn for the data now entered;
// otherwise the preview picture shows the messages (or nothing).
bool DisplayShowsSymbol(bool dataShown) { return dataShown && theLastOutcome == Outcome::Drawn; }

void CodeDisplay_Paint(PreviewHost& h, fw::Graphics& g, const Redraw& draw, bool dataShown) {
    fw::guard("CodeWindow.CodeDisplay", "Paint", [&] {
        if (!std::exchange(displayFresh, false) && redrawsRunning == 0) RequestRedraw(h, draw);
        const fw::PicturePtr preview = h.Display();
        if (!usable(preview)) return;
        // The display shows the symbol of the pass drawn last.
        const Pass& drawn = drawnPass();
        const double W = double(g.Width()), H = double(g.Height());
        const double Pw = double(preview->Width()), Ph = double(preview->Height());
        const double C = drawn.layout.codeBoxHeight;
        const int64_t family = drawn.design.family;

        if (!DisplayShowsSymbol(dataShown)) {
            g.DrawPicture(*preview, 0, 0, Pw, Ph, 0, 0, Pw, Ph);
            return;
        }
        g.DrawPicture(*preview, 0, 0, W, H, (Pw - W) / 2, (Ph - H) / 2, W, H);

        if (family::of(family).displayPicture) {
            const fw::PicturePtr surface = h.Surface();
            if (!usable(surface)) return;
            const double Sw = double(surface->Width()), Sh = double(surface->Height());
            g.DrawPicture(*surface, (double(h.DisplayWidth()) - Sw) / 2, (double(h.DisplayHeight()) - Sh) / 2);
            return;
        }
        // The DataBar and Data Matrix makers drew the symbol with its text into
        // the preview itself, inside the box the marks frame, where the document
        // puts them. DataBar's surface picture holds the modules alone on an
        // opaque ground; laid over the preview at its own place it hid the text
        // and the marks and stood beside the box whenever the margins differ.
        if (family::of(family).drawsIntoPreview) return;

        // The working pictures are drawn at twice the display's scale: halving
        // them with smoothing keeps thin bars and small labels legible, where
        // dropping every other pixel would break them up. Only the display is
        // smoothed; the pictures themselves stay exact.
        struct Restore {
            fw::Graphics& g;
            bool was;
            ~Restore() { g.AntiAlias = was; }
        } restore{g, std::exchange(g.AntiAlias, true)};
        // Each display pixel takes the darkest of the columns it covers:
        // halved by sampling alone, every other column was skipped, and a bar
        // or a frame's edge one pixel wide in the working picture went
        // missing from the display.
        const fw::PicturePtr main = drawn.theOSpict;
        if (usable(main)) {
            const double M = double(main->Width());
            const bool sampled = std::exchange(g.DarkestWins, true);
            g.DrawPicture(*main, (W - M / 2) / 2, (H - C) / 2, M / 2, C, 0, 0, M, 2 * C);
            g.DarkestWins = sampled;
        }
        // The add-on is drawn from its vector group where the exports draw it,
        // one pixel a point. Its picture, laid by fixed fractions of the quiet
        // zones, stood from the top of the main bars over a text above them
        // and cut it off whenever the text made the top margin taller.
        if (!h.AddonGlobal() || drawn.design.addonMinChars <= 0) return;
        VectorModule::myDrawAddon(drawn, g, 1, W / 2, H / 2,
                                  VectorModule::myAddonPlace(drawn).x / SettingsModule::theScale);
    });
}

void ScrollBar_ValueChanged(PreviewHost& h, const std::string& location, const Redraw& draw, const ScrollRule& rule) {
    fw::guard(location, "ValueChanged", [&] {
        if (!rule.detectChange) return;
        if (!isStackedExpanded(rule.codeTypeName) && !rule.drawEnabled) return;
        // One verification and drawing, then the display composes the result.
        RunRedraw(h, draw);
    });
}

bool CodeDisplay_MouseWheel(int64_t, int64_t, int64_t, int64_t) { return false; }

void DrawBlank(PreviewHost& h, Redraw draw) {
    fw::guard("CodeWindow", "DrawBlank", [&] { RequestRedraw(h, std::move(draw)); });
}

// ---- DataBar geometry ----------------------------------------------------------------------

int64_t DBminModules(const state::Design& design, int64_t rows) {
    const state::Variant v = state::variantOf(design.code.CodeTypeName);
    if (state::stackedExpanded(v)) return 34 * rows + 3 * (rows - 1);
    if (v == state::Variant::DataBarOmnidirectional) return 33;
    if (v == state::Variant::DataBarTruncated) return 13;
    if (v == state::Variant::DataBarLimited) return 10;
    if (v == state::Variant::DataBarStacked) return 13;
    if (v == state::Variant::DataBarStackedOmnidirectional) return 69;
    if (v == state::Variant::DataBarExpanded) return 34;
    return 0;
}

int64_t DBRowChecker(const state::Design& design) {
    return fw::guard(
        "CodeWindow", "DBRowChecker",
        [&]() -> int64_t {
            const state::Variant v = state::variantOf(design.code.CodeTypeName);
            if (state::stackedExpanded(v)) return 11;
            if (v == state::Variant::DataBarStacked || v == state::Variant::DataBarStackedOmnidirectional) return 2;
            if (v == state::Variant::DataBarOmnidirectional || v == state::Variant::DataBarTruncated ||
                v == state::Variant::DataBarLimited || v == state::Variant::DataBarExpanded)
                return 1;
            return 0;
        },
        int64_t{0});
}

double DBheightfixer(const state::Design& design, double h, double x, int64_t rows) {
    return fw::guard(
        "CodeWindow", "DBheightfixer",
        [&]() -> double {
            const double m = double(DBminModules(design, rows));
            // A NaN ratio compares false: the height comes back as it is.
            return m > h / x ? m * x : h;
        },
        0.0);
}

double DBheightMin(const state::Design& design, double, double x, int64_t rows) {
    return fw::guard(
        "CodeWindow", "DBheightMin", [&]() -> double { return double(DBminModules(design, rows)) * x; }, 0.0);
}

double DBdesignHeightRoom(const Pass& from) { return BarPatternModule::myDesignHeightRoom(from); }

double leastHeightMM(const PassStart& start, bool overall, double room) {
    const state::Design& design = start.design;
    const double mag = design.size.mag;
    double m;
    if (family::of(design.code.CodeTypeNumber).height == family::Height::DataBarRows) {
        // The variant's own count of modules of the narrow bar at the magnification.
        m = DBheightMin(design, design.size.myheight, mag / 100 * design.row.XatNominal,
                        start.inputs.rows.GlobalNoOfRows);
    } else {
        m = std::max(3.0, start.inputs.offsetY);
    }
    if (overall) m += room * mag / 100;
    return m;
}

// ---- the stacked rows of a Draw --------------------------------------------------------------

RowFit myFitRows(int64_t segments, int64_t perRow) {
    RowFit fit;
    fit.perRow = perRow;
    auto rowsOf = [segments](int64_t p) {
        return p > 0 ? static_cast<int64_t>(std::ceil(double(segments) / double(p))) : 0;
    };
    fit.rows = rowsOf(perRow);
    if (segments < 2 || perRow <= 0) return fit;
    if (perRow < segments) {  // two rows or more already
        fit.ok = true;
        return fit;
    }
    // Lowering by 2 keeps the value's parity; two rows need fewer per row than
    // there are segments, so the highest such value of the same parity serves.
    const int64_t candidate = (segments - 1 - perRow) % 2 == 0 ? segments - 1 : segments - 2;
    if (candidate < 1) return fit;
    fit.perRow = candidate;
    fit.rows = rowsOf(candidate);
    fit.ok = true;
    return fit;
}

}  // namespace Drawing
