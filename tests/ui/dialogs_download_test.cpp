// The update check's result windows: the program releases and the ISBN range
// lists on offer. A click on a row chooses its addresses; the buttons open them
// only when they are secure addresses of the update host; the rows a window
// shows keep their addresses when a later check rewrites the shared tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/APP.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/window.h"
#include "state/Module1.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/CodeWindow.h"
#include "ui/DownloadWindows.h"
#include "ui/NoWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "update/UpdateModule.h"

namespace {

const std::string kHost = "https://updates.tolvarin.example";

class DialogsDownload : public ::testing::Test {
protected:
    std::vector<std::string> opened;

    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::clearShownMessages();
        fw::setURLOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        if (NoWindow::exists()) NoWindow::instance().Close();
        fw::collectClosedWindows();
        UpdateModule::theDownloadURL.clear();
        UpdateModule::theWebsiteURL.clear();
        // Entry 1 the paid upgrade (a special offer), entry 2 the free bug-fix release.
        auto& t = UpdateModule::theXMLlist;
        t.Redim(5, 2);
        const std::vector<std::vector<std::string>> entries = {
            {"12 MB", "", kHost + "/dl/vrx5.zip", kHost + "/vrx5", kHost + "/vrx5-offer"},
            {"11 MB", "fAlSe", kHost + "/dl/vrx481.zip", kHost + "/vrx481", kHost + "/unused"}};
        for (int64_t e = 1; e <= 2; ++e)
            for (int64_t f = 1; f <= 5; ++f) t.at(f, e) = entries.at(size_t(e - 1)).at(size_t(f - 1));
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::setURLOpener(nullptr);
        fw::destroyAllWindows();
    }
};

TEST_F(DialogsDownload, ARowChoosesItsAddressesAndTheButtonsOpenThem) {
    DownloadWindow& w = DownloadWindow::instance();
    w.myAddOfferRow(2, "VRX4  (FREE)", "4.8.1");
    w.myAddOfferRow(1, "VRX4  (PAID)  Check our website for information & download.", "5.0.0");
    EXPECT_EQ(w.DownloadListBox.cell(0, 3), "11 MB");
    EXPECT_EQ(w.DownloadListBox.index_i.at(1), 2);
    EXPECT_EQ(w.DownloadListBox.index_i.at(2), 1);
    EXPECT_FALSE(w.DownloadButton.enabled() || w.SiteButton.enabled());

    struct Click {
        int64_t row;
        bool download, site;
        std::string downloadURL, websiteURL;
    };
    const Click clicks[] = {
        {0, true, true, kHost + "/dl/vrx481.zip", kHost + "/vrx481"},
        // A special offer: only its web page; the download address stays.
        {1, false, true, kHost + "/dl/vrx481.zip", kHost + "/vrx5-offer"},
        {0, true, true, kHost + "/dl/vrx481.zip", kHost + "/vrx481"},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        w.DownloadListBox.clickCell(c.row, 1);
        EXPECT_EQ(w.DownloadButton.enabled(), c.download);
        EXPECT_EQ(w.SiteButton.enabled(), c.site);
        EXPECT_EQ(UpdateModule::theDownloadURL, c.downloadURL);
        EXPECT_EQ(UpdateModule::theWebsiteURL, c.websiteURL);
    }
    w.DownloadButton.Push();
    w.SiteButton.Push();
    EXPECT_EQ(opened, (std::vector<std::string>{kHost + "/dl/vrx481.zip", kHost + "/vrx481"}));
    EXPECT_FALSE(w.closed());

    // A range-list check rewrites the shared table to three fields: the rows on
    // the screen keep what they offered.
    UpdateModule::theXMLlist.Redim(3, 2);
    w.DownloadListBox.clickCell(1, 0);
    EXPECT_EQ(UpdateModule::theWebsiteURL, kHost + "/vrx5-offer");
}

TEST_F(DialogsDownload, OnlySecureAddressesOfTheUpdateHostAreOpened) {
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {kHost + "/dl/a.zip", true},
        {"https://UPDATES.tolvarin.example:443/x", true},
        {"http://updates.tolvarin.example/dl/a.zip", false},
        {"https://evil.example/dl/a.zip", false},
        {"https://updates.tolvarin.example@evil.example/", false},
        {"https://updates.tolvarin.example.evil.example/", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    DownloadWindow& w = DownloadWindow::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        opened.clear();
        fw::clearShownMessages();
        UpdateModule::theXMLlist.at(3, 2) = c.url;
        w.myAddOfferRow(2, "VRX4  (FREE)", "4.8.1");
        w.DownloadListBox.clickCell(w.DownloadListBox.rowCount() - 1, 2);
        ASSERT_TRUE(w.DownloadButton.enabled());
        w.DownloadButton.Push();
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(fw::shownMessages().empty(), c.opens);
    }
}

TEST_F(DialogsDownload, RangeListsAreNewerOrOlderAndASecondCheckReplacesTheRows) {
    // Installed: 978 list of 2026-12-16, no 979 list.
    auto& dates = ISBNModule::theRangeDate;
    dates.at(1, 1) = 2026, dates.at(1, 2) = 12, dates.at(1, 3) = 16;
    dates.at(2, 1) = dates.at(2, 2) = dates.at(2, 3) = 0;
    struct Case {
        int64_t list;
        std::string offered;
        const char* status;
    };
    // A year far past any whole number, either way.
    const std::string huge = std::string(130, '9') + ".1.1";
    const Case cases[] = {{1, "2026.12.17", "Newer"}, {1, "2026.12.16", "Older"}, {1, "2027.1.1", "Newer"},
                          {1, "2026.11.30", "Older"}, {1, "", "Older"},           {2, "2001.1.1", "Newer"},
                          {1, huge, "Newer"},         {1, "-" + huge, "Older"}};
    for (const Case& c : cases)
        EXPECT_EQ(UpdateModule::myRangeListStatus(c.list, c.offered), c.status) << c.list << " " << c.offered;

    auto& t = UpdateModule::theXMLlist;
    t.Redim(3, 2);
    t.at(1, 1) = "978RangeList", t.at(2, 1) = "2026.12.20", t.at(3, 1) = kHost + "/isbn/978.zip";
    t.at(1, 2) = "979RangeList", t.at(2, 2) = "2026.1.2", t.at(3, 2) = kHost + "/isbn/979.zip";
    for (int check = 0; check < 2; ++check) {
        SCOPED_TRACE("check " + std::to_string(check + 1));
        UpdateModule::myISBNXMLpopulator();
        ISBNDownloadWindow& w = ISBNDownloadWindow::instance();
        EXPECT_EQ(w.title(), "ISBN Range Lists");
        ASSERT_EQ(w.DownloadListBox.rowCount(), 2);
        EXPECT_EQ(w.DownloadListBox.cell(0, 3), "Newer");
        EXPECT_EQ(w.DownloadListBox.cell(1, 1), "979RangeList");
        EXPECT_EQ(w.DownloadListBox.cell(1, 3), "Newer");
        w.DownloadListBox.clickCell(1, 0);
        EXPECT_EQ(UpdateModule::theDownloadURL, kHost + "/isbn/979.zip");
        w.DownloadListBox.clickCell(0, 3);
        EXPECT_EQ(UpdateModule::theDownloadURL, kHost + "/isbn/978.zip");
    }
}

TEST_F(DialogsDownload, ClosingBringsTheToolWindowsBackAndStripesTheRows) {
    const fw::FolderItem prefs = fw::SpecialFolder::Preferences().Child("VRX4.8 Prefs");
    if (prefs.Exists()) prefs.Delete();
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "DownloadWindow" : "ISBNDownloadWindow");
        APP::myHideToolWindows();
        fw::Window& w =
            which == 0 ? static_cast<fw::Window&>(DownloadWindow::instance()) : ISBNDownloadWindow::instance();
        tvlListbox& list =
            which == 0 ? DownloadWindow::instance().DownloadListBox : ISBNDownloadWindow::instance().DownloadListBox;
        for (int64_t row = 0; row < 3; ++row) {
            fw::Picture cell(40, 20, 32);
            list.CellBackgroundPaint(cell.graphics(), row, 1);
            EXPECT_EQ(cell.Pixel(5, 5), row % 2 == 0 ? fw::RGB(235, 235, 235) : fw::RGB(227, 233, 244)) << row;
        }
        w.Show();
        w.userClose();
        fw::collectClosedWindows();
        EXPECT_TRUE(Module1::Window2().visible() && Module1::Window3().visible());
        // Only the program-release window writes the prefs (the reported version is among them).
        EXPECT_EQ(prefs.Exists(), which == 0);
        if (prefs.Exists()) prefs.Delete();
    }
}

}  // namespace
