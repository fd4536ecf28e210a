// The application offer chosen from the versions read (nothing newer, a
// bug-fix release, a new release, both), and the update settings file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/window.h"
#include "ui/DownloadWindows.h"
#include "update/UpdateDocuments.h"
#include "update/UpdateModule.h"

namespace {

using namespace UpdateModule;

// The tables as the reader leaves them for a running 4.8.0.
void readVersions(const std::string& current, const std::string& bug, const std::string& special = "False") {
    const std::string doc = "<VersionCount>1</VersionCount><CurrentVersionmac>" + current +
                            "</CurrentVersionmac><BugVersionmac8>" + bug +
                            "</BugVersionmac8>"
                            "<TitleCurrentmac>T1</TitleCurrentmac><TitleFreemac>T2</TitleFreemac>"
                            "<TitlePaidmac>T3</TitlePaidmac><TitleBothmac>T4</TitleBothmac>"
                            "<SizeCurrentmac>20 MB</SizeCurrentmac><SizeBugVersionmac8>5 MB</SizeBugVersionmac8>"
                            "<SpecialCurrentmac>" +
                            special +
                            "</SpecialCurrentmac>"
                            "<SpecialBugVersionmac8>fALSE</SpecialBugVersionmac8>";
    theCheckOne = true;
    myParseXML(doc);
}

TEST(UpdateOffer, ChoosesTheOfferFromTheVersions) {
    struct Case {
        const char *current, *bug, *special;
        const char* title;
        std::vector<std::string> names, versions;
    };
    const Case cases[] = {
        {"4.8.0", "4.8.0", "False", "T1", {}, {}},
        {"4.8", "4.7.9", "False", "T1", {}, {}},
        {"4.9.0", "4.8.0", "False", "T3", {"VRX4  (PAID)"}, {"4.9.0"}},
        {"4.8.0", "4.8.2", "False", "T2", {"VRX4  (FREE)"}, {"4.8.2"}},
        {"4.9.0",
         "4.8.2",
         "True",
         "T4",
         {"VRX4  (FREE)", "VRX4  (PAID)  Check our website for information & download."},
         {"4.8.2", "4.9.0"}},
        // The current release counts as the bug-fix when only its bug number is newer.
        {"4.8.3", "4.8.0", "False", "T2", {"VRX4  (FREE)"}, {"4.8.0"}},
        {"4.10.0", "4.8.0", "", "T3", {"VRX4  (PAID)  Check our website for information & download."}, {"4.10.0"}},
        {"4.7.0", "5.0.0", "False", "T3", {"VRX4  (PAID)"}, {"4.7.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " / " + c.bug);
        readVersions(c.current, c.bug, c.special);
        myXMLpopulator();
        DownloadWindow& w = DownloadWindow::instance();
        EXPECT_EQ(w.title(), c.title);
        ASSERT_EQ(w.DownloadListBox.rowCount(), int64_t(c.names.size()));
        EXPECT_EQ(w.DownloadListBox.visible(), !c.names.empty());
        for (size_t r = 0; r < c.names.size(); ++r) {
            EXPECT_EQ(w.DownloadListBox.cell(int64_t(r), 1), c.names[r]);
            EXPECT_EQ(w.DownloadListBox.cell(int64_t(r), 2), c.versions[r]);
            EXPECT_EQ(w.DownloadListBox.index_i.at(r + 1), c.versions[r] == c.current ? 1 : 2);
        }
        if (c.names.empty()) {
            EXPECT_EQ(w.width(), 420);
            EXPECT_EQ(w.height(), 144);
            EXPECT_EQ(w.CancelButton.left(), 327);
            EXPECT_EQ(w.StaticText1.text(), "");
        } else {
            EXPECT_EQ(w.StaticText1.text(), "4.8.0 in use");
        }
        fw::destroyAllWindows();
    }
}

TEST(UpdateOffer, SettingsFileSetsTheServerAndTurnsTheCheckOff) {
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    const auto file = fw::SpecialFolder::Preferences().Child(kUpdateSettingsName);
    auto load = [&](const std::string& text) {
        std::ofstream(file.Path(), std::ios::binary | std::ios::trunc) << text;
        fw::clearShownMessages();
        myLoadUpdateSettings();
    };
    load("# site settings\r\nServer: https://updates.example.net:8443/\r\nCheck: Off\r\n");
    EXPECT_EQ(theUpdateServer, "https://updates.example.net:8443");
    EXPECT_EQ(theUpdateHost, "updates.example.net");
    EXPECT_FALSE(theUpdateCheckOn);
    EXPECT_TRUE(fw::shownMessages().empty());
    EXPECT_EQ(myUpdateAddress(kRangeListDocumentPath), "https://updates.example.net:8443/updates/isbnupdate.xml");

    // Values that cannot be used keep what was set, and say so.
    for (const char* bad : {"http://updates.example.org", "https://user@evil.example", "https://a.example/path",
                            "https://a.example:99999", "ftp://a.example", "https://"}) {
        SCOPED_TRACE(bad);
        load(std::string("Server: ") + bad + "\nCheck: maybe\n");
        EXPECT_EQ(theUpdateServer, "https://updates.example.net:8443");
        EXPECT_FALSE(theUpdateCheckOn);
        ASSERT_EQ(fw::shownMessages().size(), 1u);
    }
    load("Check: on\n");
    EXPECT_TRUE(theUpdateCheckOn);
    fw::setMessageAnswerer(nullptr);
}

// Every failure carries the one communication-error text with its code; what
// the HTTP client's own codes and the server's error statuses mean goes under it.
// Codes beginning with "1" or "2" end a check quietly, but for the client's own
// failures.
TEST(UpdateOffer, EveryErrorCodeHasItsMessage) {
    struct Case {
        int code;
        bool reason, quiet;
    };
    const Case cases[] = {
        {100, false, false}, {102, true, false}, {103, true, false},  {104, true, false}, {105, true, false},
        {106, true, false},  {107, true, false}, {404, true, false},  {500, true, false}, {5, false, false},
        {-1, false, false},  {2, false, true},   {2001, false, true}, {204, false, true}, {150, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(myCommunicationMessage(c.code),
                  "There was a communication error with the website.  Please try again later. (Code: " +
                      std::to_string(c.code) + ")");
        EXPECT_EQ(!myCommunicationReason(c.code).empty(), c.reason) << myCommunicationReason(c.code);
        EXPECT_EQ(myQuietCode(c.code), c.quiet);
    }
    EXPECT_NE(myCommunicationReason(104), myCommunicationReason(105));
}

}  // namespace
