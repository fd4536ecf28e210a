// The readers of the update documents: the tag search, the application
// document's notify decision in both reminder modes, the known-document test,
// and the range-list document, whose list count must be the two lists.

#include <gtest/gtest.h>

#include <string>

#include "framework/dialogs.h"
#include "framework/window.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/DownloadWindows.h"
#include "update/UpdateDocuments.h"
#include "update/UpdateModule.h"

namespace {

using namespace UpdateModule;

std::string appDocument(const std::string& count, const std::string& current, const std::string& bug = "4.8.1") {
    return "<?xml version=\"1.0\"?><update><VersionCount>" + count +
           "</VersionCount>"
           "<CurrentVersionmac>" +
           current + "</CurrentVersionmac><BugVersionmac8>" + bug +
           "</BugVersionmac8>"
           "<TitleFreemac>Update</TitleFreemac><SizeCurrentmac> 12 MB </SizeCurrentmac>"
           "<SpecialCurrentmac>False</SpecialCurrentmac>"
           "<DownloadURLBugVersionmac8>https://updates.tolvarin.example/481.zip</DownloadURLBugVersionmac8></update>";
}

TEST(UpdateDocuments, TagSearchTakesTheFirstElementAsWritten) {
    struct Case {
        const char* document;
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"<versioncount>1</VERSIONCOUNT>", "VersionCount", "1"},
        {"<a>one</a><a>two</a>", "a", "one"},
        {"<a >one</a>", "a", ""},
        {"<a> 12 &amp; MB </a>", "a", " 12 &amp; MB "},
        {"<a>open only", "a", ""},
        {"</a>x<a>y</a>", "a", "y"},
        {"", "a", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(returnValue(c.document, c.name), c.value) << c.document;
}

TEST(UpdateDocuments, WhoIsToldInEachMode) {
    struct Case {
        bool one, two;
        const char* reference;
        const char* offered;
        bool told;
        const char* referenceAfter;
    };
    const Case cases[] = {
        // Reminder mode, running 4.8.0: the minor series counts, not the bug number.
        {true, false, "", "4.10.0", true, "4.8.0"},
        {true, false, "", "4.8.3", true, "4.8.0"},
        {true, false, "", "4.8.0", true, "4.8.0"},
        {true, false, "", "4.8", true, "4.8.0"},
        {true, false, "", "5", true, "4.8.0"},
        {true, false, "", "4.7.9", false, "4.8.0"},
        // New-version mode: against the release last reported.
        {false, true, "", "4.8.1", true, "4.8.1"},
        {false, true, "4.8.1", "4.8.1", false, "4.8.1"},
        {false, true, "4.8.1", "4.8.2", true, "4.8.2"},
        {false, true, "4.9.0", "4.8.5", false, "4.8.5"},
        {false, false, "1.0.0", "9.9.9", false, "1.0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.one ? "reminder" : "new-version") + ", offered " + c.offered);
        theCheckOne = c.one;
        theCheckTwo = c.two;
        theCheckVersionOld = c.reference;
        EXPECT_EQ(myParseXML(appDocument("1", c.offered)), c.told);
        EXPECT_EQ(theCheckVersionOld, c.referenceAfter);
    }
    // The values land where the offer step reads them, exactly as written.
    EXPECT_EQ(theXMLversion.at(0, 2), "4.8.1");
    EXPECT_EQ(theXMLversion.at(2, 3), "8");
    EXPECT_EQ(theXMLoptions.at(1, 2), "Update");
    EXPECT_EQ(theXMLlist.at(1, 1), " 12 MB ");
    EXPECT_EQ(theXMLlist.at(3, 2), "https://updates.tolvarin.example/481.zip");

    // A version part past any whole number is the largest one, not some value.
    const std::string huge = std::string(100, '9');
    for (const auto& [offered, told] : {std::pair{huge + ".0.0", true}, std::pair{"-" + huge + ".0.0", false}}) {
        SCOPED_TRACE(offered.substr(0, 3));
        theCheckOne = true;
        theCheckTwo = false;
        theCheckVersionOld = "";
        EXPECT_EQ(myParseXML(appDocument("1", offered)), told);
    }
}

TEST(UpdateDocuments, ADocumentWithoutAUsableVersionCountIsRefused) {
    for (const char* count : {"0", "", "many", "-1", "9", "99999999999999999999"}) {
        SCOPED_TRACE(std::string("VersionCount \"") + count + "\"");
        theCheckOne = true;
        theCheckVersionOld = "4.1.0";
        EXPECT_FALSE(myParseXML(appDocument(count, "5.0.0")));
        EXPECT_EQ(theCheckVersionOld, "4.1.0");
    }
    EXPECT_FALSE(myParseXML("<html>404 Not Found</html>"));
    EXPECT_TRUE(myParseXML(appDocument("8", "5.0.0")));
}

TEST(UpdateDocuments, KnownDocumentByItsReleaseHistory) {
    const std::string history =
        "<BUGVERSIONMAC0>4.0.2</bugversionmac0><BugVersionMac1>4.1.5</BugVersionMac1>"
        "<BugVersionMac2>4.2.1</BugVersionMac2><BugVersionMac3>4.3.3</BugVersionMac3>";
    EXPECT_TRUE(myCheckXMLstructure(history + "<BugVersionMac4>4.4.12</BugVersionMac4>"));
    EXPECT_FALSE(myCheckXMLstructure(history + "<BugVersionMac4>4.4.13</BugVersionMac4>"));
    EXPECT_FALSE(myCheckXMLstructure(history));
}

TEST(UpdateDocuments, RangeListDocumentOffersExactlyTheTwoLists) {
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    ISBNModule::theRangeDate.at(1, 1) = 2026, ISBNModule::theRangeDate.at(1, 2) = 12,
                                   ISBNModule::theRangeDate.at(1, 3) = 16;
    auto doc = [](const std::string& count) {
        return "<isbn><ListCount>" + count +
               "</ListCount><978RangeList>2026.12.16</978RangeList>"
               "<DownloadURL978Range>https://updates.tolvarin.example/978.zip</DownloadURL978Range>"
               "<979RangeList>2027.1.3</979RangeList>"
               "<DownloadURL979Range>https://updates.tolvarin.example/979.zip</DownloadURL979Range></isbn>";
    };
    for (const char* count : {"1", "3", "", "2.5", "two"}) {
        SCOPED_TRACE(count);
        fw::clearShownMessages();
        EXPECT_FALSE(myParseISBNXML(doc(count)));
        EXPECT_FALSE(ISBNDownloadWindow::exists());
        EXPECT_EQ(fw::shownMessages().size(), 1u);
    }
    ASSERT_TRUE(myParseISBNXML(doc("2")));
    ISBNDownloadWindow& w = ISBNDownloadWindow::instance();
    ASSERT_EQ(w.DownloadListBox.rowCount(), 2);
    EXPECT_EQ(w.DownloadListBox.cell(0, 1), "978RangeList");
    EXPECT_EQ(w.DownloadListBox.cell(0, 3), "Older");
    EXPECT_EQ(w.DownloadListBox.cell(1, 2), "2027.1.3");
    w.DownloadListBox.clickCell(1, 0);
    EXPECT_EQ(theDownloadURL, "https://updates.tolvarin.example/979.zip");
    fw::destroyAllWindows();
    fw::setMessageAnswerer(nullptr);
}

}  // namespace
