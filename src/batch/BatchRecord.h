#pragma once
// One record of a batch run: its data checked, verified and drawn on the run's
// settings, and its output file written. The batch window's thread and the
// scripting layer's batch commands both come here; everything reads the run
// and its record, never a window nor the session's design.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "batch/BatchState.h"
#include "document/DocumentModule.h"
#include "framework/picture.h"
#include "output/ExportModule.h"
#include "render/Dispatcher.h"
#include "render/Pass.h"
#include "state/Design.h"
#include "verify/Verify.h"

namespace fw {
class Graphics;
}

namespace batch {

// A record as a value: the design the run was started with, a copy of the
// user's as the windows showed it, with the record's data, add-on and extra
// texts in it, handed to the record's own check, pass and writers as a
// drawing's PassStart is. The session's design is never touched: a save or an
// export of the user's, from a window or a script, writes what the windows
// show while the run writes its records.
struct Record {
    // The record in hand: its design and what its pass reads beside it (the
    // run's snapshot, its own display picture and surface). What one record's
    // check and drawing find (a raised height, the rows, the QR Code's
    // version, the text Code 128 encoded) stays for the next, as it would for
    // a design drawn again.
    Drawing::PassStart start;
    // What its drawing leaves: its pass drawn last, which its writers read,
    // and how the drawing step ended.
    Drawing::RecordDrawing drawing;
    // What its check leaves (its verdict, lines, error text), kept apart from
    // the windows'.
    verify::CheckState check;
    // The picture its check draws its messages into and its pass draws in,
    // of the code window's display as the run began.
    fw::PicturePtr picture;
    // What its documents' settings blocks take of the windows and the
    // session, as they were when the run began.
    Module1::BlockValues block;
    // The Ghostscripts the run's PDFs go through, from its first PDF to the
    // end of the run (BatchThreadRun ends them).
    std::shared_ptr<EPSModule::PdfRun> pdfs;
};

// The run's record, made now from the design as it stands (the user's) with
// the run's data kind and add-on, and the windows as they are: Run makes it
// as it takes the run's settings.
Record& takeTheDesign(BatchRun& run);
// The run's record; made from the design as it stands when the run has none.
Record& recordOf(BatchRun& run);

}  // namespace batch

namespace Module1 {

// The verification pass for the run's record in hand (its data, the run's
// BatchBCdata): the checks of the interactive pass, with the run's data kind,
// units, height and display size, then the halves they ask for drawn by the
// batch painter, into the record. True unless an exception was reported
// ("Module1", "VerifyCheckAndDraw"). Whether the symbol was drawn is the
// record's check.lastPass (Drawn only when the painter drew it).
bool BatchVerifyCheckAndDraw(batch::BatchRun& run, const std::string& s, fw::Graphics& g);

// The symbol height of the record from the code parameters of the design
// handed and the run's units, height kind and DataBar rows, into `height`; a
// QR Code's from qrModules per side (the record's own symbol), else the
// version drawn last (the record's pass keeps it in its layout). False only
// after a failure ("Module1", "UpdateCodeHeight").
bool BatchWorkOutCodeHeight(batch::BatchRun& run, const Drawing::PassStart& start, state::WorkedHeight& height,
                            std::optional<int64_t> qrModules = std::nullopt);
// The same for the record in hand, written into its design.
bool BatchUpdateCodeHeight(batch::BatchRun& run, std::optional<int64_t> qrModules = std::nullopt);

// The document settings block of the record in hand, of its own design with
// the run's units and height and, in the code-data position, `data` (the
// record's own data, so a batch document reopens on its record).
std::string SaveFileDataBatch(batch::BatchRun& run, const std::string& data);

}  // namespace Module1

namespace verify {
struct Inputs;
struct WindowChanges;
}  // namespace verify

namespace batch {

// What the verification of a record reads of the run: its copies of the
// palettes' units, height kind, height text and segments per row, of the
// display's size and of the Code 128 keyboard's text, and the record's data.
verify::Inputs verifyInputs(const BatchRun& run);
// What a record's verification asks the windows to show, taken by the run
// instead: only a raised height, which becomes the run's height text. No window
// changes while a batch runs.
void showVerdict(BatchRun& run, const verify::WindowChanges& changes);

// Whether `data` may be the run's main data for the record's code type: its
// length lies from the row's MinChars to MaxChars and every character is one
// the code type takes in the run's data kind. Changes nothing.
bool CodeDataAcceptable(const BatchRun& run, const std::string& data);

// The batch redraw: the height for the record, then the verification pass,
// drawn into the record's picture. True when the record's symbol was drawn.
bool ChangeDraw(BatchRun& run);

// The record's main data: refused (false, nothing changed) unless acceptable;
// otherwise stored as the record's data, verified and drawn. True when
// accepted; the pass's verdict is in the record's check (its error text and
// lastPass).
bool ChangeCodeData(BatchRun& run, const std::string& data);

// The record's add-on: its characters (the add-on code type's set) and length
// (the row's AddonMinChars to AddonMaxChars) are checked; when they pass it is
// the run's add-on (GlobalAddonfieldText) and the record's.
bool ChangeAddonData(BatchRun& run, const std::string& addon);

// The output kinds, by the rows of the batch window's file-type menu.
enum class OutputKind { EPS = 0, TIFF = 1, JPEG = 2, PDF = 3 };
const char* extensionOf(OutputKind kind);

// The file name a record is written under: the name cleaned of separators,
// "..", leading dots and control characters and bounded in length, cut before
// its last "." and given the kind's extension; when the run has already written
// that name, " (2)", " (3)" ... is put before the extension (the next number
// kept for the name) and the run counts the repeat for its report. Nothing
// outside MyGlobalPath can be named.
std::string outputName(BatchRun& run, const std::string& name, OutputKind kind);

// Writes the record's symbol (its own pass, with the settings block of its
// own design) into the run's folder under outputName(name), at `dpi` for a
// picture. The file is written beside its place and renamed into it, so a
// failed write leaves nothing behind and never a half file. False with
// `error` set on failure. A PDF is only handed to the run's Ghostscripts
// (*handedOver set), which work on it while the run goes on: SettleRecord
// puts it in place.
bool WriteRecord(BatchRun& run, OutputKind kind, const std::string& name, std::string* error, int64_t dpi,
                 bool* handedOver);
// The oldest PDF WriteRecord handed over, put in place once Ghostscript is
// done with it (and counted as written); false with `error` set when it was
// refused or could not be put there.
bool SettleRecord(BatchRun& run, std::string* error = nullptr);
// The PDFs handed over and not settled given up: none is written.
void AbandonRecords(BatchRun& run);

// What the report says of the names more than one record gave: each once,
// with how many records gave it and the first and last names they were
// saved under; at most `most` names, then how many more. Empty when every
// name was given once.
std::string repeatedNames(const BatchRun& run, size_t most = 10);

}  // namespace batch
