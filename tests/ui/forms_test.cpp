// The forms of the code window, the two palettes and the data-import drawers: the
// controls that loading a code type sets by name, their starting state, a quiet
// build, and the handlers that such a load sets off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/window.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"
#include "ui/CodeWindow.h"
#include "ui/DataimpDrawer.h"
#include "batch/DataImport.h"
#include "ui/Redraw.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "batch/BatchState.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace {

fw::Window& windowNamed(const std::string& w) {
    if (w == "CodeWindow") return CodeWindow::instance();
    if (w == "WindowTwo") return Module1::Window2();
    if (w == "WindowThree") return Module1::Window3();
    if (w == "DataimpDrawer") return DataimpDrawer::instance();
    return DataimpDrawer2::instance();
}

std::vector<std::string> rowsOf(const fw::PopupMenu& m) {
    std::vector<std::string> r;
    for (int64_t i = 0; i < m.rowCount(); ++i) r.push_back(m.list(i));
    return r;
}

// What a control holds right after its window is built. Empty strings and -2
// mean "not checked".
struct Expect {
    const char* window;
    const char* control;
    fw::ControlKind kind;
    std::string text = "";               // caption, text or selected row's text
    int64_t listIndex = -2;              // popups
    std::vector<std::string> rows = {};  // popups: every row, in order
    bool enabled = true;
    bool visible = true;
};

using K = fw::ControlKind;
const std::vector<std::string> kDMSizes = {"10 x 10", "12 x 12", "8 x 18",    "14 x 14",   "8 x 32",    "16 x 16",
                                           "12 x 26", "18 x 18", "20 x 20",   "12 x 36",   "22 x 22",   "16 x 36",
                                           "24 x 24", "26 x 26", "16 x 48",   "32 x 32",   "36 x 36",   "40 x 40",
                                           "44 x 44", "48 x 48", "52 x 52",   "64 x 64",   "72 x 72",   "80 x 80",
                                           "88 x 88", "96 x 96", "104 x 104", "120 x 120", "132 x 132", "144 x 144"};

const Expect kForm[] = {
    {"CodeWindow", "DataField", K::TextArea, ""},
    {"CodeWindow", "DrawButton", K::PushButton, "Draw", -2, {}, false},
    {"CodeWindow", "SaveButton", K::PushButton, "Save...", -2, {}, false},
    {"CodeWindow", "HyphenateButton", K::BevelButton, "Hyphenate", -2, {}, false},
    {"CodeWindow", "CorrectButton", K::BevelButton, "Correct", -2, {}, false},
    {"CodeWindow", "FNC1Button", K::PushButton, "Insert FNC1"},
    {"CodeWindow", "CouponButton", K::PushButton, "Coupon Editor"},
    {"CodeWindow", "QREditButton", K::PushButton, "Edit"},
    {"CodeWindow", "StaticText1", K::StaticText, "Code 39"},
    {"CodeWindow", "AddonText", K::StaticText, "Add-on:"},
    {"CodeWindow", "AddonField", K::TextField, ""},
    {"CodeWindow", "FormatText", K::StaticText, "Format"},
    {"CodeWindow",
     "FormatMenu",
     K::PopupMenu,
     "Free-form",
     0,
     {"Free-form", "URL", "Bookmark", "Telephone", "vCalendar", "vCard", "MeCard", "email", "SMS"}},
    {"CodeWindow", "ExtraField", K::TextArea, "", -2, {}, true, false},
    {"CodeWindow", "Separator2", K::Separator, "", -2, {}, true, false},
    {"CodeWindow", "CheckText", K::StaticText, ""},
    {"WindowTwo", "TabPanel1", K::TabPanel},
    {"WindowTwo", "MagMenu", K::PopupMenu, "Magnification", 0, {"Magnification", "Narrow Bar"}},
    {"WindowTwo", "MagField", K::TextField, ""},
    {"WindowTwo", "MagOrNBStaticText", K::StaticText, "%"},
    {"WindowTwo", "WNText", K::StaticText, " Wide/Narrow Ratio"},
    {"WindowTwo", "WNField", K::TextField, ""},
    {"WindowTwo", "RatioArrows", K::UpDownArrows},
    {"WindowTwo", "DBExpSkdRowsField", K::TextField, "", -2, {}, false, false},
    {"WindowTwo", "DBExpSkdArrows", K::UpDownArrows},
    {"WindowTwo", "RecHeightText", K::StaticText, "Recommended Height"},
    {"WindowTwo", "HeightMenu", K::PopupMenu, "Bar Height", 0, {"Bar Height", "Overall Height"}},
    {"WindowTwo", "HeightField", K::TextField, ""},
    {"WindowTwo", "HeightStatic", K::StaticText, "mm"},
    {"WindowTwo", "MeasUnits", K::PopupMenu, "mm/microns", 0, {"mm/microns", "Inches/thou"}},
    {"WindowTwo", "QtySizeText", K::StaticText, "Quality"},
    {"WindowTwo", "QtySizeMenu", K::PopupMenu, "Good Quality", 2, {"Low", "Medium", "Good Quality", "High Quality"}},
    {"WindowTwo", "QRversionTitle", K::StaticText, "Version"},
    {"WindowTwo", "QRversionValue", K::StaticText, "1"},
    {"WindowTwo", "DMSizeMenu", K::PopupMenu, "10 x 10", 0, kDMSizes},
    {"WindowTwo", "DMShapeMenu", K::PopupMenu, "Square", 0, {"Square", "Rectangle", "Either"}, false},
    {"WindowTwo", "FixedLengthStaticText", K::StaticText, "Fixed Length"},
    {"WindowTwo", "FixedLengthField", K::TextField, ""},
    {"WindowTwo", "CharStaticText", K::StaticText, "Characters"},
    {"WindowTwo", "VerifyMenu", K::PopupMenu, "Verify", 0, {"Verify", "Auto-correct", "Ignore"}},
    {"WindowTwo", "VerifyText", K::StaticText, "Check Digit"},
    {"WindowTwo", "AlogorithmPopup", K::PopupMenu, "Standard", 0, {"Standard"}},
    {"WindowTwo", "CheckAlgorithmStaticText", K::StaticText, "Check Algorithm"},
    {"WindowTwo", "DataKindPopup", K::PopupMenu, "Numeric only", 0, {"Numeric only", "Alphanumeric"}},
    {"WindowTwo", "DataKindText", K::StaticText, "Data Kind"},
    {"WindowTwo", "StaticText7", K::StaticText, "Bar Width Adjustment"},
    {"WindowTwo", "BWAUnitTab", K::StaticText, "\xC2\xB5m"},
    {"WindowTwo", "StaticTextQZ", K::StaticText, "Extra Quiet Zone"},
    {"WindowTwo", "QZTab", K::StaticText, "X"},
    {"WindowTwo", "BBWtext", K::StaticText, "Bearer Bar Width"},
    {"WindowTwo", "BearerField", K::TextField, "4.80"},
    {"WindowTwo", "BBTab", K::StaticText, "mm"},
    {"WindowTwo", "RecWidText", K::StaticText, "Recommended Width"},
    {"WindowThree", "TabPanel1", K::TabPanel},
    {"WindowThree", "FontMenu", K::PopupMenu, "", -1, {}},
    {"WindowThree", "FixedMenu", K::PopupMenu, "Can't change font", 0, {"Can't change font"}, false},
    {"WindowThree", "FontText", K::StaticText, "Code Font"},
    {"WindowThree", "CodeStyleMenu", K::PopupMenu, "", -1, {}},
    {"WindowThree", "StyleMenuText", K::StaticText, "Style"},
    {"WindowThree", "HHRText", K::StaticText, "Hide Human Readable"},
    {"WindowThree", "LabelFontMenu", K::PopupMenu, "", -1, {}},
    {"WindowThree", "LabelFontText", K::StaticText, "Label Font"},
    {"WindowThree", "LabelStyleMenu", K::PopupMenu, "", -1, {}},
    {"WindowThree", "ShowLabelText", K::StaticText, "Show Label"},
    {"WindowThree", "StartStopText", K::StaticText, "Show Start/Stop"},
    {"WindowThree", "LMIText", K::StaticText, "Light Margin Indicators"},
    {"WindowThree", "ShGuardText", K::StaticText, "Short Guard Bars"},
    {"WindowThree", "ShAddonText", K::StaticText, "Short Addon Bars"},
    {"WindowThree", "BBPopup", K::PopupMenu, "None", 0, {"None", "Abutting", "Enclosing", "Horizontal Rule"}},
    {"WindowThree", "BBText", K::StaticText, "Bearer Bars"},
    {"WindowThree", "HGText", K::StaticText, "H Gauges"},
    {"WindowThree", "LGuagePopup", K::PopupMenu, "1", 0, {"1", "2", "3", "4", "5", "6", "7"}},
    {"WindowThree", "RGuagePopup", K::PopupMenu, "1", 0, {"1", "2", "3", "4", "5", "6", "7"}},
    {"WindowThree", "LeftHGText", K::StaticText, "L :"},
    {"WindowThree", "RightHGText", K::StaticText, "R :"},
    {"WindowThree", "ShortCText", K::StaticText, "Short Centre Bars"},
    {"WindowThree", "MinText", K::StaticText, "Minimize Length"},
    {"WindowThree", "GripField", K::TextField, ""},
    {"WindowThree", "GripUnitsText", K::StaticText, "\xC2\xB5m"},
    {"WindowThree", "TextFontMenu1", K::PopupMenu, "", -1, {}},
    {"WindowThree", "TextFontMenu2", K::PopupMenu, "", -1, {}},
    {"WindowThree", "ETStylesMenu1", K::PopupMenu, "", -1, {}},
    {"WindowThree", "ETStylesMenu2", K::PopupMenu, "", -1, {}},
    {"WindowThree", "Offset1x", K::TextField, ""},
    {"WindowThree", "Offset2y", K::TextField, ""},
    {"WindowThree", "Size1EditField", K::TextField, ""},
    {"WindowThree", "Text2Field", K::TextField, ""},
    {"WindowThree", "DataImpText", K::StaticText, "Use barcode\rdata"},
    {"WindowThree", "DataImpText2", K::StaticText, "Use barcode\rdata"},
    {"WindowThree", "rotateCanvas1", K::Canvas, "", -2, {}, true, true},
    {"WindowThree", "rotateCanvas2", K::Canvas, "", -2, {}, true, true},
    {"DataimpDrawer",
     "FromMenu",
     K::PopupMenu,
     "1",
     0,
     {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"}},
    {"DataimpDrawer", "CountingMenu", K::PopupMenu, "left to right", 0, {"left to right", "right to left"}},
    {"DataimpDrawer", "ResultsField", K::TextField, "", -2, {}, false},
    {"DataimpDrawer", "StaticText4", K::StaticText, "Import text from barcode data"},
    {"DataimpDrawer2", "ToMenu", K::PopupMenu, "1", 0},
    {"DataimpDrawer2", "DataImp2Checkbox", K::CheckBox},
};

std::string textOf(const fw::Control& c) {
    switch (c.kind()) {
        case K::TextField:
        case K::TextArea:
            return static_cast<const fw::TextControl&>(c).text();
        case K::StaticText:
            return static_cast<const fw::StaticText&>(c).text();
        case K::PushButton:
            return static_cast<const fw::PushButton&>(c).caption();
        case K::BevelButton:
            return static_cast<const fw::BevelButton&>(c).caption();
        case K::PopupMenu:
            return static_cast<const fw::PopupMenu&>(c).text();
        default:
            return "";
    }
}

// Each test closes what it built: the windows must go before the framework's
// registry does at the end of the process.
class Forms : public ::testing::Test {
protected:
    void TearDown() override {
        fw::closeAllWindowsForQuit();
        fw::collectClosedWindows();
    }
};

}  // namespace

TEST_F(Forms, EveryControlThatLoadsSetByNameHasItsStartingState) {
    for (const Expect& e : kForm) {
        SCOPED_TRACE(std::string(e.window) + "." + e.control);
        fw::Control* c = windowNamed(e.window).findControl(e.control);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind(), e.kind);
        if (e.kind != K::TabPanel && e.kind != K::UpDownArrows && e.kind != K::CheckBox && e.kind != K::Canvas &&
            e.kind != K::Separator) {
            EXPECT_EQ(textOf(*c), e.text);
        }
        if (e.kind == K::PopupMenu) {
            auto& m = static_cast<fw::PopupMenu&>(*c);
            if (e.listIndex != -2) { EXPECT_EQ(m.listIndex(), e.listIndex); }
            if (!e.rows.empty() || e.listIndex == -1) { EXPECT_EQ(rowsOf(m), e.rows); }
        }
        EXPECT_EQ(c->enabled(), e.enabled);
        EXPECT_EQ(c->visible(), e.visible);
    }
}

TEST_F(Forms, CheckBoxesTabsAndRadioButtonsStartAsTheFormsSay) {
    WindowTwo& w2 = Module1::Window2();
    EXPECT_TRUE(w2.RecHeightCheck.value());
    EXPECT_FALSE(w2.FixedLengthCheckBox.value());
    EXPECT_FALSE(w2.RecBearerCheck.value());
    EXPECT_EQ(w2.TabPanel1.value(), 0);
    EXPECT_EQ(w2.TabPanel1.tabCount(), 3);
    EXPECT_EQ(w2.DBExpSkdRowsField.mask(), "##");
    EXPECT_EQ(w2.DBExpSkdRowsField.maxLength(), 2);

    WindowThree& w3 = Module1::Window3();
    EXPECT_EQ(w3.TabPanel1.tabCount(), 5);
    EXPECT_EQ(w3.TabPanel1.caption(2), "SS");
    for (fw::CheckBox* b :
         {&w3.ShowLabelCheck, &w3.HideHRCcheck, &w3.OPrintCheck, &w3.StartStopCheck, &w3.MinCheck, &w3.LMICheck,
          &w3.ShGuardCheck, &w3.ShortCCheck, &w3.ShAddBarCheck, &w3.HGuageCheck, &w3.ETCheck, &w3.ET2Check})
        EXPECT_FALSE(b->value()) << b->name();
    for (fw::RadioButton* r :
         {&w3.BGRadioButton, &w3.RadioButton1, &w3.RadioButton4, &w3.RadioButton5, &w3.RadioButton10})
        EXPECT_FALSE(r->value()) << r->name();
    EXPECT_EQ(w3.ColorTabListBox.rowCount(), 6);
    EXPECT_EQ(w3.ColorTabListBox.cell(5, 0), "Yellow");
    // Shown, the palette is activated: the colour row is selected and Bars is on.
    EXPECT_TRUE(w3.BarsRadioButton.value());
    EXPECT_EQ(w3.ColorTabListBox.listIndex(), Module1::ColorListRow);
    // The triangles sit in their labels, so they show only on their own tab.
    EXPECT_EQ(w3.DisclosureTriangle1.parent(), &w3.DataImpText);
    w3.TabPanel1.setValue(3);
    EXPECT_TRUE(w3.DisclosureTriangle1.effectivelyVisible());
    EXPECT_FALSE(w3.DisclosureTriangle2.effectivelyVisible());
    EXPECT_FALSE(w3.Text2Field.effectivelyVisible());
    EXPECT_TRUE(w3.Text1Field.effectivelyVisible());
}

TEST_F(Forms, BuildingTheWindowsRunsNoHandler) {
    // Every handler below would change one of these if it ran.
    Module1::DetectChange = false;
    Module1::HasSavedFile = true;
    Module1::BearerBars = 77;
    Module1::VerifyMenuSelection = 77;
    Module1::DMShapeMenuIndex = 77;
    Module1::DataKind = 77;
    Module1::RecHeight = false;
    Module1::RecommendedHeightCheck = "unset";
    APP::HeightMenu_prf = 77;
    APP::Window2MeasUnits_prf = 77;
    APP::BearAdj = 77;
    CodeWindow::instance();
    Module1::Window2();
    Module1::Window3();
    DataimpDrawer::instance();
    DataimpDrawer2::instance();
    // Opening the settings palette writes the quiet zone into its field; that
    // write is no edit of the document.
    EXPECT_TRUE(Module1::HasSavedFile);
    EXPECT_EQ(Module1::BearerBars, 77);
    EXPECT_EQ(Module1::VerifyMenuSelection, 77);
    EXPECT_EQ(Module1::DMShapeMenuIndex, 77);
    EXPECT_EQ(Module1::DataKind, 77);
    EXPECT_FALSE(Module1::RecHeight);
    EXPECT_EQ(Module1::RecommendedHeightCheck, "unset");
    EXPECT_EQ(APP::HeightMenu_prf, 77);
    EXPECT_EQ(APP::Window2MeasUnits_prf, 77);
    EXPECT_EQ(APP::BearAdj, 77);
    EXPECT_FALSE(Module1::Window3().DataImpText.textColor() == fw::Color(255, 0, 0));
}

TEST_F(Forms, TheCodeWindowStartsHiddenThePalettesAndDrawersShown) {
    EXPECT_FALSE(CodeWindow::instance().visible());
    EXPECT_TRUE(Module1::CodeWindowExists);
    EXPECT_TRUE(Module1::Window2().visible());
    EXPECT_TRUE(Module1::Window3().visible());
    EXPECT_TRUE(DataimpDrawer::instance().visible());
    EXPECT_TRUE(SettingsModule::Window2Exists);
    EXPECT_TRUE(SettingsModule::Window3Exists);
    // A close of a palette by the user only hides it.
    EXPECT_FALSE(Module1::Window2().Close(false));
    EXPECT_TRUE(WindowTwo::exists());
    EXPECT_FALSE(Module1::Window2().visible());
}

TEST_F(Forms, OpeningThePalettesMovesTheirLabels) {
    Module1::DetectChange = false;
    APP::XtraQZ = 0;
    WindowTwo& w2 = Module1::Window2();
    EXPECT_EQ(w2.CharStaticText.top(), 58);
    EXPECT_EQ(w2.MagMenu.top(), 37);
    EXPECT_EQ(w2.XtraQZField.text(), "0");
    EXPECT_TRUE(w2.QtySizeMenu.visible()) << "sorted out by the code parameters, not at start-up";
    WindowThree& w3 = Module1::Window3();
    EXPECT_EQ(w3.StaticText3.top(), 60);
    EXPECT_EQ(w3.StyleText2.top(), 86);
    EXPECT_EQ(w3.BBText.top(), 113);
}

TEST_F(Forms, TheQuietZoneFieldMarksTheDocumentOnlyWhenTheZoneIsEdited) {
    // A palette built again while the program runs writes the zone it already has.
    Module1::DetectChange = true;
    APP::XtraQZ = 4;
    Module1::HasSavedFile = true;
    WindowTwo& w2 = Module1::Window2();
    EXPECT_EQ(w2.XtraQZField.text(), "4");
    EXPECT_TRUE(Module1::HasSavedFile);
    w2.XtraQZField.setText("4.5");  // the same whole number of narrow bars
    EXPECT_TRUE(Module1::HasSavedFile);
    w2.XtraQZField.setText("6");
    EXPECT_EQ(APP::XtraQZ, 6);
    EXPECT_FALSE(Module1::HasSavedFile);
    // A load writes the zone without making an edit of it.
    Module1::DetectChange = false;
    Module1::HasSavedFile = true;
    w2.XtraQZField.setText("0");
    EXPECT_EQ(APP::XtraQZ, 0);
    EXPECT_TRUE(Module1::HasSavedFile);
}

TEST_F(Forms, DataBarRowsByVariantName) {
    const std::pair<const char*, int64_t> cases[] = {{"GS1-Databar Expanded Stacked", 20},
                                                     {"gs1-databar us coupon", 20},
                                                     {"GS1-Databar Stacked", 2},
                                                     {"GS1-Databar Stacked Omnidirectional", 2},
                                                     {"GS1-Databar Omnidirectional", 1},
                                                     {"GS1-Databar Truncated", 1},
                                                     {"GS1-Databar Limited", 1},
                                                     {"GS1-Databar Expanded", 1},
                                                     {"EAN-13", 0},
                                                     {"", 0}};
    for (const auto& [name, rows] : cases) {
        Module1::CodeTypeName = name;
        EXPECT_EQ(Module1::Window2().DBRowChecker(), rows) << name;
    }
}

TEST_F(Forms, SettingsPaletteHandlersFollowTheValuesThatCodeSets) {
    Module1::DetectChange = false;
    WindowTwo& w2 = Module1::Window2();

    // QR level: rows 0 to 3 are -1 to 2; no row leaves the level alone.
    Module1::HasSavedFile = true;
    w2.QtySizeMenu.setListIndex(0);
    EXPECT_EQ(Module1::BearerBars, -1);
    EXPECT_TRUE(Module1::HasSavedFile) << "a level applied by code is no edit";
    w2.QtySizeMenu.setListIndex(3);
    EXPECT_EQ(Module1::BearerBars, 2);
    w2.QtySizeMenu.setListIndex(-1);
    EXPECT_EQ(Module1::BearerBars, 2);

    // Data Matrix shape "Either" refines by the size menu only while it is open.
    w2.DMSizeMenu.setEnabled(false);
    w2.DMShapeMenu.setListIndex(2);
    EXPECT_EQ(Module1::DMShapeMenuIndex, 2);
    w2.DMSizeMenu.setEnabled(true);
    w2.DMSizeMenu.setListIndex(1);
    EXPECT_EQ(Module1::DMShapeMenuIndex, 4);
    EXPECT_FALSE(w2.DMSizeMenu.enabled()) << "the full list is closed to the user";
    w2.DMShapeMenu.setListIndex(0);
    EXPECT_EQ(Module1::DMShapeMenuIndex, 0);

    // The height shown again in the palette's unit, its field's handler kept out.
    Module1::myheight = 22.85;
    Module1::Microns = false;
    w2.HeightMenu.setListIndex(1);
    EXPECT_EQ(APP::HeightMenu_prf, 1);
    EXPECT_EQ(w2.HeightField.text(), ".900");
    EXPECT_FALSE(Module1::NotUnderLocalControl);

    // Recommended height locks the height field.
    w2.RecHeightCheck.setValue(false);
    EXPECT_EQ(Module1::RecommendedHeightCheck, "false");
    EXPECT_TRUE(w2.HeightField.enabled());
    w2.RecHeightCheck.setValue(true);
    EXPECT_TRUE(Module1::RecHeight);
    EXPECT_FALSE(w2.HeightField.enabled());
    EXPECT_FALSE(w2.HeightArrows.enabled());

    // The check-digit choice shows in the code window.
    CodeWindow& cw = CodeWindow::instance();
    const std::tuple<int64_t, int64_t, const char*, fw::Color> verify[] = {
        {1, 1, "Check digit is set to 'auto-correct'", fw::Color(80, 80, 244)},
        {2, 2, "Check digit is set to 'ignore'", fw::Color(255, 0, 0)},
        {-1, 2, "Check digit is off", fw::Color(80, 80, 80)},
        {0, 0, "Check digit is set to 'verify'", fw::Color(80, 80, 80)}};
    for (const auto& [row, type, text, colour] : verify) {
        w2.VerifyMenu.setListIndex(row);
        EXPECT_EQ(Module1::VerifyMenuSelection, row);
        EXPECT_EQ(Module1::CheckDigitType, type);
        EXPECT_EQ(cw.CheckText.text(), text);
        EXPECT_TRUE(cw.CheckText.textColor() == colour) << text;
    }

    // The mute keeps the algorithm while the alternate row is taken away.
    w2.AlogorithmPopup.addRow("Mod 10 (1-12)");
    w2.AlogorithmPopup.setListIndex(1);
    EXPECT_EQ(Module1::SpecialCheck, 1);
    Module1::thePopupMute = true;
    w2.AlogorithmPopup.removeRow(1);
    EXPECT_EQ(Module1::SpecialCheck, 1);
    Module1::thePopupMute = false;

    // Fixed length clamps the length into the code type's range.
    Module1::MaxChars = 12;
    Module1::MinChars = 8;
    Module1::BCLen = 3;
    w2.FixedLengthCheckBox.setValue(true);
    EXPECT_EQ(w2.FixedLengthField.text(), "8");
    EXPECT_TRUE(w2.FixedLengthField.visible());

    // Bearer width: typed in inches it is kept in both units.
    w2.MeasUnits.setListIndex(1);
    w2.BearerField.setText("0.1");
    EXPECT_DOUBLE_EQ(APP::BearAdjIn, 0.1);
    EXPECT_DOUBLE_EQ(APP::BearAdj, 2.54);
    Module1::BearerBars = 1;
    w2.RecBearerCheck.setValue(true);
    EXPECT_EQ(w2.BearerField.text(), "0.189");
    EXPECT_DOUBLE_EQ(APP::BearAdj, 4.8);
    EXPECT_FALSE(w2.BearerField.enabled());
    w2.XtraQZField.setText("7.9");
    EXPECT_EQ(APP::XtraQZ, 7);
}

TEST_F(Forms, TextPaletteHandlersFollowTheValuesThatCodeSets) {
    Module1::DetectChange = false;
    WindowThree& w3 = Module1::Window3();
    WindowTwo& w2 = Module1::Window2();

    // Each tab's origin buttons are a choice of their own.
    w3.RadioButton3.setValue(true);
    EXPECT_EQ(Module1::TextOrigin1, 3);
    w3.RadioButton10.setValue(true);
    EXPECT_EQ(Module1::TextOrigin2, 1);
    EXPECT_TRUE(w3.RadioButton3.value());
    w3.RadioButton2.setValue(true);
    EXPECT_EQ(Module1::TextOrigin1, 0);
    EXPECT_FALSE(w3.RadioButton3.value());
    EXPECT_TRUE(w3.RadioButton10.value());

    // Bearer bars: the width row of the settings palette serves rows 1 and 2 only.
    Module1::CodeTypeNumber = 1;
    w3.BBPopup.setListIndex(2);
    EXPECT_EQ(Module1::BearerBars, 2);
    EXPECT_TRUE(w2.BearerField.enabled());
    EXPECT_TRUE(w2.RecBearerCheck.enabled());
    w3.BBPopup.setListIndex(3);
    EXPECT_FALSE(w2.BearerField.enabled());
    EXPECT_FALSE(w2.BBWtext.enabled());

    // Gauges: a stored side past the seven rows selects none instead of failing.
    Module1::LeftHGuage = 4;
    Module1::RightHGuage = 9;
    w3.HGuageCheck.setValue(true);
    EXPECT_EQ(Module1::Hguages, 1);
    EXPECT_EQ(w3.LGuagePopup.listIndex(), 4);
    EXPECT_EQ(w3.RGuagePopup.listIndex(), -1);
    w3.HGuageCheck.setValue(false);
    EXPECT_EQ(w3.LGuagePopup.listIndex(), -1);
    EXPECT_FALSE(w3.LGuagePopup.enabled());

    // Muted, a box that writes before its guard still follows; one that writes
    // inside it keeps the setting the code type gave.
    w3.ShortCCheck.setValue(true);
    w3.MinCheck.setValue(true);
    EXPECT_EQ(Module1::ShortCentreBars, 1);
    EXPECT_EQ(Module1::MinImizeLength, 0);
    w3.Size2EditField.setText("12,5");
    EXPECT_DOUBLE_EQ(Module1::text2size, 12.5);

    w3.ShowLabelCheck.setValue(true);
    EXPECT_EQ(Module1::ShowLabel, 1);
    EXPECT_EQ(Module1::LabelFont, "Trevanor");
    w3.ShowLabelCheck.setValue(false);
    EXPECT_EQ(Module1::ShowLabel, 0);
    EXPECT_FALSE(w3.LabelFontMenu.enabled());
    EXPECT_EQ(w3.LabelFontMenu.listIndex(), -1);
}

TEST_F(Forms, DrawersFollowTheirSettings) {
    Module1::DetectChange = false;
    DataimpDrawer& d = DataimpDrawer::instance();

    // Loads keep the switch, the palette label and the dirty flag in step.
    Module1::HasSavedFile = true;
    d.DataImpCheckbox.setValue(true);
    EXPECT_TRUE(Module1::Export1On);
    EXPECT_EQ(Module1::Window3().DataImpText.text(), "Using barcode data");
    EXPECT_TRUE(Module1::Window3().DataImpText.textColor() == fw::Color(255, 0, 0));
    EXPECT_FALSE(Module1::HasSavedFile);
    DataimpDrawer2::instance().DataImp2Checkbox.setValue(true);
    EXPECT_TRUE(Module1::Export2On);
    d.DataImpCheckbox.setValue(false);
    EXPECT_EQ(Module1::Window3().DataImpText.text(), "Use barcode data");

    // The position menus store nothing during a load ...
    Module1::From1Data = 3;
    d.FromMenu.setListIndex(11);
    EXPECT_EQ(Module1::From1Data, 3);
    // ... and the row's text when live.
    Module1::DetectChange = true;
    d.FromMenu.setListIndex(10);
    EXPECT_EQ(Module1::From1Data, 11);
    d.CountingMenu.setListIndex(1);
    EXPECT_FALSE(Module1::Counting1Data);
    Module1::DetectChange = false;

    // The range follows the code type's length and reselects the stored positions.
    const std::tuple<int64_t, int64_t, int64_t, int64_t, int64_t, int64_t> ranges[] = {
        // MaxChars, From, To -> rows, from index, to index
        {13, 2, 13, 13, 1, 12}, {8, 5, 20, 8, 4, 7},  {250, 1, 150, 100, 0, 99},
        {13, 0, 0, 13, -1, -1}, {0, 1, 1, 0, -1, -1},
    };
    for (const auto& [maxChars, from, to, rows, fromIdx, toIdx] : ranges) {
        Module1::MaxChars = maxChars;
        Module1::From2Data = from;
        Module1::To2Data = to;
        Module1::MyRangeMenuSet(2);
        DataimpDrawer2& d2 = DataimpDrawer2::instance();
        EXPECT_EQ(d2.FromMenu.rowCount(), rows) << maxChars;
        EXPECT_EQ(d2.FromMenu.listIndex(), fromIdx) << maxChars;
        EXPECT_EQ(d2.ToMenu.listIndex(), toIdx) << maxChars;
        if (rows > 0) { EXPECT_EQ(d2.ToMenu.list(rows - 1), std::to_string(rows)); }
    }
    Module1::MaxChars = 5;
    Module1::MyRangeMenuSet(3);
    EXPECT_EQ(d.FromMenu.rowCount(), 16) << "any other drawer number changes nothing";
}

TEST_F(Forms, TheInformationPaneOpensAndClosesWithoutDrift) {
    CodeWindow& cw = CodeWindow::instance();
    cw.setBounds(100, 15, 400, 370);
    const int displayTop = cw.CodeDisplay.top(), displayHeight = cw.CodeDisplay.height();
    const int dataTop = cw.DataField.top(), barHeight = cw.vScrollBar.height();

    Module1::DetectChange = false;
    cw.DisclosureTriangle1.setValue(true);
    EXPECT_FALSE(cw.winTri) << "not while changes are held";
    EXPECT_EQ(Module1::InfoOpen, 0);

    cw.DisclosureTriangle1.setValue(false);
    Module1::DetectChange = true;
    cw.DisclosureTriangle1.setValue(true);
    EXPECT_TRUE(cw.winTri);
    EXPECT_EQ(Module1::InfoOpen, 1);
    EXPECT_EQ(cw.height(), 442);
    EXPECT_EQ(cw.DataField.top(), dataTop + 72);
    EXPECT_EQ(cw.CodeDisplay.top(), displayTop + 72);
    EXPECT_EQ(cw.CodeDisplay.height(), displayHeight);
    EXPECT_TRUE(cw.ExtraField.visible());
    EXPECT_EQ(cw.ExtraField.height(), 62);
    EXPECT_TRUE(cw.Separator2.visible());

    cw.DisclosureTriangle1.setValue(false);
    EXPECT_EQ(Module1::InfoOpen, 0);
    EXPECT_EQ(cw.height(), 370);
    EXPECT_EQ(cw.DataField.top(), dataTop);
    EXPECT_EQ(cw.CodeDisplay.top(), displayTop);
    EXPECT_EQ(cw.CodeDisplay.height(), displayHeight);
    EXPECT_EQ(cw.vScrollBar.height(), barHeight);
    EXPECT_FALSE(cw.ExtraField.visible());
    EXPECT_EQ(cw.ExtraField.height(), 38);
}

// The program may end with its windows still built (a quit from a script, the
// fatal reporter): the windows must go quietly after the window lists are gone.
TEST(FormsAtExit, WindowsStillBuiltAtExitEndQuietly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // no fork of a process with Qt's threads
    EXPECT_EXIT(
        {
            CodeWindow::instance().Show();
            Module1::Window2();
            Module1::Window3();
            DataimpDrawer::instance();
            DataimpDrawer2::instance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
