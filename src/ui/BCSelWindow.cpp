// The code-type selection window's form: a button of each family in their
// group box, OK and Cancel, the information pane, the icon, the variant list, the
// GTIN hint and the font Download button.
#include "ui/BCSelWindow.h"

#include "framework/core.h"
#include "resources/Pictures.h"
#include "state/Families.h"

namespace {

struct FamilyButtonForm {
    fw::BevelButton BCSelWindow::*button;
    int64_t family;
    const char* caption;
    const char* tooltip;
    int left, top, width;
};

// In creation order; the tooltips keep their two spaces before "barcode". The
// last row holds Data Matrix alone, at both columns' width: a fourteenth family
// takes its right half (both 86 wide, at 19 and 111), a fifteenth needs the
// group box taller and the window with it.
const FamilyButtonForm kFamilyButtons[] = {
    {&BCSelWindow::Choose39Button, family::Code39, "Code 39", "Show only Code 39  barcode options", 19, 203, 86},
    {&BCSelWindow::Choose128Button, family::Code128, "Code 128", "Show only Code 128 and EAN/UCC128 barcode options",
     19, 229, 86},
    {&BCSelWindow::ChooseCBButton, family::Codabar, "Codabar", "Show only Codabar  barcode options", 19, 255, 86},
    {&BCSelWindow::ChooseITFButton, family::ITF, "ITF", "Show only ITF  barcode options", 19, 281, 86},
    {&BCSelWindow::ChoosePNButton, family::IntelligentMail, "Intelligent Mail",
     "Show only Intelligent Mail  barcode options", 19, 307, 86},
    {&BCSelWindow::ChooseEANButton, family::EAN, "EAN", "Show only EAN  barcode options", 111, 203, 86},
    {&BCSelWindow::ChooseUPCButton, family::UPC, "UPC", "Show only UPC  barcode options", 111, 229, 86},
    {&BCSelWindow::ChooseISBNButton, family::ISBN, "ISBN", "Show only ISBN  barcode options", 111, 255, 86},
    {&BCSelWindow::ChooseISSNButton, family::ISSN, "ISSN", "Show only ISSN  barcode options", 111, 281, 86},
    {&BCSelWindow::ChooseRMButton, family::FourState, "Royal Mail", "Show only Royal Mail / 4-State  barcode options",
     111, 307, 86},
    {&BCSelWindow::ChooseQRButton, family::QRCode, "QR Codes", "", 19, 331, 86},
    {&BCSelWindow::ChooseDatabarButton, family::DataBar, "GS1-Databar", "", 111, 331, 86},
    {&BCSelWindow::ChooseDMButton, family::DataMatrix, "Datamatrix", "", 19, 356, 178},
};
// A family without a button could never be chosen.
static_assert(std::size(kFamilyButtons) == family::kCount, "every family has its button");

}  // namespace

BCSelWindow::BCSelWindow() : fw::Window("BCSelWindow", fw::WindowKind::MovableModal) {
    setTitle("Barcode Selector");
    setWidth(460);
    setHeight(493);
    minWidth = maxWidth = 460;
    minHeight = 443;
    maxHeight = 493;
    resizable = true;
    hasCloseBox = true;
    hasMinimizeBox = false;
    hasMaximizeBox = false;
    // The callers show it when a choice is asked for; a code-type load that builds
    // it (to hide it) must not flash it on screen.
    visibleAtOpen = false;
    CreateControls();
}

void BCSelWindow::CreateControls() {
    // "moves with the bottom edge": locked to the bottom instead of the top.
    auto followBottom = [](fw::Control& c) { c.setLocks(true, false, false, true); };
    auto stretchDown = [](fw::Control& c) { c.setLocks(true, true, false, true); };

    GroupBox2.setBounds(11, 181, 192, 200);
    GroupBox2.setCaption("Symbologies");
    GroupBox2.setTextSize(10);
    followBottom(GroupBox2);

    for (const auto& f : kFamilyButtons) {
        fw::BevelButton& b = this->*(f.button);
        b.setParent(&GroupBox2);
        b.setBounds(f.left, f.top, f.width, 18);
        followBottom(b);
        b.setCaption(f.caption);
        b.setHelpTag(f.tooltip);
        b.setTextSize(10);
        b.setAcceptFocus(false);
        b.buttonType = 0;  // the handlers set the pressed look
        const int64_t family = f.family;
        b.MouseDown = [this, family](int, int) { return FamilyButton_MouseDown(family); };
        b.Action = [this, family] { FamilyButton_Action(family); };
    }

    ChooseOKButton.setBounds(371, 24, 69, 22);
    ChooseOKButton.setCaption("OK");
    ChooseOKButton.setTextSize(12);
    ChooseOKButton.setDefault(true);
    ChooseOKButton.Action = [this] { ChooseOKButton_Action(); };

    ChooseCancelButton.setBounds(209, 24, 69, 22);
    ChooseCancelButton.setCaption("Cancel");
    ChooseCancelButton.setTextSize(12);
    ChooseCancelButton.setCancel(true);
    ChooseCancelButton.Action = [this] { ChooseCancelButton_Action(); };

    GroupBox1.setBounds(11, 386, 438, 96);
    GroupBox1.setCaption("i ");
    GroupBox1.setTextFont("Times");
    GroupBox1.setTextSize(12);
    GroupBox1.setBold(true);
    GroupBox1.setItalic(true);
    followBottom(GroupBox1);

    InfoList.setParent(&GroupBox1);
    InfoList.setBounds(19, 408, 421, 64);
    followBottom(InfoList);
    InfoList.setTextSize(10);
    InfoList.multiline = true;
    InfoList.styled = false;
    InfoList.scrollbarVertical = true;
    InfoList.scrollbarHorizontal = false;
    InfoList.setReadOnly(true);
    InfoList.setAlignment(1);
    InfoList.setHelpTag("Information on the currently selected barcode type");

    Canvas1.setBounds(52, 11, 64, 64);
    Canvas1.setAcceptFocus(false);
    Canvas1.setBackdrop(res::_x_VRX41::VRX41());

    CodeTypeList.setBounds(209, 66, 231, 315);
    CodeTypeList.setAccessibleName("Code types");
    stretchDown(CodeTypeList);
    CodeTypeList.setTextSize(10);
    CodeTypeList.setColumnCount(1);
    CodeTypeList.hasHeading = false;
    CodeTypeList.setAcceptFocus(true);
    // The family buttons take no focus, so the keys reach the variants only
    // here: a row moved to with the arrows is chosen as a click chooses it
    // (its information text shown, the row OK or Return takes).
    CodeTypeList.keysClick = true;
    CodeTypeList.DoubleClick = [this] { CodeTypeList_DoubleClick(); };
    CodeTypeList.CellClick = [this](int64_t row, int column, int x, int y) {
        return CodeTypeList_CellClick(row, column, x, y);
    };

    StaticTextGTIN.setBounds(19, 87, 178, 82);
    stretchDown(StaticTextGTIN);
    StaticTextGTIN.setTextSize(10);
    StaticTextGTIN.setBold(true);
    StaticTextGTIN.multiline = true;
    StaticTextGTIN.setAlignment(1);

    // Its top stays and it keeps its height: a shorter window lets the family group
    // move up over the gap below the GTIN hint.
    FontDLbutton.setBounds(111, 169, 86, 18);
    FontDLbutton.setCaption("Download");
    FontDLbutton.setTextSize(10);
    FontDLbutton.Action = [this] { FontDLbutton_Action(); };
}

fw::BevelButton* BCSelWindow::FamilyButton(int64_t family) {
    for (const auto& f : kFamilyButtons)
        if (f.family == family) return &(this->*(f.button));
    return nullptr;
}

bool BCSelWindow::Event_KeyDown(int key) {
    return fw::guard<bool>(
        "BCSelWindow", "KeyDown",
        [&] {
        using namespace fw::keys;
        if (focus() != &CodeTypeList || (key != Up && key != Down && key != Left && key != Right)) return false;
        const int64_t row = CodeTypeList.listIndex(), rows = CodeTypeList.rowCount();
        const bool forward = key == Down || key == Right;
        // Up and Down move within the family while it has rows that way.
        if (key == Down && row + 1 < rows) return false;
        if (key == Up && row > 0) return false;
        size_t at = std::size(kFamilyButtons);
        for (size_t i = 0; i < std::size(kFamilyButtons); ++i)
            if (kFamilyButtons[i].family == FamilyShown) at = i;
        // Each family in the buttons' order; the first and the last go no further.
        for (size_t i = at;;) {
            if (at == std::size(kFamilyButtons)) {
                i = 0;
            } else if (forward ? i + 1 >= std::size(kFamilyButtons) : i == 0) {
                return true;
            } else {
                i = forward ? i + 1 : i - 1;
            }
            const int64_t family = kFamilyButtons[i].family;
            at = i;
            // As a press of the family's button: listed, its first row chosen.
            FamilyButton_MouseDown(family);
            FamilyButton_Action(family);
            if (CodeTypeList.rowCount() == 0) continue;  // a family with nothing to offer is passed over
            if (key == Up) CodeTypeList.keyMove(CodeTypeList.rowCount() - 1);
            return true;
        }
        },
        false);
}

void BCSelWindow::Event_Open() {
    fw::guard("BCSelWindow", "Open", [this] {
        ChooseCancelButton.setLeft(209);
        ChooseOKButton.setLeft(371);
        Canvas1.setBackdrop(res::_x_VRX41::VRX41());
    });
}
