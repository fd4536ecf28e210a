// Every code-table row drawn and saved as an EPS document keeps all its ink
// (bars, human-readable text, marks, gauges) inside its %%HiResBoundingBox: a
// program that places the document by its box cuts off whatever stands
// outside. Ghostscript's bbox device measures what each document paints to a
// fiftieth of a point, so ink a point past the box (a row's add-on digits
// once were) cannot pass as a pixel's rounding. The rows run in pieces so the
// pieces share the cores.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "resources/ResourceText.h"
#include "output/EPSModule.h"
#include "scripting/AEModule.h"
#include "support/decode_check.h"
#include "support/started_program.h"
#include "state/Module1.h"
#include "ui/WindowThree.h"

namespace {

// Data and add-on to try on a row of each family, first to last; the first
// that draws is kept. Several lengths per family cover its variants.
const std::vector<std::pair<std::string, std::string>>& candidates(int64_t family) {
    static const std::vector<std::pair<std::string, std::string>> none;
    static const std::vector<std::vector<std::pair<std::string, std::string>>> table = {
        {},
        {{"4006381333931", ""},
         {"4006381333931", "12"},
         {"4006381333931", "52495"},
         {"96385074", ""},
         {"12", ""},
         {"52495", ""}},
        {{"00012345600012", ""},
         {"00012345600012", "123456"},
         {"00012345600012", "1234"},
         {"12345678", ""},
         {"12345678", "123456"},
         {"123456", ""},
         {"1234", ""},
         {"12", ""}},
        {{"978-0-306-40615-7", ""},
         {"978-0-306-40615-7", "12"},
         {"978-0-306-40615-7", "52495"},
         {"9780306406157", ""},
         {"9780306406157", "12"},
         {"9780306406157", "52495"},
         {"0-306-40615-2", ""},
         {"0-306-40615-2", "12"},
         {"0-306-40615-2", "52495"}},
        {{"036000291452", ""},
         {"036000291452", "12"},
         {"036000291452", "52495"},
         {"1234565", ""},
         {"1234565", "12"},
         {"1234565", "52495"}},
        {{"CODE39", ""}, {"-12345678", ""}, {"-1234562", ""}, {"012345676", ""}, {"123456789", ""}, {"65,66,67", ""}},
        {{"01234567094987654321", "01234567891"}, {"01234567094987654321", ""}, {"01234567891", ""}, {"12345", ""}},
        {{"VRX-128", ""},
         {"ABC", "222"},
         {"(01)09501101530003", ""},
         {"(00)106141411234567897", ""},
         {"(02)09501101530003(37)12", ""},
         {"0109501101530003", ""},
         {"00106141411234567897", ""},
         {"02095011015300033710", ""}},
        {{"0317-847100", ""}, {"0317-847100", "12"}, {"0317-847100", "52495"}},
        {{"A40156B", ""}},
        {{"LU178XE2B", ""}, {"SN34RD1A", ""}},
        {{"VRX", ""}},
        {{"09501101530003", ""},
         {"15012345678907", ""},
         {"(01)99501101530006(3103)001250(10)AB12", ""},
         {"(8110)1061414165432132501101203140131", ""}},
        {{"VRX", ""}, {"(01)09501101530003", ""}},
    };
    return family >= 0 && family < int64_t(table.size()) ? table.at(size_t(family)) : none;
}

struct Row {
    std::string name;
    int64_t family;
};

std::vector<Row> codeTableRows() {
    std::vector<Row> rows;
    for (const std::string& line : fw::SplitB(res::_x_CodeDat::CodeDat(), "\r")) {
        const std::string name = fw::NthFieldB(line, "\t", 2);
        if (!name.empty()) rows.push_back({name, fw::ValInt(fw::NthFieldB(line, "\t", 1))});
    }
    return rows;
}

constexpr int kPieces = 11;

class DocumentBox : public vrxtest::StartedProgram<::testing::TestWithParam<int>> {};

TEST_P(DocumentBox, AllInkOfEveryRowsDocumentIsInsideItsBox) {
    const std::vector<Row> rows = codeTableRows();
    ASSERT_GE(rows.size(), 130u);
    const std::string dir = vrxtest::scratchDir("box");
    for (size_t i = size_t(GetParam()); i < rows.size(); i += kPieces) {
        const Row& row = rows.at(i);
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(AEModule::ChangeCodeType(row.name));
        bool drawn = false;
        std::string tried;
        for (const auto& [data, addon] : candidates(row.family)) {
            AEModule::ChangeAddonData(addon);
            AEModule::ChangeCodeData(data);
            // A candidate the Draw button refuses draws nothing: the outcome of
            // the row before must not count for it (a save would refuse it).
            Drawing::theLastOutcome = Drawing::Outcome::NotRun;
            AEModule::ChangeDraw();
            tried += " [" + data + "|" + addon + "]";
            if (Drawing::theLastOutcome == Drawing::Outcome::Drawn) {
                drawn = true;
                break;
            }
        }
        if (!drawn) {
            ADD_FAILURE() << "no data drew a symbol:" << tried;
            continue;
        }
        const std::string path = dir + "/row" + std::to_string(i) + ".eps";
        ASSERT_TRUE(AEModule::ChangeSave(path)) << AEModule::theFailureText;
        vrxtest::PointBox box, ink;
        std::string error;
        ASSERT_TRUE(vrxtest::documentInk(path, &box, &ink, &error)) << error;
        // The device measures to about 0.02 pt; a tenth of a point is room for that alone.
        constexpr double kAllowance = 0.1;
        EXPECT_TRUE(vrxtest::inkInsideBox(box, ink, kAllowance));
    }
}

INSTANTIATE_TEST_SUITE_P(CodeTable, DocumentBox, ::testing::Range(0, kPieces));

// The value a document defines for `name` ("/LM 10.0000 mm def"), as written.
std::string definition(const std::string& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t at = text.find("/" + name + " ");
    if (at == std::string::npos) return "";
    const size_t from = at + name.size() + 2;
    return text.substr(from, text.find(" def", from) - from);
}

// A text wider than its bars (Code 128's digits packed two to a codeword)
// stays centred on them at its size, and the box, the quiet zones and the
// bearer box grow alike on both sides to hold it: it stood out of the box on
// the left ("-15.780 15.970 moveto" in a box from 0), and under the left
// bearer bar of a box of them.
TEST_F(DocumentBox, ATextWiderThanItsBarsWidensTheBoxAlikeOnBothSides) {
    const struct {
        const char* codeType;
        const char* data;
    } designs[] = {{"GS1-128 Kaldor 3", "(01)09501101530003(3103)001750"},
                   {"GS1-128", "01095011015300033103001750"},
                   {"Code 128", "12345678901234567890"}};
    // A reader gives the element string with or without its brackets.
    auto bare = [](const std::string& s) { return fw::ReplaceAllB(fw::ReplaceAllB(s, "(", ""), ")", ""); };
    const std::string dir = vrxtest::scratchDir("wide_text");
    WindowThree& w3 = Module1::Window3();
    for (const auto& design : designs) {
        for (int64_t bearer = 0; bearer < w3.BBPopup.rowCount(); ++bearer) {
            SCOPED_TRACE(std::string(design.codeType) + " with bearer bars " + std::to_string(bearer));
            ASSERT_TRUE(AEModule::ChangeCodeType(design.codeType));
            w3.MinCheck.setValue(true);
            ASSERT_TRUE(AEModule::ChangeBearer(bearer));
            ASSERT_TRUE(AEModule::ChangeCodeData(design.data)) << AEModule::theFailureText;
            const std::string path = dir + "/" + design.codeType + std::to_string(bearer) + ".eps";
            ASSERT_TRUE(AEModule::ChangeSave(path)) << AEModule::theFailureText;
            vrxtest::PointBox box, ink;
            std::string error;
            ASSERT_TRUE(vrxtest::documentInk(path, &box, &ink, &error)) << error;
            EXPECT_TRUE(vrxtest::inkInsideBox(box, ink, 0.1));
            // The margins left and right of the bars are one width.
            EXPECT_EQ(definition(path, "LM"), definition(path, "RM"));
            EXPECT_FALSE(definition(path, "LM").empty());
            EXPECT_TRUE(vrxtest::decodeCheck(path, bare(design.data)) ||
                        vrxtest::decodeCheck(path, "(01)09501101530003(3103)001750"));
        }
    }
}

// An extra text turned by quarter turns stands where the document's offset of
// the turn sets it: across its upright line, half its width above and below
// it, or upside down hanging from its ascent, descenders up. The box holds it
// whichever line it is and whichever edge it reaches over, over a linear
// symbol and over a DataBar, whose text lives in units of its own.
TEST_F(DocumentBox, AnExtraTextTurnedByQuarterTurnsIsInsideTheBox) {
    const struct {
        const char* codeType;
        const char* data;
        const char* setting = nullptr;  // a scripted setting of the design
    } designs[] = {{"EAN-13", "4006381333931"},
                   {"GS1-Databar Omnidirectional", "09501101530003"},
                   {"Code 39", "ABC123", "set pWNR 2.2"},
                   {"Italian Pharmacode", "012345676", "set pMag 200"},
                   {"UPC-A", "036000291452"},
                   {"ITF-14", "15400141288763"},
                   {"Code 128", "VRX-128"},
                   {"GS1-128", "0109501101530003"},
                   {"Codabar", "A40156B"},
                   {"QR Code", "VRX"}};
    const std::string dir = vrxtest::scratchDir("turned");
    WindowThree& w3 = Module1::Window3();
    for (const auto& design : designs) {
        SCOPED_TRACE(design.codeType);
        ASSERT_TRUE(AEModule::ChangeCodeType(design.codeType));
        ASSERT_TRUE(AEModule::ChangeCodeData(design.data)) << AEModule::theFailureText;
        if (design.setting) {
            const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(design.setting), dir, nullptr);
            ASSERT_TRUE(event && AEModule::myServeMessage(AEModule::myWriteMessage(*event)).ok) << design.setting;
        }
        // Line 1 at the top left, line 2 at the bottom right, then the other
        // way round: each corner's text turned reaches out over another edge
        // of the box.
        for (int placing = 0; placing < 2; ++placing) {
            w3.ETCheck.setValue(true);
            (placing == 0 ? w3.RadioButton1 : w3.RadioButton4).setValue(true);
            w3.ET2Check.setValue(true);
            (placing == 0 ? w3.RadioButton10 : w3.RadioButton5).setValue(true);
            w3.Size1EditField.setText(placing == 0 ? "6.3" : "5.93");
            ASSERT_TRUE(AEModule::ChangeETone(placing == 0 ? "Lot 4711/Bgy" : "Best before 12/2027"))
                << AEModule::theFailureText;
            ASSERT_TRUE(AEModule::ChangeETtwo(placing == 0 ? "Best before 12/2026" : "Lot 4711/Bgy"))
                << AEModule::theFailureText;
            for (int quarter = 0; quarter < 4; ++quarter) {
                SCOPED_TRACE("placing " + std::to_string(placing) + ", quarter turns " + std::to_string(quarter));
                const std::string path =
                    dir + "/" + design.codeType + std::to_string(placing) + std::to_string(quarter) + ".eps";
                ASSERT_TRUE(AEModule::ChangeSave(path)) << AEModule::theFailureText;
                vrxtest::PointBox box, ink;
                std::string error;
                ASSERT_TRUE(vrxtest::documentInk(path, &box, &ink, &error)) << error;
                constexpr double kAllowance = 0.1;
                EXPECT_TRUE(vrxtest::inkInsideBox(box, ink, kAllowance));
                w3.rotateCanvas1_MouseDown(0, 0);
                w3.rotateCanvas1_MouseUp(0, 0);
                w3.rotateCanvas2_MouseDown(0, 0);
                w3.rotateCanvas2_MouseUp(0, 0);
            }
        }
    }
}

// The device compensation and the bar width adjustment widen or narrow a
// DataBar's modules across its rows only: the first and last rows stay inside
// the box, whichever way the adjustment goes, and the box takes a module of
// the first or last column widened past the symbol's edge. They widen every
// bar of a linear symbol by half of them on each side, and the grip (without
// overprint) on every side, its top and foot too: an add-on drawn alone,
// which has no quiet zone of its own, and a symbol whose bars reach its box's
// top keep their bars' ink inside the box.
TEST_F(DocumentBox, AnAdjustedSymbolIsInsideTheBox) {
    const struct {
        const char* codeType;
        const char* data;
        const char* setting;         // a scripted setting of the design, or none
        const char* grip = nullptr;  // micrometres typed into the text palette's grip field
    } designs[] = {{"GS1-Databar Stacked", "06341893866118", "pDvC 20"},
                   {"GS1-Databar Omnidirectional", "06341893866118", "pDvC 30"},
                   {"GS1-Databar Stacked Omnidirectional", "06341893866118", "pDvC 300"},
                   {"GS1-Databar Stacked Omnidirectional", "06341893866118", "pBWA 300"},
                   {"GS1-Databar Expanded Stacked", "(01)98712345678909(3103)001750", "pBWA 300"},
                   // Its top row ends in a dark module, which widens past the symbol.
                   {"GS1-Databar Expanded Stacked", "(01)00012345678905", "pDvC 300"},
                   {"GS1-Databar Limited", "15012345678907", "pDvC -300"},
                   {"ITF-Addon 2", "12", "pDvC 300"},
                   {"ITF-Addon 4", "1234", "pBWA 300"},
                   {"EAN-Addon 5", "52495", "pDvC 300"},
                   {"Code 128", "VRX-128", nullptr, "500"},
                   {"ITF-Addon 2", "12", "pDvC 300", "500"}};
    const std::string dir = vrxtest::scratchDir("adjusted");
    WindowThree& w3 = Module1::Window3();
    auto typeGrip = [&](const char* micrometres) {
        w3.setFocusTo(&w3.GripField);
        w3.GripField.setText(micrometres);
        w3.ClearFocus();
    };
    auto serve = [&](const std::string& line) {
        const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), dir, nullptr);
        return event && AEModule::myServeMessage(AEModule::myWriteMessage(*event)).ok;
    };
    int n = 0;
    for (const auto& design : designs) {
        SCOPED_TRACE(std::string(design.codeType) + " " + (design.setting ? design.setting : "") + " grip " +
                     (design.grip ? design.grip : "0"));
        ASSERT_TRUE(AEModule::ChangeCodeType(design.codeType));
        // Set before the data, whose change draws the symbol the save writes.
        if (design.setting) ASSERT_TRUE(serve(std::string("set ") + design.setting)) << design.setting;
        if (design.grip) typeGrip(design.grip);
        ASSERT_TRUE(AEModule::ChangeCodeData(design.data)) << AEModule::theFailureText;
        const std::string path = dir + "/" + std::to_string(n++) + ".eps";
        ASSERT_TRUE(AEModule::ChangeSave(path)) << AEModule::theFailureText;
        vrxtest::PointBox box, ink;
        std::string error;
        ASSERT_TRUE(vrxtest::documentInk(path, &box, &ink, &error)) << error;
        // The device measures to about 0.02 pt; the fault was 0.04 pt and more.
        constexpr double kAllowance = 0.03;
        EXPECT_TRUE(vrxtest::inkInsideBox(box, ink, kAllowance));
        if (design.setting) ASSERT_TRUE(serve(std::string("set ") + (design.setting[1] == 'D' ? "pDvC 0" : "pBWA 0")));
        if (design.grip) typeGrip("0");
    }
}

// The height gauges are 7 mm high, centred on the bars: beside lower bars
// (the fixed rows of a stacked DataBar, a short linear symbol) the box holds
// what they reach above and below them.
TEST_F(DocumentBox, HeightGaugesBesideLowBarsAreInsideTheBox) {
    const struct {
        const char* codeType;
        const char* data;
        const char* setting;  // a scripted setting of the design, or none
    } designs[] = {{"GS1-Databar Stacked", "09501101530003", nullptr},
                   {"GS1-Databar Limited", "15012345678907", nullptr},
                   {"Code 128", "VRX-128", "set pBHt 4"}};
    const std::string dir = vrxtest::scratchDir("gauges");
    WindowThree& w3 = Module1::Window3();
    for (const auto& design : designs) {
        SCOPED_TRACE(design.codeType);
        ASSERT_TRUE(AEModule::ChangeCodeType(design.codeType));
        if (design.setting) {
            const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(design.setting), dir, nullptr);
            ASSERT_TRUE(event && AEModule::myServeMessage(AEModule::myWriteMessage(*event)).ok) << design.setting;
        }
        w3.HGuageCheck.setValue(true);
        ASSERT_TRUE(AEModule::ChangeCodeData(design.data)) << AEModule::theFailureText;
        const std::string path = dir + "/" + design.codeType + ".eps";
        ASSERT_TRUE(AEModule::ChangeSave(path)) << AEModule::theFailureText;
        vrxtest::PointBox box, ink;
        std::string error;
        ASSERT_TRUE(vrxtest::documentInk(path, &box, &ink, &error)) << error;
        // The device measures to about 0.02 pt; the fault was 3.8 pt and more.
        constexpr double kAllowance = 0.1;
        EXPECT_TRUE(vrxtest::inkInsideBox(box, ink, kAllowance));
        w3.HGuageCheck.setValue(false);
    }
}

// An extra text's ink may reach beyond the advances of its glyphs (an
// italic's overhang past the last one, a capital's negative side bearing
// before the first): the box holds the ink, upright or turned, at every origin
// and in every family that sets extra texts.
TEST_F(DocumentBox, AnExtraTextsInkIsInsideTheBoxWhereverItIsPlaced) {
    const struct {
        const char* codeType;
        const char* data;
        const char* setting;  // a scripted setting of the design, or none
        const char* text;
        const char* font;
        const char* style;
        const char* size;
        int origin;  // 1 to 4: the origin's button on the palette
        const char* x;
        const char* y;
        int turns;
        bool hidden = false;             // the human-readable text hidden
        const char* codeFont = nullptr;  // the human-readable text's face and style, or the row's
        const char* codeStyle = nullptr;
    } cases[] = {
        {"Code 32", "123456781", nullptr, "Lot 4711/Bgy", "Arial", "Italic", "18", 4, "10", "-1", 0},
        {"GS1-128", "0109501101530003", nullptr,
         "Gr\xc3\xb6\xc3\x9f"
         "e 5 \xe2\x82\xac",
         "Times", "Italic", "12", 4, "10", "-1", 0},
        {"GS1-Databar Expanded Stacked", "(01)00012345678905", nullptr,
         "Gr\xc3\xb6\xc3\x9f"
         "e 5 \xe2\x82\xac",
         "Times", "Bold Italic", "12", 3, "0", "2.5", 0},
        {"QR Code", "VRX", nullptr,
         "Gr\xc3\xb6\xc3\x9f"
         "e 5 \xe2\x82\xac",
         "Helvetica", "Bold Italic", "5.93", 3, "-2.5", "2.5", 0},
        {"UPC-A", "036000291452", nullptr, "Best before 12/2027", "Helvetica", "Italic", "5.93", 4, "0", "-8", 1},
        {"ISBN 13", "978-0-306-40615-7", nullptr, "Best before 12/2027", "Courier", "Italic", "18", 2, "3", "-8", 1},
        {"Code 39", "ABC123", "set pWNR 2.2",
         "Gr\xc3\xb6\xc3\x9f"
         "e 5 \xe2\x82\xac",
         "Helvetica", "Bold Italic", "12", 3, "-2.5", "-8", 1},
        {"Codabar", "A40156B", nullptr,
         "Gr\xc3\xb6\xc3\x9f"
         "e 5 \xe2\x82\xac",
         "Arial", "Bold Italic", "18", 1, "-12", "0", 2},
        {"Italian Pharmacode", "012345676", "set pMag 200", "A text of exactly thirty chars", "Arial", "Italic", "18",
         1, "0", "2.5", 2},
        {"UPC-A", "036000291452", nullptr, "Best before 12/2027", "Helvetica", "Bold Italic", "18", 1, "10", "2.5", 3},
        // A code list shows the characters it stands for: the text turned is
        // moved on by the width of those.
        {"Code 39  - Full ASCII N", "65,66,67", "set pMag 200", "A text of exactly thirty chars", "Times",
         "Bold Italic", "8", 3, "0", "0", 3},
        {"EAN-Addon 5", "52495", nullptr, "Best before 12/2027", "Helvetica", "Italic", "12", 1, "0", "2.5", 0},
        {"EAN-Addon 2", "12", nullptr, "Lot 4711/Bgy", "Times", "Bold Italic", "18", 3, "-2.5", "2.5", 1},
        {"EAN-Addon 5 (B)", "12345", nullptr, "Best before 12/2027", "Helvetica", "Plain", "5.93", 1, "-12", "-2.5", 1},
        {"ITF-Addon 4", "1234", "set pDvC 300", "Lot 4711/Bgy", "Times", "Italic", "12", 2, "-2.5", "-1", 2},
        {"ITF-Addon 6 Wide", "123457", nullptr, "Best before 12/2027", "Helvetica", "Plain", "4", 2, "-12", "-2.5", 3},
        // The hidden text of a stacked DataBar still counts its characters:
        // the extra text after it is as wide as the document sets it.
        {"GS1-Databar Expanded Stacked", "(01)09501101530003(10)ABC123(17)261231(21)XYZ", nullptr,
         "A text of exactly thirty chars", "Arial", "Italic", "12", 1, "0", "0", 2, true},
        {"GS1-Databar Expanded Stacked", "(01)98712345678909(3103)001750(15)270101", nullptr, "LOT 4711", "Helvetica",
         "Bold", "18", 2, "10", "2.5", 3, true},
        // A DataBar's own text in an italic face reaches past its last
        // character's share; an extra text left of the symbol moves it.
        {"GS1-Databar Expanded Stacked", "(01)98712345678909(3103)001750(15)270101", nullptr, "LOT 4711", "Helvetica",
         "Bold", "5.93", 1, "-12", "-1", 0, false, "OCR-B", "Italic"},
    };
    const std::string dir = vrxtest::scratchDir("placed");
    WindowThree& w3 = Module1::Window3();
    auto type = [&](fw::TextField& field, const std::string& text) {
        w3.setFocusTo(&field);
        field.setText(text);
        w3.ClearFocus();
    };
    auto choose = [](fw::PopupMenu& menu, const char* row) {
        for (int64_t r = 0; r < menu.rowCount(); ++r)
            if (menu.list(r) == row) {
                menu.setListIndex(r);
                return true;
            }
        return false;
    };
    fw::RadioButton* const origins[] = {&w3.RadioButton1, &w3.RadioButton2, &w3.RadioButton3, &w3.RadioButton4};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.codeType) + ": \"" + c.text + "\" in " + c.font + " " + c.style + " " + c.size +
                     " at origin button " + std::to_string(c.origin) + ", offset " + c.x + ", " + c.y + ", turns " +
                     std::to_string(c.turns) + (c.hidden ? ", text hidden" : "") +
                     (c.codeFont ? std::string(", text in ") + c.codeFont + " " + c.codeStyle : ""));
        ASSERT_TRUE(AEModule::ChangeCodeType(c.codeType));
        ASSERT_TRUE(AEModule::ChangeCodeData(c.data)) << AEModule::theFailureText;
        if (c.setting) {
            const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(c.setting), dir, nullptr);
            ASSERT_TRUE(event && AEModule::myServeMessage(AEModule::myWriteMessage(*event)).ok) << c.setting;
        }
        w3.ETCheck.setValue(true);
        w3.ET2Check.setValue(false);
        w3.HideHRCcheck.setValue(c.hidden);
        if (c.codeFont) {
            ASSERT_TRUE(choose(w3.FontMenu, c.codeFont)) << "no font " << c.codeFont;
            ASSERT_TRUE(choose(w3.CodeStyleMenu, c.codeStyle)) << "no style " << c.codeStyle;
        }
        origins[c.origin - 1]->setValue(true);
        bool found = false;
        for (int64_t row = 0; row <= EPSModule::theFontlist.Ubound1(); ++row)
            if (fw::eq(EPSModule::theFontlist.at(row, 1), c.font)) {
                w3.TextFontMenu1.setListIndex(row);
                found = true;
            }
        ASSERT_TRUE(found) << "no font " << c.font;
        ASSERT_TRUE(choose(w3.ETStylesMenu1, c.style)) << "no style " << c.style;
        type(w3.Size1EditField, c.size);
        type(w3.Offset1x, c.x);
        type(w3.Offset1y, c.y);
        ASSERT_TRUE(AEModule::ChangeETone(c.text)) << AEModule::theFailureText;
        for (int click = 0; click < 4 && state::theDesign.texts.rotation1 != c.turns; ++click) {
            w3.rotateCanvas1_MouseDown(0, 0);
            w3.rotateCanvas1_MouseUp(0, 0);
        }
        ASSERT_EQ(state::theDesign.texts.rotation1, c.turns);
        const std::string path = dir + "/" + std::to_string(n++) + ".eps";
        ASSERT_TRUE(AEModule::ChangeSave(path)) << AEModule::theFailureText;
        vrxtest::PointBox box, ink;
        std::string error;
        ASSERT_TRUE(vrxtest::documentInk(path, &box, &ink, &error)) << error;
        // The device measures to about 0.02 pt; the faults were 0.15 pt and more.
        constexpr double kAllowance = 0.1;
        EXPECT_TRUE(vrxtest::inkInsideBox(box, ink, kAllowance));
        if (c.setting) {
            const std::string reset = c.setting[5] == 'W'   ? "set pWNR 2.5"
                                      : c.setting[5] == 'D' ? "set pDvC 0"
                                                            : "set pMag 100";
            const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(reset), dir, nullptr);
            ASSERT_TRUE(event && AEModule::myServeMessage(AEModule::myWriteMessage(*event)).ok) << reset;
        }
    }
    w3.ETCheck.setValue(false);
    w3.HideHRCcheck.setValue(false);
}

}  // namespace
