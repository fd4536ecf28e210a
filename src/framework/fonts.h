#pragma once
// The faces the program names and the free fonts that stand in for them.
//
// Resources/FaceMap.txt maps each face name the program uses ("Helvetica",
// "OCR-B", ...) to a font file shipped by Debian. Preview, bitmaps and the EPS
// glyph outlines all use those same files, so text measures the same everywhere.
// The table is TAB-separated, one face a line:
//     program name <TAB> family <TAB> style <TAB> font file <TAB> PostScript name
// A name may have several lines, one per style ("Regular", "Bold", "Italic",
// "Bold Italic"). Lines starting with "#" and empty lines are ignored.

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
    bool found = false;          // false: the name is not in the map (fallback given)
};

struct InstalledFont {
    std::string family;
    std::string style;
    std::string postScriptName;
    std::string file;
};

namespace fonts {

// The face map (read once from <bundle>/Resources/FaceMap.txt). Lines that do
// not have five fields are skipped and listed in mapProblems().
const std::vector<FaceInfo>& faceMap();
const std::vector<std::string>& mapProblems();

// The stand-in for a program face name (letter case ignored) in the style asked
// for: the row of that style when the map has one, else the name's regular row
// (bold/italic then synthesised). An unknown name gives the "Helvetica" stand-in
// with found = false.
FaceInfo resolve(const std::string& programName, bool bold = false, bool italic = false);
bool isMapped(const std::string& programName);

// The installed fonts as fontconfig lists them (family, style, PostScript name,
// file), one per face, in fontconfig's order. Read once.
const std::vector<InstalledFont>& installedFonts();
// The installed families, each once, in the order of installedFonts().
std::vector<std::string> installedFamilies();

}  // namespace fonts

// Registers every font file of the face map with the application's font database
// (once; later calls do nothing). Needs the application object. Returns the
// number of files registered; files that are missing are skipped.
int registerFaces();

}  // namespace fw
