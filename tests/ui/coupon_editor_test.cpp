// The coupon editor driven as a user drives it: opened from the code window's
// "Coupon Editor" button, keys typed into its fields, pop-up items and check
// boxes chosen, tabs switched, OK, Cancel and "Reset All Values" pressed, the
// pointer moved over the help wells. The composed string reaches the code
// window's data field only when it is complete, and a coupon in the data field
// comes back into the entries it was made from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/APP.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
#include "resources/Pictures.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"
#include "ui/coupon/Coupon.h"

namespace {

class CouponEditor : public ::testing::Test {
protected:
    std::vector<std::string> failures;

    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::OpenZero();
        ASSERT_TRUE(AEModule::ChangeCodeType("GS1-Databar US Coupon"));
        fw::setExceptionReporter([this](const std::exception* e, const std::string& loc, const std::string& r) {
            failures.push_back(loc + " " + r + ": " + (e ? e->what() : "?"));
        });
    }
    void TearDown() override {
        EXPECT_TRUE(failures.empty()) << failures.front();
        fw::setExceptionReporter(nullptr);
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }

    static fw::TextArea& dataField() { return CodeWindow::instance().DataField; }

    // The code window's button, as the user presses it.
    static Coupon& open() {
        CodeWindow::instance().CouponButton.Push();
        EXPECT_TRUE(Coupon::exists());
        return Coupon::instance();
    }

    // Keys typed into a field: each pressed (the field's mask and length judge
    // it) and released.
    static void type(fw::TextField& field, const std::string& keys) {
        Coupon::instance().TabPanel1.setValue(field.panelIndex());
        field.SetFocus();
        for (char k : keys) {
            field.window()->keyPressed(static_cast<unsigned char>(k));
            field.releaseKey(static_cast<unsigned char>(k));
        }
    }
    static void backspace(fw::TextField& field) {
        Coupon::instance().TabPanel1.setValue(field.panelIndex());
        field.SetFocus();
        field.setSelStart(fw::Len(field.text()));
        field.window()->keyPressed(fw::keys::Backspace);
        field.releaseKey(fw::keys::Backspace);
    }

    // The guideline's "$2.50 off one item" typed into the first tab.
    static void typeMainPart(Coupon& c) {
        type(c.PrimaryPrefix, "0614141");
        type(c.OfferCode, "654321");
        type(c.SaveValue, "250");
        type(c.PPR, "1");
        type(c.PPFC, "120");
    }
};

const std::string kCentsOff = "(8110)106141416543213250110120";

TEST_F(CouponEditor, OpensFromTheCodeWindowWithTheEntriesOfItsCoupon) {
    dataField().setText("(8110)106141411234562751106501013085093140131");
    Coupon& c = open();
    EXPECT_TRUE(c.visible());
    EXPECT_EQ(c.TabPanel1.value(), 0);
    EXPECT_EQ(c.PrimaryPrefix.text(), "0614141");
    EXPECT_EQ(c.OfferCode.text(), "123456");
    EXPECT_EQ(c.SaveValue.text(), "75");
    EXPECT_EQ(c.PPFC.text(), "650");
    EXPECT_TRUE(c.SecondCheck.value());
    EXPECT_FALSE(c.ThirdCheck.value());
    EXPECT_EQ(c.SPR.text(), "3");
    EXPECT_EQ(c.SPFC.text(), "850");
    EXPECT_EQ(c.SPGCP.text(), "");
    EXPECT_EQ(c.EXPDATE.text(), "140131");
    EXPECT_EQ(c.CouponResult.text(), "(8110)106141411234562751106501013085093140131");
    EXPECT_EQ(c.CouponResult2.text(), "101308509");
    EXPECT_EQ(c.warn.text(), "");

    // An edit, and OK puts the new string where the old one was.
    type(c.SERNO, "123456");
    c.PushButton1.Push();
    EXPECT_EQ(dataField().text(),
              "(8110)106141411234562751106501013085093140131"
              "50123456");
    EXPECT_FALSE(c.visible());
}

TEST_F(CouponEditor, OKRefusesWhileAWarningStands) {
    dataField().setText("12345");
    Coupon& c = open();
    // A new editor: nothing composed, OK puts it away and copies nothing.
    EXPECT_EQ(c.CouponResult.text(), "your barcode data will appear here");
    EXPECT_EQ(c.warn.text(), "Fields marked in red are mandatory");
    c.PushButton1.Push();
    EXPECT_FALSE(c.visible());
    EXPECT_EQ(dataField().text(), "12345");

    open();
    type(c.PrimaryPrefix, "0614141");
    type(c.OfferCode, "654321");
    EXPECT_EQ(c.CouponResult.text(), "(8110)10614141654321");
    EXPECT_EQ(c.warn.text(), "(Save Value must be 1-5 digits)");
    const int64_t beeps = fw::BeepCount();
    c.PushButton1.Push();
    EXPECT_TRUE(c.visible());
    EXPECT_GT(fw::BeepCount(), beeps);
    EXPECT_EQ(dataField().text(), "12345");

    // An optional field with a wrong length refuses it as well.
    type(c.SaveValue, "250");
    type(c.PPR, "1");
    type(c.PPFC, "120");
    type(c.SERNO, "12345");
    EXPECT_EQ(c.warn.text(), "Serial Number must be 6-15 digits");
    c.PushButton1.Push();
    EXPECT_TRUE(c.visible());
    EXPECT_EQ(dataField().text(), "12345");

    // So does a string past the 70 characters of the AI: a 12-digit prefix, long
    // values, a long 2nd purchase, a GLN and a serial number give 71.
    c.PushButton3.Push();
    type(c.PrimaryPrefix, "123456789012");
    type(c.OfferCode, "123456");
    type(c.SaveValue, "12345");
    type(c.PPR, "12345");
    type(c.PPFC, "123");
    type(c.SPR, "12345");
    type(c.SPFC, "123");
    c.SecondCheck.Push();
    type(c.RETAILERPREFIX, "1234567890128");
    type(c.SERNO, "123456");
    EXPECT_EQ(c.warn.text(), "Over 70 Characters - INVALID CODE");
    EXPECT_EQ(c.CouponResult.text().size(), 6u + 71u);
    c.PushButton1.Push();
    EXPECT_TRUE(c.visible());
    EXPECT_EQ(dataField().text(), "12345");

    // Complete and within the length: copied.
    backspace(c.SERNO);
    for (int i = 0; i < 5; ++i) backspace(c.SERNO);
    EXPECT_EQ(c.warn.text(), "");
    c.PushButton1.Push();
    EXPECT_FALSE(c.visible());
    EXPECT_EQ(dataField().text().size(), 6u + 63u);
}

TEST_F(CouponEditor, TheShownStringFollowsEveryEditOfEitherTab) {
    Coupon& c = open();
    typeMainPart(c);
    EXPECT_EQ(c.CouponResult.text(), kCentsOff);
    EXPECT_EQ(c.CouponResult.textColor(), fw::colors::Black);

    // A digit taken from a complete offer code: the complete string goes with it.
    backspace(c.OfferCode);
    EXPECT_EQ(c.CouponResult.text(), "(8110)10614141");
    EXPECT_EQ(c.warn.text(), "(Offer Code must be 6 digits)");
    type(c.OfferCode, "1");
    EXPECT_EQ(c.CouponResult.text(), kCentsOff);

    // A digit taken from the company prefix: nothing can be built, and the
    // label keeps the last string it showed while the warning says why.
    backspace(c.PrimaryPrefix);
    const std::string sixDigitPrefix =
        "(8110)0061414"
        "6543213250110120";
    EXPECT_EQ(c.CouponResult.text(), sixDigitPrefix);
    backspace(c.PrimaryPrefix);
    ASSERT_EQ(c.PrimaryPrefix.text(), "06141");
    EXPECT_EQ(c.CouponResult.text(), sixDigitPrefix);
    EXPECT_EQ(c.warn.text(), "(Primary GS1 Company Prefix must be 6-12 digits)");
    type(c.PrimaryPrefix, "41");
    EXPECT_EQ(c.CouponResult.text(), kCentsOff);
    EXPECT_EQ(c.warn.text(), "");

    // A paste (no key released in the field) is taken in too.
    c.SERNO.SetFocus();
    c.SERNO.userInsert("123456");
    EXPECT_EQ(c.CouponResult.text(), kCentsOff + "50123456");

    // The 2nd purchase typed on its tab, OK pressed there: the string holds it.
    c.SecondCheck.Push();
    EXPECT_EQ(c.warn.text(), "2nd Purchase Requirement is checked but data is incomplete");
    c.TabPanel1.setValue(1);
    type(c.SPR, "3");
    type(c.SPFC, "850");
    EXPECT_EQ(c.CouponResult2.text(), "101308509");
    EXPECT_TRUE(c.SPRFlag);
    c.APRC.setListIndex(2);
    EXPECT_EQ(c.CouponResult2.text(), "121308509");
    c.PushButton1.Push();
    EXPECT_EQ(dataField().text(), kCentsOff +
                                      "121308509"
                                      "50123456");

    // Pop-up items write their digits.
    open();
    c.TabPanel1.setValue(0);
    c.SVC.setListIndex(3);
    c.DMF.setListIndex(1);
    c.PPRC.setListIndex(5);
    EXPECT_EQ(c.CouponResult.text(),
              "(8110)106141416543213250119120"
              "121308509"
              "50123456"
              "95001");
}

TEST_F(CouponEditor, AQualifyingPurchaseShowsItsFieldAndWhereItStops) {
    Coupon& c = open();
    c.TabPanel1.setValue(1);
    type(c.TPR, "10");
    c.TPRC.setListIndex(5);
    EXPECT_EQ(c.CouponResult3.text(), "22109");
    EXPECT_EQ(c.warn3.text(), "3rd Purchase Family Code should be 3 digits");
    EXPECT_FALSE(c.TPRFlag);
    type(c.TPFC, "999");
    EXPECT_EQ(c.CouponResult3.text(), "221099999");
    EXPECT_TRUE(c.TPRFlag);
    type(c.TPGCP, "12345");
    EXPECT_EQ(c.CouponResult3.text(), "22109999");
    EXPECT_EQ(c.warn3.text(), "3rd Purchase GS1 Company Prefix should be 6 to 12 digits or blank");
    EXPECT_FALSE(c.TPRFlag);
    type(c.TPGCP, "6");
    EXPECT_EQ(c.CouponResult3.text(),
              "2210999"
              "90"
              "123456");
    EXPECT_TRUE(c.TPRFlag);
    // Requirement emptied at once: nothing is rewritten, and the field is no
    // longer complete.
    c.TPR.SetFocus();
    c.TPR.selectAll();
    c.keyPressed(fw::keys::Backspace);
    c.TPR.releaseKey(fw::keys::Backspace);
    EXPECT_EQ(c.TPR.text(), "");
    EXPECT_EQ(c.CouponResult3.text(),
              "2210999"
              "90"
              "123456");
    EXPECT_EQ(c.warn3.text(), "3rd Purchase Requirement should be 1-5 digits");
    EXPECT_FALSE(c.TPRFlag);
    EXPECT_EQ(c.CouponResult2.text(), "2nd Qualifying Purchase barcode data will appear here");
}

TEST_F(CouponEditor, ACouponIsReadIntoEmptyEntries) {
    Coupon& c = open();
    typeMainPart(c);
    type(c.SERNO, "123456");
    c.ThirdCheck.Push();
    c.TabPanel1.setValue(1);
    type(c.TPR, "1");
    type(c.TPFC, "300");
    c.PushButton1.Push();
    ASSERT_EQ(dataField().text(), kCentsOff +
                                      "21103009"
                                      "50123456");

    // Another coupon in the data field: nothing of the first stays behind.
    dataField().setText("(8110)1061414165432132501101203140131");
    open();
    EXPECT_EQ(c.SERNO.text(), "");
    EXPECT_FALSE(c.ThirdCheck.value());
    EXPECT_EQ(c.TPR.text(), "");
    EXPECT_FALSE(c.TPRFlag);
    EXPECT_EQ(c.EXPDATE.text(), "140131");
    EXPECT_EQ(c.CouponResult.text(), "(8110)1061414165432132501101203140131");

    // Data that is no coupon leaves the entries as they are.
    type(c.STARTDATE, "140101");
    c.CancelButton.Push();
    dataField().setText("0614141");
    open();
    EXPECT_EQ(c.STARTDATE.text(), "140101");
    EXPECT_EQ(c.EXPDATE.text(), "140131");
}

TEST_F(CouponEditor, WhatACouponCannotSayIsReportedAndTheRestStillRead) {
    struct Case {
        std::string data, warn;
        int64_t pprc;
        std::string expiry;
    };
    const Case cases[] = {
        {"(8110)106141416543213250117120"
         "3251231",
         "Code 7 is not a valid Primary Purchase Requirement Code", 0, "251231"},
        {"(8110)106141416543213250110120"
         "3251231"
         "8"
         "4250101",
         "Data field 8 is unknown: the rest of the coupon data was not read", 0, "251231"},
        {"(8110)106141416543213250119120"
         "93000",
         "", 5, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.data);
        dataField().setText(k.data);
        Coupon& c = open();
        EXPECT_EQ(c.warn.text(), k.warn);
        EXPECT_EQ(c.PPRC.listIndex(), k.pprc);
        EXPECT_EQ(c.EXPDATE.text(), k.expiry);
        EXPECT_EQ(c.STARTDATE.text(), "");
    }
    EXPECT_EQ(Coupon::instance().SVC.listIndex(), 3);
}

TEST_F(CouponEditor, ResetEmptiesTheEntriesAndThePurchaseFlagsFollow) {
    Coupon& c = open();
    typeMainPart(c);
    c.SCF.setListIndex(4);
    c.TabPanel1.setValue(1);
    c.APRC.setListIndex(1);
    type(c.SPR, "3");
    type(c.SPFC, "850");
    type(c.TPR, "1");
    type(c.TPFC, "300");
    ASSERT_TRUE(c.SPRFlag && c.TPRFlag);

    c.PushButton3.Push();
    for (fw::TextField* f :
         {&c.PrimaryPrefix, &c.OfferCode, &c.SaveValue, &c.PPR, &c.PPFC, &c.SPR, &c.SPFC, &c.TPR, &c.TPFC})
        EXPECT_EQ(f->text(), "") << f->name();
    for (fw::PopupMenu* m : {&c.SCF, &c.APRC, &c.PPRC}) EXPECT_EQ(m->listIndex(), 0) << m->name();
    EXPECT_EQ(c.CouponResult2.text(), "");
    EXPECT_EQ(c.CouponResult3.text(), "");
    EXPECT_FALSE(c.SPRFlag);
    EXPECT_FALSE(c.TPRFlag);
    EXPECT_TRUE(c.visible());
    EXPECT_EQ(c.TabPanel1.value(), 1);

    // A box ticked after the reset finds no purchase data, and says so.
    c.TabPanel1.setValue(0);
    typeMainPart(c);
    c.SecondCheck.Push();
    EXPECT_EQ(c.CouponResult.text(), kCentsOff);
    EXPECT_EQ(c.warn.text(), "2nd Purchase Requirement is checked but data is incomplete");
}

TEST_F(CouponEditor, FieldsTakeDecimalDigitsUpToTheirLength) {
    Coupon& c = open();
    const std::pair<fw::TextField*, size_t> fields[] = {{&c.PrimaryPrefix, 12},
                                                        {&c.OfferCode, 6},
                                                        {&c.SaveValue, 5},
                                                        {&c.PPR, 5},
                                                        {&c.PPFC, 3},
                                                        {&c.EXPDATE, 6},
                                                        {&c.STARTDATE, 6},
                                                        {&c.SERNO, 15},
                                                        {&c.RETAILERPREFIX, 13},
                                                        {&c.SPR, 5},
                                                        {&c.SPFC, 3},
                                                        {&c.SPGCP, 12},
                                                        {&c.TPR, 5},
                                                        {&c.TPFC, 3},
                                                        {&c.TPGCP, 12}};
    for (const auto& [field, max] : fields) {
        SCOPED_TRACE(field->name());
        type(*field, "a- x.");
        EXPECT_EQ(field->text(), "");
        type(*field, "12345678901234567890");
        EXPECT_EQ(field->text(), std::string("12345678901234567890").substr(0, max));
    }
}

TEST_F(CouponEditor, ReturnPressesOKAndEscapeCancel) {
    const std::string before = dataField().text();
    Coupon& c = open();
    typeMainPart(c);
    c.PPFC.SetFocus();
    c.keyPressed(fw::keys::Escape);
    EXPECT_FALSE(c.visible());
    EXPECT_EQ(dataField().text(), before);
    open();
    EXPECT_EQ(c.CouponResult.text(), kCentsOff);
    c.SERNO.SetFocus();
    c.keyPressed(fw::keys::Return);
    EXPECT_FALSE(c.visible());
    EXPECT_EQ(dataField().text(), kCentsOff);
}

TEST_F(CouponEditor, ClosedItStartsAgainFromItsFirstValues) {
    Coupon& c = open();
    typeMainPart(c);
    c.userClose();
    fw::collectClosedWindows();
    EXPECT_FALSE(Coupon::exists());
    Coupon& again = open();
    EXPECT_EQ(again.PrimaryPrefix.text(), "");
    EXPECT_EQ(again.CouponResult.text(), "your barcode data will appear here");
    EXPECT_EQ(again.CouponResult.textColor(), fw::Color(0x6D, 0x6B, 0x6D));
    EXPECT_EQ(again.CancelButton.left(), 365);
    EXPECT_EQ(again.PushButton1.left(), 457);
}

TEST_F(CouponEditor, NewDataInTheCodeWindowPutsTheEditorAway) {
    Coupon& c = open();
    dataField().setText(kCentsOff);
    EXPECT_FALSE(c.visible());
    // Other code types leave it where it is.
    ASSERT_TRUE(AEModule::ChangeCodeType("GS1-Databar Expanded Stacked"));
    c.Show();
    dataField().setText("(01)09501101530003");
    EXPECT_TRUE(c.visible());
}

TEST_F(CouponEditor, HelpWellsExplainTheirRowInTheirTabsBox) {
    Coupon& c = open();
    const fw::PicturePtr normal = res::_x_QMbutton::QMbutton(), over = res::_x_QMbuttonDk::QMbuttonDk();
    ASSERT_TRUE(normal && over);
    EXPECT_FALSE(c.HelpField1.visible());

    // Straight from one well to the next.
    c.QMsvatwi1.mouseEnter();
    c.QMsvatwi1.mouseExit();
    c.QMsvatwi11.mouseEnter();
    EXPECT_TRUE(c.HelpField1.visible());
    EXPECT_EQ(c.HelpField1.top(), 460);
    EXPECT_EQ(c.HelpField1.height(), 46);
    EXPECT_EQ(c.HelpField1.text(),
              "The Don't Multiply Flag determines whether the offer can be multiplied.\rSet to Off by default.");
    EXPECT_EQ(c.QMsvatwi11.image(), over);
    EXPECT_EQ(c.QMsvatwi1.image(), normal);
    c.QMsvatwi11.mouseExit();
    EXPECT_FALSE(c.HelpField1.visible());
    EXPECT_EQ(c.HelpField1.top(), 460);  // kept while hidden
    EXPECT_EQ(c.QMsvatwi11.image(), normal);

    c.TabPanel1.setValue(1);
    c.QMaprc.mouseEnter();
    EXPECT_EQ(c.HelpField2.top(), 86);
    EXPECT_EQ(c.HelpField2.height(), 56);
    EXPECT_EQ(c.HelpField2.text(),
              "The Additional Purchase Rules Code indicates \rwhich items must be purchased to qualify.");
    EXPECT_TRUE(c.HelpField2.effectivelyVisible());
    EXPECT_FALSE(c.HelpField1.visible());
    c.QMaprc.mouseExit();

    // Every well: a text of whole lines, a box that never covers a well.
    for (fw::Control* ctl : c.controls()) {
        auto* well = dynamic_cast<fw::ImageWell*>(ctl);
        if (!well) continue;
        SCOPED_TRACE(well->name());
        fw::TextArea& box = well->panelIndex() == 0 ? c.HelpField1 : c.HelpField2;
        well->mouseEnter();
        EXPECT_TRUE(box.visible());
        EXPECT_FALSE(box.text().empty());
        EXPECT_NE(box.text().back(), '\r');
        EXPECT_EQ(box.text().find("\r\r"), std::string::npos);
        EXPECT_LT(box.left() + box.width(), well->left());
        EXPECT_LE(box.top() + box.height(), c.TabPanel1.top() + c.TabPanel1.height());
        well->mouseExit();
        EXPECT_FALSE(box.visible());
    }
}

}  // namespace
