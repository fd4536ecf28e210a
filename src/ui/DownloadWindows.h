#pragma once
// The result windows of the update check: the program releases on offer
// (DownloadWindow) and the ISBN range lists on offer (ISBNDownloadWindow).
// Each lists its offers; a click on a row chooses its addresses. The program
// window's buttons open them in the browser; the range-list window's Download
// fetches the chosen list and installs it once it passes the list checks. Only
// addresses on the update host are opened or fetched. Closing brings back the
// tool windows a manual check put away.
//
// A window keeps its own copy of the addresses of the rows it shows: the update
// check's tables are shared by both checks, and a second check must not change,
// or cut short, what a window already on the screen offers.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/control.h"
#include "framework/http.h"
#include "framework/window.h"
#include "resources/SmallClasses.h"

class DownloadWindow : public fw::Window, public fw::SingleInstance<DownloadWindow> {
public:
    DownloadWindow();

    fw::Canvas NoteCanvas{this, "NoteCanvas"};
    fw::StaticText MessageText{this, "MessageText"};
    fw::StaticText DescriptionText{this, "DescriptionText"};
    fw::PushButton CancelButton{this, "CancelButton"};
    fw::PushButton SiteButton{this, "SiteButton"};
    fw::PushButton DownloadButton{this, "DownloadButton"};
    tvlListbox DownloadListBox{this, "DownloadListBox"};
    fw::StaticText StaticText1{this, "StaticText1"};

    void Event_Open() override;
    void Event_Close() override;
    void DownloadListBox_MouseDown();
    bool DownloadListBox_CellClick(int64_t row, int column);
    bool DownloadListBox_CellBackgroundPaint(fw::Graphics& g, int64_t row, int column);
    void SiteButton_Action();
    void DownloadButton_Action();
    void CancelButton_Action();

    // One row for offer `entry` of UpdateModule.theXMLlist (1 the current
    // release, 2 the bug-fix release), its fields copied for the row's clicks.
    void myAddOfferRow(int64_t entry, const std::string& name, const std::string& version);

private:
    struct Offer {
        int64_t entry = 0;
        std::string special, download, web, specialWeb;
    };
    std::vector<Offer> offers_;   // one per row
};

class ISBNDownloadWindow : public fw::Window, public fw::SingleInstance<ISBNDownloadWindow> {
public:
    ISBNDownloadWindow();

    fw::Canvas NoteCanvas{this, "NoteCanvas"};
    fw::StaticText MessageText{this, "MessageText"};
    fw::StaticText DescriptionText{this, "DescriptionText"};
    fw::PushButton CancelButton{this, "CancelButton"};
    fw::PushButton SiteButton{this, "SiteButton"};
    fw::PushButton DownloadButton{this, "DownloadButton"};
    tvlListbox DownloadListBox{this, "DownloadListBox"};
    fw::StaticText StaticText1{this, "StaticText1"};

    void Event_Open() override;
    void Event_Close() override;
    void DownloadListBox_MouseDown();
    bool DownloadListBox_CellClick(int64_t row, int column);
    bool DownloadListBox_CellBackgroundPaint(fw::Graphics& g, int64_t row, int column);
    void DownloadButton_Action();
    void CancelButton_Action();

    // The rows of one check: what the window showed before is replaced, never
    // added to. Each entry: name, offered date, status, download address.
    struct ListRow {
        std::string name, date, status, download;
    };
    void myShowLists(const std::vector<ListRow>& rows);

    // Fetches the chosen list (the download of row 0 is list 1, 978).
    fw::HttpClient fetch;
    void fetch_PageReceived(const std::string& content);
    void fetch_Error(int code);

private:
    std::vector<std::string> downloads_;   // one per row
    int64_t chosenRow_ = -1;
    int64_t fetchingRow_ = -1;
};
