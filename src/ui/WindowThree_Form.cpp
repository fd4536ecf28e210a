// The text palette's form: the window's properties and every control of its five
// tabs with its place, texts, starting state and the events it answers. The
// framework holds the events back while the window is being built, so the
// starting values set here run no handler.
#include "ui/WindowThree.h"

#include <initializer_list>

#include "resources/Pictures.h"
#include "state/SettingsModule.h"

WindowThree::WindowThree() : fw::Window("WindowThree", fw::WindowKind::Document) {
    setTitle("");
    setAccessibleName("Text palette");
    setWidth(270);
    setHeight(180);
    resizable = false;
    hasCloseBox = true;
    hasMinimizeBox = false;
    hasMaximizeBox = false;
    centreOnFirstShow = false;  // the system staggers it; start-up then places it
    floatsOver = "CodeWindow";  // the code window never covers its palettes
    standsBelow = "WindowTwo";
    visibleAtOpen = true;
    CreateControls();
    SettingsModule::Window3Exists = true;
}

WindowThree::~WindowThree() = default;

void WindowThree::CreateControls() {
    TabPanel1.setBounds(0, 0, 270, 180);
    TabPanel1.setTextSize(11);
    TabPanel1.addTab("Font");
    TabPanel1.addTab("Color");
    TabPanel1.addTab("SS");
    TabPanel1.addTab("Txt1");
    TabPanel1.addTab("Txt2");
    TabPanel1.Change = [this]() { TabPanel1_Change(); };
    TabPanel1.MouseDown = [this](int x, int y) { return TabPanel1_MouseDown(x, y); };

    StaticText17.setBounds(10, 32, 30, 18);
    StaticText17.setParent(&TabPanel1, 1);
    StaticText17.setTextSize(11);
    StaticText17.setText("Bars");

    StaticText18.setBounds(76, 32, 71, 18);
    StaticText18.setParent(&TabPanel1, 1);
    StaticText18.setTextSize(11);
    StaticText18.setText("Background");
    StaticText18.setAlignment(3);

    OPStaticText.setBounds(35, 148, 59, 19);
    OPStaticText.setParent(&TabPanel1, 1);
    OPStaticText.setTextSize(11);
    OPStaticText.setText("Overprint");
    OPStaticText.MouseDown = [this](int x, int y) { return OPStaticText_MouseDown(x, y); };

    OPrintCheck.setBounds(12, 149, 17, 19);
    OPrintCheck.setParent(&TabPanel1, 1);
    OPrintCheck.setTextSize(12);
    OPrintCheck.setHelpTag("Background color printed behind bars");
    OPrintCheck.Action = [this]() { OPrintCheck_Action(); };
    OPrintCheck.MouseDown = [this](int x, int y) { return OPrintCheck_MouseDown(x, y); };

    GripStaticText.setBounds(125, 148, 47, 19);
    GripStaticText.setParent(&TabPanel1, 1);
    GripStaticText.setTextSize(11);
    GripStaticText.setText("Grip");

    StartStopCheck.setBounds(105, 29, 17, 19);
    StartStopCheck.setParent(&TabPanel1, 2);
    StartStopCheck.setTextSize(12);
    StartStopCheck.setHelpTag("Show (non-data) start and stop characters");
    StartStopCheck.Action = [this]() { StartStopCheck_Action(); };
    StartStopCheck.MouseDown = [this](int x, int y) { return StartStopCheck_MouseDown(x, y); };

    StartStopText.setBounds(4, 30, 96, 18);
    StartStopText.setParent(&TabPanel1, 2);
    StartStopText.setTextSize(11);
    StartStopText.setText("Show Start/Stop");
    StartStopText.setAlignment(3);

    MinText.setBounds(129, 30, 95, 18);
    MinText.setParent(&TabPanel1, 2);
    MinText.setTextSize(11);
    MinText.setText("Minimize Length");
    MinText.setAlignment(3);

    MinCheck.setBounds(230, 29, 17, 19);
    MinCheck.setParent(&TabPanel1, 2);
    MinCheck.setTextSize(12);
    MinCheck.setHelpTag("Optimizes characters for shortest code");
    MinCheck.Action = [this]() { MinCheck_Action(); };
    MinCheck.MouseDown = [this](int x, int y) { return MinCheck_MouseDown(x, y); };

    LMICheck.setBounds(230, 89, 17, 19);
    LMICheck.setParent(&TabPanel1, 2);
    LMICheck.setTextSize(12);
    LMICheck.setHelpTag("Protects the Quiet Zone");
    LMICheck.Action = [this]() { LMICheck_Action(); };
    LMICheck.MouseDown = [this](int x, int y) { return LMICheck_MouseDown(x, y); };

    LMIText.setBounds(89, 90, 135, 18);
    LMIText.setParent(&TabPanel1, 2);
    LMIText.setTextSize(11);
    LMIText.setText("Light Margin Indicators");
    LMIText.setAlignment(3);

    ShGuardCheck.setBounds(230, 49, 17, 19);
    ShGuardCheck.setParent(&TabPanel1, 2);
    ShGuardCheck.setTextSize(12);
    ShGuardCheck.setHelpTag("Short guard bars in EAN/UPC based codes");
    ShGuardCheck.Action = [this]() { ShGuardCheck_Action(); };
    ShGuardCheck.MouseDown = [this](int x, int y) { return ShGuardCheck_MouseDown(x, y); };

    ShGuardText.setBounds(129, 50, 95, 18);
    ShGuardText.setParent(&TabPanel1, 2);
    ShGuardText.setTextSize(11);
    ShGuardText.setText("Short Guard Bars");
    ShGuardText.setAlignment(3);

    ShortCCheck.setBounds(105, 49, 17, 19);
    ShortCCheck.setParent(&TabPanel1, 2);
    ShortCCheck.setTextSize(12);
    ShortCCheck.setHelpTag("Short centre bars in EAN/UPC based codes");
    ShortCCheck.Action = [this]() { ShortCCheck_Action(); };
    ShortCCheck.MouseDown = [this](int x, int y) { return ShortCCheck_MouseDown(x, y); };

    ShortCText.setBounds(4, 50, 96, 18);
    ShortCText.setParent(&TabPanel1, 2);
    ShortCText.setTextSize(11);
    ShortCText.setText("Short Centre Bars");
    ShortCText.setAlignment(3);

    ShAddonText.setBounds(129, 70, 95, 18);
    ShAddonText.setParent(&TabPanel1, 2);
    ShAddonText.setTextSize(11);
    ShAddonText.setText("Short Addon Bars");
    ShAddonText.setAlignment(3);

    ShAddBarCheck.setBounds(230, 69, 17, 19);
    ShAddBarCheck.setParent(&TabPanel1, 2);
    ShAddBarCheck.setTextSize(12);
    ShAddBarCheck.setHelpTag("Short Addon bars in EAN/UPC based codes");
    ShAddBarCheck.Action = [this]() { ShAddBarCheck_Action(); };
    ShAddBarCheck.MouseDown = [this](int x, int y) { return ShAddBarCheck_MouseDown(x, y); };

    BBText.setBounds(20, 116, 80, 20);
    BBText.setParent(&TabPanel1, 2);
    BBText.setTextSize(11);
    BBText.setText("Bearer Bars");
    BBText.setAlignment(3);

    BBPopup.setBounds(105, 115, 142, 20);
    BBPopup.setParent(&TabPanel1, 2);
    BBPopup.setTextSize(11);
    for (const char* row : {"None", "Abutting", "Enclosing", "Horizontal Rule"}) BBPopup.addRow(row);
    BBPopup.setListIndex(0);
    BBPopup.setHelpTag("Protects code from plate squash");
    BBPopup.Change = [this]() { BBPopup_Change(); };
    BBPopup.MouseDown = [this](int x, int y) { return BBPopup_MouseDown(x, y); };

    HGText.setBounds(11, 146, 51, 18);
    HGText.setParent(&TabPanel1, 2);
    HGText.setTextSize(11);
    HGText.setText("H Gauges");
    HGText.setAlignment(3);

    LGuagePopup.setBounds(112, 147, 42, 20);
    LGuagePopup.setParent(&TabPanel1, 2);
    LGuagePopup.setTextSize(11);
    for (const char* row : {"1", "2", "3", "4", "5", "6", "7"}) LGuagePopup.addRow(row);
    LGuagePopup.setListIndex(0);
    LGuagePopup.setHelpTag("Left H-Guage setting");
    LGuagePopup.Change = [this]() { LGuagePopup_Change(); };
    LGuagePopup.MouseDown = [this](int x, int y) { return LGuagePopup_MouseDown(x, y); };

    HGuageCheck.setBounds(66, 145, 17, 19);
    HGuageCheck.setParent(&TabPanel1, 2);
    HGuageCheck.setTextSize(12);
    HGuageCheck.setHelpTag("Selects print quality guages");
    HGuageCheck.Action = [this]() { HGuageCheck_Action(); };
    HGuageCheck.MouseDown = [this](int x, int y) { return HGuageCheck_MouseDown(x, y); };

    LeftHGText.setBounds(98, 145, 20, 20);
    LeftHGText.setParent(&TabPanel1, 2);
    LeftHGText.setTextSize(11);
    LeftHGText.setText("L :");

    RGuagePopup.setBounds(205, 147, 42, 20);
    RGuagePopup.setParent(&TabPanel1, 2);
    RGuagePopup.setTextSize(11);
    for (const char* row : {"1", "2", "3", "4", "5", "6", "7"}) RGuagePopup.addRow(row);
    RGuagePopup.setListIndex(0);
    RGuagePopup.setHelpTag("Right H-Guage setting");
    RGuagePopup.Change = [this]() { RGuagePopup_Change(); };
    RGuagePopup.MouseDown = [this](int x, int y) { return RGuagePopup_MouseDown(x, y); };

    RightHGText.setBounds(190, 145, 23, 20);
    RightHGText.setParent(&TabPanel1, 2);
    RightHGText.setTextSize(11);
    RightHGText.setText("R :");

    ShowLabelText.setBounds(142, 30, 81, 20);
    ShowLabelText.setParent(&TabPanel1, 0);
    ShowLabelText.setTextSize(11);
    ShowLabelText.setText("Show Label");
    ShowLabelText.setAlignment(3);

    ShowLabelCheck.setBounds(230, 29, 17, 19);
    ShowLabelCheck.setParent(&TabPanel1, 0);
    ShowLabelCheck.setTextSize(12);
    ShowLabelCheck.setHelpTag("Show characters above barcode");
    ShowLabelCheck.Action = [this]() { ShowLabelCheck_Action(); };
    ShowLabelCheck.MouseDown = [this](int x, int y) { return ShowLabelCheck_MouseDown(x, y); };

    LabelFontText.setBounds(15, 53, 55, 20);
    LabelFontText.setParent(&TabPanel1, 0);
    LabelFontText.setTextSize(11);
    LabelFontText.setText("Label Font");
    LabelFontText.setAlignment(3);

    FontMenu.setBounds(82, 101, 165, 20);
    FontMenu.setParent(&TabPanel1, 0);
    FontMenu.setTextSize(11);
    FontMenu.setHelpTag("Human readable font (main code)");
    FontMenu.Change = [this]() { FontMenu_Change(); };
    FontMenu.MouseDown = [this](int x, int y) { return FontMenu_MouseDown(x, y); };
    FontMenu.MouseExit = [this]() { FontMenu_MouseExit(); };

    LabelFontMenu.setBounds(82, 52, 165, 20);
    LabelFontMenu.setParent(&TabPanel1, 0);
    LabelFontMenu.setTextSize(11);
    LabelFontMenu.setHelpTag("Font for ISSN number above");
    LabelFontMenu.Change = [this]() { LabelFontMenu_Change(); };
    LabelFontMenu.MouseDown = [this](int x, int y) { return LabelFontMenu_MouseDown(x, y); };
    LabelFontMenu.MouseExit = [this]() { LabelFontMenu_MouseExit(); };

    FontText.setBounds(15, 102, 55, 20);
    FontText.setParent(&TabPanel1, 0);
    FontText.setTextSize(11);
    FontText.setText("Code Font");
    FontText.setAlignment(3);

    EditCMYKBarColorButton.setBounds(205, 31, 45, 20);
    EditCMYKBarColorButton.setParent(&TabPanel1, 1);
    EditCMYKBarColorButton.setTextSize(11);
    EditCMYKBarColorButton.setCaption("Edit");
    EditCMYKBarColorButton.setHelpTag("Edit color or create a new one");
    EditCMYKBarColorButton.Action = [this]() { EditCMYKBarColorButton_Action(); };

    BarsRadioButton.setBounds(39, 31, 17, 18);
    BarsRadioButton.setParent(&TabPanel1, 1);
    BarsRadioButton.setTextSize(12);
    BarsRadioButton.setHelpTag("Select this button to change bar color");
    BarsRadioButton.Action = [this]() { BarsRadioButton_Action(); };
    BarsRadioButton.MouseDown = [this](int, int) { return ColourTargetPressed(); };

    BGRadioButton.setBounds(151, 31, 17, 18);
    BGRadioButton.setParent(&TabPanel1, 1);
    BGRadioButton.setTextSize(12);
    BGRadioButton.setHelpTag("Select this button to change background color");
    BGRadioButton.Action = [this]() { BGRadioButton_Action(); };
    BGRadioButton.MouseDown = [this](int, int) { return ColourTargetPressed(); };

    ColorTabListBox.setBounds(9, 58, 241, 83);
    ColorTabListBox.setAccessibleName("Colors");
    ColorTabListBox.setParent(&TabPanel1, 1);
    for (const char* row : {"Black", "White", "None", "Cyan", "Magenta", "Yellow"}) ColorTabListBox.addRow(row);
    ColorTabListBox.setColumnCount(2);
    // A colour reached with the arrow keys, Home or End is applied as a click applies it.
    ColorTabListBox.keysClick = true;
    ColorTabListBox.CellClick = [this](int64_t row, int column, int x, int y) {
        return ColorTabListBox_CellClick(row, column, x, y);
    };
    ColorTabListBox.CellBackgroundPaint = [this](fw::Graphics& g, int64_t row, int column) {
        return ColorTabListBox_CellBackgroundPaint(g, row, column);
    };

    GripArrows.setBounds(210, 147, 13, 23);
    GripArrows.setParent(&TabPanel1, 1);
    GripArrows.Up = [this]() { GripArrows_Up(); };
    GripArrows.Down = [this]() { GripArrows_Down(); };
    GripArrows.Limits = [this]() { return GripArrows_Limits(); };
    GripArrows.MouseExit = [this]() { GripArrows_MouseExit(); };

    GripField.setBounds(153, 148, 47, 20);
    GripField.setParent(&TabPanel1, 1);
    GripField.setTextSize(11);
    GripField.setHelpTag("Trapping between bars and background");
    GripField.GotFocus = [this]() { GripField_GotFocus(); };
    GripField.TextChange = [this]() { GripField_TextChange(); };
    GripField.LostFocus = [this]() { GripField_LostFocus(); };

    GripUnitsText.setBounds(228, 147, 25, 20);
    GripUnitsText.setParent(&TabPanel1, 1);
    GripUnitsText.setTextSize(11);
    GripUnitsText.setText("µm");

    Text1Field.setBounds(48, 31, 202, 22);
    Text1Field.setParent(&TabPanel1, 3);
    Text1Field.setTextSize(12);
    Text1Field.GotFocus = [this]() { Text1Field_GotFocus(); };
    Text1Field.TextChange = [this]() { Text1Field_TextChange(); };
    Text1Field.LostFocus = [this]() { Text1Field_LostFocus(); };
    Text1Field.KeyDown = [this](int key) { return Text1Field_KeyDown(key); };

    Size1EditField.setBounds(164, 86, 44, 22);
    Size1EditField.setAccessibleName("Size");  // no label says so: its unit, "pts", follows it
    Size1EditField.setParent(&TabPanel1, 3);
    Size1EditField.setTextSize(12);
    Size1EditField.GotFocus = [this]() { Size1EditField_GotFocus(); };
    Size1EditField.LostFocus = [this]() { Size1EditField_LostFocus(); };
    Size1EditField.TextChange = [this]() { Size1EditField_TextChange(); };
    Size1EditField.KeyDown = [this](int key) { return Size1EditField_KeyDown(key); };

    Offset1x.setBounds(48, 115, 40, 22);
    Offset1x.setParent(&TabPanel1, 3);
    Offset1x.setTextSize(12);
    Offset1x.GotFocus = [this]() { Offset1x_GotFocus(); };
    Offset1x.TextChange = [this]() { Offset1x_TextChange(); };
    Offset1x.LostFocus = [this]() { Offset1x_LostFocus(); };
    Offset1x.KeyDown = [this](int key) { return Offset1x_KeyDown(key); };

    Offset1y.setBounds(127, 115, 40, 22);
    Offset1y.setParent(&TabPanel1, 3);
    Offset1y.setTextSize(12);
    Offset1y.GotFocus = [this]() { Offset1y_GotFocus(); };
    Offset1y.TextChange = [this]() { Offset1y_TextChange(); };
    Offset1y.LostFocus = [this]() { Offset1y_LostFocus(); };
    Offset1y.KeyDown = [this](int key) { return Offset1y_KeyDown(key); };

    StaticText3.setBounds(10, 63, 28, 20);
    StaticText3.setParent(&TabPanel1, 3);
    StaticText3.setTextSize(11);
    StaticText3.setText("Font");
    StaticText3.setAlignment(3);

    StaticText4.setBounds(12, 148, 38, 20);
    StaticText4.setParent(&TabPanel1, 3);
    StaticText4.setTextSize(11);
    StaticText4.setText("Origin");

    StaticText5.setBounds(1, 113, 47, 21);
    StaticText5.setParent(&TabPanel1, 3);
    StaticText5.setTextSize(11);
    StaticText5.setText("Offset");
    StaticText5.setAlignment(2);

    TextFontMenu1.setBounds(48, 62, 202, 20);
    TextFontMenu1.setParent(&TabPanel1, 3);
    TextFontMenu1.setTextSize(11);
    TextFontMenu1.Change = [this]() { TextFontMenu1_Change(); };
    TextFontMenu1.MouseDown = [this](int x, int y) { return TextFontMenu1_MouseDown(x, y); };
    TextFontMenu1.MouseExit = [this]() { TextFontMenu1_MouseExit(); };

    SizeArrows1.setBounds(237, 86, 13, 23);
    SizeArrows1.setParent(&TabPanel1, 3);
    SizeArrows1.Up = [this]() { SizeArrows1_Up(); };
    SizeArrows1.Down = [this]() { SizeArrows1_Down(); };
    SizeArrows1.Limits = [this]() { return SizeLimits(); };

    RadioButton1.setBounds(48, 140, 17, 16);
    RadioButton1.setParent(&TabPanel1, 3);
    RadioButton1.setTextSize(12);
    RadioButton1.Action = [this]() { RadioButton1_Action(); };
    RadioButton1.MouseDown = [this](int x, int y) { return RadioButton1_MouseDown(x, y); };

    RadioButton2.setBounds(48, 160, 17, 16);
    RadioButton2.setParent(&TabPanel1, 3);
    RadioButton2.setTextSize(12);
    RadioButton2.Action = [this]() { RadioButton2_Action(); };
    RadioButton2.MouseDown = [this](int x, int y) { return RadioButton2_MouseDown(x, y); };

    RadioButton3.setBounds(134, 140, 17, 16);
    RadioButton3.setParent(&TabPanel1, 3);
    RadioButton3.setTextSize(12);
    RadioButton3.Action = [this]() { RadioButton3_Action(); };
    RadioButton3.MouseDown = [this](int x, int y) { return RadioButton3_MouseDown(x, y); };

    RadioButton4.setBounds(134, 160, 17, 16);
    RadioButton4.setParent(&TabPanel1, 3);
    RadioButton4.setTextSize(12);
    RadioButton4.Action = [this]() { RadioButton4_Action(); };
    RadioButton4.MouseDown = [this](int x, int y) { return RadioButton4_MouseDown(x, y); };

    Canvas1.setBounds(76, 147, 50, 24);
    Canvas1.setParent(&TabPanel1, 3);
    Canvas1.setBackdrop(res::_x_toplef::toplef());

    MeasText.setBounds(6, 123, 41, 30);
    MeasText.setParent(&TabPanel1, 3);
    MeasText.setTextSize(11);
    MeasText.setText("(mm)");
    MeasText.setAlignment(2);

    StaticText6.setBounds(213, 87, 24, 20);
    StaticText6.setParent(&TabPanel1, 3);
    StaticText6.setTextSize(11);
    StaticText6.setText("pts");

    ETCheck.setBounds(2, 32, 17, 19);
    ETCheck.setParent(&TabPanel1, 3);
    ETCheck.setTextSize(11);
    ETCheck.Action = [this]() { ETCheck_Action(); };

    Text2Field.setBounds(48, 31, 202, 22);
    Text2Field.setParent(&TabPanel1, 4);
    Text2Field.setTextSize(12);
    Text2Field.GotFocus = [this]() { Text2Field_GotFocus(); };
    Text2Field.TextChange = [this]() { Text2Field_TextChange(); };
    Text2Field.LostFocus = [this]() { Text2Field_LostFocus(); };
    Text2Field.KeyDown = [this](int key) { return Text2Field_KeyDown(key); };

    Size2EditField.setBounds(164, 86, 44, 22);
    Size2EditField.setAccessibleName("Size");  // no label says so: its unit, "pts", follows it
    Size2EditField.setParent(&TabPanel1, 4);
    Size2EditField.setTextSize(12);
    Size2EditField.GotFocus = [this]() { Size2EditField_GotFocus(); };
    Size2EditField.LostFocus = [this]() { Size2EditField_LostFocus(); };
    Size2EditField.TextChange = [this]() { Size2EditField_TextChange(); };
    Size2EditField.KeyDown = [this](int key) { return Size2EditField_KeyDown(key); };

    Offset2x.setBounds(48, 115, 40, 22);
    Offset2x.setParent(&TabPanel1, 4);
    Offset2x.setTextSize(12);
    Offset2x.GotFocus = [this]() { Offset2x_GotFocus(); };
    Offset2x.TextChange = [this]() { Offset2x_TextChange(); };
    Offset2x.LostFocus = [this]() { Offset2x_LostFocus(); };
    Offset2x.KeyDown = [this](int key) { return Offset2x_KeyDown(key); };

    Offset2y.setBounds(127, 115, 40, 22);
    Offset2y.setParent(&TabPanel1, 4);
    Offset2y.setTextSize(12);
    Offset2y.GotFocus = [this]() { Offset2y_GotFocus(); };
    Offset2y.TextChange = [this]() { Offset2y_TextChange(); };
    Offset2y.LostFocus = [this]() { Offset2y_LostFocus(); };
    Offset2y.KeyDown = [this](int key) { return Offset2y_KeyDown(key); };

    TextFontMenu2.setBounds(48, 62, 202, 20);
    TextFontMenu2.setParent(&TabPanel1, 4);
    TextFontMenu2.setTextSize(11);
    TextFontMenu2.Change = [this]() { TextFontMenu2_Change(); };
    TextFontMenu2.MouseDown = [this](int x, int y) { return TextFontMenu2_MouseDown(x, y); };
    TextFontMenu2.MouseExit = [this]() { TextFontMenu2_MouseExit(); };

    SizeArrows2.setBounds(237, 86, 13, 23);
    SizeArrows2.setParent(&TabPanel1, 4);
    SizeArrows2.Up = [this]() { SizeArrows2_Up(); };
    SizeArrows2.Down = [this]() { SizeArrows2_Down(); };
    SizeArrows2.Limits = [this]() { return SizeLimits(); };

    StaticText7.setBounds(213, 87, 25, 19);
    StaticText7.setParent(&TabPanel1, 4);
    StaticText7.setTextSize(11);
    StaticText7.setText("pts");

    Canvas2.setBounds(75, 147, 51, 29);
    Canvas2.setParent(&TabPanel1, 4);
    Canvas2.setBackdrop(res::_x_botleft::botleft());

    ETStylesMenu1.setBounds(48, 88, 103, 20);
    ETStylesMenu1.setParent(&TabPanel1, 3);
    ETStylesMenu1.setTextSize(11);
    ETStylesMenu1.Change = [this]() { ETStylesMenu1_Change(); };
    ETStylesMenu1.MouseDown = [this](int x, int y) { return ETStylesMenu1_MouseDown(x, y); };
    ETStylesMenu1.MouseExit = [this]() { ETStylesMenu1_MouseExit(); };

    StyleText1.setBounds(11, 89, 28, 20);
    StyleText1.setParent(&TabPanel1, 3);
    StyleText1.setTextSize(11);
    StyleText1.setText("Style");
    StyleText1.setAlignment(3);

    StaticText2.setBounds(93, 115, 11, 20);
    StaticText2.setParent(&TabPanel1, 3);
    StaticText2.setTextSize(10);
    StaticText2.setText("x");

    StaticText9.setBounds(174, 115, 11, 20);
    StaticText9.setParent(&TabPanel1, 3);
    StaticText9.setTextSize(11);
    StaticText9.setText("y");

    ETStylesMenu2.setBounds(48, 88, 103, 20);
    ETStylesMenu2.setParent(&TabPanel1, 4);
    ETStylesMenu2.setTextSize(11);
    ETStylesMenu2.Change = [this]() { ETStylesMenu2_Change(); };
    ETStylesMenu2.MouseDown = [this](int x, int y) { return ETStylesMenu2_MouseDown(x, y); };
    ETStylesMenu2.MouseExit = [this]() { ETStylesMenu2_MouseExit(); };

    StyleText2.setBounds(11, 89, 28, 20);
    StyleText2.setParent(&TabPanel1, 4);
    StyleText2.setTextSize(11);
    StyleText2.setText("Style");
    StyleText2.setAlignment(3);

    ET2Check.setBounds(2, 32, 17, 19);
    ET2Check.setParent(&TabPanel1, 4);
    ET2Check.setTextSize(11);
    ET2Check.Action = [this]() { ET2Check_Action(); };

    StaticText12.setBounds(10, 63, 28, 20);
    StaticText12.setParent(&TabPanel1, 4);
    StaticText12.setTextSize(11);
    StaticText12.setText("Font");
    StaticText12.setAlignment(3);

    StaticText13.setBounds(12, 148, 38, 20);
    StaticText13.setParent(&TabPanel1, 4);
    StaticText13.setTextSize(11);
    StaticText13.setText("Origin");

    StaticText14.setBounds(1, 113, 47, 21);
    StaticText14.setParent(&TabPanel1, 4);
    StaticText14.setTextSize(11);
    StaticText14.setText("Offset");
    StaticText14.setAlignment(2);

    StaticText15.setBounds(6, 123, 41, 30);
    StaticText15.setParent(&TabPanel1, 4);
    StaticText15.setTextSize(11);
    StaticText15.setText("(mm)");
    StaticText15.setAlignment(2);

    StaticText16.setBounds(93, 115, 15, 20);
    StaticText16.setParent(&TabPanel1, 4);
    StaticText16.setTextSize(10);
    StaticText16.setText("x");

    StaticText19.setBounds(174, 115, 11, 20);
    StaticText19.setParent(&TabPanel1, 4);
    StaticText19.setTextSize(11);
    StaticText19.setText("y");

    RadioButton5.setBounds(48, 140, 17, 16);
    RadioButton5.setParent(&TabPanel1, 4);
    RadioButton5.setTextSize(12);
    RadioButton5.Action = [this]() { RadioButton5_Action(); };
    RadioButton5.MouseDown = [this](int x, int y) { return RadioButton5_MouseDown(x, y); };

    RadioButton7.setBounds(134, 140, 17, 16);
    RadioButton7.setParent(&TabPanel1, 4);
    RadioButton7.setTextSize(12);
    RadioButton7.Action = [this]() { RadioButton7_Action(); };
    RadioButton7.MouseDown = [this](int x, int y) { return RadioButton7_MouseDown(x, y); };

    RadioButton9.setBounds(48, 160, 17, 16);
    RadioButton9.setParent(&TabPanel1, 4);
    RadioButton9.setTextSize(12);
    RadioButton9.Action = [this]() { RadioButton9_Action(); };
    RadioButton9.MouseDown = [this](int x, int y) { return RadioButton9_MouseDown(x, y); };

    RadioButton10.setBounds(134, 160, 17, 16);
    RadioButton10.setParent(&TabPanel1, 4);
    RadioButton10.setTextSize(12);
    RadioButton10.Action = [this]() { RadioButton10_Action(); };
    RadioButton10.MouseDown = [this](int x, int y) { return RadioButton10_MouseDown(x, y); };

    HHRText.setBounds(61, 148, 163, 19);
    HHRText.setParent(&TabPanel1, 0);
    HHRText.setTextSize(11);
    HHRText.setText("Hide Human Readable");
    HHRText.setAlignment(3);

    HideHRCcheck.setBounds(230, 147, 17, 19);
    HideHRCcheck.setParent(&TabPanel1, 0);
    HideHRCcheck.setTextSize(12);
    HideHRCcheck.setHelpTag("Show or hide Human Readable Characters");
    HideHRCcheck.Action = [this]() { HideHRCcheck_Action(); };
    HideHRCcheck.MouseDown = [this](int x, int y) { return HideHRCcheck_MouseDown(x, y); };

    StyleMenuText.setBounds(15, 124, 55, 20);
    StyleMenuText.setParent(&TabPanel1, 0);
    StyleMenuText.setTextSize(11);
    StyleMenuText.setText("Style");
    StyleMenuText.setAlignment(3);

    CodeStyleMenu.setBounds(82, 125, 110, 20);
    CodeStyleMenu.setParent(&TabPanel1, 0);
    CodeStyleMenu.setTextSize(11);
    CodeStyleMenu.Change = [this]() { CodeStyleMenu_Change(); };

    xArrows2.setBounds(104, 115, 13, 23);
    xArrows2.setParent(&TabPanel1, 4);
    xArrows2.Up = [this]() { xArrows2_Up(); };
    xArrows2.Down = [this]() { xArrows2_Down(); };
    xArrows2.Limits = [this]() { return OffsetLimits(); };

    yArrows2.setBounds(185, 115, 13, 23);
    yArrows2.setParent(&TabPanel1, 4);
    yArrows2.Up = [this]() { yArrows2_Up(); };
    yArrows2.Down = [this]() { yArrows2_Down(); };
    yArrows2.Limits = [this]() { return OffsetLimits(); };

    xArrows1.setBounds(104, 115, 13, 23);
    xArrows1.setParent(&TabPanel1, 3);
    xArrows1.Up = [this]() { xArrows1_Up(); };
    xArrows1.Down = [this]() { xArrows1_Down(); };
    xArrows1.Limits = [this]() { return OffsetLimits(); };

    yArrows1.setBounds(185, 115, 13, 23);
    yArrows1.setParent(&TabPanel1, 3);
    yArrows1.Up = [this]() { yArrows1_Up(); };
    yArrows1.Down = [this]() { yArrows1_Down(); };
    yArrows1.Limits = [this]() { return OffsetLimits(); };

    LabelStyleMenu.setBounds(82, 76, 110, 20);
    LabelStyleMenu.setParent(&TabPanel1, 0);
    LabelStyleMenu.setTextSize(11);
    LabelStyleMenu.Change = [this]() { LabelStyleMenu_Change(); };

    LabelStyleText.setBounds(15, 75, 55, 20);
    LabelStyleText.setParent(&TabPanel1, 0);
    LabelStyleText.setTextSize(11);
    LabelStyleText.setText("Style");
    LabelStyleText.setAlignment(3);

    DataImpText.setBounds(163, 142, 90, 34);
    DataImpText.setParent(&TabPanel1, 3);
    DataImpText.setTextSize(11);
    DataImpText.setText("Use barcode\rdata");
    DataImpText.setHelpTag("Click on the triangle\rto import text from \rthe barcode data");
    DataImpText.multiline = true;

    DisclosureTriangle1.setBounds(193, 155, 18, 19);
    DisclosureTriangle1.setParent(&DataImpText);
    DisclosureTriangle1.Action = [this]() { DisclosureTriangle1_Action(); };
    // A stop of Tab's, whose Space opens the drawer with the keys in it; a
    // click leaves the keys where they were.
    DisclosureTriangle1.setAcceptFocus(true);
    DisclosureTriangle1.setFocusOnClick(false);

    DataImpText2.setBounds(163, 142, 90, 34);
    DataImpText2.setParent(&TabPanel1, 4);
    DataImpText2.setTextSize(11);
    DataImpText2.setText("Use barcode\rdata");
    DataImpText2.setHelpTag("Click on the triangle\rto import text from \rthe barcode data");
    DataImpText2.multiline = true;

    DisclosureTriangle2.setBounds(193, 154, 24, 20);
    DisclosureTriangle2.setParent(&DataImpText2);
    DisclosureTriangle2.Action = [this]() { DisclosureTriangle2_Action(); };
    DisclosureTriangle2.setAcceptFocus(true);
    DisclosureTriangle2.setFocusOnClick(false);

    StaticText1.setBounds(21, 32, 24, 22);
    StaticText1.setParent(&TabPanel1, 4);
    StaticText1.setTextSize(11);
    StaticText1.setText("Text");

    StaticText20.setBounds(21, 32, 24, 22);
    StaticText20.setParent(&TabPanel1, 3);
    StaticText20.setTextSize(11);
    StaticText20.setText("Text");

    FixedMenu.setBounds(15, 148, 30, 20);
    FixedMenu.setParent(&TabPanel1, 0);
    FixedMenu.setTextSize(11);
    for (const char* row : {"Can't change font"}) FixedMenu.addRow(row);
    FixedMenu.setListIndex(0);
    FixedMenu.setEnabled(false);

    rotateCanvas1.setBounds(216, 115, 23, 23);
    rotateCanvas1.setParent(&TabPanel1, 3);
    rotateCanvas1.setHelpTag("Click this button to rotate text in 90 degree increments");
    rotateCanvas1.setAcceptFocus(true);
    rotateCanvas1.MouseDown = [this](int x, int y) { return rotateCanvas1_MouseDown(x, y); };
    rotateCanvas1.MouseUp = [this](int x, int y) { rotateCanvas1_MouseUp(x, y); };

    rotateCanvas2.setBounds(216, 115, 23, 23);
    rotateCanvas2.setParent(&TabPanel1, 4);
    rotateCanvas2.setHelpTag("Click this button to rotate text in 90 degree increments");
    rotateCanvas2.setAcceptFocus(true);
    rotateCanvas2.MouseDown = [this](int x, int y) { return rotateCanvas2_MouseDown(x, y); };
    rotateCanvas2.MouseUp = [this](int x, int y) { rotateCanvas2_MouseUp(x, y); };
}
