#pragma once
// SetCMYKWindow: the Colors window, the editor of the colour table
// Module1::CMYKArray. It lists the colours, edits the selected one as CMYK or RGB
// with four value rows (slider, value field, caption, "%"), shows the edited
// colour beside the colour as it was, adds, removes and imports colours, and
// commits with OK or drops the edit with Cancel.
//
// Row i of ColorListBox and of the text palette's ColorTabListBox stand for row i
// of the colour table; every operation that adds, removes or renames a colour
// changes the table and both lists in one step.

#include <cstdint>
#include <string>
#include <vector>

#include "framework/control.h"
#include "framework/graphics.h"
#include "framework/window.h"

class SetCMYKWindow : public fw::Window, public fw::SingleInstance<SetCMYKWindow> {
public:
    SetCMYKWindow();

    // ---- controls, in creation (focus) order
    fw::Slider YellowSlider{this, "YellowSlider"};
    fw::TextField ColorNameField{this, "ColorNameField"};
    fw::TextField CyanEditField{this, "CyanEditField"};
    fw::TextField MagentaEditField{this, "MagentaEditField"};
    fw::TextField YellowEditField{this, "YellowEditField"};
    fw::TextField BlackEditField{this, "BlackEditField"};
    fw::Slider MagentaSlider{this, "MagentaSlider"};
    fw::Slider CyanSlider{this, "CyanSlider"};
    fw::StaticText RedText{this, "RedText"};
    fw::StaticText BlueText{this, "BlueText"};
    fw::StaticText CyanText{this, "CyanText"};
    fw::StaticText GreenText{this, "GreenText"};
    fw::StaticText YellowText{this, "YellowText"};
    fw::StaticText BlackText{this, "BlackText"};
    fw::PushButton CMYKOKButton{this, "CMYKOKButton"};
    fw::PushButton CMYKCancelButton{this, "CMYKCancelButton"};
    fw::Canvas NewColorCanvas{this, "NewColorCanvas"};
    fw::StaticText PercentText1{this, "PercentText1"};
    fw::StaticText PercentText2{this, "PercentText2"};
    fw::StaticText PercentText3{this, "PercentText3"};
    fw::StaticText PercentText4{this, "PercentText4"};
    fw::PushButton ImportPushButton{this, "ImportPushButton"};
    fw::ListBox ColorListBox{this, "ColorListBox"};
    fw::PushButton NewColorPushButton{this, "NewColorPushButton"};
    fw::PushButton RemovePushButton{this, "RemovePushButton"};
    fw::StaticText ColorNameStaticText{this, "ColorNameStaticText"};
    fw::PopupMenu SpotColorPopupMenu{this, "SpotColorPopupMenu"};
    fw::Slider BlackSlider{this, "BlackSlider"};
    fw::Canvas OldColorCanvas{this, "OldColorCanvas"};
    fw::StaticText MagentaText{this, "MagentaText"};
    fw::GroupBox GroupBox1{this, "GroupBox1"};

    // ---- working state: the folded cyan, magenta and yellow of the edited colour
    double MyCyan = 0.0, MyYellow = 0.0, MyMagenta = 0.0;
    int64_t SelectedQuery = 0;

    // ---- opening for editing (the text palette's colour Edit button)
    static void OpenForEditing();
    // Where the keys were when the editor opened: OK, Cancel and the close box
    // give them back there.
    fw::KeysPlace openedFrom;

    // ---- value editing
    bool Slider_MouseDown(fw::Slider& s, int x, int y);
    void Slider_MouseDrag(fw::Slider& s, int x, int y);
    void Slider_MouseUp(fw::Slider& s, int x, int y);
    void CyanSlider_ValueChanged();
    void MagentaSlider_ValueChanged();
    void YellowSlider_ValueChanged();
    void BlackSlider_ValueChanged();
    void EditField_GotFocus(fw::TextField& f);
    bool EditField_KeyDown(fw::TextField& f, int key);
    void EditField_LostFocus(fw::TextField& f);
    void ColorNameField_GotFocus();
    void ColorNameField_LostFocus();
    void NewColorCanvas_Paint(fw::Graphics& g);
    void OldColorCanvas_Paint(fw::Graphics& g);

    // ---- the list, New and Remove
    bool ColorListBox_CellClick(int64_t row, int column, int x, int y);
    bool ColorListBox_CellBackgroundPaint(fw::Graphics& g, int64_t row, int column);
    void NewColorPushButton_Action();
    void RemovePushButton_Action();

    // ---- kind switch, import, OK and Cancel
    void SpotColorPopupMenu_Change();
    void ImportPushButton_Action();
    void CMYKOKButton_Action();
    void CMYKCancelButton_Action();

    // ---- window events and menus
    void AddMenuHandlers();
    void Event_Open() override;
    void Event_Activate() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
    void Event_EnableMenuItems() override;
    bool _EditSelectAll_Action();
    // Selects the whole text of each of the editor's fields whose focus flag is
    // set; true when one was. Never creates the window.
    static bool SelectAllFocused();

    // ---- operations others call
    void SetSliders();
    void UpdateSelectedColor();
    void UpdateSlidersAndMyColorBox();
    void NewCanvasPaint();
    void OldCanvasPaint();
    void RGBtoCMYtoCMYK();
    void DeleteColor();

    // The swatch of colour `row` in column 1 of either colour list (the grey
    // cross on "None"); true for every cell, so the list paints no background.
    static bool PaintColourCell(fw::Graphics& g, int64_t row, int column, int64_t rowCount);
    // The row picture of a colour kind ("0" locked, "1" imported, "2" RGB, else CMYK).
    static fw::PicturePtr KindPicture(const std::string& kind);

private:
    void Layout();
    void CreateControls();
    void SliderChanged(int row);
    fw::TextField& fieldOf(fw::Slider& s);
    fw::Slider& sliderOf(fw::TextField& f);
    bool& flagOf(fw::TextField& f);
    std::string where(const std::string& control) const { return "SetCMYKWindow." + control; }
    void showKind(bool rgb);
    void setEditingEnabled(bool on);
    int64_t selectedRow() const;
    // The palettes back on the screen, and the keys where they were at opening.
    void showPalettesAgain();
    // Checks the Draw button and redraws by the palettes' rule.
    void redrawSymbol();
    bool removedSinceOpening_ = false;
    // The value a slider had when it was pressed: a release that changed
    // nothing writes nothing back.
    int64_t pressValue_ = -1;
    // The row New made and nothing has stored yet: it had no colour before, so
    // its old-colour swatch shows the colour being made (the swatch is whole, not
    // half of it white).
    int64_t madeRow_ = -1;
    fw::Slider* pressed_ = nullptr;
};

namespace Module1 {
// The duplicate-name check and commit of the name typed into the colour editor's
// name field for colour ColorListRow: a name another colour has (letter case
// ignored), or one that is no colour name at all, is refused with its caution
// and FoundMatch set; a free name is stored in the table and both colour lists.
void myColMatchCheck();
}  // namespace Module1
