#pragma once
// The document's settings: the settings block that travels inside every EPS
// document, the display colours of the colour table, the restoring of a
// document's settings into the palettes, and the single level of undo.
//
// The routines belong to Module1 (the one settings record); they read the code
// window and the palettes directly. A batch record's block is built from the
// record's own design (buildSettingsBlock).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/color.h"
#include "framework/files.h"
#include "framework/picture.h"
#include "state/Array2D.h"
#include "state/BatchWindowSnapshot.h"
#include "state/Design.h"
#include "state/Prefs.h"

namespace Module1 {

// Restores the design from the settings block in SaveList (as the openers cut it
// from a document) into the document state, the colour table, the windows and
// the palettes; the code type's parameters are loaded again. A damaged block is
// refused before anything changes: one message names its line, and the result
// is False. True when the restore ran to its end. The caller sets the window
// title, draws and marks the document saved.
bool LoadFileData();
// Builds the settings block from the current document state into SaveList.
// Marks nothing saved: the writer does that once the file is safely on disk.
void SaveFileData();
// What the block takes from the code window's fields and the settings palette:
// the data and add-on fields, the height field as shown and the units menu's row.
struct FieldValues {
    std::string data, addon, heightText;
    int64_t unitsIndex = 0;
    // The design's own height is stored (the windows' design), not the text.
    bool drawnHeight = false;
};
// The fields as they stand: the code window's and the palette's.
FieldValues currentFieldValues();
// SaveFileData with these field values.
void SaveFileData(const FieldValues& fields);
// What a settings block stores beside the design: the height text as the
// palette shows it (or the design's own height), the units menu's row, the
// palettes' places and the code window's bounds, the font menus' families,
// and the session's default-name mark, info window and tables' version.
struct BlockValues {
    std::string heightText;
    bool drawnHeight = false;  // the height is the one the design draws, not the text
    std::string unitsIndex;    // the units menu's row, as text
    std::string origins[4];    // settings palette left, top; text palette left, top
    std::vector<int64_t> codeWindow = std::vector<int64_t>(4, 0);  // left, top, width, height
    std::string codeFont, labelFont;
    std::string defaultNameUsed;
    int64_t infoOpen = 0;
    std::string versNo;
};
// Those of the windows and the session as they stand (the field values apart).
BlockValues windowsBlockValues();
// `values` with the field values' height, its kind and units, for `design`.
BlockValues withFields(BlockValues values, const state::Design& design, const FieldValues& fields);
// The settings block of `design`, with the data and add-on given, the styles of
// its texts' fonts and the batch run it is drawn in (a record's Data Matrix
// shape is the run's). The design's derived texts (RecommendedHeightCheck,
// BarHeightPopup, MicronText) follow its values.
std::string buildSettingsBlock(state::Design& design, const BlockValues& values, const std::string& data,
                               const std::string& addon, const state::Array2D<std::string>& styles,
                               const BatchWindowSnapshot::Snapshot& run);
// The same block while the program quits: the palette values (positions, height,
// units, code and label fonts) from the palettes' snapshots.
void SaveFileDataAlternate();
// Restores the design from the settings block in SaveList: the document state,
// the colour list, the palettes and the code window. False when the block was
// refused (with its message); then nothing of the design has changed.
bool LoadFileData();
// The bar and background screen colours from their colour-table rows.
void RestoreColors();
// The colour editor's old-colour swatch for the row selected in the editor.
void SetOldCanvasColor();
// Why `name` cannot name a colour ("" when it can): a colour name stands in
// PostScript strings and on comment lines of every document, so it holds no line
// break, TAB or parenthesis and is at most kMaxColourName characters long.
inline constexpr int64_t kMaxColourName = 64;
std::string myColourNameProblem(const std::string& name);
// The screen colour of a colour-table row by its CMYK columns, and by its RGB columns.
fw::Color myCMYKScreenColor(int64_t row);
fw::Color myRGBScreenColor(int64_t row);

}  // namespace Module1

namespace document {

// ---- values inside "%%vrx " lines ------------------------------------------
// A value may not end its comment line: every control character other than TAB
// (CR, LF, form feed, ESC ...) is written as ESC followed by its two upper-case
// hexadecimal digits. QR Code data keeps its line breaks in the old form (CR
// written as TAB, which every reader turns back into CR) and its own TABs as
// ESC "09", so they come back as TABs. Older documents hold no ESC and read
// back unchanged.
std::string escapeValue(const std::string& value, bool qrData = false);
std::string unescapeValue(const std::string& value, bool qrData = false);

// The settings block cut out of a document's text as the openers cut it: the
// text between the first "%%BeginProlog" and the first CR "%%BeginResource"
// after it, without the closing checksum line. nullopt when the marks are missing.
std::optional<std::string> cutSettingsBlock(const std::string& fileText);
// The values of a block (as SaveList holds it or as cut from a file), position 1
// first, each unescaped; family-11 code data (position 4) gets its CRs back.
std::vector<std::string> settingsValues(const std::string& block);
// The closing line's checksum of a block: Adler-32 of CR + block.
std::string blockChecksum(const std::string& block);
// The height a field's text stands for, in millimetres and in inches, the
// text in the units it is shown in: where it shows `heldInches`, the inches the
// design holds, to its three places, those inches (a Data Matrix keeps its
// field's height so: 10 mm shown in inches were stored as 0.394 in, 10.0076 mm).
struct FieldHeight {
    double mm = 0, inches = 0;
};
FieldHeight fieldHeight(const std::string& text, bool shownInInches, double heldInches);

// ---- reading a block back -----------------------------------------------------
// What is wrong with a block's values (as settingsValues gives them), naming the
// line: "line 25: the colour count -1 is out of range". Empty when the block is
// sound. Checks the code family and variant against the code table when it is
// loaded, every number against its range, the colour rows against the table,
// the block's length, NUL characters and over-long values.
std::string settingsBlockProblem(const std::vector<std::string>& values);
// The one message a damaged block gets.
std::string settingsBlockProblemMessage(const std::string& problem);
// Brings the values of a sound block that the next start would refuse within
// the limits it takes; what was brought, named for the message.
std::vector<std::string> keepWithinPrefsLimits(std::vector<std::string>& values);
std::string keptWithinLimitsMessage(const std::vector<std::string>& brought);

// After the grip is restored (a document's open, and the start-up from the
// prefs): the grip in both units is the staged one, also where the palette
// leaves it alone (overprint on, or the unit not shown), except that in inches
// with overprint off the micrometres follow the inches, as the grip field works
// them out.
void settleGrip(bool metric);
// After the code type's load (a document's open, and the start-up from the
// prefs), which wrote the bearer width's field: the width stored in both units,
// `mm` and `inches`, is the design's. The width of the units shown stands; the
// other is kept where the inches give the millimetres (the 0.189 in beside 4.8
// mm an earlier build wrote for the recommended width, or the exact inches of
// a width typed in millimetres), and worked out from the shown one otherwise.
void settleBearerWidth(bool metric, double mm, double inches);
// The settings block of a document's text, cut as cutSettingsBlock cuts it, after
// its closing line's Adler-32 has been checked. nullopt with `problem` set when
// the document holds no block or the checksum does not match.
std::optional<std::string> checkedSettingsBlock(const std::string& fileText, std::string& problem);

// ---- a document's text as the openers take it -------------------------------
// The text with the CR line ends of its settings block back where a transfer
// as text turned them into LF or CR LF (or a mix): only when the block then
// matches its closing checksum, so nothing else was changed. Otherwise the
// text as it was, and `problem` says that the line ends were changed.
std::string withSettingsLineEnds(const std::string& fileText, std::string* problem);
// Why a document is not whole ("it is cut short ..."): its PostScript stops
// before its last line ("%%EOF"). Empty when it is whole.
std::string documentCutProblem(const std::string& fileText);
// Whether a file's text begins as an EPS does: the binary header, or "%!PS".
bool beginsAsPostScript(const std::string& fileText);

// ---- what the document routines read of the windows ------------------------------
// The code window's title, and the title of a document once it is written.
std::string windowTitle();
void setWindowTitle(const std::string& title);
// The code window's left, top, width and height.
std::vector<int64_t> codeWindowBounds();
// The settings palette's left and top, then the text palette's: their own edges,
// or before a palette exists the place it will be given.
std::vector<int64_t> paletteOrigins();

// ---- where the file dialogs start ----------------------------------------------
// The file the open document was opened from or last written to. A template is
// no such file: the bundle is not where the user's documents go.
void setDocumentFile(const fw::FolderItem& file);
// That file while the code window still carries its name; a null item for a new
// or closed document (the title has changed since).
fw::FolderItem documentFile();
// Notes the folder of a file or folder chosen in a dialog: opened, saved,
// exported, a batch's data file or output folder.
void noteFolderUsed(const fw::FolderItem& folder);
// Where a file dialog starts: the open document's own folder, else the folder
// used last, else a null item (the dialogs then start in the documents folder).
fw::FolderItem dialogFolder();

}  // namespace document

// ---- single-level undo ---------------------------------------------------------
namespace Module1 {

// Copies of the settings that the snapshot also keeps, so that every undo the
// palettes can name has something to restore: the extra quiet zone, the bearer
// bar width and its recommended-width switch, and the hiding of the
// human-readable text.
inline int64_t SavedXtraQZ = 0;
inline double SavedBearAdj = 0.0;
inline double SavedBearAdjIn = 0.0;
inline bool SavedRecBearer = false;
inline bool SavedHideHRC = false;
// The origin buttons of the two extra texts that were on before the recorded
// click (the snapshot's copies of Orig1Undo and Orig2Undo).
inline int64_t SavedTextOrigin1 = 0;
inline int64_t SavedTextOrigin2 = 0;
// The quarter turns of the two extra texts before the recorded click on a
// rotate button.
inline int64_t SavedRotation1 = 0;
inline int64_t SavedRotation2 = 0;

// The Edit menu's Undo item EditUndo shows APP::EditUndoText, the whole state of the undo:
// "Undo" before start-up completes, "Can't Undo" when nothing is recorded,
// "Undo " + the edit's name when an edit is recorded. Whenever it may have
// changed, the menu bar re-evaluates its items (fw::runMenuEnabling).
// An undo of a colour, the height or the size ends with the verification and
// redraw (Module1.VerifyCheckAndDraw into the scratch graphics, else the display's
// repaint).
//
// Takes the undo snapshot: every undoable setting into its Saved copy. Nothing
// happens while change detection is off or the code window is closed.
void SaveUndo();
// Restores the one setting that the Undo item names, then the item reads
// "Can't Undo".
void DoUndo();
// What a recording handler does: the snapshot, then the item names the edit
// ("Undo " + name). A gesture control records only once per gesture (while
// OKToRecordForUndo is set) and spends the gesture.
void RecordUndo(const std::string& editName, bool gesture = false);

// A focus gain or a press that may change nothing arms its edit instead of
// recording it: the snapshot is taken, and the item renamed, only when the same
// control goes on to change its setting (CommitArmedUndo, called before the
// change). So a look into a field, or a press that changes nothing, never
// replaces the undo of an edit that did change something.
void ArmUndo(const std::string& editName, const void* control);
// The control is about to change its setting: its armed edit is recorded now
// (once). A control that armed nothing, or whose arming was superseded, records
// nothing.
void CommitArmedUndo(const void* control);
// The control let go of its arming (it lost the focus): nothing is recorded.
void DisarmUndo(const void* control);
// Another document has replaced the one the undo was of: nothing is left to
// undo (the item reads "Can't Undo") and no arming stands.
void ForgetUndo();

}  // namespace Module1
