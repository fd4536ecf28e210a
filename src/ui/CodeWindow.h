#pragma once
// The code window: the program's one document window. The data row (data field and
// Draw button), the code-type dependent second row (add-on field, QR payload
// format, coupon editor, FNC1 and hyphenate buttons), the information pane that
// the triangle opens, and the display in which the symbol preview is painted.

#include <cstdint>
#include <string>

#include "framework/control.h"
#include "framework/window.h"
#include "ui/DSUClass.h"
#include "resources/SmallClasses.h"

namespace fw {
class Graphics;
}

namespace ui {
// Closes of the code window a script is making: the program keeps running
// without its window (a close by the user of the last one ends the program).
inline int64_t theScriptedCloses = 0;
struct ScriptedClose {
    ScriptedClose() { ++theScriptedCloses; }
    ~ScriptedClose() { --theScriptedCloses; }
    ScriptedClose(const ScriptedClose&) = delete;
    ScriptedClose& operator=(const ScriptedClose&) = delete;
};
}  // namespace ui

class CodeWindow : public fw::Window, public fw::SingleInstance<CodeWindow> {
public:
    CodeWindow();
    ~CodeWindow() override;

    // ---- controls, in creation order (which is also the focus order)
    DSUClass DataField{this, "DataField"};
    fw::DisclosureTriangle DisclosureTriangle1{this, "DisclosureTriangle1"};
    fw::Separator Separator1{this, "Separator1"};
    fw::PushButton DrawButton{this, "DrawButton"};
    fw::PushButton SaveButton{this, "SaveButton"};
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::BevelButton HyphenateButton{this, "HyphenateButton"};
    fw::BevelButton CorrectButton{this, "CorrectButton"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::Separator Separator2{this, "Separator2"};
    fw::Canvas CodeDisplay{this, "CodeDisplay"};
    fw::TextField AddonField{this, "AddonField"};
    fw::StaticText AddonText{this, "AddonText"};
    fw::Separator Separator3{this, "Separator3"};
    fw::StaticText CheckText{this, "CheckText"};
    fw::ScrollBar vScrollBar{this, "vScrollBar"};
    fw::ScrollBar hScrollBar{this, "hScrollBar"};
    fw::PopupMenu FormatMenu{this, "FormatMenu"};
    fw::PushButton QREditButton{this, "QREditButton"};
    fw::StaticText FormatText{this, "FormatText"};
    fw::TextArea ExtraField{this, "ExtraField"};
    fw::PushButton CouponButton{this, "CouponButton"};
    fw::PushButton FNC1Button{this, "FNC1Button"};

    // Delays quitting on a scripted quit; not a control.
    QuitThread QuitBatchThread;

    // The information triangle's value as its handler last stored it; the QR
    // drawing takes the room left for the symbol from it.
    bool winTri = false;
    // The last key in the data field was Backspace: the redraw it asks for keeps
    // the drawing of a family that keeps it then (ui::redrawDisplay).
    bool GlobalDelKeyPressed = false;

    // ---- control events
    void DataField_Open();
    bool DataField_KeyDown(int key);
    void DataField_TextChange();
    void DataField_GotFocus();
    void DataField_LostFocus();
    void DisclosureTriangle1_Action();
    void DrawButton_Action();
    void SaveButton_Action();
    // Draws the data now entered if it is not drawn yet; true when the symbol
    // drawn is the one to save.
    bool DrawForSave();
    void HyphenateButton_Action();
    void CorrectButton_Action();
    void CodeDisplay_Paint(fw::Graphics& g);
    // The screen the display is on has another density: its picture is made
    // again at it and the symbol drawn into it.
    void CodeDisplay_PixelRatioChange();
    // The display's picture (Drawing::miniPict), width x height at the pixel
    // ratio of the screen the display is shown on: the symbol, its text and the
    // dimension marks are drawn into it as sharp as the screen shows them.
    void MakeDisplayPicture(int64_t width, int64_t height);
    void AddonField_GotFocus();
    void AddonField_TextChange();
    void AddonField_LostFocus();
    bool AddonField_KeyDown(int key);
    void vScrollBar_ValueChanged();
    void hScrollBar_ValueChanged();
    void FormatMenu_Change();
    void QREditButton_Action();
    // Fills the Intelligent Mail field editor from the data field, by the fixed
    // positions of the data string.
    bool IMRepopulate();
    void ExtraField_GotFocus();
    void ExtraField_LostFocus();
    void CouponButton_Open();
    void CouponButton_Action();
    void FNC1Button_Action();

    // ---- the information pane: 72 points more window with the pane open
    void OpenInfo();
    void CloseInfo();

    // The one place that decides whether Draw may be pressed (the length rules of
    // the code type and its add-on, the fixed length, ITF-Variable, Intelligent
    // Mail and the Code 128 keyboard's data); each run takes Save away until the
    // next symbol is painted.
    void IsItOKToEnableDrawButton();

    // The status line under the data says how the check digit is handled, in its
    // colour; a code type whose code-table row offers no check digit to choose
    // (QR Code, Data Matrix, Code 128, the postal codes ...) leaves it empty.
    void ShowCheckStatus(const fw::Color& colour, const std::string& text);

    // The FNC1 checks of the verification, on the data field's text: two FNC1
    // fewer than three characters apart; an FNC1 among the first three characters.
    bool FNC1Check();
    bool EANFNCcheck();

    // ---- the Settings menu while the code window is in front
    bool _DimensionsMenuItem_Action();
    bool _DataMenuItem_Action();
    bool _AdjustmentMenuItem_Action();
    bool _FontMenuItem_Action();
    bool _ColorMenuItem_Action();
    bool _SymbologySpecificMenuItem_Action();
    bool _SettingsExtraText1_Action();
    bool _SettingsExtraText2_Action();

    // The Windows Latin-1 byte of a code point the data field takes for Data
    // Matrix, 0 for one it refuses.
    static int64_t WLconverter(int64_t codePoint);

    // ---- window events
    void Event_Open() override;
    void Event_Close() override;
    void Event_Moved() override;
    void Event_Resized() override;
    void Event_EnableMenuItems() override;
    bool Event_MouseDown(int x, int y) override;
    // Escape in the window of a "Code 128 Subset A" document takes the keys
    // to its keyboard, where its data is typed.
    bool Event_KeyDown(int key) override;
    // The first paint after a code-type load shows the display canvas again.
    void Event_Paint();
    // Closing with unsaved changes asks first; Cancel (or a save that did not
    // happen) keeps the window. A quit that has already been answered closes at once.
    bool Event_CancelClose(bool appQuitting) override;

private:
    void CreateControls();
    // The Settings items the window answers while it is in front.
    void ConnectMenus();
    // Every control that sits below the information pane moves with it.
    void ShiftBelowPane(int dy);
};
