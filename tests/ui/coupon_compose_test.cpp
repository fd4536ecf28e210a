// The GS1 US coupon element string composed from the editor's entries, without
// a window: the examples of the coupon guideline, the edge values of every
// field and length indicator, the 2nd and 3rd qualifying purchases, the
// warnings and where the string stops, and the calendar check of the dates.
// Expected strings are written out digit by digit as the guideline lays the
// pieces down.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/coupon/CouponData.h"

namespace {

using coupon::Fields;

// The guideline's first example as the base of most cases: "Save $2.50 when you
// buy any one item", company prefix 0614141, offer 654321.
Fields base() {
    Fields f;
    f.PrimaryPrefix = "0614141";
    f.OfferCode = "654321";
    f.SaveValue = "250";
    f.PPR = "1";
    f.PPRC = 0;
    f.PPFC = "120";
    return f;
}

struct ComposeCase {
    const char* what;
    Fields fields;
    std::string expected;
};

TEST(CouponCompose, GuidelineExamplesAndEdgeValuesComposeTheirElementStrings) {
    auto with = [](auto change) {
        Fields f = base();
        change(f);
        return f;
    };
    const ComposeCase cases[] = {
        // The guideline's examples.
        {"$2.50 off one item, expires 2014-01-31", with([](Fields& f) { f.EXPDATE = "140131"; }),
         "(8110)1061414165432132501101203140131"},
        {"$0.75 off a bundle or 3 boxes: 2nd purchase without its own prefix", with([](Fields& f) {
             f.OfferCode = "123456";
             f.SaveValue = "75";
             f.PPFC = "650";
             f.SecondCheck = true;
             f.SPR = "3";
             f.SPFC = "850";
             f.EXPDATE = "140131";
         }),
         "(8110)106141411234562751106501013085093140131"},
        {"$5.00 off, save value code 6 (cents off the transaction)", with([](Fields& f) {
             f.SaveValue = "500";
             f.PPFC = "000";
             f.EXPDATE = "101231";
             f.SVC = 4;
         }),
         "(8110)106141416543213500110000310123196000"},
        // Each length indicator at its ends.
        {"6-digit prefix: VLI 0", with([](Fields& f) {
             f.PrimaryPrefix = "012345";
             f.OfferCode = "123456";
             f.SaveValue = "75";
             f.PPFC = "123";
         }),
         "(8110)0012345123456275110123"},
        {"12-digit prefix, 5-digit save value and requirement, cashier intervention", with([](Fields& f) {
             f.PrimaryPrefix = "123456789012";
             f.OfferCode = "000001";
             f.SaveValue = "12345";
             f.PPR = "99999";
             f.PPRC = 5;
             f.PPFC = "999";
         }),
         "(8110)"
         "6"
         "123456789012"
         "000001"
         "5"
         "12345"
         "5"
         "99999"
         "9"
         "999"},
        {"requirement code of weight in kilograms", with([](Fields& f) { f.PPRC = 4; }),
         "(8110)106141416543213250114120"},
        {"leading zeros kept", with([](Fields& f) {
             f.SaveValue = "00005";
             f.PPR = "01";
         }),
         "(8110)1061414165432150000520101"
         "20"},
        // The 2nd and 3rd qualifying purchases.
        {"2nd purchase with a 7-digit prefix, rules code 1", with([](Fields& f) {
             f.SecondCheck = true;
             f.APRC = 1;
             f.SPR = "2";
             f.SPFC = "123";
             f.SPGCP = "0123456";
         }),
         "(8110)106141416543213250110120"
         "1112012310123456"},
        {"2nd purchase with the longest requirement and a 6-digit prefix, rules code 3", with([](Fields& f) {
             f.SecondCheck = true;
             f.APRC = 3;
             f.SPR = "12345";
             f.SPRC = 4;
             f.SPFC = "555";
             f.SPGCP = "123456";
         }),
         "(8110)106141416543213250110120"
         "1351234545550123456"},
        {"2nd purchase with a 12-digit prefix, cashier intervention", with([](Fields& f) {
             f.SecondCheck = true;
             f.SPR = "5";
             f.SPRC = 5;
             f.SPFC = "001";
             f.SPGCP = "999999999999";
         }),
         "(8110)106141416543213250110120"
         "10159001"
         "6999999999999"},
        {"3rd purchase without a prefix", with([](Fields& f) {
             f.ThirdCheck = true;
             f.TPR = "10";
             f.TPRC = 5;
             f.TPFC = "999";
         }),
         "(8110)106141416543213250110120"
         "221099999"},
        {"2nd and 3rd purchases together, then the dates", with([](Fields& f) {
             f.SecondCheck = f.ThirdCheck = true;
             f.APRC = 2;
             f.SPR = "1";
             f.SPFC = "200";
             f.TPR = "1";
             f.TPFC = "300";
             f.TPGCP = "0614141";
             f.EXPDATE = "251231";
             f.STARTDATE = "250101";
         }),
         "(8110)106141416543213250110120"
         "121102009"
         "21103001"
         "0614141"
         "3251231"
         "4250101"},
        {"purchase entries without their check box are not taken", with([](Fields& f) {
             f.SPR = "3";
             f.SPFC = "850";
             f.TPR = "1";
             f.TPFC = "300";
         }),
         "(8110)106141416543213250110120"},
        // Data fields 5, 6 and 9.
        {"serial number of 6 digits", with([](Fields& f) { f.SERNO = "123456"; }),
         "(8110)106141416543213250110120"
         "50123456"},
        {"serial number of 15 digits", with([](Fields& f) { f.SERNO = "123456789012345"; }),
         "(8110)106141416543213250110120"
         "59123456789012345"},
        {"retailer prefix of 7 digits", with([](Fields& f) { f.RETAILERPREFIX = "1234567"; }),
         "(8110)106141416543213250110120"
         "611234567"},
        {"retailer GLN of 13 digits", with([](Fields& f) { f.RETAILERPREFIX = "1234567890128"; }),
         "(8110)106141416543213250110120"
         "671234567890128"},
        {"don't multiply", with([](Fields& f) { f.DMF = 1; }),
         "(8110)106141416543213250110120"
         "90001"},
        {"percent off", with([](Fields& f) { f.SVC = 3; }),
         "(8110)106141416543213250110120"
         "95000"},
        {"item free, 3rd item, store coupon for all items", with([](Fields& f) {
             f.SVC = 1;
             f.SVATWI = 2;
             f.SCF = 9;
         }),
         "(8110)106141416543213250110120"
         "91290"},
        {"number of free items, store coupon for 8 items", with([](Fields& f) {
             f.SVC = 2;
             f.SCF = 8;
         }),
         "(8110)106141416543213250110120"
         "92080"},
        {"a start date later than the expiry is taken", with([](Fields& f) {
             f.EXPDATE = "250101";
             f.STARTDATE = "251231";
         }),
         "(8110)106141416543213250110120"
         "3250101"
         "4251231"},
    };
    for (const ComposeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const coupon::MainOutput out = coupon::compose(c.fields);
        EXPECT_EQ(out.text, c.expected);
        EXPECT_EQ(out.warn, "");
    }
}

struct WarnCase {
    const char* what;
    Fields fields;
    std::string text;  // what the label shows
    std::string warn;
    bool kept = false;  // the label keeps what it showed before
};

TEST(CouponCompose, AFailingFieldStopsOrIsLeftOutWithItsMessage) {
    auto with = [](auto change) {
        Fields f = base();
        change(f);
        return f;
    };
    const std::string main = "(8110)106141416543213250110120";
    const WarnCase cases[] = {
        // A mandatory piece that fails ends the string where it stands.
        {"nothing entered", Fields{}, "(8110)", "(Primary GS1 Company Prefix must be 6-12 digits)", true},
        {"prefix of 5 digits", with([](Fields& f) { f.PrimaryPrefix = "06141"; }), "(8110)",
         "(Primary GS1 Company Prefix must be 6-12 digits)", true},
        {"offer code of 5 digits", with([](Fields& f) { f.OfferCode = "65432"; }), "(8110)10614141",
         "(Offer Code must be 6 digits)"},
        {"no save value", with([](Fields& f) { f.SaveValue = ""; }), "(8110)10614141654321",
         "(Save Value must be 1-5 digits)"},
        {"save value of 6 digits", with([](Fields& f) { f.SaveValue = "123456"; }), "(8110)10614141654321",
         "(Save Value must be 1-5 digits)"},
        {"no requirement", with([](Fields& f) { f.PPR = ""; }), "(8110)106141416543213250",
         "(Primary Purchase Requirement must be 1-5 digits)"},
        {"family code of 2 digits", with([](Fields& f) { f.PPFC = "12"; }), "(8110)106141416543213250110",
         "(Primary Purchase Family Code must be 3 digits)"},
        // An optional one is left out and the rest goes on; the last failure speaks.
        {"2nd purchase ticked without its data", with([](Fields& f) {
             f.SecondCheck = true;
             f.EXPDATE = "251231";
         }),
         main + "3251231", "2nd Purchase Requirement is checked but data is incomplete"},
        {"3rd purchase ticked with a 5-digit prefix", with([](Fields& f) {
             f.ThirdCheck = true;
             f.TPR = "1";
             f.TPFC = "300";
             f.TPGCP = "12345";
         }),
         main, "3rd Purchase Requirement is checked but data is incomplete"},
        {"2nd purchase incomplete, then a short serial number", with([](Fields& f) {
             f.SecondCheck = true;
             f.SERNO = "12345";
             f.DMF = 1;
         }),
         main + "90001", "Serial Number must be 6-15 digits"},
        {"expiry cut short", with([](Fields& f) {
             f.EXPDATE = "2512";
             f.SERNO = "123456";
         }),
         main + "50123456", "Enter Expiration Date in YYMMDD format"},
        {"start date cut short", with([](Fields& f) { f.STARTDATE = "25"; }), main,
         "Enter Start Date in YYMMDD format"},
        {"February 29th of a year not divisible by 4", with([](Fields& f) {
             f.EXPDATE = "250229";
             f.STARTDATE = "250101";
         }),
         main + "4250101", "Not a valid date"},
        {"month 13", with([](Fields& f) { f.EXPDATE = "251301"; }), main, "Not a valid date"},
        // A date entered longer than YYMMDD is read from its first six digits.
        {"expiry of 8 digits", with([](Fields& f) { f.EXPDATE = "25123199"; }), main + "3251231", ""},
        {"start date of 7 digits, not a date", with([](Fields& f) { f.STARTDATE = "2513011"; }), main,
         "Not a valid date"},
        {"April 31st", with([](Fields& f) { f.STARTDATE = "250431"; }), main, "Not a valid date"},
        {"day 0", with([](Fields& f) { f.EXPDATE = "250100"; }), main, "Not a valid date"},
        {"month 0", with([](Fields& f) { f.EXPDATE = "250001"; }), main, "Not a valid date"},
        {"retailer of 6 digits", with([](Fields& f) { f.RETAILERPREFIX = "123456"; }), main,
         "Retailer Prefix/GLN must be 7-13 digits"},
    };
    for (const WarnCase& c : cases) {
        SCOPED_TRACE(c.what);
        const coupon::MainOutput out = coupon::compose(c.fields);
        EXPECT_EQ(out.text, c.text);
        EXPECT_EQ(out.warn, c.warn);
        EXPECT_EQ(out.shown, !c.kept);
    }
}

TEST(CouponCompose, SeventyDataCharactersAreTheMostAndMoreAreKeptWithTheWarning) {
    // 35 characters of main part, 13 of 2nd purchase, 15 of retailer GLN.
    Fields f;
    f.PrimaryPrefix = "123456789012";
    f.OfferCode = "123456";
    f.SaveValue = "12345";
    f.PPR = "12345";
    f.PPFC = "123";
    f.SecondCheck = true;
    f.SPR = "12345";
    f.SPFC = "123";
    f.RETAILERPREFIX = "1234567890128";
    f.EXPDATE = "251231";
    coupon::MainOutput out = coupon::compose(f);
    EXPECT_EQ(out.text.size(), 6u + 70u);
    EXPECT_EQ(out.warn, "");

    f.EXPDATE.clear();
    f.SERNO = "123456";  // 8 characters where the date had 7
    out = coupon::compose(f);
    EXPECT_EQ(out.text.size(), 6u + 71u);
    EXPECT_EQ(out.text.substr(out.text.size() - 23),
              "50123456"
              "671234567890128");
    EXPECT_EQ(out.warn, "Over 70 Characters - INVALID CODE");
}

struct PurchaseCase {
    const char* what;
    bool second;
    coupon::PurchaseInput in;
    std::optional<std::string> shown;
    std::optional<std::string> warn;
    bool complete;
};

TEST(CouponCompose, QualifyingPurchaseFieldsAndWhereTheyStop) {
    const PurchaseCase cases[] = {
        {"2nd: no requirement shows the indicator and rules code",
         true,
         {2, "", 0, "123", ""},
         "12",
         "2nd Purchase Requirement should be 1-5 digits",
         false},
        {"2nd: family code of 2 digits",
         true,
         {0, "12345", 4, "55", ""},
         "105123454",
         "2nd Purchase Family Code should be 3 digits",
         false},
        {"2nd: prefix of 5 digits",
         true,
         {0, "1", 0, "555", "12345"},
         "10110555",
         "2nd Purchase GS1 Company Prefix should be 6 to 12 digits or blank",
         false},
        {"2nd: blank prefix completes with 9 and still hints",
         true,
         {0, "5", 5, "001", ""},
         "101590019",
         "2nd Purchase GS1 Company Prefix should be 6 to 12 digits or blank",
         true},
        {"2nd: 12-digit prefix", true, {1, "1", 1, "001", "123456789012"}, "111110016123456789012", std::nullopt, true},
        {"3rd: no requirement writes no text",
         false,
         {0, "", 0, "999", ""},
         std::nullopt,
         "3rd Purchase Requirement should be 1-5 digits",
         false},
        {"3rd: family code missing",
         false,
         {0, "10", 5, "", ""},
         "22109",
         "3rd Purchase Family Code should be 3 digits",
         false},
        {"3rd: 6-digit prefix", false, {0, "99999", 3, "999", "000000"}, "259999939990000000", std::nullopt, true},
    };
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        const coupon::PurchaseOutput out = c.second ? coupon::composeSecond(c.in) : coupon::composeThird(c.in);
        EXPECT_EQ(out.shown, c.shown);
        EXPECT_EQ(out.warn, c.warn);
        EXPECT_EQ(out.complete, c.complete);
    }
}

TEST(CouponCompose, CheckDateKnowsTheCalendar) {
    struct D {
        int yy, mm, dd;
        bool real;
    };
    const D dates[] = {{25, 12, 31, true},  {24, 2, 29, true},  {0, 2, 29, true},   {25, 2, 29, false},
                       {25, 2, 28, true},   {25, 13, 1, false}, {25, 4, 31, false}, {25, 4, 30, true},
                       {25, 1, 0, false},   {25, 0, 1, false},  {99, 7, 31, true},  {25, 9, 31, false},
                       {25, 11, 31, false}, {25, 8, 31, true},  {96, 2, 29, true},  {98, 2, 29, false}};
    for (const D& d : dates) {
        SCOPED_TRACE(std::to_string(d.yy) + "-" + std::to_string(d.mm) + "-" + std::to_string(d.dd));
        EXPECT_EQ(coupon::CheckDate(d.yy, d.mm, d.dd), d.real);
    }
}

}  // namespace
