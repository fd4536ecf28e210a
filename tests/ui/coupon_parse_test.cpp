// Reading a GS1 US coupon element string back into the editor's entries,
// without a window: strings the editor composes read back into the same
// entries; the parser's own rules (length digits, codes, data fields in any
// order, text cut short); codes outside their menus and unknown data fields
// end with a message instead of a fault or an endless loop; a "|" in the data
// is data. The fuzz target's seeds run here as well.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ui/coupon/CouponData.h"

namespace {

using coupon::Fields;

Fields mainPart(const std::string& prefix, const std::string& offer, const std::string& save, const std::string& ppr,
                int64_t pprc, const std::string& family) {
    Fields f;
    f.PrimaryPrefix = prefix;
    f.OfferCode = offer;
    f.SaveValue = save;
    f.PPR = ppr;
    f.PPRC = pprc;
    f.PPFC = family;
    return f;
}

TEST(CouponParse, StringsTheEditorComposesReadBackIntoTheSameEntries) {
    std::vector<std::pair<const char*, Fields>> coupons;
    coupons.push_back({"main part only, 6-digit prefix", mainPart("012345", "123456", "75", "1", 0, "123")});
    coupons.push_back(
        {"12-digit prefix, cashier intervention", mainPart("123456789012", "000001", "12345", "99999", 5, "999")});
    {
        Fields f = mainPart("0614141", "123456", "75", "1", 0, "650");
        f.SecondCheck = true;
        f.SPR = "3";
        f.SPFC = "850";
        f.EXPDATE = "140131";
        coupons.push_back({"guideline: 2nd purchase without prefix, expiry", f});
    }
    {
        Fields f = mainPart("0614141", "654321", "250", "1", 1, "120");
        f.SecondCheck = f.ThirdCheck = true;
        f.APRC = 3;
        f.SPR = "12345";
        f.SPRC = 5;
        f.SPFC = "555";
        f.SPGCP = "123456789012";
        f.TPR = "10";
        f.TPRC = 4;
        f.TPFC = "999";
        f.TPGCP = "123456";
        coupons.push_back({"2nd and 3rd purchases with prefixes at both ends", f});
    }
    {
        Fields f = mainPart("0614141", "654321", "5", "2", 3, "001");
        f.ThirdCheck = true;
        f.TPR = "1";
        f.TPRC = 5;
        f.TPFC = "300";
        f.STARTDATE = "000229";
        f.SERNO = "123456789012345";
        f.RETAILERPREFIX = "1234567";
        coupons.push_back({"3rd purchase only, start date, longest serial, shortest retailer", f});
    }
    for (int64_t svc = 0; svc < 5; ++svc) {
        Fields f = mainPart("0614141", "654321", "100", "1", 2, "120");
        f.SVC = svc;
        f.SVATWI = svc % 3;
        f.SCF = 9 - svc;
        f.DMF = svc % 2;
        f.EXPDATE = "991231";
        f.SERNO = "000000";
        f.RETAILERPREFIX = "1234567890128";
        coupons.push_back({"flags and codes", f});
    }
    for (const auto& [what, fields] : coupons) {
        SCOPED_TRACE(what);
        const coupon::MainOutput out = coupon::compose(fields);
        ASSERT_EQ(out.warn, "") << out.text;
        std::string problem = "unset";
        const std::optional<Fields> back = coupon::fieldsOf(out.text, &problem);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(problem, "");
        EXPECT_TRUE(*back == fields) << out.text;
        EXPECT_EQ(coupon::compose(*back).text, out.text);
    }
}

struct ParseCase {
    const char* what;
    std::string text;
    // Entries compared by name; the others must stay as in empty entries.
    std::map<std::string, std::string> expected;
    std::string problem;
};

// Every entry of a Fields as text, by control name.
std::map<std::string, std::string> entries(const Fields& f) {
    auto n = [](int64_t v) { return std::to_string(v); };
    return {{"PrimaryPrefix", f.PrimaryPrefix},
            {"OfferCode", f.OfferCode},
            {"SaveValue", f.SaveValue},
            {"PPR", f.PPR},
            {"PPRC", n(f.PPRC)},
            {"PPFC", f.PPFC},
            {"SecondCheck", n(f.SecondCheck)},
            {"ThirdCheck", n(f.ThirdCheck)},
            {"EXPDATE", f.EXPDATE},
            {"STARTDATE", f.STARTDATE},
            {"SERNO", f.SERNO},
            {"RETAILERPREFIX", f.RETAILERPREFIX},
            {"SVC", n(f.SVC)},
            {"SVATWI", n(f.SVATWI)},
            {"SCF", n(f.SCF)},
            {"DMF", n(f.DMF)},
            {"APRC", n(f.APRC)},
            {"SPR", f.SPR},
            {"SPRC", n(f.SPRC)},
            {"SPFC", f.SPFC},
            {"SPGCP", f.SPGCP},
            {"TPR", f.TPR},
            {"TPRC", n(f.TPRC)},
            {"TPFC", f.TPFC},
            {"TPGCP", f.TPGCP}};
}

TEST(CouponParse, EachElementLandsInItsEntry) {
    const std::string head = "(8110)106141416543213250110120";  // 0614141 654321 250 1 0 120
    const std::map<std::string, std::string> headEntries{
        {"PrimaryPrefix", "0614141"}, {"OfferCode", "654321"}, {"SaveValue", "250"}, {"PPR", "1"}, {"PPFC", "120"}};
    auto plus = [&](std::map<std::string, std::string> more) {
        std::map<std::string, std::string> all = headEntries;
        for (auto& [k, v] : more) all[k] = v;
        return all;
    };
    const ParseCase cases[] = {
        {"the AI alone empties the main part", "(8110)", {}, ""},
        {"length digit 9 gives a 15-character prefix",
         "(8110)9123456789012345",
         {{"PrimaryPrefix", "123456789012345"}},
         ""},
        {"requirement code 9 is the last item", "(8110)106141416543213250119120", plus({{"PPRC", "5"}}), ""},
        {"field 1 with prefix length 9 ends at that digit", head + "10130850931401 31",
         plus({{"SecondCheck", "1"}, {"SPR", "3"}, {"SPFC", "850"}, {"EXPDATE", "140131"}}), ""},
        {"field 1 with a 7-digit prefix and field 2",
         head + "1112012310123456"
                "221099999",
         plus({{"SecondCheck", "1"},
               {"APRC", "1"},
               {"SPR", "2"},
               {"SPFC", "123"},
               {"SPGCP", "0123456"},
               {"ThirdCheck", "1"},
               {"TPR", "10"},
               {"TPRC", "5"},
               {"TPFC", "999"}}),
         ""},
        {"fields in any order: 9 before 3",
         head + "95000"
                "3251231",
         plus({{"SVC", "3"}, {"EXPDATE", "251231"}}), ""},
        {"a second field 3 overwrites the first",
         head + "3251231"
                "3260101",
         plus({{"EXPDATE", "260101"}}), ""},
        {"save value codes 5 and 6 are items 3 and 4; 3 and 4 too",
         head + "96000"
                "93000",
         plus({{"SVC", "3"}}), ""},
        {"start date, serial and retailer",
         head + "4250101"
                "59123456789012345"
                "671234567890128",
         plus({{"STARTDATE", "250101"}, {"SERNO", "123456789012345"}, {"RETAILERPREFIX", "1234567890128"}}), ""},
        {"a date cut short ends the text", head + "32512", plus({{"EXPDATE", "2512"}}), ""},
        {"a last single character is not read",
         head + "3251231"
                "5",
         plus({{"EXPDATE", "251231"}}), ""},
        {"field 1 cut short still ticks its box", head + "12", plus({{"SecondCheck", "1"}, {"APRC", "2"}}), ""},
        {"a letter where a length digit stands counts as 0",
         "(8110)A123456654321",
         {{"PrimaryPrefix", "123456"}, {"OfferCode", "654321"}},
         ""},
        // Codes that name no item leave the menu at its first item, with a message.
        {"requirement code 7", "(8110)106141416543213250117120", headEntries,
         "Code 7 is not a valid Primary Purchase Requirement Code"},
        {"rules code 4 and requirement code 8 of the 2nd purchase", head + "141380009",
         plus({{"SecondCheck", "1"}, {"SPR", "3"}, {"SPFC", "000"}}),
         "Code 4 is not a valid Additional Purchase Rules Code"},
        {"save value code 7, don't-multiply flag 2", head + "97032", plus({{"SCF", "3"}}),
         "Code 7 is not a valid Save Value Code"},
        // An indicator that opens no field ends the reading with a message.
        {"indicator 7",
         head + "3251231"
                "7"
                "4250101",
         plus({{"EXPDATE", "251231"}}), "Data field 7 is unknown: the rest of the coupon data was not read"},
        {"indicator 0 right after the main part", head + "00000000", headEntries,
         "Data field 0 is unknown: the rest of the coupon data was not read"},
        // "|" is a character of the data, never the end of an element.
        {"bars in the data",
         "(8110)0|2345654321|1|",
         {{"PrimaryPrefix", "|23456"}, {"OfferCode", "54321|"}, {"SaveValue", "|"}},
         ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = c.text;
        text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
        std::string problem;
        const std::optional<Fields> f = coupon::fieldsOf(text, &problem);
        ASSERT_TRUE(f.has_value());
        std::map<std::string, std::string> want = entries(Fields{});
        for (const auto& [k, v] : c.expected) want[k] = v;
        EXPECT_EQ(entries(*f), want) << text;
        EXPECT_EQ(problem, c.problem);
    }
}

TEST(CouponParse, TextsThatAreNoCouponAreNotRead) {
    for (const char* text : {"", "(811", "8110106141416543213250110120", "(8111)106141416543213250110120",
                             " (8110)1061414165432132501101 20"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(coupon::parse(text).has_value());
    }
}

TEST(CouponParse, SplitterCutsAtAPositionAndKeepsBarsInTheData) {
    struct S {
        std::string s;
        int64_t n;
        std::string split;
    };
    const S cases[] = {{"abcde", 5, "abcde|"},
                       {"abcde", 8, "abcde|"},
                       {"abcde", 0, "|abcde"},
                       {"abcde", 2, "ab|cde"},
                       {"", 3, "|"},
                       {"a|b|c", 2, "a\\||b\\|c"},
                       {"x\\y|z", 1, "x|\\\\y\\|z"},
                       {"\xC3\xA9t\xC3\xA9", 1, "\xC3\xA9|t\xC3\xA9"}};
    for (const S& c : cases) {
        SCOPED_TRACE(c.s + " " + std::to_string(c.n));
        EXPECT_EQ(coupon::StringSplitter(c.s, c.n), c.split);
        const auto [first, second] = coupon::splitterPieces(c.split);
        EXPECT_EQ(first + second, c.s);
    }
}

// The fuzz target's seeds: every one is read to its end, selects only items its
// menus have, and a coupon read without a problem and composed without a
// warning reads back to the same string.
TEST(CouponParse, FuzzSeedsReadSafely) {
    const std::filesystem::path dir = std::filesystem::path(VRX_SOURCE_DIR) / "fuzz" / "seeds" / "coupon_parse";
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    const std::map<std::string, size_t> menus{
        {"PPRC", coupon::PPRCItems().size()},     {"SPRC", coupon::PRCItems().size()},
        {"TPRC", coupon::PRCItems().size()},      {"SVC", coupon::SVCItems().size()},
        {"SVATWI", coupon::SVATWIItems().size()}, {"SCF", coupon::SCFItems().size()},
        {"DMF", coupon::DMFItems().size()},       {"APRC", coupon::APRCItems().size()}};
    int seeds = 0, coupons = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        const std::string text = buf.str();
        SCOPED_TRACE(entry.path().filename().string() + ": " + text);
        ++seeds;
        const auto parsed = coupon::parse(text);
        if (!parsed) continue;
        ++coupons;
        for (const coupon::Assignment& a : parsed->assignments) {
            if (a.kind != coupon::Assignment::Kind::Item) continue;
            ASSERT_TRUE(menus.count(a.control)) << a.control;
            EXPECT_GE(a.item, 0);
            EXPECT_LT(size_t(a.item), menus.at(a.control)) << a.control;
        }
        std::string problem;
        const auto fields = coupon::fieldsOf(text, &problem);
        ASSERT_TRUE(fields.has_value());
        const coupon::MainOutput out = coupon::compose(*fields);
        if (problem.empty() && out.warn.empty()) {
            const auto again = coupon::fieldsOf(out.text);
            ASSERT_TRUE(again.has_value());
            EXPECT_EQ(coupon::compose(*again).text, out.text);
        }
    }
    EXPECT_GT(seeds, 0);
    EXPECT_GT(coupons, 0);
}

}  // namespace
