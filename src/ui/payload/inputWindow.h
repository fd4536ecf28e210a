#pragma once
// The "Check Data" dialog: UPC-A data typed a second time before it is drawn.
// The drawing pass makes a new one for each question; it lives until answered.

#include <string>

#include "framework/control.h"
#include "framework/window.h"

class inputWindow : public fw::Window {
public:
    inputWindow();

    fw::TextField dataField{this, "dataField"};
    fw::StaticText headerText{this, "headerText"};
    fw::StaticText dataText{this, "dataText"};
    fw::PushButton checkButton{this, "checkButton"};
    fw::PushButton cancelButton{this, "cancelButton"};

    void checkButton_Action();
    void cancelButton_Action();
    void Event_Close() override;
    void Event_Open() override;

    // Makes and shows a new dialog for `data`, without waiting for the answer.
    static inputWindow& Ask(const std::string& data);
};
