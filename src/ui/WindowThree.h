#pragma once
// The text palette: fonts of the human-readable text and of the label, the bar and
// background colours, the symbology-specific switches and the two extra texts, on
// the tabs "Font", "Color", "SS", "Txt1" and "Txt2". Like the settings palette, its
// controls are part of the document's settings and are reached by name.

#include <cstdint>
#include <string>

#include "framework/control.h"
#include "framework/window.h"

namespace fw {
class Graphics;
}
namespace batch {
struct BatchRun;
}

class WindowThree : public fw::Window, public fw::SingleInstance<WindowThree> {
public:
    WindowThree();
    ~WindowThree() override;

    // ---- controls, in creation order (which is also the focus order of each tab)
    fw::TabPanel TabPanel1{this, "TabPanel1"};
    fw::StaticText StaticText17{this, "StaticText17"};
    fw::StaticText StaticText18{this, "StaticText18"};
    fw::StaticText OPStaticText{this, "OPStaticText"};
    fw::CheckBox OPrintCheck{this, "OPrintCheck"};
    fw::StaticText GripStaticText{this, "GripStaticText"};
    fw::CheckBox StartStopCheck{this, "StartStopCheck"};
    fw::StaticText StartStopText{this, "StartStopText"};
    fw::StaticText MinText{this, "MinText"};
    fw::CheckBox MinCheck{this, "MinCheck"};
    fw::CheckBox LMICheck{this, "LMICheck"};
    fw::StaticText LMIText{this, "LMIText"};
    fw::CheckBox ShGuardCheck{this, "ShGuardCheck"};
    fw::StaticText ShGuardText{this, "ShGuardText"};
    fw::CheckBox ShortCCheck{this, "ShortCCheck"};
    fw::StaticText ShortCText{this, "ShortCText"};
    fw::StaticText ShAddonText{this, "ShAddonText"};
    fw::CheckBox ShAddBarCheck{this, "ShAddBarCheck"};
    fw::StaticText BBText{this, "BBText"};
    fw::PopupMenu BBPopup{this, "BBPopup"};
    fw::StaticText HGText{this, "HGText"};
    fw::PopupMenu LGuagePopup{this, "LGuagePopup"};
    fw::CheckBox HGuageCheck{this, "HGuageCheck"};
    fw::StaticText LeftHGText{this, "LeftHGText"};
    fw::PopupMenu RGuagePopup{this, "RGuagePopup"};
    fw::StaticText RightHGText{this, "RightHGText"};
    fw::StaticText ShowLabelText{this, "ShowLabelText"};
    fw::CheckBox ShowLabelCheck{this, "ShowLabelCheck"};
    fw::StaticText LabelFontText{this, "LabelFontText"};
    fw::PopupMenu FontMenu{this, "FontMenu"};
    fw::PopupMenu LabelFontMenu{this, "LabelFontMenu"};
    fw::StaticText FontText{this, "FontText"};
    fw::PushButton EditCMYKBarColorButton{this, "EditCMYKBarColorButton"};
    fw::RadioButton BarsRadioButton{this, "BarsRadioButton"};
    fw::RadioButton BGRadioButton{this, "BGRadioButton"};
    fw::ListBox ColorTabListBox{this, "ColorTabListBox"};
    fw::UpDownArrows GripArrows{this, "GripArrows"};
    fw::TextField GripField{this, "GripField"};
    fw::StaticText GripUnitsText{this, "GripUnitsText"};
    fw::TextField Text1Field{this, "Text1Field"};
    fw::TextField Size1EditField{this, "Size1EditField"};
    fw::TextField Offset1x{this, "Offset1x"};
    fw::TextField Offset1y{this, "Offset1y"};
    fw::StaticText StaticText3{this, "StaticText3"};
    fw::StaticText StaticText4{this, "StaticText4"};
    fw::StaticText StaticText5{this, "StaticText5"};
    fw::PopupMenu TextFontMenu1{this, "TextFontMenu1"};
    fw::UpDownArrows SizeArrows1{this, "SizeArrows1"};
    fw::RadioButton RadioButton1{this, "RadioButton1"};
    fw::RadioButton RadioButton2{this, "RadioButton2"};
    fw::RadioButton RadioButton3{this, "RadioButton3"};
    fw::RadioButton RadioButton4{this, "RadioButton4"};
    fw::Canvas Canvas1{this, "Canvas1"};
    fw::StaticText MeasText{this, "MeasText"};
    fw::StaticText StaticText6{this, "StaticText6"};
    fw::CheckBox ETCheck{this, "ETCheck"};
    fw::TextField Text2Field{this, "Text2Field"};
    fw::TextField Size2EditField{this, "Size2EditField"};
    fw::TextField Offset2x{this, "Offset2x"};
    fw::TextField Offset2y{this, "Offset2y"};
    fw::PopupMenu TextFontMenu2{this, "TextFontMenu2"};
    fw::UpDownArrows SizeArrows2{this, "SizeArrows2"};
    fw::StaticText StaticText7{this, "StaticText7"};
    fw::Canvas Canvas2{this, "Canvas2"};
    fw::PopupMenu ETStylesMenu1{this, "ETStylesMenu1"};
    fw::StaticText StyleText1{this, "StyleText1"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::StaticText StaticText9{this, "StaticText9"};
    fw::PopupMenu ETStylesMenu2{this, "ETStylesMenu2"};
    fw::StaticText StyleText2{this, "StyleText2"};
    fw::CheckBox ET2Check{this, "ET2Check"};
    fw::StaticText StaticText12{this, "StaticText12"};
    fw::StaticText StaticText13{this, "StaticText13"};
    fw::StaticText StaticText14{this, "StaticText14"};
    fw::StaticText StaticText15{this, "StaticText15"};
    fw::StaticText StaticText16{this, "StaticText16"};
    fw::StaticText StaticText19{this, "StaticText19"};
    fw::RadioButton RadioButton5{this, "RadioButton5"};
    fw::RadioButton RadioButton7{this, "RadioButton7"};
    fw::RadioButton RadioButton9{this, "RadioButton9"};
    fw::RadioButton RadioButton10{this, "RadioButton10"};
    fw::StaticText HHRText{this, "HHRText"};
    fw::CheckBox HideHRCcheck{this, "HideHRCcheck"};
    fw::StaticText StyleMenuText{this, "StyleMenuText"};
    fw::PopupMenu CodeStyleMenu{this, "CodeStyleMenu"};
    fw::UpDownArrows xArrows2{this, "xArrows2"};
    fw::UpDownArrows yArrows2{this, "yArrows2"};
    fw::UpDownArrows xArrows1{this, "xArrows1"};
    fw::UpDownArrows yArrows1{this, "yArrows1"};
    fw::PopupMenu LabelStyleMenu{this, "LabelStyleMenu"};
    fw::StaticText LabelStyleText{this, "LabelStyleText"};
    fw::StaticText DataImpText{this, "DataImpText"};
    fw::DisclosureTriangle DisclosureTriangle1{this, "DisclosureTriangle1"};
    fw::StaticText DataImpText2{this, "DataImpText2"};
    fw::DisclosureTriangle DisclosureTriangle2{this, "DisclosureTriangle2"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::StaticText StaticText20{this, "StaticText20"};
    fw::PopupMenu FixedMenu{this, "FixedMenu"};
    fw::Canvas rotateCanvas1{this, "rotateCanvas1"};
    fw::Canvas rotateCanvas2{this, "rotateCanvas2"};

    // ---- control events
    void TabPanel1_Change();
    bool OPStaticText_MouseDown(int x, int y);
    void OPrintCheck_Action();
    void StartStopCheck_Action();
    void MinCheck_Action();
    void LMICheck_Action();
    void ShGuardCheck_Action();
    void ShortCCheck_Action();
    void ShAddBarCheck_Action();
    void BBPopup_Change();
    void LGuagePopup_Change();
    void HGuageCheck_Action();
    void RGuagePopup_Change();
    void ShowLabelCheck_Action();
    void FontMenu_Change();
    void LabelFontMenu_Change();
    void EditCMYKBarColorButton_Action();
    void BarsRadioButton_Action();
    void BGRadioButton_Action();
    bool ColorTabListBox_CellClick(int64_t row, int column, int x, int y);
    bool ColorTabListBox_CellBackgroundPaint(fw::Graphics& g, int64_t row, int column);
    void GripArrows_Up();
    void GripArrows_Down();
    fw::UpDownArrows::Range GripArrows_Limits();
    void GripField_GotFocus();
    void GripField_TextChange();
    void GripField_LostFocus();
    void Text1Field_GotFocus();
    void Text1Field_TextChange();
    void Text1Field_LostFocus();
    bool Text1Field_KeyDown(int key);
    void Size1EditField_GotFocus();
    void Size1EditField_LostFocus();
    void Size1EditField_TextChange();
    bool Size1EditField_KeyDown(int key);
    void Offset1x_GotFocus();
    void Offset1x_TextChange();
    void Offset1x_LostFocus();
    bool Offset1x_KeyDown(int key);
    void Offset1y_GotFocus();
    void Offset1y_TextChange();
    void Offset1y_LostFocus();
    bool Offset1y_KeyDown(int key);
    void TextFontMenu1_Change();
    void SizeArrows1_Up();
    void SizeArrows1_Down();
    void RadioButton1_Action();
    void RadioButton2_Action();
    void RadioButton3_Action();
    void RadioButton4_Action();
    void ETCheck_Action();
    void Text2Field_GotFocus();
    void Text2Field_TextChange();
    void Text2Field_LostFocus();
    bool Text2Field_KeyDown(int key);
    void Size2EditField_GotFocus();
    void Size2EditField_LostFocus();
    void Size2EditField_TextChange();
    bool Size2EditField_KeyDown(int key);
    void Offset2x_GotFocus();
    void Offset2x_TextChange();
    void Offset2x_LostFocus();
    bool Offset2x_KeyDown(int key);
    void Offset2y_GotFocus();
    void Offset2y_TextChange();
    void Offset2y_LostFocus();
    bool Offset2y_KeyDown(int key);
    void TextFontMenu2_Change();
    void SizeArrows2_Up();
    void SizeArrows2_Down();
    void ETStylesMenu1_Change();
    void ETStylesMenu2_Change();
    void ET2Check_Action();
    void RadioButton5_Action();
    void RadioButton7_Action();
    void RadioButton9_Action();
    void RadioButton10_Action();
    void HideHRCcheck_Action();
    void CodeStyleMenu_Change();
    void xArrows2_Up();
    void xArrows2_Down();
    void yArrows2_Up();
    void yArrows2_Down();
    void xArrows1_Up();
    void xArrows1_Down();
    void yArrows1_Up();
    void yArrows1_Down();
    void LabelStyleMenu_Change();
    void DisclosureTriangle1_Action();
    void DisclosureTriangle2_Action();
    bool rotateCanvas1_MouseDown(int x, int y);
    void rotateCanvas1_MouseUp(int x, int y);
    bool rotateCanvas2_MouseDown(int x, int y);
    void rotateCanvas2_MouseUp(int x, int y);

    // ---- presses and pointer exits: the undo of the edit that follows
    bool TabPanel1_MouseDown(int x, int y);
    bool ShowLabelCheck_MouseDown(int x, int y);
    bool FontMenu_MouseDown(int x, int y);
    void FontMenu_MouseExit();
    bool LabelFontMenu_MouseDown(int x, int y);
    void LabelFontMenu_MouseExit();
    bool StartStopCheck_MouseDown(int x, int y);
    bool MinCheck_MouseDown(int x, int y);
    bool LMICheck_MouseDown(int x, int y);
    bool ShGuardCheck_MouseDown(int x, int y);
    bool ShortCCheck_MouseDown(int x, int y);
    bool ShAddBarCheck_MouseDown(int x, int y);
    bool HideHRCcheck_MouseDown(int x, int y);
    bool BBPopup_MouseDown(int x, int y);
    bool LGuagePopup_MouseDown(int x, int y);
    bool HGuageCheck_MouseDown(int x, int y);
    bool RGuagePopup_MouseDown(int x, int y);
    bool OPrintCheck_MouseDown(int x, int y);
    void GripArrows_MouseExit();
    bool TextFontMenu1_MouseDown(int x, int y);
    void TextFontMenu1_MouseExit();
    bool TextFontMenu2_MouseDown(int x, int y);
    void TextFontMenu2_MouseExit();
    bool ETStylesMenu1_MouseDown(int x, int y);
    void ETStylesMenu1_MouseExit();
    bool ETStylesMenu2_MouseDown(int x, int y);
    void ETStylesMenu2_MouseExit();
    bool RadioButton1_MouseDown(int x, int y);
    bool RadioButton2_MouseDown(int x, int y);
    bool RadioButton3_MouseDown(int x, int y);
    bool RadioButton4_MouseDown(int x, int y);
    bool RadioButton5_MouseDown(int x, int y);
    bool RadioButton7_MouseDown(int x, int y);
    bool RadioButton9_MouseDown(int x, int y);
    bool RadioButton10_MouseDown(int x, int y);

    // ---- routines shared with the code parameters and the extra texts
    // Style code ("0" plain, "1" bold, "2" italic, "3" bold italic) of the chosen
    // row of CodeStyleMenu / LabelStyleMenu into the font style table.
    void CodeFontStyleMaker();
    void LabelFontStyleMaker();
    // Rebuilds the extra-text record "1" (ET1String) or "2" (ET2String) from the
    // controls of its tab; any other argument rebuilds both.
    void ETStringMaker(const std::string& which);
    // Style codes of both extra texts from their style menus (during a batch run,
    // from the run's copies of them).
    void ETStyleMaker();
    // Both extra texts back to their default records and default data import,
    // with the controls of both tabs (and the drawers) set from them.
    bool ETClear();
    // The controls of both extra-text tabs, the label font and the drawers set
    // from the records and the module values.
    void ETReset();
    // The controls of an extra text's tab usable only while its switch is on. The
    // switch's handler does this on a change; a switch set to the value it had
    // (the palette opens with both off) needs it done as well.
    void ETControlsFollowSwitch(int text);
    // The batch twin of ETStringMaker: the records of one batch record, built from
    // the run's copies of the palette's controls. False after a failure.
    bool BatchETStringMaker(batch::BatchRun& run, const std::string& caller);

    // ---- window events
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    bool Event_KeyDown(int key) override;
    void Event_Close() override;
    void Event_Activate() override;
    void Event_Moved() override;
    bool Event_MouseDown(int x, int y) override;

private:
    void CreateControls();
    // One origin radio button of a tab switched on: the others of the tab go off
    // and the origin code is stored.
    void OriginChosen(int text, int64_t origin);
    // The press on an origin button: which button of the line was on before.
    bool OriginPressed(int text, int pressed);
    // Shared bodies of the twin handlers of the two extra texts.
    void ETSwitched(int text);
    void TextFieldChanged(int text);
    bool TextFieldKey(int text, int key);
    void SizeLeft(int text);
    void SizeStep(int text, bool up);
    fw::UpDownArrows::Range SizeLimits() const;
    void ETFontChosen(int text);
    void OffsetStep(fw::TextField& field, double& mm, double& in, bool up);
    fw::UpDownArrows::Range OffsetLimits() const;
    void OffsetLeft();
    void Rotate(int text, bool press);
    void Triangle(int text);
    void GripStep(bool up);
    void GaugeChosen(fw::PopupMenu& popup, int64_t& value);
    // A press on Bars or Background while another window was in front: the
    // activation it brings must not undo the choice it makes.
    bool ColourTargetPressed();
    bool colourTargetPressedBehind_ = false;
};

namespace Module1 {
// The one text palette, built on first use.
inline WindowThree& Window3() { return WindowThree::instance(); }
}  // namespace Module1
