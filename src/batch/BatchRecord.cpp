// A batch record through the engine: the run made current for the batch
// branches, the batch twins of the height, the verification and the settings
// block, and the output of one file.

#include "batch/BatchRecord.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/core.h"
#include "framework/files.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "output/ExportModule.h"
#include "output/TIFFModule.h"
#include "render/Dispatcher.h"
#include "render/Pass.h"
#include "state/CodeParams.h"
#include "state/CodeParamsSteps.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "state/WindowHooks.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "verify/Steps.h"
#include "verify/Verify.h"
#include "symbols/gs1/DatabarModule.h"

namespace batch {

void publish(const BatchRun& run) {
    namespace S = BatchWindowSnapshot;
    S::BatchProcessing = true;
    S::GlobalHeightMenuListIndex = run.GlobalHeightMenuListIndex;
    S::GlobalmeasUnitslistIndex = run.GlobalmeasUnitslistIndex;
    S::GlobalHeightFieldText = run.GlobalHeightFieldText;
    S::GlobalDMShapeMenuListIndex = run.GlobalDMShapeMenuListIndex;
    S::GlobalDMShapeMenuIndex = run.GlobalDMShapeMenuIndex;
    S::GlobalQtySizeMenuListindex = run.GlobalQtySizeMenuListindex;
    S::GlobalWindow2DBExpSkdRowsFieldtext = run.GlobalWindow2DBExpSkdRowsFieldtext;
}

struct RunScope::Saved {
    BatchRun* run = nullptr;
    BatchRun* previous = nullptr;
    bool snapshotBatch = false;
    int64_t heightMenu = 0, units = 0, dmShapeRow = 0, dmShapeIndex = 0, qrLevel = 1;
    std::string heightText, rows;
    std::string data, addon, saveList, et1, et2;
    int64_t dataKind = 0;
    bool hasSavedFile = false;
};

namespace {

// The outermost scope's store: the design as it was before the run.
RunScope::Saved* gTheDesign = nullptr;

// Each value the run's scope keeps of the design, with its place in the
// engine's state: `f(live, kept)`.
template <class F>
void eachKept(RunScope::Saved& s, F f) {
    namespace S = BatchWindowSnapshot;
    f(S::BatchProcessing, s.snapshotBatch);
    f(S::GlobalHeightMenuListIndex, s.heightMenu);
    f(S::GlobalmeasUnitslistIndex, s.units);
    f(S::GlobalHeightFieldText, s.heightText);
    f(S::GlobalDMShapeMenuListIndex, s.dmShapeRow);
    f(S::GlobalDMShapeMenuIndex, s.dmShapeIndex);
    f(S::GlobalQtySizeMenuListindex, s.qrLevel);
    f(S::GlobalWindow2DBExpSkdRowsFieldtext, s.rows);
    f(state::theDesign.shown.DataField_prf, s.data);
    f(state::theDesign.shown.AddonField_prf, s.addon);
    // The run's settings blocks belong to its files, never to the open document.
    f(Module1::SaveList, s.saveList);
    f(Module1::ET1String, s.et1);
    f(Module1::ET2String, s.et2);
    f(Module1::DataKind, s.dataKind);
    f(Module1::HasSavedFile, s.hasSavedFile);
}

// The design into the store and the run's record out of it, or back.
void exchange(RunScope::Saved& s) {
    eachKept(s, [](auto& live, auto& kept) { std::swap(live, kept); });
}

}  // namespace

RunScope::RunScope(BatchRun& run) {
    if (running() == &run) return;  // already current: the outer scope restores
    saved_ = new Saved;
    saved_->run = &run;
    saved_->previous = running();
    eachKept(*saved_, [](auto& live, auto& kept) { kept = live; });
    if (saved_->previous == nullptr) gTheDesign = saved_;

    setRunning(&run);
    publish(run);
    Module1::DataKind = run.GlobalDataKindPopup;
    state::theDesign.shown.AddonField_prf = run.GlobalAddonfieldText;
}

RunScope::~RunScope() {
    if (saved_ == nullptr) return;
    exchange(*saved_);
    if (gTheDesign == saved_) gTheDesign = nullptr;
    setRunning(saved_->previous);
    delete saved_;
}

void withTheDesign(const std::function<void()>& fn) {
    RunScope::Saved* design = gTheDesign;
    if (design == nullptr || running() != design->run) {
        fn();
        return;
    }
    // Put back however `fn` ends. Meanwhile the interactive pass draws again,
    // the design's own.
    struct Back {
        RunScope::Saved& design;
        bool waiting;
        ~Back() {
            exchange(design);
            setRunning(design.run);
            Module1::areWeWaitingToRunABatchThread_b = waiting;
        }
    } back{*design, Module1::areWeWaitingToRunABatchThread_b};
    exchange(*design);
    setRunning(design->previous);
    Module1::areWeWaitingToRunABatchThread_b = false;
    fn();
}

// ---- checks and drawing ---------------------------------------------------------------

verify::Inputs verifyInputs(const BatchRun& run) {
    verify::Inputs in;
    in.batchProcessing = true;
    in.batchBCdata = run.BatchBCdata;
    in.c128KeyboardText = run.GlobalC128KeyText;
    in.rowsText = run.GlobalWindow2DBExpSkdRowsFieldtext;
    in.heightMenuIndex = run.GlobalHeightMenuListIndex;
    in.measUnitsIndex = run.GlobalmeasUnitslistIndex;
    in.heightFieldText = run.GlobalHeightFieldText;
    in.displayWidth = run.GlobalCodeDisplayWidth;
    in.displayHeight = int64_t(run.GlobalCodeDisplayHeight);
    return in;
}

void showVerdict(BatchRun& run, const verify::WindowChanges& changes) {
    if (!changes.heightField) return;
    run.GlobalHeightFieldText = *changes.heightField;
    BatchWindowSnapshot::GlobalHeightFieldText = *changes.heightField;
}

bool CodeDataAcceptable(const BatchRun& run, const std::string& data) {
    using namespace Module1;
    const int64_t n = fw::Len(data);
    if (n < MinChars || n > MaxChars) return false;
    // QR Code and Data Matrix have rules of their own, which the pass applies.
    if (family::of(CodeTypeNumber).preEncoder != family::PreEncoder::None) return true;
    const int64_t keep = DataKind;
    DataKind = run.GlobalDataKindPopup;
    const std::string allowed = verify::chooseCharsAllowed();
    DataKind = keep;
    for (char32_t c : fw::ToCodePoints(data))
        if (fw::InStr(allowed, fw::FromCodePoints({c})) == 0) return false;
    return true;
}

namespace {
// What the drawing dispatcher takes of the run for the record in hand.
Drawing::BatchContext drawingContext(BatchRun& run, const state::Design& checked) {
    Drawing::BatchContext ctx;
    ctx.BatchProcessing = true;
    // The data as verified (and corrected) is what the symbol carries.
    ctx.BatchBCdata = checked.shown.DataField_prf;
    ctx.GlobalAddonfieldText = run.GlobalAddonfieldText;
    ctx.GlobalIncRB = run.GlobalIncRB;
    ctx.GlobalhScrollBarValue = run.GlobalhScrollBarValue;
    ctx.GlobalvScrollBarMaximum = run.GlobalvScrollBarMaximum;
    ctx.GlobalvScrollBarValue = run.GlobalvScrollBarValue;
    ctx.GlobalCodeDisplayHeight = run.GlobalCodeDisplayHeight;
    ctx.run = &run;
    ctx.updateHeight =
        [&run](const Drawing::PassStart& start, state::WorkedHeight& height, std::optional<int64_t> qrModules) {
        Module1::BatchWorkOutCodeHeight(run, start, height, qrModules);
    };
    return ctx;
}

fw::Graphics& scratchGraphics() {
    if (BarPatternModule::g_g != nullptr) return *BarPatternModule::g_g;
    static fw::PicturePtr scratch = fw::Picture::create(600, 400, 32);
    return scratch->graphics();
}
}  // namespace

bool ChangeDraw(BatchRun& run) {
    RunScope scope(run);
    Module1::OKtoCheckLengthAgain = true;
    Module1::OKtoCheckAddonAgain = true;
    Module1::beeped = 0;
    run.lastDrawError.clear();
    Module1::BatchUpdateCodeHeight(run);
    Module1::BatchVerifyCheckAndDraw(run, "", scratchGraphics());
    return verify::theLastPass == verify::PassResult::Drawn;
}

bool ChangeCodeData(BatchRun& run, const std::string& data) {
    if (!CodeDataAcceptable(run, data)) return false;
    RunScope scope(run);
    Module1::MainCodeString = data;
    state::theDesign.shown.DataField_prf = data;
    ChangeDraw(run);
    return true;
}

bool ChangeAddonData(BatchRun& run, const std::string& addon) {
    using namespace Module1;
    const int64_t n = fw::Len(addon);
    if (AddonMinChars <= 0 || n < AddonMinChars || n > AddonMaxChars) return false;
    // Every add-on of the program's code types is digits.
    for (char32_t c : fw::ToCodePoints(addon))
        if (c < U'0' || c > U'9') return false;
    run.GlobalAddonfieldText = addon;
    state::theDesign.shown.AddonField_prf = addon;
    return true;
}

// ---- output ---------------------------------------------------------------------------

const char* extensionOf(OutputKind kind) {
    switch (kind) {
        case OutputKind::TIFF:
            return ".tif";
        case OutputKind::JPEG:
            return ".jpg";
        case OutputKind::PDF:
            return ".pdf";
        case OutputKind::EPS:
            break;
    }
    return ".eps";
}

std::string outputName(BatchRun& run, const std::string& name, OutputKind kind) {
    // Room for the extension and a " (n)" of a clash inside the usual name limit.
    std::string stem = fw::CleanFileName(name, 200);
    const size_t dot = stem.rfind('.');
    if (dot != std::string::npos && dot > 0) stem.erase(dot);
    // No hidden files: a leading dot would also let ".." back in.
    for (char& c : stem) {
        if (c != '.') break;
        c = '_';
    }
    if (stem.empty()) stem = "_";
    const std::string ext = extensionOf(kind);
    std::string chosen = stem + ext;
    for (int64_t k = 2; run.namesWritten.count(fw::Lowercase(chosen)) != 0; ++k)
        chosen = stem + " (" + fw::StrInteger(k) + ")" + ext;
    if (chosen != stem + ext)
        run.notes += "Two records are named \"" + stem + ext + "\"; one was saved as \"" + chosen + "\".\r";
    run.namesWritten.insert(fw::Lowercase(chosen));
    return chosen;
}

bool WriteRecord(BatchRun& run, OutputKind kind, const std::string& name, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // Only a symbol drawn for this record may be written: after a failed pass the
    // pictures and buffers hold the record before.
    if (verify::theLastPass != verify::PassResult::Drawn || Drawing::theLastOutcome != Drawing::Outcome::Drawn)
        return fail("the symbol of this record was not drawn");
    const fw::FolderItem folder(run.MyGlobalPath);
    if (!folder.Directory()) return fail("the output folder is missing");
    const std::string fileName = outputName(run, name, kind);
    const fw::FolderItem target = fw::SafeChild(folder, fileName);
    if (target.IsNull()) return fail("the file name leaves the output folder");

    RunScope scope(run);
    // The record's files are those of the pass that drew it, checked above.
    const Drawing::Pass& drawn = Drawing::drawnPass();
    std::string why;
    bool ok = false;
    switch (kind) {
        case OutputKind::EPS: {
            // A document without its settings block would not reopen as its record.
            if (!Module1::SaveFileDataBatch(run, state::theDesign.shown.DataField_prf))
                return fail("the settings could not be written");
            const std::string bytes = EPSModule::myDocumentBytes(drawn, fileName);
            ok = !bytes.empty() && fw::WriteFileAtomic(target, bytes, &why);
            if (bytes.empty()) why = "the document could not be assembled";
            break;
        }
        case OutputKind::PDF: {
            if (!Module1::SaveFileDataBatch(run, state::theDesign.shown.DataField_prf))
                return fail("the settings could not be written");
            EPSModule::thePDF = true;
            const std::string bytes = EPSModule::myDocumentBytes(drawn, fileName);
            ok = !bytes.empty() && EPSModule::myConvertToPDF(bytes, target, &why);
            EPSModule::thePDF = false;
            break;
        }
        case OutputKind::TIFF:
            EPSModule::theTIFF = true;
            ok = EPSModule::myExportTIFF(drawn, target, &why);
            EPSModule::theTIFF = false;
            break;
        case OutputKind::JPEG:
            EPSModule::theJPEG = true;
            ok = EPSModule::myExportJPEG(drawn, target, &why);
            EPSModule::theJPEG = false;
            break;
    }
    if (!ok) return fail(why.empty() ? std::string("the file could not be written") : why);
    ++run.filesWritten;
    return true;
}

}  // namespace batch

// ---- the batch twins ----------------------------------------------------------------------

namespace Module1 {

bool BatchVerifyCheckAndDraw(batch::BatchRun& run, const std::string& /*s*/, fw::Graphics& g) {
    batch::RunScope scope(run);
    batch::publish(run);
    const std::string before = state::theDesign.shown.DataField_prf;
    std::string checked;
    bool ok = false;
    {
        verify::BatchRecordPass pass;
        auto checkAndDraw = [&] {
            const verify::Verdict verdict = pass.check(g, batch::verifyInputs(run));
            batch::showVerdict(run, verdict.window);
            if (verdict.halves.empty()) return true;
            Drawing::PassStart& work = pass.work();
            // The record's height text as the check raised it.
            work.inputs.batch = BatchWindowSnapshot::theSnapshot;
            // The batch painter says itself whether the main half was drawn: a
            // record it could not draw must never pass as drawn, or the file of
            // the record before would be written under this record's name.
            bool drawn = false;
            for (const Drawing::Half& half : verdict.halves) {
                const verify::HalfParams params(half, work);
                drawn =
                    Drawing::BatchBarcodePaint(Drawing::host(), work, batch::drawingContext(run, work.design), half);
                // The record's height is the one its pass worked out; Save follows the
                // record's symbol, the code window's button staying as it is; the next
                // record, and the next drawing, begin from the surface this one drew on.
                // The code window's scroll bars and add-on stay as its own drawing left them.
                verify::keepDrawnHalf(Drawing::drawnPass(), work);
                // A coupon record puts the coupon editor away, as the windows' drawing does.
                if (Drawing::drawnPass().windowChanges.couponEditorAway &&
                    WindowHooks::exists(WindowHooks::Win::Coupon))
                    WindowHooks::window(WindowHooks::Win::Coupon).Hide();
            }
            pass.drawn(drawn);
            return true;
        };
        ok = fw::guard<bool>("Module1", "VerifyCheckAndDraw", checkAndDraw, false);
        if (!ok) pass.failed();
        // The data as the check left it, before the pass hands the design a
        // key typed meanwhile.
        checked = pass.work().design.shown.DataField_prf;
    }
    // An auto-corrected check character is the record's data from now on.
    if (checked != before) {
        const int64_t n = fw::Len(before);
        run.BatchBCdata = checked + fw::Mid(run.BatchBCdata, n + 1, fw::Len(run.BatchBCdata) - n);
    }
    return ok;
}

bool BatchWorkOutCodeHeight(batch::BatchRun& run, const Drawing::PassStart& start, state::WorkedHeight& height,
                            std::optional<int64_t> qrModules) {
    return fw::guard<bool>(
        "Module1", "UpdateCodeHeight",
        [&] {
        if (!start.inputs.detectChange) return true;
        const state::Design& d = start.design;
        const double mag = d.size.mag;
        const bool inches = run.GlobalmeasUnitslistIndex == 1;
        auto into = [&](double h) {
            height.mm = h;
            if (inches) height.inches = h / 25.4;
        };
        const family::Height how = family::of(d.code.CodeTypeNumber).height;
        if (how == family::Height::Overall) {
            into(double(qrModules.value_or(start.inputs.qrMatrixSize)) * mag / 100);
            return true;
        }
        if (how == family::Height::Matrix) {
            batch::RunScope scope(run);
            // Only the height of the planned symbol is wanted here: the
            // record's pass plans its own symbol again.
            double scratch = 0, rows = d.size.myheight;
            datamatrixModule::SymbolWork work = Drawing::drawnPass().dataMatrix;
            AI_Module::Profile profile = start.inputs.profile;
            datamatrixModule::myPreEncodeDM(work, {d, BatchWindowSnapshot::theSnapshot, profile}, d.shown.DataField_prf,
                                            scratch, rows);
            // A height the record's pass has planned already is the one it draws.
            if (!height.mm) height.mm = rows;
            return true;
        }
        if (!fw::eq(d.size.RecommendedHeightCheck, "true")) return true;
        const double b = d.row.FixedHeight ? d.row.InitialHeight : d.row.ImportBarHeight * mag / 100;
        double h = run.GlobalHeightMenuListIndex == 0 ? b : Drawing::overallHeight(start, b);
        if (how == family::Height::DataBarRows)
            h = Drawing::DBheightfixer(d, h, d.size.NarrowBarMM, start.inputs.rows.GlobalNoOfRows);
        into(h);
        return true;
        },
        false);
}

bool BatchUpdateCodeHeight(batch::BatchRun& run, std::optional<int64_t> qrModules) {
    state::WorkedHeight height;
    const bool ok = BatchWorkOutCodeHeight(run, verify::passStartNow(), height, qrModules);
    height.into(state::theDesign);
    return ok;
}

bool SaveFileDataBatch(batch::BatchRun& run, const std::string& data) {
    const bool wasSaved = HasSavedFile;
    FieldValues fields = currentFieldValues();
    fields.data = data;
    fields.heightText = run.GlobalHeightFieldText;
    fields.unitsIndex = run.GlobalmeasUnitslistIndex;
    fields.drawnHeight = false;  // the record's height is the run's text
    SaveList.clear();
    SaveFileData(fields);
    HasSavedFile = wasSaved;
    return !SaveList.empty();
}

}  // namespace Module1
