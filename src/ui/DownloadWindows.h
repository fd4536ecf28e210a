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

// What both offer windows show and how their list answers: the note, the two
// texts, the striped list of offers, the status text and the buttons. A press
// anywhere in the list, also below its rows, clears the choice; a row chosen
// makes it again. (A click given to the list model alone, as scripts and tests
// do, presses first as well.)
class OfferWindow : public fw::Window {
public:
    fw::Canvas NoteCanvas{this, "NoteCanvas"};
    fw::StaticText MessageText{this, "MessageText"};
    fw::StaticText DescriptionText{this, "DescriptionText"};
    fw::PushButton CancelButton{this, "CancelButton"};
    fw::PushButton SiteButton{this, "SiteButton"};
    fw::PushButton DownloadButton{this, "DownloadButton"};
    tvlListbox DownloadListBox{this, "DownloadListBox"};
    fw::StaticText StaticText1{this, "StaticText1"};

    virtual void DownloadListBox_MouseDown() = 0;
    virtual bool DownloadListBox_CellClick(int64_t row, int column) = 0;
    bool DownloadListBox_CellBackgroundPaint(fw::Graphics& g, int64_t row, int column);
    virtual void DownloadButton_Action() = 0;
    void CancelButton_Action();

protected:
    // The form of a window `width` wide: the list's column widths and the left
    // edges of the Cancel and Download buttons differ between the two.
    OfferWindow(std::string name, fw::WindowKind kind, int width, const std::string& columnWidths, int cancelLeft,
                int downloadLeft);
};

class DownloadWindow : public OfferWindow, public fw::SingleInstance<DownloadWindow> {
public:
    DownloadWindow();

    void Event_Open() override;
    void Event_Close() override;
    void DownloadListBox_MouseDown() override;
    bool DownloadListBox_CellClick(int64_t row, int column) override;
    void SiteButton_Action();
    void DownloadButton_Action() override;

    // One row for offer `entry` of UpdateModule.theXMLlist (1 the current
    // release, 2 the bug-fix release), its fields copied for the row's clicks.
    void myAddOfferRow(int64_t entry, const std::string& name, const std::string& version);

private:
    struct Offer {
        int64_t entry = 0;
        std::string special, download, web, specialWeb;
    };
    std::vector<Offer> offers_;  // one per row
};

class ISBNDownloadWindow : public OfferWindow, public fw::SingleInstance<ISBNDownloadWindow> {
public:
    ISBNDownloadWindow();

    void Event_Open() override;
    void Event_Close() override;
    void DownloadListBox_MouseDown() override;
    bool DownloadListBox_CellClick(int64_t row, int column) override;
    void DownloadButton_Action() override;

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
    std::vector<std::string> downloads_;  // one per row
    int64_t chosenRow_ = -1;
    int64_t fetchingRow_ = -1;
};
