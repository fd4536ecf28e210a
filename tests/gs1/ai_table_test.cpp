// The AI table: its loader and the table the program ships.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "framework/text.h"
#include "resources/ResourceText.h"
#include "state/Module1.h"
#include "symbols/gs1/AI_Module.h"
#include "support/fresh_process.h"

namespace {

std::vector<int64_t> row(int64_t r) {
    std::vector<int64_t> out;
    for (int64_t j = 1; j <= 6; ++j) out.push_back(AI_Module::theAIRange.at(j, r));
    return out;
}

}  // namespace

TEST(AITableLoader, RowsFollowTheCarriageReturnsAndFieldsTheirLeadingNumber) {
    AI_Module::myBuildAIarrayFrom("01\t14\t14\t1\t1\t2\r10\t1\t20\t3\t0\t2");
    EXPECT_EQ(AI_Module::theAIRange.Ubound2(), 2);
    EXPECT_EQ(row(1), (std::vector<int64_t>{1, 14, 14, 1, 1, 2}));

    // A final CR adds a row of zeros; a seventh field is ignored, missing ones are 0,
    // "12.9" reads 12 and a field that begins with a letter 0.
    AI_Module::myBuildAIarrayFrom("01\t14\t14\t1\t1\t2\tGTIN\r3103\t12.9\tx6\r");
    EXPECT_EQ(AI_Module::theAIRange.Ubound2(), 3);
    EXPECT_EQ(row(2), (std::vector<int64_t>{3103, 12, 0, 0, 0, 0}));
    EXPECT_EQ(row(3), (std::vector<int64_t>{0, 0, 0, 0, 0, 0}));
    // A line feed is no line end: the second line stays part of the first line's last field.
    AI_Module::myBuildAIarrayFrom("01\t14\t14\t1\t1\t2\n10");
    EXPECT_EQ(AI_Module::theAIRange.Ubound2(), 1);
}

TEST(AITableLoader, NothingIsFoundBeforeTheTableIsLoaded) {
    if (vrxtest::ranInAFreshProcess()) return;
    Module1::CodeTypeName = "GS1-128 Freeform";
    const std::string profile = AI_Module::myAIProfile(1, "(01)09501101530003");
    EXPECT_EQ(fw::NthFieldB(profile, "\r", 2), "error\t AI (01) could not be found.");
}

// The shipped table: one well-formed row per AI, consistent with the rules of
// predefined length the element strings are built with.
TEST(AITableResource, EveryRowIsWellFormed) {
    const std::string text = res::_x_AIList::AIList();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.back(), '\r') << "a final CR would add a row of zeros";
    std::set<std::pair<int64_t, int64_t>> seen;
    for (const std::string& line : fw::SplitB(text, "\r")) {
        SCOPED_TRACE(line);
        const auto f = fw::SplitB(line, "\t");
        ASSERT_EQ(f.size(), 7u);
        const std::string& ai = f.at(0);
        ASSERT_TRUE(ai.size() >= 2 && ai.size() <= 4 && ai.find_first_not_of("0123456789") == std::string::npos);
        const int64_t mn = fw::ValInt(f.at(1)), mx = fw::ValInt(f.at(2)), cs = fw::ValInt(f.at(3));
        const int64_t check = fw::ValInt(f.at(4));
        EXPECT_TRUE(mn >= 1 && mn <= mx && mx <= 90);
        EXPECT_TRUE(cs == 0 || cs == 1 || cs == 3);
        EXPECT_TRUE(check >= 0 && check <= 15);
        EXPECT_EQ(fw::ValInt(f.at(5)), int64_t(ai.size()));
        EXPECT_FALSE(f.at(6).empty());
        EXPECT_TRUE(seen.insert({fw::ValInt(ai), int64_t(ai.size())}).second) << "duplicate AI";
        // An AI of predefined length must have fixed-length data, or its element
        // string would run into the next AI without a separator.
        if (AI_Module::myAIfixed(ai) == "Fixed") EXPECT_EQ(mn, mx);
        // A check digit at the last position needs digits only and a fixed length.
        if (check == 1) EXPECT_TRUE(cs == 1 && mn == mx);
    }
    EXPECT_GT(seen.size(), 400u);
}

TEST(AITableResource, KeyAIsCarryTheirRules) {
    AI_Module::myBuildAIarray();
    auto find = [](int64_t number, int64_t digits) {
        for (int64_t r = 1; r <= AI_Module::theAIRange.Ubound2(); ++r)
            if (AI_Module::theAIRange.at(1, r) == number && AI_Module::theAIRange.at(6, r) == digits) return row(r);
        return std::vector<int64_t>{};
    };
    // AI, digits: minimum, maximum, character set, value check
    const std::vector<std::tuple<int64_t, int64_t, std::vector<int64_t>>> cases{
        {0, 2, {0, 18, 18, 1, 1, 2}},       {1, 2, {1, 14, 14, 1, 1, 2}},       {10, 2, {10, 1, 20, 3, 0, 2}},
        {17, 2, {17, 6, 6, 1, 2, 2}},       {3103, 4, {3103, 6, 6, 1, 9, 4}},   {3202, 4, {3202, 6, 6, 1, 9, 4}},
        {3922, 4, {3922, 1, 15, 1, 0, 4}},  {422, 3, {422, 3, 3, 1, 0, 3}},     {421, 3, {421, 4, 12, 3, 5, 3}},
        {7003, 4, {7003, 10, 10, 1, 8, 4}}, {7007, 4, {7007, 6, 12, 1, 15, 4}}, {8001, 4, {8001, 14, 14, 1, 10, 4}},
        {8003, 4, {8003, 14, 30, 3, 6, 4}}, {8006, 4, {8006, 18, 18, 1, 7, 4}}, {8008, 4, {8008, 8, 12, 1, 12, 4}},
        {253, 3, {253, 13, 30, 3, 4, 3}},
    };
    for (const auto& [number, digits, expected] : cases) EXPECT_EQ(find(number, digits), expected) << number;
}
