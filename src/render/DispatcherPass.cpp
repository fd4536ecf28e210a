// The drawing pass and the symbol drawing step, interactive and batch. Each pair
// is one routine: a batch context (null for the code window) says where the data,
// the window sizes and the failures come from and go to.

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "render/Dispatcher.h"
#include "render/FamilySteps.h"
#include "render/HRCModule.h"
#include "render/SymbolPostScript.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "symbols/matrix/QRModule.h"
#include "resources/ResourceText.h"
#include "state/CodeParams.h"
#include "state/Design.h"
#include "render/makers/DatabarMaker.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "state/BatchRun.h"
#include "render/Pass.h"
#include "render/VectorModule.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/makers/EANMaker.h"
#include "render/layouts/LayoutDispatcher.h"
#include "render/makers/LinearMakers.h"
#include "render/makers/DataMatrixMaker.h"
#include "render/makers/PostalBars.h"
#include "render/makers/QRMaker.h"
#include "render/VectorModule.h"
#include "symbols/gs1/AI_Module.h"
#include "state/CodeVariants.h"

namespace Drawing {

// The valid-character line of the family; the last matching line wins, and a
// family without a line has none. The table is read once for the run, so each
// family's line is looked for once.
std::string familyValidChars(const state::Design& design) {
    static std::unordered_map<int64_t, std::string> kept;
    const int64_t number = design.code.CodeTypeNumber;
    if (const auto it = kept.find(number); it != kept.end()) return it->second;
    const std::string& table = res::_x_validChars::validChars();
    const std::string family = fw::Str(number);
    std::string chars;
    const int64_t n = fw::CountFieldsB(table, "\r");
    for (int64_t i = 1; i <= n; ++i) {
        const std::string line = fw::NthFieldB(table, "\r", i);
        if (fw::eq(fw::NthFieldB(line, "\t", 1), family)) chars = fw::NthFieldB(line, "\t", 2);
    }
    if (kept.size() >= 1024) kept.clear();  // any number can be asked for
    kept.emplace(number, chars);
    return chars;
}

// ---- the stand-in host ---------------------------------------------------------------

namespace {

// How many drawing passes and measuring runs are under way (a batch record may
// run inside an interactive pass that waits in one of its yields).
int passesRunning = 0;
std::shared_ptr<PreviewHost>& currentHost() {
    static std::shared_ptr<PreviewHost> h = std::make_shared<PreviewHost>();
    return h;
}
}  // namespace

PreviewHost& host() { return *currentHost(); }
PreviewHost& setHost(std::shared_ptr<PreviewHost> h) {
    currentHost() = h ? std::move(h) : std::make_shared<PreviewHost>();
    return *currentHost();
}

BarPatternModule::ScrollRange PreviewHost::HScrollBar() { return scrollBars.h; }
BarPatternModule::ScrollRange PreviewHost::VScrollBar() { return scrollBars.v; }
int64_t PreviewHost::DisplayWidth() { return displayWidth; }
int64_t PreviewHost::DisplayHeight() { return displayHeight; }
void PreviewHost::RefreshDisplay() { ++refreshes; }
void PreviewHost::SetWaitCursor(bool waiting) { waitCursor = waiting; }
void PreviewHost::AskToConfirmData(const std::string& data) { confirmationsAsked.push_back(data); }
std::string PreviewHost::DBExpSkdRowsText() { return rowsText; }
void PreviewHost::SetDBExpSkdRowsText(const std::string& text) { rowsText = text; }
bool PreviewHost::AddonGlobal() { return addonShown; }
fw::PicturePtr PreviewHost::Surface() { return thePass.pictures.surface; }
fw::PicturePtr PreviewHost::Display() { return display; }

// ---- the maker table -------------------------------------------------------------------

namespace {

using TableKey = std::pair<int64_t, MakerPass>;
// Makers registered beside the family table's: a family the table has no maker
// for, or a maker put in a family's place.
std::map<TableKey, Maker>& table() {
    static std::map<TableKey, Maker> t;
    return t;
}

// The family table's maker of a pass; null where the row has none for it.
family::Maker rowMaker(int64_t family, MakerPass pass) {
    const family::Steps* steps = familySteps(family);
    if (steps == nullptr) return nullptr;
    if (pass == MakerPass::Batch) return steps->batchMaker;
    if (pass == MakerPass::Addon) return steps->addonMaker;
    return steps->maker;
}

// A registered maker of the pass, the row's maker of the pass, a registered
// maker of every pass, the row's maker of every pass: the first there is.
Maker findMaker(int64_t family, MakerPass pass) {
    auto registered = [&](MakerPass p) -> Maker {
        auto it = table().find({family, p});
        return it == table().end() ? Maker() : it->second;
    };
    if (Maker m = registered(pass)) return m;
    if (pass != MakerPass::Any) {
        if (family::Maker m = rowMaker(family, pass)) return m;
        if (Maker m = registered(MakerPass::Any)) return m;
    }
    if (family::Maker m = rowMaker(family, MakerPass::Any)) return m;
    return Maker();
}

}  // namespace

void registerMaker(int64_t family, Maker fn, MakerPass pass) { table()[{family, pass}] = std::move(fn); }

void resetMakers() { table().clear(); }

std::string makerStatus(int64_t family, MakerPass pass) {
    return findMaker(family, pass) ? std::string() : kNotAvailable;
}

// ---- shared pieces -----------------------------------------------------------------------

std::string myQRLineEnds(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) out += '\n';
    }
    return out;
}

namespace {

bool isExpandedVariant(const std::string& name) { return state::expandedForm(state::variantOf(name)); }

// The preview keeps its picture (the windows draw into it) but not the pixels
// of the symbol before: each pass starts from a white surface. The makers copy
// the symbol in at one pixel from the corner and the add-on beside it, so what
// an earlier pass left in the top row or beyond the add-on went into the
// document's preview, which then depended on how the design was reached.
void clearSurface(const fw::PicturePtr& pic) {
    if (pic && !pic->isNull()) {
        fw::Graphics& g = pic->graphics();
        g.ForeColor = fw::colors::White;
        g.FillRect(0, 0, double(pic->Width()), double(pic->Height()));
    }
}

// A symbol that is not drawn leaves nothing of an earlier one behind: a document
// saved or a record written now would otherwise carry the previous symbol.
void emptyDrawingBuffers(Pass& pass) {
    pass.postScript.bars.clear();
    pass.postScript.addonBars.clear();
    pass.postScript.text.clear();
    pass.postScript.addonText.clear();
    pass.postScript.fonts.clear();
    pass.postScript.outlines.clear();
    pass.postScript.extras.clear();
    pass.postScript.exportOutlines.clear();
}

}  // namespace

PassDesign designOfThePass(const PassStart& start) {
    const state::Design& design = start.design;
    PassDesign d;
    d.family = design.code.CodeTypeNumber;
    d.subType = design.code.SubTypeNumber;
    d.codeTypeName = design.code.CodeTypeName;
    d.mag = design.size.mag;
    d.ratio = design.size.ratio;
    d.bearerBars = design.options.BearerBars;
    d.barWidAdj = design.adjust.BarWidAdj;
    d.devComp = design.adjust.DevComp;
    d.addonMinChars = design.row.AddonMinChars;
    d.overprintChecked = design.options.OverprintChecked;
    d.gripAmountMM = design.adjust.GripAmountMM;
    d.barColourRow = design.colours.CurrentBarColorRow;
    d.bgColourRow = design.colours.CurrentBGColorRow;
    d.cmyk = design.colours.CMYKArray;
    d.barColour = design.colours.myBarColor;
    d.bgColour = design.colours.MyBGColor;
    d.surface = start.inputs.surface;
    return d;
}

void forgetSymbol(const fw::PicturePtr& surface) {
    emptyDrawingBuffers(thePass);
    thePass.postScript.addonOutlines.clear();
    thePass.data.clear();
    thePass.layout.codeData.clear();
    thePass.addonData.clear();
    thePass.text.HRCPtheText.clear();
    thePass.hrcText.clear();
    thePass.textFonts.clear();
    // The box the document's header and preview take their size from, and
    // the bars' height a script reads back: nothing of the symbol before is
    // laid out for the new design (a `new` answered the bar height of the QR
    // Code before it until the next drawing, and a fresh program another).
    thePass.layout.codeBoxWidth = 0;
    thePass.layout.codeBoxHeight = 0;
    thePass.layout.barBoxWidth = 0;
    thePass.layout.barBoxHeight = 0;
    thePass.previewBox = {};
    clearSurface(surface);
}

namespace {

bool notDrawn(Pass& pass, Outcome why, const std::string& message) {
    pass.outcome = why;
    pass.outcomeMessage = message;
    emptyDrawingBuffers(pass);
    return false;
}

// Where a pass's drawing goes once it has ended: the windows' pass drawn last
// and outcome, or a batch record's own.
struct Sink {
    Pass& last;
    Outcome& outcome;
    std::string& message;
};

Sink sinkOf(const BatchContext* batch) {
    if (batch != nullptr && batch->drawing != nullptr)
        return {batch->drawing->pass, batch->drawing->outcome, batch->drawing->message};
    return {thePass, theLastOutcome, theLastMessage};
}

// A drawing that ended outside its steps (held back, or a failure).
void endedUndrawn(const Sink& s, Outcome why, const std::string& message) {
    s.outcome = why;
    s.message = message;
    emptyDrawingBuffers(s.last);
}

// The pass's own verdict on its Data Matrix data: its planning, layout or
// maker found that no symbol holds it. It stops no other family.
bool cantFit(const Pass& pass) {
    return family::of(pass.given().code.CodeTypeNumber).preEncoder == family::PreEncoder::DataMatrix &&
           pass.dataMatrix.cantFit;
}

int64_t truncInt(double v) { return static_cast<int64_t>(std::trunc(v)); }

// The height before the drawing, worked out into the pass: its later steps
// lay out at it, and its asker writes it into the design. The pass is drawing,
// so what the Draw button's state would say has been said by asking for it.
void updateHeight(Pass& pass, const BatchContext* batch, std::optional<int64_t> qrModules = std::nullopt) {
    if (batch == nullptr) {
        workOutCodeHeight(
            pass.started(), [] { return true; }, pass.layout.height, qrModules);
    } else if (batch->updateHeight) {
        batch->updateHeight(pass.started(), pass.layout.height, qrModules);
    }
}

// ---- the add-on beside the main symbol ----

void copyAddon(Pass& pass, const BatchContext* batch, fw::Graphics& g) {
    const fw::PicturePtr a = pass.theADDONpict;
    // The add-on pass has not drawn a picture yet: nothing to copy.
    if (!a || a->isNull()) return;
    const double S = SettingsModule::theScale;
    const double F = pass.addonHeight;
    const double P1 = pass.theAddonProps.at(1);
    // The add-on stands in its picture where the scroll place of its own half
    // put it: the main half's maker may have brought the scroll bar within a
    // smaller symbol's range since (a symbol scrolled down, then drawn smaller),
    // and copied from the place of the bar's new value the add-on came into the
    // display and the document's preview as far off as the bar had moved.
    const double s = double(pass.addonScrollV);
    const double aw = double(a->Width()), ah = double(a->Height());
    const double pw = double(g.Width());
    const double qzTop = pass.layout.qzTop, bbTop = pass.layout.bbTop;
    const double codeW = double(pass.layout.codeWidth);
    const double hOff = double(pass.view.h);
    const bool itf = family::of(pass.given().code.CodeTypeNumber).addonOwnPlace;
    const bool wide = state::variantOf(pass.given().code.CodeTypeName) == state::Variant::ITF14Plus6Wide;

    const double dx = pw / 2 - (codeW / S) / 2 + (pass.layout.addonOffset + pass.layout.qzLeft) / S - hOff;
    double dy, sy;
    if (!itf) {
        dy = std::ceil(P1 + (qzTop + bbTop) / S);
        sy = std::ceil((ah - F / S) / 2 - s);
    } else if (wide) {
        dy = std::ceil(P1 + qzTop / S) - 1;
        sy = batch ? std::ceil((ah - F / S) / 2 - s) : std::ceil((ah - F) / 2 - s - 1);
    } else {
        dy = std::ceil(P1 + (qzTop + bbTop) / S) - 1;
        sy = batch ? std::ceil((ah - F / S) / 2 - s) : std::ceil((ah - F) / 2 - s);
    }
    const double dw = batch ? aw : aw / S;
    const double sh = batch ? std::floor(F / S - 1) : std::floor(F - 1);
    if (BarPatternModule::drawsPreview(g, pass.asker.g, pass.batchRecord))
        g.DrawPicture(*a, dx, dy, dw, F / S, 0, sy, aw, sh);

    pass.previewBox.w = truncInt(codeW / S);
    pass.previewBox.h = truncInt(pass.layout.codeBoxHeight);

    if (const fw::PicturePtr& surface = pass.design.surface; surface && !surface->isNull()) {
        fw::Graphics& sg = surface->graphics();
        const double sdy = wide ? qzTop / S + 1 : (qzTop + bbTop) / S;
        sg.DrawPicture(*a, (pass.layout.addonOffset + pass.layout.qzLeft) / 2, sdy, aw, F / S, 0, (ah - F / S) / 2 - s,
                       aw, F / S);
    }
}

// The fonts of the human-readable text are the text step's: a maker that sets no
// text (Data Matrix, the postal codes) names none, whatever symbol was drawn
// before it.
void forgetTextFonts(Pass& pass) {
    pass.postScript.fonts.clear();
    pass.textFonts.clear();
}

// ---- the steps of a pass ----
// A pass is a fixed list of steps, each handed the design and the pass: the
// steps every pass begins with, then those of its half (the main symbol's,
// BPExtract1 and BatchBPExtract1, or the add-on's). A step that returns false
// ends the pass there, undrawn. Whom the pass draws for (the code window's
// host or a batch record's context) and the preview's graphics it finds in
// pass.asker, for as long as the pass runs.

using Step = bool (*)(const state::Design&, Pass&);

bool inBatchRun(const Pass& pass) { return pass.asker.batch != nullptr && pass.asker.batch->BatchProcessing; }

// The code window's scroll place, which the makers draw the preview at, and
// its display's size; a batch record's the run's scroll place, and no display.
bool takeScrollPlace(const state::Design&, Pass& pass) {
    if (const BatchContext* batch = pass.asker.batch) {
        pass.view.h = batch->GlobalhScrollBarValue;
        pass.view.v = batch->GlobalvScrollBarValue;
    } else {
        PreviewHost& h = *pass.asker.host;
        const ScrollBars bars{h.HScrollBar(), h.VScrollBar()};
        pass.view = {bars.h.Value, bars.v.Value, h.DisplayWidth(), h.DisplayHeight(), bars};
    }
    return true;
}

// The data of the half: the design's as the verification checked it, never a
// field's; a batch record's from its context.
bool takeData(const state::Design& design, Pass& pass) {
    const BatchContext* batch = pass.asker.batch;
    if (pass.theAddonState == 0) {
        if (batch == nullptr) {
            pass.data = design.shown.DataField_prf;
        } else {
            // The characters beyond the code's length are the record's add-on.
            const std::string& data = batch->BatchBCdata;
            const int64_t most = design.row.MaxChars;
            pass.data = most > 0 && fw::Len(data) > most ? fw::Left(data, most) : data;
        }
    } else {
        pass.data = batch ? batch->GlobalAddonfieldText : design.shown.AddonField_prf;
    }
    pass.free128 = pass.inputs().free128;
    return true;
}

// The display is cleared for the symbol only where a window shows it.
bool clearDisplay(const state::Design&, Pass& pass) {
    const fw::PicturePtr& display = pass.inputs().display;
    if (!display || display->isNull()) throw std::runtime_error("the preview picture has no graphics");
    fw::Graphics& g = display->graphics();
    pass.asker.g = &g;
    pass.asker.display = display;
    if (BarPatternModule::thePreviewShown && !inBatchRun(pass)) {
        g.ForeColor = fw::colors::White;
        g.FillRect(0, 0, double(g.Width()), double(g.Height()));
    }
    return true;
}

bool chooseValidChars(const state::Design& design, Pass& pass) {
    pass.validChars = familyValidChars(design);
    return true;
}

// No outlines of the drawing before; the fonts the text is set in are the main
// symbol's own, also where no maker runs (a Data Matrix that cannot fit).
bool forgetOutlines(const state::Design&, Pass& pass) {
    pass.postScript.outlines.clear();
    pass.postScript.exportOutlines.clear();
    if (pass.theAddonState == 0) forgetTextFonts(pass);
    return true;
}

// ---- the main symbol (interactive and batch) ----

bool startFromAWhiteSurface(const state::Design&, Pass& pass) {
    clearSurface(pass.design.surface);
    return true;
}

// 1. GS1 DataBar Expanded: data the element-string profile finds fault with is
//    not drawn: its layout lays nothing out, so a symbol of it would have no
//    box of its own (the data setter refuses such data with the same message).
//    The maker encodes the data it draws.
bool refuseFaultyElementStrings(const state::Design& design, Pass& pass) {
    if (!isExpandedVariant(design.code.CodeTypeName)) return true;
    const std::string finding = fw::NthFieldB(AI_Module::myAIProfile(pass.profile, design.code, 1, pass.data), "\r", 2);
    if (finding.empty()) return true;
    const std::string message = fw::Trim(fw::NthFieldB(fw::NthFieldB(finding, "\t", 2), "|", 1));
    return notDrawn(pass, Outcome::Failed, message.empty() ? fw::Trim(finding) : message);
}

// 2. Pre-encoding: every pass encodes the data it draws.
bool preEncode(const state::Design& design, Pass& pass) {
    const BatchContext* batch = pass.asker.batch;
    const family::Row& row = family::of(design.code.CodeTypeNumber);
    if (row.preEncoder == family::PreEncoder::QR) {
        const std::string text = myQRLineEnds(batch ? batch->BatchBCdata : design.shown.DataField_prf);
        // The pass's symbol is fresh: it fits only where a version holds this
        // data, whatever an earlier pre-encoding found.
        pass.qr.theSymbol = {};
        QRModule::PreEncoder(pass.qr.theSymbol, text, QRModule::levelIndexOf(design, pass.inputs().batch));
        pass.qr.overload = !pass.qr.theSymbol.fits;
        pass.qr.version = pass.qr.theSymbol.fits ? pass.qr.theSymbol.version : pass.inputs().qrVersion;
        pass.qr.matrixSize = qrModuleTKD::myVersionMatrixConversion(pass.qr.version, "Matrix");
        pass.windowChanges.qrSymbolVersion = pass.qr.version;
        if (!inBatchRun(pass)) pass.windowChanges.qrVersion = fw::Str(pass.qr.version);
        updateHeight(pass, batch, pass.qr.matrixSize);
    } else if (row.preEncoder == family::PreEncoder::DataMatrix) {
        double scratch = 0;
        pass.data = batch ? batch->BatchBCdata : design.shown.DataField_prf;
        pass.layout.codeData = pass.data;
        // The planning's rows, which the layout turns into the height.
        double rows = BarPatternModule::heightMM(pass.layout, pass.given());
        datamatrixModule::myPreEncodeDM(pass.dataMatrix, planningOf(pass), pass.data, scratch, rows);
        pass.layout.height.mm = rows;
        // The height the code window shows is that of the field's data, which
        // was just encoded when the pass draws it: only other data is planned
        // again.
        if (batch || pass.data != design.shown.DataField_prf) updateHeight(pass, batch);
    }
    return true;
}

// 3. QR data beyond version 40: nothing is drawn. Only a QR symbol stops here;
//    the flag belongs to the QR data and silences no other family.
bool stopAnOverload(const state::Design& design, Pass& pass) {
    if (family::of(design.code.CodeTypeNumber).preEncoder == family::PreEncoder::QR && pass.qr.overload) {
        if (!inBatchRun(pass)) pass.windowChanges.tooMuchData = "Too much data!";
        return notDrawn(pass, Outcome::Overload, "Too much data!");
    }
    return true;
}

// 4. Layout. A height given as the whole symbol's takes the room beyond the
//    bars from this design, not from whatever the last measurement left:
//    measured once, by the verification as it raised a height below the
//    least, else here.
bool layOut(const state::Design& design, Pass& pass) {
    const family::Row& row = family::of(design.code.CodeTypeNumber);
    const bool barHeight = row.height == family::Height::Bars || row.height == family::Height::DataBarRows;
    if (!design.size.BarHeightSelected && barHeight && !pass.layout.heightRoomGiven)
        pass.layout.heightRoom = BarPatternModule::myDesignHeightRoom(pass);
    pass.layout.heightRoomGiven = false;
    pass.asker.width = BarPatternModule::myWidthCalc(pass, design.code.CodeTypeNumber, design.code.SubTypeNumber);
    return true;
}

// 5. The off-screen picture of the main symbol, at least as tall as the
//    symbol: the display and the scroll range alone are those of the design
//    before (a fresh program's display, a scroll range not yet fitted to this
//    symbol), and a taller symbol came out cut off in the preview its document
//    carries, by how much depending on what was drawn before.
bool makePicture(const state::Design& design, Pass& pass) {
    const BatchContext* batch = pass.asker.batch;
    PreviewHost& h = *pass.asker.host;
    const double S = SettingsModule::theScale;
    const double C = batch ? batch->GlobalCodeDisplayHeight : double(h.DisplayHeight());
    const double M = batch ? double(batch->GlobalvScrollBarMaximum) : double(pass.view.bars.v.Maximum);
    const int64_t tall = std::max(truncInt((M * S + C) * S), int64_t(std::ceil(pass.layout.codeBoxHeight * S)) + 1);
    // A design without a magnification yet (one whose values are not all in,
    // as the design an open starts from) lays out no symbol and has nothing
    // to be drawn into: it is not drawn, where the maker ended the program
    // for want of a picture.
    if (pass.asker.width <= 0 && design.size.mag <= 0)
        return notDrawn(pass, Outcome::Failed, "The symbol could not be drawn.");
    if (pass.asker.width > 0) pass.theOSpict = fw::Picture::create(pass.asker.width, tall, 32);
    return true;
}

// 6. Scroll room.
bool keepScrollRoom(const state::Design&, Pass& pass) {
    pass.hScrollXtra = 120;
    pass.vScrollXtra = 60;
    return true;
}

// 7. The family's maker.
bool runMaker(const state::Design& design, Pass& pass) {
    fw::Graphics& g = *pass.asker.g;
    const int64_t family = design.code.CodeTypeNumber;
    const int64_t sub = design.code.SubTypeNumber;
    const Maker maker = findMaker(family, inBatchRun(pass) ? MakerPass::Batch : MakerPass::Any);
    if (family::of(family).displayPicture) {
        if (!maker) return notDrawn(pass, Outcome::NoMaker, kNotAvailable);
        // Every pass draws the symbol of the design as it stands, into the
        // display (cleared above) when a window shows it: the document, the
        // exports and the display are all made from this pass and nothing of a
        // pass before it.
        forgetTextFonts(pass);
        if (!maker(g, pass, family, sub)) return notDrawn(pass, Outcome::Failed, "The symbol could not be drawn.");
    } else if (cantFit(pass)) {
        // drawn below, at the Data Matrix gate
    } else {
        if (!maker) return notDrawn(pass, Outcome::NoMaker, kNotAvailable);
        pass.dataError.clear();
        forgetTextFonts(pass);
        if (!maker(g, pass, family, sub))
            return notDrawn(pass, Outcome::Failed,
                            pass.dataError.empty() ? "The symbol could not be drawn." : pass.dataError);
    }
    return true;
}

// 8. The add-on beside the main symbol.
bool copyTheAddonIn(const state::Design&, Pass& pass) {
    if (!cantFit(pass) && !pass.inputs().addonCodeName.empty()) copyAddon(pass, pass.asker.batch, *pass.asker.g);
    return true;
}

// 9. Data Matrix data that does not fit: the message, no symbol, no marks.
bool sayItCannotFit(const state::Design&, Pass& pass) {
    if (!cantFit(pass)) return true;
    fw::Graphics& g = *pass.asker.g;
    g.ForeColor = fw::colors::Black;
    g.TextFont = "System";
    g.TextSize = 12;
    // A character no Data Matrix symbol can carry says so; any shape would fail.
    const std::string& error = pass.dataMatrix.theSymbol_dm.error;
    const std::string message = error.empty() ? std::string(kCantFitMessage) : error;
    g.DrawString(message, 20, 20);
    return notDrawn(pass, Outcome::CantFit, message);
}

// 10. Dimension marks; 11. the bar box of "ITF-14 + 6 Wide" loses its extension.
bool drawDimensionMarks(const state::Design&, Pass& pass) {
    const double E = BPDimensionMarks(pass);
    pass.layout.barBoxWidth -= E;
    pass.outcome = Outcome::Drawn;
    pass.outcomeMessage.clear();
    return true;
}

// ---- the add-on ----

bool layOutTheAddon(const state::Design& design, Pass& pass) {
    pass.asker.width = BarPatternModule::myWidthCalc(pass, design.code.CodeTypeNumber, design.code.SubTypeNumber);
    return true;
}

// As tall as the add-on at least, as the main symbol's picture. A family
// without a layout gives no width: no picture can be made and the add-on pass
// draws nothing.
bool makeTheAddonPictures(const state::Design&, Pass& pass) {
    const BatchContext* batch = pass.asker.batch;
    PreviewHost& h = *pass.asker.host;
    const double S = SettingsModule::theScale;
    const int64_t width = pass.asker.width;
    const double C = batch ? batch->GlobalCodeDisplayHeight : double(h.DisplayHeight());
    const double M = batch ? double(batch->GlobalvScrollBarMaximum) : double(pass.view.bars.v.Maximum);
    const int64_t height = std::max(truncInt((2 * M + C) * S), int64_t(std::ceil(pass.layout.codeBoxHeight * S)) + 1);
    if (width <= 0 || height <= 0) return false;
    pass.theOSpict = fw::Picture::create(width, height, 32);
    pass.theADDONpict = batch ? fw::Picture::create(truncInt(double(width) / S), truncInt(double(height) / S), 32)
                              : fw::Picture::create(width, height, 32);
    pass.addonScrollV = batch ? batch->GlobalvScrollBarValue : pass.view.v;
    fw::Graphics& ag = pass.theADDONpict->graphics();
    ag.ForeColor = fw::colors::White;
    ag.FillRect(0, 0, double(pass.theADDONpict->Width()), double(pass.theADDONpict->Height()));
    pass.hScrollXtra = 0;
    pass.vScrollXtra = 0;
    return true;
}

bool runTheAddonMaker(const state::Design& design, Pass& pass) {
    const int64_t family = design.code.CodeTypeNumber;
    const Maker maker = findMaker(family, MakerPass::Addon);
    return maker && maker(pass.theADDONpict->graphics(), pass, family, design.code.SubTypeNumber);
}

// The steps, in their order.
constexpr Step kEveryPass[] = {takeScrollPlace, takeData, clearDisplay, chooseValidChars, forgetOutlines};
constexpr Step kMainHalf[] = {startFromAWhiteSurface,
                              refuseFaultyElementStrings,
                              preEncode,
                              stopAnOverload,
                              layOut,
                              makePicture,
                              keepScrollRoom,
                              runMaker,
                              copyTheAddonIn,
                              sayItCannotFit,
                              drawDimensionMarks};
constexpr Step kAddonHalf[] = {layOutTheAddon, makeTheAddonPictures, runTheAddonMaker};

// True when every step ran to its end.
template <size_t N>
bool runSteps(const Step (&steps)[N], const state::Design& design, Pass& pass) {
    for (Step step : steps)
        if (!step(design, pass)) return false;
    return true;
}

// ---- one pass ----

// A pass is handed only the half the verification asks for (the add-on, or
// the main symbol, and whether the main symbol's bars are on show); everything
// else of it is its own: a drawing begins from nothing of the one before. The
// main half of a drawing with an add-on takes over the add-on half drawn just
// before it (the add-on's picture, outlines, text shapes and place, which the
// main half copies in and places beside its bars).
Pass startPass(const Half& half, Pass& last) {
    Pass pass;
    if (half.addonState == 0 && last.addonHalfDrawn) {
        pass = std::move(last);
        pass.addonHalfDrawn = false;
    } else {
        VectorModule::VectorDefaults(pass.vector);
        pass.addonHalfDrawn = half.addonState != 0;
        // The memory of the bars' text, not the text: the PostScript of a
        // large 2-D symbol runs to megabytes, and memory touched fresh costs
        // more than the writing. Nothing reads the drawing before's bars while
        // a pass runs (a save and an export wait for it), and this pass's
        // take their place when it ends.
        pass.postScript.bars = std::move(last.postScript.bars);
        pass.postScript.bars.clear();
    }
    // Each half works out its own height.
    pass.layout.height = {};
    pass.theAddonState = half.addonState;
    pass.theUvSB = half.uvSB;
    pass.layout.heightRoomGiven = half.heightRoom.has_value();
    if (half.heightRoom) pass.layout.heightRoom = *half.heightRoom;
    return pass;
}

bool runPass(PreviewHost& h, const PassStart& start, const BatchContext* batch, const Half& half) {
    // A pass lets events through while it works (its long steps yield): the
    // count tells a queued redraw arriving then to wait for this pass to end.
    const PassRunning running;
    // The pass under way, which every step is handed: a drawing starts from a
    // fresh value, and only the main half of a drawing with an add-on goes on
    // from the add-on half drawn just before it. What it made becomes its
    // asker's pass drawn last when it ends, however it ends (the windows', or
    // a batch record's own): until then the document, the exports and the
    // display read the drawing before it.
    const Sink sink = sinkOf(batch);
    struct Drawn {
        Pass pass;
        const Sink& sink;
        ~Drawn() {
            if (pass.outcome) {
                sink.outcome = *pass.outcome;
                sink.message = pass.outcomeMessage;
            }
            // The makers may make the preview surface anew: the asker keeps the one the pass left.
            pass.pictures.surface = pass.design.surface;
            pass.windowChanges.height = pass.layout.height;
            pass.windowChanges.dataMatrixSizes = pass.dataMatrix.sizeMenu;
            // Code 128's text as the pass encoded it, for the design's next
            // measuring run and pass; a measuring run in the pass wrote only
            // its own.
            pass.windowChanges.free128 = pass.free128;
            pass.windowChanges.rows = pass.rows;
            pass.windowChanges.profile = pass.profile;
            pass.asker = {};
            sink.last = std::move(pass);
        }
    } drawing{startPass(half, sink.last), sink};
    Pass& pass = drawing.pass;
    pass.start = std::make_shared<const PassStart>(start);
    pass.rows = start.inputs.rows;
    pass.profile = start.inputs.profile;
    const state::Design& design = pass.given();
    // The main half of a drawing with an add-on draws on the surface its
    // add-on half left.
    fw::PicturePtr surface = half.addonState == 0 ? pass.pictures.surface : nullptr;
    pass.design = designOfThePass(start);
    if (surface) pass.design.surface = std::move(surface);
    pass.asker.host = &h;
    pass.asker.batch = batch;
    const bool addonPass = pass.theAddonState != 0;

    runSteps(kEveryPass, design, pass);
    bool drawn = false;
    if (!addonPass) {
        // The layouts and makers learn that they draw a batch record: they
        // leave the code window alone and encode the record's own data.
        pass.batchRecord = inBatchRun(pass);
        drawn = runSteps(kMainHalf, design, pass);
    } else {
        drawn = runSteps(kAddonHalf, design, pass);
    }

    // Save follows the main symbol: only a drawn symbol may be saved or exported.
    if (!addonPass) pass.windowChanges.canSave = drawn && !cantFit(pass);
    return drawn;
}

}  // namespace

// ---- the entries -------------------------------------------------------------------------

void BarcodeHeldBack() {
    endedUndrawn(sinkOf(nullptr), Outcome::NotRun, "");
    // A pass held back asks the windows for nothing: Save stays as it is.
    thePass.windowChanges = {};
    thePass.pictures = {};
}

bool PassUnderWay() { return passesRunning > 0; }

PassRunning::PassRunning() { ++passesRunning; }

PassRunning::~PassRunning() { --passesRunning; }

void BarcodePaint(PreviewHost& h, const PassStart& start, const Half& half) {
    try {
        runPass(h, start, nullptr, half);
    } catch (const std::exception& e) {
        endedUndrawn(sinkOf(nullptr), Outcome::Failed, e.what());
        thePass.windowChanges.canSave = false;
        fw::reportException(&e, "CodeWindow", "BarcodePaint");
    } catch (...) {
        endedUndrawn(sinkOf(nullptr), Outcome::Failed, "");
        thePass.windowChanges.canSave = false;
        fw::reportException(nullptr, "CodeWindow", "BarcodePaint");
    }
}

bool BatchBarcodePaint(PreviewHost& h, const PassStart& start, const BatchContext& batch, const Half& half) {
    auto report = [&](const std::exception* e, const std::string& message) {
        if (batch.run != nullptr) {
            batch.run->lastDrawError = message;
        } else {
            fw::reportException(e, "CodeWindow", "BatchBarcodePaint");
        }
    };
    const Sink sink = sinkOf(&batch);
    try {
        const bool drawn = runPass(h, start, &batch, half);
        // A record that could not be drawn is a failure of that record, not a success.
        if (!drawn && sink.last.theAddonState == 0) report(nullptr, sink.message);
        return drawn;
    } catch (const std::exception& e) {
        endedUndrawn(sink, Outcome::Failed, e.what());
        sink.last.windowChanges.canSave = false;
        report(&e, e.what());
    } catch (...) {
        endedUndrawn(sink, Outcome::Failed, "");
        sink.last.windowChanges.canSave = false;
        report(nullptr, "unknown failure");
    }
    return false;
}

}  // namespace Drawing
