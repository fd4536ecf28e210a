#pragma once
// The progress window of the range-list check ("Check Now" in the Preferences):
// it asks the update server for the range-list document as it opens and, when
// the answer comes, offers the lists in ISBNDownloadWindow or says what went
// wrong. Closing it abandons a request still under way.

#include <map>
#include <string>

#include "framework/control.h"
#include "framework/http.h"
#include "framework/window.h"

class UpdateWindow : public fw::Window, public fw::SingleInstance<UpdateWindow> {
public:
    UpdateWindow();

    fw::StaticText StaticText1{this, "StaticText1"};
    fw::ProgressBar ProgressBar1{this, "ProgressBar1"};
    fw::PushButton CancelButton{this, "CancelButton"};
    fw::StaticText Response{this, "Response"};
    fw::HttpClient hp;

    void Event_Open() override;
    void Event_Close() override;
    void CancelButton_Action();
    void hp_PageReceived(const std::string& url, int status, const std::map<std::string, std::string>& headers,
                         const std::string& content);
    void hp_Error(int code);
};
