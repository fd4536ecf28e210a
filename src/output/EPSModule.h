#pragma once
// EPSModule: the PostScript of a document.
//
// Organised by topic (the symbol's own PostScript, which the makers produce
// while they draw, is the drawing pass's Drawing::SymbolPostScript):
//   2. bar commands and the PostScript number form          (EPSFragments.cpp)
//   3. light-margin indicator paths                          (EPSFragments.cpp)
//   4. code-specific definitions and the bearer block        (EPSFragments.cpp)
//   5. installed-font table and PostScript font names        (EPSFonts.cpp)
//   6. glyph outlines and hexadecimal strings                (EPSFontsOutlines.cpp)
//   7. glyph names                                           (EPSFontsNames.cpp)
// The EPS writer adds its own sections below these.
//
// Every routine that writes PostScript returns its text; the caller places it.
// Line ends inside the returned text are CR (character 13), as in the documents.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/files.h"
#include "render/SymbolPostScript.h"
#include "state/Array2D.h"

namespace EPSModule {

// ---------------------------------------------------------------------------
// 2. Bar commands. A bar pattern run is TAB-separated; field 1 (the label) is
//    never read, fields 2..n are the elements in drawing order. Each converter
//    turns one run into one line without a line end.
// ---------------------------------------------------------------------------

// Numbers in PostScript: every "," becomes "." (the formatting may follow a
// locale that writes a decimal comma).
std::string myEF(const std::string& text);
// "-#.000" / "-#.0000" formatting passed through myEF: the two number forms of
// the fragments.
std::string myPSnum3(double v);
std::string myPSnum4(double v);

// EAN, UPC, ISBN, ISSN and their add-ons: "3 L 2 D 1 L 1 D", "2 l L", "2 s D".
std::string myEPSCon(const std::string& pattern, bool barFirst);
// Code 128 and GS1-128: module counts 1 to 4.
std::string myEPSCon128(const std::string& pattern, bool barFirst);
// Code 39 and Codabar (each followed by " NL", the gap between characters) and
// ITF: "ND", "NL", "WD", "WL".
std::string myEPSCon39(const std::string& pattern);
std::string myEPSConITF(const std::string& pattern);
std::string myEPSConCodabar(const std::string& pattern);

// The pattern tables whose widths the converters know. A width text outside a
// converter's list is a damaged table: the converter refuses it (the guard
// reports it and the line comes back empty) instead of drawing the previous
// element's width again. The table loaders check a whole table once with
// myEPSCheckPatternTable, so a bad table shows up when it is read, not in a
// document.
enum class PatternKind { EAN, C128, C39, ITF, Codabar };
// Problems of a pattern table text (lines by CR, LF or CR LF; empty lines
// ignored; the closing "X" line, the narrow-bar width, is no pattern): one
// message per bad width, naming the line and the text. Empty when
// every element of every line is a width the converter knows.
std::vector<std::string> myEPSCheckPatternTable(const std::string& tableText, PatternKind kind);
// Whether one width text is known to the converter of the kind (case ignored).
bool myEPSKnownWidth(const std::string& width, PatternKind kind);

// ---------------------------------------------------------------------------
// 3. Light-margin indicator paths: "Left" ("<") or "Right" (">"), a closed path
//    of relative moves and lines painted by the prolog's "Mgf"; the caller
//    puts its own "moveto" before it. Reads HRCModule::theLMISize, Module1::mag,
//    BarPatternModule::theBBLeft, SettingsModule::theScale, Module1::CodeTypeName.
// ---------------------------------------------------------------------------
std::string myEPSlmi(const std::string& side);

// ---------------------------------------------------------------------------
// 4. Code-specific definitions (EAN and UPC only; may set
//    HRCModule::theHBTvalue to "0") and the bearer block, which always ends with
//    "LM BT moveto", the starting point of the bar commands.
// ---------------------------------------------------------------------------
std::string myEPScodespecific();
std::string myEPSbearerbars(int64_t bearerType);

// ---------------------------------------------------------------------------
// 5. Installed fonts. theATSlist (row, column), rows from 1, one per installed
//    face: 1 display name, 2 PostScript name, 3 family (display name without
//    style words), 4-12 "ON"/"OFF" of style groups 1 to 9.
//    theFontlist: column 1, the families of the font menus.
//    theFontStyles (row 0-7, column 0 label, 1 extra text 1, 2 extra text 2,
//    3 code text): 0 chosen style, 1-3 style names present, 4-7 PostScript names
//    of the plain, bold, italic and bold italic faces.
// ---------------------------------------------------------------------------
// The tables start small (rather than with room for 29,999 families, which is
// megabytes of empty cells in every process) and are sized by their fillers.
inline state::Array2D<std::string> theATSlist{0, 12};
inline state::Array2D<std::string> theFontlist{0, 2};
inline state::Array2D<std::string> theFontStyles{7, 3};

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
// 6. Glyph outlines. The libraries hold one record per character code:
//        Asc:<code>            the label, the code in decimal
//        <free text>           (the generator writes the glyph's advance)
//        <path lines>          "x y m", "x y L", "x1 y1 x2 y2 x3 y3 c", "f"
//    kind "Save": Wenlow-Bold, Wenlow-Condensed, VRX3Symbols, Rovena, Dellimar,
//    Trevanor; kind "Export": VRX3Symbols.
// ---------------------------------------------------------------------------
// The library text for a kind and a font name (case ignored), "" when none.
std::string myOutlineLibrary(const std::string& kind, const std::string& fontName);
// The glyph path of the first character of `character` (its code point; during
// an extra text HRCModule::myAsc's code), "" when there is no library or record.
std::string myPSextract(const std::string& character, const std::string& kind, const std::string& fontName);
// The same from a given library text (the tests give their own).
std::string myPSextractFrom(const std::string& library, int64_t code);
// Moves and scales a path: x words (1, 3, 5) become X + v * S, y words (2, 4, 6)
// Y + v * S; operators stay. Each output line is preceded by a CR.
std::string myPSconvert(const std::string& path, const std::string& x, const std::string& y,
                        const std::string& scale);
// "<4142>" for "AB": two upper-case hexadecimal digits per character.
std::string myStringToHex(const std::string& text);

// ---------------------------------------------------------------------------
// 7. Glyph names: "/A glyphshow" CR per character, from the correction table and
//    the glyph-name table read from "plrmCharSet.txt" (octal codes).
//    PSglyphNameArray (field 0-5, line): rows 1, 2 fields 1, 2; rows 3-5 the
//    octal fields 3-5 in decimal, or "-".
// ---------------------------------------------------------------------------
inline state::Array2D<std::string> PSglyphNameArray{5, 0};
bool myPSglyphNameArrayPopulate();
// The same from a given resource text (the tests give their own).
bool myPSglyphNameArrayPopulateFrom(const std::string& resourceText);
std::string myOcttoDec(const std::string& octal);
std::string myPSglypNameCorrect(int64_t code);
std::string myPSglyphName(int64_t code);
std::string myStringToName(const std::string& text);

// ---------------------------------------------------------------------------
// 8. The EPS writer (EPSWriter*.cpp, Export*.cpp): the document text, its
//    colours, font lists, names, date stamps and streams, and the save and
//    export dispatcher.
// ---------------------------------------------------------------------------
inline bool theEPSbgcNone = false;        // set by the colour comments of a document
inline bool theEPSwasSaved = false;       // outcome of the last save or export
inline bool theSymbologyPrefix = false;   // default names begin with the code-type stem

// The whole PostScript text of the document (kind 1) with the symbol `ps`, ""
// after a failure; also rebuilds the settings block and the preview and DOS
// header arrays (DosEps.h).
std::string myEPSHeader(const std::string& name, int64_t kind, const Drawing::SymbolPostScript& ps);
// The definitions block: named dimensions, the font line of the symbol's text
// (`ps.fonts`), colours, overprint.
std::string myEPSdefinitions(const Drawing::SymbolPostScript& ps);
// Selector 1 colour comments, 2 bar colour operators, 3 background operators.
std::string myEPScolors(int64_t barRow, int64_t bgRow, int64_t selector);
std::string myEPSoverprint();
// Font lists: mode 1 the header form, any other mode the CR list form.
std::string myRemoveDuplicates(const std::string& fontList, int64_t mode);
std::string myIncludeFonts(const std::string& fontList);
// A text as a PostScript string body: "\\", "(" and ")" escaped, control
// characters as octal escapes, so no text can end the string or the line.
std::string myPSStringBody(const std::string& text);
// Output file names.
std::string myNameLookUp(int64_t family, int64_t subType, int64_t mode);
bool myNameFilter(std::string& name, int64_t selector);
std::string myNameFix(const std::string& name, const std::string& extension);
// Date stamps of kinds 1 to 4 (other kinds ""), now or of a given date.
std::string myDateStamp(int64_t kind);
std::string myDateStampOf(const fw::Date& d, int64_t kind);
// Output streams; null instead of a failure.
std::unique_ptr<fw::BinaryStream> myTestWriteBinary(const fw::FolderItem& f, std::string* error = nullptr);
std::unique_ptr<fw::TextOutputStream> myTestWriteText(const fw::FolderItem& f);
// The save and export dispatcher behind File > Save, Save As and the exports.
// What is written is the caller's argument and nothing else: an export dialog
// closed some other way than by its OK leaves nothing behind that could make
// the next Save write a picture under a ".eps" name. While the call runs,
// APP.thePDF, theJPEG and theTIFF mirror `what` (the default names read them);
// it clears them, and Module1.SaveAsSelected, on its way out.
enum class ExportKind { EPS, PDF, JPEG, TIFF };
bool myEPSsave(int64_t kind, ExportKind what = ExportKind::EPS);
// True when the pictures and the PostScript buffers hold the symbol of the data
// now entered: the last verification and drawing pass drew it. Otherwise false,
// with what the verification says in *why. Saves and exports ask before they
// write: after a failed pass (or none since the data changed) the buffers still
// hold the symbol of earlier data, which no file may carry under this design.
bool mySymbolIsCurrent(std::string* why = nullptr);

}  // namespace EPSModule

