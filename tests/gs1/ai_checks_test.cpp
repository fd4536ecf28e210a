// Character sets, value checks, AI combinations and HIBC secondary data.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/datetime.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "symbols/gs1/AI_Module.h"

namespace {

class AIChecks : public ::testing::Test {
protected:
    void SetUp() override {
        Module1::theSep = "\t";
        Module1::theCR = "\r";
        Module1::CodeTypeNumber = 7;
        AI_Module::theLinkCharacter.clear();
        elements({});
    }
    static void elements(const std::vector<std::pair<std::string, std::string>>& list) {
        AI_Module::theData_s.Redim(int64_t(list.size()), 3);
        for (size_t i = 0; i < list.size(); ++i) {
            AI_Module::theData_s.at(int64_t(i) + 1, 1) = list.at(i).first;
            AI_Module::theData_s.at(int64_t(i) + 1, 2) = list.at(i).second;
        }
    }
};

const std::string numeric = ") must contain only numeric characters.";
const std::string approved = ") must contain only approved characters.";

}  // namespace

TEST_F(AIChecks, CharacterSets) {
    const std::vector<std::tuple<int64_t, std::string, std::string>> cases{
        {1, "0123456789", ""},
        {1, "12A4", numeric},
        {1, "12 4", numeric},
        {1, "-1", numeric},
        {1, "", ""},
        {3, "ABC-12/x", ""},
        {3, "!\"%&'()*+,.:;<=>?_", ""},
        {3, "A B", approved},
        {3, "#", approved},
        {3, "@", approved},
        {3, "$", approved},
        {3, "[", approved},
        {3, "~", approved},
        {3, "\xC3\xA9", approved},  // e acute
        {2, " #@", ""},
        {0, " ", ""},
    };
    for (const auto& [code, text, expected] : cases)
        EXPECT_EQ(AI_Module::myAIalphaCheck(code, text), expected) << code << " \"" << text << "\"";
    EXPECT_TRUE(AI_Module::myAIcharsetCheck(39, "#"));
    EXPECT_TRUE(AI_Module::myAIcharsetCheck(39, "a"));
    EXPECT_FALSE(AI_Module::myAIcharsetCheck(39, "_"));
    EXPECT_FALSE(AI_Module::myAIcharsetCheck(82, "#"));
    EXPECT_FALSE(AI_Module::myAIcharsetCheck(17, "A"));
}

// The century of a two-digit year by the GS1 rule: up to 50 years ahead, 49 behind.
TEST_F(AIChecks, CenturyOfTwoDigitYears) {
    const std::vector<std::tuple<int64_t, int64_t, int64_t>> cases{
        {0, 2026, 2000},  {76, 2026, 2076}, {77, 2026, 1977}, {99, 2026, 1999}, {49, 2099, 2149},
        {48, 2099, 2148}, {50, 2000, 2050}, {51, 2000, 1951}, {0, 1999, 2000},
    };
    for (const auto& [yy, now, year] : cases) EXPECT_EQ(AI_Module::gs1FullYear(yy, now), year) << yy << " in " << now;
}

TEST_F(AIChecks, DatesAndTimes) {
    for (const char* ok : {"00-02-29", "96-02-29", "64-02-29", "21-02-00", "21-12-31", "21-04-30"})
        EXPECT_TRUE(AI_Module::myDateCheck(ok)) << ok;
    for (const char* bad : {"01-02-29", "99-02-29", "65-02-29", "21-04-31", "21-13-00", "21-00-15", "21-01-32"})
        EXPECT_FALSE(AI_Module::myDateCheck(bad)) << bad;
    // Hours run from 00 to 23: no GS1 date-time field has the hour 24.
    for (const char* ok : {"00-00", "23-59", "12-30"}) EXPECT_TRUE(AI_Module::myTimeCheck(ok)) << ok;
    for (const char* bad : {"24-00", "24-01", "23-60", "25-00"}) EXPECT_FALSE(AI_Module::myTimeCheck(bad)) << bad;
}

TEST_F(AIChecks, ValueCheckTypes) {
    struct Case {
        int64_t type;
        std::string value;
        std::string expected;
    };
    // The closing parenthesis stands at 4, the maximum length is 14.
    const std::vector<Case> cases{
        {1, "09501101530003", ""},
        {1, "09501101530004", ") has an incorrect check digit '4'.|18|3"},
        {1, "123", ") has an incorrect check digit ''.|8|6"},
        {1, "0950110153000A", ") has an incorrect check digit 'A'.|18|3"},
        {1, "0950110153000|", ") has an incorrect check digit '\xC2\xA6'.|18|3"},  // no extra field
        {2, "250228", ""},
        {2, "250230", ") is not a valid date."},
        {2, "000229", ""},
        {4, "0950110153007", ""},
        {4, "0950110153001", ") has an incorrect check digit '1'.|17|7"},
        {5, "840ABC", ""},
        {5, "84ABC", ") must begin with 3 numeric characters."},
        {6, "00950110153007", ""},
        {6, "10950110153000", ") must begin with 0 , (zero)."},
        {6, "0095011015300A12", ") must begin with 14 numeric characters."},
        {6, "00950110153001XY", ") has an incorrect check digit '1'.|18|7"},
        {7, "09501101530003", ""},
        {7, "0950110153000412", ") has an incorrect check digit '4'.|18|3"},
        {8, "2502281359", ""},
        {8, "2502302359", ") is not a valid date."},
        {8, "2502282400", ") is not a valid time."},
        {8, "2502282360", ") is not a valid time."},
        {10, "00120005001011", ""},
        {10, "00120005001021", ") must have 0, 1 or 9 as the 13th digit."},
        {10, "001200050010A1", ""},
        {11, "9ABC", ""},
        {11, "A9", ") must begin with a numeric character."},
        {12, "25022823", ""},
        {12, "2502282359", ""},
        {12, "250228235959", ""},
        {12, "25022824", ") has an invalid 'hour' value."},
        {12, "250228235", ") has an invalid 'minute' value."},
        {12, "2502282360", ") has an invalid 'minute' value."},
        {12, "25022823591", ") has an invalid 'second' value."},
        {12, "250228235960", ") has an invalid 'second' value."},
        {12, "250230", ") is not a valid date."},
        {13, "0000001221", ""},
        {13, "0000000021", ") has an invalid 'month' value."},
        {13, "0000001321", ") has an invalid 'month' value."},
        {14, "0123", ""},
        {14, "1123", ") must begin with 0 , (zero)."},
        {15, "210101", ""},
        {15, "21010122", ""},
        {15, "2101012203", ""},
        {15, "210101220331", ""},
        {15, "2101012", ") has an invalid 'year' value in the END date."},
        {15, "210101220", ") has an invalid 'month' value in the END date."},
        {15, "2101012213", ") has an invalid 'month' value in the END date."},
        {15, "21010122031", ") has an invalid 'day' value in the END date."},
        {15, "210101220230", ") has an invalid 'day' value in the END date."},
        {15, "2101012200", ") has an invalid 'day' value in the END date."},
        {15, "210132", ") does not include a valid START date."},
        {0, "anything", ""},
        {16, "anything", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " \"" + c.value + "\"");
        EXPECT_EQ(AI_Module::myAImodCheck(c.type, c.value, 4, 14), c.expected);
    }
}

TEST_F(AIChecks, CorrectGtinBecomesTheLinkCharacter) {
    EXPECT_EQ(AI_Module::myAImodCheck(1, "09501101530003", 4, 14), "");
    EXPECT_EQ(AI_Module::theLinkCharacter, "3");
    AI_Module::theLinkCharacter.clear();
    EXPECT_NE(AI_Module::myAImodCheck(1, "09501101530004", 4, 14), "");
    EXPECT_EQ(AI_Module::theLinkCharacter, "");
    // Type 3 hands the link character to the HIBC check and wraps its lines.
    AI_Module::theLinkCharacter = "3";
    EXPECT_EQ(AI_Module::myAImodCheck(3, "7ABC4", 4, 30),
              ") has incorrectly formatted HIBCC data...\r\t{The Link character, '4', does not match, '3'}\r");
}

TEST_F(AIChecks, DataBarExpandedValueLimits) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> elements;
        int64_t family;
        std::string value;
        std::string expected;
    };
    const std::vector<Case> cases{
        {{{"01", ""}, {"3103", ""}}, 12, "032767", ""},
        {{{"01", ""}, {"3103", ""}}, 12, "032768", ") cannot be greater than 032767."},
        {{{"3103", ""}, {"01", ""}}, 12, "032768", ") cannot be greater than 032767."},
        {{{"01", ""}, {"3202", ""}}, 12, "010000", ") cannot be greater than 009999."},
        {{{"01", ""}, {"3203", ""}}, 12, "022768", ") cannot be greater than 022767."},
        {{{"01", ""}, {"3103", ""}, {"15", ""}}, 12, "099999", ""},
        {{{"01", ""}, {"3103", ""}, {"15", ""}}, 12, "100000", ") cannot be greater than 099999."},
        {{{"01", ""}, {"3205", ""}, {"17", ""}}, 12, "100000", ") cannot be greater than 099999."},
        {{{"01", ""}, {"3103", ""}, {"10", ""}}, 12, "999999", ""},
        {{{"01", ""}, {"3103", ""}}, 7, "999999", ""},
    };
    for (const Case& c : cases) {
        elements(c.elements);
        Module1::CodeTypeNumber = c.family;
        EXPECT_EQ(AI_Module::myAImodCheck(9, c.value, 4, 6), c.expected) << c.value << " family " << c.family;
    }
}

TEST_F(AIChecks, ForbiddenPairs) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> elements;
        std::string expected;  // lines joined by "/"
    };
    const std::vector<Case> cases{
        {{{"01", "1"}, {"02", "1"}}, "The AI 02 cannot appear with AI 01/"},
        {{{"02", "1"}, {"01", "1"}}, "The AI 02 cannot appear with AI 01/"},
        {{{"37", "1"}, {"01", "1"}}, "The AI 01 cannot appear with AI 37/"},
        {{{"02", "1"}, {"37", "1"}}, ""},
        {{{"01", "1"}, {"02", "1"}, {"37", "1"}},
         "The AI 02 cannot appear with AI 01/The AI 01 cannot appear with AI 37/"},
        {{{"3901", "1"}, {"3911", "1"}}, "The AI 3911 cannot appear with AI 3901/"},
        {{{"3901", "1"}, {"3921", "1"}}, ""},
        {{{"3921", "1"}, {"3932", "1"}}, "The AI 3932 cannot appear with AI 3921/"},
        {{{"426", "1"}, {"422", "1"}}, "The AI 426 cannot appear with AI 422/"},
        {{{"01", "9"}, {"242", "1"}}, ""},
        {{{"01", "0"}, {"242", "1"}}, "The AI 01unless followed by '9' cannot appear with AI 242/"},
        {{{"02", "0"}, {"37", "1"}, {"242", "1"}}, "The AI 02unless followed by '9' cannot appear with AI 242/"},
        {{{"8006", "1"}, {"01", "1"}}, "The AI 01 cannot appear with AI 8006/"},
        {{{"8018", "1"}, {"8017", "1"}}, "The AI 8017 cannot appear with AI 8018/"},
        {{{"712", "1"}, {"01", "1"}}, "The AI 01 cannot appear with AI 712/"},
        // A pair is said once however often its AIs repeat.
        {{{"01", "1"}, {"01", "1"}, {"02", "1"}}, "The AI 02 cannot appear with AI 01/"},
        {{{"37", "1"}, {"01", "1"}, {"37", "1"}, {"01", "1"}}, "The AI 01 cannot appear with AI 37/"},
    };
    for (const Case& c : cases) {
        elements(c.elements);
        std::string list;
        for (const auto& e : c.elements) list += (list.empty() ? "" : ",") + e.first;
        EXPECT_EQ(fw::ReplaceAllB(AI_Module::myInValidAICombos(list), "\r", "/"), c.expected) << list;
    }
}

TEST_F(AIChecks, DuplicatesAndDataBarGtinRules) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> elements;
        int64_t family;
        std::string expected;
    };
    const std::string nine = "error\tThe data following AI (01) must begin with 9.";
    const std::vector<Case> cases{
        {{{"10", "A"}, {"10", "B"}}, 7, "error\tThe AI (10) cannot be duplicated."},
        {{{"01", "0950110153000"}, {"3103", "1"}}, 12, nine},
        {{{"01", "9950110153000"}, {"3103", "1"}}, 12, ""},
        {{{"01", "0950110153000"}, {"3102", "1"}}, 12, ""},
        {{{"01", "0950110153000"}, {"3103", "1"}}, 7, ""},
        {{{"01", "0950110153000"}, {"3922", "1"}}, 12, nine},
        {{{"01", "0950110153000"}, {"3933", "1"}}, 12, nine},
        {{{"01", "0"}, {"3103", "1"}, {"01", "0"}}, 12, "error\tThe AI (01) cannot be duplicated."},
    };
    for (const Case& c : cases) {
        elements(c.elements);
        Module1::CodeTypeNumber = c.family;
        EXPECT_EQ(AI_Module::myAIpairs(), c.expected);
    }
}

TEST_F(AIChecks, HibcSecondaryData) {
    auto line = [](const std::string& m) { return "\t{" + m + "}\r"; };
    struct Case {
        std::string value, link, expected;
    };
    const std::vector<Case> cases{
        {"5", "", ""},
        {"X", "3", line("The Link character, 'X', must be numeric.")},
        {"0399ABC1", "", ""},
        {"1399ABC1", "", line("The date, '1399' (MMYY), is not a valid date.")},
        {"0112", "", line("The date, '011', does not have sufficient characters.")},
        {"412345671", "", line("The date, '1234567', does not have sufficient characters.")},
        {"42502282400", "", ""},
        {"4250228250", "", line("The time, '25022825' (YYMMDDHH), is not a valid hour.")},
        {"4250231990", "", line("The date, '25023199' (YYMMDDHH), is not a valid date.")},
        {"2022903AB1", "", line("The date, '022903' (MMDDYY), is not a valid date.")},
        {"2022904AB1", "", ""},
        {"3250231AB1", "", line("The date, '250231' (YYMMDD), is not a valid date.")},
        {"50436601", "", ""},
        {"5033660", "", line("The day, '03366' (YYJJJ), is not a valid Ordinal Date.")},
        {"6033651201", "", ""},
        {"60436625X1", "", line("The time, '0436625' (YYJJJHH), is not a valid hour.")},
        {"60336612X1", "", line("The day, '0336612' (YYJJJ), is not a valid Ordinal Date.")},
        {"7ABCDEFGHIJKL1", "", ""},
        {"7ABCDEFGHIJKLM1", "", line("The Lot/Batch Number, '7ABCDEFGHIJKLM', contains too many characters, '14'")},
        {"ABCDEFGHIJKLM1", "", ""},
        {"ABCDEFGHIJKLMN1", "", line("The Lot/Batch Number, 'ABCDEFGHIJKLMN', contains too many characters, '14'")},
        {"81AXY1", "", line("The quantity, '1A', must be numeric.")},
        {"91231", "", ""},
        {"7A3", "3", ""},
        {"7A3", "4", line("The Link character, '3', does not match, '4'")},
        {"1399ABCDEFGHIJKLMNX", "5",
         line("The date, '1399' (MMYY), is not a valid date.") +
             line("The Lot/Batch Number, 'ABCDEFGHIJKLMN', contains too many characters, '14'") +
             line("The Link character, 'X', must be numeric.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AI_Module::myHIBCCSecondaryChecker(1, c.value, c.link), c.expected) << c.value;
}

TEST_F(AIChecks, HibcDatesReadTheSameOnEveryMachine) {
    EXPECT_EQ(AI_Module::myHIBCCdateChecker("0", "0203"), "");
    EXPECT_NE(AI_Module::myHIBCCdateChecker("0", "0003"), "");
    EXPECT_EQ(AI_Module::myHIBCCdateChecker("7", "garbage"), "");
    EXPECT_EQ(AI_Module::myDateFormatConvertor("31-12-03"), "31-12-03");
    // The date order of the system's settings plays no part.
    for (const char* locale : {"en_US", "de_DE", "ja_JP"}) {
        fw::setDateLocale(locale);
        EXPECT_EQ(AI_Module::myHIBCCdateChecker("3", "031231"), "") << locale;
        EXPECT_NE(AI_Module::myHIBCCdateChecker("3", "033112"), "") << locale;
    }
    fw::setDateLocale("");
}
