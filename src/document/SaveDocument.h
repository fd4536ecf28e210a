#pragma once
// The document on disk: its bytes (the settings block of the design and the EPS
// writer's text), the file written safely, and the save and export dispatcher
// behind File > Save, Save As, the Save button and the exports.

#include <cstdint>
#include <string>

#include "framework/files.h"
#include "output/EPSModule.h"

namespace EPSModule {

// The document file: DOS EPS header, TIFF preview, then the PostScript text of
// myEPSHeader(pass, name, 1, ...). Each write goes to a temporary file and is put in
// place only when the whole file is written; false with a reason in *error.
bool myWriteDocument(const Drawing::Pass& pass, const fw::FolderItem& target, const std::string& name,
                     std::string* error = nullptr);
// The bytes of the document for `name` (header, preview, PostScript) of the
// symbol `pass` drew (the pass drawn last); "" after a failure. The settings
// block of the design is built first.
std::string myDocumentBytes(const Drawing::Pass& pass, const std::string& name);
// The same with the settings section given (a batch record's, of its own design).
std::string myDocumentBytes(const Drawing::Pass& pass, const std::string& name, const std::string& section);
// The settings section the writer puts into a document: the design's settings
// block (Module1.SaveList, built anew) and its closing checksum line.
std::string mySettingsSection();
// The section of a block built already.
std::string mySettingsSection(const std::string& block);

// The save and export dispatcher behind File > Save, Save As and the exports.
// What is written is the caller's argument and nothing else: an export dialog
// closed some other way than by its OK leaves nothing behind that could make
// the next Save write a picture under a ".eps" name. While the call runs,
// thePDF, theJPEG and theTIFF mirror `what` (the default names read them);
// it clears them, and Module1.SaveAsSelected, on its way out.
bool myEPSsave(int64_t kind, ExportKind what = ExportKind::EPS);
// True when the pictures and the PostScript buffers hold the symbol of the data
// now entered: the last verification and drawing pass drew it. Otherwise false,
// with what the verification says in *why. Saves and exports ask before they
// write: after a failed pass (or none since the data changed) the buffers still
// hold the symbol of earlier data, which no file may carry under this design.
bool mySymbolIsCurrent(std::string* why = nullptr);

}  // namespace EPSModule
