// The stand-in windows of a code-type load and the least of their handlers.
//
// Every handler here follows one rule the load depends on: while
// Module1.DetectChange is False (a load is under way) a handler keeps the
// document's saved state alone, because nothing was edited.

#include "state/CodeParamsStandIns.h"

#include <cmath>

#include "framework/text.h"
#include "state/CodeParams.h"
#include "state/CodeParamsNeighbours.h"
#include "state/SettingsModule.h"

namespace codeparams {

namespace {

void addRows(fw::PopupMenu& m, std::initializer_list<const char*> rows) {
    for (const char* r : rows) m.addRow(r);
}

void markEdited() {
    if (Module1::DetectChange) Module1::HasSavedFile = false;
}

}  // namespace

WindowSet& windows() {
    static WindowSet w{
        [] () -> fw::Window& { return StandInWindowTwo::instance(); },
        [] () -> fw::Window& { return StandInWindowThree::instance(); },
        [] () -> fw::Window& { return StandInCodeWindow::instance(); },
        [] () -> fw::Window& { return StandInBCSelWindow::instance(); },
        [] () -> fw::Window& { return StandInDrawer1::instance(); },
        [] () -> fw::Window& { return StandInDrawer2::instance(); },
        [] () -> fw::Window& { return StandInSetCMYKWindow::instance(); },
    };
    return w;
}

// ---------------------------------------------------------------- code window

StandInCodeWindow::StandInCodeWindow() : fw::Window("CodeWindow", fw::WindowKind::Document) {
    visibleAtOpen = false;
    setBounds(15, 100, 400, 370);
    DrawButton.setCaption("Draw");
    FNC1Button.setCaption("Insert FNC1");
    HyphenateButton.setCaption("Hyphenate");
    StaticText1.setText("Code 39");
    ExtraField.setVisible(false);
    AddonText.setText("Add-on:");
    CouponButton.setCaption("Coupon Editor");
    CouponButton.setBounds(60, 87, 109, 20);
    FormatText.setText("Format");
    FormatText.setBounds(2, 86, 47, 20);
    addRows(FormatMenu, {"Free-form", "URL", "Bookmark", "Telephone", "vCalendar", "vCard", "MeCard", "email", "SMS"});
    FormatMenu.setBounds(61, 87, 101, 20);
    QREditButton.setCaption("Edit");
    QREditButton.setBounds(173, 87, 53, 20);
}

// ---------------------------------------------------------------- settings palette

StandInWindowTwo::StandInWindowTwo() : fw::Window("WindowTwo", fw::WindowKind::Floating) {
    visibleAtOpen = false;
    setBounds(0, 0, 270, 200);
    for (const char* t : {"Dimensions", "Data", "Adjustment"}) TabPanel1.addTab(t);
    TabPanel1.setBounds(0, 0, 270, 180);

    addRows(MagMenu, {"Magnification", "Narrow Bar"});
    MagMenu.setBounds(10, 34, 133, 20);
    MagOrNBStaticText.setText("%");
    WNText.setText(" Wide/Narrow Ratio");
    WNText.setAlignment(3);
    WNText.setBounds(6, 66, 138, 19);
    WNField.setBounds(149, 65, 58, 22);
    RatioArrows.setBounds(212, 64, 13, 23);
    DBExpSkdRowsField.setBounds(149, 64, 58, 22);
    DBExpSkdRowsField.setVisible(false);
    DBExpSkdRowsField.setEnabled(false);
    DBExpSkdArrows.setBounds(212, 65, 13, 23);
    DBExpSkdArrows.setVisible(false);
    RecHeightText.setText("Recommended Height");
    RecHeightText.setBounds(5, 92, 120, 19);
    RecHeightCheck.setBounds(130, 91, 17, 19);
    addRows(HeightMenu, {"Bar Height", "Overall Height"});
    HeightMenu.setBounds(10, 113, 133, 20);
    HeightField.setBounds(149, 113, 58, 22);
    HeightArrows.setBounds(212, 112, 13, 23);
    HeightStatic.setText("mm");
    HeightStatic.setBounds(232, 112, 19, 20);
    addRows(MeasUnits, {"mm/microns", "Inches/thou"});
    QtySizeText.setText("Quality");
    QtySizeText.setBounds(2, 86, 73, 20);
    addRows(QtySizeMenu, {"Low", "Medium", "Good Quality", "High Quality"});
    QtySizeMenu.setBounds(87, 86, 138, 20);
    QRversionTitle.setText("Version");
    QRversionTitle.setBounds(0, 115, 94, 20);
    QRversionValue.setText("1");
    QRversionValue.setBounds(87, 115, 60, 20);
    addRows(DMSizeMenu, {"10 x 10", "12 x 12", "8 x 18", "14 x 14", "8 x 32", "16 x 16", "12 x 26", "18 x 18",
                         "20 x 20", "12 x 36", "22 x 22", "16 x 36", "24 x 24", "26 x 26", "16 x 48", "32 x 32",
                         "36 x 36", "40 x 40", "44 x 44", "48 x 48", "52 x 52", "64 x 64", "72 x 72", "80 x 80",
                         "88 x 88", "96 x 96", "104 x 104", "120 x 120", "132 x 132", "144 x 144"});
    DMSizeMenu.setBounds(232, 159, 24, 20);
    addRows(DMShapeMenu, {"Square", "Rectangle", "Either"});
    DMShapeMenu.setBounds(5, 159, 28, 20);
    DMShapeMenu.setEnabled(false);

    FixedLengthStaticText.setText("Fixed Length");
    CharStaticText.setText("Characters");
    addRows(VerifyMenu, {"Verify", "Auto-correct", "Ignore"});
    VerifyMenu.setHelpTag("Allows auto-corrected check digit, verified or none");
    VerifyText.setText("Check Digit");
    AlogorithmPopup.addRow("Standard");
    CheckAlgorithmStaticText.setText("Check Algorithm");
    addRows(DataKindPopup, {"Numeric only", "Alphanumeric"});
    DataKindText.setText("Data Kind");

    StaticText7.setText("Bar Width Adjustment");
    StaticText8.setText("Device Compensation");
    StaticTextQZ.setText("Extra Quiet Zone");
    QZTab.setText("X");
    QZTab.setHelpTag("\"X\" is the width of a narrow bar");
    BBWtext.setText("Bearer Bar Width");
    BearerField.setText("4.80");
    RecWidText.setText("Recommended Width");

    using namespace Module1;
    MagMenu.Change = [] { markEdited(); };
    MagField.TextChange = [] { markEdited(); };
    HeightMenu.Change = [this] {
        APP::HeightMenu_prf = HeightMenu.listIndex();
        if (!DetectChange) {
            // A load shows the stored height again in the palette's unit.
            double v = myheight;
            if (!Microns) {
                MyHeightInches = myheight / 25.4;
                v = MyHeightInches;
            }
            const bool keep = NotUnderLocalControl;
            NotUnderLocalControl = true;
            HeightField.setText(fw::Format(v, "#.000"));
            NotUnderLocalControl = keep;
            return;
        }
        // TODO(settings palette, dimensions): conversion between bar and overall height.
        BarHeightSelected = HeightMenu.listIndex() == 0;
        HasSavedFile = false;
    };
    HeightField.TextChange = [] {
        if (NotUnderLocalControl) return;
        // TODO(settings palette, dimensions): the user's height.
        markEdited();
    };
    MeasUnits.Change = [this] {
        APP::Window2MeasUnits_prf = MeasUnits.listIndex();
        Microns = MeasUnits.listIndex() != 1;
        MicronText = Microns ? "1" : "0";
        // TODO(settings palette, dimensions): re-express the shown dimensions.
        markEdited();
    };
    RecHeightCheck.Action = [this] {
        if (RecHeightCheck.value()) {
            RecommendedHeightCheck = "true";
            UpdateCodeHeight();
            RecHeight = true;
            HeightArrows.setEnabled(false);
            HeightField.setEnabled(false);
            // TODO(code window): the Draw-button rule; DataBar and redraw work while DetectChange.
        } else {
            RecHeight = false;
            RecommendedHeightCheck = "false";
            HeightArrows.setEnabled(true);
            HeightField.setEnabled(true);
        }
    };
    DBExpSkdRowsField.TextChange = [this] {
        DatabarModule::GlobalSegsAcross = DBExpSkdRowsField.text();
        if (!DetectChange) return;
        // TODO(settings palette, dimensions): take even values 2 to 20 into ratio, heights.
    };
    QtySizeMenu.Change = [this] {
        markEdited();
        BearerBars = QtySizeMenu.listIndex() - 1;
    };
    DMShapeMenu.Change = [this] {
        datamatrixModule::theShapeIn_s = DMShapeMenu.text();
        DMShapeMenuIndex = DMShapeMenu.listIndex();
        if (DMShapeMenuIndex == 2 && DMSizeMenu.enabled()) DMShapeMenuIndex = DMSizeMenu.listIndex() == 0 ? 3 : 4;
        markEdited();
    };
    DMSizeMenu.Change = [this] {
        if (DMShapeMenuIndex >= 2 && DMShapeMenuIndex <= 4 && DMSizeMenu.enabled())
            DMShapeMenuIndex = DMSizeMenu.listIndex() == 0 ? 3 : 4;
        markEdited();
    };
    FixedLengthCheckBox.Action = [this] {
        if (FixedLengthCheckBox.value()) {
            FixedLengthField.setVisible(true);
            CharStaticText.setVisible(true);
            FixedLengthArrows.setVisible(true);
            FixedLengthChecked = 1;
            // TODO(code window): BCLen from the data field's length while DetectChange.
            if (BCLen > MaxChars) BCLen = MaxChars;
            if (BCLen < MinChars) BCLen = MinChars;
            FixedLengthField.setText(fw::Str(BCLen));
        } else {
            FixedLengthField.setVisible(false);
            CharStaticText.setVisible(false);
            FixedLengthArrows.setVisible(false);
            FixedLengthChecked = 0;
            if (TheBarCodeArrayNumber >= 1 && TheBarCodeArrayNumber <= BCArray.Ubound2() && BCArray.Ubound1() >= 13) {
                MaxChars = fw::ValInt(BCArray.at(12, TheBarCodeArrayNumber));
                MinChars = fw::ValInt(BCArray.at(13, TheBarCodeArrayNumber));
            }
        }
        // TODO(code window): the Draw-button rule.
    };
    XtraQZField.TextChange = [this] {
        APP::XtraQZ = int64_t(std::trunc(fw::Val(XtraQZField.text())));
        markEdited();
    };
    BearerField.TextChange = [this] {
        if (MeasUnits.listIndex() == 1) {
            APP::BearAdjIn = fw::Val(BearerField.text());
            APP::BearAdj = APP::BearAdjIn * 25.4;
        } else {
            APP::BearAdj = fw::Val(BearerField.text());
        }
    };
    RecBearerCheck.Action = [this] {
        APP::RecBearer = RecBearerCheck.value();
        if (RecBearerCheck.value() && BearerBars > 0) {
            BearerField.setText(MeasUnits.listIndex() == 1 ? "0.189" : "4.80");
            APP::BearAdj = 4.8;
            APP::BearAdjIn = 0.189;
            BearerField.setEnabled(false);
            BearerArrows.setEnabled(false);
        }
    };
    DataKindPopup.Change = [this] { DataKind = DataKindPopup.listIndex(); };
    AlogorithmPopup.Change = [this] {
        if (thePopupMute) return;
        SpecialCheck = AlogorithmPopup.listIndex();
        APP::Algorithm_prf = AlogorithmPopup.listIndex();
    };
    VerifyMenu.Change = [this] {
        VerifyMenuSelection = VerifyMenu.listIndex();
        CheckDigitType = VerifyMenu.listIndex();
    };
}

// ---------------------------------------------------------------- text palette

StandInWindowThree::StandInWindowThree() : fw::Window("WindowThree", fw::WindowKind::Floating) {
    visibleAtOpen = false;
    setBounds(0, 0, 270, 200);
    for (const char* t : {"Font", "Color", "SS", "Txt1", "Txt2"}) TabPanel1.addTab(t);

    FontMenu.setHelpTag("Human readable font (main code)");
    FixedMenu.addRow("Can't change font");
    FixedMenu.setEnabled(false);
    FontText.setText("Code Font");
    StyleMenuText.setText("Style");
    HHRText.setText("Hide Human Readable");
    HideHRCcheck.setHelpTag("Show or hide Human Readable Characters");
    LabelFontMenu.setHelpTag("Font for ISSN number above");
    LabelFontText.setText("Label Font");
    LabelStyleText.setText("Style");
    ShowLabelText.setText("Show Label");
    ShowLabelCheck.setHelpTag("Show characters above barcode");
    StartStopText.setText("Show Start/Stop");
    LMIText.setText("Light Margin Indicators");
    ShGuardText.setText("Short Guard Bars");
    ShAddonText.setText("Short Addon Bars");
    addRows(BBPopup, {"None", "Abutting", "Enclosing", "Horizontal Rule"});
    BBText.setText("Bearer Bars");
    HGText.setText("H Gauges");
    LeftHGText.setText("L :");
    RightHGText.setText("R :");
    addRows(LGuagePopup, {"1", "2", "3", "4", "5", "6", "7"});
    addRows(RGuagePopup, {"1", "2", "3", "4", "5", "6", "7"});
    ShortCText.setText("Short Centre Bars");
    MinText.setText("Minimize Length");
    // Each tab's origin buttons form a group of their own.
    for (fw::RadioButton* b : {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4}) b->setParent(&TabPanel1, 3);
    for (fw::RadioButton* b : {&RadioButton5, &RadioButton7, &RadioButton9, &RadioButton10}) b->setParent(&TabPanel1, 4);

    using namespace Module1;
    FontMenu.Change = [this] {
        APP::MainFont_prf = FontMenu.text();
        if (FontMenu.listIndex() >= 0) CodeFont = SettingsModule::myStyleLookUp(FontMenu.listIndex(), 3);
        // TODO(text palette): rebuild the code style menu and redraw while DetectChange.
    };
    LabelFontMenu.Change = [this] {
        APP::LabelFont_prf = LabelFontMenu.text();
        if (LabelFontMenu.listIndex() >= 0) LabelFont = SettingsModule::myStyleLookUp(LabelFontMenu.listIndex(), 0);
    };
    ShowLabelCheck.Action = [this] {
        if (ShowLabelCheck.value()) {
            LabelFontMenu.setEnabled(true);
            LabelFontText.setEnabled(true);
            LabelStyleText.setEnabled(true);
            ShowLabel = 1;
            if (LabelFont.empty()) LabelFont = "Trevanor";
            for (int64_t r = 0; r < LabelFontMenu.rowCount(); ++r)
                if (fw::eq(LabelFontMenu.list(r), LabelFont)) LabelFontMenu.setListIndex(r);
        } else {
            LabelFontMenu.setEnabled(false);
            LabelFontText.setEnabled(false);
            LabelStyleText.setEnabled(false);
            LabelStyleMenu.setEnabled(false);
            LabelFontMenu.setListIndex(-1);
            LabelStyleMenu.setListIndex(-1);
            ShowLabel = 0;
        }
    };
    BBPopup.Change = [this] {
        if (CodeTypeNumber != 11) BearerBars = BBPopup.listIndex();
        markEdited();
        const int64_t row = BBPopup.listIndex();
        const bool on = CodeTypeNumber != 11 && (row == 1 || row == 2);
        fw::Window& w2 = windows().Window2();
        for (const char* n : {"BearerField", "BearerArrows", "BBWtext", "RecWidText", "RecBearerCheck"})
            w2.control(n).setEnabled(on);
    };
    HGuageCheck.Action = [this] {
        const bool on = HGuageCheck.value();
        LGuagePopup.setEnabled(on);
        RGuagePopup.setEnabled(on);
        LeftHGText.setEnabled(on);
        RightHGText.setEnabled(on);
        Hguages = on ? 1 : 0;
        auto pick = [](fw::PopupMenu& m, int64_t row) {
            m.setListIndex(row >= 0 && row < m.rowCount() ? row : -1);
        };
        pick(LGuagePopup, on ? LeftHGuage : -1);
        pick(RGuagePopup, on ? RightHGuage : -1);
    };
    ShortCCheck.Action = [this] { ShortCentreBars = ShortCCheck.value() ? 1 : 0; };
    MinCheck.Action = [this] { MinImizeLength = MinCheck.value() ? 1 : 0; };
    RadioButton1.Action = [this] { if (RadioButton1.value()) TextOrigin1 = 2; };
    RadioButton2.Action = [this] { if (RadioButton2.value()) TextOrigin1 = 0; };
    RadioButton3.Action = [this] { if (RadioButton3.value()) TextOrigin1 = 3; };
    RadioButton4.Action = [this] { if (RadioButton4.value()) TextOrigin1 = 1; };
    RadioButton5.Action = [this] { if (RadioButton5.value()) TextOrigin2 = 2; };
    RadioButton7.Action = [this] { if (RadioButton7.value()) TextOrigin2 = 3; };
    RadioButton9.Action = [this] { if (RadioButton9.value()) TextOrigin2 = 0; };
    RadioButton10.Action = [this] { if (RadioButton10.value()) TextOrigin2 = 1; };
    Size1EditField.TextChange = [this] { text1size = fw::Val(Size1EditField.text()); };
    Size2EditField.TextChange = [this] { text2size = fw::Val(Size2EditField.text()); };
}

// ---------------------------------------------------------------- drawers, selection window

StandInDataimpDrawer::StandInDataimpDrawer(int drawer)
    : fw::Window(drawer == 1 ? "DataimpDrawer" : "DataimpDrawer2", fw::WindowKind::Drawer),
      DataImpCheckbox(this, drawer == 1 ? "DataImpCheckbox" : "DataImp2Checkbox") {
    visibleAtOpen = false;
    addRows(CountingMenu, {"left to right", "right to left"});
    DataImpCheckbox.setCaption("Import text from barcode data");
    using namespace Module1;
    const bool first = drawer == 1;
    CountingMenu.Change = [this, first] {
        if (!DetectChange) return;
        (first ? Counting1Data : Counting2Data) = CountingMenu.listIndex() == 0;
    };
    FromMenu.Change = [this, first] {
        if (!DetectChange) return;
        (first ? From1Data : From2Data) = fw::ValInt(FromMenu.text());
    };
    ToMenu.Change = [this, first] {
        if (!DetectChange) return;
        (first ? To1Data : To2Data) = fw::ValInt(ToMenu.text());
    };
}

StandInBCSelWindow::StandInBCSelWindow() : fw::Window("BCSelWindow", fw::WindowKind::Document) {
    visibleAtOpen = false;
}

}  // namespace codeparams
