// Glyph names of text written as "glyphshow".
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include "framework/fonts.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "render/HRCModule.h"
#include "state/PostScriptGlyphTable.h"

namespace {

const std::string CR = "\r";

TEST(GlyphNames, OctalFields) {
    struct Case {
        const char* octal;
        const char* decimal;
    };
    const Case cases[] = {{"101", "65"}, {"040", "32"}, {"377", "255"}, {"", "0"}, {"7", "7"}, {"1x", "8"}};
    for (const auto& c : cases) EXPECT_EQ(EPSModule::myOcttoDec(c.octal), c.decimal) << c.octal;
}

TEST(GlyphNames, TableFromTheResourceText) {
    const std::string text =
        "A\tA\t101\t101\t101\r\n1\tone\t061\t061\t061\nx\tfirst\t-\t-\t170\nx\tsecond\t-\t-\t170\n"
        "\tnocode\t-\t-\t-\nE\tEuroWrong\t-\t-\t200\nshort\tshort";
    ASSERT_TRUE(EPSModule::myPSglyphNameArrayPopulateFrom(text));
    const auto& t = EPSModule::PSglyphNameArray;
    EXPECT_EQ(t.Ubound1(), 5);
    EXPECT_EQ(t.at(3, 1), "65");
    EXPECT_EQ(t.at(2, 2), "");  // the empty line a CR LF leaves
    EXPECT_EQ(t.at(5, 6), "-");
    EXPECT_EQ(EPSModule::myPSglyphName(65), "A");
    EXPECT_EQ(EPSModule::myPSglyphName(120), "first");  // the nearer line wins
    EXPECT_EQ(EPSModule::myPSglyphName(128), "Euro");   // corrections come first
    EXPECT_EQ(EPSModule::myPSglyphName(8364), "Euro");
    EXPECT_EQ(EPSModule::myPSglyphName(160), "space");
    EXPECT_EQ(EPSModule::myPSglyphName(0), "");
    EXPECT_EQ(EPSModule::myPSglyphName(66), "");
    EXPECT_EQ(EPSModule::myStringToName("A1", false), "/A glyphshow" + CR + "/one glyphshow" + CR);
    EXPECT_EQ(EPSModule::myStringToName("ZZ", false), "");
    EXPECT_EQ(EPSModule::myStringToName("A\xE2\x82\xAC", false), "/A glyphshow" + CR + "/Euro glyphshow" + CR);
}

TEST(GlyphNames, CorrectionTable) {
    struct Case {
        int64_t code;
        const char* name;
    };
    const Case cases[] = {{128, "Euro"},         {160, "space"},     {180, "acute"},    {184, "cedilla"},
                          {807, "cedilla"},      {774, "breve"},     {776, "dieresis"}, {172, ""},
                          {779, "hungarumlaut"}, {8260, "fraction"}, {771, "tilde"},    {808, "ogonek"}};
    for (const auto& c : cases) EXPECT_EQ(EPSModule::myPSglypNameCorrect(c.code), c.name) << c.code;
}

TEST(GlyphNames, ShippedTableNamesLettersAndDigits) {
    if (!EPSModule::myPSglyphNameArrayPopulate() || EPSModule::PSglyphNameArray.Ubound2() < 2)
        GTEST_SKIP() << "plrmCharSet.txt is not in this bundle";
    EXPECT_EQ(EPSModule::myStringToName("A1", false), "/A glyphshow" + CR + "/one glyphshow" + CR);
    EXPECT_EQ(EPSModule::myStringToName("\xC3\xA9", false), "/eacute glyphshow" + CR);
    // Outside extra texts a character looks up by its code point, which has no
    // line for "\xC5\x92"; in an extra text it looks up by its glyph code 140.
    EXPECT_EQ(EPSModule::myStringToName("\xC5\x92", false), "");
    EXPECT_EQ(EPSModule::myStringToName("\xC5\x92", true), "/OE glyphshow" + CR);
}

// What Ghostscript's text device reads from a page of PostScript.
std::string textOfPage(const std::string& postScript) {
    QTemporaryDir dir;
    QFile f(dir.filePath("page.ps"));
    if (!dir.isValid() || !f.open(QIODevice::WriteOnly)) return "(no page written)";
    f.write(postScript.data(), qint64(postScript.size()));
    f.close();
    QProcess p;
    p.start(QStandardPaths::findExecutable("gs"),
            {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite", "-sOutputFile=-", f.fileName()});
    if (!p.waitForFinished(120000)) return "(Ghostscript did not finish)";
    return p.readAllStandardOutput().toStdString();
}

// A font set for a text shows each of its characters as the glyph the preview
// draws for it, in a face of the standard encoding (whose 39 and 96 are curly
// quotes and whose upper half is its own), a CFF face and a TrueType face alike:
// the printable ASCII characters and those code page 1252 adds. A text of the
// characters the standard encoding names as code page 1252 does sets the face
// as it stands, so documents without the others keep their bytes.
TEST(GlyphNames, AFontSetForATextShowsItsCharacters) {
    ASSERT_TRUE(EPSModule::myPSglyphNameArrayPopulate());
    std::string text;
    for (int c = 33; c < 127; ++c) text += char(c);
    // The upper half but the no-break space and the soft hyphen, which print
    // as a space and a hyphen; the characters code page 1252 puts below 160.
    for (int c = 0xA1; c <= 0xFF; ++c)
        if (c != 0xAD) text += fw::Chr(c);
    text +=
        "\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D\u2018\u2019"
        "\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178";
    const std::string bytes = EPSModule::myStringBytes(text, false);
    ASSERT_EQ(fw::Len(text), int64_t(bytes.size()));
    std::string hex;
    for (unsigned char b : bytes) hex += fw::Right("0" + fw::Hex(b), 2);
    for (const char* face : {"NimbusSans-Regular", "OCRB-Regular", "LiberationSans"}) {
        SCOPED_TRACE(face);
        const std::string read =
            textOfPage(EPSModule::myFontSetting(face, "10", bytes) + " 10 400 moveto <" + hex + "> show showpage");
        std::string shown;
        for (char32_t c : fw::ToCodePoints(read))
            if (c > 32) shown += fw::Chr(int64_t(c));
        EXPECT_EQ(shown, text);
    }
    EXPECT_EQ(EPSModule::myFontSetting("F", "9.0000", "ISBN 978-0 (01)~"), "/F findfont 9.0000 scalefont setfont");
}

// An extra text shows each character by a glyph its face has, by the name
// the face holds it under, and measures it by the character that draws that
// glyph: a name the face lacks showed .notdef (OCR-B's "‚" a blank as wide as
// a letter) where the preview drew the last-resort face's glyph, and a Mac OS
// Roman character showed the code page 1252 character of its code ("Ω" the
// "½"). A text the face holds keeps its names and its characters, a no-break
// space and a soft hyphen too, which draw as the space and the hyphen.
TEST(GlyphNames, AnExtraTextShowsGlyphsItsFaceHas) {
    ASSERT_TRUE(EPSModule::myPSglyphNameArrayPopulate());
    struct Case {
        const char* face;
        bool outlines;  // drawn from the face's outline library
        const char* text;
        const char* names;  // the glyphshow names, one a character
        const char* shown;
    };
    const Case cases[] = {
        {"Arial", false, "AB\u201ACD", "A B quotesinglbase C D", "AB\u201ACD"},
        {"Arial", false, "\u00A0\u00AD\u00C9", "space hyphen Eacute", "\u00A0\u00AD\u00C9"},
        {"OCR-B", false, "AB\u201ACD", "A B comma C D", "AB,CD"},
        {"OCR-B", false, "\u00C9\u2026\u0161\u2122", "E period s question", "E.s?"},
        {"Helvetica", false, "\u03A9", "uni03A9", "\u03A9"},
        {"OCR-A", false, "\u2260\uF8FF", "question question", "??"},
        // A symbol face's letters are its Greek ones, in the preview and in print.
        {"Standard Symbols PS", false, "AB", "Alpha Beta", "AB"},
        {"Dellimar", true, "A\u201A\u00C9", "", "A,E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + c.text);
        const auto glyphs =
            EPSModule::myExtraTextGlyphs(c.text, fw::fonts::resolve(c.face), c.outlines ? c.face : std::string());
        std::string names;
        for (const auto& g : glyphs) names += (names.empty() ? "" : " ") + g.name;
        if (!c.outlines) EXPECT_EQ(names, c.names);
        EXPECT_EQ(EPSModule::myGlyphsShown(glyphs), c.shown);
        if (c.outlines) EXPECT_EQ(EPSModule::myGlyphsToName(glyphs), "");
    }
    EXPECT_EQ(EPSModule::myGlyphsToName(EPSModule::myExtraTextGlyphs("A\u201A", fw::fonts::resolve("OCR-B"), "")),
              "/A glyphshow" + CR + "/comma glyphshow" + CR);
}

}  // namespace
