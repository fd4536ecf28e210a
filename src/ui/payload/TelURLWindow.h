#pragma once
// The telephone and web address payload editor: one field, "TEL:" or "http://"
// in front of it by the code window's format menu.

#include <string>

#include "framework/control.h"
#include "framework/window.h"

class TelURLWindow : public fw::Window, public fw::SingleInstance<TelURLWindow> {
public:
    TelURLWindow();

    fw::StaticText TitleText{this, "TitleText"};
    fw::TextField DataField{this, "DataField"};
    fw::PushButton PushButton1{this, "PushButton1"};
    fw::PushButton PushButton2{this, "PushButton2"};
    fw::StaticText InfoText{this, "InfoText"};
    fw::StaticText LabelText{this, "LabelText"};

    // The labels of the kind the format menu shows.
    void PrepareFor(const std::string& kind);
    void PushButton1_Action();
    void PushButton2_Action();
    bool Repopulate(const std::string& data);
};
