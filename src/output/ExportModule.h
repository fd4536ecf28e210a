#pragma once
// Writers of the EPS writer's outputs: a document's PDF, and the JPEG and TIFF
// pictures of the symbol (the document file itself is written by
// document/SaveDocument.h). Each writes to a temporary file and puts it
// in place only when the whole file is written, so a failed write leaves what
// was there before; each returns false with a reason in *error.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/files.h"

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace EPSModule {

// The PDF of a document's bytes through Ghostscript, put in place over `target`.
bool myConvertToPDF(const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error = nullptr);

// PDFs of one document after another through Ghostscripts kept for them (a
// batch run's, a script's run of `pdf` events), each the page myConvertToPDF
// makes of it and put in place the same way. Ghostscript, under -dSAFER,
// reads and writes only its own files and those of the program's private
// temporary folder; one is started when a document finds none free (up to
// the number the run was made with) and again after a few hundred documents
// (its memory stays bounded). A document it refuses fails with its reason,
// one it does not finish in time or a Ghostscript that ends fails with how it
// ended (and the next document starts another). With the test hook standing
// in for programs, each document goes through a Ghostscript of its own, as
// myConvertToPDF's.
class PdfRun {
public:
    explicit PdfRun(int ghostscripts = 1);
    ~PdfRun();
    PdfRun(const PdfRun&) = delete;
    PdfRun& operator=(const PdfRun&) = delete;

    // The document's PDF put over `target` now: settles what was handed in
    // before, then hands this one in and settles it.
    bool convert(const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error = nullptr);
    // The document handed to a Ghostscript, which works on it while the
    // caller goes on; when every Ghostscript has a document, the oldest's
    // answer is waited for first (it is still put in place only by settle).
    // False, with why, when it could not be handed in (nothing of it is left).
    bool submit(const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error = nullptr);
    // The oldest document handed in, once Ghostscript has answered, put over
    // its target: true, or false with why (its target left as it was).
    // Documents are put in place in the order they were handed in.
    bool settle(std::string* error = nullptr);
    // The documents handed in and not yet settled: none is put in place.
    void abandon();
    size_t pending() const;
    int ghostscripts() const { return ghostscripts_; }
    // Ends the Ghostscripts kept, if any, after abandoning what was handed in
    // (the next document starts another).
    void end();
    // The documents the Ghostscripts running now have converted; the Ghostscripts started.
    int64_t converted() const;
    int64_t started() const { return started_; }

    static constexpr int64_t kDocumentsAGhostscript = 500;
    // How many Ghostscripts a batch run keeps at work on this machine.
    static int forThisMachine();

private:
    struct Session;
    struct Document;
    bool startSession(size_t at, std::string* error);
    void endSession(size_t at);
    std::optional<size_t> freeSession(std::string* error);
    bool hasDocument(size_t session) const;  // a document's answer is still to come from it
    void await(Document& d);
    int ghostscripts_ = 1;
    std::vector<std::unique_ptr<Session>> sessions_;
    std::vector<Document> documents_;  // handed in, oldest first
    int64_t started_ = 0, serial_ = 0;
};

// Pictures of the symbol `pass` drew (the pass drawn last) at the export
// resolutions (TIFFModule.theJPEGres, theTIFFres), or at `dpi` when one is
// given (a batch run's own, which leaves the export settings as they are).
bool myExportJPEG(const Drawing::Pass& pass, const fw::FolderItem& target, std::string* error = nullptr,
                  int64_t dpi = 0);
bool myExportTIFF(const Drawing::Pass& pass, const fw::FolderItem& target, std::string* error = nullptr,
                  int64_t dpi = 0);

}  // namespace EPSModule
