// Every window worked from the keyboard: Tab stops once on each control the
// user can work (shown, enabled, taking the focus), in the order the window
// reads in (line by line from the top, each line from the left; a tab's or a
// group's controls after it), and goes round; Shift+Tab goes the same way back.
// The palettes' tab bars are stops of their own, whose arrows choose the tabs,
// and Ctrl+Tab or Ctrl+Page Down choose them from anywhere in the window.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/control.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/Design.h"
#include "ui/BCSelWindow.h"
#include "ui/BatchWindow.h"
#include "ui/ColorCautions.h"
#include "ui/DataimpDrawer.h"
#include "ui/DebugWindow.h"
#include "ui/DelimWarning.h"
#include "ui/DocumentCautions.h"
#include "ui/ExportDialogs.h"
#include "ui/LindqvelWindow.h"
#include "ui/PrefsWarning.h"
#include "ui/PrefsWindow.h"
#include "ui/SetCMYKWindow.h"
#include "ui/UnsavedCaution.h"
#include "ui/UpdateWindow.h"
#include "ui/WindowThree.h"
#include "ui/coupon/Coupon.h"
#include "ui/keyboard/C128Keyboard.h"
#include "ui/payload/BookmarkWindow.h"
#include "ui/payload/FreeFormWindow.h"
#include "ui/payload/MeCardWindow.h"
#include "ui/payload/SMSWindow.h"
#include "ui/payload/TelURLWindow.h"
#include "ui/payload/USPSIMEditor.h"
#include "ui/payload/inputWindow.h"
#include "ui/payload/vCalWindow.h"
#include "ui/payload/vCardWindow.h"
#include "ui/program_fixture.h"

namespace {

class TabOrder : public vrxtest::StartedProgram {
protected:
    static WindowThree& w3() { return Module1::Window3(); }
};

std::string nameOf(const fw::Control* c) {
    if (!c) return "(none)";
    return c->index() >= 0 ? c->name() + std::to_string(c->index()) : c->name();
}

fw::TabPanel* tabPanelOf(fw::Window& w) {
    for (fw::Control* c : w.controls())
        if (c->kind() == fw::ControlKind::TabPanel) return static_cast<fw::TabPanel*>(c);
    return nullptr;
}

// The stops Tab (or Shift+Tab) makes from a window without a focus, until it
// comes round to the first again.
std::vector<std::string> walk(fw::Window& w, bool back) {
    w.ClearFocus();
    std::vector<std::string> stops;
    const fw::Control* first = nullptr;
    for (int i = 0; i < 80; ++i) {
        w.keyPressed(fw::keys::Tab, back);
        const fw::Control* f = w.focus();
        if (!f || f == first) break;
        if (!first) first = f;
        stops.push_back(nameOf(f));
    }
    return stops;
}

TEST_F(TabOrder, TabVisitsEveryControlTheUserCanWorkOnceInItsOrder) {
    struct Case {
        const char* what;
        std::function<fw::Window&()> window;
        int tab;                      // the tab shown, -1 for a window without tabs
        std::function<void()> setUp;  // the design or switches the stops need
        const char* stops;
    };
    auto w2 = []() -> fw::Window& { return Module1::Window2(); };
    auto t3 = []() -> fw::Window& { return Module1::Window3(); };
    auto none = [] {};
    auto textsOn = [] {
        Module1::Window3().ETCheck.setValue(true);
        Module1::Window3().ET2Check.setValue(true);
    };
    auto code39 = [] { choose("Code 39", "ABC"); };
    auto qr = [] { choose("QR Code", "HELLO"); };
    const std::vector<Case>
        cases =
            {
                // Its scroll bars are stops only while they have something to scroll.
                {"code window", []() -> fw::Window& { return cw(); }, -1, none, "DataField DrawButton SaveButton"},
                {"code window, scrolling",
                 []() -> fw::
                          Window& {
        return cw();
                 },
                 -1,
                 [] {
        cw().vScrollBar.setMaximum(40);
        cw().hScrollBar.setMaximum(40);
                },
                "DataField DrawButton SaveButton vScrollBar hScrollBar"},
        // The settings palette's tabs: the tab bar first, then the tab's
        // controls as they read (a menu and the field beside it are one line).
        {"Dimensions", w2, 0, none, "TabPanel1 MagMenu MagField RecHeightCheck HeightMenu MeasUnits"},
        {"Data", w2, 1, none, "TabPanel1 VerifyMenu"},
        {"Adjustment", w2, 2, none, "TabPanel1 BWAField DevCompField XtraQZField RecBearerCheck BearerField"},
        // The text palette's extra-text tabs as they read: the switch and its
        // text, face, style, size, offsets and turn, the origin buttons row by
        // row, the triangle of the data-import drawer beside the second row.
        {"Font", t3, 0, none, "TabPanel1 FontMenu HideHRCcheck"},
        {"Color", t3, 1, none,
         "TabPanel1 BarsRadioButton BGRadioButton EditCMYKBarColorButton ColorTabListBox OPrintCheck GripField"},
        {"SS, EAN-13", t3, 2, none, "TabPanel1 ShortCCheck ShGuardCheck LMICheck BBPopup HGuageCheck"},
        {"Txt1, off", t3, 3, none, "TabPanel1 ETCheck rotateCanvas1"},
        {"Txt1", t3, 3, textsOn,
         "TabPanel1 ETCheck Text1Field TextFontMenu1 ETStylesMenu1 Size1EditField Offset1x Offset1y rotateCanvas1 "
         "RadioButton1 RadioButton3 RadioButton2 RadioButton4 DisclosureTriangle1"},
        {"Txt2", t3, 4, textsOn,
         "TabPanel1 ET2Check Text2Field TextFontMenu2 ETStylesMenu2 Size2EditField Offset2x Offset2y rotateCanvas2 "
         "RadioButton5 RadioButton7 RadioButton9 RadioButton10 DisclosureTriangle2"},
        // Other code types show other controls, which read in among the rest.
        {"Dimensions, Code 39", w2, 0, code39,
         "TabPanel1 MagMenu MagField WNField RecHeightCheck HeightMenu MeasUnits"},
        {"Dimensions, QR Code", w2, 0, qr, "TabPanel1 MagMenu MagField QtySizeMenu MeasUnits"},
        {"Data, QR Code", w2, 1, qr, "TabPanel1 DataKindPopup FixedLengthCheckBox VerifyMenu"},
        {"SS, Code 39", t3, 2, code39, "TabPanel1 StartStopCheck BBPopup HGuageCheck"},
        {"SS, QR Code", t3, 2, qr, "TabPanel1"},
        {"data-import drawer", []() -> fw::Window& { return DataimpDrawer::instance(); }, -1, none,
         "DataImpCheckbox FromMenu ToMenu CountingMenu"},
        // The dialogs and editors as they read: a tall list before the buttons
        // beside it that begin lower, a caution's buttons from the left, the
        // debug switches row by row.
        {"code-type selection", []() -> fw::Window& { return BCSelWindow::instance(); }, -1, none,
         "ChooseCancelButton ChooseOKButton CodeTypeList FontDLbutton InfoList"},
        {"batch", []() -> fw::Window& { return BatchWindow::instance(); }, -1, none,
         "IncRB IncMenu QtyField savedatafile importRB FNamePopup ExpFileTypeMenu RunButton"},
        {"batch field", []() -> fw::Window& { return BatchOther::instance(); }, -1, none, "EditField1 PushButton1"},
        {"batch progress", []() -> fw::Window& { return BatProgWindow::instance(); }, -1, none, "CancelButton"},
        {"debug switches", []() -> fw::Window& { return DebugWindow::instance(); }, -1, none,
         "CheckBox1 CheckBox7 CheckBox13 CheckBox19 CheckBox25 CheckBox2 CheckBox8 CheckBox14 CheckBox20 "
         "CheckBox26 CheckBox3 CheckBox9 CheckBox15 CheckBox21 CheckBox27 CheckBox4 CheckBox10 CheckBox16 "
         "CheckBox22 CheckBox28 CheckBox5 CheckBox11 CheckBox17 CheckBox23 CheckBox29 CheckBox6 CheckBox12 "
         "CheckBox18 CheckBox24 CheckBox30 SaveButton ApplyButton"},
        // The quality slider only shows the quality the prefs set: disabled,
        // it is no stop.
        {"JPEG export", []() -> fw::Window& { return jpegWindow::instance(); }, -1, none,
         "resolutionField cancelButton okButton"},
        {"TIFF export", []() -> fw::Window& { return tiffWindow::instance(); }, -1, none,
         "resolutionField compressionCheck cancelButton okButton"},
        {"order files", []() -> fw::Window& { return LindqvelWindow::instance(); }, -1, none,
         "ListButton DataList FilePopup HelButton DellimarButton ProcessButton"},
        {"preferences", []() -> fw::Window& { return PrefsWindow::instance(); }, -1, none,
         "ShortNamesCheck RemoveAddonCheck CheckOne CheckTwo C39FullASCIIDelPopup OutlineCheck ISBNhyphenationCheck "
         "AddonCheck AddonDescription ConfirmUPCACheck CancelButton ApplyButton"},
        {"colours", []() -> fw::Window& { return SetCMYKWindow::instance(); }, -1, none,
         "ColorListBox NewColorPushButton RemovePushButton ImportPushButton ColorNameField SpotColorPopupMenu "
         "CyanSlider CyanEditField MagentaSlider MagentaEditField YellowSlider YellowEditField BlackSlider "
         "BlackEditField CMYKCancelButton CMYKOKButton"},
        {"coupon, main data", []() -> fw::Window& { return Coupon::instance(); }, 0, none,
         "TabPanel1 PrimaryPrefix OfferCode SaveValue PPR PPRC PPFC SecondCheck ThirdCheck EXPDATE STARTDATE SERNO "
         "RETAILERPREFIX SVC SVATWI SCF DMF PushButton3 CancelButton PushButton1"},
        {"coupon, purchases", []() -> fw::Window& { return Coupon::instance(); }, 1, none,
         "TabPanel1 APRC SPR SPRC SPFC SPGCP TPR TPRC TPFC TPGCP PushButton3 CancelButton PushButton1"},
        {"Code 128 keyboard", []() -> fw::Window& { return C128Keyboard::instance(); }, -1, none,
         "customdatafield Canvas1 ContButton UpperButton LowerButton OthersButton DrawButton1"},
        {"bookmark", []() -> fw::Window& { return BookmarkWindow::instance(); }, -1, none,
         "TitleField URLField PushButton2 PushButton1"},
        {"free form", []() -> fw::Window& { return FreeFormWindow::instance(); }, -1, none,
         "MsgField CancelButton OKButton"},
        {"MECARD", []() -> fw::Window& { return MeCardWindow::instance(); }, -1, none,
         "Data1 Data2 PopupMenu3 Data3 PopupMenu4 Data4 PopupMenu5 Data5 PopupMenu6 Data6 PopupMenu7 Data7 "
         "PopupMenu8 Data8 PopupMenu9 Data9 PopupMenu10 Data10 PopupMenu11 Data11 PushButton2 PushButton1"},
        {"SMS", []() -> fw::Window& { return SMSWindow::instance(); }, -1, none,
         "PhoneNoField MsgField CancelButton OKButton"},
        {"telephone", []() -> fw::Window& { return TelURLWindow::instance(); }, -1, none,
         "DataField PushButton2 PushButton1"},
        {"Intelligent Mail", []() -> fw::Window& { return USPSIMEditor::instance(); }, -1, none,
         "BCIDField ServiceField MailerIDField SerialField ZIPField PushButton2 PushButton1"},
        {"vCalendar", []() -> fw::Window& { return vCalWindow::instance(); }, -1, none,
         "Titlef DescF Locf StartMonth StartDay StartYear starthour startmins TimeZone EndMonth EndDay EndYear "
         "endhour endmins PushButton2 PushButton1"},
        {"vCard", []() -> fw::Window& { return vCardWindow::instance(); }, -1, none,
         "FirstF LastF CoF TitleF PhoneF MobileF EmailF WebF addF CityF StateF ZipF CountryF PushButton2 "
         "PushButton1"},
        {"check data", []() -> fw::Window& { return fw::adoptWindow(std::make_unique<inputWindow>()); }, -1, none,
         "dataField checkButton cancelButton"},
        {"update", []() -> fw::Window& { return UpdateWindow::instance(); }, -1, none, "CancelButton"},
        {"unsaved changes", []() -> fw::Window& { return UnsavedCaution::instance(); }, -1, none,
         "DontSaveButton CancelButton SaveButton"},
        {"spaces and blank lines", []() -> fw::Window& { return SpaceAndBlankLineCaution::instance(); }, -1, none,
         "Both BlankOnly SpaceOnly DontChange CancelButton"},
        {"caution sheet", []() -> fw::Window& { return CautionSheet::instance(); }, -1, none, "OKButton CancelButton"},
        {"extension caution", []() -> fw::Window& { return ExtensionCaution::instance(); }, -1, none, "CancelButton"},
        {"add-on caution", []() -> fw::Window& { return AddonInfoCaution::instance(); }, -1, none, "OKButton"},
        {"colour caution", []() -> fw::Window& { return ColorCautionSheet::instance(); }, -1, none,
         "CancelButton OKButton"},
        {"report caution", []() -> fw::Window& { return DelimWarning::instance(); }, -1, none,
         "PushButton2 PushButton1"},
        {"prefs caution", []() -> fw::Window& { return PrefsWarning::instance(); }, -1, none,
         "PushButton2 PushButton1"},
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        fw::Window& w = c.window();
        if (c.tab >= 0) {
            fw::TabPanel* panel = tabPanelOf(w);
            ASSERT_NE(panel, nullptr);
            panel->setValue(c.tab);
        }
        const std::vector<std::string> expected = fw::SplitB(c.stops, " ");
        EXPECT_EQ(walk(w, false), expected);
        const std::vector<std::string> back = walk(w, true);
        EXPECT_EQ(std::vector<std::string>(back.rbegin(), back.rend()), expected) << "Shift+Tab goes the same way back";
        // No stop the user cannot see: each lies on its window, with room for
        // its focus to show.
        for (fw::Control* stop : w.tabOrder()) {
            SCOPED_TRACE(nameOf(stop));
            EXPECT_GT(stop->width(), 0);
            EXPECT_GT(stop->height(), 0);
            EXPECT_LT(stop->left(), w.width());
            EXPECT_LT(stop->top(), w.height());
        }
    }
}

TEST_F(TabOrder, CtrlTabAndTheTabBarsArrowsChooseTheTabs) {
    WindowThree& t = w3();
    t.ETCheck.setValue(true);
    t.ET2Check.setValue(true);
    t.TabPanel1.setValue(3);
    // A size being typed on Txt1 is complete before the next tab shows.
    t.Size1EditField.SetFocus();
    t.Size1EditField.setText("9");
    ASSERT_TRUE(t.switchTab(true));
    EXPECT_EQ(t.TabPanel1.value(), 4);
    EXPECT_EQ(t.focus(), static_cast<fw::Control*>(&t.TabPanel1)) << "the focus left on the tab that went";
    EXPECT_EQ(Module1::text1size, 9.0) << "the size field was left";
    // Round past the last tab and back.
    ASSERT_TRUE(t.switchTab(true));
    EXPECT_EQ(t.TabPanel1.value(), 0);
    ASSERT_TRUE(t.switchTab(false));
    EXPECT_EQ(t.TabPanel1.value(), 4);
    // On the tab bar the arrows choose, and Tab goes into the tab shown.
    EXPECT_TRUE(t.keyPressed(fw::keys::Left));
    EXPECT_EQ(t.TabPanel1.value(), 3);
    EXPECT_TRUE(t.keyPressed(fw::keys::Right));
    EXPECT_EQ(t.TabPanel1.value(), 4);
    t.keyPressed(fw::keys::Tab);
    EXPECT_EQ(t.focus(), static_cast<fw::Control*>(&t.ET2Check));
    // A window without tabs has none to choose.
    EXPECT_FALSE(cw().switchTab(true));
}

TEST_F(TabOrder, SpaceTurnsTheExtraTextAsAClickOnTheRotateButtonDoes) {
    WindowThree& t = w3();
    t.ETCheck.setValue(true);
    t.TabPanel1.setValue(3);
    const int64_t before = state::theDesign.texts.rotation1;
    t.rotateCanvas1.SetFocus();
    ASSERT_TRUE(t.keyPressed(' '));
    EXPECT_EQ(state::theDesign.texts.rotation1, (before + 1) % 4);
    EXPECT_FALSE(t.rotateCanvas1.mouseHeld()) << "the key lets the button go again";
}

}  // namespace
