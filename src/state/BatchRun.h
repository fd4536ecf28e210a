#pragma once
// A batch run's settings and progress, and which run is producing now: what the
// drawing, the document writer and the settings block read of a run. The run
// is made current by the batch (batch::RunScope, batch/BatchState.h).

#include <cstdint>
#include <map>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace batch {

// The record a run makes: its own design, drawing and settings block, taken
// from the design as the run began (batch/BatchRecord.h).
struct Record;

// The names a run writes its files under, letter case ignored as the user
// reads names: a name written before is numbered " (2)", " (3)" ... before its
// extension, from the next number kept for the name (a name given ten
// thousand times is numbered at once, never by trying every number before
// it), and the names given more than once are counted for the report.
class OutputNames {
public:
    // The name `stem + ext` is to be written under: itself when the run has
    // written no file of that name, else the stem numbered.
    std::string choose(const std::string& stem, const std::string& ext);
    // `name` written for `stem + ext` (what choose gave for it).
    void keep(const std::string& name, const std::string& stem, const std::string& ext);
    // A name that more than one record gave: the first and last names they
    // were written under and how many gave it, in the order the names first
    // came again.
    struct Repeat {
        std::string first, last;
        int64_t records = 0;
    };
    const std::vector<Repeat>& repeats() const { return repeats_; }
    // The names kept so far, for a run whose files are written after their
    // names are taken (a PDF run's, several records in flight): a run that
    // ends at an earlier record gives back the names kept after it, which no
    // file was written under (their numbers are not given again: numbers only
    // grow). Marks count the keeps from the start; only those after the
    // first mark and after the last `settled` mark can be given back.
    size_t mark();
    void giveBack(size_t mark);
    void settled(size_t mark);

private:
    // What a keep changed, to be undone.
    struct Undo {
        std::string key, lowered;
        bool written = false, first = false, repeatMade = false;
        std::string lastWas;  // the repeat's last name before
    };
    std::vector<Undo> undo_;  // the keeps after the last settled mark, oldest first
    size_t kept_ = 0;
    bool journal_ = false;                             // a mark was taken: keeps are kept to be undone
    std::set<std::string> written_;                    // lower case
    std::map<std::string, int64_t> next_;              // the next number to try, by lower-case name
    std::map<std::string, size_t> repeatOf_;           // the lower-case name's place in repeats_
    std::map<std::string, std::string> firstWritten_;  // the name as first written, by lower-case name
    std::vector<Repeat> repeats_;
};

// One batch run: the settings taken at Run and the run's progress.
struct BatchRun {
    // ---- taken at Run, in the order Run takes them
    std::string GlobalQtyFieldText;           // the quantity as typed; a file run's record count
    bool GlobalIncRB = true;                  // Increment mode (else From file)
    std::string GlobalDataFieldText;          // the code data at Run: an increment run's template
    std::string GlobalIncMenuText = "1";      // the increment amount as shown
    std::string GlobalAddonfieldText;         // the add-on at Run (a record's add-on replaces it)
    int64_t GlobalFTmenuListIndex = 4;        // data-file type (0..4)
    int64_t GlobalImTxtBCPopupListIndex = 0;  // bar code column - 1
    int64_t GlobalImTxt1Popuplistindex = 0;   // extra text 1 column, 0 off
    int64_t GlobalImTxt2Popuplistindex = 0;   // extra text 2 column, 0 off
    int64_t GlobalFNamePopUplistindex = 0;    // file-name column, 0 off
    int64_t GlobalDataKindPopup = 0;          // 0 numeric only, 1 alphanumeric
    int64_t GlobalmeasUnitslistIndex = 0;     // 0 millimetres, 1 inches
    int64_t GlobalHeightMenuListIndex = 0;    // 0 bar height, 1 overall height
    double GlobalCodeDisplayHeight = 400;
    int64_t GlobalCodeDisplayWidth = 600;
    int64_t GlobalvScrollBarMaximum = 0, GlobalvScrollBarMinimum = 0;
    int64_t GlobalhScrollBarMaximum = 0, GlobalhScrollBarMinimum = 0;
    int64_t GlobalhScrollBarValue = 0, GlobalvScrollBarValue = 0;
    int64_t GlobalFileTypeMenuListIndex = 0;  // 0 EPS, 1 TIFF, 2 JPEG, 3 PDF
    bool GlobalsavedatafileValue = false;     // an increment run writes "data.txt"
    std::string GlobalHeightFieldText;        // in the units of GlobalmeasUnitslistIndex
    int64_t GlobalQtySizeMenuListindex = 1;   // QR level row
    std::string GlobalWindow3Text1FieldText;
    int64_t GlobalCodeWindowHeight = 0, GlobalCodeWindowWidth = 0;
    std::string GlobalWindow2DBExpSkdRowsFieldtext = "2";
    std::string GlobalTxt1Text, GlobalTxt2Text;
    int64_t TextFontMenu1Listindex = 0;
    std::string TextFontMenu1Text, TextFontMenu2Text;
    int64_t TextFontMenu2Listindex = 0;
    std::string ETStylesMenu1text, ETStylesMenu2text;
    std::string Size1EditFieldtext, Size2EditFieldtext;
    int64_t GlobalDataimpDrawerFromMenulistindex = 0;
    std::string GlobalDataImpDrawerResultsFieldtext;
    int64_t GlobalDataimpDrawerToMenuListindex = 0;
    int64_t GlobalDataimpDrawer2ToMenuListindex = 0;
    std::string GlobalDataImpDrawer2ResultsFieldtext;
    int64_t GlobalDataimpDrawer2FromMenulistindex = 0;
    bool GlobalWindow3RadioButton1Value = true, GlobalWindow3RadioButton2Value = false,
         GlobalWindow3RadioButton3Value = false, GlobalWindow3RadioButton4Value = false;
    bool GlobalWindow3RadioButton5Value = true, GlobalWindow3RadioButton9Value = false,
         GlobalWindow3RadioButton7Value = false, GlobalWindow3RadioButton10Value = false;
    std::string Window3Offset1xtext, Window3Offset1ytext, Window3Offset2xtext, Window3Offset2ytext;
    int64_t GlobalDMShapeMenuListIndex = 0;
    int64_t GlobalDMShapeMenuIndex = 0;
    std::string GlobalC128KeyText;
    std::string GlobalDPIText;

    // ---- the run's own state
    bool BatchProcessing = false;  // a run is producing
    std::string BatchBCdata;       // the record in hand (add-on characters included)
    std::string BatchMessage;      // abort messages, one per line
    int64_t mProgressValue = 0;    // records finished
    std::string MyGlobalPath;      // the output folder, ending with "/"
    std::string GlobalSource_s;    // the import text when Run found spaces or blank lines
    bool ColumnMode = false;       // the record came from the multi-column reader
    std::string BatGName;          // the file name from the file-name column
    std::string myGlobalSplitC;    // "+" and the add-on of the last multi-column record with one
    bool cancelRequested = false;  // APP.MyBatchCancel for this run: set by Cancel, cleared by the thread
    bool cancelled = false;        // the run ended at a Cancel
    std::string startAddon;        // the add-on the run started with
    std::string lastDrawError;     // why the batch painter could not draw the record

    // ---- where the run stopped, for its report
    int64_t recordInHand = 0;       // the number of the record being made (0: none yet)
    std::string recordText;         // that record as the data file or the counter gave it
    int64_t stoppedAt = 0;          // the record a message ended the run at (0: none)
    bool firstLineIsNames = false;  // record 1 was refused and looks like a line of column names
    // The data file's line of each record, when known; shared with the import
    // (a list of millions of records is not copied for each run).
    std::shared_ptr<const std::vector<uint32_t>> recordLines;
    std::string dataFileName;  // the data file's name, when known

    // ---- what the run makes its records from: a value of its own, never the
    // session's design (made when the run starts, batch::takeTheDesign)
    std::shared_ptr<Record> record;

    // ---- output bookkeeping
    OutputNames names;  // the file names this run has written
    int64_t filesWritten = 0;
};

// The run the engine's batch branches read now, or null outside a run.
BatchRun* running();
// For batch::RunScope only: makes `run` (or none) the running batch.
void setRunning(BatchRun* run);

}  // namespace batch
