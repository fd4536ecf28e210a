#pragma once
// Writers of the EPS writer's outputs: a document's PDF, and the JPEG and TIFF
// pictures of the symbol (the document file itself is written by
// document/SaveDocument.h). Each writes to a temporary file and puts it
// in place only when the whole file is written, so a failed write leaves what
// was there before; each returns false with a reason in *error.

#include <cstdint>
#include <string>

#include "framework/files.h"

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace EPSModule {

// The PDF of a document's bytes through Ghostscript, put in place over `target`.
bool myConvertToPDF(const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error = nullptr);
// Pictures of the symbol `pass` drew (the pass drawn last) at the export
// resolutions (TIFFModule.theJPEGres, theTIFFres), or at `dpi` when one is
// given (a batch run's own, which leaves the export settings as they are).
bool myExportJPEG(const Drawing::Pass& pass, const fw::FolderItem& target, std::string* error = nullptr,
                  int64_t dpi = 0);
bool myExportTIFF(const Drawing::Pass& pass, const fw::FolderItem& target, std::string* error = nullptr,
                  int64_t dpi = 0);

}  // namespace EPSModule
