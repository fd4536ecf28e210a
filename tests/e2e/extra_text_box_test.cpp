// Both extra texts of a document, in every face the text palette's font menus
// offer, in every style its style menus offer for the face and at every
// quarter turn, keep their ink inside the document's %%HiResBoundingBox: each
// text holds characters of every class the text field takes (letters and
// digits, the typewriter quotes and signs, code page 1252's typographic
// characters, its signs, its accented capitals and small letters, the Mac OS
// Roman characters 1252 lacks). The box is worked out from the glyphs the
// document shows: a character the face lacks showed another glyph than the one
// measured (an OCR-B "‚" a blank of the face's width, 5 pt past the box), and
// a face the style table names for the family (a condensed oblique beside the
// oblique, a face of another family) was measured in the family's. The faces
// of the program's own outline libraries are tried as glyph outlines too.
//
// The faces run in pieces so the pieces share the cores; Ghostscript measures
// each piece's documents in one run.

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "framework/text.h"
#include "render/HRCModule.h"
#include "scripting/AEModule.h"
#include "state/Design.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "support/started_program.h"
#include "ui/WindowThree.h"

namespace {

// The characters the text field takes, by class.
const char* const kClasses[] = {
    "AaBbQgjpy0123456789",
    " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
    "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ",
    "\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾¿",
    "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß",
    "àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ",
    "ıˇ˘˙˚˛˝Ωπ∂∆∏∑√∞∫≈≠≤≥◊ﬁﬂ⁄\uF8FF",
};

// A text of two characters of every class; the documents walk through each
// class two characters at a time, text 1 and text 2 one after the other.
std::string sample(size_t document, int line) {
    std::string text;
    for (const char* c : kClasses) {
        const std::vector<char32_t> cps = fw::ToCodePoints(c);
        for (size_t k = 0; k < 2; ++k)
            text += fw::FromCodePoints({cps.at((4 * document + 2 * size_t(line - 1) + k) % cps.size())});
    }
    return text;
}

// The symbols the texts stand beside, one for each face in turn: their texts
// are laid out from the bars, the add-on's and ITF's bearer bars.
const struct {
    const char* codeType;
    const char* data;
    const char* addon;
} kSymbols[] = {{"EAN-13", "4006381333931", ""},
                {"UPC-A + 2", "036000291452", "12"},
                {"ITF-14", "15400141288763", ""},
                {"Code 128", "VRX-128", ""}};

std::vector<std::string> rowsOf(const fw::PopupMenu& menu) {
    std::vector<std::string> rows;
    for (int64_t r = 0; r < menu.rowCount(); ++r) rows.push_back(menu.list(r));
    return rows;
}

constexpr int kPieces = 8;

class ExtraTextBox : public vrxtest::StartedProgram<::testing::TestWithParam<int>> {};

TEST_P(ExtraTextBox, EveryFaceStyleAndTurnOfBothTextsIsInsideTheBox) {
    const std::string dir = vrxtest::scratchDir("extra_text_box");
    WindowThree& w3 = Module1::Window3();
    ASSERT_GE(w3.TextFontMenu1.rowCount(), 2);
    std::vector<std::string> paths, whats;
    auto turnTo = [&](int64_t quarters) {
        while (state::theDesign.texts.rotation1 != quarters) {
            w3.rotateCanvas1_MouseDown(0, 0);
            w3.rotateCanvas1_MouseUp(0, 0);
        }
        while (state::theDesign.texts.rotation2 != quarters) {
            w3.rotateCanvas2_MouseDown(0, 0);
            w3.rotateCanvas2_MouseUp(0, 0);
        }
    };
    // Row 0 of the menus is empty.
    for (int64_t face = 1 + GetParam(); face < w3.TextFontMenu1.rowCount(); face += kPieces) {
        const auto& symbol = kSymbols[size_t(face) % std::size(kSymbols)];
        ASSERT_TRUE(AEModule::ChangeCodeType(symbol.codeType));
        ASSERT_TRUE(AEModule::ChangeAddonData(symbol.addon)) << AEModule::theFailureText;
        ASSERT_TRUE(AEModule::ChangeCodeData(symbol.data)) << AEModule::theFailureText;
        w3.ETCheck.setValue(true);
        w3.ET2Check.setValue(true);
        w3.Size1EditField.setText("14");
        w3.Size2EditField.setText("14");
        w3.TextFontMenu1.setListIndex(face);
        w3.TextFontMenu2.setListIndex(face);
        const std::string faceName = w3.TextFontMenu1.text();
        // The faces a family has, whichever line asks: the menu of a line
        // offered a plain face where the other line's family had one.
        const std::vector<std::string> styles = rowsOf(w3.ETStylesMenu1);
        EXPECT_EQ(rowsOf(w3.ETStylesMenu2), styles) << faceName << ": the lines' style menus differ";
        for (size_t style = 0; style < std::max<size_t>(1, styles.size()); ++style) {
            if (!styles.empty()) {
                w3.ETStylesMenu1.setListIndex(int64_t(style));
                for (int64_t r = 0; r < w3.ETStylesMenu2.rowCount(); ++r)
                    if (w3.ETStylesMenu2.list(r) == styles.at(style)) w3.ETStylesMenu2.setListIndex(r);
            }
            for (const bool outlines : {false, true}) {
                if (outlines && !HRCModule::myOutlineList(faceName)) continue;
                HRCModule::theUseOutlines = outlines;
                for (int64_t quarters = 0; quarters < 4; ++quarters) {
                    // Text 1 at the top left and text 2 at the bottom right, or
                    // the other way round: each turned reaches over another edge.
                    const bool across = paths.size() % 2 == 1;
                    (across ? w3.RadioButton4 : w3.RadioButton1).setValue(true);
                    (across ? w3.RadioButton5 : w3.RadioButton10).setValue(true);
                    const std::string one = sample(paths.size(), 1), two = sample(paths.size(), 2);
                    ASSERT_TRUE(AEModule::ChangeETone(one)) << AEModule::theFailureText;
                    ASSERT_TRUE(AEModule::ChangeETtwo(two)) << AEModule::theFailureText;
                    turnTo(quarters);
                    const std::string path = dir + "/doc" + std::to_string(paths.size()) + ".eps";
                    ASSERT_TRUE(AEModule::ChangeSave(path)) << AEModule::theFailureText;
                    paths.push_back(path);
                    whats.push_back(std::string(symbol.codeType) + ", " + faceName + " " +
                                    (w3.ETStylesMenu1.listIndex() >= 0 ? w3.ETStylesMenu1.text() : "") +
                                    (outlines ? " as outlines" : "") + ", " + std::to_string(quarters) +
                                    " quarter turns, texts \"" + one + "\" and \"" + two + "\"" +
                                    (across ? " across" : ""));
                }
            }
        }
    }
    ASSERT_FALSE(paths.empty());
    const std::vector<vrxtest::DocumentDrawing> drawn = vrxtest::drawDocuments(paths, 0);
    ASSERT_EQ(drawn.size(), paths.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(whats[i] + " (" + paths[i] + ")");
        ASSERT_TRUE(drawn[i].ok) << drawn[i].error;
        // Ghostscript's device measures to about 0.02 pt.
        EXPECT_TRUE(vrxtest::inkInsideBox(drawn[i].box, drawn[i].ink, 0.05));
    }
}

INSTANTIATE_TEST_SUITE_P(FontMenus, ExtraTextBox, ::testing::Range(0, kPieces));

class ExtraTextDocuments : public vrxtest::StartedProgram<> {};

// Documents written before their boxes held their extra texts, opened and saved
// again, hold them: an OCR-B and an OCR-A "‚" the faces lack, turned; the
// texts of a UPC-A + 2 in DejaVu Sans's oblique, which its family's name took
// for the condensed one; an ITF-14's turned texts in OCR-A Italic, whose Mac
// OS Roman characters showed code page 1252's ("π" its "¹"); and two of the
// program's outline faces set in their fonts. Each fixture draws past its box
// as it stands (what it was written to show).
TEST_F(ExtraTextDocuments, WrittenPastTheirBoxAreInsideItSavedAgain) {
    const std::string dir = vrxtest::scratchDir("extra_text_documents");
    // The outline faces as the documents were written: in their fonts.
    HRCModule::theUseOutlines = false;
    auto serve = [&](const std::string& line) {
        const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), dir, nullptr);
        return event && AEModule::myServeMessage(AEModule::myWriteMessage(*event)).ok;
    };
    for (const char* name : {"ean13-ocr", "upca2-turned", "itf14-texts", "outline-faces"}) {
        SCOPED_TRACE(name);
        const std::string fixture = std::string(VRX_FIXTURES) + "/e2e/extra-text-" + name + ".eps";
        vrxtest::PointBox box, ink;
        std::string error;
        ASSERT_TRUE(vrxtest::documentInk(fixture, &box, &ink, &error)) << error;
        ASSERT_FALSE(vrxtest::inkInsideBox(box, ink, 0.05)) << "the fixture is inside its box as it stands";
        ASSERT_TRUE(serve("open \"" + fixture + "\"")) << AEModule::theFailureText;
        const std::string path = dir + "/" + name + ".eps";
        ASSERT_TRUE(serve("save \"" + path + "\"")) << AEModule::theFailureText;
        ASSERT_TRUE(vrxtest::documentInk(path, &box, &ink, &error)) << error;
        EXPECT_TRUE(vrxtest::inkInsideBox(box, ink, 0.05));
        QByteArray body;
        ASSERT_TRUE(vrxtest::readPostScript(path, body, &error)) << error;
        EXPECT_EQ(body.count(" rmoveto"), 2) << "the document holds both texts";
    }
}

}  // namespace
