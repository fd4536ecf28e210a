#pragma once
// The SMS and e-mail payload editor: a number or address and a message, with
// the message's character and SMS counts.

#include <string>

#include "framework/control.h"
#include "framework/window.h"

class SMSWindow : public fw::Window, public fw::SingleInstance<SMSWindow> {
public:
    SMSWindow();

    fw::TextField PhoneNoField{this, "PhoneNoField"};
    fw::TextArea MsgField{this, "MsgField"};
    fw::StaticText CharCount{this, "CharCount"};
    fw::StaticText SMSCount{this, "SMSCount"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::PushButton OKButton{this, "OKButton"};
    fw::PushButton CancelButton{this, "CancelButton"};

    // The label and the SMS counter of the kind the format menu shows.
    void PrepareFor(const std::string& kind);
    bool Repopulate(const std::string& data);
    bool PhoneNoField_KeyDown(int key);
    bool MsgField_KeyDown(int key);
    void MsgField_TextChange();
    void OKButton_Action();
    void CancelButton_Action();
};
