#pragma once
// Writers of the EPS writer's outputs: the document file, its PDF, and the JPEG
// and TIFF pictures of the symbol. Each writes to a temporary file and puts it
// in place only when the whole file is written, so a failed write leaves what
// was there before; each returns false with a reason in *error.

#include <string>

#include "framework/files.h"

namespace EPSModule {

// The document file: DOS EPS header, TIFF preview, then the PostScript text of
// myEPSHeader(name, 1).
bool myWriteDocument(const fw::FolderItem& target, const std::string& name, std::string* error = nullptr);
// The bytes of the document for `name` (header, preview, PostScript); "" after a failure.
std::string myDocumentBytes(const std::string& name);
// The PDF of a document's bytes through Ghostscript, put in place over `target`.
bool myConvertToPDF(const std::string& postScriptBytes, const fw::FolderItem& target, std::string* error = nullptr);
// Pictures at the export resolutions (TIFFModule.theJPEGres, theTIFFres).
bool myExportJPEG(const fw::FolderItem& target, std::string* error = nullptr);
bool myExportTIFF(const fw::FolderItem& target, std::string* error = nullptr);

}  // namespace EPSModule
