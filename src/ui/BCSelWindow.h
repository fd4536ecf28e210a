#pragma once
// BCSelWindow ("Barcode Selector"): the code-type selection window. Each family's
// button lists that family's variants of the code table; a click in the list shows
// a variant's information text and makes it the pending choice; OK or a double
// click makes it the document's code type, Cancel (or the close box) drops it.
// Between uses the window is hidden, not destroyed.

#include <cstdint>
#include <string>

#include "framework/control.h"
#include "framework/window.h"

class BCSelWindow : public fw::Window, public fw::SingleInstance<BCSelWindow> {
public:
    BCSelWindow();

    // ---- controls, in creation order
    fw::GroupBox GroupBox2{this, "GroupBox2"};
    fw::BevelButton Choose39Button{this, "Choose39Button"};
    fw::BevelButton Choose128Button{this, "Choose128Button"};
    fw::BevelButton ChooseCBButton{this, "ChooseCBButton"};
    fw::BevelButton ChooseITFButton{this, "ChooseITFButton"};
    fw::BevelButton ChoosePNButton{this, "ChoosePNButton"};
    fw::BevelButton ChooseEANButton{this, "ChooseEANButton"};
    fw::BevelButton ChooseUPCButton{this, "ChooseUPCButton"};
    fw::BevelButton ChooseISBNButton{this, "ChooseISBNButton"};
    fw::BevelButton ChooseISSNButton{this, "ChooseISSNButton"};
    fw::BevelButton ChooseRMButton{this, "ChooseRMButton"};
    fw::BevelButton ChooseQRButton{this, "ChooseQRButton"};
    fw::BevelButton ChooseDatabarButton{this, "ChooseDatabarButton"};
    fw::BevelButton ChooseDMButton{this, "ChooseDMButton"};
    fw::PushButton ChooseOKButton{this, "ChooseOKButton"};
    fw::PushButton ChooseCancelButton{this, "ChooseCancelButton"};
    fw::GroupBox GroupBox1{this, "GroupBox1"};
    fw::TextArea InfoList{this, "InfoList"};
    fw::Canvas Canvas1{this, "Canvas1"};
    fw::ListBox CodeTypeList{this, "CodeTypeList"};
    fw::StaticText StaticTextGTIN{this, "StaticTextGTIN"};
    fw::PushButton FontDLbutton{this, "FontDLbutton"};

    // 1 while a clicked row is the pending choice, else 0.
    int64_t ListClicked = 0;
    // Where the keys were when the window was opened for a choice: Cancel (and
    // Escape and the close box) gives them back there.
    fw::KeysPlace openedFrom;
    // Shown for a choice, noting where the keys were before it opened (not
    // again while it is up: the window itself has them then).
    void ShowForChoice(const fw::KeysPlace& from);

    // The family button of a family number, null for a number no family has.
    fw::BevelButton* FamilyButton(int64_t family);
    // A family button pressed: the family's variants listed, its GTIN hint shown
    // (MouseDown); the first variant selected with its information text (Action).
    bool FamilyButton_MouseDown(int64_t family);
    void FamilyButton_Action(int64_t family);

    void ChooseOKButton_Action();
    void ChooseCancelButton_Action();
    void CodeTypeList_DoubleClick();
    bool CodeTypeList_CellClick(int64_t row, int64_t column, int64_t x, int64_t y);
    void FontDLbutton_Action();

    // The design values no code-table row sets, back to a new document's.
    bool ResetBeforeNew();
    // The GTIN hint of a family number ("1" ...); "" for any other text.
    static std::string SetGTINText(const std::string& family);

    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
    // The window opens on its list of variants, where the choice is made.
    fw::Control* openingStop() override;
    // The family buttons take no keys: in the list the arrows go on past a
    // family's last row into the next family (Down) and before its first
    // into the one before (Up); Right and Left go to the next family and the
    // one before; the buttons' order.
    bool Event_KeyDown(int key) override;

    // The family whose variants the list shows (0 before the first listing).
    int64_t FamilyShown = 0;

private:
    void CreateControls();
    // The code-type choice shared by OK and the double click.
    void ConfirmChoice(bool verifyAgain);
};

namespace Module1 {
// Prepares the shown selection window for the current code type: its family
// button pressed, the family's variants listed with the current one selected, its
// information text and the family's GTIN hint shown.
void SelectCodeTypeInBCSelWindow();
// Whether the Code 128 Subset A glyph face "Quellby" is installed.
bool IsQuellbyPresent();
}  // namespace Module1

namespace codetype {
// The address of the glyph-face archive the Download button opens.
inline constexpr const char* kFontDownloadURL = "https://www.vrx-barcodes.example/fonts/VRXFonts.zip";
// The notice shown in place of the GTIN hint while "Code 128 Subset A" is withheld.
std::string FontNotice();
// The listing rule: the code-table rows (1-based) of family `family` offered in
// the list, in table order. "Code 128 Subset A" is left out of family 7 while the
// glyph face is missing (`withheld` tells whether a row was).
std::vector<int64_t> ListedRows(int64_t family, bool fontPresent, bool* withheld = nullptr);
// The information text of a variant name: field 3 of the last row of that name
// in the family shown (any family when the family has none), vertical tabs as
// line breaks; `found` false when no row carries the name.
std::string InfoTextFor(const std::string& name, int64_t family, bool* found = nullptr);
}  // namespace codetype
