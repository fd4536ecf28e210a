// The update check's two result windows.
#include "ui/DownloadWindows.h"

#include <utility>

#include "document/PrefsWriter.h"
#include "ui/ToolWindows.h"
#include "framework/color.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/graphics.h"
#include "framework/text.h"
#include "resources/Pictures.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/UpdateWindow.h"
#include "update/UpdateModule.h"

namespace {

bool stripe(fw::Graphics& g, int64_t row) {
    g.ForeColor = row % 2 == 0 ? fw::RGB(235, 235, 235) : fw::RGB(227, 233, 244);
    g.FillRect(0, 0, double(g.Width()), double(g.Height()));
    return false;
}

}  // namespace

// ---------------------------------------------------------------- OfferWindow

OfferWindow::OfferWindow(std::string name, fw::WindowKind kind, int width, const std::string& columnWidths,
                         int cancelLeft, int downloadLeft)
    : fw::Window(std::move(name), kind) {
    setTitle("");
    setWidth(width);
    setHeight(240);
    resizable = false;
    hasCloseBox = true;
    hasMinimizeBox = false;
    hasMaximizeBox = false;
    visibleAtOpen = false;
    NoteCanvas.setBounds(24, 15, 64, 64);
    MessageText.setBounds(104, 15, width - 128, 30);
    MessageText.setBold(true);
    MessageText.setTextSize(12);
    MessageText.multiline = true;
    MessageText.setLocks(true, true, true, false);
    DescriptionText.setBounds(104, 52, width - 128, 27);
    DescriptionText.setTextSize(10);
    DescriptionText.multiline = true;
    DescriptionText.setLocks(true, true, true, false);
    StaticText1.setBounds(width - 130, 90, 95, 16);
    StaticText1.setLocks(false, true, true, false);
    DownloadListBox.setBounds(24, 114, width - 48, 76);
    DownloadListBox.setAccessibleName("Downloads");
    DownloadListBox.setColumnCount(4);
    DownloadListBox.setColumnWidths(columnWidths);
    DownloadListBox.hasHeading = true;
    DownloadListBox.rowHeight = 20;
    DownloadListBox.setVisible(false);
    DownloadListBox.setLocks(true, true, true, true);

    SiteButton.setBounds(24, 200, 111, 20);
    SiteButton.setCaption("Go to Website...");
    SiteButton.setEnabled(false);
    CancelButton.setBounds(cancelLeft, 200, 69, 20);
    CancelButton.setCaption("Cancel");
    CancelButton.setDefault(true);
    CancelButton.setCancel(true);
    DownloadButton.setBounds(downloadLeft, 200, 83, 20);
    DownloadButton.setCaption("Download");
    DownloadButton.setEnabled(false);

    DownloadListBox.MouseDown = [this](int, int) {
        DownloadListBox_MouseDown();
        return false;
    };
    DownloadListBox.CellClick = [this](int64_t row, int column, int, int) {
        DownloadListBox_MouseDown();
        return DownloadListBox_CellClick(row, column);
    };
    DownloadListBox.CellBackgroundPaint = [this](fw::Graphics& g, int64_t row, int column) {
        return DownloadListBox_CellBackgroundPaint(g, row, column);
    };
    DownloadButton.Action = [this] { DownloadButton_Action(); };
    CancelButton.Action = [this] { CancelButton_Action(); };
}

bool OfferWindow::DownloadListBox_CellBackgroundPaint(fw::Graphics& g, int64_t row, int column) {
    (void)column;
    return fw::guard<bool>(name() + ".DownloadListBox", "CellBackGroundPaint", [&] { return stripe(g, row); }, false);
}

void OfferWindow::CancelButton_Action() {
    fw::guard(name() + ".CancelButton", "Action", [this] { Close(); });
}

// ---------------------------------------------------------------- DownloadWindow

DownloadWindow::DownloadWindow()
    : OfferWindow("DownloadWindow", fw::WindowKind::Floating, 650, "20,*,70,70", 462, 543) {
    minWidth = 420;
    minHeight = 144;
    maxWidth = 650;
    maxHeight = 240;
    NoteCanvas.setBackdrop(res::_x_VRX41::VRX41());
    SiteButton.Action = [this] { SiteButton_Action(); };
}

void DownloadWindow::Event_Open() {
    fw::guard("DownloadWindow", "Open", [this] {
        SiteButton.setLeft(24);
        CancelButton.setLeft(462);
        DownloadButton.setLeft(543);
        // The start-up check has no progress window; one that is open belongs to
        // "Check Now" and is left to finish its own request.
        if (!fw::eq(UpdateModule::theVersionCheckVersion, "versionTwo") && UpdateWindow::exists())
            UpdateWindow::instance().Close();
    });
}

void DownloadWindow::Event_Close() {
    fw::guard("DownloadWindow", "Close", [] {
        APP::myShowToolWindows();
        APP::SavePrefs("Prefs", "", "DownloadWindow", "Close");
    });
}

void DownloadWindow::DownloadListBox_MouseDown() {
    fw::guard("DownloadWindow.DownloadListBox", "MouseDown", [this] {
        DownloadButton.setEnabled(false);
        SiteButton.setEnabled(false);
    });
}

void DownloadWindow::myAddOfferRow(int64_t entry, const std::string& name, const std::string& version) {
    const auto& t = UpdateModule::theXMLlist;
    auto field = [&](int64_t f) { return f <= t.Ubound1() && entry <= t.Ubound2() ? t.at(f, entry) : std::string(); };
    const int64_t row = DownloadListBox.rowCount();
    DownloadListBox.addRow({"", name, version, field(1)});
    if (row + 1 < int64_t(DownloadListBox.index_i.size())) DownloadListBox.index_i.at(size_t(row + 1)) = entry;
    offers_.push_back(Offer{entry, field(2), field(3), field(4), field(5)});
}

bool DownloadWindow::DownloadListBox_CellClick(int64_t row, int column) {
    (void)column;
    return fw::guard<bool>("DownloadWindow.DownloadListBox", "CellClick", [&] {
        // A row the window has no offer for (none should exist) chooses nothing.
        if (row < 0 || row >= int64_t(offers_.size())) return false;
        const Offer& o = offers_.at(size_t(row));
        if (fw::eq(o.special, "False")) {
            DownloadButton.setEnabled(true);
            SiteButton.setEnabled(true);
            UpdateModule::theDownloadURL = o.download;
            UpdateModule::theWebsiteURL = o.web;
        } else {
            DownloadButton.setEnabled(false);
            SiteButton.setEnabled(true);
            UpdateModule::theWebsiteURL = o.specialWeb;
        }
        return false;
    }, false);
}

void DownloadWindow::SiteButton_Action() {
    fw::guard("DownloadWindow.SiteButton", "Action", [] { UpdateModule::myOpenOfferedAddress(UpdateModule::theWebsiteURL); });
}

void DownloadWindow::DownloadButton_Action() {
    fw::guard("DownloadWindow.DownloadButton", "Action",
              [] { UpdateModule::myOpenOfferedAddress(UpdateModule::theDownloadURL); });
}

// ---------------------------------------------------------------- ISBNDownloadWindow

// Opened from the Preferences, which hold the rest of the program while they are
// up: a floating window would be shut out with it, so this one is modal too.
ISBNDownloadWindow::ISBNDownloadWindow()
    : OfferWindow("ISBNDownloadWindow", fw::WindowKind::MovableModal, 560, "20,*,100,100", 372, 453) {
    DescriptionText.setTop(53);
    SiteButton.setVisible(false);
    fetch.PageReceived = [this](const std::string&, int, const std::map<std::string, std::string>&,
                                const std::string& content) { fetch_PageReceived(content); };
    fetch.Error = [this](int code) { fetch_Error(code); };
}

void ISBNDownloadWindow::Event_Open() {
    fw::guard("ISBNDownloadWindow", "Open", [this] {
        SiteButton.setLeft(24);
        CancelButton.setLeft(372);
        DownloadButton.setLeft(453);
        if (UpdateWindow::exists()) UpdateWindow::instance().Close();
    });
}

void ISBNDownloadWindow::Event_Close() {
    fw::guard("ISBNDownloadWindow", "Close", [this] {
        fetch.Cancel();
        APP::myShowToolWindows();
    });
}

void ISBNDownloadWindow::myShowLists(const std::vector<ListRow>& rows) {
    fw::guard("ISBNDownloadWindow", "myShowLists", [&] {
        NoteCanvas.setBackdrop(res::_x_VRX41::VRX41());
        setTitle("ISBN Range Lists");
        MessageText.setText("The available ISBN range list files are listed below.");
        DescriptionText.setText(
            "Download checks the chosen list and installs it in the 'Data' folder accompanying VRX4.  "
            "ISBN hyphenation uses it at once.");
        for (int c = 0; c < 4; ++c)
            DownloadListBox.setHeading(c, std::vector<std::string>{" ", "Name", "Date", "Status"}.at(size_t(c)));
        DownloadListBox.setVisible(true);
        // A second check while the window is up replaces its rows.
        DownloadListBox.deleteAllRows();
        downloads_.clear();
        chosenRow_ = -1;
        fetch.Cancel();
        fetchingRow_ = -1;
        StaticText1.setText("");
        DownloadButton.setEnabled(false);
        for (size_t i = 0; i < rows.size(); ++i) {
            const ListRow& r = rows[i];
            DownloadListBox.addRow({"", r.name, r.date, r.status});
            if (i + 1 < DownloadListBox.index_i.size()) DownloadListBox.index_i.at(i + 1) = int64_t(i + 1);
            downloads_.push_back(r.download);
        }
    });
}

void ISBNDownloadWindow::DownloadListBox_MouseDown() {
    fw::guard("ISBNDownloadWindow.DownloadListBox", "MouseDown", [this] {
        chosenRow_ = -1;
        DownloadButton.setEnabled(false);
        SiteButton.setEnabled(false);
    });
}

bool ISBNDownloadWindow::DownloadListBox_CellClick(int64_t row, int column) {
    (void)column;
    return fw::guard<bool>("ISBNDownloadWindow.DownloadListBox", "CellClick", [&] {
        if (row < 0 || row >= int64_t(downloads_.size())) return false;
        DownloadButton.setEnabled(fetchingRow_ < 0);
        chosenRow_ = row;
        UpdateModule::theDownloadURL = downloads_.at(size_t(row));
        return false;
    }, false);
}

void ISBNDownloadWindow::DownloadButton_Action() {
    fw::guard("ISBNDownloadWindow.DownloadButton", "Action", [this] {
        if (chosenRow_ < 0 || chosenRow_ > 1 || fetchingRow_ >= 0) return;
        const std::string& url = UpdateModule::theDownloadURL;
        if (!UpdateModule::myIsOfferedAddress(url)) {
            fw::MsgBox(
                "The range list offered by the update server was not downloaded: its address is not a secure "
                "address of " +
                UpdateModule::theUpdateHost + ".");
            return;
        }
        fetchingRow_ = chosenRow_;
        DownloadButton.setEnabled(false);
        StaticText1.setText("Downloading...");
        fetch.timeoutMs = UpdateModule::theRequestTimeoutMs;
        fetch.maxBytes = ISBNModule::kMaxRangeFileBytes;
        fetch.Get(url);
    });
}

void ISBNDownloadWindow::fetch_PageReceived(const std::string& content) {
    fw::guard("ISBNDownloadWindow.fetch", "PageReceived", [&] {
        const int64_t row = fetchingRow_;
        fetchingRow_ = -1;
        StaticText1.setText("");
        DownloadButton.setEnabled(chosenRow_ >= 0);
        if (row < 0) return;
        if (UpdateModule::myInstallRangeList(row + 1, content)) {
            DownloadListBox.setCell(row, 3, "Installed");
            const std::string name = row == 0 ? "978RangeList.tab" : "979RangeList.tab";
            fw::MsgBox("The range list '" + name + "' was installed; ISBN hyphenation uses it now.");
        }
    });
}

void ISBNDownloadWindow::fetch_Error(int code) {
    fw::guard("ISBNDownloadWindow.fetch", "Error", [&] {
        fetchingRow_ = -1;
        StaticText1.setText("");
        DownloadButton.setEnabled(chosenRow_ >= 0);
        // A download the user asked for is said to have failed, whatever the code.
        UpdateModule::myCommunicationAlert(code);
    });
}
