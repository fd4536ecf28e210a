#pragma once
// EPSModule: the PostScript of a document.
//
// Organised by topic (the symbol's own PostScript, which the makers produce
// while they draw, is the drawing pass's Drawing::SymbolPostScript):
//   2. bar commands and the PostScript number form   (render/PostScriptFragments.h)
//   3. light-margin indicator paths                   (render/PostScriptFragments.h)
//   4. code-specific definitions and the bearer block (render/PostScriptFragments.h)
//   5. installed-font table and PostScript font names (EPSFonts.cpp)
//   6. glyph outlines and hexadecimal strings         (render/PostScriptGlyphPaths.h)
//   7. glyph names                                    (render/PostScriptGlyphNames.h,
//      the table of them read at start-up             state/PostScriptGlyphTable.h)
// Sections 2, 3, 4, 6 and 7 format the symbol's own PostScript, which the makers
// in render/ write, so they live there and keep their EPSModule names.
// The EPS writer adds its own sections below these.
//
// Every routine that writes PostScript returns its text; the caller places it.
// Line ends inside the returned text are CR (character 13), as in the documents.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/files.h"
#include "output/DosEps.h"
#include "render/PostScriptFragments.h"
#include "render/PostScriptGlyphNames.h"
#include "render/PostScriptGlyphPaths.h"
#include "render/SymbolPostScript.h"
#include "state/Array2D.h"
#include "state/FontTables.h"
#include "state/PostScriptGlyphTable.h"

namespace Drawing {
struct Pass;
struct PassDesign;
}  // namespace Drawing

namespace EPSModule {

// ---------------------------------------------------------------------------
// 5. Installed fonts: the tables (theATSlist, theFontlist, theFontStyles) are
//    in state/FontTables.h; their fillers and the look-up are here.
// ---------------------------------------------------------------------------

// Fills theATSlist from the installed faces (the face map's faces first, under
// the program's names, then every face fontconfig lists). Once, at start-up.
void myFontParser();
// The same from a given face list (the tests give their own).
struct FontFace {
    std::string displayName;
    std::string postScriptName;
};
void myFontParserFrom(const std::vector<FontFace>& faces);
// The PostScript name of a font of the framework's font list
// (SettingsModule::theFontArray column 1 -> its theATSlist row), or the name
// itself when the list does not carry it.
std::string myFontLookup(const std::string& name);

// ---------------------------------------------------------------------------
// 8. The EPS writer (EPSWriter*.cpp, Export*.cpp): the document text, its
//    colours, font lists, names, date stamps and streams, and the save and
//    export dispatcher.
// ---------------------------------------------------------------------------
inline bool theEPSwasSaved = false;  // outcome of the last save or export

// The document (kind 1) with the symbol `ps` and the settings section
// `settings` (the settings block and its closing checksum line, as
// mySettingsSection builds it): its PostScript text, the preview of the pass's
// picture and the DOS EPS header for both (DosEps.h); an empty document after
// a failure. The bounding box and the definitions are those of `pass`, the
// pass that drew `ps` (the pass drawn last).
EPSDocument myEPSHeader(const Drawing::Pass& pass, const std::string& name, int64_t kind,
                        const Drawing::SymbolPostScript& ps, const std::string& settings);
// The definitions block: named dimensions (the layout and the text alignment of
// `pass`), the font line of the symbol's text (`ps.fonts`, when the pass set
// fonts by name), colours (the background's and its rectangle, unless the
// background is None, then the bars'), overprint.
std::string myEPSdefinitions(const Drawing::Pass& pass, const Drawing::SymbolPostScript& ps);
// Selector 1 colour comments, 2 bar colour operators, 3 background operators,
// of the rows of the colour table `cmyk` (the pass's).
std::string myEPScolors(const state::Array2D<std::string>& cmyk, int64_t barRow, int64_t bgRow, int64_t selector);
// The overprint or the grip of the design the pass drew.
std::string myEPSoverprint(const Drawing::PassDesign& design);
// Font lists: mode 1 the header form, any other mode the CR list form.
std::string myRemoveDuplicates(const std::string& fontList, int64_t mode);
std::string myIncludeFonts(const std::string& fontList);
// A text as a PostScript string body: "\\", "(" and ")" escaped, control
// characters as octal escapes, so no text can end the string or the line.
std::string myPSStringBody(const std::string& text);
// How documents are named (the program's settings, Module1.ShortNames and
// Module1.RemoveAddon): without the symbology's stem in front, and with the code
// type's name in place of the stem.
struct Naming {
    bool shortNames = false;
    bool removeAddon = false;
};
// Output file names: the document of `pass` (the pass drawn last), or in a batch
// run the record's.
std::string myNameLookUp(const Drawing::Pass& pass, int64_t family, int64_t subType, int64_t mode,
                         const Naming& naming);
bool myNameFilter(std::string& name, int64_t selector);
std::string myNameFix(const std::string& name, const std::string& extension);
// Date stamps of kinds 1 to 4 (other kinds ""), now or of a given date.
std::string myDateStamp(int64_t kind);
std::string myDateStampOf(const fw::Date& d, int64_t kind);
// Output streams; null instead of a failure.
std::unique_ptr<fw::BinaryStream> myTestWriteBinary(const fw::FolderItem& f, std::string* error = nullptr);
std::unique_ptr<fw::TextOutputStream> myTestWriteText(const fw::FolderItem& f);
// What a save writes: the document or one of the exports. The save and export
// dispatcher (myEPSsave, document/SaveDocument.h) is told it by its caller;
// while it runs, thePDF, theJPEG and theTIFF mirror it (the default names read
// them).
enum class ExportKind { EPS, PDF, JPEG, TIFF };
inline bool thePDF = false;  // the save in progress is a PDF export
inline bool theJPEG = false;
inline bool theTIFF = false;

}  // namespace EPSModule
