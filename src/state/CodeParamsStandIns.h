#pragma once
// Stand-ins for the windows whose controls a code-type load sets by name: the
// code window, the two palettes, the selection window, the two data-import
// drawers and the colour-table window. Each holds the controls the load touches,
// with their places and rows as the windows are created, and the least of their
// change handlers that the load relies on.
//
// TODO(code window, settings palette, text palette, data import and batch cautions,
// code-type selection, colour table editor): once those windows exist,
// codeparams::windows() hands out the program's own and these go.

#include "framework/control.h"
#include "framework/window.h"

namespace codeparams {

class StandInCodeWindow : public fw::Window, public fw::SingleInstance<StandInCodeWindow> {
public:
    StandInCodeWindow();
    fw::TextArea DataField{this, "DataField"};
    fw::PushButton DrawButton{this, "DrawButton"};
    fw::PushButton FNC1Button{this, "FNC1Button"};
    fw::BevelButton HyphenateButton{this, "HyphenateButton"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::TextArea ExtraField{this, "ExtraField"};
    fw::StaticText AddonText{this, "AddonText"};
    fw::TextField AddonField{this, "AddonField"};
    fw::PushButton CouponButton{this, "CouponButton"};
    fw::StaticText FormatText{this, "FormatText"};
    fw::PopupMenu FormatMenu{this, "FormatMenu"};
    fw::PushButton QREditButton{this, "QREditButton"};
};

class StandInWindowTwo : public fw::Window, public fw::SingleInstance<StandInWindowTwo> {
public:
    StandInWindowTwo();
    fw::TabPanel TabPanel1{this, "TabPanel1"};
    // Dimensions
    fw::PopupMenu MagMenu{this, "MagMenu"};
    fw::TextField MagField{this, "MagField"};
    fw::UpDownArrows MagArrows{this, "MagArrows"};
    fw::StaticText MagOrNBStaticText{this, "MagOrNBStaticText"};
    fw::StaticText WNText{this, "WNText"};
    fw::TextField WNField{this, "WNField"};
    fw::UpDownArrows RatioArrows{this, "RatioArrows"};
    fw::TextField DBExpSkdRowsField{this, "DBExpSkdRowsField"};
    fw::UpDownArrows DBExpSkdArrows{this, "DBExpSkdArrows"};
    fw::StaticText RecHeightText{this, "RecHeightText"};
    fw::CheckBox RecHeightCheck{this, "RecHeightCheck"};
    fw::PopupMenu HeightMenu{this, "HeightMenu"};
    fw::TextField HeightField{this, "HeightField"};
    fw::UpDownArrows HeightArrows{this, "HeightArrows"};
    fw::StaticText HeightStatic{this, "HeightStatic"};
    fw::PopupMenu MeasUnits{this, "MeasUnits"};
    fw::StaticText QtySizeText{this, "QtySizeText"};
    fw::PopupMenu QtySizeMenu{this, "QtySizeMenu"};
    fw::StaticText QRversionTitle{this, "QRversionTitle"};
    fw::StaticText QRversionValue{this, "QRversionValue"};
    fw::PopupMenu DMSizeMenu{this, "DMSizeMenu"};
    fw::PopupMenu DMShapeMenu{this, "DMShapeMenu"};
    // Data
    fw::CheckBox FixedLengthCheckBox{this, "FixedLengthCheckBox"};
    fw::StaticText FixedLengthStaticText{this, "FixedLengthStaticText"};
    fw::TextField FixedLengthField{this, "FixedLengthField"};
    fw::UpDownArrows FixedLengthArrows{this, "FixedLengthArrows"};
    fw::StaticText CharStaticText{this, "CharStaticText"};
    fw::PopupMenu VerifyMenu{this, "VerifyMenu"};
    fw::StaticText VerifyText{this, "VerifyText"};
    fw::PopupMenu AlogorithmPopup{this, "AlogorithmPopup"};
    fw::StaticText CheckAlgorithmStaticText{this, "CheckAlgorithmStaticText"};
    fw::PopupMenu DataKindPopup{this, "DataKindPopup"};
    fw::StaticText DataKindText{this, "DataKindText"};
    // Adjustment
    fw::StaticText StaticText7{this, "StaticText7"};
    fw::TextField BWAField{this, "BWAField"};
    fw::UpDownArrows BarWidAdjArrows{this, "BarWidAdjArrows"};
    fw::StaticText BWAUnitTab{this, "BWAUnitTab"};
    fw::StaticText StaticText8{this, "StaticText8"};
    fw::TextField DevCompField{this, "DevCompField"};
    fw::UpDownArrows DevCompArrows{this, "DevCompArrows"};
    fw::StaticText DCTab{this, "DCTab"};
    fw::StaticText StaticTextQZ{this, "StaticTextQZ"};
    fw::TextField XtraQZField{this, "XtraQZField"};
    fw::UpDownArrows XtraQZArrows{this, "XtraQZArrows"};
    fw::StaticText QZTab{this, "QZTab"};
    fw::StaticText BBWtext{this, "BBWtext"};
    fw::TextField BearerField{this, "BearerField"};
    fw::UpDownArrows BearerArrows{this, "BearerArrows"};
    fw::StaticText BBTab{this, "BBTab"};
    fw::StaticText RecWidText{this, "RecWidText"};
    fw::CheckBox RecBearerCheck{this, "RecBearerCheck"};
};

class StandInWindowThree : public fw::Window, public fw::SingleInstance<StandInWindowThree> {
public:
    StandInWindowThree();
    fw::TabPanel TabPanel1{this, "TabPanel1"};
    // Font
    fw::PopupMenu FontMenu{this, "FontMenu"};
    fw::PopupMenu FixedMenu{this, "FixedMenu"};
    fw::StaticText FontText{this, "FontText"};
    fw::PopupMenu CodeStyleMenu{this, "CodeStyleMenu"};
    fw::StaticText StyleMenuText{this, "StyleMenuText"};
    fw::CheckBox HideHRCcheck{this, "HideHRCcheck"};
    fw::StaticText HHRText{this, "HHRText"};
    fw::PopupMenu LabelFontMenu{this, "LabelFontMenu"};
    fw::StaticText LabelFontText{this, "LabelFontText"};
    fw::PopupMenu LabelStyleMenu{this, "LabelStyleMenu"};
    fw::StaticText LabelStyleText{this, "LabelStyleText"};
    fw::CheckBox ShowLabelCheck{this, "ShowLabelCheck"};
    fw::StaticText ShowLabelText{this, "ShowLabelText"};
    // SS
    fw::CheckBox StartStopCheck{this, "StartStopCheck"};
    fw::StaticText StartStopText{this, "StartStopText"};
    fw::CheckBox LMICheck{this, "LMICheck"};
    fw::StaticText LMIText{this, "LMIText"};
    fw::CheckBox ShGuardCheck{this, "ShGuardCheck"};
    fw::StaticText ShGuardText{this, "ShGuardText"};
    fw::CheckBox ShAddBarCheck{this, "ShAddBarCheck"};
    fw::StaticText ShAddonText{this, "ShAddonText"};
    fw::PopupMenu BBPopup{this, "BBPopup"};
    fw::StaticText BBText{this, "BBText"};
    fw::CheckBox HGuageCheck{this, "HGuageCheck"};
    fw::StaticText HGText{this, "HGText"};
    fw::PopupMenu LGuagePopup{this, "LGuagePopup"};
    fw::StaticText LeftHGText{this, "LeftHGText"};
    fw::PopupMenu RGuagePopup{this, "RGuagePopup"};
    fw::StaticText RightHGText{this, "RightHGText"};
    fw::CheckBox ShortCCheck{this, "ShortCCheck"};
    fw::StaticText ShortCText{this, "ShortCText"};
    fw::CheckBox MinCheck{this, "MinCheck"};
    fw::StaticText MinText{this, "MinText"};
    // Txt1, Txt2
    fw::PopupMenu TextFontMenu1{this, "TextFontMenu1"};
    fw::PopupMenu TextFontMenu2{this, "TextFontMenu2"};
    fw::PopupMenu ETStylesMenu1{this, "ETStylesMenu1"};
    fw::PopupMenu ETStylesMenu2{this, "ETStylesMenu2"};
    fw::TextField Offset1x{this, "Offset1x"};
    fw::TextField Offset1y{this, "Offset1y"};
    fw::TextField Offset2x{this, "Offset2x"};
    fw::TextField Offset2y{this, "Offset2y"};
    fw::TextField Size1EditField{this, "Size1EditField"};
    fw::TextField Size2EditField{this, "Size2EditField"};
    fw::TextField Text1Field{this, "Text1Field"};
    fw::TextField Text2Field{this, "Text2Field"};
    fw::CheckBox ETCheck{this, "ETCheck"};
    fw::CheckBox ET2Check{this, "ET2Check"};
    fw::RadioButton RadioButton1{this, "RadioButton1"};
    fw::RadioButton RadioButton2{this, "RadioButton2"};
    fw::RadioButton RadioButton3{this, "RadioButton3"};
    fw::RadioButton RadioButton4{this, "RadioButton4"};
    fw::RadioButton RadioButton5{this, "RadioButton5"};
    fw::RadioButton RadioButton7{this, "RadioButton7"};
    fw::RadioButton RadioButton9{this, "RadioButton9"};
    fw::RadioButton RadioButton10{this, "RadioButton10"};
};

class StandInDataimpDrawer : public fw::Window {
public:
    // drawer 1 or 2; the import check box is named by it.
    explicit StandInDataimpDrawer(int drawer);
    fw::PopupMenu CountingMenu{this, "CountingMenu"};
    fw::CheckBox DataImpCheckbox;
    fw::PopupMenu FromMenu{this, "FromMenu"};
    fw::PopupMenu ToMenu{this, "ToMenu"};
};

class StandInDrawer1 : public StandInDataimpDrawer, public fw::SingleInstance<StandInDrawer1> {
public:
    StandInDrawer1() : StandInDataimpDrawer(1) {}
};
class StandInDrawer2 : public StandInDataimpDrawer, public fw::SingleInstance<StandInDrawer2> {
public:
    StandInDrawer2() : StandInDataimpDrawer(2) {}
};

class StandInBCSelWindow : public fw::Window, public fw::SingleInstance<StandInBCSelWindow> {
public:
    StandInBCSelWindow();
    fw::TextArea InfoList{this, "InfoList"};
};

class StandInSetCMYKWindow : public fw::Window, public fw::SingleInstance<StandInSetCMYKWindow> {
public:
    StandInSetCMYKWindow() : fw::Window("SetCMYKWindow", fw::WindowKind::Document) { visibleAtOpen = false; }
};

}  // namespace codeparams
