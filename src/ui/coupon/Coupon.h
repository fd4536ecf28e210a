#pragma once
// Coupon: the GS1 US coupon editor, "Coupon Editor". Two tabs of entries ("Main
// Data" and "2nd / 3rd Qualifying Purchases") compose the element string of
// Application Identifier (8110) while the user types; OK puts it into the code
// window's data field, Cancel puts the editor away, "Reset All Values" empties it.
// Opened from the code window's "Coupon Editor" button, it first reads the coupon
// in the data field back into its entries. Every row has a help well that shows
// an explanation of its field while the pointer is over it.
//
// The string itself is composed and read by the window-free routines of
// CouponData.h; this window holds the entries and shows the results.

#include <cstdint>
#include <string>

#include "framework/control.h"
#include "framework/window.h"
#include "ui/coupon/CouponData.h"

class Coupon : public fw::Window, public fw::SingleInstance<Coupon> {
public:
    Coupon();

    // ---- controls, in creation order (later ones lie above earlier ones)
    fw::TabPanel TabPanel1{this, "TabPanel1"};

    // page "Main Data"
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::StaticText CouponResult{this, "CouponResult"};
    fw::StaticText warn{this, "warn"};
    fw::StaticText StaticText2{this, "StaticText2"};
    fw::TextField PrimaryPrefix{this, "PrimaryPrefix"};
    fw::ImageWell QMPrimaryPrefix{this, "QMPrimaryPrefix"};
    fw::StaticText StaticText3{this, "StaticText3"};
    fw::TextField OfferCode{this, "OfferCode"};
    fw::ImageWell QMoc{this, "QMoc"};
    fw::StaticText StaticText4{this, "StaticText4"};
    fw::TextField SaveValue{this, "SaveValue"};
    fw::ImageWell QMsv{this, "QMsv"};
    fw::StaticText StaticText5{this, "StaticText5"};
    fw::TextField PPR{this, "PPR"};
    fw::ImageWell QMppr{this, "QMppr"};
    fw::StaticText StaticText6{this, "StaticText6"};
    fw::PopupMenu PPRC{this, "PPRC"};
    fw::ImageWell QMppr1{this, "QMppr1"};
    fw::StaticText StaticText7{this, "StaticText7"};
    fw::TextField PPFC{this, "PPFC"};
    fw::ImageWell QMppfc{this, "QMppfc"};
    fw::CheckBox SecondCheck{this, "SecondCheck"};
    fw::CheckBox ThirdCheck{this, "ThirdCheck"};
    fw::ImageWell QM2and3{this, "QM2and3"};
    fw::StaticText StaticText8{this, "StaticText8"};
    fw::TextField EXPDATE{this, "EXPDATE"};
    fw::ImageWell QMexp{this, "QMexp"};
    fw::StaticText StaticText9{this, "StaticText9"};
    fw::TextField STARTDATE{this, "STARTDATE"};
    fw::ImageWell QMstart{this, "QMstart"};
    fw::StaticText StaticText10{this, "StaticText10"};
    fw::TextField SERNO{this, "SERNO"};
    fw::ImageWell QMserno{this, "QMserno"};
    fw::StaticText StaticText11{this, "StaticText11"};
    fw::TextField RETAILERPREFIX{this, "RETAILERPREFIX"};
    fw::ImageWell QMret{this, "QMret"};
    fw::StaticText StaticText12{this, "StaticText12"};
    fw::PopupMenu SVC{this, "SVC"};
    fw::ImageWell QMsvc{this, "QMsvc"};
    fw::StaticText StaticText13{this, "StaticText13"};
    fw::PopupMenu SVATWI{this, "SVATWI"};
    fw::ImageWell QMsvatwi{this, "QMsvatwi"};
    fw::StaticText StaticText14{this, "StaticText14"};
    fw::PopupMenu SCF{this, "SCF"};
    fw::ImageWell QMsvatwi1{this, "QMsvatwi1"};
    fw::StaticText StaticText15{this, "StaticText15"};
    fw::PopupMenu DMF{this, "DMF"};
    fw::ImageWell QMsvatwi11{this, "QMsvatwi11"};
    fw::TextArea HelpField1{this, "HelpField1"};

    // page "2nd / 3rd Qualifying Purchases"
    fw::StaticText StaticText16{this, "StaticText16"};
    fw::StaticText CouponResult2{this, "CouponResult2"};
    fw::StaticText warn2{this, "warn2"};
    fw::StaticText StaticText21{this, "StaticText21"};
    fw::PopupMenu APRC{this, "APRC"};
    fw::ImageWell QMaprc{this, "QMaprc"};
    fw::StaticText StaticText22{this, "StaticText22"};
    fw::TextField SPR{this, "SPR"};
    fw::ImageWell QMaprc1{this, "QMaprc1"};
    fw::StaticText StaticText23{this, "StaticText23"};
    fw::PopupMenu SPRC{this, "SPRC"};
    fw::ImageWell QMaprc11{this, "QMaprc11"};
    fw::StaticText StaticText24{this, "StaticText24"};
    fw::TextField SPFC{this, "SPFC"};
    fw::ImageWell QMpfc2{this, "QMpfc2"};
    fw::StaticText StaticText25{this, "StaticText25"};
    fw::TextField SPGCP{this, "SPGCP"};
    fw::ImageWell QMpfc21{this, "QMpfc21"};
    fw::StaticText StaticText17{this, "StaticText17"};
    fw::StaticText CouponResult3{this, "CouponResult3"};
    fw::StaticText warn3{this, "warn3"};
    fw::StaticText StaticText29{this, "StaticText29"};
    fw::TextField TPR{this, "TPR"};
    fw::ImageWell QMaprc112{this, "QMaprc112"};
    fw::StaticText StaticText28{this, "StaticText28"};
    fw::PopupMenu TPRC{this, "TPRC"};
    fw::ImageWell QMaprc113{this, "QMaprc113"};
    fw::StaticText StaticText27{this, "StaticText27"};
    fw::TextField TPFC{this, "TPFC"};
    fw::ImageWell QMaprc1111{this, "QMaprc1111"};
    fw::StaticText StaticText26{this, "StaticText26"};
    fw::TextField TPGCP{this, "TPGCP"};
    fw::ImageWell QMpfc211{this, "QMpfc211"};
    fw::TextArea HelpField2{this, "HelpField2"};

    // below the tabs
    fw::PushButton PushButton3{this, "PushButton3"};
    fw::PushButton CancelButton{this, "CancelButton"};
    fw::PushButton PushButton1{this, "PushButton1"};

    // ---- properties: the 2nd / 3rd purchase data field in its label is complete
    bool SPRFlag = false;
    bool TPRFlag = false;

    // ---- composing
    bool CouponCompose();
    bool CheckDate(int64_t yy, int64_t mm, int64_t dd);
    bool SecondCompose();
    bool ThirdCompose();

    // ---- reading the code window's coupon back
    bool CouponRestore();
    std::string StringSplitter(const std::string& s, int64_t n);
    std::string ManageDataFields(const std::string& rest);

    // ---- events
    void Event_Open() override;
    void Event_Close() override {}
    void TabPanel1_Change();
    void MainField_KeyUp(fw::TextField& field, int key);
    void MainPopup_Change(fw::PopupMenu& menu);
    void Check_Action(fw::CheckBox& box);
    void SecondEntry_Event(fw::Control& control, const std::string& event);
    void ThirdEntry_Event(fw::Control& control, const std::string& event);
    void PushButton1_Action();
    void CancelButton_Action();
    void PushButton3_Action();
    void Well_MouseEnter(fw::ImageWell& well);
    void Well_MouseExit(fw::ImageWell& well);

    // The symbol is being made from the data field: the editor, where it is
    // open, is put away.
    static void PutAway();

private:
    void Layout();
    void CreateControls();
    void ConnectHandlers();
    // Every entry back to its first value, the results emptied and the flags
    // down with them.
    void resetEntries();
    void apply(const coupon::Parse& parse);
};
