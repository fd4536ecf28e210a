// Glyph outlines from the outline libraries and the hexadecimal string form.
#include <gtest/gtest.h>

#include "framework/text.h"
#include "output/EPSModule.h"
#include "render/HRCModule.h"

namespace {

const std::string CR = "\r";

TEST(PathConversion, NumbersMoveAndScaleOperatorsStay) {
    struct Case {
        std::string path, x, y, s, want;
    };
    const Case cases[] = {
        {"100 200 moveto", "10", "20", "0.5", CR + "60 120 moveto"},
        {"f", "10", "20", "0.5", CR + "f"},
        {"closepath", "1", "1", "2", CR + "closepath"},
        {"1 2 m" + CR + "3 4 L", "0", "0", "1", CR + "1 2 m" + CR + "3 4 L"},
        // Positions 1, 3, 5 take x, 2, 4, 6 take y, whatever the operator.
        {"1 1 2 2 3 3 c", "10", "-10", "1", CR + "11 -9 12 -8 13 -7 c"},
        {"1 1 2 2 3 3 curveto", "0", "0", "0.25", CR + "0.25 0.25 0.5 0.5 0.75 0.75 curveto"},
        {"-1.5 2 Lc", "0,5", "1", "1", CR + "-1.5 3 Lc"},  // "0,5" reads as 0
        {"1.2345 -0.0001 lineto", "0", "0", "1", CR + "1.2345 -0.0001 lineto"},
        {"", "0", "0", "1", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(EPSModule::myPSconvert(c.path, c.x, c.y, c.s), c.want) << c.path;
}

// The libraries' glyphs count y downward: a glyph turned upright keeps its x
// and stands on the baseline it is given, its top above it.
TEST(PathConversion, GlyphsCountingDownwardStandUpright) {
    EXPECT_EQ(EPSModule::myPSconvert("1 -8 m" + CR + "2 0 L" + CR + "1 -1 2 -2 3 -3 c", "10", "20", "0.5", true),
              CR + "10.5 24 m" + CR + "11 20 L" + CR + "10.5 20.5 11 21 11.5 21.5 c");
}

TEST(HexText, TwoDigitsPerCharacter) {
    struct Case {
        std::string text, want;
    };
    const Case cases[] = {
        {"AB", "<4142>"},
        {"", "<>"},
        {"\n0", "<0A30>"},
        {"\xC3\xA9", "<E9>"},  // code point 233
        // A code above 255 keeps the string one byte per character.
        {"\xE2\x82\xAC"
         "1",
         "<8031>"},            // euro: its code page 1252 byte
        {"\xC4\x80", "<3F>"},  // no byte: "?"
    };
    for (const auto& c : cases) EXPECT_EQ(EPSModule::myStringToHex(c.text, false), c.want) << c.text;
    // extra texts: Mac OS Roman bytes
    EXPECT_EQ(EPSModule::myStringToHex("\xC3\xA9\xE2\x82\xAC", true), "<8EDB>");
    EXPECT_EQ(EPSModule::myStringToHex("\xC4\x80", true), "<00>");
}

// A small library: a header, records out of order, a label that is the start
// of another ("Asc:3" inside "Asc:32"), and the last record running to the end.
std::string library(const std::string& eol) {
    return "% test" + eol + "Asc:32" + eol + "5" + eol + "Asc:233" + eol + "6" + eol + "1 2 m" + eol + "3 4 L" + eol +
           "f" + eol + "Asc:195" + eol + "6" + eol + "9 9 m" + eol + "f" + eol + "Asc:3" + eol + "1" + eol + "0 0 m" +
           eol + "f" + eol + "Asc:65" + eol + "7" + eol + "5 5 m" + eol + "f";
}

TEST(GlyphRecords, RecordOfTheCharacterCode) {
    for (const std::string eol : {"\r", "\r\n", "\n"}) {
        const std::string lib = library(eol);
        EXPECT_EQ(EPSModule::myPSextractFrom(lib, 233), "1 2 m" + CR + "3 4 L" + CR + "f") << int(eol.size());
        EXPECT_EQ(EPSModule::myPSextractFrom(lib, 3), "0 0 m" + CR + "f");   // not the record of 32
        EXPECT_EQ(EPSModule::myPSextractFrom(lib, 65), "5 5 m" + CR + "f");  // runs to the end
        EXPECT_EQ(EPSModule::myPSextractFrom(lib, 32), "");                  // a blank has no path
        EXPECT_EQ(EPSModule::myPSextractFrom(lib, 23), "");
        EXPECT_EQ(EPSModule::myPSextractFrom(lib, 6), "");
    }
    EXPECT_EQ(EPSModule::myPSextractFrom("", 65), "");
}

TEST(GlyphRecords, LibrariesByKindAndFace) {
    EXPECT_FALSE(EPSModule::myOutlineLibrary("save", "DELLIMAR").empty());
    EXPECT_FALSE(EPSModule::myOutlineLibrary("Export", "vrx3symbols").empty());
    EXPECT_TRUE(EPSModule::myOutlineLibrary("Export", "Dellimar").empty());
    EXPECT_TRUE(EPSModule::myOutlineLibrary("Print", "Dellimar").empty());
    EXPECT_TRUE(EPSModule::myOutlineLibrary("Save", "Helvetica").empty());
    for (const char* face : {"Wenlow-Bold", "Wenlow-Condensed", "VRX3Symbols", "Rovena", "Dellimar", "Trevanor"})
        EXPECT_FALSE(EPSModule::myPSextract("A", "Save", face).empty()) << face;
}

// Parses a path the way the prolog runs it: each line ends with a known
// operator and carries the number of operands that operator takes.
void expectDrawablePath(const std::string& path, const std::string& what) {
    ASSERT_FALSE(path.empty()) << what;
    int moves = 0;
    for (const auto& line : fw::SplitB(path, CR)) {
        const auto words = fw::SplitB(line, " ");
        ASSERT_FALSE(words.empty()) << what;
        const std::string op = words.back();
        const size_t operands = words.size() - 1;
        if (op == "m") {
            ++moves;
            EXPECT_EQ(operands, 2u) << what << ": " << line;
        } else if (op == "L")
            EXPECT_EQ(operands, 2u) << what << ": " << line;
        else if (op == "c")
            EXPECT_EQ(operands, 6u) << what << ": " << line;
        else if (op == "f")
            EXPECT_EQ(operands, 0u) << what << ": " << line;
        else
            ADD_FAILURE() << what << ": unknown operator in \"" << line << "\"";
        for (size_t i = 0; i < operands; ++i) {
            const std::string& w = words.at(i);
            EXPECT_TRUE(!w.empty() && w.find_first_not_of("-0123456789.") == std::string::npos) << what << ": " << w;
        }
    }
    EXPECT_GE(moves, 1) << what;
    EXPECT_EQ(fw::SplitB(path, CR).back(), "f") << what;
}

TEST(GlyphRecords, GeneratedOcrLibraryGivesEveryDigit) {
    for (char d = '0'; d <= '9'; ++d) {
        const std::string path = EPSModule::myPSextract(std::string(1, d), "Save", "Dellimar");
        expectDrawablePath(path, std::string("digit ") + d);
        // Digits stand on the baseline and rise above it (y points down).
        const std::string moved = EPSModule::myPSconvert(path, "100", "50", "2");
        double minY = 1e9, maxY = -1e9;
        for (const auto& line : fw::SplitB(moved, CR)) {
            const auto words = fw::SplitB(line, " ");
            for (size_t i = 1; i + 1 < words.size(); i += 2) {
                minY = std::min(minY, fw::Val(words.at(i)));
                maxY = std::max(maxY, fw::Val(words.at(i)));
            }
        }
        EXPECT_LT(minY, 50 - 2 * 6.0) << d;  // at 12 points a digit is over 6 points high
        EXPECT_LE(maxY, 50 + 2 * 0.5) << d;
    }
}

TEST(GlyphRecords, GlyphsArePickedByCharacterCode) {
    // "é" is code 233; its UTF-8 form starts with the byte 195, "Ã".
    const std::string eacute = EPSModule::myPSextract("\xC3\xA9", "Save", "Rovena");
    EXPECT_FALSE(eacute.empty());
    EXPECT_EQ(eacute, EPSModule::myPSextractFrom(EPSModule::myOutlineLibrary("Save", "Rovena"), 233));
    EXPECT_NE(eacute, EPSModule::myPSextract("\xC3\x83", "Save", "Rovena"));
    // Only the first character counts.
    EXPECT_EQ(EPSModule::myPSextract("12", "Save", "Trevanor"), EPSModule::myPSextract("1", "Save", "Trevanor"));
}

TEST(GlyphRecords, SymbolFaceCarriesItsDrawnGlyphs) {
    for (int64_t code : {116, 143, 230}) {
        const std::string ch = fw::Chr(code);
        expectDrawablePath(EPSModule::myPSextract(ch, "Save", "VRX3Symbols"), "symbol " + std::to_string(code));
        EXPECT_EQ(EPSModule::myPSextract(ch, "Export", "VRX3Symbols"),
                  EPSModule::myPSextract(ch, "Save", "VRX3Symbols"));
    }
}

}  // namespace
