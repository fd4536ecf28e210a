// Format checks: ISBN forms, ISSN, Code 39 Full ASCII, Intelligent Mail, DataBar
// Limited, Codabar and PZN, and the Intelligent Mail field rules.

#include "VerifyTestSupport.h"
#include "render/Pass.h"

namespace {

using verifytest::VerifyTest;

struct FormatCase {
    int64_t family;
    const char* name;
    const char* data;
    std::vector<std::string> expected;
};

class FormatChecks : public VerifyTest {
protected:
    std::vector<std::string> check(const FormatCase& c, int64_t linesBefore = 0) {
        Module1::CodeTypeNumber = c.family;
        Module1::CodeTypeName = c.name;
        Module1::SubTypeNumber = 1;
        APP::DataField_prf = c.data;
        Module1::VCDi_local.assign(2, 0);
        Module1::VCDi_local.at(1) = fw::Len(c.data);
        Module1::vcdDashCount = 0;
        Module1::MyBadCharCount = linesBefore;
        verify::theDrawnLines.clear();
        formats();
        return lines();
    }
    // The format checks alone, and the window shows what they ask for.
    void formats() {
        verify::WindowChanges changes;
        Module1::CheckDataFormats(g(), in(), changes);
        show(changes);
    }
};

TEST_F(FormatChecks, FamilyRules) {
    const std::string hyphen5 = "A hyphen (-) can only appear as the 5th character";
    const std::string need5 = "This code must contain a hyphen (-) as the 5th character";
    const std::string ends = "The first and last characters must be A, B, C or D";
    const FormatCase cases[] = {
        {8, "ISSN", "1234-5678", {}},
        {8, "ISSN", "1234-567x", {}},
        {8, "ISSN", "12345-678", {need5, hyphen5}},
        {8, "ISSN", "X234-5678", {"'X' can only appear as the 9th character1"}},
        {8, "ISSN", "123", {}},
        {8, "ISSN + 2", "1234X5678", {need5, "'X' can only appear as the 9th character5"}},
        {5, "Code 39  - Full ASCII N", "65,300", {"An invalid value was entered. 300"}},
        {5, "Code 39  - Full ASCII N", "65,,66", {"An invalid character was entered. "}},
        {5, "Code 39  - Full ASCII N", "65,66", {}},
        {12, "GS1-Databar Limited", "2123", {"The first character must be 0 or 1"}},
        {12, "GS1-Databar Limited", "", {"The first character must be 0 or 1"}},
        {12, "GS1-Databar Limited", "1123", {}},
        {12, "GS1-Databar", "2123", {}},
        {9, "Codabar", "A12B", {}},
        {9, "Codabar", "a12b", {}},
        {9, "Codabar", "123", {ends, ends}},
        {9, "Codabar", "A1C2D", {"C can only be used for the first or last character"}},
        {9, "Codabar", "", {}},
        {9, "Codabar", "1", {ends}},
        {5, "PZN", "-123", {}},
        {5, "PZN7", "123", {"The first digit must be a hyphen (-)"}},
        {5, "PZN", "-12-45", {"The hyphen character (-) can only appear as the first digit"}},
        {1, "EAN-13", "-12-45", {}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.data);
        EXPECT_EQ(check(c), c.expected);
    }
}

TEST_F(FormatChecks, FullAsciiConversionStaysBesideTheData) {
    check({5, "Code 39  - Full ASCII N", "65,66", {}});
    EXPECT_EQ(FullASCIIModule::theC39FullASCIISetting, 2);
    EXPECT_EQ(FullASCIIModule::theC39FullASCIIData, "AB");
    EXPECT_EQ(APP::DataField_prf, "65,66");
    check({5, "Code 39  - Full ASCII A", "a$", {}});
    EXPECT_EQ(FullASCIIModule::theC39FullASCIISetting, 1);
    EXPECT_EQ(FullASCIIModule::theC39FullASCIIData, "+A/D");
}

TEST_F(FormatChecks, LinesFollowEarlierLinesOfThePass) {
    check({5, "PZN7", "123", {}}, 2);
    ASSERT_EQ(verify::theDrawnLines.size(), 1u);
    EXPECT_EQ(verify::theDrawnLines.at(0).y, 60);
    EXPECT_EQ(Module1::MyBadCharCount, 3);
}

TEST_F(FormatChecks, IsbnForms) {
    const std::string lastX = "X can only appear as the last digit";
    const std::string three = "This code must contain 3 hyphens (-)";
    const std::string noX = "X cannot appear in this type of ISBN barcode";
    ISBNModule::CheckHyphenation = false;
    ISBNModule::theAddonCheck = false;
    const FormatCase cases[] = {
        {3, "ISBN 10", "0-306-40615-2", {}},
        {3, "ISBN 10", "0-306-40615-X", {}},
        {3, "ISBN 10", "0-306-40615-x", {}},
        {3, "ISBN 10", "0-306-4061X-2", {lastX}},
        {3, "ISBN 10", "0306406152", {three}},
        {3, "ISBN 10 + 5", "0-30X-4X615-2", {lastX, lastX}},
        {3, "ISBN 13", "978-0-306-40615-7", {}},
        {3, "ISBN 13", "9780306406157", {"This code must contain 4 hyphens (-)"}},
        {3, "ISBN 13", "977-0-306-40615-7", {"This code must start with 978 or 979"}},
        {3, "ISBN 13", "978-0-306-4x615-X", {noX, noX}},
        {3, "ISBN 13 + 5 Dual", "979-0-306-40615-7", {"This code must start with 978"}},
        {3, "ISBN 13 + 5 Dual {Halden}", "979-0-306-40615-7", {}},
        {3, "ISBN 13 + 5", "979-0-306-40615-7", {}},
        {3, "ISBN 10", "0-30X-4X615-2XX", {lastX, lastX, lastX}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.data);
        EXPECT_EQ(check(c), c.expected);
    }
    EXPECT_EQ(BarPatternModule::theFreeISBNString, "");
}

TEST_F(FormatChecks, IsbnHyphenationFromTheShippedLists) {
    ISBNModule::myLoadRangeFiles("978RangeList");
    ISBNModule::myBuildRange(1);
    ASSERT_TRUE(ISBNModule::theRangePresent.at(1));
    ISBNModule::theRangePresent.at(2) = false;
    ISBNModule::theRangeListProblem.at(2).clear();
    ISBNModule::theAddonCheck = false;

    ISBNModule::CheckHyphenation = true;
    EXPECT_EQ(check({3, "ISBN 13", "978-0-306-40615-7", {}}), std::vector<std::string>{});
    EXPECT_EQ(BarPatternModule::theFreeISBNString, "978-0-306-40615-7");
    EXPECT_FALSE(window().hyphenateEnabled);

    EXPECT_EQ(check({3, "ISBN 13", "978-03-06406-15-7", {}}),
              std::vector<std::string>{"The number you have entered is not correctly hyphenated."});
    EXPECT_TRUE(window().hyphenateEnabled);

    // Three hyphens: the count line, and the lists are not consulted.
    EXPECT_EQ(check({3, "ISBN 13", "978-0306-40615-7", {}}),
              std::vector<std::string>{"This code must contain 4 hyphens (-)"});

    // Without the 979 list: one line for 979 numbers.
    EXPECT_EQ(check({3, "ISBN 13", "979-0-306-40615-7", {}}),
              std::vector<std::string>{"The file '979RangeList' could not be read."});

    // Free-form: hyphenated whatever the preference says.
    ISBNModule::CheckHyphenation = false;
    EXPECT_EQ(check({3, "ISBN 13 Freeform", "9780306406157", {}}), std::vector<std::string>{});
    EXPECT_EQ(BarPatternModule::theFreeISBNString, "978-0-306-40615-7");

    // An earlier line: the hyphenation is still built (from the 979 kind for
    // any prefix but 978), and no range-list line follows.
    EXPECT_EQ(check({3, "ISBN 13 Freeform", "9770306406157", {}}),
              std::vector<std::string>{"This code must start with 978 or 979"});
    EXPECT_EQ(fw::Left(BarPatternModule::theFreeISBNString, 4), "977-");

    // Hyphenated variant with the check off: nothing built.
    EXPECT_EQ(check({3, "ISBN 13", "978-03-06406-15-7", {}}), std::vector<std::string>{});
    EXPECT_EQ(BarPatternModule::theFreeISBNString, "");
}

TEST_F(FormatChecks, IsbnAddonAgainstTheList) {
    ISBNModule::theRangePresent.at(3) = false;
    ISBNModule::afRangeList.clear();
    ISBNModule::myBuildRange(3);
    ISBNModule::theAddonCheck = true;
    ISBNModule::CheckHyphenation = false;
    Module1::SubTypeNumber = 3;
    APP::AddonField_prf = "12345";
    Module1::CodeTypeNumber = 3;
    Module1::CodeTypeName = "ISBN 10 + 5";
    APP::DataField_prf = "0-306-40615-2";
    Module1::VCDi_local.at(1) = 13;
    Module1::MyBadCharCount = 0;
    verify::theDrawnLines.clear();
    formats();
    // No add-on list: every code is reported with the lookup's own message.
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_NE(lines().at(0).find(" is invalid."), std::string::npos);
    EXPECT_TRUE(window().cautions.empty());
}

// The caution opens once per add-on-list row and change, never for the first
// match of a run, and never while a batch runs.
TEST_F(FormatChecks, IsbnAddonCaution) {
    ISBNModule::myLoadRangeFiles("Addon5RangeList");
    ISBNModule::myBuildRange(3);
    ASSERT_TRUE(ISBNModule::theRangePresent.at(3));
    ISBNModule::theAddonCheck = true;
    ISBNModule::theAddonDescription = true;
    ISBNModule::CheckHyphenation = false;
    auto checkAddon = [&](const std::string& addon) {
        APP::AddonField_prf = addon;
        ISBNModule::theOKAddonCaution = true;  // the add-on field changed
        FormatCase c{3, "ISBN 10 + 5", "0-306-40615-2", {}};
        Module1::CodeTypeNumber = c.family;
        Module1::CodeTypeName = c.name;
        Module1::SubTypeNumber = 3;
        APP::DataField_prf = c.data;
        Module1::VCDi_local.at(1) = 13;
        Module1::vcdDashCount = 0;
        Module1::MyBadCharCount = 0;
        verify::theDrawnLines.clear();
        formats();
        return lines();
    };
    EXPECT_EQ(checkAddon("51234"), std::vector<std::string>{});
    EXPECT_TRUE(window().cautions.empty());
    EXPECT_EQ(checkAddon("05000"), std::vector<std::string>{});
    ASSERT_EQ(window().cautions.size(), 1u);
    EXPECT_EQ(window().cautions.at(0), Module1::VCDavCheck_s);
    EXPECT_EQ(checkAddon("05100"), std::vector<std::string>{});
    EXPECT_EQ(window().cautions.size(), 1u);
    in().batchProcessing = true;
    checkAddon("51234");
    EXPECT_EQ(window().cautions.size(), 1u);
}

TEST_F(FormatChecks, IntelligentMailMessagesAndEncoding) {
    const std::string valid20 = "01234567094987654321";  // id 01, mailer 567094, serial 987654321
    const std::string bars = "atthattdttadtaattdtdtattdahddhadhdhthhhhhtathaaaatdhhtdaadhthdtdt";
    EXPECT_EQ(check({6, "Intelligent Mail", valid20.c_str(), {}}), std::vector<std::string>{});
    EXPECT_EQ(Drawing::thePass.GlobalIMCodedata, bars);
    // Data the field rules refuse is not encoded.
    EXPECT_EQ(check({6, "Intelligent Mail", "0123", {}}).size(), 1u);
    EXPECT_EQ(Drawing::thePass.GlobalIMCodedata, bars);
    // A non-digit passes the field rules but makes no bars: a data error, and
    // no bars of the previous data are left to draw.
    const std::vector<std::string> drawn = check({6, "Intelligent Mail", "0123456709498765432A", {}});
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], "Intelligent Mail data must be made of digits only.");
    EXPECT_TRUE(Drawing::thePass.GlobalIMCodedata.empty());
    // POSTNET and PLANET share the family, not the fields.
    EXPECT_EQ(check({6, "POSTNET", "12345", {}}), std::vector<std::string>{});
}

struct IMCase {
    const char* data;
    const char* expected;
};

TEST_F(FormatChecks, IntelligentMailFieldRules) {
    const std::string six = "When Mailer Identifier field is 6 digits long, Serial Number must be 9 digits. ";
    const std::string serial = "Serial Number must be 6 or 9 digits long. ";
    const std::string zip = "ZIP Code must be 0, 5, 9 or 11 digits. ";
    const std::string t20 = "01234567094987654321";
    const std::string cases[][2] = {
        {t20, ""},
        {t20 + "12345", ""},
        {t20 + "123456789", ""},
        {t20 + "12345678901", ""},
        {t20 + "1", zip},
        {t20 + "1234", zip},
        {t20 + "1234567890", zip},
        {"05234567094987654321", "2nd digit of Barcode Identifier must be 0-4. "},
        {"01234912345678654321", ""},
        {"01234912345", "Six-digit Mailer Identifier must be in the range 000000-899999. " + six + serial},
        {"01234567094987654", six},
        // Each message ends in ". ", so the next one stays readable.
        {"01234567", "Mailer Identifier must be 6 or 9 digits long. " + serial},
        {"", "Barcode Identifier must be 2 digits long. Mailer Identifier must be 6 or 9 digits long. " + serial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(Module1::IMFieldCheck(c[0]), c[1]);
    }
    // During a batch run the record being produced is checked, and encoded.
    in().batchProcessing = true;
    in().batchBCdata = t20;
    APP::DataField_prf = "0";
    EXPECT_EQ(verify::checkedData(in()), t20);
    EXPECT_EQ(check({6, "Intelligent Mail", "0", {}}), std::vector<std::string>{});
    EXPECT_FALSE(Drawing::thePass.GlobalIMCodedata.empty());
}

}  // namespace
