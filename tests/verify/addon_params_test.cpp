// The add-on pass's parameter switch: the reduced row loader and the saved copy.

#include "VerifyTestSupport.h"
#include "render/Pass.h"

namespace {

using verifytest::VerifyTest;

// The tests change rows of the loaded code table to make its values
// recognisable; the table read stays loaded for the tests after them, so each
// gives it back as it was read.
class AddonParams : public VerifyTest {
protected:
    state::Array2D<std::string> loaded;
    void SetUp() override {
        VerifyTest::SetUp();
        verifytest::loadCodeTable();
        loaded = Module1::BCArray;
    }
    void TearDown() override {
        Module1::BCArray = loaded;
        VerifyTest::TearDown();
    }
    void identity(int64_t family, const std::string& name) {
        Module1::CodeTypeNumber = family;
        Module1::CodeTypeName = name;
        Module1::myInfoSource = name;
    }
};

TEST_F(AddonParams, UnknownNameChangesNoRowValue) {
    identity(1, "No such code");
    Module1::TheBarCodeArrayNumber = 7;
    Module1::MaxChars = 99;
    Module1::CheckAlgorithm = "Mod10_1";
    Module1::LoadAddonCodeParams();
    EXPECT_EQ(Module1::TheBarCodeArrayNumber, 7);
    EXPECT_EQ(Module1::MaxChars, 99);
    EXPECT_EQ(Module1::CheckAlgorithm, "Mod10_1");
}

TEST_F(AddonParams, BearerBarsOfTheAddonRow) {
    const int64_t wide = verifytest::rowOf("ITF-Addon 6 Wide");
    const int64_t plain = verifytest::rowOf("ITF-Addon 6");
    ASSERT_GT(wide, 0);
    ASSERT_GT(plain, 0);
    // Make the rows' own values recognisable.
    Module1::BCArray.at(20, wide) = "3";
    Module1::BCArray.at(20, plain) = "3";
    Module1::BCArray.at(21, plain) = "-1";

    Module1::BearerBars = 2;
    Module1::Hguages = 1;
    identity(2, "ITF-Addon 6 Wide");
    Module1::LoadAddonCodeParams(true);
    EXPECT_EQ(Module1::TheBarCodeArrayNumber, wide);
    EXPECT_EQ(Module1::BearerBars, 2);  // the main code's bars go round the wide add-on
    EXPECT_EQ(Module1::Hguages, 1);

    identity(2, "ITF-Addon 6");
    Module1::LoadAddonCodeParams(true);
    EXPECT_EQ(Module1::BearerBars, 3);
    EXPECT_EQ(Module1::Hguages, -1);

    // Outside the add-on half the restored values stand.
    Module1::BearerBars = 2;
    Module1::LoadAddonCodeParams();
    EXPECT_EQ(Module1::BearerBars, 2);
}

TEST_F(AddonParams, AllowedCharactersOfCode128) {
    const int64_t r = verifytest::rowOf("Code 128");
    Module1::BCArray.at(23, r) = "ABC";
    identity(7, "Code 128");
    Module1::LoadAddonCodeParams();
    EXPECT_EQ(Module1::CharsAllowed, "ABC" + fw::Chr(185));
    EXPECT_EQ(fw::Left(Module1::BarCharsAllowed, 3), " !\"");
    EXPECT_EQ(fw::InStr(Module1::BarCharsAllowed, fw::Chr(185)), 0);
}

TEST_F(AddonParams, LaterRowOfTheSameNameStands) {
    const int64_t first = verifytest::rowOf("EAN-13");
    const int64_t later = verifytest::rowOf("EAN-8");
    Module1::BCArray.at(2, later) = "ean-13";
    identity(1, "EAN-13");
    Module1::LoadAddonCodeParams();
    EXPECT_EQ(Module1::TheBarCodeArrayNumber, later);
    EXPECT_EQ(Module1::MaxChars, 8);
    EXPECT_GT(later, first);
}

TEST_F(AddonParams, SaveAndRestoreTheMainCode) {
    identity(1, "EAN-13 + 5");
    Module1::CodeTypeName = "Shown name";  // differs from the row key
    Module1::SubTypeNumber = 4;
    Module1::CheckAlgorithm = "Mod10_1";
    Module1::theStructure = "";
    Module1::SavedHeight = 22.85;
    Module1::SaveMainCodeParams();
    identity(1, "EAN-Addon 5");
    Module1::SubTypeNumber = 6;
    Module1::LoadAddonCodeParams();
    EXPECT_EQ(Module1::CheckAlgorithm, "");
    EXPECT_EQ(Module1::MaxChars, 5);
    Module1::RestoreMainCodeParams();
    EXPECT_EQ(Module1::CodeTypeName, "EAN-13 + 5");
    EXPECT_EQ(Module1::myInfoSource, "EAN-13 + 5");
    EXPECT_EQ(Module1::SubTypeNumber, 4);
    EXPECT_EQ(Module1::CheckAlgorithm, "Mod10_1");
    EXPECT_EQ(Module1::SavedHeight, 22.85);
    Module1::LoadAddonCodeParams();
    EXPECT_EQ(Module1::MaxChars, 13);
}

}  // namespace
