#pragma once
// The free-form payload editor: the data text itself, with its character count.

#include <string>

#include "framework/control.h"
#include "framework/window.h"

class FreeFormWindow : public fw::Window, public fw::SingleInstance<FreeFormWindow> {
public:
    FreeFormWindow();

    fw::StaticText StaticText2{this, "StaticText2"};
    fw::TextArea MsgField{this, "MsgField"};
    fw::StaticText CharCount{this, "CharCount"};
    fw::PushButton CancelButton{this, "CancelButton"};
    fw::PushButton OKButton{this, "OKButton"};

    bool Repopulate(const std::string& data);
    bool MsgField_KeyDown(int key);
    void MsgField_TextChange();
    void OKButton_Action();
    void CancelButton_Action();

private:
    void count();
};
