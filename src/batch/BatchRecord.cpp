// A batch record through the engine: the record made as a value from the
// design the run began with, the batch twins of the height, the verification
// and the settings block, and the output of one file.

#include "batch/BatchRecord.h"

#include <algorithm>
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
#include "render/Dispatcher.h"
#include "render/Pass.h"
#include "state/CodeParams.h"
#include "state/CodeParamsSteps.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "verify/Steps.h"
#include "verify/Verify.h"

namespace batch {

BatchWindowSnapshot::Snapshot snapshotOf(const BatchRun& run) {
    BatchWindowSnapshot::Snapshot s;
    s.BatchProcessing = true;
    s.GlobalHeightMenuListIndex = run.GlobalHeightMenuListIndex;
    s.GlobalmeasUnitslistIndex = run.GlobalmeasUnitslistIndex;
    s.GlobalHeightFieldText = run.GlobalHeightFieldText;
    s.GlobalDMShapeMenuListIndex = run.GlobalDMShapeMenuListIndex;
    s.GlobalDMShapeMenuIndex = run.GlobalDMShapeMenuIndex;
    s.GlobalQtySizeMenuListindex = run.GlobalQtySizeMenuListindex;
    s.GlobalWindow2DBExpSkdRowsFieldtext = run.GlobalWindow2DBExpSkdRowsFieldtext;
    return s;
}

RunScope::RunScope(BatchRun& run) {
    if (running() == &run) return;  // already current: the outer scope ends it
    outer_ = true;
    previous_ = running();
    setRunning(&run);
}

RunScope::~RunScope() {
    if (outer_) setRunning(previous_);
}

// ---- the record -----------------------------------------------------------------------

namespace {

// A picture of the same kind as `like` (the code window's display), or the
// display the run's window size gives when there is none.
fw::PicturePtr pictureLike(const fw::PicturePtr& like, int64_t width, int64_t height) {
    if (like && !like->isNull())
        return fw::Picture::create(like->Width(), like->Height(), like->Depth() == 0 ? 32 : like->Depth(),
                                   like->PixelRatio());
    return fw::Picture::create(std::max<int64_t>(1, width), std::max<int64_t>(1, height), 32);
}

}  // namespace

Record& takeTheDesign(BatchRun& run) {
    auto record = std::make_shared<Record>();
    Drawing::PassStart& start = record->start;
    start = verify::passStartNow();
    state::Design& design = start.design;
    design.dataOptions.DataKind = run.GlobalDataKindPopup;
    design.shown.AddonField_prf = run.GlobalAddonfieldText;
    start.inputs.batch = snapshotOf(run);
    // The record's own pictures, of the display's kind and the surface's size:
    // what it draws shows on no window and reaches none of the user's documents.
    record->picture =
        pictureLike(start.inputs.display, run.GlobalCodeDisplayWidth, int64_t(run.GlobalCodeDisplayHeight));
    start.inputs.display = record->picture;
    if (const fw::PicturePtr& surface = start.inputs.surface; surface && !surface->isNull())
        start.inputs.surface = fw::Picture::create(surface->Width(), surface->Height(), 32);
    // Its check goes on from where the windows' stood, as a design drawn again
    // would, and its first Data Matrix planning from the windows' last.
    record->check = verify::checkStateNow();
    record->drawing.pass.dataMatrix = Drawing::drawnPass().dataMatrix;
    record->block = Module1::windowsBlockValues();
    run.record = std::move(record);
    return *run.record;
}

Record& recordOf(BatchRun& run) { return run.record ? *run.record : takeTheDesign(run); }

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
    if (run.record) run.record->start.inputs.batch.GlobalHeightFieldText = *changes.heightField;
}

bool CodeDataAcceptable(const BatchRun& run, const std::string& data) {
    const state::Design& design = run.record ? run.record->start.design : state::theDesign;
    const int64_t n = fw::Len(data);
    if (n < design.row.MinChars || n > design.row.MaxChars) return false;
    // QR Code and Data Matrix have rules of their own, which the pass applies.
    if (family::of(design.code.CodeTypeNumber).preEncoder != family::PreEncoder::None) return true;
    state::Design kind = design;
    kind.dataOptions.DataKind = run.GlobalDataKindPopup;
    const std::string allowed = verify::chooseCharsAllowed(kind);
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
    ctx.drawing = &recordOf(run).drawing;
    ctx.updateHeight =
        [&run](const Drawing::PassStart& start, state::WorkedHeight& height, std::optional<int64_t> qrModules) {
        Module1::BatchWorkOutCodeHeight(run, start, height, qrModules);
    };
    return ctx;
}

// What a record keeps of a half its painter drew: into the drawing's work
// alone (the session's version, Code 128 text, Save and surface are the
// windows'), where its next half and, once the drawing ends, its next record
// find it.
void keepRecordHalf(const Drawing::Pass& drawn, Drawing::PassStart& work) {
    const Drawing::WindowChanges& changes = drawn.windowChanges;
    changes.height.into(work.design);
    if (changes.rows) work.inputs.rows = *changes.rows;
    if (changes.profile) work.inputs.profile = *changes.profile;
    if (changes.qrSymbolVersion) {
        work.inputs.qrVersion = *changes.qrSymbolVersion;
        work.inputs.qrMatrixSize = qrModuleTKD::myVersionMatrixConversion(*changes.qrSymbolVersion, "Matrix");
    }
    if (changes.free128) {
        work.inputs.free128 = *changes.free128;
        BarPatternModule::theFree128String = *changes.free128;  // the record's own check state, in place
    }
    if (drawn.pictures.surface) work.inputs.surface = drawn.pictures.surface;
}
}  // namespace

bool ChangeDraw(BatchRun& run) {
    RunScope scope(run);
    Record& record = recordOf(run);
    record.check.okToCheckLength = true;
    record.check.okToCheckAddon = true;
    record.check.beeped = 0;
    run.lastDrawError.clear();
    Module1::BatchUpdateCodeHeight(run);
    Module1::BatchVerifyCheckAndDraw(run, "", record.picture->graphics());
    return record.check.lastPass == verify::PassResult::Drawn;
}

bool ChangeCodeData(BatchRun& run, const std::string& data) {
    if (!CodeDataAcceptable(run, data)) return false;
    RunScope scope(run);
    Record& record = recordOf(run);
    record.check.verification.result.MainCodeString = data;
    record.start.design.shown.DataField_prf = data;
    ChangeDraw(run);
    return true;
}

bool ChangeAddonData(BatchRun& run, const std::string& addon) {
    Record& record = recordOf(run);
    const state::Design::RowParameters& row = record.start.design.row;
    const int64_t n = fw::Len(addon);
    if (row.AddonMinChars <= 0 || n < row.AddonMinChars || n > row.AddonMaxChars) return false;
    // Every add-on of the program's code types is digits.
    for (char32_t c : fw::ToCodePoints(addon))
        if (c < U'0' || c > U'9') return false;
    run.GlobalAddonfieldText = addon;
    record.start.design.shown.AddonField_prf = addon;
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
    const std::string chosen = run.names.choose(stem, ext);
    run.names.keep(chosen, stem, ext);
    return chosen;
}

std::string repeatedNames(const BatchRun& run, size_t most) {
    const std::vector<OutputNames::Repeat>& repeats = run.names.repeats();
    std::string out;
    for (size_t i = 0; i < repeats.size() && i < most; ++i) {
        const OutputNames::Repeat& r = repeats.at(i);
        if (!out.empty()) out += "\r";
        if (r.records == 2)
            out += "Two records are named \"" + r.first + "\"; one was saved as \"" + r.last + "\".";
        else
            out += fw::Format(double(r.records), "#,##0") + " records are named \"" + r.first +
                   "\"; they were saved as \"" + r.first + "\" to \"" + r.last + "\".";
    }
    if (repeats.size() > most) {
        const size_t more = repeats.size() - most;
        out += "\r" + fw::Format(double(more), "#,##0") + (more == 1 ? " more name was" : " more names were") +
               " given to more than one record, each numbered so.";
    }
    return out;
}

bool WriteRecord(BatchRun& run, OutputKind kind, const std::string& name, std::string* error, int64_t dpi,
                 bool* handedOver) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    Record& record = recordOf(run);
    // Only a symbol drawn for this record may be written: after a failed pass the
    // pictures and buffers hold the record before.
    if (record.check.lastPass != verify::PassResult::Drawn || record.drawing.outcome != Drawing::Outcome::Drawn)
        return fail("the symbol of this record was not drawn");
    const fw::FolderItem folder(run.MyGlobalPath);
    if (!folder.Directory()) return fail("the output folder is missing");
    const std::string fileName = outputName(run, name, kind);
    const fw::FolderItem target = fw::SafeChild(folder, fileName);
    if (target.IsNull()) return fail("the file name leaves the output folder");

    RunScope scope(run);
    // The record's files are those of its own pass, checked above, with the
    // settings block of its own design.
    const Drawing::Pass& drawn = record.drawing.pass;
    auto document = [&] {
        // A document without its settings block would not reopen as its record.
        const std::string block = Module1::SaveFileDataBatch(run, record.start.design.shown.DataField_prf);
        return block.empty() ? std::string()
                             : EPSModule::myDocumentBytes(drawn, fileName, EPSModule::mySettingsSection(block));
    };
    std::string why;
    bool ok = false;
    switch (kind) {
        case OutputKind::EPS: {
            const std::string bytes = document();
            if (bytes.empty()) return fail("the document could not be assembled");
            ok = fw::WriteFileAtomic(target, bytes, &why);
            break;
        }
        case OutputKind::PDF: {
            const std::string bytes = document();
            if (bytes.empty()) return fail("the document could not be assembled");
            if (!record.pdfs) record.pdfs = std::make_shared<EPSModule::PdfRun>(EPSModule::PdfRun::forThisMachine());
            if (!record.pdfs->submit(bytes, target, &why))
                return fail(why.empty() ? std::string("the file could not be written") : why);
            *handedOver = true;
            return true;
        }
        case OutputKind::TIFF:
            ok = EPSModule::myExportTIFF(drawn, target, &why, dpi);
            break;
        case OutputKind::JPEG:
            ok = EPSModule::myExportJPEG(drawn, target, &why, dpi);
            break;
    }
    if (!ok) return fail(why.empty() ? std::string("the file could not be written") : why);
    ++run.filesWritten;
    return true;
}

bool SettleRecord(BatchRun& run, std::string* error) {
    Record& record = recordOf(run);
    std::string why;
    if (!record.pdfs || !record.pdfs->settle(&why)) {
        if (error) *error = why.empty() ? std::string("the file could not be written") : why;
        return false;
    }
    ++run.filesWritten;
    return true;
}

void AbandonRecords(BatchRun& run) {
    if (run.record && run.record->pdfs) run.record->pdfs->abandon();
}

}  // namespace batch

// ---- the batch twins ----------------------------------------------------------------------

namespace Module1 {

bool BatchVerifyCheckAndDraw(batch::BatchRun& run, const std::string& /*s*/, fw::Graphics& g) {
    batch::RunScope scope(run);
    batch::Record& record = batch::recordOf(run);
    const std::string before = record.start.design.shown.DataField_prf;
    std::string checked;
    bool ok = false;
    {
        verify::BatchRecordPass pass(record.start, record.check);
        auto checkAndDraw = [&] {
            const verify::Verdict verdict = pass.check(g, batch::verifyInputs(run));
            batch::showVerdict(run, verdict.window);
            if (verdict.halves.empty()) return true;
            Drawing::PassStart& work = pass.work();
            // The record's height text as the check raised it.
            work.inputs.batch.GlobalHeightFieldText = run.GlobalHeightFieldText;
            // The batch painter says itself whether the main half was drawn: a
            // record it could not draw must never pass as drawn, or the file of
            // the record before would be written under this record's name.
            bool drawn = false;
            for (const Drawing::Half& half : verdict.halves) {
                const verify::HalfParams params(half, work);
                drawn =
                    Drawing::BatchBarcodePaint(Drawing::host(), work, batch::drawingContext(run, work.design), half);
                // The record's height is the one its pass worked out; the next
                // half and the next record begin from the surface this one drew
                // on. No window changes for it: the windows show the user's design.
                batch::keepRecordHalf(record.drawing.pass, work);
            }
            pass.drawn(drawn);
            return true;
        };
        ok = fw::guard<bool>("Module1", "VerifyCheckAndDraw", checkAndDraw, false);
        if (!ok) pass.failed();
        // The data as the check left it.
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
            // Only the height of the planned symbol is wanted here: the
            // record's pass plans its own symbol again.
            double scratch = 0, rows = d.size.myheight;
            datamatrixModule::SymbolWork work = batch::recordOf(run).drawing.pass.dataMatrix;
            AI_Module::Profile profile = start.inputs.profile;
            datamatrixModule::myPreEncodeDM(work, {d, start.inputs.batch, profile}, d.shown.DataField_prf, scratch,
                                            rows);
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
    batch::Record& record = batch::recordOf(run);
    state::WorkedHeight height;
    const bool ok = BatchWorkOutCodeHeight(run, record.start, height, qrModules);
    height.into(record.start.design);
    return ok;
}

std::string SaveFileDataBatch(batch::BatchRun& run, const std::string& data) {
    batch::Record& record = batch::recordOf(run);
    FieldValues fields;
    fields.data = data;
    fields.addon = run.GlobalAddonfieldText;
    fields.heightText = run.GlobalHeightFieldText;
    fields.unitsIndex = run.GlobalmeasUnitslistIndex;
    fields.drawnHeight = false;  // the record's height is the run's text
    state::Design& design = record.start.design;
    return fw::guard<std::string>(
        "Module1", "SaveFileData",
        [&] {
        return buildSettingsBlock(design, withFields(record.block, design, fields), fields.data, fields.addon,
                                  record.start.inputs.fontStyles, record.start.inputs.batch);
        },
        std::string());
}

}  // namespace Module1
