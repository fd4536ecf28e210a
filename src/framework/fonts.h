#pragma once
// The faces the program names and the free fonts that stand in for them.
//
// Resources/FaceMap.txt maps each face name the program uses ("Helvetica",
// "OCR-B", ...) to a font file shipped by Debian. Preview, bitmaps and the EPS
// glyph outlines all use those same files, so text measures the same everywhere.
// The table is TAB-separated, one face a line:
//     program name <TAB> family <TAB> style <TAB> font file <TAB> PostScript name
// Style is the font file's own style name ("Regular", "Bold", "Oblique", "Book",
// "Bold Italic" ...); its words tell whether the face is bold and/or italic. A name
// may have several lines, one per face. Lines starting with "#" and empty lines are
// ignored.
//
// Text is drawn and measured from the glyph outlines of the resolved file itself
// (not through the system's font matching), so the file in the map is exactly the
// one used.

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

struct FaceInfo {
    std::string name;            // the program's face name as the map spells it
    std::string family;          // the stand-in family
    std::string style;           // "Regular", "Bold", "Italic", "Bold Italic", ...
    std::string file;            // absolute path of the font file
    std::string postScriptName;  // of the stand-in face
    bool bold = false;           // the style is bold / italic
    bool italic = false;
    bool synthBold = false;    // bold asked for but the face is not: emboldened
    bool synthItalic = false;  // italic asked for but the face is not: slanted
    bool found = false;        // false: the name is neither mapped nor installed (fallback given)
    bool ownFace = false;      // a face of the program's own, from its bundle (see InstalledFont)
};

struct InstalledFont {
    std::string family;  // for a mapped face: the program's face name
    std::string style;
    std::string fullName;  // display name ("Helvetica", "Helvetica Bold", "Times Roman")
    std::string postScriptName;
    std::string file;
    bool bold = false;
    bool italic = false;
    bool mapped = false;  // a face of the face map, listed under the program's name
    // A face the program ships in its bundle (a face map line whose file has no
    // folder): no other program, no printer and no PostScript interpreter has it.
    bool ownFace = false;
};

namespace fonts {

// The face map (read once from <bundle>/Resources/FaceMap.txt). Lines that do
// not have five fields are skipped and listed in mapProblems().
const std::vector<FaceInfo>& faceMap();
const std::vector<std::string>& mapProblems();

// The face for a program face name (letter case ignored) in the style asked for.
// The face map is asked first, then the installed fonts by family name. Of the
// faces of the name, the one with the bold/italic asked for; else the nearest one
// (italic kept before bold), the missing style then synthesised. A name that
// is neither is taken for an installed face's PostScript name. An unknown name
// gives the "Helvetica" stand-in with found = false.
FaceInfo resolve(const std::string& programName, bool bold = false, bool italic = false);
bool isMapped(const std::string& programName);

// The installed fonts: first the faces of the face map under the program's face
// names (in map order: so "Dellimar" or "Helvetica" are installed wherever the map's
// files are), then every scalable font fontconfig lists, sorted by family and
// style. Read once.
const std::vector<InstalledFont>& installedFonts();
// The installed families, each once, in the order of installedFonts().
const std::vector<std::string>& installedFamilies();
// Whether a style name ("Bold Oblique", "Demi", "Italic" ...) is bold / italic.
bool styleIsBold(const std::string& style);
bool styleIsItalic(const std::string& style);

// A face's glyphs, numbered as its file numbers them (0: none). The glyph the
// text engine draws for a character from the face's own file (never the
// last-resort face's); the glyph a PostScript interpreter shows for a glyph
// name, by the file's glyph names, or for a file that names none the glyph of
// the character `standsFor` the name stands for (as an interpreter maps such a
// file's names through its character map); and the file's own name of a glyph
// ("" when the file names none).
uint32_t glyphOfCharacter(const FaceInfo& face, char32_t c);
uint32_t glyphNamed(const FaceInfo& face, const std::string& name, char32_t standsFor);
std::string glyphName(const FaceInfo& face, uint32_t glyph);
// Whether two glyphs of a face draw alike: the same outline at the same advance
// (a no-break space and a space, a soft hyphen and a hyphen).
bool glyphsAlike(const FaceInfo& face, uint32_t a, uint32_t b);

}  // namespace fonts

// The framework's font list: the number of installed families and the family at
// a position counted from 0 ("" outside the list).
int64_t FontCount();
std::string Font(int64_t index);

// Registers every font file of the face map with the application's font database
// (once; later calls do nothing). Needs the application object. Returns the
// number of files registered; files that are missing are skipped.
int registerFaces();

}  // namespace fw
