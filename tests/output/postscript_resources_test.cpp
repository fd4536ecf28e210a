// The PostScript resources of the EPS document: the numbered pieces, the prolog
// procedures every fragment calls, and documents assembled from them the way the
// EPS writer lays them out, read by Ghostscript and by the barcode decoders.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core.h"
#include "framework/text.h"
#include "output/DosEps.h"
#include "output/TIFFModule.h"
#include "support/decode_check.h"

namespace {

const std::string CR = "\r";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string resource(const std::string& name) { return readFile(std::string(VRX_SOURCE_DIR) + "/Resources/" + name); }

std::string piece(int n) { return fw::NthFieldB(resource("PSChunks.txt"), "|", n); }

bool startsWith(const std::string& s, const std::string& p) { return s.rfind(p, 0) == 0; }
bool endsWith(const std::string& s, const std::string& p) {
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// A document in the writer's order around a drawing body (a fixture written with
// LF line ends, turned into the writer's CR). With fonts the document names
// Helvetica and takes the font-text prolog, without them the outline prolog.
std::string assemble(const std::string& fixture, bool fonts, const std::string& box = "106 83",
                     const std::string& hiResBox = "105.704 82.205") {
    const std::string body = fw::ReplaceAllB(readFile(std::string(VRX_FIXTURES) + "/output/" + fixture), "\n", CR);
    std::string d = piece(1) + piece(5) + box + CR + "%%HiResBoundingBox: 0 0 " + hiResBox + piece(10) + piece(15) +
                    "test.eps" + piece(20) + "(16/12/2026) (19:30)";
    if (fonts) d += piece(25) + "Helvetica" + piece(26) + "Helvetica";
    d += piece(35) + "Black" + piece(36) + "(White)" + piece(37) + "0 0 0 0 (White)" + piece(41) + piece(45);
    d += CR + "%%vrx 4.8" + CR + "%%vrx 0A1B2C3D" + CR;
    d += resource("PSSeps.txt") + CR + resource(fonts ? "PSProcs.txt" : "PSProcsOutlines.txt");
    d += piece(46) + piece(50) + CR + resource("PSSetup.txt");
    if (fonts) d += CR + "%%IncludeFont: Helvetica";
    d += piece(51) + CR + body + piece(70) + CR + resource("PSTrail.txt") + piece(75) + CR;
    return d;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

bool ghostscriptPresent() { return fw::Shell("gs", {"--version"}, 20000).ok(); }

TEST(PostScriptPieces, JointsWhereTheWriterPutsThem) {
    const std::string chunks = resource("PSChunks.txt");
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(fw::CountFieldsB(chunks, "|"), 75);
    EXPECT_TRUE(startsWith(piece(1), "%!PS-Adobe-3.0 EPSF-3.0"));
    EXPECT_TRUE(endsWith(piece(5), "%%BoundingBox: 0 0 "));
    // The settings block sits between these two marks, with nothing after the first.
    EXPECT_TRUE(endsWith(piece(45), "%%BeginProlog"));
    EXPECT_TRUE(startsWith(resource("PSSeps.txt"), "%%BeginResource"));
    // The font lists keep what stands before the last CR of their joint.
    EXPECT_EQ(piece(27).substr(0, 1), CR);
    EXPECT_EQ(fw::CountFieldsB(piece(27), CR), 2);
    // Pieces that follow other text directly start a new line of their own.
    for (int n : {10, 15, 20, 25, 26, 35, 36, 37, 41, 45, 46, 50, 51, 70, 75})
        EXPECT_TRUE(startsWith(piece(n), CR)) << "piece " << n;
    // Every resource the prolog supplies is named in the header comments.
    for (const char* name : {"PSSeps.txt", "PSProcs.txt", "PSProcsOutlines.txt"}) {
        const std::string first = fw::NthFieldB(resource(name), CR, 1);
        ASSERT_TRUE(startsWith(first, "%%BeginResource: ")) << name;
        EXPECT_NE(piece(41).find(first.substr(17)), std::string::npos) << name;
    }
    // The colour comments are searched for "None"; the joints must not hold it.
    for (int n : {27, 35, 36}) EXPECT_EQ(fw::InStr(piece(n), "none"), 0) << "piece " << n;
    // One kind of line end in every resource, and no stray line end at the end.
    for (const char* name :
         {"PSChunks.txt", "PSSeps.txt", "PSProcs.txt", "PSProcsOutlines.txt", "PSSetup.txt", "PSTrail.txt"}) {
        const std::string text = resource(name);
        EXPECT_EQ(text.find('\n'), std::string::npos) << name;
        EXPECT_FALSE(endsWith(text, CR)) << name;
    }
}

TEST(PostScriptProlog, DefinesEveryWordTheDocumentCalls) {
    const char* words[] = {// definitions block and colours
                           "mm", "R", "Initialise_EAN", "Mpc", "Msc", "Mssc", "Msgc", "Mso", "Msg",
                           // bars, guards, marks
                           "D", "L", "l", "s", "ND", "NL", "WD", "WL", "DS", "DE", "DG", "DC", "ES", "SG", "DL", "AH",
                           "Mgf", "BB", "HBB", "HG", "bar", "qrBoxBWB",
                           // glyph outlines and text
                           "m", "c", "f", "u", "U", "Ashow",
                           // names the drawing reads before any fragment sets them
                           "VBT", "HBT", "BBX", "BBY", "BBH", "BBW", "SC", "BWR", "CB", "CH", "MW", "NB", "WB", "Grip"};
    for (const char* prolog : {"PSProcs.txt", "PSProcsOutlines.txt"}) {
        const std::string text = resource("PSSeps.txt") + CR + resource(prolog);
        for (const char* w : words)
            EXPECT_TRUE(std::regex_search(text, std::regex(std::string("(^|[\\s{])/") + w + "\\s")))
                << prolog << ": " << w;
    }
}

// Runs a PostScript file in Ghostscript and fails when it stops with an error or
// leaves anything on the operand or dictionary stack of the page placing it.
::testing::AssertionResult runsCleanly(const std::string& dir, const std::string& eps) {
    const std::string wrapper = dir + "/wrapper.ps";
    writeFile(wrapper,
              "%!PS\n"
              "count /vrxtBase exch def countdictstack /vrxtDicts exch def\n"
              "(" +
                  eps +
                  ") run\n"
                  "count vrxtBase ne { operand_stack_not_clean } if\n"
                  "countdictstack vrxtDicts ne { dictionary_stack_not_clean } if\n");
    const auto r = fw::Shell(
        "gs",
        {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", "--permit-file-read=" + dir + "/", wrapper},
        60000);
    if (r.ok() && r.output.find("Error") == std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "gs exit " << r.exitCode << "\n" << r.output << r.errors;
}

TEST(PostScriptDocument, GhostscriptRunsEveryWordWithCleanStacks) {
    if (!ghostscriptPresent()) GTEST_SKIP() << "Ghostscript is not installed";
    const std::string dir = vrxtest::scratchDir("every_word");
    for (bool fonts : {true, false}) {
        const std::string eps = dir + (fonts ? "/fonts.eps" : "/outlines.eps");
        writeFile(eps, assemble("every_word.ps.txt", fonts, "114 86", "113.386 85.039"));
        EXPECT_TRUE(runsCleanly(dir, eps)) << (fonts ? "PSProcs" : "PSProcsOutlines");
    }
}

TEST(PostScriptDocument, HandMadeSymbolsReadBack) {
    // Bars as the EAN maker writes them, and Data Matrix modules drawn one by one
    // with qrBoxBWB, each in a DOS EPS file with its preview.
    struct Case {
        const char* fixture;
        const char* expected;
        const char* box;
        const char* hiResBox;
    } cases[] = {
        {"ean13_4006381333931.ps.txt", "4006381333931", "106 83", "105.704 82.205"},
        {"datamatrix_VRX_4.8.ps.txt", "VRX 4.8", "52 52", "51.024 51.024"},
    };
    const std::string dir = vrxtest::scratchDir("hand_made");
    for (const auto& c : cases) {
        const std::string ps = assemble(c.fixture, true, c.box, c.hiResBox);
        EPSModule::EPSDocument doc{"", TIFFModule::myPreview(nullptr, 10, 5), ps};
        doc.dosHeader = EPSModule::myEPSTIFFheader(int64_t(doc.preview.header.size()),
                                                   int64_t(doc.preview.strip.size()), int64_t(ps.size()));
        ASSERT_FALSE(doc.dosHeader.empty());
        const std::string path = dir + "/" + c.expected + ".eps";
        writeFile(path, doc.bytes());
        EXPECT_TRUE(vrxtest::decodeCheck(path, c.expected)) << c.fixture;
    }
}

int64_t octal(const std::string& s) {
    int64_t v = 0;
    for (char c : s) v = v * 8 + (c - '0');
    return v;
}

TEST(GlyphNames, TableAsTheGlyphNameReaderReadsIt) {
    const std::string text = resource("plrmCharSet.txt");
    ASSERT_FALSE(text.empty());
    std::map<int64_t, std::string> byWindowsCode;  // field 5: the first line wins
    const std::regex name("[A-Za-z][A-Za-z0-9]*"), code("[0-3][0-7][0-7]|-");
    for (const auto& line : fw::SplitB(fw::ReplaceAllB(text, "\r", "\n"), "\n")) {
        const auto f = fw::SplitB(line, "\t");
        ASSERT_EQ(f.size(), 5u) << line;
        EXPECT_TRUE(std::regex_match(f.at(1), name)) << line;
        for (size_t k = 2; k < 5; ++k) EXPECT_TRUE(std::regex_match(f.at(k), code)) << line;
        if (f.at(4) != "-") byWindowsCode.emplace(octal(f.at(4)), f.at(1));
    }
    // Every printable Windows character has a glyph name.
    for (int64_t c = 32; c <= 255; ++c) {
        if (c == 127 || c == 129 || c == 141 || c == 143 || c == 144 || c == 157) continue;
        EXPECT_TRUE(byWindowsCode.count(c)) << c;
    }
    struct Case {
        int64_t code;
        const char* glyph;
    } cases[] = {{65, "A"},     {49, "one"},     {32, "space"},   {39, "quotesingle"}, {96, "grave"},
                 {128, "Euro"}, {150, "endash"}, {173, "hyphen"}, {228, "adieresis"},  {255, "ydieresis"}};
    for (const auto& c : cases) EXPECT_EQ(byWindowsCode[c.code], c.glyph) << c.code;
}

}  // namespace
