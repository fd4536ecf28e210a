#pragma once
// The three small cautions of the Colors window: a name already in use, a
// built-in colour that cannot be removed, and the confirmation of a removal.
// Each is 400 by 129 points with the program's icon, a bold line, a smaller line
// and its buttons.

#include "framework/control.h"
#include "framework/window.h"

// "That color name is already in use." Cancel puts the colour whose name was
// being committed back into the editor.
class BadColorCaution : public fw::Window, public fw::SingleInstance<BadColorCaution> {
public:
    BadColorCaution();
    fw::Canvas CautionCanvas{this, "CautionCanvas"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::PushButton CancelButton{this, "CancelButton"};
    void CancelButton_Action();
    void Event_Open() override;
};

// "Built-in colors cannot be deleted."
class BIColorCaution : public fw::Window, public fw::SingleInstance<BIColorCaution> {
public:
    BIColorCaution();
    fw::Canvas CautionCanvas{this, "CautionCanvas"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::PushButton CancelButton{this, "CancelButton"};
    void CancelButton_Action();
    void Event_Open() override;
};

// "You are about to delete a color." OK removes the editor's current colour.
class ColorCautionSheet : public fw::Window, public fw::SingleInstance<ColorCautionSheet> {
public:
    ColorCautionSheet();
    fw::Canvas CautionCanvas{this, "CautionCanvas"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::PushButton CancelButton{this, "CancelButton"};
    fw::PushButton OKButton{this, "OKButton"};
    void CancelButton_Action();
    void OKButton_Action();
    void Event_Open() override;
};
