#pragma once
// The two data-import drawers that hang below the text palette, one per extra
// text: each takes its extra text from a range of digit positions of the bar code
// data instead of typed text. The two are one design built twice; they differ in
// the extra text they serve and in the name of their check box.

#include <cstdint>
#include <string>

#include "framework/control.h"
#include "framework/window.h"

class DataimpDrawerBase : public fw::Window {
public:
    // ---- controls, in focus order: the two position menus, the direction, the
    // result, then (in the drawer itself) the check box
    fw::PopupMenu FromMenu{this, "FromMenu"};
    fw::PopupMenu ToMenu{this, "ToMenu"};
    fw::PopupMenu CountingMenu{this, "CountingMenu"};
    fw::TextField ResultsField{this, "ResultsField"};
    fw::StaticText StaticText4{this, "StaticText4"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::StaticText StaticText3{this, "StaticText3"};

    // ---- control events
    void FromMenu_Change();
    void ToMenu_Change();
    void CountingMenu_Change();
    void ResultsField_TextChange();

    // The extra text served: 1 or 2.
    int textNumber() const { return text_; }
    // The check box that switches the import on.
    virtual fw::CheckBox& importCheck() = 0;
    // Escape gives the keys back to the text palette's triangle that opens
    // the drawer.
    bool Event_KeyDown(int key) override;
    // The drawer at `top`, `left` under its palette, where the screen has the
    // room; on a screen too short for that (a larger scale, a palette low on
    // the screen) above the palette instead, or else as low as the screen
    // lets it stand, never past its foot.
    void hangUnder(const fw::Window& palette, int top, int left);

protected:
    DataimpDrawerBase(const std::string& name, int text);
    // Properties of every control but the check box.
    void CreateControls();
    // The check box changed: flag, palette label, result texts and dirty flag
    // follow it always; the symbol is redrawn only while changes are live.
    void ImportSwitched();

private:
    void PositionChosen(fw::PopupMenu& menu, int64_t& setting, const std::string& location);
    void RedrawRule();
    std::string location(const std::string& control) const;
    int text_;
};

class DataimpDrawer : public DataimpDrawerBase, public fw::SingleInstance<DataimpDrawer> {
public:
    DataimpDrawer();
    fw::CheckBox DataImpCheckbox{this, "DataImpCheckbox"};
    void DataImpCheckbox_Action();
    fw::CheckBox& importCheck() override { return DataImpCheckbox; }
    // Places the drawer 2 points below the text palette and 4 points in from its left.
    void Event_Open() override;
};

class DataimpDrawer2 : public DataimpDrawerBase, public fw::SingleInstance<DataimpDrawer2> {
public:
    DataimpDrawer2();
    fw::CheckBox DataImp2Checkbox{this, "DataImp2Checkbox"};
    void DataImp2Checkbox_Action();
    fw::CheckBox& importCheck() override { return DataImp2Checkbox; }
};
