#pragma once
// Batch production: the batch data file and its record list, the spaces and
// blank lines of the records, the increment numbering, the multi-column records
// and the record loop of the batch thread. Everything works on a BatchRun and
// on texts; the batch window only fills the run and shows its progress.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/BatchState.h"

namespace batch {

// ---- the batch data file ---------------------------------------------------------------

// The data file's types, by the rows of the batch window's file-type menu.
enum FileType : int64_t { CommaDelimited = 0, TabDelimited = 1, MultiComma = 2, MultiTab = 3, AutoDetect = 4 };

// Every line end (CR LF, LF CR, LF) made CR.
std::string DelimiterCleaner(const std::string& text);

// The class of a text ("BAD", "CR", "LF", "COMCR", "COMLF", "TABCR", "TABLF" or "")
// and the file type it stands for (nullopt for "BAD" and "").
std::string classifyText(const std::string& text);
std::optional<int64_t> detectedType(const std::string& text);

// True when the lines of the text (the last piece after the last line end left
// out) all have as many fields as the first.
bool uniformity(const std::string& delimiter, const std::string& text);

// The most a batch data file may hold, and its name in the messages.
inline constexpr uint64_t kMaxDataFileBytes = uint64_t(64) << 20;
inline constexpr const char* kMaxDataFileText = "64 MB";

// Why a file's bytes are no batch data file ("" when they may be one): a NUL
// byte, which no text file holds, says the file is a picture, an archive or
// some other binary file; its place is named.
std::string dataFileRefusal(std::string_view bytes);

// A file's bytes as text: UTF-8 as it is; a file that is not valid UTF-8 is taken
// as Latin-1 (code page 1252) and converted, and `latin1` says so.
std::string decodeDataFile(std::string bytes, bool* latin1 = nullptr);

// What an import makes of a file's text under a file type (4: detected first).
struct ImportResult {
    std::string records;          // the prepared record list: records joined by CR, columns by TAB
    int64_t type = 0;             // the type the text was handled as (4 when none was detected)
    std::string message;          // a caution or a refusal to show, "" when none
    std::vector<uint32_t> lines;  // the file's line (from 1) that each record came from
};
ImportResult prepareRecords(const std::string& text, int64_t fileType);
// The message of an import under Auto-Detect whose file fits no type.
inline constexpr const char* kTypeNotDetected =
    "The file type could not be detected. Choose the file type and import again.";

// The number of records of a prepared record list as a run counts them: its line
// ends made CR, one CR at its end dropped, the pieces between the CRs.
int64_t recordCount(const std::string& list);

// ---- spaces and blank lines --------------------------------------------------------------

// "Spa " for a separator then a space, "Spa " for a space then a separator, "Del "
// for two separators in a row, in that order.
std::string RetSpaceDetector(const std::string& text, int64_t separator);
// The blanks at both ends of every record removed; the records stay.
std::string SpaceRemover(const std::string& text, int64_t separator);
// Runs of separators made one, and a separator at the end dropped.
std::string DSUEmptyFieldRemover(const std::string& text, int64_t separator);

// ---- increment numbering -----------------------------------------------------------------

std::string myStripNumber(const std::string& text);
std::string myFillNumber(const std::string& templ, const std::string& digits);

// The counter of an increment run, set up once from the template, quantity and
// increment texts. `refusal` is empty when the run may go on.
struct Numbering {
    std::string templ;
    std::string digits, fixedDigits, countingDigits;
    int64_t quantity = 0, increment = 0, width = 0, start = 0;
    std::string refusal;
    // The data of record n (from 1).
    std::string record(int64_t n) const;
};
Numbering setUpNumbering(const std::string& templ, const std::string& quantityText, const std::string& incrementText);

// ---- records ------------------------------------------------------------------------------

// One multi-column record: its columns taken by the run's column choices, its
// add-on split off and set, its data drawn. False when a column is missing or
// the data or add-on is refused (the reason is in the run's BatchMessage).
bool columnprocess(BatchRun& run, int64_t n, const std::string& records);
// The same for a record already taken out of the list (the record loop splits
// the list once instead of walking it again for every record); n is its number
// for the messages.
bool columnprocessRecord(BatchRun& run, int64_t n, std::string_view record);

// The records of a list joined by CR, in one pass: record n is what
// fw::NthFieldB(text, CR, n) gives. The views point into `text`.
std::vector<std::string_view> recordViews(std::string_view text);

// The batch thread's body: the increment loop (GlobalIncRB) or the data-file loop
// over `records` (the import field's text), each record made from the run's own
// design (batch::Record). Every way out, an exception in a record included,
// runs the end steps: BatchProcessing False, the output folder synced once.
void BatchThreadRun(BatchRun& run, const std::string& records);

// A record as a message shows it: whole up to `most` characters, else its
// first `most` characters, an ellipsis and its length.
std::string shortenedRecord(std::string_view record, int64_t most = 200);

// What the user is told once a run has ended: the run's own messages (a dozen
// lines at most, each cut to a few lines of the screen) and the record it
// stopped at (with the data file's line when known), "Batch Complete" or the
// Cancel, then how many documents were written and where, and each name more
// than one record gave, once (repeatedNames). Its lines are bounded whatever
// the data: the message fits the screen. Empty for a run that ended before
// its first record without a message (a caution closed).
std::string endOfRunReport(const BatchRun& run);

}  // namespace batch
