// The scripting data setter against the window: over every row of the code
// table, data the window's verification takes is taken by the setter and data
// it refuses (its length and characters, and complete data it cannot draw) is
// refused with the same message, whatever code type was loaded
// before; and a datum longer than any code type holds is refused at once.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "framework/text.h"
#include "document/SaveDocument.h"
#include "output/EPSModule.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/WindowThree.h"
#include "ui/program_fixture.h"
#include "verify/Verify.h"
#include "ui/Redraw.h"

namespace {

class DataSetter : public vrxtest::StartedProgram {
protected:
    // The lines the window's verification draws for `data` typed into the data field.
    static std::vector<std::string> typed(const std::string& data) {
        cw().DataField.setText(data);
        APP::DataField_prf = data;
        Module1::OKtoCheckLengthAgain = true;
        Module1::OKtoCheckAddonAgain = true;
        if (BarPatternModule::g_g != nullptr) Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
        std::vector<std::string> lines;
        for (const auto& l : verify::theDrawnLines) lines.push_back(l.text);
        return lines;
    }

    // A line about the length or the characters of the data.
    static bool refusesData(const std::vector<std::string>& lines) {
        for (const auto& l : lines)
            if (fw::Left(l, 15) == "The character '" || fw::Left(l, 24) == "The barcode must contain") return true;
        return false;
    }

    static std::string joined(const std::vector<std::string>& lines) {
        std::string s;
        for (const auto& l : lines) s += l + " | ";
        return s;
    }
};

// One character every row of the family takes and one it refuses, for the
// alphanumeric data kind (the numeric kind takes digits only, but for the
// ISBN/ISSN hyphen and X, and the Full ASCII variants, which keep their sets).
struct Chars {
    std::string good, bad;
};

Chars charsFor(int64_t family, const std::string& name, bool alphanumeric) {
    if (fw::eq(name, "Code 39  - Full ASCII A")) return {"a", "\xC3\xA9"};  // é
    if (fw::eq(name, "Code 39  - Full ASCII N")) return {"6", "A"};
    if (!alphanumeric) {
        if (family == 11 || family == 13) return {"7", "A"};
        return {"0", "A"};
    }
    switch (family) {
        case 5:
            // Code 32, the pharmacodes and PZN carry digits only.
            if (fw::eq(name, "Code 32") || fw::eq(name, "Italian Pharmacode") || fw::eq(name, "IMH") ||
                fw::eq(name, "PZN") || fw::eq(name, "PZN7"))
                return {"0", "A"};
            return {"A", "~"};
        case 7:
            return {"A", "\xC3\xA9"};
        case 9:
            return {"0", "Z"};
        case 10:
            return {"A", "~"};
        case 11:
            return {"\xC3\xA9", "\t"};  // é; TAB
        case 13:
            return {"\xC3\xA9", "\xCE\xA9"};  // é (Latin-1); Ω (not in it)
        default:
            return {"0", "A"};
    }
}

TEST_F(DataSetter, EveryRowTakesAndRefusesWhatTheWindowDoes) {
    struct Row {
        std::string name;
        int64_t family;
    };
    std::vector<Row> rows;
    for (int64_t r = 1; r <= Module1::RetCount; ++r)
        rows.push_back({Module1::BCArray.at(2, r), fw::ValInt(Module1::BCArray.at(1, r))});
    ASSERT_GT(rows.size(), 100u);
    int64_t checked = 0;
    for (const bool alphanumeric : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name + (alphanumeric ? " (alphanumeric)" : " (numeric)"));
            loadCodeType(row.name, true);
            w().DataKindPopup.setListIndex(alphanumeric ? 1 : 0);
            // The keyboard, not the data field, holds the data of Subset A.
            if (fw::eq(row.name, "Code 128 Subset A")) continue;
            cw().AddonField.setText(std::string(size_t(std::max<int64_t>(Module1::AddonMinChars, 0)), '1'));
            APP::AddonField_prf = cw().AddonField.text();

            const Chars c = charsFor(row.family, row.name, alphanumeric);
            std::string good, bad;
            const int64_t n = std::max<int64_t>(Module1::MinChars, 2);
            if (row.family == 12 && Module1::MinChars < Module1::MaxChars) {
                // The element strings of DataBar Expanded and the coupon; with the
                // numeric data kind only the coupon takes their parentheses.
                const bool coupon = fw::eq(row.name, "GS1-Databar US Coupon");
                good = alphanumeric || coupon ? "(01)00000000000000" : "";
                bad = alphanumeric ? "(01)0000000000000\xC3\xA9" : coupon ? "(01)0000000000000A" : "(01)00";
            } else {
                for (int64_t i = 0; i < n; ++i) good += c.good;
                bad = fw::Left(good, n - 1) + c.bad;
            }
            // Codabar's own rule wants its start and stop letters.
            if (row.family == 9 && alphanumeric) good = "A" + fw::Mid(good, 2, n - 2) + "A";

            if (!good.empty()) {
                const std::vector<std::string> goodLines = typed(good);
                EXPECT_FALSE(refusesData(goodLines)) << good << ": " << joined(goodLines);
                // Complete data the window's verification still refuses (a check
                // digit, an element string's structure) cannot be saved: the
                // setter refuses it with the window's message.
                std::string windowWhy;
                const bool windowDraws = EPSModule::mySymbolIsCurrent(&windowWhy);
                AEModule::theFailureText.clear();
                const bool taken = AEModule::ChangeCodeData(good);
                if (windowDraws) {
                    EXPECT_TRUE(taken) << good << ": " << AEModule::theFailureText;
                } else {
                    EXPECT_FALSE(taken) << good << ": " << windowWhy;
                    EXPECT_EQ(AEModule::theFailureText, windowWhy) << good;
                }
            }

            const std::vector<std::string> badLines = typed(bad);
            EXPECT_TRUE(refusesData(badLines)) << bad << ": " << joined(badLines);
            AEModule::theFailureText.clear();
            EXPECT_FALSE(AEModule::ChangeCodeData(bad)) << bad;
            // The reply names the message the window drew.
            EXPECT_NE(std::find(badLines.begin(), badLines.end(), AEModule::theFailureText), badLines.end())
                << "reason \"" << AEModule::theFailureText << "\", window: " << joined(badLines);
            // Too long by one: refused by the window's length message.
            if (Module1::MaxChars < 3000) {
                std::string tooLong;
                for (int64_t i = 0; i <= Module1::MaxChars; ++i) tooLong += c.good;
                AEModule::theFailureText.clear();
                EXPECT_FALSE(AEModule::ChangeCodeData(tooLong));
                EXPECT_EQ(fw::Left(AEModule::theFailureText, 24), "The barcode must contain");
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 200);
}

// Derived from the code type each time: what a pass of another family left
// behind (a pass with no data leaves no character set at all) does not judge
// the data.
TEST_F(DataSetter, DataMatrixDataIsJudgedByDataMatrixAfterAnotherFamily) {
    w().DataKindPopup.setListIndex(1);
    for (const char* before : {"Code 39", "EAN-13", "QR Code", "Code 39  - Full ASCII N"}) {
        SCOPED_TRACE(before);
        loadCodeType(before, true);
        (void)typed("");
        loadCodeType("Data Matrix", true);
        EXPECT_TRUE(AEModule::ChangeCodeData("ABC"));
        EXPECT_TRUE(AEModule::ChangeCodeData("\xC3\xA9t\xC3\xA9"));  // été
        EXPECT_EQ(cw().DataField.text(), "\xC3\xA9t\xC3\xA9");
    }
}

// The document drawn with room around its box: the ITF add-ons alone have no
// quiet zone of their own.
::testing::AssertionResult readsBack(const std::string& eps, const std::string& data, const std::string& format) {
    QRect box;
    std::string error;
    const QImage image = vrxtest::rasteriseAroundBox(eps, 600, 20, &box, &error);
    if (image.isNull()) return ::testing::AssertionFailure() << eps << ": " << error;
    return vrxtest::decodePictureCheck(image, data, format);
}

// The rows hidden from the selection (the add-ons drawn alone, the retired
// postal codes) are loaded by documents and scripts and take no add-on: data of
// their own length draws, scripted and typed, and is written and read back.
// They used to be refused whatever the data, the add-on rule reading their
// hidden mark as an add-on length no field could meet.
TEST_F(DataSetter, RowsHiddenFromTheSelectionDrawTheirData) {
    struct Row {
        const char* name;
        const char* data;
        const char* format;  // what a decoder reads it as; "" where none does
        bool documentReads;  // the EPS as well as the JPEG export
    };
    const Row rows[] = {
        {"EAN-Addon 2", "12", "EAN-2", true},    {"EAN-Addon 2 (B)", "12", "EAN-2", true},
        {"EAN-Addon 5", "52495", "EAN-5", true}, {"EAN-Addon 5 (B)", "52495", "EAN-5", true},
        {"ITF-Addon 2", "12", "", false},        {"ITF-Addon 4", "1234", "", false},
        {"ITF-Addon 6", "123456", "ITF", true},  {"ITF-Addon 6 Wide", "123456", "ITF", true},
        {"POSTNET", "12345", "", false},         {"PLANET", "12345678901", "", false},
    };
    const std::string dir = vrxtest::scratchDir("hidden_rows");
    int i = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Scripted, after another code type was drawn.
        loadCodeType("EAN-13", true);
        (void)typed("4006381333931");
        const std::string scripted = dir + "/scripted-" + std::to_string(++i) + ".eps";
        AEModule::theFailureText.clear();
        ASSERT_TRUE(AEModule::ChangeCodeType(row.name)) << AEModule::theFailureText;
        EXPECT_TRUE(AEModule::ChangeCodeData(row.data)) << AEModule::theFailureText;
        EXPECT_TRUE(AEModule::ChangeSave(scripted)) << AEModule::theFailureText;
        EXPECT_TRUE(AEModule::ChangeJPEGexport(scripted + ".jpg")) << AEModule::theFailureText;
        if (row.documentReads) EXPECT_TRUE(readsBack(scripted, row.data, row.format));
        if (*row.format) EXPECT_TRUE(vrxtest::decodeCheck(scripted + ".jpg", row.data, row.format));

        // Typed into the data field and drawn.
        loadCodeType(row.name, true);
        const std::vector<std::string> lines = typed(row.data);
        EXPECT_TRUE(lines.empty()) << joined(lines);
        EXPECT_TRUE(EPSModule::mySymbolIsCurrent());
        const std::string drawn = dir + "/typed-" + std::to_string(i) + ".eps";
        EXPECT_TRUE(AEModule::ChangeSave(drawn)) << AEModule::theFailureText;
        if (row.documentReads) EXPECT_TRUE(readsBack(drawn, row.data, row.format));
    }
}

// GS1 Data Matrix data is its element string: what is typed before the first
// "(" takes no part in the symbol, which reads back as the element string
// alone, scripted and typed, while the data keeps what was typed (the GS1-128
// variants that need a leading "(" refuse such data instead).
TEST_F(DataSetter, GS1DataMatrixDrawsTheElementStringFromTheFirstParenthesis) {
    const std::string dir = vrxtest::scratchDir("gs1_datamatrix_lead");
    auto readings = [](const std::string& eps) {
        QRect box;
        std::string error;
        const QImage image = vrxtest::rasteriseAroundBox(eps, 600, 20, &box, &error);
        EXPECT_FALSE(image.isNull()) << eps << ": " << error;
        std::vector<std::string> texts;
        for (const vrxtest::Reading& r : vrxtest::readPicture(image, "DataMatrix")) texts.push_back(r.text);
        return texts;
    };
    loadCodeType("GS1-Datamatrix", true);
    const std::string plain = dir + "/plain.eps";
    ASSERT_TRUE(AEModule::ChangeCodeData("(01)09501101530003")) << AEModule::theFailureText;
    ASSERT_TRUE(AEModule::ChangeSave(plain)) << AEModule::theFailureText;
    const std::vector<std::string> expected = readings(plain);
    ASSERT_FALSE(expected.empty()) << "no reader reads the symbol";
    for (const bool scripted : {true, false}) {
        SCOPED_TRACE(scripted ? "scripted" : "typed");
        const std::string lead = dir + (scripted ? "/scripted.eps" : "/typed.eps");
        if (scripted) {
            ASSERT_TRUE(AEModule::ChangeCodeData("x(01)09501101530003")) << AEModule::theFailureText;
        } else {
            const std::vector<std::string> lines = typed("x(01)09501101530003");
            EXPECT_TRUE(lines.empty()) << joined(lines);
        }
        EXPECT_EQ(cw().DataField.text(), "x(01)09501101530003");
        ASSERT_TRUE(AEModule::ChangeSave(lead)) << AEModule::theFailureText;
        EXPECT_EQ(readings(lead), expected);
    }
    loadCodeType("GS1-128 Freeform", true);
    EXPECT_FALSE(AEModule::ChangeCodeData("x(01)09501101530003"));
}

// A datum far longer than any code type holds is refused by its length at
// once, and every walk over the characters of an accepted one is linear.
TEST_F(DataSetter, LongDataIsRefusedAtOnce) {
    w().DataKindPopup.setListIndex(1);
    loadCodeType("QR Code", true);
    const std::string huge(1 << 20, '7');
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(AEModule::ChangeCodeData(huge));
    EXPECT_FALSE(AEModule::ChangeAddonData(huge));
    EXPECT_FALSE(AEModule::ChangeETone(huge));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Three megabytes of characters decoded once each: milliseconds; a walk that
    // decoded the text again for every character would take hours.
    EXPECT_LT(seconds, 60.0);
    EXPECT_EQ(fw::Left(AEModule::theFailureText, 6), "An ext");
    EXPECT_NE(cw().DataField.text(), huge);
}

// "Code 128 Subset A" has no add-on: the add-on property carries the keyboard's
// page-code map, one code (0 to 3) per data character. Set over data, a map that
// does not fit it is refused and changes nothing (it used to be taken, and the
// next save refused the design); a map that fits is drawn, and the save writes
// it. (A map set before any data waits for it: KeyboardWindow's script test.)
TEST_F(DataSetter, SubsetAAddOnIsAPageCodeMapThatMustFitTheData) {
    ASSERT_TRUE(AEModule::ChangeCodeType("Code 128 Subset A")) << AEModule::theFailureText;
    ASSERT_TRUE(AEModule::ChangeCodeData("ABC123")) << AEModule::theFailureText;
    const std::string dir = vrxtest::scratchDir("subset_a_map");
    const struct {
        const char* map;
        bool taken;
    } maps[] = {
        {"12", false},       // an add-on, not a map of the data
        {"2222222", false},  // one code too many
        {"", false},        {"22x222", false}, {"224222", false}, {"222222", true}, {"223333", true},
    };
    for (const auto& m : maps) {
        SCOPED_TRACE(std::string("map \"") + m.map + "\"");
        const std::string before = cw().AddonField.text();
        AEModule::theFailureText.clear();
        EXPECT_EQ(AEModule::ChangeAddonData(m.map), m.taken) << AEModule::theFailureText;
        EXPECT_EQ(cw().AddonField.text(), m.taken ? std::string(m.map) : before);
        if (!m.taken) EXPECT_FALSE(AEModule::theFailureText.empty());
        // Whatever the setter answered, the design it leaves is saved and reads back.
        const std::string path = dir + "/" + std::to_string(&m - maps) + ".eps";
        EXPECT_TRUE(AEModule::ChangeSave(path)) << AEModule::theFailureText;
        EXPECT_TRUE(vrxtest::decodeCheck(path, "ABC123", "Code128"));
    }
}

// A code type whose symbol sets no extra text (the text palette greys their
// controls) refuses a script's extra text, saying so, rather than taking a
// text the symbol is then drawn without; emptying the line is taken. A code
// type with extra texts takes the same text.
TEST_F(DataSetter, AnExtraTextIsRefusedWhereTheSymbolSetsNone) {
    WindowThree& w3 = Module1::Window3();
    const struct {
        const char* codeType;
        bool sets;
    } cases[] = {{"Data Matrix", false}, {"Intelligent Mail", false},
                 {"POSTNET", false},     {"Royal Mail 4-State", false},
                 {"EAN-13", true},       {"QR Code", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codeType);
        loadCodeType(c.codeType, true);
        ASSERT_TRUE(AEModule::ChangeETone("")) << AEModule::theFailureText;
        ASSERT_TRUE(AEModule::ChangeETtwo("")) << AEModule::theFailureText;
        EXPECT_EQ(w3.ETCheck.enabled(), c.sets) << "the palette's box";
        EXPECT_EQ(AEModule::ChangeETone("Lot 4711"), c.sets);
        EXPECT_EQ(AEModule::ChangeETtwo("Best before 12/2026"), c.sets);
        if (c.sets) {
            EXPECT_EQ(w3.Text1Field.text(), "Lot 4711");
            EXPECT_EQ(w3.Text2Field.text(), "Best before 12/2026");
        } else {
            EXPECT_EQ(AEModule::theFailureText, std::string(c.codeType) + " sets no extra texts");
            EXPECT_EQ(w3.Text1Field.text(), "");
            EXPECT_EQ(w3.Text2Field.text(), "");
        }
    }
}

}  // namespace

// The add-on completes the data of its code type: data set while the add-on is
// missing draws nothing yet and is taken, and the add-on that then completes it
// is refused with what the window says of the whole (a wrong check digit in
// verify mode), the add-on before kept. It used to be taken, and only the save
// refused the design.
TEST_F(DataSetter, AnAddOnThatCompletesDataTheWindowRefusesIsRefused) {
    ASSERT_TRUE(AEModule::ChangeCodeType("EAN-13 + 5")) << AEModule::theFailureText;
    ASSERT_TRUE(AEModule::ChangeCodeData("4006381333932")) << AEModule::theFailureText;
    EXPECT_FALSE(AEModule::ChangeAddonData("12345"));
    EXPECT_EQ(AEModule::theFailureText, "The check digit  '2'  is not correct");
    EXPECT_EQ(cw().AddonField.text(), "");
    ASSERT_TRUE(AEModule::ChangeCodeData("4006381333931")) << AEModule::theFailureText;
    EXPECT_TRUE(AEModule::ChangeAddonData("12345")) << AEModule::theFailureText;
    const std::string path = vrxtest::scratchDir("completed_addon") + "/ean.eps";
    EXPECT_TRUE(AEModule::ChangeSave(path)) << AEModule::theFailureText;
}

// An element string's parentheses are counted, every one of them: a ")" missing
// after an AI or a parenthesis too many behind a value of the 82-character set is
// refused with the window's message and the data before stays, where the value
// before it used to take the stray parenthesis and the symbol was drawn and saved
// with it. A value's own parentheses in pairs are taken.
TEST_F(DataSetter, AnElementStringWithUnequalParenthesesIsRefused) {
    const std::string before = "(01)09501101530003(10)LOT7";
    for (const char* codeType : {"GS1-128 Freeform", "GS1-Databar Expanded"}) {
        SCOPED_TRACE(codeType);
        ASSERT_TRUE(AEModule::ChangeCodeType(codeType)) << AEModule::theFailureText;
        w().DataKindPopup.setListIndex(1);
        ASSERT_TRUE(AEModule::ChangeCodeData(before)) << AEModule::theFailureText;
        for (const char* data : {"(01)09501101530003(21)8(17", "(01)09501101530003(10)12)", "(01)09501101530003(10)A(B",
                                 "(01)09501101530003(10)12)(21)8", "(01)0950110153000310)AB"}) {
            SCOPED_TRACE(data);
            EXPECT_FALSE(AEModule::ChangeCodeData(data));
            EXPECT_EQ(AEModule::theFailureText, "There must be equal numbers of parentheses.");
            EXPECT_EQ(cw().DataField.text(), before);
        }
        EXPECT_TRUE(AEModule::ChangeCodeData("(01)09501101530003(10)A(B)C")) << AEModule::theFailureText;
    }
}
