#pragma once
// The settings palette: dimensions, data and adjustment of the current symbol on
// the tabs "Dimensions", "Data" and "Adjustment". Its controls are part of the
// document's settings: the engine, the text palette, scripting and the settings
// snapshot read and set them by name, so every control keeps its name exactly.
//
// Closing the palette only hides it; it is destroyed when the program quits.

#include <cstdint>
#include <string>

#include "framework/control.h"
#include "framework/window.h"

class WindowTwo : public fw::Window, public fw::SingleInstance<WindowTwo> {
public:
    WindowTwo();
    ~WindowTwo() override;

    // ---- controls, in creation order (which is also the focus order of each tab)
    fw::TabPanel TabPanel1{this, "TabPanel1"};
    fw::PopupMenu MagMenu{this, "MagMenu"};
    fw::TextField MagField{this, "MagField"};
    fw::UpDownArrows MagArrows{this, "MagArrows"};
    fw::TextField WNField{this, "WNField"};
    fw::UpDownArrows RatioArrows{this, "RatioArrows"};
    fw::StaticText WNText{this, "WNText"};
    fw::StaticText RecHeightText{this, "RecHeightText"};
    fw::CheckBox RecHeightCheck{this, "RecHeightCheck"};
    fw::PopupMenu HeightMenu{this, "HeightMenu"};
    fw::TextField HeightField{this, "HeightField"};
    fw::UpDownArrows HeightArrows{this, "HeightArrows"};
    fw::StaticText StaticText11{this, "StaticText11"};
    fw::PopupMenu MeasUnits{this, "MeasUnits"};
    fw::StaticText VerifyText{this, "VerifyText"};
    fw::StaticText DataKindText{this, "DataKindText"};
    fw::PopupMenu DataKindPopup{this, "DataKindPopup"};
    fw::CheckBox FixedLengthCheckBox{this, "FixedLengthCheckBox"};
    fw::StaticText FixedLengthStaticText{this, "FixedLengthStaticText"};
    fw::TextField FixedLengthField{this, "FixedLengthField"};
    fw::StaticText CharStaticText{this, "CharStaticText"};
    fw::UpDownArrows FixedLengthArrows{this, "FixedLengthArrows"};
    fw::UpDownArrows BarWidAdjArrows{this, "BarWidAdjArrows"};
    fw::StaticText StaticText7{this, "StaticText7"};
    fw::UpDownArrows DevCompArrows{this, "DevCompArrows"};
    fw::StaticText StaticText8{this, "StaticText8"};
    fw::StaticText BWAUnitTab{this, "BWAUnitTab"};
    fw::StaticText DCTab{this, "DCTab"};
    fw::StaticText CheckAlgorithmStaticText{this, "CheckAlgorithmStaticText"};
    fw::PopupMenu AlogorithmPopup{this, "AlogorithmPopup"};
    fw::StaticText MagOrNBStaticText{this, "MagOrNBStaticText"};
    fw::PopupMenu VerifyMenu{this, "VerifyMenu"};
    fw::StaticText HeightStatic{this, "HeightStatic"};
    fw::UpDownArrows XtraQZArrows{this, "XtraQZArrows"};
    fw::TextField XtraQZField{this, "XtraQZField"};
    fw::StaticText StaticTextQZ{this, "StaticTextQZ"};
    fw::StaticText QZTab{this, "QZTab"};
    fw::StaticText BBWtext{this, "BBWtext"};
    fw::TextField BearerField{this, "BearerField"};
    fw::UpDownArrows BearerArrows{this, "BearerArrows"};
    fw::TextField BWAField{this, "BWAField"};
    fw::TextField DevCompField{this, "DevCompField"};
    fw::StaticText BBTab{this, "BBTab"};
    fw::StaticText RecWidText{this, "RecWidText"};
    fw::CheckBox RecBearerCheck{this, "RecBearerCheck"};
    fw::StaticText QtySizeText{this, "QtySizeText"};
    fw::PopupMenu QtySizeMenu{this, "QtySizeMenu"};
    fw::StaticText QRversionTitle{this, "QRversionTitle"};
    fw::StaticText QRversionValue{this, "QRversionValue"};
    fw::TextField DBExpSkdRowsField{this, "DBExpSkdRowsField"};
    fw::UpDownArrows DBExpSkdArrows{this, "DBExpSkdArrows"};
    fw::StaticText rowsdiag{this, "rowsdiag"};
    fw::PopupMenu DMSizeMenu{this, "DMSizeMenu"};
    fw::PopupMenu DMShapeMenu{this, "DMShapeMenu"};

    // ---- control events
    bool MagMenu_MouseDown(int x, int y);
    void MagMenu_Change();
    void MagField_GotFocus();
    void MagField_LostFocus();
    bool MagField_KeyDown(int key);
    void MagField_TextChange();
    void MagArrows_Up();
    void MagArrows_Down();
    void MagArrows_MouseExit();
    fw::UpDownArrows::Range MagArrows_Limits();
    void WNField_GotFocus();
    void WNField_LostFocus();
    bool WNField_KeyDown(int key);
    void WNField_TextChange();
    void RatioArrows_Up();
    void RatioArrows_Down();
    void RatioArrows_MouseExit();
    fw::UpDownArrows::Range RatioArrows_Limits();
    void RecHeightCheck_Action();
    void HeightMenu_Change();
    void HeightField_GotFocus();
    void HeightField_LostFocus();
    bool HeightField_KeyDown(int key);
    void HeightField_TextChange();
    void HeightArrows_Up();
    void HeightArrows_Down();
    fw::UpDownArrows::Range HeightArrows_Limits();
    bool StaticText11_MouseDown(int x, int y);
    void MeasUnits_Change();
    void DataKindPopup_Change();
    void FixedLengthCheckBox_Action();
    void FixedLengthField_GotFocus();
    void FixedLengthField_LostFocus();
    void FixedLengthField_TextChange();
    void FixedLengthArrows_Up();
    void FixedLengthArrows_Down();
    fw::UpDownArrows::Range FixedLengthArrows_Limits();
    void BarWidAdjArrows_Up();
    void BarWidAdjArrows_Down();
    fw::UpDownArrows::Range BarWidAdjArrows_Limits();
    void DevCompArrows_Up();
    void DevCompArrows_Down();
    fw::UpDownArrows::Range DevCompArrows_Limits();
    void AlogorithmPopup_Change();
    void VerifyMenu_Change();
    // The code window's line on the check digit, as the verify menu is set;
    // returns the check-digit type that setting means.
    int64_t ShowCheckDigitSetting();
    void XtraQZArrows_Up();
    void XtraQZArrows_Down();
    fw::UpDownArrows::Range XtraQZArrows_Limits();
    void XtraQZField_GotFocus();
    void XtraQZField_LostFocus();
    bool XtraQZField_KeyDown(int key);
    void XtraQZField_TextChange();
    void BearerField_GotFocus();
    void BearerField_LostFocus();
    bool BearerField_KeyDown(int key);
    void BearerField_TextChange();
    void BearerArrows_Up();
    void BearerArrows_Down();
    fw::UpDownArrows::Range BearerArrows_Limits();
    void BWAField_GotFocus();
    void BWAField_LostFocus();
    bool BWAField_KeyDown(int key);
    void BWAField_TextChange();
    void DevCompField_GotFocus();
    void DevCompField_LostFocus();
    bool DevCompField_KeyDown(int key);
    void DevCompField_TextChange();
    void RecBearerCheck_Action();
    void QtySizeMenu_Change();
    void DBExpSkdRowsField_GotFocus();
    bool DBExpSkdRowsField_KeyDown(int key);
    void DBExpSkdRowsField_TextChange();
    void DBExpSkdArrows_Up();
    void DBExpSkdArrows_Down();
    fw::UpDownArrows::Range DBExpSkdArrows_Limits();
    bool rowsdiag_MouseDown(int x, int y);
    void DMSizeMenu_Change();
    void DMShapeMenu_Change();

    bool RecHeightCheck_MouseDown(int x, int y);
    bool HeightMenu_MouseDown(int x, int y);
    void HeightArrows_MouseExit();
    bool MeasUnits_MouseDown(int x, int y);
    void StaticText11_MouseUp(int x, int y);
    void rowsdiag_MouseUp(int x, int y);
    void DBExpSkdRowsField_LostFocus();
    // ---- presses and mouse exits of the Data and Adjustment tabs (undo bookkeeping)
    bool DataKindPopup_MouseDown(int x, int y);
    bool FixedLengthCheckBox_MouseDown(int x, int y);
    void FixedLengthArrows_MouseExit();
    bool AlogorithmPopup_MouseDown(int x, int y);
    bool VerifyMenu_MouseDown(int x, int y);
    void BarWidAdjArrows_MouseExit();
    void DevCompArrows_MouseExit();
    void DevCompField_MouseExit();
    void XtraQZArrows_MouseExit();
    void XtraQZField_MouseExit();
    void BearerField_MouseExit();
    void BearerArrows_MouseExit();
    bool RecBearerCheck_MouseDown(int x, int y);

    // ---- routines of the Dimensions tab
    // Rows of segments that the current DataBar variant stacks: 20 for the
    // expanded stacked kinds, 2 for the stacked kinds, 1 for the other DataBar
    // kinds, 0 for any other code type.
    int64_t DBRowChecker();

    // The row refit of the stacked DataBar Expanded kinds: fits the rows to the
    // code text and the segments per row. The shrinking form lowers the segments
    // per row until the symbol has two rows; the checking form puts the field's
    // last accepted text back instead. True when it ran to its end (rows and
    // heights set); *message takes the profile's report when the text fails it.
    enum class RefitForm { Shrinking, Checking };
    // A caller that has checked the profile already passes `profileChecked`.
    bool DBRowRefit(RefitForm form, const std::string& text, std::string* message = nullptr,
                    bool profileChecked = false);
    // Its first step: "" for GS1 data that a DataBar Expanded symbol holds, else
    // the report line ("error", TAB, space, message).
    std::string RefitProfile(const std::string& text);
    // Its second: the segments of the code window's data as DataBar Expanded (the
    // shrinking form takes the second encoding of a 5-segment symbol).
    int64_t RefitSegments(RefitForm form);

    // The segments-per-row field's last accepted text, and whether its change
    // handling has drawn since the last key typed into it.
    std::string oldSegsText;
    bool DBESDrawnYet = false;

    // The Data Matrix size menu cut down to the square and the rectangle of a
    // capacity that both share (5 or 22 data codewords), and back to the full list
    // with `row` selected.
    bool LimitDMSizeMenu(int64_t capacity, const std::string& shape);
    bool RevertDMSizeMenu(int64_t row);

    // ---- window events
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    bool Event_KeyDown(int key) override;
    void Event_Close() override;

private:
    void CreateControls();
    // The Dimensions tab's events beyond the form's (focus, mouse).
    void ConnectDimensionEvents();
};

namespace Module1 {
// The one settings palette, built on first use.
inline WindowTwo& Window2() { return WindowTwo::instance(); }
}  // namespace Module1
