// Reading a design back from its settings block: every code type's block comes
// back field for field, the tail groups an older block lacks take a new
// document's values, QR data keeps its line breaks and TABs, and a damaged
// block is refused with one message before anything of the design on screen
// changes.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "document/SettingsFields.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/CodeParams.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "output/TIFFModule.h"
#include "update/UpdateModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/gs1/DatabarModule.h"
#include "render/HRCModule.h"
#include "state/Module1.h"
#include "batch/BatchState.h"
#include "framework/hooks.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace {

std::string joinBlock(const std::vector<std::string>& values) {
    std::string s;
    for (const auto& v : values) s += (s.empty() ? "" : "\r") + std::string("%%vrx ") + v;
    return s;
}

// A started program: real tables, palettes and code window, no display.
class Reader : public ::testing::Test {
protected:
    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        fw::clearShownMessages();
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }

    // Makes a code type current as the selection window does and gives it data.
    static void choose(const std::string& name, const std::string& data) {
        Module1::DetectChange = false;
        Module1::myInfoSource = name;
        Module1::CodeTypeName = name;
        for (int64_t r = 1; r <= Module1::RetCount; ++r)
            if (fw::eq(Module1::BCArray.at(2, r), name))
                Module1::CodeTypeNumber = fw::ValInt(Module1::BCArray.at(1, r));
        // The row's own starting ratio, as a code-type change asks for it: the
        // ratio of the row before is no ratio of a row with wide bars.
        Module1::UseInitialRatio = true;
        Module1::SetCodeParams();
        Module1::UpdateCodeHeight();
        CodeWindow::instance().DataField.setText(data);
        Module1::DetectChange = true;
        // As a confirmed code type ends: the extra texts and their styles built
        // from the palette.
        Module1::Window3().ETStringMaker("");
        Module1::Window3().ETStyleMaker();
        Module1::Window3().LabelFontStyleMaker();
    }
    static std::string written() {
        Module1::SaveFileData();
        return Module1::SaveList;
    }
    static bool load(const std::string& block) {
        Module1::SaveList = block;
        const bool ok = Module1::LoadFileData();
        if (!ok && !fw::shownMessages().empty()) std::cerr << fw::shownMessages().back().message << "\n";
        return ok;
    }
};

// Each variant of the code table: its block, read into a program showing another
// design, is written again unchanged. New families are picked up as the table grows.
TEST_F(Reader, EveryCodeTypesBlockReadsBackFieldForField) {
    ASSERT_GT(Module1::RetCount, 10);
    std::vector<std::string> names;
    for (int64_t r = 1; r <= Module1::RetCount; ++r) names.push_back(Module1::BCArray.at(2, r));
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        SCOPED_TRACE(name);
        choose(name, "1234567");
        Module1::CurrentBarColorRow = 3;
        APP::BearAdj = 4.8;
        Module1::Counting2Data = true;
        const std::string block = written();

        choose(names[(i + 1) % names.size()], "999");  // another design on screen
        Module1::CurrentBarColorRow = 0;
        ASSERT_TRUE(load(block));
        EXPECT_TRUE(fw::shownMessages().empty());
        EXPECT_EQ(Module1::CodeTypeName, name);
        EXPECT_EQ(Module1::myInfoSource, name);
        EXPECT_EQ(CodeWindow::instance().DataField.text(), "1234567");
        EXPECT_TRUE(Module1::DetectChange);
        EXPECT_TRUE(Module1::Window2().visible());
        EXPECT_TRUE(Module1::Window3().visible());
        const auto before = document::settingsValues(block);
        const auto after = document::settingsValues(written());
        ASSERT_EQ(after.size(), before.size());
        for (size_t p = 0; p < before.size(); ++p) {
            // A height of 0 is none: the code type's own height stands.
            if ((p == 5 || p == 6) && before[p] == "0") continue;
            // No label style yet is the plain style; the load names it "0".
            if (p == 117 && before[p].empty() && after[p] == "0") continue;
            EXPECT_EQ(after[p], before[p]) << "line " << p + 1;
        }
    }
}

// The field table: one entry a line, in the order of the lines, every line
// of a block read by its entry and written again the same; a line changed to
// another sound value comes back changed, and no other.
TEST_F(Reader, TheFieldTableReadsAndWritesEveryLineInOnePlace) {
    const auto& table = document::settingsFields();
    int64_t head = 0, afterColours = -1;
    for (const auto& e : table) {
        SCOPED_TRACE(e.member);
        ASSERT_NE(e.format, nullptr);
        ASSERT_NE(e.parse, nullptr);
        EXPECT_EQ(e.position.offset, e.position.afterColours ? ++afterColours : ++head);
        if (e.position.afterColours) EXPECT_EQ(head, 25);  // the colour table stands between
    }
    EXPECT_EQ(afterColours, 51);

    choose("Data Matrix", "1234567");
    Module1::DMShapeMenuIndex = 1;  // a rectangle: the shape's line is written
    Module1::ET1String = "0\t0\tLot \t2\t0\t0\t0\tArial\t8\tArial";
    const std::vector<std::string> v = document::settingsValues(written());
    const int64_t k = 26 + 9 * (fw::ValInt(v.at(24)) + 1);
    ASSERT_EQ(int64_t(v.size()), k + 51);
    auto again = [](const std::vector<std::string>& values) {
        return document::settingsValues(document::formatSettingsFields(document::readSettingsFields(values)));
    };
    EXPECT_EQ(again(v), v);
    for (const auto& e : table) {
        // The code family and its name must agree, and the colour count moves
        // every line behind it: none of them changes alone.
        if (e.position.line(k) == 1 || e.position.line(k) == 2 || e.position.line(k) == 25) continue;
        SCOPED_TRACE(e.member);
        const size_t line = size_t(e.position.line(k) - 1);
        // The first of these its line takes as it stands, and the block then still passes.
        bool changed = false;
        for (const char* other : {"3", "0", "1", "0.5", "True", "False", "Another"}) {
            std::vector<std::string> w = v;
            if (w.at(line) == other) continue;
            w.at(line) = other;
            if (!document::settingsBlockProblem(w).empty() || again(w).at(line) != other) continue;
            EXPECT_EQ(again(w), w);
            changed = true;
            break;
        }
        EXPECT_TRUE(changed);
    }
    // The later groups a block does not reach take a new document's values.
    std::vector<std::string> old = v;
    old.resize(size_t(k + 27));  // up to the special check
    const document::SettingsFields fresh;
    const document::SettingsFields read = document::readSettingsFields(old);
    EXPECT_EQ(read.ET1String, fresh.ET1String);
    EXPECT_EQ(read.XtraQZ, fresh.XtraQZ);
    EXPECT_EQ(read.BearAdj, fresh.BearAdj);
    EXPECT_EQ(read.DMShape, 0);
}

// Every line the table checks: a text that is no number, and a number beyond
// either end of its range, get the message of its entry on its own line.
TEST_F(Reader, EachCheckedLineNamesItselfWhenDamaged) {
    choose("EAN-13", "4006381333931");
    const std::vector<std::string> v = document::settingsValues(written());
    const int64_t k = 26 + 9 * (fw::ValInt(v.at(24)) + 1);
    int checked = 0;
    for (const auto& e : document::settingsFields()) {
        using Kind = document::FieldCheck::Kind;
        if (e.check.kind != Kind::Number && e.check.kind != Kind::Whole) continue;
        SCOPED_TRACE(e.member);
        ++checked;
        const int64_t p = e.position.line(k);
        const std::string line = "line " + fw::StrInteger(p) + ": " + e.check.what;
        // The colour count cannot run past the block's end unnoticed: its
        // rows are counted first.
        const bool count = p == 25;
        const struct {
            std::string value, says;
        } damages[] = {
            {"abc", line + " is not a number"},
            {fw::StrPrecise(e.check.lo - 1), line + " " + fw::StrPrecise(e.check.lo - 1) + " is out of range"},
            {fw::StrPrecise(e.check.hi + 1),
             count ? "" : line + " " + fw::StrPrecise(e.check.hi + 1) + " is out of range"},
        };
        for (const auto& d : damages) {
            if (d.says.empty()) continue;
            std::vector<std::string> w = v;
            w.at(size_t(p - 1)) = d.value;
            EXPECT_EQ(document::settingsBlockProblem(w), d.says);
        }
    }
    EXPECT_GT(checked, 40);
}

TEST_F(Reader, QRDataKeepsItsLineBreaksAndTabs) {
    choose("EAN-13", "4006381333931");
    std::vector<std::string> v = document::settingsValues(written());
    v.at(0) = "11";
    // The other code types' TABs stay TABs; for QR Code a bare TAB is a line break.
    for (int64_t r = 1; r <= Module1::RetCount; ++r)
        if (fw::ValInt(Module1::BCArray.at(1, r)) == 11) v.at(1) = Module1::BCArray.at(2, r);
    ASSERT_NE(v.at(1), "EAN-13") << "the code table has a QR Code row";
    Module1::CodeTypeNumber = 11;
    CodeWindow::instance().DataField.setText("line 1\rcol\tA\rline 3");
    v.at(3) = document::escapeValue("line 1\rcol\tA\rline 3", true);
    ASSERT_TRUE(load(joinBlock(v)));
    EXPECT_EQ(CodeWindow::instance().DataField.text(), "line 1\rcol\tA\rline 3");
    const std::string again = written();
    EXPECT_EQ(document::settingsValues(again).at(3), "line 1\rcol\tA\rline 3");

    // An old document: QR line breaks as bare TABs.
    v.at(3) = "A\tB";
    ASSERT_TRUE(load(joinBlock(v)));
    EXPECT_EQ(CodeWindow::instance().DataField.text(), "A\rB");
}

TEST_F(Reader, TailGroupsAnOlderBlockLacksTakeANewDocumentsValues) {
    choose("EAN-13", "4006381333931");
    Module1::ET1String = "x\ty";
    const std::vector<std::string> full = document::settingsValues(written());
    ASSERT_EQ(full.size(), 130u);
    const int64_t k = 80;

    // Ends at k+27: extra texts, label style, imports, quiet zone and bearers
    // are a new document's, not what the document open before left.
    Module1::ETActiveFlag = "1";
    Module1::LabelStyle = "2";
    Module1::From1Data = 77;
    Module1::Export1On = true;
    APP::XtraQZ = 9;
    APP::BearAdj = 7.5;
    APP::RecBearer = false;
    ASSERT_TRUE(load(joinBlock({full.begin(), full.begin() + k + 27})));
    EXPECT_EQ(Module1::ETActiveFlag, "0");
    EXPECT_EQ(Module1::LabelStyle, "");
    EXPECT_EQ(Module1::From1Data, 1);
    EXPECT_FALSE(Module1::Export1On);
    EXPECT_EQ(APP::XtraQZ, 0);
    EXPECT_DOUBLE_EQ(APP::BearAdj, 4.8);
    EXPECT_TRUE(APP::RecBearer);

    // Ends at k+28: group A is read from missing fields, the rest is a new document's.
    Module1::theHideHRC = true;
    Module1::LabelStyle = "2";
    APP::XtraQZ = 9;
    ASSERT_TRUE(load(joinBlock({full.begin(), full.begin() + k + 28})));
    EXPECT_EQ(Module1::ETActiveFlag, "");
    EXPECT_FALSE(Module1::theHideHRC);
    EXPECT_EQ(Module1::LabelStyle, "");
    EXPECT_EQ(APP::XtraQZ, 0);

    // The whole block: everything from it, the closing checksum line ignored.
    std::vector<std::string> withSum = full;
    withSum.push_back("0ABC1234");
    withSum.at(k + 47 - 1) = "3";
    withSum.at(k + 50 - 1) = "TRUE";
    ASSERT_TRUE(load(joinBlock(withSum)));
    EXPECT_EQ(APP::XtraQZ, 3);
    EXPECT_TRUE(APP::RecBearer);
}

// The Data Matrix shape follows the bearer group where a Data Matrix design
// is not square; anything else there (a closing checksum line handed over
// with the block) leaves the design square.
TEST_F(Reader, TheDataMatrixShapeIsOneDigitAfterTheBearers) {
    choose("Data Matrix", "ABC123");
    Module1::DMShapeMenuIndex = 4;
    std::vector<std::string> v = document::settingsValues(written());
    const size_t k = 80;
    ASSERT_EQ(v.size(), k + 51);
    EXPECT_EQ(v.back(), "4");
    struct Case {
        const char* line;  // the value after the bearers, or none
        int64_t shape;
    };
    for (const Case& c : {Case{"4", 4}, Case{"1", 1}, Case{"1ABC2345", 0}, Case{"9", 0}, Case{nullptr, 0}}) {
        SCOPED_TRACE(c.line ? c.line : "none");
        std::vector<std::string> block(v.begin(), v.end() - 1);
        if (c.line) block.push_back(c.line);
        Module1::DMShapeMenuIndex = 2;
        ASSERT_TRUE(load(joinBlock(block)));
        EXPECT_EQ(Module1::DMShapeMenuIndex, c.shape);
    }
    // A square design stores none.
    choose("Data Matrix", "ABC123");
    Module1::DMShapeMenuIndex = 0;
    EXPECT_EQ(document::settingsValues(written()).size(), k + 50);
}

TEST_F(Reader, FlagsAndWindowPlaces) {
    choose("EAN-13", "4006381333931");
    std::vector<std::string> v = document::settingsValues(written());
    const int64_t k = 80;
    fw::hooks::screenSize = [] { return std::pair<int64_t, int64_t>(1440, 900); };
    v.at(9) = "TRUE";           // height menu: "true" in any case
    v.at(k + 37 - 1) = "true";  // hide text: only "1"
    v.at(11) = "5000";          // beyond the screen: back by the palette's width
    v.at(12) = "900";           // equal to the screen: stays
    v.at(13) = "-40";           // negative: stays
    v.at(16) = "10";            // code window top: at least 45
    ASSERT_TRUE(load(joinBlock(v)));
    EXPECT_TRUE(Module1::BarHeightSelected);
    EXPECT_FALSE(Module1::theHideHRC);
    EXPECT_EQ(Module1::Window2left, 1180);
    EXPECT_EQ(Module1::Window2top, 900);
    EXPECT_EQ(Module1::Window3left, -40);
    EXPECT_EQ(CodeWindow::instance().top(), 45);

    v.at(9) = "1";
    v.at(k + 37 - 1) = "1";
    v.at(16) = "100.7";
    ASSERT_TRUE(load(joinBlock(v)));
    EXPECT_FALSE(Module1::BarHeightSelected);
    EXPECT_TRUE(Module1::theHideHRC);
    EXPECT_EQ(CodeWindow::instance().top(), 100);
}

// A damaged block gets one message naming its line; the design is untouched.
TEST_F(Reader, DamagedBlocksAreRefusedBeforeAnythingChanges) {
    choose("EAN-13", "4006381333931");
    const std::vector<std::string> good = document::settingsValues(written());
    const int64_t k = 80;
    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> damage;
        const char* line;  // the line the message names
    };
    const Case cases[] =
        {
            {"truncated", [](auto& v) { v.resize(40); }, "line 41"},
            {"truncated before the colours", [](auto& v) { v.resize(12); }, "line 13"},
            {"colour count -1", [](auto& v) { v.at(24) = "-1"; }, "line 25"},
            {"colour count 10^6", [](auto& v) { v.at(24) = "1000000"; }, "line 25"},
            {"colour count beyond the block", [](auto& v) { v.at(24) = "20"; }, "line"},
            {"bar colour outside the table", [k](auto& v) { v.at(k - 1) = "6"; }, "line 80"},
            {"background colour negative", [k](auto& v) { v.at(k) = "-1"; }, "line 81"},
            {"a field of 1 MB", [](auto& v) { v.at(2) = std::string(1 << 20, 'x'); }, "line 3"},
            {"a 1 MB code data", [](auto& v) { v.at(3) = std::string(1 << 20, '1'); }, "line 4"},
            {"a NUL byte",
             [](auto& v) {
        v.at(3) = std::string(
            "40\0"
            "06",
            5);
             },
             "line 4"},
            {"magnification not a number", [](auto& v) { v.at(4) = "abc"; }, "line 5"},
            {"magnification huge", [](auto& v) { v.at(4) = "1e300"; }, "line 5"},
            {"unknown code type", [](auto& v) { v.at(1) = "No Such Code"; }, "line 2"},
            {"family does not match", [](auto& v) { v.at(0) = "7"; }, "line 1"},
            {"family out of range", [](auto& v) { v.at(0) = std::to_string(family::kCount + 1); }, "line 1"},
            {"units", [](auto& v) { v.at(20) = "3"; }, "line 21"},
            {"colour value", [](auto& v) { v.at(25 + 2) = "7"; }, "line 28"},
            {"quiet zone", [k](auto& v) { v.at(k + 47 - 1) = "-5"; }, "line 127"},
            // An extra text of 250 000 points, or 1.3 m away, would give a height
            // the next open refuses.
            {"extra text size", [k](auto& v) { v.at(k + 30 - 1) = "0\t0\tA\t3\t0\t0\t0\tArial\t99213\tArial\t0"; },
             "line 110"},
            {"extra text offset", [k](auto& v) { v.at(k + 29 - 1) = "0\t0\tA\t3\t0\t-512\t0\tArial\t6.3\tArial\t0"; },
             "line 109"},
    };
    Module1::HasSavedFile = false;
    const std::string design = written();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> v = good;
        c.damage(v);
        fw::clearShownMessages();
        EXPECT_FALSE(load(joinBlock(v)));
        ASSERT_EQ(fw::shownMessages().size(), 1u);
        EXPECT_NE(fw::shownMessages().at(0).message.find("damaged"), std::string::npos);
        EXPECT_NE(fw::shownMessages().at(0).message.find(c.line), std::string::npos)
            << fw::shownMessages().at(0).message;
        EXPECT_EQ(written(), design);
        EXPECT_EQ(Module1::CodeTypeName, "EAN-13");
        EXPECT_FALSE(Module1::HasSavedFile);
    }
}

TEST_F(Reader, TheDocumentsChecksumIsChecked) {
    choose("EAN-13", "4006381333931");
    const std::string block = written();
    const std::string file =
        "%!PS\r%%BeginProlog\r" + block + "\r%%vrx " + document::blockChecksum(block) + "\r%%BeginResource\r";
    std::string problem;
    const auto cut = document::checkedSettingsBlock(file, problem);
    ASSERT_TRUE(cut.has_value()) << problem;
    EXPECT_EQ(document::settingsValues(*cut), document::settingsValues(block));

    std::string bad = file;
    bad.replace(bad.find("4006381333931"), 13, "4006381333932");
    EXPECT_FALSE(document::checkedSettingsBlock(bad, problem).has_value());
    EXPECT_NE(problem.find("checksum"), std::string::npos);
    // Cut short: the closing line is gone.
    EXPECT_FALSE(document::checkedSettingsBlock(file.substr(0, file.size() / 2), problem).has_value());
    EXPECT_FALSE(document::checkedSettingsBlock("%!PS no settings", problem).has_value());
}

// What a restored document writes back is what it restored, whatever was open
// before it: each case is restored after two unlike documents, and both times
// it writes the same block, which restores and writes unchanged again. The
// cases are faults found by fuzzing the reader (fuzz/seeds/settings_block/).
TEST_F(Reader, ADocumentReopensTheSameWhateverWasOpenBefore) {
    const int64_t k = 80;
    choose("EAN-13", "4006381333931");
    const std::vector<std::string> ean = document::settingsValues(written());
    choose("Data Matrix", "ABC123");
    const std::vector<std::string> dm = document::settingsValues(written());

    // The documents open before: one plain, one unlike most (inches, overall
    // height, other fonts, an extra text taking data, wider zone, bearers and
    // grip).
    choose("Code 128", "VRX 4.8");
    const std::string plain = written();
    std::vector<std::string> odd = document::settingsValues(written());
    odd.at(7) = "false";
    odd.at(9) = "false";
    odd.at(10) = "0";
    odd.at(20) = "1";
    odd.at(k + 15 - 1) = "Courier";
    odd.at(k + 16 - 1) = "Times";
    odd.at(k + 29 - 1) = "0\t0\tLot \t2\t0\t0\t0\tArial\t8\tArial\t0";
    odd.at(k + 32 - 1) = "1";
    odd.at(k + 40 - 1) = "4";
    odd.at(k + 42 - 1) = "True";
    odd.at(k + 47 - 1) = "3";
    odd.at(k + 48 - 1) = "6.5";
    odd.at(k + 49 - 1) = "0.256";
    odd.at(k + 22 - 1) = "40";
    odd.at(k + 23 - 1) = "1.5";

    struct Case {
        const char* what;
        std::vector<std::string> block;
    };
    std::vector<Case> cases;
    auto with = [](std::vector<std::string> v, std::initializer_list<std::pair<int64_t, const char*>> changes) {
        for (const auto& [p, value] : changes) v.at(size_t(p - 1)) = value;
        return v;
    };
    // The height kind damaged (read as overall height) and a label font not
    // installed: Data Matrix wrote an overall height worked out from the
    // symbol and fonts of the document before.
    cases.push_back({"Data Matrix, damaged height kind", with(dm, {{10, "tr\xFE\xFEue"}, {k + 16, "Zapfino"}})});
    cases.push_back({"fonts not installed here", with(ean, {{k + 15, "Zapfino"}, {k + 16, "Zapfino"}})});
    cases.push_back({"no label font named", with(ean, {{k + 16, ""}})});
    // With "use barcode data" on, the extra text is stored as drawn: every open
    // added the data's characters to it again.
    cases.push_back({"extra text taking data", with(ean, {{k + 29, "0\t0\tLot 4006\t2\t0\t0\t0\tArial\t8\tArial\t0"},
                                                          {k + 32, "1"},
                                                          {k + 39, "1"},
                                                          {k + 40, "4"},
                                                          {k + 41, "True"},
                                                          {k + 42, "True"}})});
    cases.push_back({"an older block without the tail groups", {ean.begin(), ean.begin() + k + 27}});
    cases.push_back({"bearer widths that do not agree", with(ean, {{k + 48, "6.5"}, {k + 49, "0.3"}})});
    cases.push_back({"overprint on, with a grip", with(ean, {{k + 22, "5"}, {k + 23, "0.2"}, {k + 24, "1"}})});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string block = joinBlock(c.block);
        ASSERT_TRUE(load(plain));
        ASSERT_TRUE(load(block));
        const std::string afterPlain = written();
        ASSERT_TRUE(load(joinBlock(odd)));
        ASSERT_TRUE(load(block));
        const std::string afterOdd = written();
        ASSERT_TRUE(load(afterOdd));
        const std::string again = written();
        const auto a = document::settingsValues(afterPlain), b = document::settingsValues(afterOdd),
                   reopened = document::settingsValues(again);
        ASSERT_EQ(a.size(), b.size());
        ASSERT_EQ(reopened.size(), b.size());
        for (size_t p = 0; p < a.size(); ++p) {
            EXPECT_EQ(b[p], a[p]) << "line " << p + 1 << " after another document";
            EXPECT_EQ(reopened[p], b[p]) << "line " << p + 1 << " opened again";
        }
    }
}

// A sound block with a value the next start would refuse keeps its design:
// the value is brought within the limits the start takes, line by line as the
// block stores them, and the message names what was brought.
TEST_F(Reader, ValuesBeyondWhatAStartKeepsAreBroughtWithinTheirLimits) {
    choose("EAN-13", "4006381333931");
    Module1::Window2().MeasUnits.setListIndex(0);
    const std::vector<std::string> sound = document::settingsValues(written());
    const int64_t k = 26 + 9 * (fw::ValInt(sound.at(24)) + 1);  // the first line after the colours
    struct Case {
        int64_t line;
        const char* value;
        const char* kept;     // the line's text afterwards
        const char* brought;  // in the message
    };
    const Case cases[] = {
        {3, "7", "1", "the default name setting 7 (0 to 1)"},
        {24, "12", "3", "the ratio 12 (2 to 3)"},
        {26, "9", "3", "a colour's kind 9 (0 to 3)"},
        {26 + 9 + 7, "300", "255", "a colour's screen value 300 (0 to 255)"},
        {k + 18, "9000", "7500", "the data length 9000 (0 to 7500)"},
        {k + 26, "-4", "0", "the information setting -4 (0 to 1)"},
        {k + 27, "2", "1", "the special check 2 (0 to 1)"},
        {k + 32, "5", "0", "an extra text's switch 5 (0 or 1)"},
        {k + 44, "8000", "7500", "an extra text's data place 8000 (0 to 7500)"},
        {k + 47, "11", "10", "the extra quiet zone 11 (0 to 10)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> v = sound;
        v.at(size_t(c.line - 1)) = c.value;
        const std::vector<std::string> brought = document::keepWithinPrefsLimits(v);
        ASSERT_EQ(brought.size(), 1u) << ::testing::PrintToString(brought);
        EXPECT_EQ(brought.front(), c.brought);
        EXPECT_EQ(v.at(size_t(c.line - 1)), c.kept);
        v.at(size_t(c.line - 1)) = sound.at(size_t(c.line - 1));
        EXPECT_EQ(v, sound) << "only the line beyond its limits changes";
    }
    // A value stored in both units (the grip, micrometres and thou) is kept
    // as a pair: the one shown within its limits, the other worked out again.
    std::vector<std::string> v = sound;
    v.at(size_t(k + 22 - 1)) = "99999";
    const std::vector<std::string> brought = document::keepWithinPrefsLimits(v);
    ASSERT_EQ(brought.size(), 1u) << ::testing::PrintToString(brought);
    EXPECT_NE(v.at(size_t(k + 22 - 1)), "99999");
    // A sound block is left as it is.
    v = sound;
    EXPECT_TRUE(document::keepWithinPrefsLimits(v).empty());
    EXPECT_EQ(v, sound);
}

TEST_F(Reader, AnExtraTextTakingDataKeepsItsTypedPart) {
    const int64_t k = 80;
    struct Case {
        const char* what;
        const char* code;
        std::string data;
        const char* stored;  // the extra text as the document has it
        const char* from;
        const char* to;
        const char* leftToRight;
        const char* typed;  // what the field shows
        const char* drawn;  // what every later save stores
    };
    const Case cases[] = {
        {"digits from the left", "EAN-13", "4006381333931", "Lot 4006", "1", "4", "True", "Lot ", "Lot 4006"},
        {"from the right", "Code 128", "ABC123", "Lot 123", "1", "3", "False", "Lot ", "Lot 123"},
        // Control characters in the data: the text takes them as the field
        // would (TAB a space, 11 dropped), so the record keeps its fields and
        // the typed part is found again on every open.
        {"control characters in the data", "Code 128", "VRX\t4\v8", "Lot 4\v8", "1", "4", "False", "Lot", "Lot 48"},
        // A text that does not end with what the positions take keeps every
        // character typed; the data is added once.
        {"a text not ending with the data", "Code 128", "ABC123", "Lot X", "1", "3", "False", "Lot X", "Lot X123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choose(c.code, c.data);
        std::vector<std::string> v = document::settingsValues(written());
        v.at(k + 29 - 1) = std::string("0\t0\t") + c.stored + "\t2\t0\t0\t0\tArial\t8\tArial\t0";
        v.at(k + 32 - 1) = "1";
        v.at(k + 39 - 1) = c.from;
        v.at(k + 40 - 1) = c.to;
        v.at(k + 41 - 1) = c.leftToRight;
        v.at(k + 42 - 1) = "True";
        for (int open = 0; open < 3; ++open) {
            SCOPED_TRACE(open);
            ASSERT_TRUE(load(joinBlock(v)));
            if (open == 0) EXPECT_EQ(Module1::Window3().Text1Field.text(), c.typed);
            v = document::settingsValues(written());
            EXPECT_EQ(fw::CountFields(v.at(k + 29 - 1), "\t"), 11);
            EXPECT_EQ(fw::NthField(v.at(k + 29 - 1), "\t", 3), c.drawn);
        }
    }
}

TEST(BooleanText, ReadsTrueForTrueInAnyCaseOrOne) {
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"True", true},   {"TRUE", true},   {"true", true},   {"1", true},    {"", false},
                 {"0", false},     {"False", false}, {"false", false}, {"yes", false}, {"-1", false},
                 {"True ", false}, {" 1", false},    {"1.0", false}};
    for (const auto& c : cases) EXPECT_EQ(Module1::myStringBoolean(c.text), c.value) << "'" << c.text << "'";
    EXPECT_TRUE(Module1::myStringBoolean(Module1::myBooleanString(true)));
    EXPECT_FALSE(Module1::myStringBoolean(Module1::myBooleanString(false)));
}

}  // namespace
