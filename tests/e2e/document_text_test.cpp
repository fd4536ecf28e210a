// The text a document sets in a font prints as the text its preview shows: for
// every code-table row, with data made of the printable characters the row
// takes, in the row's own faces and in faces of the text palette's menus
// picked at random (the code font, the label's, both extra texts'), the text
// Ghostscript extracts from the document (its txtwrite device) holds the
// characters of the text the preview draws, and Ghostscript finds every face
// the document names under that name, standing in for none. An apostrophe or
// a grave accent in a font left in its own encoding printed as a curly quote,
// and a face of the program's own printed as Courier, while the preview and
// the exports showed what was typed.
//
// Seeded: VRX_TEXT_SEED gives another seed (a failure names its seed). The
// rows run in pieces so the pieces share the cores; Ghostscript reads each
// piece's documents in one run.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "framework/fonts.h"
#include "framework/shapes.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "render/Pass.h"
#include "scripting/AEModule.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "support/row_data.h"
#include "support/started_program.h"
#include "ui/WindowThree.h"

namespace {

// Data made of the printable characters that rows take, tried on every row:
// each that a row draws is a document of its own. Code 128 and Full ASCII
// take the first four (printable ASCII, 24 characters at most, as Full ASCII
// takes 30), Code 39 the next two, Codabar the one after them, the element
// strings of DataBar Expanded and the 2-D codes the rest.
const char* const kCoverage[] = {
    " !\"#$%&'()*+,-./01234567",
    "89:;<=>?@ABCDEFGHIJKLMNO",
    "PQRSTUVWXYZ[\\]^_`abcdefg",
    "hijklmnopqrstuvwxyz{|}~",
    "0123456789ABCDEFGHIJK",
    "LMNOPQRSTUVWXYZ-. $/+%",
    "A0123456789-$:/.+B",
    "(10)!%&'*+,-./:;<=>?_",
    "(21)ABCDEFGHIJKLMnopqrst",
    "(01)09501101530003(10)!%&'*+,-./:;<=>?_",
    "(01)09501101530003(21)ABCDEFGHIJKLMnopqrst",
};

// Extra texts with the characters a font's own encoding names otherwise.
const char* const kExtraText1 = "Lot 'A'";
const char* const kExtraText2 = "`B` 12";

unsigned envNumber(const char* name, unsigned fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? unsigned(std::strtoul(v, nullptr, 10)) : fallback;
}

struct Document {
    std::string path;
    std::string what;      // the row, data and faces, for the messages
    std::string expected;  // the characters the preview's text shapes show
};

// The characters of a text without its blanks, in order.
std::string withoutBlanks(const std::string& text) {
    std::string out;
    for (char32_t c : fw::ToCodePoints(text))
        if (c > 32 && c != 0xA0) out += fw::Chr(int64_t(c));
    return out;
}

// The same characters in a fixed order: Ghostscript lists a page's text by
// its place on the page, line by line, which need not be the order in which
// the pieces were drawn.
std::string sortedCharacters(const std::string& text) {
    std::vector<char32_t> cps = fw::ToCodePoints(withoutBlanks(text));
    std::sort(cps.begin(), cps.end());
    std::string out;
    for (char32_t c : cps) out += fw::Chr(int64_t(c));
    return out;
}

void collectText(const std::shared_ptr<fw::Group2D>& group, std::string& out) {
    if (!group) return;
    for (const fw::Object2DPtr& item : group->Items()) {
        if (auto sub = std::dynamic_pointer_cast<fw::Group2D>(item)) {
            collectText(sub, out);
        } else if (auto s = std::dynamic_pointer_cast<fw::StringShape>(item)) {
            out += s->Text;
        }
    }
}

// The text the drawing's text shapes show (the preview's characters, one
// shape each), from the groups the exports draw: a 2-D family's own grid, or
// the symbol's and the add-on's.
std::string shownText() {
    const Drawing::Pass& pass = Drawing::drawnPass();
    std::string out;
    const family::Row* row = family::rowOf(Module1::CodeTypeNumber);
    switch (row == nullptr ? family::Grid::None : row->grid) {
        case family::Grid::QR:
            collectText(pass.qr.lmiGrid_qr, out);
            break;
        case family::Grid::DataBar:
            collectText(pass.dataBar.lmiGrid_rss, out);
            break;
        case family::Grid::DataMatrix:
            collectText(pass.dataMatrix.lmiGrid_dm, out);
            break;
        case family::Grid::None:
            collectText(pass.vector.grp_v, out);
            if (Module1::AddonMinChars > 0) collectText(pass.vector.Agrp_v, out);
            break;
    }
    return out;
}

// What Ghostscript makes of a piece's documents: the text of each (in order)
// and what it said as it looked for the faces they name.
struct Extraction {
    std::vector<std::string> texts;
    std::string said;
    std::string error;
};

Extraction extractTexts(const std::vector<Document>& docs, const std::string& dir) {
    Extraction out;
    QByteArray program = "%!PS\n";
    for (size_t i = 0; i < docs.size(); ++i) {
        QByteArray body;
        std::string error;
        if (!vrxtest::readPostScript(docs[i].path, body, &error)) {
            out.error = error;
            return out;
        }
        // A line before each document: what Ghostscript says about the faces
        // of a document comes after its own line.
        program += "(\\n%%VRXDOC " + QByteArray::number(qulonglong(i)) + "\\n) print flush\nsave\n" + body +
                   "\nrestore showpage\n";
    }
    const QString ps = QString::fromStdString(dir + "/all.ps");
    QFile f(ps);
    if (!f.open(QIODevice::WriteOnly) || f.write(program) != program.size()) {
        out.error = "cannot write " + ps.toStdString();
        return out;
    }
    f.close();
    const QString gs = QStandardPaths::findExecutable("gs");
    if (gs.isEmpty()) {
        out.error = "Ghostscript (gs) is not installed: run scripts/setup";
        return out;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(gs, {"-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite",
                 "-sOutputFile=" + QString::fromStdString(dir) + "/page%d.txt", ps});
    if (!p.waitForFinished(600000)) {
        p.kill();
        p.waitForFinished();
        out.error = "Ghostscript did not finish";
        return out;
    }
    out.said = p.readAll().toStdString();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        out.error = "Ghostscript failed (exit " + std::to_string(p.exitCode()) + "): " + out.said.substr(0, 2000);
        return out;
    }
    for (size_t i = 0; i < docs.size(); ++i) {
        QFile page(QString::fromStdString(dir + "/page" + std::to_string(i + 1) + ".txt"));
        out.texts.push_back(page.open(QIODevice::ReadOnly) ? page.readAll().toStdString() : std::string());
    }
    return out;
}

// The faces a document asks for by name.
std::set<std::string> facesNamed(const std::string& path) {
    QByteArray body;
    std::set<std::string> names;
    if (!vrxtest::readPostScript(path, body)) return names;
    static const QRegularExpression findfont("/([^\\s/\\[\\]{}()<>]+) findfont");
    for (auto it = findfont.globalMatch(QString::fromLatin1(body)); it.hasNext();)
        names.insert(it.next().captured(1).toStdString());
    return names;
}

// Ghostscript's words about the faces, per document: a face it stands in for
// another ("Substituting font Courier for Quellby"), a face not found, or one
// loaded under a name no document asked for.
std::vector<std::string> faceProblems(const std::vector<Document>& docs, const std::string& said) {
    std::vector<std::string> problems;
    std::vector<std::set<std::string>> named;
    for (const Document& d : docs) named.push_back(facesNamed(d.path));
    static const QRegularExpression marker("^%%VRXDOC (\\d+)$");
    static const QRegularExpression loading("^Loading (\\S+) font from ");
    int64_t doc = -1;
    for (const std::string& line : fw::SplitB(fw::ReplaceAllB(said, "\r", "\n"), "\n")) {
        const QString l = QString::fromStdString(line);
        if (const auto m = marker.match(l); m.hasMatch()) {
            doc = m.captured(1).toLongLong();
            continue;
        }
        const std::string where = doc >= 0 && doc < int64_t(docs.size()) ? docs.at(size_t(doc)).what : "before all";
        if (l.contains("Substituting") || l.contains("Didn't find") || l.contains("not found")) {
            problems.push_back(where + ": " + line);
        } else if (const auto m = loading.match(l); m.hasMatch() && doc >= 0) {
            // A face is loaded once a run: by the first document that names it.
            const std::string face = m.captured(1).toStdString();
            if (!named.at(size_t(doc)).count(face)) problems.push_back(where + ": " + line);
        }
    }
    return problems;
}

// The glyph names of the printable ASCII characters, from 32 (space) to 126,
// as the standard encoding has them; "-" at its quotes, 39 and 96.
const char* const kAsciiNames =
    "space exclam quotedbl numbersign dollar percent ampersand - parenleft parenright asterisk plus comma hyphen "
    "period slash zero one two three four five six seven eight nine colon semicolon less equal greater question at "
    "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z bracketleft backslash bracketright asciicircum underscore - "
    "a b c d e f g h i j k l m n o p q r s t u v w x y z braceleft bar braceright asciitilde";

// The faces the menus can name (every installed face's PostScript name) whose
// own encoding names a printable character other than by its standard name:
// a symbol or dingbat face, whose letters are Greek letters or dingbats in the
// preview and in print alike, or one that calls its hyphen "minus". Their
// glyphs are the preview's, but Ghostscript reads them as other characters, so
// the text is compared in the other faces.
std::set<std::string> facesNamingCharactersOtherwise(const std::string& dir, std::string* error) {
    std::set<std::string> names, otherwise;
    for (const fw::InstalledFont& f : fw::fonts::installedFonts())
        if (!f.postScriptName.empty()) names.insert(f.postScriptName);
    QByteArray program = "%!PS\n";
    for (const std::string& n : names)
        program += "(\\n%%FACE " + QByteArray::fromStdString(n) + "\\n) print /" + QByteArray::fromStdString(n) +
                   " findfont /Encoding get 32 1 126 { 1 index exch get =only ( ) print } for pop\n";
    const QString ps = QString::fromStdString(dir + "/faces.ps");
    QFile f(ps);
    if (!f.open(QIODevice::WriteOnly) || f.write(program) != program.size()) {
        *error = "cannot write " + ps.toStdString();
        return otherwise;
    }
    f.close();
    QProcess p;
    p.start(QStandardPaths::findExecutable("gs"), {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dNODISPLAY", ps});
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = "Ghostscript could not list the faces' encodings: " + p.readAllStandardError().toStdString();
        return otherwise;
    }
    const std::vector<std::string> standard = fw::SplitB(kAsciiNames, " ");
    std::string face;
    for (const std::string& line : fw::SplitB(p.readAllStandardOutput().toStdString(), "\n")) {
        if (fw::LeftB(line, 7) == "%%FACE ") {
            face = fw::MidB(line, 8);
            continue;
        }
        const std::vector<std::string> glyphs = fw::SplitB(fw::Trim(line), " ");
        if (face.empty() || glyphs.size() != standard.size()) continue;
        for (size_t b = 0; b < glyphs.size(); ++b)
            if (standard[b] != "-" && glyphs[b] != standard[b]) otherwise.insert(face);
    }
    return otherwise;
}

// The PostScript face a menu's choice sets: rows 4 to 7 of the face table's
// column hold the plain, bold, italic and bold italic faces.
std::string faceOf(const fw::PopupMenu& style, int64_t column) {
    const std::string styles[] = {"Plain", "Bold", "Italic", "Bold Italic"};
    for (int64_t k = 0; k < 4; ++k)
        if (style.listIndex() >= 0 && style.text() == styles[k]) return EPSModule::theFontStyles.at(4 + k, column);
    return EPSModule::theFontStyles.at(4, column);
}

// A family and style of a font menu picked at random past its empty first
// row, whose face is not one of `avoid`; nothing when the menu is off.
void pickFace(fw::PopupMenu& font, fw::PopupMenu& style, int64_t column, const std::set<std::string>& avoid,
              std::mt19937& r, std::string& what, const char* name) {
    if (!font.enabled() || font.rowCount() < 2) return;
    for (int tries = 0; tries < 50; ++tries) {
        font.setListIndex(std::uniform_int_distribution<int64_t>(1, font.rowCount() - 1)(r));
        if (style.enabled() && style.rowCount() > 0)
            style.setListIndex(std::uniform_int_distribution<int64_t>(0, style.rowCount() - 1)(r));
        if (!avoid.count(faceOf(style, column))) break;
    }
    what += std::string(" ") + name + " " + font.text() + (style.listIndex() >= 0 ? " " + style.text() : "");
}

constexpr int kPieces = 11;

class DocumentText : public vrxtest::StartedProgram<::testing::TestWithParam<int>> {};

TEST_P(DocumentText, EveryRowPrintsTheTextItShowsInFacesGhostscriptHas) {
    const unsigned seed = envNumber("VRX_TEXT_SEED", 96);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 r(seed * 131u + unsigned(GetParam()));
    const std::vector<vrxtest::TableRow> rows = vrxtest::codeTableRows();
    ASSERT_GE(rows.size(), 130u);
    const std::string dir = vrxtest::scratchDir("document_text");
    // Every text set in a font: a face with an outline library would otherwise
    // go into the document as outlines, which carry no text.
    HRCModule::theUseOutlines = false;
    std::string error;
    const std::set<std::string> avoid = facesNamingCharactersOtherwise(dir, &error);
    ASSERT_TRUE(error.empty()) << error;
    WindowThree& w3 = Module1::Window3();
    std::vector<Document> docs;
    auto draws = [&](const std::string& data, const std::string& addon) {
        AEModule::ChangeAddonData(addon);
        if (!AEModule::ChangeCodeData(data)) return false;
        Drawing::theLastOutcome = Drawing::Outcome::NotRun;
        AEModule::ChangeDraw();
        return Drawing::theLastOutcome == Drawing::Outcome::Drawn;
    };
    auto save = [&](const std::string& what) {
        const std::string path = dir + "/doc" + std::to_string(docs.size()) + ".eps";
        ASSERT_TRUE(AEModule::ChangeSave(path)) << what << ": " << AEModule::theFailureText;
        docs.push_back({path, what, shownText()});
    };
    for (size_t i = size_t(GetParam()); i < rows.size(); i += kPieces) {
        const vrxtest::TableRow& row = rows.at(i);
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(AEModule::ChangeCodeType(row.name));
        // The data this row draws: every one of the coverage set, else the
        // first of the row's candidates, with an add-on where it takes one.
        std::vector<std::pair<std::string, std::string>> data;
        for (const char* c : kCoverage)
            if (draws(c, "")) data.push_back({c, ""});
        for (const std::string& c : vrxtest::rowCandidates(row.family)) {
            if (!data.empty()) break;
            if (draws(c, "")) {
                data.push_back({c, ""});
                break;
            }
            for (const std::string& a : vrxtest::rowAddonCandidates())
                if (draws(c, a)) {
                    data.push_back({c, a});
                    break;
                }
        }
        if (data.empty()) {
            ADD_FAILURE() << "no data drew a symbol";
            continue;
        }
        for (const auto& [datum, addon] : data) {
            const std::string what = row.name + " [" + datum + "|" + addon + "]";
            // In the row's own faces.
            ASSERT_TRUE(draws(datum, addon)) << what;
            save(what);
            // In faces of the menus, with both extra texts where the row sets them.
            std::string faces;
            pickFace(w3.FontMenu, w3.CodeStyleMenu, 3, avoid, r, faces, "code");
            pickFace(w3.LabelFontMenu, w3.LabelStyleMenu, 0, avoid, r, faces, "label");
            const bool extra = family::setsExtraTexts(row.family);
            if (extra) {
                w3.ETCheck.setValue(true);
                w3.ET2Check.setValue(true);
                ASSERT_TRUE(AEModule::ChangeETone(kExtraText1));
                ASSERT_TRUE(AEModule::ChangeETtwo(kExtraText2));
                pickFace(w3.TextFontMenu1, w3.ETStylesMenu1, 1, avoid, r, faces, "text 1");
                pickFace(w3.TextFontMenu2, w3.ETStylesMenu2, 2, avoid, r, faces, "text 2");
            }
            ASSERT_TRUE(draws(datum, addon)) << what << faces;
            save(what + faces);
            if (extra) {
                w3.ETCheck.setValue(false);
                w3.ET2Check.setValue(false);
            }
        }
    }
    ASSERT_FALSE(docs.empty());
    const Extraction gs = extractTexts(docs, dir);
    ASSERT_TRUE(gs.error.empty()) << gs.error;
    ASSERT_EQ(gs.texts.size(), docs.size());
    for (size_t k = 0; k < docs.size(); ++k) {
        SCOPED_TRACE(docs[k].what);
        EXPECT_EQ(sortedCharacters(gs.texts[k]), sortedCharacters(docs[k].expected))
            << "Ghostscript reads \"" << withoutBlanks(gs.texts[k]) << "\", the preview shows \""
            << withoutBlanks(docs[k].expected) << "\"";
    }
    for (const std::string& p : faceProblems(docs, gs.said)) ADD_FAILURE() << p;
}

INSTANTIATE_TEST_SUITE_P(CodeTable, DocumentText, ::testing::Range(0, kPieces));

}  // namespace
