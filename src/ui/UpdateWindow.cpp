// The progress window of the range-list check.
#include "ui/UpdateWindow.h"

#include "ui/ToolWindows.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "state/SettingsModule.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/DownloadWindows.h"
#include "update/UpdateDocuments.h"
#include "update/UpdateModule.h"

// Modal like the Preferences it is opened from: a floating window would be
// shut out with the rest of the program, Cancel included.
UpdateWindow::UpdateWindow() : fw::Window("UpdateWindow", fw::WindowKind::MovableModal) {
    setTitle("Update");
    setWidth(300);
    setHeight(150);
    resizable = false;
    hasCloseBox = true;
    hasMinimizeBox = false;
    hasMaximizeBox = false;
    StaticText1.setBounds(20, 20, 200, 20);
    StaticText1.setTextSize(12);
    StaticText1.setText("Checking for updates...");
    ProgressBar1.setBounds(20, 56, 260, 20);
    ProgressBar1.setMaximum(100);
    ProgressBar1.setValue(0);
    Response.setBounds(20, 110, 179, 20);
    Response.setTextSize(12);
    CancelButton.setBounds(211, 110, 69, 20);
    CancelButton.setCaption("Cancel");
    CancelButton.setDefault(true);
    CancelButton.setCancel(true);
    CancelButton.Action = [this] { CancelButton_Action(); };
    hp.PageReceived = [this](const std::string& url, int status, const std::map<std::string, std::string>& headers,
                             const std::string& content) { hp_PageReceived(url, status, headers, content); };
    hp.Error = [this](int code) { hp_Error(code); };
}

void UpdateWindow::Event_Open() {
    fw::guard("UpdateWindow", "Open", [this] {
        ProgressBar1.setMaximum(0);
        if (!UpdateModule::theUpdateCheckOn) {
            // "Check Now" is not offered then; nothing is sent whatever asks.
            fw::MsgBox("The update check is turned off in '" + UpdateModule::kUpdateSettingsName + "'.");
            Close();
            return;
        }
        hp.timeoutMs = UpdateModule::theRequestTimeoutMs;
        hp.maxBytes = UpdateModule::kMaxUpdateDocumentBytes;
        hp.Get(UpdateModule::myUpdateAddress(UpdateModule::kRangeListDocumentPath));
    });
}

void UpdateWindow::Event_Close() {
    // A request still under way is abandoned: no answer reaches a closed window.
    fw::guard("UpdateWindow", "Close", [this] { hp.Cancel(); });
}

void UpdateWindow::CancelButton_Action() {
    fw::guard("UpdateWindow.CancelButton", "Action", [this] { Close(); });
}

void UpdateWindow::hp_PageReceived(const std::string& url, int status,
                                   const std::map<std::string, std::string>& headers, const std::string& content) {
    (void)url;
    (void)status;
    (void)headers;
    fw::guard("UpdateWindow.hp", "PageReceived", [&] {
        if (fw::Len(content) < 10) {
            fw::Beep();
            fw::MsgBox("There was a communication error with the website.  Please try again later.");
            Close();
            return;
        }
        // The application document instead of the range lists: nothing to offer.
        if (UpdateModule::myCheckXMLstructure(content)) {
            Close();
            return;
        }
        // A damaged document has had its message; the window has nothing more to wait for.
        if (!UpdateModule::myParseISBNXML(content)) {
            Close();
            return;
        }
        APP::myHideToolWindows();
        SettingsModule::myUpDatePosition("ISBNDownloadWindow");
        ISBNDownloadWindow::instance().Show();
        // The offer window closes this one as it opens; one still open from an
        // earlier check does not, so the check ends here either way.
        if (!closed()) Close();
    });
}

void UpdateWindow::hp_Error(int code) {
    fw::guard("UpdateWindow.hp", "Error", [&] {
        if (!UpdateModule::myQuietCode(code)) UpdateModule::myCommunicationAlert(code);
        Close();
    });
}
