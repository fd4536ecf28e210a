#pragma once
// The PostScript fragments of a symbol (PostScriptFragments.cpp): bar commands,
// the PostScript number form, light-margin indicator paths, the code-specific
// definitions and the bearer block. The makers write them into the drawn
// symbol's PostScript; the EPS writer (output/EPSModule.h, which includes this
// header) places them in the document. They keep their EPSModule names.
//
// Every routine returns its text; the caller places it. Line ends inside the
// returned text are CR (character 13), as in the documents.

#include <cstdint>
#include <string>
#include <vector>

namespace BarPatternModule {
struct Layout;
}
namespace HRCModule {
struct TextLayout;
}

namespace Drawing {
struct Pass;
}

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
//    puts its own "moveto" before it. Reads the pass's layout (lmiSize and
//    bbLeft) and design (magnification, code type), SettingsModule::theScale.
// ---------------------------------------------------------------------------
std::string myEPSlmi(const Drawing::Pass& pass, const std::string& side);

// ---------------------------------------------------------------------------
// 4. Code-specific definitions (EAN and UPC only, by the pass's code type; read
//    the alignment and HBT of the drawn pass's text layout, an HBT not yet set
//    being 0) and the bearer block of its layout, which always ends with "LM BT
//    moveto", the starting point of the bar commands.
// ---------------------------------------------------------------------------
std::string myEPScodespecific(const Drawing::Pass& pass);
std::string myEPSbearerbars(const BarPatternModule::Layout& layout, int64_t bearerType);

}  // namespace EPSModule
