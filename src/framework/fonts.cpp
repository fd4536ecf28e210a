// Face map, installed fonts and the text engine.
//
// Text is laid out and drawn from the glyph outlines of the resolved font file
// (QRawFont), one glyph after another at its design advance, with no kerning and
// no hinting: that is how the EPS writer sets the same text from the same file, so
// preview, bitmaps and print agree to the glyph.

#include <QCoreApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPaintDevice>
#include <QRawFont>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "app.h"
#include "fonts.h"
#include "qt_access.h"
#include "stampcache.h"
#include "text.h"

namespace fw {

namespace {

// Glyph outlines are taken at this pixel size and scaled to the size asked for.
constexpr double kRefSize = 1000.0;
// Slant of a synthesised italic (x moves right by this much per unit of height).
constexpr double kSlant = 0.2;
// Stroke width of a synthesised bold, as a fraction of the size.
constexpr double kEmbolden = 0.03;

const char* kFallbackFamily = "Helvetica";
const char* kLastResortFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::filesystem::path resourcesDir() {
    // The bundle is $VRX_BUNDLE, else the folder above the executable's.
    if (const char* b = std::getenv("VRX_BUNDLE"); b && *b) return std::filesystem::path(b) / "Resources";
    if (QCoreApplication::instance()) {
        std::filesystem::path exe = QCoreApplication::applicationDirPath().toStdString();
        return exe.parent_path() / "Resources";
    }
    return std::filesystem::path("Resources");
}

std::string lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool hasWord(const std::string& style, std::initializer_list<const char*> words) {
    std::string s = lower(style);
    for (char& c : s)
        if (c == '-' || c == '_' || c == ',') c = ' ';
    std::istringstream in(s);
    std::string w;
    while (in >> w)
        for (const char* x : words)
            if (w == x) return true;
    return false;
}

struct MapState {
    bool loaded = false;
    std::vector<FaceInfo> rows;
    std::vector<std::string> problems;
};

MapState& mapState() {
    static MapState st;
    if (st.loaded) return st;
    st.loaded = true;
    auto path = resourcesDir() / "FaceMap.txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        st.problems.push_back("The face map \"" + path.string() + "\" could not be read.");
        return st;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    std::string all = buf.str();
    // CR LF, CR or LF line ends alike; a CR LF counts as one line.
    all = ReplaceAllB(all, "\r\n", "\n");
    std::replace(all.begin(), all.end(), '\r', '\n');
    int64_t lineNo = 0;
    for (const std::string& line : SplitB(all, "\n")) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        auto f = SplitB(line, "\t");
        if (f.size() != 5 || f.at(0).empty() || f.at(3).empty()) {
            st.problems.push_back("Face map line " + std::to_string(lineNo) + " does not have five fields: " + line);
            continue;
        }
        FaceInfo fi;
        fi.name = f.at(0);
        fi.family = f.at(1);
        fi.style = f.at(2);
        std::filesystem::path file = f.at(3);
        fi.ownFace = file.is_relative();
        if (file.is_relative()) file = resourcesDir() / file;
        fi.file = file.string();
        fi.postScriptName = f.at(4);
        fi.bold = fonts::styleIsBold(fi.style);
        fi.italic = fonts::styleIsItalic(fi.style);
        fi.found = true;
        st.rows.push_back(std::move(fi));
    }
    return st;
}

// The best of the candidate faces for the bold/italic asked for: the exact style,
// else one with the right slant, else the first.
template <typename Rows, typename Get>
const typename Rows::value_type* pick(const Rows& rows, Get matches, bool bold, bool italic) {
    const typename Rows::value_type* best = nullptr;
    int bestScore = -1;
    for (const auto& r : rows) {
        if (!matches(r)) continue;
        int score = (r.italic == italic ? 2 : 0) + (r.bold == bold ? 1 : 0);
        if (score > bestScore) {
            best = &r;
            bestScore = score;
        }
    }
    return best;
}

// The program's families whose regular face the platform lists under a style
// word, "Times Roman" and "Helvetica LT Std Roman", where it lists the regular
// faces of others by the bare family name. The font list looks for the regular
// face of these families by such a word (Book, Medium, Roman or Semibold) and
// passes over a face without one. OCR B Std and Myriad Pro call their regular
// face "Regular", a word the list takes for a plain face of another kind: listed
// so, OCR B Std would offer only its oblique face and Myriad Pro only its bold
// and italic ones. Their stand-ins, the upright regular faces of OCR B and
// Liberation Sans, are listed as Roman faces, the word for just such a face.
// Only the name listed changes: the face, its file and its PostScript name are
// the map's.
struct RegularFaceWord {
    const char* name;
    const char* word;
};
constexpr RegularFaceWord kRegularFaceWords[] = {
    {"Times", "Roman"}, {"Helvetica LT Std", "Roman"}, {"OCR B Std", "Roman"}, {"Myriad Pro", "Roman"}};

// The name a mapped regular face is listed by.
std::string regularFaceName(const std::string& programName) {
    for (const auto& w : kRegularFaceWords)
        if (eq(programName, w.name)) return programName + " " + w.word;
    return programName;
}

// ---- the text engine: one raw font per file, glyph outlines cached ----

struct Face {
    QRawFont raw;
    std::unordered_map<quint32, QPainterPath> glyphs;
    std::unordered_map<quint32, double> advances;
    // The face and glyph each character was found in (glyphFor).
    std::unordered_map<QString, std::pair<Face*, quint32>> found;
};

Face* loadFace(const std::string& file) {
    // Kept until the process ends and never destroyed: a raw font released after
    // Qt's own font statics are gone (at exit of a program whose application
    // object was made here) would crash the exit.
    static auto& cache = *new std::map<std::string, std::unique_ptr<Face>>();
    auto it = cache.find(file);
    if (it != cache.end()) return it->second.get();
    // A raw font needs the GUI application's font engine; without one no face is
    // loaded (text measures 0) and nothing is cached, so a later call can load it.
    if (!ensureGuiApplication()) return nullptr;
    auto face = std::make_unique<Face>();
    if (!file.empty() && std::filesystem::exists(file))
        face->raw = QRawFont(QString::fromStdString(file), kRefSize, QFont::PreferNoHinting);
    Face* p = face->raw.isValid() ? face.get() : nullptr;
    cache.emplace(file, std::move(face));
    return p;
}

Face* faceOrFallback(const FaceInfo& fi) {
    if (Face* f = loadFace(fi.file)) return f;
    return loadFace(kLastResortFile);
}

// Glyph index and face for one character; characters the face lacks come from the
// last-resort face when it has them.
std::pair<Face*, quint32> glyphOf(Face* face, const QString& ch);

// A face and its fallback do not change while the program runs: a character's
// glyph is looked for once a face.
std::pair<Face*, quint32> glyphFor(Face* face, const QString& ch) {
    if (const auto hit = face->found.find(ch); hit != face->found.end()) return hit->second;
    const auto glyph = glyphOf(face, ch);
    face->found.emplace(ch, glyph);
    return glyph;
}

std::pair<Face*, quint32> glyphOf(Face* face, const QString& ch) {
    auto idx = face->raw.glyphIndexesForString(ch);
    if (!idx.isEmpty() && idx.at(0) != 0) return {face, idx.at(0)};
    if (Face* fb = loadFace(kLastResortFile); fb && fb != face) {
        auto j = fb->raw.glyphIndexesForString(ch);
        if (!j.isEmpty() && j.at(0) != 0) return {fb, j.at(0)};
    }
    return {face, idx.isEmpty() ? 0u : idx.at(0)};
}

double advanceOf(Face* f, quint32 g) {
    auto it = f->advances.find(g);
    if (it != f->advances.end()) return it->second;
    QList<quint32> one{g};
    auto adv = f->raw.advancesForGlyphIndexes(one, QRawFont::UseDesignMetrics);
    double a = adv.isEmpty() ? 0.0 : adv.at(0).x();
    f->advances.emplace(g, a);
    return a;
}

const QPainterPath& pathOf(Face* f, quint32 g) {
    auto it = f->glyphs.find(g);
    if (it != f->glyphs.end()) return it->second;
    return f->glyphs.emplace(g, f->raw.pathForGlyph(g)).first->second;
}

// The characters of a text as Qt strings, one per code point (surrogate pairs kept).
std::vector<QString> characters(const std::string& text) {
    QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    std::vector<QString> out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i).isHighSurrogate() && i + 1 < s.size()) {
            out.push_back(s.mid(i, 2));
            ++i;
        } else {
            out.push_back(s.mid(i, 1));
        }
    }
    return out;
}

}  // namespace

bool fonts::styleIsBold(const std::string& style) {
    return hasWord(style, {"bold", "bd", "demi", "demibold", "semibold", "black", "heavy", "extrabold", "ultrabold",
                           "boldoblique", "bolditalic"});
}

bool fonts::styleIsItalic(const std::string& style) {
    return hasWord(style,
                   {"italic", "it", "oblique", "ob", "slanted", "boldoblique", "bolditalic", "mediumitalic", "bdita"});
}

const std::vector<FaceInfo>& fonts::faceMap() { return mapState().rows; }
const std::vector<std::string>& fonts::mapProblems() { return mapState().problems; }

bool fonts::isMapped(const std::string& programName) {
    for (const auto& r : faceMap())
        if (eq(r.name, programName)) return true;
    return false;
}

namespace {
FaceInfo resolveUncached(const std::string& programName, bool bold, bool italic);
}

FaceInfo fonts::resolve(const std::string& programName, bool bold, bool italic) {
    // Every text drawn asks for its face: remember the answers (the map and the
    // installed fonts do not change while the program runs).
    static std::unordered_map<std::string, FaceInfo> cache;
    // A text asks for the same face glyph after glyph: the last answer is at hand.
    struct Last {
        std::string name;
        bool bold = false, italic = false, set = false;
        FaceInfo face;
    };
    static Last last;
    if (last.set && last.bold == bold && last.italic == italic && last.name == programName) return last.face;
    std::string key = lower(programName) + (bold ? "\x01b" : "\x01") + (italic ? "i" : "");
    auto it = cache.find(key);
    FaceInfo f;
    if (it != cache.end()) {
        f = it->second;
    } else {
        f = resolveUncached(programName, bold, italic);
        if (cache.size() > 4096) cache.clear();
        cache.emplace(key, f);
    }
    last = Last{programName, bold, italic, true, f};
    return f;
}

namespace {
// An installed face of the family `name` in the style asked for; else the
// face whose PostScript name is `name`: the face a document names, where its
// family's name would pick another face of the family.
const InstalledFont* installedFace(const std::string& name, bool bold, bool italic) {
    using namespace fonts;
    if (auto* face = pick(
            installedFonts(), [&](const InstalledFont& f) { return !f.mapped && eq(f.family, name); }, bold, italic))
        return face;
    return pick(
        installedFonts(), [&](const InstalledFont& f) { return eq(f.postScriptName, name); }, bold, italic);
}

FaceInfo resolveUncached(const std::string& programName, bool bold, bool italic) {
    using namespace fonts;
    FaceInfo out;
    if (auto* r = pick(
            faceMap(), [&](const FaceInfo& f) { return eq(f.name, programName); }, bold, italic)) {
        out = *r;
    } else if (auto* inst = installedFace(programName, bold, italic)) {
        out.name = programName;
        out.family = inst->family;
        out.style = inst->style;
        out.file = inst->file;
        out.postScriptName = inst->postScriptName;
        out.bold = inst->bold;
        out.italic = inst->italic;
        out.found = true;
    } else if (!eq(programName, kFallbackFamily)) {
        out = resolve(kFallbackFamily, bold, italic);
        out.found = false;
        return out;
    } else {
        out.name = programName;
        out.family = "DejaVu Sans";
        out.style = "Book";
        out.file = kLastResortFile;
        out.postScriptName = "DejaVuSans";
        out.found = false;
    }
    out.synthBold = bold && !out.bold;
    out.synthItalic = italic && !out.italic;
    return out;
}
}  // namespace

const std::vector<InstalledFont>& fonts::installedFonts() {
    static std::vector<InstalledFont> list;
    static bool done = false;
    if (done) return list;
    done = true;
    for (const auto& r : faceMap()) {
        InstalledFont f;
        f.family = r.name;
        f.style = r.style;
        f.bold = r.bold;
        f.italic = r.italic;
        // "Wenlow-Bold" and "Arial Bold" already say their style.
        bool plain = !r.bold && !r.italic;
        bool named = (r.bold && !r.italic && styleIsBold(r.name) && !styleIsItalic(r.name));
        f.fullName = plain ? regularFaceName(r.name) : named ? r.name : r.name + " " + r.style;
        f.postScriptName = r.postScriptName;
        f.file = r.file;
        f.mapped = true;
        f.ownFace = r.ownFace;
        if (std::filesystem::exists(f.file)) list.push_back(std::move(f));
    }
    std::vector<InstalledFont> sys;
    if (FcInit()) {
        FcPattern* pat = FcPatternCreate();
        FcPatternAddBool(pat, FC_OUTLINE, FcTrue);
        FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_POSTSCRIPT_NAME, FC_FILE,
                                           static_cast<char*>(nullptr));
        FcFontSet* fs = FcFontList(nullptr, pat, os);
        auto get = [](FcPattern* p, const char* key) {
            FcChar8* v = nullptr;
            return FcPatternGetString(p, key, 0, &v) == FcResultMatch && v ? std::string(reinterpret_cast<char*>(v))
                                                                           : std::string();
        };
        for (int i = 0; fs && i < fs->nfont; ++i) {
            FcPattern* p = fs->fonts[i];
            InstalledFont f;
            f.family = get(p, FC_FAMILY);
            f.style = get(p, FC_STYLE);
            f.fullName = get(p, FC_FULLNAME);
            f.postScriptName = get(p, FC_POSTSCRIPT_NAME);
            f.file = get(p, FC_FILE);
            if (f.family.empty() || f.file.empty()) continue;
            if (f.fullName.empty()) f.fullName = f.family + " " + f.style;
            f.bold = styleIsBold(f.style);
            f.italic = styleIsItalic(f.style);
            sys.push_back(std::move(f));
        }
        if (fs) FcFontSetDestroy(fs);
        FcObjectSetDestroy(os);
        FcPatternDestroy(pat);
    }
    std::stable_sort(sys.begin(), sys.end(), [](const InstalledFont& a, const InstalledFont& b) {
        auto ka = std::make_tuple(lower(a.family), a.bold, a.italic, lower(a.style), a.file);
        auto kb = std::make_tuple(lower(b.family), b.bold, b.italic, lower(b.style), b.file);
        return ka < kb;
    });
    for (auto& f : sys) list.push_back(std::move(f));
    return list;
}

const std::vector<std::string>& fonts::installedFamilies() {
    static std::vector<std::string> fams;
    static bool done = false;
    if (done) return fams;
    done = true;
    for (const auto& f : installedFonts()) {
        bool seen = false;
        for (const auto& x : fams)
            if (eq(x, f.family)) {
                seen = true;
                break;
            }
        if (!seen) fams.push_back(f.family);
    }
    return fams;
}

namespace {

// The file's names of its glyphs, as a PostScript interpreter reads them:
// FreeType keeps the face open for the run (a document names a handful of
// faces), the names asked for are remembered.
struct NamedFace {
    FT_Face face = nullptr;
    std::unordered_map<std::string, uint32_t> byName;
};

NamedFace* namedFace(const std::string& file) {
    static FT_Library library = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    static auto& cache = *new std::map<std::string, NamedFace>();
    auto it = cache.find(file);
    if (it == cache.end()) {
        NamedFace named;
        if (library == nullptr || file.empty() || FT_New_Face(library, file.c_str(), 0, &named.face) != 0)
            named.face = nullptr;
        it = cache.emplace(file, std::move(named)).first;
    }
    return it->second.face ? &it->second : nullptr;
}

// The file the text engine draws a face from: its own, or the last-resort face
// where its own does not load.
std::string drawnFile(const FaceInfo& fi) {
    if (loadFace(fi.file)) return fi.file;
    return kLastResortFile;
}

}  // namespace

uint32_t fonts::glyphOfCharacter(const FaceInfo& fi, char32_t c) {
    Face* f = faceOrFallback(fi);
    if (!f || c == 0) return 0;
    char32_t one[1] = {c};
    const auto idx = f->raw.glyphIndexesForString(QString::fromUcs4(one, 1));
    return idx.isEmpty() ? 0u : idx.at(0);
}

uint32_t fonts::glyphNamed(const FaceInfo& fi, const std::string& name, char32_t standsFor) {
    NamedFace* f = namedFace(drawnFile(fi));
    if (!f || name.empty()) return 0;
    if (!FT_HAS_GLYPH_NAMES(f->face)) return glyphOfCharacter(fi, standsFor);
    auto it = f->byName.find(name);
    if (it == f->byName.end()) {
        const FT_UInt g = FT_Get_Name_Index(f->face, name.c_str());
        it = f->byName.emplace(name, uint32_t(g)).first;
    }
    return it->second;
}

std::string fonts::glyphName(const FaceInfo& fi, uint32_t glyph) {
    NamedFace* f = namedFace(drawnFile(fi));
    if (!f || glyph == 0 || !FT_HAS_GLYPH_NAMES(f->face)) return std::string();
    char buf[128] = {};
    if (FT_Get_Glyph_Name(f->face, glyph, buf, sizeof buf) != 0) return std::string();
    return std::string(buf);
}

bool fonts::glyphsAlike(const FaceInfo& fi, uint32_t a, uint32_t b) {
    if (a == b) return true;
    Face* f = faceOrFallback(fi);
    if (!f || a == 0 || b == 0) return false;
    return advanceOf(f, a) == advanceOf(f, b) && pathOf(f, a) == pathOf(f, b);
}

int64_t FontCount() { return int64_t(fonts::installedFamilies().size()); }

std::string Font(int64_t index) {
    const auto& f = fonts::installedFamilies();
    return index >= 0 && index < int64_t(f.size()) ? f.at(size_t(index)) : std::string();
}

namespace {

// The face-map files handed to the application's font database so far, and how
// many of them it took. A widget's face registers only its own family's files:
// reading every mapped file at launch (dozens of them) cost the start more than
// drawing the first symbol.
struct Registered {
    std::vector<std::string> tried;
    int taken = 0;
};

Registered& registered() {
    static Registered r;
    return r;
}

// Registers the face-map files of `family` ("" for every family) not yet registered.
void registerFiles(const std::string& family) {
    if (!QCoreApplication::instance()) return;
    Registered& reg = registered();
    for (const auto& r : fonts::faceMap()) {
        if (!family.empty() && r.family != family) continue;
        if (std::find(reg.tried.begin(), reg.tried.end(), r.file) != reg.tried.end()) continue;
        if (!std::filesystem::exists(r.file)) continue;
        reg.tried.push_back(r.file);
        if (QFontDatabase::addApplicationFont(QString::fromStdString(r.file)) >= 0) ++reg.taken;
    }
}

}  // namespace

int registerFaces() {
    if (!QCoreApplication::instance()) return 0;
    registerFiles("");
    return registered().taken;
}

QFont qfontFor(const std::string& faceName, double pointSize, bool bold, bool italic) {
    FaceInfo fi = fonts::resolve(faceName, bold, italic);
    registerFiles(fi.family);
    QFont f(QString::fromStdString(fi.family));
    // The style name picks the mapped face; weight and slant say the same for
    // the matcher and let it synthesise what the face lacks.
    if (!fi.synthBold && !fi.synthItalic && !fi.style.empty()) f.setStyleName(QString::fromStdString(fi.style));
    f.setBold(bold || fi.bold);
    f.setItalic(italic || fi.italic);
    if (pointSize > 0) f.setPointSizeF(pointSize);
    return f;
}

// ---- text engine ----

text::Metrics text::metrics(const FaceInfo& fi, double size) {
    Metrics m;
    Face* f = faceOrFallback(fi);
    if (!f) return m;
    double k = size / kRefSize;
    m.ascent = f->raw.ascent() * k;
    m.descent = f->raw.descent() * k;
    m.leading = f->raw.leading() * k;
    return m;
}

double text::width(const FaceInfo& fi, double size, const std::string& s) {
    Face* f = faceOrFallback(fi);
    if (!f || s.empty()) return 0;
    double w = 0;
    for (const QString& ch : characters(s)) {
        auto [face, g] = glyphFor(f, ch);
        w += advanceOf(face, g);
    }
    double k = size / kRefSize;
    // A synthesised bold is as wide as its stroke makes it.
    return w * k + (fi.synthBold ? kEmbolden * size : 0.0);
}

namespace {

text::Outline outlineOf(const FaceInfo& fi, double size, const std::string& s, bool underline) {
    text::Outline o;
    Face* f = faceOrFallback(fi);
    if (!f) return o;
    double pen = 0;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const QString& ch : characters(s)) {
        auto [face, g] = glyphFor(f, ch);
        const QPainterPath& gp = pathOf(face, g);
        if (!gp.isEmpty()) path.addPath(gp.translated(pen, 0));
        pen += advanceOf(face, g);
    }
    if (underline && pen > 0) {
        double pos = f->raw.underlinePosition();
        double thick = std::max(f->raw.lineThickness(), kRefSize / 20.0);
        path.addRect(QRectF(0, pos, pen, thick));
    }
    double k = size / kRefSize;
    QTransform t;
    if (fi.synthItalic)
        t = QTransform(k, 0, -kSlant * k, k, 0, 0);  // x' = k*x - slant*k*y
    else
        t = QTransform::fromScale(k, k);
    o.path = t.map(path);
    o.path.setFillRule(Qt::WindingFill);
    o.advance = pen * k + (fi.synthBold ? kEmbolden * size : 0.0);
    if (fi.synthBold) {
        o.embolden = kEmbolden * size;
        o.path.translate(o.embolden / 2, 0);
    }
    return o;
}

// The outline of a text as it was last worked out. A text shape is laid out
// for its box and again to be drawn, into the picture at one size and into
// the display's copy of its group at another: each time the same outline of
// the same characters in the same face and size. What the outline is made
// from is its key; the path is shared, not copied.
struct OutlineMemo {
    std::string file, text;
    double size = 0;
    bool underline = false, synthBold = false, synthItalic = false, used = false;
    text::Outline outline;
};

text::Outline* rememberedOutline(const FaceInfo& fi, double size, const std::string& s, bool underline,
                                 OutlineMemo*& slot) {
    static thread_local std::array<OutlineMemo, 64> memo;
    size_t h = std::hash<std::string>()(s);
    hashMix(h, std::hash<std::string>()(fi.file));
    hashMix(h, std::hash<double>()(size));
    hashMix(h, size_t(underline) | size_t(fi.synthBold) << 1 | size_t(fi.synthItalic) << 2);
    slot = &memo[h % memo.size()];
    if (slot->used && std::bit_cast<uint64_t>(slot->size) == std::bit_cast<uint64_t>(size) &&
        slot->underline == underline && slot->synthBold == fi.synthBold && slot->synthItalic == fi.synthItalic &&
        slot->text == s && slot->file == fi.file)
        return &slot->outline;
    return nullptr;
}

}  // namespace

text::Outline text::outline(const FaceInfo& fi, double size, const std::string& s, bool underline) {
    OutlineMemo* slot = nullptr;
    if (const Outline* known = rememberedOutline(fi, size, s, underline, slot)) return *known;
    Outline o = outlineOf(fi, size, s, underline);
    *slot = OutlineMemo{fi.file, s, size, underline, fi.synthBold, fi.synthItalic, true, o};
    return o;
}

void text::paint(QPainter& painter, const Outline& o, const QColor& color) {
    if (o.path.isEmpty()) return;
    auto fill = [&] {
        painter.fillPath(o.path, color);
        if (o.embolden > 0) {
            QPen pen(color, o.embolden, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
            painter.strokePath(o.path, pen);
        }
    };
    // A smoothed glyph comes out of Qt's rasteriser in batches of spans, and
    // a batch of about a hundred Qt hands to its pooled threads, waking them
    // for every character of every drawing. Clipped to tiles of five rows of
    // sixteen pixels (eighty spans at most, a span to a pixel), the glyph is
    // filled on this thread; each pixel's cover is still worked out from the
    // whole outline, so the bytes are the same.
    constexpr int kRows = 5, kColumns = 16;
    const double grow = o.embolden / 2 + 2;
    const QRectF reach = painter.worldTransform().mapRect(o.path.boundingRect()).adjusted(-grow, -grow, grow, grow);
    // Opaque pictures (the text drawn over opaque rows) Qt fills on this
    // thread.
    const bool opaque = painter.device() != nullptr && painter.device()->devType() == QInternal::Image &&
                        static_cast<const QImage*>(painter.device())->format() == QImage::Format_RGB32;
    if (opaque || !painter.testRenderHint(QPainter::Antialiasing) || painter.hasClipping() || !reach.isValid() ||
        (reach.height() <= kRows && reach.width() <= kColumns) || reach.height() > 1.0e5 || reach.width() > 1.0e5) {
        fill();
        return;
    }
    const QRect box(QPoint(int(std::floor(reach.left())), int(std::floor(reach.top()))),
                    QPoint(int(std::ceil(reach.right())), int(std::ceil(reach.bottom()))));
    const QTransform world = painter.worldTransform();
    for (int y = box.top(); y <= box.bottom(); y += kRows) {
        for (int x = box.left(); x <= box.right(); x += kColumns) {
            painter.save();
            painter.resetTransform();
            painter.setClipRect(
                QRect(x, y, std::min(kColumns, box.right() + 1 - x), std::min(kRows, box.bottom() + 1 - y)));
            painter.setWorldTransform(world);
            fill();
            painter.restore();
        }
    }
}

}  // namespace fw
