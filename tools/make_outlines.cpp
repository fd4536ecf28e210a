// Writes the glyph-outline libraries of the program's own faces from the font
// files that stand in for them (Resources/FaceMap.txt), so the outlines in an
// EPS document are the same shapes the preview draws.
//
//     make_outlines <FaceMap.txt> <output folder>
//
// Record format, one record per character code, lines ending with CR:
//     Asc:<code>          the character's code point in decimal
//     <advance>           the glyph's advance width
//     x y m               path lines: move, line (L), curve (c), and f to fill
//     ...
//     f
// Coordinates are points for a 12-point glyph, origin on the baseline, y
// pointing down; the document's y points up, so the writer turns each glyph
// upright as it places it (EPSModule::myPSconvert with yDown).
//
// The symbol face's three special glyphs (codes 116, 143, 230) are not letters
// of any font: they are drawn here.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kSize = 12.0;  // points of the glyph size the coordinates are for

std::string num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);  // the tool runs in the C locale
    std::string s(buf);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0" || s.empty()) s = "0";
    return s;
}

struct Path {
    double scale = 1;  // font units -> points
    std::vector<std::string> lines;
    double cx = 0, cy = 0;  // current point in font units
    std::string pt(double x, double y) const { return num(x * scale) + " " + num(-y * scale); }
};

int moveTo(const FT_Vector* to, void* user) {
    auto* p = static_cast<Path*>(user);
    p->lines.push_back(p->pt(to->x, to->y) + " m");
    p->cx = to->x;
    p->cy = to->y;
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    auto* p = static_cast<Path*>(user);
    p->lines.push_back(p->pt(to->x, to->y) + " L");
    p->cx = to->x;
    p->cy = to->y;
    return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* p = static_cast<Path*>(user);
    p->lines.push_back(p->pt(c1->x, c1->y) + " " + p->pt(c2->x, c2->y) + " " + p->pt(to->x, to->y) + " c");
    p->cx = to->x;
    p->cy = to->y;
    return 0;
}
int conicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
    // A quadratic segment as the cubic of the same curve.
    auto* p = static_cast<Path*>(user);
    const double x1 = p->cx + 2.0 / 3.0 * (c->x - p->cx), y1 = p->cy + 2.0 / 3.0 * (c->y - p->cy);
    const double x2 = to->x + 2.0 / 3.0 * (c->x - to->x), y2 = to->y + 2.0 / 3.0 * (c->y - to->y);
    p->lines.push_back(p->pt(x1, y1) + " " + p->pt(x2, y2) + " " + p->pt(to->x, to->y) + " c");
    p->cx = to->x;
    p->cy = to->y;
    return 0;
}

struct Glyph {
    double advance = 0;
    std::vector<std::string> lines;
};

// The characters a library carries: printable ASCII, Latin-1, and the
// characters of code page 1252's upper half, where the face has them.
std::vector<unsigned long> characterSet() {
    std::vector<unsigned long> codes;
    for (unsigned long c = 32; c <= 126; ++c) codes.push_back(c);
    for (unsigned long c = 160; c <= 255; ++c) codes.push_back(c);
    for (unsigned long c : {338ul,  339ul,  352ul,  353ul,  376ul,  381ul,  382ul,  402ul,  710ul,
                            732ul,  8211ul, 8212ul, 8216ul, 8217ul, 8218ul, 8220ul, 8221ul, 8222ul,
                            8224ul, 8225ul, 8226ul, 8230ul, 8240ul, 8249ul, 8250ul, 8364ul, 8482ul})
        codes.push_back(c);
    return codes;
}

bool outlinesOf(FT_Library lib, const std::string& file, std::map<unsigned long, Glyph>& out, std::string& error) {
    FT_Face face = nullptr;
    if (FT_New_Face(lib, file.c_str(), 0, &face) != 0) {
        error = "cannot open the font file " + file;
        return false;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    const double scale = kSize / double(face->units_per_EM);
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    for (unsigned long code : characterSet()) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0) continue;
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
        if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) continue;
        Path path;
        path.scale = scale;
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &path);
        Glyph g;
        g.advance = face->glyph->advance.x * scale;
        g.lines = std::move(path.lines);
        if (!g.lines.empty()) g.lines.push_back("f");
        out[code] = std::move(g);
    }
    FT_Done_Face(face);
    return true;
}

// The symbol face's own glyphs, in points for 12 point, y down:
//   116  the right light-margin indicator ">"
//   143  the left light-margin indicator "<"
//   230  a solid square on the baseline
// The chevrons are the indicator of the bar symbols (6.236 units wide, 7.794
// high, arms 0.919 thick) at 1.1 points a unit, centred on the cap height's
// middle, with 0.6 points of side bearing.
void drawSymbols(std::map<unsigned long, Glyph>& glyphs) {
    const double u = 1.1, side = 0.6, mid = -4.3;
    const double pts[][2] = {{0, 0}, {6.236, -3.898}, {6.236, -2.979}, {1.471, -0.001}, {6.236, 2.977}, {6.236, 3.896}};
    auto chevron = [&](bool left) {
        Glyph g;
        g.advance = 6.236 * u + 2 * side;
        bool first = true;
        for (const auto& p : pts) {
            double x = left ? side + p[0] * u : side + (6.236 - p[0]) * u;
            double y = mid + p[1] * u;
            g.lines.push_back(num(x) + " " + num(y) + (first ? " m" : " L"));
            first = false;
        }
        g.lines.push_back("f");
        return g;
    };
    glyphs[116] = chevron(false);
    glyphs[143] = chevron(true);
    Glyph box;
    const double s = 7.0;
    box.advance = s + 2 * side;
    box.lines = {num(side) + " 0 m", num(side + s) + " 0 L", num(side + s) + " " + num(-s) + " L",
                 num(side) + " " + num(-s) + " L", "f"};
    glyphs[230] = box;
}

bool writeLibrary(const std::string& path, const std::string& title, const std::map<unsigned long, Glyph>& glyphs) {
    std::ostringstream s;
    s << "% " << title << "\r";
    s << "% Glyph outlines, points for 12 point, y down. Generated; do not edit.\r";
    for (const auto& [code, g] : glyphs) {
        s << "Asc:" << code << "\r" << num(g.advance) << "\r";
        for (const auto& l : g.lines) s << l << "\r";
    }
    const std::string tmp = path + ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f << s.str();
        if (!f.flush()) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

struct MapLine {
    std::string name, family, style, file, postScriptName;
};

std::vector<MapLine> readFaceMap(const std::string& path) {
    std::vector<MapLine> lines;
    std::ifstream f(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t p; (p = line.find('\t', start)) != std::string::npos; start = p + 1)
            fields.push_back(line.substr(start, p - start));
        fields.push_back(line.substr(start));
        if (fields.size() != 5) continue;
        lines.push_back({fields[0], fields[1], fields[2], fields[3], fields[4]});
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_outlines <FaceMap.txt> <output folder>\n";
        return 2;
    }
    const std::string mapPath = argv[1], outDir = argv[2];
    const auto map = readFaceMap(mapPath);

    struct Library {
        const char* file;
        const char* face;   // the program's face name in the face map
        const char* style;  // the face map's style of the face used
        bool symbols;       // the symbol face: add the drawn glyphs
    };
    const Library libraries[] = {
        {"WenlowBoldEPSLib.txt", "Wenlow-Bold", "Bold", false},
        {"WenlowCondensedEPSLib.txt", "Wenlow-Condensed", "Regular", false},
        {"VRX3SymbolsEPSLib.txt", "VRX3Symbols", "Book", true},
        {"VRX3SymbolsExpLib.txt", "VRX3Symbols", "Book", true},
        {"RovenaEPSLib.txt", "Rovena", "Regular", false},
        {"DellimarEPSLib.txt", "Dellimar", "Regular", false},
        {"TrevanorEPSLib.txt", "Trevanor", "Medium", false},
    };

    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        std::cerr << "make_outlines: FreeType did not start\n";
        return 1;
    }
    int status = 0;
    for (const auto& l : libraries) {
        const MapLine* line = nullptr;
        for (const auto& m : map)
            if (m.name == l.face && m.style == l.style) {
                line = &m;
                break;
            }
        if (!line) {
            std::cerr << "make_outlines: " << mapPath << " has no " << l.style << " face for \"" << l.face << "\"\n";
            status = 1;
            continue;
        }
        std::map<unsigned long, Glyph> glyphs;
        std::string error;
        if (!outlinesOf(lib, line->file, glyphs, error)) {
            std::cerr << "make_outlines: " << l.file << ": " << error << "\n";
            status = 1;
            continue;
        }
        if (l.symbols) drawSymbols(glyphs);
        const std::string title = std::string(l.face) + " from " + line->postScriptName;
        if (!writeLibrary(outDir + "/" + l.file, title, glyphs)) {
            std::cerr << "make_outlines: cannot write " << outDir << "/" << l.file << "\n";
            status = 1;
        }
    }
    FT_Done_FreeType(lib);
    return status;
}
