// Batch production: the data file, its records, the numbering and the record loop.

#include "batch/BatchProduction.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "batch/BatchRecord.h"
#include "framework/core.h"
#include "framework/files.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "render/Dispatcher.h"
#include "render/Pass.h"
#include "state/Module1.h"
#include "state/WindowHooks.h"
#include "verify/Verify.h"

namespace batch {

namespace {

const std::string CR = "\r";
const std::string TAB = "\t";

// The position of the first occurrence, "found" only after the first character.
bool foundAfterFirst(const std::string& text, const std::string& delimiter) { return fw::InStrB(text, delimiter) > 1; }

// The fields of a text split at one separator byte, as views into it (what
// fw::SplitB gives, without a copy of each field).
std::vector<std::string_view> fieldViews(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    if (text.empty()) return out;
    size_t pos = 0;
    for (;;) {
        const size_t hit = text.find(separator, pos);
        if (hit == std::string_view::npos) {
            out.push_back(text.substr(pos));
            return out;
        }
        out.push_back(text.substr(pos, hit - pos));
        pos = hit + 1;
    }
}

}  // namespace

// ---- the batch data file ---------------------------------------------------------------

std::vector<std::string_view> recordViews(std::string_view text) { return fieldViews(text, '\r'); }

std::string DelimiterCleaner(const std::string& text) {
    // What replacing CR LF, then LF CR, then every LF left by CR one after the
    // other gives, in one pass and one copy: each replacement is a small state
    // machine fed by the one before it.
    std::string out;
    out.reserve(text.size());
    bool lfWaits = false;  // an LF of the second step, waiting to see whether a CR follows
    auto second = [&](char c) {
        if (lfWaits) {
            lfWaits = false;
            out += '\r';  // LF CR made CR, or a lone LF (the third step)
            if (c == '\r') return;
        }
        if (c == '\n')
            lfWaits = true;
        else
            out += c;
    };
    bool crWaits = false;  // a CR of the first step, waiting to see whether an LF follows
    for (char c : text) {
        if (crWaits) {
            crWaits = false;
            second('\r');
            if (c == '\n') continue;  // CR LF made CR
        }
        if (c == '\r')
            crWaits = true;
        else
            second(c);
    }
    if (crWaits) second('\r');
    if (lfWaits) out += '\r';
    return out;
}

std::string classifyText(const std::string& text) {
    int64_t r = 0, f = 0, c = 0, t = 0;
    for (char ch : text) {
        if (ch == '\r')
            ++r;
        else if (ch == '\n')
            ++f;
        else if (ch == ',')
            ++c;
        else if (ch == '\t')
            ++t;
    }
    std::string cls = (c == t && c != 0) ? "BAD" : "";
    const bool crKind = f < r;
    const int64_t e = crKind ? r : f;
    const bool comma = t < c;
    const int64_t k = comma ? c : t;
    const bool even = e == 0 || k % e == 0 || k % (e + 1) == 0;
    if (even) {
        const std::string kind = crKind ? "CR" : "LF";
        cls = k == 0 ? kind : (comma ? "COM" : "TAB") + kind;
    }
    return cls;
}

std::optional<int64_t> detectedType(const std::string& text) {
    const std::string cls = classifyText(text);
    if (cls == "CR" || cls == "LF") return CommaDelimited;
    if (cls == "COMCR" || cls == "COMLF") return MultiComma;
    if (cls == "TABCR" || cls == "TABLF") return MultiTab;
    return std::nullopt;
}

bool uniformity(const std::string& delimiter, const std::string& text) {
    // Every line that a line end (CR or LF) closes has as many fields as the
    // first; what follows the last line end is not looked at. One pass over
    // the text, without a copy of it or of its lines.
    auto fields = [&](std::string_view piece) -> int64_t {
        if (piece.empty()) return 0;
        int64_t n = 1;
        for (size_t p = piece.find(delimiter); p != std::string_view::npos; p = piece.find(delimiter, p + 1)) ++n;
        return n;
    };
    const std::string_view all(text);
    const bool oneByte = delimiter.size() == 1;
    const char d = oneByte ? delimiter[0] : '\0';
    int64_t reference = -1, count = 0;
    size_t start = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        const char c = all[i];
        if (c != '\r' && c != '\n') {
            if (oneByte && c == d) ++count;
            continue;
        }
        const int64_t n = oneByte ? (i == start ? 0 : count + 1) : fields(all.substr(start, i - start));
        if (reference < 0)
            reference = n;
        else if (n != reference)
            return false;
        start = i + 1;
        count = 0;
    }
    return true;
}

std::string dataFileRefusal(std::string_view bytes) {
    const size_t nul = bytes.find('\0');
    if (nul == std::string_view::npos) return "";
    return "This is not a text file: it holds the character U+0000 (byte " + fw::Format(double(nul + 1), "#,##0") +
           "). A batch data file is plain text, one record or one row of columns a line.";
}

std::string decodeDataFile(std::string bytes, bool* latin1) {
    const bool utf8 = fw::IsValidUTF8(bytes);
    if (latin1) *latin1 = !utf8;
    return utf8 ? std::move(bytes) : fw::FromWindows1252(bytes);
}

int64_t recordCount(const std::string& list) {
    // Without an LF the list's line ends are CRs already: no cleaned copy.
    const std::string cleaned = list.find('\n') == std::string::npos ? std::string() : DelimiterCleaner(list);
    const std::string& t = cleaned.empty() ? list : cleaned;
    size_t n = t.size();
    if (n > 0 && t[n - 1] == '\r') --n;
    if (n == 0) return 0;
    return int64_t(std::count(t.begin(), t.begin() + std::ptrdiff_t(n), '\r')) + 1;
}

ImportResult prepareRecords(const std::string& original, int64_t fileType) {
    ImportResult out;
    // One working copy of the file: its line ends made CR, then the type's
    // separator changed and the empty records closed up, both in place.
    std::string text = DelimiterCleaner(original);
    int64_t type = fileType;
    if (type == AutoDetect) {
        if (auto d = detectedType(text)) type = *d;
    }
    out.type = type;
    // The separator the type changes (the other separator's places are the
    // same before and after, so the cautions look at the text as it is).
    char from = 0, to = 0;
    switch (type) {
        case CommaDelimited:
            from = ',';
            to = '\r';
            if (foundAfterFirst(text, TAB)) out.message = "Tabs detected. Have you selected the correct file type?";
            break;
        case TabDelimited:
            from = '\t';
            to = '\r';
            if (foundAfterFirst(text, ",")) out.message = "Commas detected. Have you selected the correct file type?";
            break;
        case MultiComma:
            from = ',';
            to = '\t';
            if (!uniformity(",", text)) {
                out.message = "The import file has an inconsistent number of commas per line. ";
                return out;
            }
            if (foundAfterFirst(text, TAB)) {
                out.message = "Tabs detected. Make sure correct file type is selected and import again.";
                return out;
            }
            break;
        case MultiTab:
            if (!uniformity(TAB, text)) {
                out.message = "The import file has an inconsistent number of tabs per line. ";
                return out;
            }
            if (foundAfterFirst(text, ",")) {
                out.message = "Commas detected. Make sure correct file type is selected and import again.";
                return out;
            }
            break;
        default:
            // Auto-Detect found no type: an empty import field alone would not say why.
            if (!text.empty()) out.message = kTypeNotDetected;
            return out;
    }
    // The records joined by CR without the empty ones. The write position
    // never passes the read position: a CR is written only between two
    // records, and at least one was read there.
    size_t w = 0;
    bool inRecord = false;
    int64_t line = 1;  // the file's line: only its own line ends count, not a separator made one
    for (size_t r = 0; r < text.size(); ++r) {
        const char original = text[r];
        const char c = original == from ? to : original;
        if (c == '\r') {
            inRecord = false;
            if (original == '\r') ++line;
            continue;
        }
        if (!inRecord) {
            if (w > 0) text[w++] = '\r';
            inRecord = true;
            out.lines.push_back(uint32_t(line));
        }
        text[w++] = c;
    }
    text.resize(w);
    out.records = std::move(text);
    return out;
}

// ---- spaces and blank lines --------------------------------------------------------------

std::string RetSpaceDetector(const std::string& text, int64_t separator) {
    const std::string s = fw::ChrB(separator);
    std::string flags;
    if (text.find(s + " ") != std::string::npos) flags += "Spa ";
    if (text.find(" " + s) != std::string::npos) flags += "Spa ";
    if (text.find(s + s) != std::string::npos) flags += "Del ";
    return flags;
}

std::string SpaceRemover(const std::string& text, int64_t separator) {
    if (text.empty()) return text;
    const std::string s = fw::ChrB(separator);
    // One pass over the fields as views: a list of millions of records is
    // copied once, not once per record.
    std::string out;
    out.reserve(text.size());
    bool first = true;
    const std::string_view all(text);
    size_t pos = 0;
    for (;;) {
        const size_t hit = all.find(s, pos);
        const std::string_view field =
            all.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos);
        if (!first) out += s;
        first = false;
        // Blanks only: a TAB at the end of a multi-column record is an empty column.
        const size_t a = field.find_first_not_of(' ');
        const size_t b = field.find_last_not_of(' ');
        if (a != std::string_view::npos) out += field.substr(a, b - a + 1);
        if (hit == std::string_view::npos) break;
        pos = hit + s.size();
    }
    return out;
}

std::string DSUEmptyFieldRemover(const std::string& text, int64_t separator) {
    const std::string s = fw::ChrB(separator);
    // Replacing every pair of separators by one until none is left makes each
    // run of them one: done here in one pass.
    std::string t;
    t.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, s.size(), s) == 0) {
            if (t.size() < s.size() || t.compare(t.size() - s.size(), s.size(), s) != 0) t += s;
            i += s.size();
        } else {
            t += text[i++];
        }
    }
    if (!t.empty() && fw::RightB(t, 1) == s) t.pop_back();
    // A blank first line is a blank line too: it would be an empty first record.
    if (!t.empty() && fw::LeftB(t, 1) == s) t.erase(0, 1);
    return t;
}

// ---- increment numbering -----------------------------------------------------------------

std::string myStripNumber(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string myFillNumber(const std::string& templ, const std::string& digits) {
    std::string out;
    size_t next = 0;
    for (char c : templ) {
        if (c >= '0' && c <= '9') {
            if (next < digits.size()) out += digits.at(next++);
        } else {
            out += c;
        }
    }
    return out;
}

namespace {
int64_t leadingNumber(const std::string& text) { return int64_t(std::trunc(fw::Val(text))); }
int64_t digitValue(const std::string& digits) {
    int64_t v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    return v;
}
}  // namespace

Numbering setUpNumbering(const std::string& templ, const std::string& quantityText, const std::string& incrementText) {
    Numbering num;
    num.templ = templ;
    num.digits = myStripNumber(templ);
    num.quantity = std::max<int64_t>(0, leadingNumber(quantityText));
    num.increment = leadingNumber(incrementText);
    if (num.increment < 0) {
        num.refusal = "The increment amount cannot be negative - batch aborted";
        return num;
    }
    const int64_t span = num.quantity * num.increment;
    const auto countingOf = [&](int64_t width) {
        return width >= int64_t(num.digits.size()) ? num.digits : num.digits.substr(num.digits.size() - size_t(width));
    };
    num.width = int64_t(fw::StrInteger(span).size());
    num.countingDigits = countingOf(num.width);
    int64_t end = span + digitValue(num.countingDigits);
    while (num.width < int64_t(fw::StrInteger(end).size())) {
        if (int64_t(num.countingDigits.size()) >= int64_t(fw::StrInteger(end).size())) break;
        ++num.width;
        num.countingDigits = countingOf(num.width);
        if (num.width > 10) break;
        end = span + digitValue(num.countingDigits);
    }
    if (num.width > 10) {
        num.refusal = "The counter would need more than 10 digits - batch aborted";
        return num;
    }
    // A counter wider than the data's digits would put digits where the data has
    // none, or drop the counter's last digits: refused rather than drawn wrong.
    if (!num.digits.empty() && num.width > int64_t(num.digits.size()) && num.quantity > 0) {
        num.refusal = "The data has too few digits for this quantity and increment - batch aborted";
        return num;
    }
    num.start = digitValue(num.countingDigits);
    const int64_t fixed = int64_t(num.digits.size()) - num.width;
    num.fixedDigits = fixed > 0 ? num.digits.substr(0, size_t(fixed)) : std::string();
    return num;
}

std::string Numbering::record(int64_t n) const {
    std::string counter = fw::StrInteger(n * increment + start);
    while (int64_t(counter.size()) < width) counter = "0" + counter;
    return myFillNumber(templ, fixedDigits + counter);
}

// ---- records ------------------------------------------------------------------------------

namespace {

// The record's extra texts: both records built again from the run's copies of
// the text palette and the record's own text columns, by the palette's own
// record maker (a program without the windows has none, and the records stay).
void rebuildExtraTexts(BatchRun& run) {
    if (WindowHooks::table.batchExtraTextRecords != nullptr) WindowHooks::table.batchExtraTextRecords(run, "");
}

// The record's design: its code type's row and texts are what the record loop reads.
state::Design& designOf(BatchRun& run) { return recordOf(run).start.design; }

// The record's extra texts are drawn from their records: switched on in the
// design the run began with.
bool extraTextsOn(BatchRun& run) {
    const state::Design::ExtraTexts& t = designOf(run).texts;
    return t.ET1CheckFlag == "1" || t.ET2CheckFlag == "1";
}

// A record's add-on: the characters beyond the code type's length. False (and the
// message appended) when it is out of range or refused.
bool takeAddon(BatchRun& run, const std::string& addon) {
    const state::Design::RowParameters& row = designOf(run).row;
    const int64_t n = fw::Len(addon);
    if (n > row.AddonMaxChars || n < row.AddonMinChars) {
        run.BatchMessage += "Addon length error - batch aborted" + CR;
        return false;
    }
    if (!ChangeAddonData(run, addon)) {
        run.BatchMessage += "Addon error - batch aborted" + CR;
        return false;
    }
    return true;
}

// A record longer than the code type's length: the rest is an add-on only for a
// code type that takes one. For any other (Code 128, an EAN-13 without add-on)
// the record itself is too long, and the message says so instead of blaming an
// add-on the code type cannot have. True when the record was refused so.
bool tooLongWithoutAddon(BatchRun& run, int64_t n, const std::string& data) {
    const state::Design& d = designOf(run);
    if (d.row.AddonMaxChars > 0 || fw::Len(data) <= d.row.MaxChars) return false;
    run.BatchMessage += "Barcode data not valid. Item #" + fw::StrInteger(n) + " - batch aborted" + CR +
                        "The data has " + fw::StrInteger(fw::Len(data)) + " characters; " + d.code.CodeTypeName +
                        " takes at most " + fw::StrInteger(d.row.MaxChars) + "." + CR;
    return true;
}

// The main data of a record and what its add-on is: a record without add-on
// characters carries the add-on the run started with, never a record's before it.
void splitMain(BatchRun& run, const std::string& startAddon, const std::string& data, std::string& main,
               std::optional<std::string>& addon) {
    main = data;
    addon.reset();
    state::Design& d = designOf(run);
    if (fw::Len(data) > d.row.MaxChars) {
        main = fw::Left(data, d.row.MaxChars);
        addon = fw::Mid(data, d.row.MaxChars + 1);
    } else {
        run.GlobalAddonfieldText = startAddon;
        d.shown.AddonField_prf = startAddon;
    }
}

std::string firstDrawnLine(const Record& record) {
    for (const verify::ErrorLine& l : record.check.drawnLines)
        if (!l.text.empty()) return l.text;
    return record.drawing.message;
}

// After a record was drawn: a failed verification ends the run, with the record's
// number and the reason; nothing is written for it.
bool recordDrawn(BatchRun& run, int64_t n, const char* which) {
    const Record& record = recordOf(run);
    const std::string& checkError = record.check.verification.result.CheckErrorString;
    if (!checkError.empty()) {
        run.BatchMessage += std::string("Check digit error - batch aborted ") + which + CR + checkError + CR;
        return false;
    }
    if (record.check.lastPass != verify::PassResult::Drawn) {
        std::string why = firstDrawnLine(record);
        if (why.empty()) why = run.lastDrawError;
        run.BatchMessage += "Barcode data not valid. Item #" + fw::StrInteger(n) + " - batch aborted" + CR;
        if (!why.empty()) run.BatchMessage += why + CR;
        return false;
    }
    return true;
}

OutputKind outputKind(const BatchRun& run) {
    switch (run.GlobalFileTypeMenuListIndex) {
        case 1:
            return OutputKind::TIFF;
        case 2:
            return OutputKind::JPEG;
        case 3:
            return OutputKind::PDF;
        default:
            return OutputKind::EPS;
    }
}

std::string couldNotSave(int64_t n, const std::string& why) {
    return "Could not save item #" + fw::StrInteger(n) + " (" + why + ") - batch aborted" + CR;
}

// The records whose PDFs the run's Ghostscripts are still making, several at
// once, oldest first: each with where the run stood when it was handed over.
// They are put in place in the records' order; one that fails ends the run
// there as a record that fails to write does, its message and the report's
// record and data list that record's, and no record after it is written.
// Any other kind of file is written before its record is done.
class InFlight {
public:
    InFlight(BatchRun& run, std::string* dataList) : run_(run), dataList_(dataList) {}
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
    // A loop left by an exception has its records in flight put in place
    // first, as though each had been written before the next was taken: the
    // run stops at the record it was making.
    ~InFlight() {
        settleAll();
        abandon();
    }

    // Writes record n (or hands its PDF over). False: the run stops.
    bool output(int64_t n, const std::string& name) {
        std::string why;
        bool handed = false;
        if (!WriteRecord(run_, outputKind(run_), name, &why, leadingNumber(run_.GlobalDPIText), &handed)) {
            run_.BatchMessage += couldNotSave(n, why);
            return false;
        }
        if (!handed) {
            run_.mProgressValue = n;
            return true;
        }
        marks_.push_back(
            {n, run_.recordText, run_.BatchMessage.size(), dataList_ ? dataList_->size() : 0, run_.names.mark()});
        // A record for each Ghostscript while the next is drawn: beyond
        // that, the oldest is put in place.
        const size_t most = size_t(recordOf(run_).pdfs->ghostscripts());
        while (marks_.size() > most)
            if (!settleOldest()) return false;
        return true;
    }
    // Every record in flight put in place: false when one failed (the run
    // stopped there).
    bool settleAll() {
        while (!marks_.empty())
            if (!settleOldest()) return false;
        return true;
    }
    void abandon() {
        if (marks_.empty()) return;
        AbandonRecords(run_);
        marks_.clear();
    }

private:
    struct Mark {
        int64_t n;
        std::string recordText;
        size_t message, data, names;
    };
    bool settleOldest() {
        const Mark m = marks_.front();
        marks_.erase(marks_.begin());
        std::string why;
        if (SettleRecord(run_, &why)) {
            run_.names.settled(m.names);
            run_.mProgressValue = m.n;
            return true;
        }
        // The run as it stood when this record was handed over: the records
        // after it are given up.
        abandon();
        run_.recordInHand = m.n;
        run_.recordText = m.recordText;
        run_.BatchMessage.resize(std::min(m.message, run_.BatchMessage.size()));
        if (dataList_) dataList_->resize(std::min(m.data, dataList_->size()));
        run_.names.giveBack(m.names);
        run_.BatchMessage += couldNotSave(m.n, why);
        return false;
    }
    BatchRun& run_;
    std::string* dataList_;
    std::vector<Mark> marks_;
};

std::string defaultName(BatchRun& run) {
    // The name's extension follows the output; outputName sets it anyway. The
    // record has been drawn (ChangeCodeData draws it): the name is its pass's.
    const Record& record = recordOf(run);
    const state::Design::CodeIdentity& code = record.start.design.code;
    return EPSModule::myNameLookUp(record.drawing.pass, code.CodeTypeNumber, code.SubTypeNumber, 1,
                                   {Module1::ShortNames, Module1::RemoveAddon});
}

// The events' turn after a record (its progress, a Cancel, the user's own
// work): the record is a value of its own, so nothing they do reaches it.
void yieldBetweenRecords() { fw::YieldToNextThread(); }

bool takeCancel(BatchRun& run) {
    if (!run.cancelRequested) return false;
    run.cancelRequested = false;
    run.cancelled = true;
    return true;
}

// The data a record gives the code type: its bar code column, without the
// characters of an add-on. Empty when the record lacks that column.
std::string recordCodeData(const BatchRun& run, std::string_view record) {
    std::string data(record);
    if (run.GlobalFTmenuListIndex > 1) {
        const std::vector<std::string_view> columns = fieldViews(record, '\t');
        const int64_t bc = run.GlobalImTxtBCPopupListIndex + 1;
        if (bc < 1 || bc > int64_t(columns.size())) return {};
        data = std::string(columns.at(size_t(bc - 1)));
    }
    const state::Design::RowParameters& row = run.record ? run.record->start.design.row : state::theDesign.row;
    if (row.AddonMaxChars > 0 && fw::Len(data) > row.MaxChars) data = fw::Left(data, row.MaxChars);
    return data;
}

// A first line that the code type refuses, followed by one it takes, is a line of
// column names ("ean", "name") and not data.
bool looksLikeColumnNames(const BatchRun& run, std::string_view first, std::string_view second) {
    const std::string a = recordCodeData(run, first), b = recordCodeData(run, second);
    return !b.empty() && !CodeDataAcceptable(run, a) && CodeDataAcceptable(run, b);
}

void incrementLoop(BatchRun& run) {
    const Numbering num = setUpNumbering(run.GlobalDataFieldText, run.GlobalQtyFieldText, run.GlobalIncMenuText);
    std::string dataList;
    if (!num.refusal.empty()) {
        run.BatchMessage += num.refusal + CR;
    } else {
        InFlight flight(run, &dataList);
        for (int64_t n = 1; n <= num.quantity; ++n) {
            if (takeCancel(run)) break;
            const std::string data = num.record(n);
            run.BatchBCdata = data;
            run.recordInHand = n;
            run.recordText = data;
            if (!ChangeCodeData(run, data)) {
                run.BatchMessage += "Barcode data not valid. Item #" + fw::StrInteger(n) + " - batch aborted" + CR;
                break;
            }
            dataList += data + CR;
            if (extraTextsOn(run)) rebuildExtraTexts(run);
            if (!recordDrawn(run, n, "2")) break;
            if (!flight.output(n, defaultName(run))) break;
            if (takeCancel(run)) break;
            yieldBetweenRecords();
        }
        flight.settleAll();
    }
    if (run.GlobalsavedatafileValue) {
        const fw::FolderItem folder(run.MyGlobalPath);
        std::string why;
        if (folder.Directory() && !fw::WriteFileAtomic(folder.Child("data.txt"), dataList, &why))
            run.BatchMessage += "Could not save data.txt (" + why + ")" + CR;
    }
}

void fileLoop(BatchRun& run, const std::string& importText) {
    std::string text = DelimiterCleaner(importText);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // The records are taken one after the other from the list, never looked for
    // again from its start, and no table of them is built: a list of millions of
    // short records costs no more than its own text.
    const int64_t total = text.empty() ? 0 : int64_t(std::count(text.begin(), text.end(), '\r')) + 1;
    run.GlobalQtyFieldText = fw::StrInteger(total);
    const std::string_view all(text);
    size_t pos = 0;
    auto nextRecord = [&]() -> std::string_view {
        const size_t hit = all.find('\r', pos);
        const std::string_view record =
            all.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos);
        pos = hit == std::string_view::npos ? all.size() : hit + 1;
        return record;
    };
    const std::string startAddon = run.GlobalAddonfieldText;
    std::string_view first;
    InFlight flight(run, nullptr);
    for (int64_t n = 1; n <= total; ++n) {
        const std::string_view record = nextRecord();
        if (n == 1) first = record;
        std::string name;
        run.recordInHand = n;
        run.recordText = fw::ReplaceAllB(std::string(record), TAB, ", ");
        if (run.GlobalFTmenuListIndex > 1) {
            run.startAddon = startAddon;
            if (!columnprocessRecord(run, n, record)) {
                run.BatchMessage += "Data error - batch aborted - Item: " + fw::StrInteger(n) + CR;
                break;
            }
            name = run.GlobalFNamePopUplistindex > 0 ? run.BatGName : defaultName(run);
        } else {
            const std::string line(record);
            designOf(run).shown.DataField_prf = line;
            run.BatchBCdata = line;
            run.ColumnMode = false;
            std::string main;
            std::optional<std::string> addon;
            if (tooLongWithoutAddon(run, n, line)) break;
            splitMain(run, startAddon, line, main, addon);
            if (addon && !takeAddon(run, *addon)) break;
            if (!ChangeCodeData(run, main)) {
                run.BatchMessage += "Barcode data not valid. Item #" + fw::StrInteger(n) + " - batch aborted" + CR;
                break;
            }
            run.BatchBCdata = line;
            name = defaultName(run);
        }
        if (extraTextsOn(run)) rebuildExtraTexts(run);
        if (!recordDrawn(run, n, "1")) break;
        if (!flight.output(n, name)) break;
        if (takeCancel(run)) break;
        yieldBetweenRecords();
    }
    flight.settleAll();
    if (!run.BatchMessage.empty() && run.recordInHand == 1 && total >= 2) {
        pos = first.size() + 1;
        run.firstLineIsNames = looksLikeColumnNames(run, first, nextRecord());
    }
}

}  // namespace

bool columnprocess(BatchRun& run, int64_t n, const std::string& records) {
    return columnprocessRecord(run, n, fw::NthFieldB(records, CR, n));
}

bool columnprocessRecord(BatchRun& run, int64_t n, std::string_view line) {
    run.ColumnMode = true;
    const std::vector<std::string_view> columns = fieldViews(line, '\t');
    const auto count = int64_t(columns.size());
    auto column = [&](int64_t k) { return std::string(columns.at(size_t(k - 1))); };
    const int64_t bc = run.GlobalImTxtBCPopupListIndex + 1;
    // Reported to the run: a message box cannot come from the batch thread.
    auto missing = [&] {
        run.BatchMessage += "No such column - batch aborted" + CR;
        return false;
    };
    if (bc < 1 || count < bc) return missing();
    const std::string data = column(bc);
    run.BatchBCdata = data;
    designOf(run).shown.DataField_prf = data;
    if (run.GlobalFNamePopUplistindex > 0) {
        if (count < run.GlobalFNamePopUplistindex) return missing();
        run.BatGName = column(run.GlobalFNamePopUplistindex) + ".eps";
    }
    std::string text1, text2;
    if (run.GlobalImTxt1Popuplistindex > 0) {
        if (count < run.GlobalImTxt1Popuplistindex) return missing();
        text1 = column(run.GlobalImTxt1Popuplistindex);
    }
    if (run.GlobalImTxt2Popuplistindex > 0) {
        if (count < run.GlobalImTxt2Popuplistindex) return missing();
        text2 = column(run.GlobalImTxt2Popuplistindex);
    }
    std::string main;
    std::optional<std::string> addon;
    if (tooLongWithoutAddon(run, n, data)) return false;
    splitMain(run, run.startAddon, data, main, addon);
    designOf(run).shown.DataField_prf = main;
    if (addon) {
        if (!takeAddon(run, *addon)) return false;
        run.myGlobalSplitC = "+" + *addon;
    }
    if (!text1.empty()) run.GlobalTxt1Text = text1;
    if (!text2.empty()) run.GlobalTxt2Text = text2;
    if (extraTextsOn(run)) rebuildExtraTexts(run);
    const bool ok = ChangeCodeData(run, main);
    run.BatchBCdata = data;
    return ok;
}

void BatchThreadRun(BatchRun& run, const std::string& records) {
    // The end steps run on every way out, so the window always learns that the
    // run is over, and the run's Ghostscript ends with it.
    struct EndSteps {
        BatchRun& run;
        ~EndSteps() {
            if (run.record && run.record->pdfs) run.record->pdfs->end();
            run.BatchProcessing = false;
        }
    } end{run};
    // The records are made from a design of the run's own: the windows go on
    // drawing, saving and exporting the user's meanwhile. The threads share one
    // stack: an interactive pass still under way is below this body and resumes
    // only when it ends; the record passes keep their own state apart from it.
    (void)recordOf(run);
    run.BatchProcessing = true;
    run.BatchMessage.clear();
    run.mProgressValue = 0;
    run.cancelled = false;
    run.recordInHand = 0;
    run.recordText.clear();
    run.stoppedAt = 0;
    run.firstLineIsNames = false;
    fw::DeferredSync sync;
    RunScope scope(run);
    try {
        if (run.GlobalIncRB)
            incrementLoop(run);
        else
            fileLoop(run, records);
    } catch (const fw::ThreadEndException&) { run.cancelled = true; } catch (const std::exception& e) {
        run.BatchMessage +=
            "The batch stopped at item #" + fw::StrInteger(run.mProgressValue + 1) + ": " + e.what() + CR;
    } catch (...) { run.BatchMessage += "The batch stopped at item #" + fw::StrInteger(run.mProgressValue + 1) + CR; }
    if (!run.BatchMessage.empty()) run.stoppedAt = run.recordInHand;
}

namespace {
std::string withoutTrailingCR(std::string text) {
    while (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}
}  // namespace

std::string shortenedRecord(std::string_view record, int64_t most) {
    if (int64_t(record.size()) <= most) return std::string(record);
    // Characters counted by their first bytes, in one walk without a copy of a
    // record of megabytes.
    int64_t n = 0;
    size_t cut = record.size();
    for (size_t i = 0; i < record.size(); ++i) {
        if ((static_cast<unsigned char>(record[i]) & 0xC0) == 0x80) continue;
        if (n == most) cut = i;
        ++n;
    }
    if (n <= most) return std::string(record);
    return std::string(record.substr(0, cut)) + "\xE2\x80\xA6 (" + fw::Format(double(n), "#,##0") + " characters)";
}

std::string endOfRunReport(const BatchRun& run) {
    const bool failed = !run.BatchMessage.empty();
    // A run that never came to a record and has nothing to say (its caution
    // closed) ends quietly.
    if (!failed && run.cancelled && run.recordInHand == 0 && run.filesWritten == 0) return "";
    std::vector<std::string> lines;
    const std::string total = run.GlobalQtyFieldText.empty() ? std::string("0") : run.GlobalQtyFieldText;
    if (failed) {
        // The run's own lines, each whole up to a few lines of the screen (a
        // message may quote the data it refused), and a dozen of them at most.
        const std::string said = withoutTrailingCR(run.BatchMessage);
        const std::vector<std::string_view> own = recordViews(said);
        constexpr size_t kMostLines = 12;
        for (size_t i = 0; i < own.size() && i < kMostLines; ++i) lines.push_back(shortenedRecord(own.at(i), 300));
        if (own.size() > kMostLines)
            lines.push_back("\xE2\x80\xA6 and " + fw::Format(double(own.size() - kMostLines), "#,##0") + " more lines");
        if (run.stoppedAt > 0) {
            std::string where = "The run stopped at record " + fw::StrInteger(run.stoppedAt) + " of " + total;
            if (run.recordLines && run.stoppedAt <= int64_t(run.recordLines->size())) {
                where += ", line " + fw::StrInteger(int64_t(run.recordLines->at(size_t(run.stoppedAt - 1))));
                where += run.dataFileName.empty() ? " of the data file" : " of \"" + run.dataFileName + "\"";
            }
            // A message box lays out every character it is given.
            lines.push_back(where + ": " + shortenedRecord(run.recordText, 80));
        }
        if (run.firstLineIsNames)
            lines.push_back(
                "The first line is not data: it holds column names. Remove it from the data and run "
                "again.");
    } else if (run.cancelled) {
        lines.push_back("Batch cancelled after record " + fw::StrInteger(run.mProgressValue) + " of " + total + ".");
    } else {
        lines.push_back("Batch Complete");
    }
    std::string folder = run.MyGlobalPath;
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (run.filesWritten == 0)
        lines.push_back("No document was written.");
    else if (run.filesWritten == 1)
        lines.push_back("1 document was written to " + folder + ".");
    else
        lines.push_back(fw::StrInteger(run.filesWritten) + " documents were written to " + folder + ".");
    if (const std::string repeated = repeatedNames(run); !repeated.empty()) lines.push_back(repeated);
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : CR) + l;
    return out;
}

}  // namespace batch
