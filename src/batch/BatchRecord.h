#pragma once
// One record of a batch run: its data checked, verified and drawn on the run's
// settings, and its output file written. The batch window's thread and the
// scripting layer's batch commands both come here; everything reads the run
// given, never a window.

#include <cstdint>
#include <optional>
#include <string>

#include "batch/BatchState.h"
#include "state/Design.h"

namespace Drawing {
struct PassStart;
}

namespace fw {
class Graphics;
}

namespace Module1 {

// The verification pass for the record in hand (APP.DataField_prf, the run's
// BatchBCdata): the checks of the interactive pass, with the run's data kind,
// units, height and display size, then the halves they ask for drawn by the
// batch painter. True unless an
// exception was reported ("Module1", "VerifyCheckAndDraw"). Whether the symbol
// was drawn is verify::theLastPass (Drawn only when the painter drew it).
bool BatchVerifyCheckAndDraw(batch::BatchRun& run, const std::string& s, fw::Graphics& g);

// The symbol height of the record from the code parameters of the design
// handed and the run's units, height kind and DataBar rows, into `height`; a
// QR Code's from qrModules per side (the record's own symbol), else the
// version drawn last (the record's pass keeps it in its layout). False only
// after a failure ("Module1", "UpdateCodeHeight").
bool BatchWorkOutCodeHeight(batch::BatchRun& run, const Drawing::PassStart& start, state::WorkedHeight& height,
                            std::optional<int64_t> qrModules = std::nullopt);
// The same for the design as it stands, written into it.
bool BatchUpdateCodeHeight(batch::BatchRun& run, std::optional<int64_t> qrModules = std::nullopt);

// Builds the document settings block (Module1.SaveList) with the run's units and
// height and, in the code-data position, `data` (the record's own data, so a
// batch document reopens on its record). The document's saved state is left as
// it was: a batch run saves no document of the user's.
bool SaveFileDataBatch(batch::BatchRun& run, const std::string& data);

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

// Whether `data` may be the run's main data for the current code type: its
// length lies from Module1.MinChars to Module1.MaxChars and every character is
// one the code type takes in the run's data kind. Changes nothing.
bool CodeDataAcceptable(const BatchRun& run, const std::string& data);

// The batch redraw: the height for the record, then the verification pass,
// drawn into the scratch graphics. True when the record's symbol was drawn.
bool ChangeDraw(BatchRun& run);

// The record's main data: refused (false, nothing changed) unless acceptable;
// otherwise stored as the current data, verified and drawn. True when accepted;
// the pass's verdict is in Module1.CheckErrorString and verify::theLastPass.
bool ChangeCodeData(BatchRun& run, const std::string& data);

// The record's add-on: its characters (the add-on code type's set) and length
// (Module1.AddonMinChars to AddonMaxChars) are checked; when they pass it is the
// run's add-on (GlobalAddonfieldText and APP.AddonField_prf).
bool ChangeAddonData(BatchRun& run, const std::string& addon);

// The output kinds, by the rows of the batch window's file-type menu.
enum class OutputKind { EPS = 0, TIFF = 1, JPEG = 2, PDF = 3 };
const char* extensionOf(OutputKind kind);

// The file name a record is written under: the name cleaned of separators,
// "..", leading dots and control characters and bounded in length, cut before
// its last "." and given the kind's extension; when the run has already written
// that name, " (2)", " (3)" ... is put before the extension and the run's notes
// say so. Nothing outside MyGlobalPath can be named.
std::string outputName(BatchRun& run, const std::string& name, OutputKind kind);

// Writes the current symbol into the run's folder under outputName(name). The
// file is written beside its place and renamed into it, so a failed write leaves
// nothing behind and never a half file. False with `error` set on failure.
bool WriteRecord(BatchRun& run, OutputKind kind, const std::string& name, std::string* error = nullptr);

}  // namespace batch
