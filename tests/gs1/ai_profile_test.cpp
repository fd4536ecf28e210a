// GS1 element strings typed with their AIs in parentheses, through the profiler
// with the AI table the program ships.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/text.h"
#include "render/Pass.h"
#include "state/Module1.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/linear/BarPatternModule.h"

namespace {

class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::theSep = "\t";
        Module1::theCR = "\r";
        Module1::CodeTypeNumber = 7;
        Module1::CodeTypeName = "GS1-128 Freeform";
        AI_Module::myBuildAIarray();
    }
    // The profile with FNC1 shown as "^" and line ends as "\n".
    static std::string profile(const std::string& data) {
        const std::string p = AI_Module::myAIProfile(1, data);
        return fw::ReplaceAllB(fw::ReplaceAllB(p, AI_Module::FNC1(), "^"), "\r", "\n");
    }
};

struct Case {
    std::string data, expected;
};

void run(const std::vector<Case>& cases, std::string (*profile)(const std::string&)) {
    for (const Case& c : cases) EXPECT_EQ(profile(c.data), c.expected) << c.data;
}

const std::string following = "error\t The data following AI (";

}  // namespace

TEST_F(Profile, ValidElementStrings) {
    run(
        {
            // fixed length with a check digit
            {"(01)09501101530003", "0109501101530003\n"},
            {"(00)106141411234567897", "00106141411234567897\n"},
            // predefined lengths need no separator, whatever their order
            {"(01)09501101530003(17)250228(10)ABC123",
             "010950110153000317250228"
             "10ABC123\n"},
            {"(3103)000123(10)X",
             "3103000123"
             "10X\n"},
            // a variable field is closed by FNC1 unless it is the last
            {"(10)ABC(17)250228", "10ABC^17250228\n"},
            {"(17)250228(10)ABC", "1725022810ABC\n"},
            // fixed in the table but not of predefined length: FNC1 all the same
            {"(422)250(10)X", "422250^10X\n"},
            // dates: 29 February 2000, a date with hour and minute, day 00
            {"(11)000229(7003)2502281359(17)250200",
             "11000229"
             "70032502281359^17250200\n"},
            {"(8008)250228235959(21)S1", "8008250228235959^21S1\n"},
            // parentheses inside data of the 82-character set
            {"(10)A(B)C(21)12", "10A(B)C^2112\n"},
            {"(10)(X)(21)1", "10(X)^211\n"},
        },
        profile);
}

TEST_F(Profile, InvalidElementStrings) {
    run(
        {
            {"(89)X", "89X\nerror\t AI (89) could not be found."},
            {"(1)09501101530003", "109501101530003\nerror\t AI (1) could not be found."},
            {"(01)0950110153000", "010950110153000\n" + following + "01) must be 14 characters long.\n" + following +
                                      "01) has an incorrect check digit ''.|18|3"},
            {"(01)09501101530004", "0109501101530004\n" + following + "01) has an incorrect check digit '4'.|18|3"},
            {"(17)250230", "17250230\n" + following + "17) is not a valid date."},
            {"(10)ABC(17)20250230", "10ABC^1720250230\n" + following + "17) must be 6 characters long.\n" + following +
                                        "17) is not a valid date."},
            {"(8008)25022824", "800825022824\n" + following + "8008) has an invalid 'hour' value."},
            {"(10)AB#C", "10AB#C\n" + following + "10) must contain only approved characters."},
            {"(10)" + std::string(21, 'A'),
             "10" + std::string(21, 'A') + "\n" + following + "10) must be from 1 to 20 characters long."},
            {"(01)09501101530003(02)09501101530003",
             "(01)09501101530003(02)09501101530003\nerror\t The AI 02 cannot appear with AI 01\n"},
            {"(01)09501101530003(37)1(02)09501101530003",
             "(01)09501101530003(37)1(02)09501101530003\nerror\t The AI 02 cannot appear with AI 01\n"
             "error\t The AI 01 cannot appear with AI 37\n"},
            {"(10)A(10)B", "10A^10B\nerror\tThe AI (10) cannot be duplicated."},
            {"(10)A(10)B(17)x", "10A^10B^17x\nerror\tThe AI (10) cannot be duplicated.\n" + following +
                                    "17) must be 6 characters long.\n" + following +
                                    "17) must contain only numeric characters.\n" + following +
                                    "17) is not a valid date."},
            {"10)X", "10)X\nerror\t You must start with parentheses when entering data."},
            {"(10X", "(10X\nerror\t You must use parentheses when entering data."},
            {"(A(B)", "(A(B)\nerror\t There must be equal numbers of parentheses."},
            // Digits alone hold no parenthesis of a value: every one is an AI's.
            {"(01)09501101530003(17", "(01)09501101530003(17\nerror\t There must be equal numbers of parentheses."},
            {"((01)09501101530003", "((01)09501101530003\nerror\t There must be equal numbers of parentheses."},
            {"(01)0950110153000)3", "(01)0950110153000)3\nerror\t There must be equal numbers of parentheses."},
            // A parenthesis before the first AI in brackets is no value's: nothing typed is dropped.
            {"(A(10)X", "(A(10)X\nerror\t There must be equal numbers of parentheses."},
            // Every parenthesis counts, one behind a value of the 82-character set
            // too: an AI's ")" missing, a ")" or a "(" too many, an AI's "(" missing.
            {"(01)09501101530003(21)8(17",
             "(01)09501101530003(21)8(17\nerror\t There must be equal numbers of parentheses."},
            {"(01)09501101530003(10)12)",
             "(01)09501101530003(10)12)\nerror\t There must be equal numbers of parentheses."},
            {"(10)A(B(21)12", "(10)A(B(21)12\nerror\t There must be equal numbers of parentheses."},
            {"(10)AB)(17)261231", "(10)AB)(17)261231\nerror\t There must be equal numbers of parentheses."},
            {"(10)AB17)261231", "(10)AB17)261231\nerror\t There must be equal numbers of parentheses."},
            {"(A)(10)X", "A10X\nerror\t AI (A) could not be found."},
            {"(0|1)X",
             "0|1X\nerror\t AI (0\xC2\xA6"
             "1) could not be found."},
        },
        profile);
}

TEST_F(Profile, ValueCheckFailureIsReportedNotActedOn) {
    Module1::CodeDrawn = 1;
    profile("(17)250228");
    EXPECT_FALSE(AI_Module::theValueCheckFailed_b);
    EXPECT_EQ(Module1::CodeDrawn, 1);
    profile("(17)250230");
    EXPECT_TRUE(AI_Module::theValueCheckFailed_b);
    EXPECT_EQ(Module1::CodeDrawn, 0);
}

TEST_F(Profile, GS1DataMatrix) {
    Module1::CodeTypeName = "GS1-Datamatrix";
    run(
        {
            {"AB(10)X(17)250228", "^10X^17250228\n"},
            {"(10)A\rB", "(10)AB\nerror\t You cannot use a Carriage Return character, ( ASCII 13 ), in this format."},
            {")10(X", ")10(X\nerror\t Parentheses must be in the correct order."},
        },
        profile);
    profile("(01)09501101530003(10)ABC");
    EXPECT_EQ(AI_Module::theGS1data_s, AI_Module::FNC1() + "0109501101530003" + "10ABC");
    Module1::CodeTypeName = "GS1-128 Freeform";
    profile("(10)Z");
    EXPECT_EQ(AI_Module::theGS1data_s, AI_Module::FNC1() + "0109501101530003" + "10ABC");
}

TEST_F(Profile, ElementTableAndLinkCharacter) {
    profile("(01)09501101530003(10)AB(C)");
    const auto& d = AI_Module::theData_s;
    ASSERT_EQ(d.Ubound1(), 2);
    EXPECT_EQ(d.at(1, 1), "01");
    EXPECT_EQ(d.at(1, 2), "09501101530003");
    EXPECT_EQ(d.at(1, 3), "Fixed");
    EXPECT_EQ(d.at(2, 2), "AB(C)");
    EXPECT_EQ(d.at(2, 3), "Variable");
    EXPECT_EQ(AI_Module::theLinkCharacter, "");  // cleared after (10)
    profile("(10)A(01)09501101530003");
    EXPECT_EQ(AI_Module::theLinkCharacter, "3");
    // A profile that stops early leaves the table of the one before.
    profile("(10X");
    EXPECT_EQ(d.at(2, 1), "01");
}

TEST_F(Profile, DataBarExpandedTooLong) {
    Module1::CodeTypeName = "GS1-Databar Expanded";
    Module1::CodeTypeNumber = 12;
    // The element string being checked is what is encoded, not the code window's.
    Drawing::thePass.data = "(01)98898765432106";
    const std::string longData =
        "(10)" + std::string(20, 'a') + "(21)" + std::string(20, 'b') + "(240)" + std::string(30, 'c');
    EXPECT_EQ(profile(longData), longData + "\nerror\t Data too long (more than 22 segments).");
    EXPECT_EQ(profile("(10)" + std::string(20, 'a')), "10" + std::string(20, 'a') + "\n");
    // Another finding comes first, and the length is not asked for.
    const std::string withBadDate = profile("(17)250230" + longData);
    EXPECT_EQ(withBadDate.substr(withBadDate.find('\n') + 1), following + "17) is not a valid date.");
}

TEST_F(Profile, ElementStringForDataBarExpanded) {
    profile("(01)09501101530003(10)ABC(17)250228");
    EXPECT_EQ(AI_Module::myAIStripper(1, ""),
              "0109501101530003"
              "10ABC" +
                  AI_Module::FNC1() + "17250228\r");
    EXPECT_EQ(AI_Module::myAIStripper(2, ""), "10ABC" + AI_Module::FNC1() + "17250228\r");
    EXPECT_EQ(AI_Module::myAIStripper(3, ""), "\r");
    profile("(01)09501101530003(10)ABC");
    EXPECT_EQ(AI_Module::myAIStripper(2, ""), "10ABC\r");
    // (422) is fixed in the table: no FNC1 here, unlike the profile's element string.
    profile("(422)250(10)X");
    EXPECT_EQ(AI_Module::myAIStripper(1, ""),
              "422250"
              "10X\r");
    AI_Module::theData_s.Redim(0, 3);
    EXPECT_EQ(AI_Module::myAIStripper(1, ""), "\r");
}

// A profile leaves in any record what it leaves in a fresh one, whatever was
// profiled before into which record; one that stops before its elements leaves
// the record's elements alone; and a table loaded anew is the one read.
TEST_F(Profile, EachRecordTakesWhatItsOwnProfileLeaves) {
    const AI_Module::Code code = state::theDesign.code;
    const std::string data = "(01)09501101530003(10)AB";
    AI_Module::Profile fresh;
    const std::string first = AI_Module::myAIProfile(fresh, code, 1, data);
    for (const std::string& before : {std::string("(10)X"), data, std::string("(01)09501101530004")}) {
        AI_Module::Profile other;
        (void)AI_Module::myAIProfile(other, code, 1, before);
        EXPECT_EQ(AI_Module::myAIProfile(other, code, 1, data), first) << before;
        EXPECT_EQ(other, fresh) << before;
    }
    AI_Module::Profile held;
    (void)AI_Module::myAIProfile(held, code, 1, "(10)X");
    const auto elements = held.theData_s;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(AI_Module::myAIProfile(held, code, 1, "ABC"),
                  "ABC\rerror\t You must start with parentheses when entering data.");
        EXPECT_EQ(held.theData_s, elements);
    }
    AI_Module::myBuildAIarrayFrom("01\t14\t14\t1\t1\t2");
    AI_Module::Profile narrow;
    EXPECT_NE(AI_Module::myAIProfile(narrow, code, 1, data).find("AI (10) could not be found."), std::string::npos);
    AI_Module::myBuildAIarray();
    EXPECT_EQ(AI_Module::myAIProfile(narrow, code, 1, data), first);
}
