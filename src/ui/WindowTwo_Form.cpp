// The settings palette's form: the window's properties and every control with its
// place, texts, starting state and the events it answers. The framework holds the
// events back while the window is being built, so the starting values set here
// run no handler.
#include "ui/WindowTwo.h"

#include "state/SettingsModule.h"

WindowTwo::WindowTwo() : fw::Window("WindowTwo", fw::WindowKind::Document) {
    setTitle("");
    setAccessibleName("Settings palette");
    setWidth(270);
    setHeight(180);
    resizable = false;
    hasCloseBox = true;
    hasMinimizeBox = true;
    hasMaximizeBox = true;
    centreOnFirstShow = false;  // the system staggers it; start-up then places it
    floatsOver = "CodeWindow";  // the code window never covers its palettes
    visibleAtOpen = true;
    CreateControls();
    ConnectDimensionEvents();
    SettingsModule::Window2Exists = true;
}

WindowTwo::~WindowTwo() = default;

void WindowTwo::CreateControls() {
    TabPanel1.setBounds(0, 0, 270, 180);
    TabPanel1.setTextSize(11);
    TabPanel1.addTab("Dimensions");
    TabPanel1.addTab("Data");
    TabPanel1.addTab("Adjustment");

    MagMenu.setBounds(10, 34, 133, 20);
    MagMenu.setParent(&TabPanel1, 0);
    MagMenu.setTextSize(11);
    for (const char* row : {"Magnification", "Narrow Bar"}) MagMenu.addRow(row);
    MagMenu.setListIndex(0);
    MagMenu.setHelpTag("Choose Narrow Bar Width or Magnification to determine barcode size");
    MagMenu.setAccessibleName("Size");  // no label says so: the row it shows names the field after it
    MagMenu.Change = [this]() { MagMenu_Change(); };
    MagMenu.MouseDown = [this](int x, int y) { return MagMenu_MouseDown(x, y); };

    MagField.setBounds(149, 34, 58, 22);
    MagField.setParent(&TabPanel1, 0);
    MagField.setTextSize(12);
    MagField.GotFocus = [this]() { MagField_GotFocus(); };
    MagField.LostFocus = [this]() { MagField_LostFocus(); };
    MagField.KeyDown = [this](int key) { return MagField_KeyDown(key); };
    MagField.TextChange = [this]() { MagField_TextChange(); };

    MagArrows.setBounds(212, 33, 13, 23);
    MagArrows.setParent(&TabPanel1, 0);
    MagArrows.Up = [this]() { MagArrows_Up(); };
    MagArrows.Down = [this]() { MagArrows_Down(); };
    MagArrows.Limits = [this]() { return MagArrows_Limits(); };
    MagArrows.MouseExit = [this]() { MagArrows_MouseExit(); };

    WNField.setBounds(149, 65, 58, 22);
    WNField.setParent(&TabPanel1, 0);
    WNField.setTextSize(12);
    WNField.GotFocus = [this]() { WNField_GotFocus(); };
    WNField.LostFocus = [this]() { WNField_LostFocus(); };
    WNField.KeyDown = [this](int key) { return WNField_KeyDown(key); };
    WNField.TextChange = [this]() { WNField_TextChange(); };

    RatioArrows.setBounds(212, 64, 13, 23);
    RatioArrows.setParent(&TabPanel1, 0);
    RatioArrows.Up = [this]() { RatioArrows_Up(); };
    RatioArrows.Down = [this]() { RatioArrows_Down(); };
    RatioArrows.Limits = [this]() { return RatioArrows_Limits(); };
    RatioArrows.MouseExit = [this]() { RatioArrows_MouseExit(); };

    WNText.setBounds(6, 66, 138, 19);
    WNText.setParent(&TabPanel1, 0);
    WNText.setTextSize(11);
    WNText.setText(" Wide/Narrow Ratio");
    WNText.setAlignment(3);

    RecHeightText.setBounds(5, 92, 120, 19);
    RecHeightText.setParent(&TabPanel1, 0);
    RecHeightText.setTextSize(11);
    RecHeightText.setText("Recommended Height");
    RecHeightText.setAlignment(3);

    RecHeightCheck.setBounds(130, 91, 17, 19);
    RecHeightCheck.setParent(&TabPanel1, 0);
    RecHeightCheck.setTextSize(12);
    RecHeightCheck.setValue(true);
    RecHeightCheck.Action = [this]() { RecHeightCheck_Action(); };
    RecHeightCheck.MouseDown = [this](int x, int y) { return RecHeightCheck_MouseDown(x, y); };

    HeightMenu.setBounds(10, 113, 133, 20);
    HeightMenu.setParent(&TabPanel1, 0);
    HeightMenu.setTextSize(11);
    for (const char* row : {"Bar Height", "Overall Height"}) HeightMenu.addRow(row);
    HeightMenu.setListIndex(0);
    HeightMenu.setHelpTag("Select Bar Height or Overall Code Height");
    HeightMenu.setAccessibleName("Height");  // no label says so: the row it shows names the field after it
    HeightMenu.Change = [this]() { HeightMenu_Change(); };
    HeightMenu.MouseDown = [this](int x, int y) { return HeightMenu_MouseDown(x, y); };

    HeightField.setBounds(149, 113, 58, 22);
    HeightField.setParent(&TabPanel1, 0);
    HeightField.setTextSize(12);
    HeightField.GotFocus = [this]() { HeightField_GotFocus(); };
    HeightField.LostFocus = [this]() { HeightField_LostFocus(); };
    HeightField.KeyDown = [this](int key) { return HeightField_KeyDown(key); };
    HeightField.TextChange = [this]() { HeightField_TextChange(); };

    HeightArrows.setBounds(212, 112, 13, 23);
    HeightArrows.setParent(&TabPanel1, 0);
    HeightArrows.Up = [this]() { HeightArrows_Up(); };
    HeightArrows.Down = [this]() { HeightArrows_Down(); };
    HeightArrows.Limits = [this]() { return HeightArrows_Limits(); };
    HeightArrows.MouseExit = [this]() { HeightArrows_MouseExit(); };

    StaticText11.setBounds(45, 144, 30, 20);
    StaticText11.setParent(&TabPanel1, 0);
    StaticText11.setTextSize(11);
    StaticText11.setText("Units");
    StaticText11.MouseDown = [this](int x, int y) { return StaticText11_MouseDown(x, y); };

    MeasUnits.setBounds(87, 144, 138, 20);
    MeasUnits.setParent(&TabPanel1, 0);
    MeasUnits.setTextSize(11);
    for (const char* row : {"mm/microns", "Inches/thou"}) MeasUnits.addRow(row);
    MeasUnits.setListIndex(0);
    MeasUnits.setHelpTag("Set measurement system to metric or imperial");
    MeasUnits.Change = [this]() { MeasUnits_Change(); };
    MeasUnits.MouseDown = [this](int x, int y) { return MeasUnits_MouseDown(x, y); };

    VerifyText.setBounds(15, 94, 65, 20);
    VerifyText.setParent(&TabPanel1, 1);
    VerifyText.setTextSize(11);
    VerifyText.setText("Check Digit");

    DataKindText.setBounds(20, 32, 60, 20);
    DataKindText.setParent(&TabPanel1, 1);
    DataKindText.setTextSize(11);
    DataKindText.setText("Data Kind");

    DataKindPopup.setBounds(90, 32, 145, 20);
    DataKindPopup.setParent(&TabPanel1, 1);
    DataKindPopup.setTextSize(11);
    for (const char* row : {"Numeric only", "Alphanumeric"}) DataKindPopup.addRow(row);
    DataKindPopup.setListIndex(0);
    DataKindPopup.setHelpTag("Set data to alphanumeric or numeric only");
    DataKindPopup.Change = [this]() { DataKindPopup_Change(); };
    DataKindPopup.MouseDown = [this](int x, int y) { return DataKindPopup_MouseDown(x, y); };

    FixedLengthCheckBox.setBounds(90, 64, 17, 19);
    FixedLengthCheckBox.setParent(&TabPanel1, 1);
    FixedLengthCheckBox.setTextSize(12);
    FixedLengthCheckBox.setHelpTag("Fix the bar code length to x characters");
    FixedLengthCheckBox.Action = [this]() { FixedLengthCheckBox_Action(); };
    FixedLengthCheckBox.MouseDown = [this](int x, int y) { return FixedLengthCheckBox_MouseDown(x, y); };

    FixedLengthStaticText.setBounds(15, 63, 75, 20);
    FixedLengthStaticText.setParent(&TabPanel1, 1);
    FixedLengthStaticText.setTextSize(11);
    FixedLengthStaticText.setText("Fixed Length");

    FixedLengthField.setBounds(113, 63, 43, 22);
    FixedLengthField.setParent(&TabPanel1, 1);
    FixedLengthField.setTextSize(10);
    FixedLengthField.GotFocus = [this]() { FixedLengthField_GotFocus(); };
    FixedLengthField.LostFocus = [this]() { FixedLengthField_LostFocus(); };
    FixedLengthField.TextChange = [this]() { FixedLengthField_TextChange(); };

    CharStaticText.setBounds(178, 63, 65, 20);
    CharStaticText.setParent(&TabPanel1, 1);
    CharStaticText.setTextSize(11);
    CharStaticText.setText("Characters");

    FixedLengthArrows.setBounds(160, 62, 13, 23);
    FixedLengthArrows.setParent(&TabPanel1, 1);
    FixedLengthArrows.Up = [this]() { FixedLengthArrows_Up(); };
    FixedLengthArrows.Down = [this]() { FixedLengthArrows_Down(); };
    FixedLengthArrows.Limits = [this]() { return FixedLengthArrows_Limits(); };
    FixedLengthArrows.MouseExit = [this]() { FixedLengthArrows_MouseExit(); };

    BarWidAdjArrows.setBounds(212, 33, 13, 23);
    BarWidAdjArrows.setParent(&TabPanel1, 2);
    BarWidAdjArrows.setHelpTag("Adjusts the width of bars to compensate for thickening when printed");
    BarWidAdjArrows.Up = [this]() { BarWidAdjArrows_Up(); };
    BarWidAdjArrows.Down = [this]() { BarWidAdjArrows_Down(); };
    BarWidAdjArrows.Limits = [this]() { return BarWidAdjArrows_Limits(); };
    BarWidAdjArrows.MouseExit = [this]() { BarWidAdjArrows_MouseExit(); };

    StaticText7.setBounds(11, 34, 130, 20);
    StaticText7.setParent(&TabPanel1, 2);
    StaticText7.setTextSize(11);
    StaticText7.setText("Bar Width Adjustment");
    StaticText7.setHelpTag("Adjusts the width of bars to compensate for thickening when printed");

    DevCompArrows.setBounds(212, 64, 13, 23);
    DevCompArrows.setParent(&TabPanel1, 2);
    DevCompArrows.setHelpTag("Adjusts the width of bars to compensate for thickening during imagesetting/platemaking");
    DevCompArrows.Up = [this]() { DevCompArrows_Up(); };
    DevCompArrows.Down = [this]() { DevCompArrows_Down(); };
    DevCompArrows.Limits = [this]() { return DevCompArrows_Limits(); };
    DevCompArrows.MouseExit = [this]() { DevCompArrows_MouseExit(); };

    StaticText8.setBounds(11, 64, 130, 20);
    StaticText8.setParent(&TabPanel1, 2);
    StaticText8.setTextSize(11);
    StaticText8.setText("Device Compensation");
    StaticText8.setHelpTag("Adjusts the width of bars to compensate for thickening during imagesetting/platemaking");

    BWAUnitTab.setBounds(229, 34, 27, 20);
    BWAUnitTab.setParent(&TabPanel1, 2);
    BWAUnitTab.setTextSize(11);
    BWAUnitTab.setText("µm");

    DCTab.setBounds(229, 65, 27, 20);
    DCTab.setParent(&TabPanel1, 2);
    DCTab.setTextSize(11);
    DCTab.setText("µm");

    CheckAlgorithmStaticText.setBounds(15, 124, 105, 16);
    CheckAlgorithmStaticText.setParent(&TabPanel1, 1);
    CheckAlgorithmStaticText.setTextSize(11);
    CheckAlgorithmStaticText.setText("Check Algorithm");

    AlogorithmPopup.setBounds(15, 144, 220, 20);
    AlogorithmPopup.setParent(&TabPanel1, 1);
    AlogorithmPopup.setTextSize(11);
    for (const char* row : {"Standard"}) AlogorithmPopup.addRow(row);
    AlogorithmPopup.setListIndex(0);
    AlogorithmPopup.setHelpTag("Some bar code types have an alternate check digit method");
    AlogorithmPopup.Change = [this]() { AlogorithmPopup_Change(); };
    AlogorithmPopup.MouseDown = [this](int x, int y) { return AlogorithmPopup_MouseDown(x, y); };

    MagOrNBStaticText.setBounds(227, 35, 24, 20);
    MagOrNBStaticText.setParent(&TabPanel1, 0);
    MagOrNBStaticText.setTextSize(11);
    MagOrNBStaticText.setText("%");
    MagOrNBStaticText.setAlignment(2);

    VerifyMenu.setBounds(90, 94, 145, 20);
    VerifyMenu.setParent(&TabPanel1, 1);
    VerifyMenu.setTextSize(11);
    for (const char* row : {"Verify", "Auto-correct", "Ignore"}) VerifyMenu.addRow(row);
    VerifyMenu.setListIndex(0);
    VerifyMenu.setHelpTag("Allows auto-corrected check digit, verified or none");
    VerifyMenu.Change = [this]() { VerifyMenu_Change(); };
    VerifyMenu.MouseDown = [this](int x, int y) { return VerifyMenu_MouseDown(x, y); };

    HeightStatic.setBounds(232, 112, 19, 20);
    HeightStatic.setParent(&TabPanel1, 0);
    HeightStatic.setTextSize(11);
    HeightStatic.setText("mm");
    HeightStatic.setAlignment(2);

    XtraQZArrows.setBounds(212, 94, 13, 23);
    XtraQZArrows.setParent(&TabPanel1, 2);
    XtraQZArrows.setHelpTag("Extra quiet zone on each side, in narrow-bar widths (X)");
    XtraQZArrows.Up = [this]() { XtraQZArrows_Up(); };
    XtraQZArrows.Down = [this]() { XtraQZArrows_Down(); };
    XtraQZArrows.Limits = [this]() { return XtraQZArrows_Limits(); };
    XtraQZArrows.MouseExit = [this]() { XtraQZArrows_MouseExit(); };

    XtraQZField.setBounds(157, 95, 50, 22);
    XtraQZField.setParent(&TabPanel1, 2);
    XtraQZField.setTextSize(12);
    XtraQZField.setHelpTag("Extra quiet zone on each side, in narrow-bar widths (X)");
    XtraQZField.GotFocus = [this]() { XtraQZField_GotFocus(); };
    XtraQZField.LostFocus = [this]() { XtraQZField_LostFocus(); };
    XtraQZField.KeyDown = [this](int key) { return XtraQZField_KeyDown(key); };
    XtraQZField.TextChange = [this]() { XtraQZField_TextChange(); };
    XtraQZField.MouseExit = [this]() { XtraQZField_MouseExit(); };

    StaticTextQZ.setBounds(41, 95, 100, 20);
    StaticTextQZ.setParent(&TabPanel1, 2);
    StaticTextQZ.setTextSize(10);
    StaticTextQZ.setText("Extra Quiet Zone");

    QZTab.setBounds(234, 96, 20, 20);
    QZTab.setParent(&TabPanel1, 2);
    QZTab.setTextSize(11);
    QZTab.setText("X");
    QZTab.setHelpTag("\"X\" is the width of a narrow bar");

    BBWtext.setBounds(0, 148, 122, 20);
    BBWtext.setParent(&TabPanel1, 2);
    BBWtext.setTextSize(10);
    BBWtext.setText("Bearer Bar Width");
    BBWtext.setAlignment(3);

    BearerField.setBounds(157, 146, 50, 22);
    BearerField.setParent(&TabPanel1, 2);
    BearerField.setTextSize(12);
    BearerField.setText("4.80");
    BearerField.GotFocus = [this]() { BearerField_GotFocus(); };
    BearerField.LostFocus = [this]() { BearerField_LostFocus(); };
    BearerField.KeyDown = [this](int key) { return BearerField_KeyDown(key); };
    BearerField.TextChange = [this]() { BearerField_TextChange(); };
    BearerField.MouseExit = [this]() { BearerField_MouseExit(); };

    BearerArrows.setBounds(212, 145, 13, 23);
    BearerArrows.setParent(&TabPanel1, 2);
    BearerArrows.setHelpTag("Adjusts the width of bearer bars.");
    BearerArrows.Up = [this]() { BearerArrows_Up(); };
    BearerArrows.Down = [this]() { BearerArrows_Down(); };
    BearerArrows.Limits = [this]() { return BearerArrows_Limits(); };
    BearerArrows.MouseExit = [this]() { BearerArrows_MouseExit(); };

    BWAField.setBounds(157, 34, 50, 22);
    BWAField.setParent(&TabPanel1, 2);
    BWAField.setTextSize(12);
    BWAField.setHelpTag("Adjusts the width of bars to compensate for thickening when printed");
    BWAField.GotFocus = [this]() { BWAField_GotFocus(); };
    BWAField.LostFocus = [this]() { BWAField_LostFocus(); };
    BWAField.KeyDown = [this](int key) { return BWAField_KeyDown(key); };
    BWAField.TextChange = [this]() { BWAField_TextChange(); };

    DevCompField.setBounds(157, 65, 50, 22);
    DevCompField.setParent(&TabPanel1, 2);
    DevCompField.setTextSize(12);
    DevCompField.setHelpTag("Adjusts the width of bars to compensate for thickening during imagesetting/platemaking");
    DevCompField.GotFocus = [this]() { DevCompField_GotFocus(); };
    DevCompField.LostFocus = [this]() { DevCompField_LostFocus(); };
    DevCompField.KeyDown = [this](int key) { return DevCompField_KeyDown(key); };
    DevCompField.TextChange = [this]() { DevCompField_TextChange(); };
    DevCompField.MouseExit = [this]() { DevCompField_MouseExit(); };

    BBTab.setBounds(229, 148, 20, 20);
    BBTab.setParent(&TabPanel1, 2);
    BBTab.setTextSize(11);
    BBTab.setText("mm");

    RecWidText.setBounds(13, 128, 109, 20);
    RecWidText.setParent(&TabPanel1, 2);
    RecWidText.setTextSize(10);
    RecWidText.setText("Recommended Width");
    RecWidText.setAlignment(3);

    RecBearerCheck.setBounds(130, 128, 17, 19);
    RecBearerCheck.setParent(&TabPanel1, 2);
    RecBearerCheck.setTextSize(12);
    RecBearerCheck.Action = [this]() { RecBearerCheck_Action(); };
    RecBearerCheck.MouseDown = [this](int x, int y) { return RecBearerCheck_MouseDown(x, y); };

    QtySizeText.setBounds(2, 86, 73, 20);
    QtySizeText.setParent(&TabPanel1, 0);
    QtySizeText.setTextSize(11);
    QtySizeText.setText("Quality");
    QtySizeText.setAlignment(3);

    QtySizeMenu.setBounds(87, 86, 138, 20);
    QtySizeMenu.setParent(&TabPanel1, 0);
    QtySizeMenu.setTextSize(11);
    for (const char* row : {"Low", "Medium", "Good Quality", "High Quality"}) QtySizeMenu.addRow(row);
    QtySizeMenu.setListIndex(2);
    QtySizeMenu.Change = [this]() { QtySizeMenu_Change(); };

    QRversionTitle.setBounds(0, 115, 94, 20);
    QRversionTitle.setParent(&TabPanel1, 0);
    QRversionTitle.setTextSize(11);
    QRversionTitle.setText("Version");
    QRversionTitle.setAlignment(3);

    QRversionValue.setBounds(87, 115, 60, 20);
    QRversionValue.setParent(&TabPanel1, 0);
    QRversionValue.setTextSize(11);
    QRversionValue.setText("1");

    DBExpSkdRowsField.setBounds(149, 64, 58, 22);
    DBExpSkdRowsField.setParent(&TabPanel1, 0);
    DBExpSkdRowsField.setTextSize(0);
    DBExpSkdRowsField.setMaxLength(2);
    DBExpSkdRowsField.setMask("##");
    DBExpSkdRowsField.setEnabled(false);
    DBExpSkdRowsField.setVisible(false);
    DBExpSkdRowsField.GotFocus = [this]() { DBExpSkdRowsField_GotFocus(); };
    DBExpSkdRowsField.KeyDown = [this](int key) { return DBExpSkdRowsField_KeyDown(key); };
    DBExpSkdRowsField.TextChange = [this]() { DBExpSkdRowsField_TextChange(); };

    DBExpSkdArrows.setBounds(212, 65, 13, 23);
    DBExpSkdArrows.setParent(&TabPanel1, 0);
    DBExpSkdArrows.Up = [this]() { DBExpSkdArrows_Up(); };
    DBExpSkdArrows.Down = [this]() { DBExpSkdArrows_Down(); };
    DBExpSkdArrows.Limits = [this]() { return DBExpSkdArrows_Limits(); };

    rowsdiag.setBounds(10, 149, 23, 13);
    rowsdiag.setParent(&TabPanel1, 0);
    rowsdiag.setTextSize(8);
    rowsdiag.MouseDown = [this](int x, int y) { return rowsdiag_MouseDown(x, y); };

    DMSizeMenu.setBounds(232, 159, 24, 20);
    DMSizeMenu.setParent(&TabPanel1, 0);
    DMSizeMenu.setTextSize(11);
    for (const char* row :
         {"10 x 10", "12 x 12", "8 x 18",    "14 x 14",   "8 x 32",    "16 x 16",  "12 x 26", "18 x 18",
          "20 x 20", "12 x 36", "22 x 22",   "16 x 36",   "24 x 24",   "26 x 26",  "16 x 48", "32 x 32",
          "36 x 36", "40 x 40", "44 x 44",   "48 x 48",   "52 x 52",   "64 x 64",  "72 x 72", "80 x 80",
          "88 x 88", "96 x 96", "104 x 104", "120 x 120", "132 x 132", "144 x 144"})
        DMSizeMenu.addRow(row);
    DMSizeMenu.setListIndex(0);
    DMSizeMenu.Change = [this]() { DMSizeMenu_Change(); };

    DMShapeMenu.setBounds(5, 159, 28, 20);
    DMShapeMenu.setParent(&TabPanel1, 0);
    DMShapeMenu.setTextSize(11);
    for (const char* row : {"Square", "Rectangle", "Either"}) DMShapeMenu.addRow(row);
    DMShapeMenu.setListIndex(0);
    DMShapeMenu.setEnabled(false);
    DMShapeMenu.Change = [this]() { DMShapeMenu_Change(); };
}
