// The code window's form: the window's properties and every control with its
// place, anchors, texts, starting state and the events it answers. The controls
// are placed in a window of 2800 by 2100 points; their anchors keep them in place
// when start-up gives the window its real size. The framework holds the events
// back while the window is being built, so the starting values run no handler.
#include "ui/CodeWindow.h"

CodeWindow::CodeWindow() : fw::Window("CodeWindow", fw::WindowKind::Document) {
    setTitle("untitled");
    setWidth(2800);
    setHeight(2100);
    minWidth = 380;
    minHeight = 265;
    maxWidth = 2800;
    maxHeight = 2100;
    resizable = false;
    hasCloseBox = true;
    hasMinimizeBox = true;
    hasMaximizeBox = true;
    centreOnFirstShow = true;
    visibleAtOpen = false;  // start-up shows it
    CreateControls();
    ConnectMenus();
}

CodeWindow::~CodeWindow() = default;

void CodeWindow::CreateControls() {
    DataField.setBounds(60, 53, 2646, 22);
    DataField.setTextSize(12);
    DataField.setLocks(true, true, true, false);
    DataField.multiline = false;
    DataField.scrollbarVertical = false;
    DataField.scrollbarHorizontal = false;
    DataField.Open = [this]() { DataField_Open(); };
    DataField.KeyDown = [this](int key) { return DataField_KeyDown(key); };
    DataField.TextChange = [this]() { DataField_TextChange(); };
    DataField.GotFocus = [this]() { DataField_GotFocus(); };
    DataField.LostFocus = [this]() { DataField_LostFocus(); };

    DisclosureTriangle1.setBounds(2, 4, 25, 28);
    DisclosureTriangle1.setHelpTag("Reveals information on current bar code type.");
    DisclosureTriangle1.Action = [this]() { DisclosureTriangle1_Action(); };

    Separator1.setBounds(0, 38, 2799, 4);
    Separator1.setLocks(true, true, true, false);

    DrawButton.setBounds(2718, 54, 69, 22);
    DrawButton.setTextSize(12);
    DrawButton.setCaption("Draw");
    DrawButton.setLocks(false, true, true, false);
    DrawButton.setDefault(true);
    DrawButton.setEnabled(false);
    DrawButton.Action = [this]() { DrawButton_Action(); };

    SaveButton.setBounds(2718, 85, 69, 22);
    SaveButton.setTextSize(12);
    SaveButton.setCaption("Save...");
    SaveButton.setLocks(false, true, true, false);
    SaveButton.setEnabled(false);
    SaveButton.Action = [this]() { SaveButton_Action(); };

    StaticText1.setBounds(30, 2, 2710, 20);
    StaticText1.setTextSize(12);
    StaticText1.setText("Code 39");
    StaticText1.setHelpTag("The current barcode type");
    StaticText1.setLocks(true, true, true, false);

    HyphenateButton.setBounds(2584, 87, 64, 18);
    HyphenateButton.setTextSize(10);
    HyphenateButton.setCaption("Hyphenate");
    HyphenateButton.setLocks(false, true, true, false);
    HyphenateButton.setAcceptFocus(false);
    HyphenateButton.setEnabled(false);
    HyphenateButton.Action = [this]() { HyphenateButton_Action(); };

    CorrectButton.setBounds(2650, 87, 56, 18);
    CorrectButton.setTextSize(10);
    CorrectButton.setCaption("Correct");
    CorrectButton.setLocks(false, true, true, false);
    CorrectButton.setAcceptFocus(false);
    CorrectButton.setEnabled(false);
    CorrectButton.Action = [this]() { CorrectButton_Action(); };

    StaticText2.setBounds(19, 54, 38, 20);
    StaticText2.setTextSize(12);
    StaticText2.setText("Code:");

    Separator2.setBounds(0, 114, 2799, 1);
    Separator2.setLocks(true, true, true, false);
    Separator2.setVisible(false);

    CodeDisplay.setBounds(0, 115, 2785, 1972);
    CodeDisplay.setLocks(true, true, true, true);
    CodeDisplay.Paint = [this](fw::Graphics& g) { CodeDisplay_Paint(g); };
    // On a scaled screen the display is painted at the screen's own pixels.
    CodeDisplay.screenResolution = true;
    // What it shows is told as its description (ui::describePreview).
    CodeDisplay.setAccessibleName("Preview");
    CodeDisplay.PixelRatioChange = [this] { CodeDisplay_PixelRatioChange(); };

    AddonField.setBounds(60, 85, 78, 22);
    AddonField.setTextSize(12);
    AddonField.GotFocus = [this]() { AddonField_GotFocus(); };
    AddonField.TextChange = [this]() { AddonField_TextChange(); };
    AddonField.LostFocus = [this]() { AddonField_LostFocus(); };
    AddonField.KeyDown = [this](int key) { return AddonField_KeyDown(key); };

    AddonText.setBounds(0, 86, 55, 20);
    AddonText.setTextSize(12);
    AddonText.setText("Add-on:");
    AddonText.setAlignment(3);

    Separator3.setBounds(0, 114, 2799, 4);
    Separator3.setLocks(true, true, true, false);

    CheckText.setBounds(2616, 25, 169, 13);
    CheckText.setTextSize(10);
    CheckText.setAlignment(3);
    CheckText.setLocks(false, true, true, false);

    vScrollBar.setBounds(2783, 116, 17, 1969);
    vScrollBar.setLocks(false, true, true, true);
    vScrollBar.setMaximum(0);
    vScrollBar.lineStep = 1;
    vScrollBar.pageStep = 20;
    vScrollBar.liveScroll = false;
    vScrollBar.setAcceptFocus(true);
    vScrollBar.ValueChanged = [this]() { vScrollBar_ValueChanged(); };
    vScrollBar.setAccessibleName("Preview up and down");  // what it scrolls, and which way

    hScrollBar.setBounds(0, 2085, 2785, 16);
    hScrollBar.setLocks(true, false, true, true);
    hScrollBar.setMaximum(0);
    hScrollBar.lineStep = 1;
    hScrollBar.pageStep = 20;
    hScrollBar.liveScroll = false;
    hScrollBar.setAcceptFocus(true);
    hScrollBar.ValueChanged = [this]() { hScrollBar_ValueChanged(); };
    hScrollBar.setAccessibleName("Preview left and right");

    FormatMenu.setBounds(61, 87, 101, 20);
    FormatMenu.setTextSize(11);
    for (const char* row :
         {"Free-form", "URL", "Bookmark", "Telephone", "vCalendar", "vCard", "MeCard", "email", "SMS"})
        FormatMenu.addRow(row);
    FormatMenu.setListIndex(0);
    FormatMenu.Change = [this]() { FormatMenu_Change(); };

    QREditButton.setBounds(173, 87, 53, 20);
    QREditButton.setTextSize(11);
    QREditButton.setCaption("Edit");
    QREditButton.Action = [this]() { QREditButton_Action(); };

    FormatText.setBounds(2, 86, 47, 20);
    FormatText.setTextSize(11);
    FormatText.setText("Format");
    FormatText.setAlignment(3);

    ExtraField.setBounds(20, 44, 2767, 38);
    ExtraField.setTextSize(10);
    ExtraField.setHelpTag("Information on the current barcode type");
    ExtraField.setLocks(true, true, true, false);
    ExtraField.setReadOnly(true);
    ExtraField.multiline = true;
    ExtraField.scrollbarVertical = true;
    ExtraField.scrollbarHorizontal = false;
    ExtraField.styled = false;
    ExtraField.setVisible(false);
    ExtraField.GotFocus = [this]() { ExtraField_GotFocus(); };
    ExtraField.LostFocus = [this]() { ExtraField_LostFocus(); };

    CouponButton.setBounds(60, 87, 109, 20);
    CouponButton.setTextSize(10);
    CouponButton.setCaption("Coupon Editor");
    CouponButton.Open = [this]() { CouponButton_Open(); };
    CouponButton.Action = [this]() { CouponButton_Action(); };

    FNC1Button.setBounds(60, 85, 84, 22);
    FNC1Button.setTextSize(10);
    FNC1Button.setCaption("Insert FNC1");
    FNC1Button.Action = [this]() { FNC1Button_Action(); };
}
