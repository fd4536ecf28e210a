#pragma once
// Writers of the EPS writer's outputs: a document's PDF, and the JPEG and TIFF
// pictures of the symbol (the document file itself is written by
// document/SaveDocument.h). Each writes to a temporary file and puts it
// in place only when the whole file is written, so a failed write leaves what
// was there before; each returns false with a reason in *error.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/files.h"

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace EPSModule {

// The PDF of a document's bytes through Ghostscript, put in place over `target`.
bool myConvertToPDF(const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error = nullptr);

// PDFs of one document after another through one Ghostscript (a batch run's,
// a script's run of `pdf` events), each the page myConvertToPDF makes of it
// and put in place the same way. Ghostscript, under -dSAFER, reads and writes
// only its own files and those of the program's private temporary folder; it
// is started with the first document and again after a few hundred (its
// memory stays bounded). A document it refuses fails with its reason, one it
// does not finish in time or a Ghostscript that ends fails with how it ended
// (and the next document starts another). With the test hook standing in for
// programs, each document goes through myConvertToPDF.
class PdfRun {
public:
    PdfRun();
    ~PdfRun();
    PdfRun(const PdfRun&) = delete;
    PdfRun& operator=(const PdfRun&) = delete;

    bool convert(const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error = nullptr);
    // Ends the Ghostscript kept, if any (the next document starts another).
    void end();
    // The documents the Ghostscript kept now has converted; the Ghostscripts started.
    int64_t converted() const { return converted_; }
    int64_t started() const { return started_; }

    static constexpr int64_t kDocumentsAGhostscript = 500;

private:
    bool startSession(std::string* error);
    struct Session;
    std::unique_ptr<Session> session_;
    int64_t converted_ = 0, started_ = 0, serial_ = 0;
};

// Pictures of the symbol `pass` drew (the pass drawn last) at the export
// resolutions (TIFFModule.theJPEGres, theTIFFres), or at `dpi` when one is
// given (a batch run's own, which leaves the export settings as they are).
bool myExportJPEG(const Drawing::Pass& pass, const fw::FolderItem& target, std::string* error = nullptr,
                  int64_t dpi = 0);
bool myExportTIFF(const Drawing::Pass& pass, const fw::FolderItem& target, std::string* error = nullptr,
                  int64_t dpi = 0);

}  // namespace EPSModule
