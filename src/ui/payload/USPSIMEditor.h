#pragma once
// The Intelligent Mail field editor: the five fields of the data string.

#include <string>

#include "framework/control.h"
#include "framework/window.h"

class USPSIMEditor : public fw::Window, public fw::SingleInstance<USPSIMEditor> {
public:
    USPSIMEditor();

    fw::StaticText StaticText1{this, "StaticText1"};
    fw::TextField BCIDField{this, "BCIDField"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::TextField ServiceField{this, "ServiceField"};
    fw::StaticText StaticText4{this, "StaticText4"};
    fw::TextField MailerIDField{this, "MailerIDField"};
    fw::StaticText StaticText3{this, "StaticText3"};
    fw::TextField SerialField{this, "SerialField"};
    fw::StaticText StaticText5{this, "StaticText5"};
    fw::TextField ZIPField{this, "ZIPField"};
    fw::PushButton PushButton2{this, "PushButton2"};
    fw::PushButton PushButton1{this, "PushButton1"};
    fw::StaticText Warning{this, "Warning"};
    fw::StaticText resulttext{this, "resulttext"};

    void Event_Open() override;
    std::string FieldCheck();
    void PushButton1_Action();
    void PushButton2_Action();
};
