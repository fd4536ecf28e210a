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
                            "</CurrentVersionmac><BugVersionmac8>" + bug + "</BugVersionmac8>"
                            "<TitleCurrentmac>T1</TitleCurrentmac><TitleFreemac>T2</TitleFreemac>"
                            "<TitlePaidmac>T3</TitlePaidmac><TitleBothmac>T4</TitleBothmac>"
                            "<SizeCurrentmac>20 MB</SizeCurrentmac><SizeBugVersionmac8>5 MB</SizeBugVersionmac8>"
                            "<SpecialCurrentmac>" + special + "</SpecialCurrentmac>"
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
        {"4.9.0", "4.8.2", "True", "T4", {"VRX4  (FREE)", "VRX4  (PAID)  Check our website for information & download."},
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

TEST(UpdateOffer, EveryErrorCodeHasItsMessage) {
    for (int code : {100, 102, 103, 104, 105, 106, 107, 404, 500, 5, -1}) {
        SCOPED_TRACE(code);
        const std::string m = myCommunicationMessage(code);
        EXPECT_NE(m.find("(Code: " + std::to_string(code) + ")"), std::string::npos) << m;
        EXPECT_GT(m.size(), std::string(" (Code: )").size() + 20);
    }
    EXPECT_NE(myCommunicationMessage(104), myCommunicationMessage(105));
    EXPECT_EQ(myCommunicationMessage(5),
              "There was a communication error with the website.  Please try again later. (Code: 5)");
}

}  // namespace
