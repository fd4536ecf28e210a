// The coupon editor's form: 557 by 564 points, a floating window with a close
// and a minimise button, not resizable. The tab panel takes the top 510 points;
// each page lays out its rows as label, entry and help well; the help box of a
// page is made after its rows so that it covers them when shown; the three
// buttons stand below the tabs. The framework holds the events back while the
// form is built, so the first values run no handler.
#include "framework/core.h"
#include "resources/Pictures.h"
#include "ui/coupon/Coupon.h"

namespace {

const fw::Color kGrey(0x6D, 0x6B, 0x6D);
const fw::Color kBlue(0x00, 0x00, 0xFF);
const fw::Color kRed(0xFF, 0x00, 0x00);

// Pages of the tab panel.
constexpr int kMain = 0;
constexpr int kPurchases = 1;

}  // namespace

Coupon::Coupon() : fw::Window("Coupon", fw::WindowKind::Floating) {
    Layout();
    CreateControls();
    ConnectHandlers();
}

void Coupon::Layout() {
    setTitle("Coupon Editor");
    setWidth(557);
    setHeight(564);
    minWidth = maxWidth = 557;
    minHeight = maxHeight = 564;
    resizable = false;
    hasCloseBox = true;
    hasMinimizeBox = true;
    hasMaximizeBox = false;
    visibleAtOpen = true;
}

void Coupon::CreateControls() {
    TabPanel1.setBounds(0, 2, 557, 510);
    TabPanel1.addTab("Main Data");
    TabPanel1.addTab("2nd / 3rd Qualifying Purchases");

    auto onPage = [this](fw::Control& c, int page) { c.setParent(&TabPanel1, page); };
    auto rowLabel = [&](fw::StaticText& t, int page, int left, int top, const std::string& caption, bool red) {
        onPage(t, page);
        t.setBounds(left, top + 2, 203, 20);
        t.setTextSize(11);
        t.setAlignment(3);
        t.setTextColor(red ? kRed : fw::colors::Black);
        t.setText(caption);
    };
    auto digits = [&](fw::TextField& f, int page, int left, int top, int max) {
        onPage(f, page);
        f.setBounds(left, top, 285, 22);
        f.setMaxLength(max);
        f.setMask(std::string(size_t(max), '#'));
        f.setAlignment(1);
    };
    auto popup = [&](fw::PopupMenu& m, int page, int left, int top, int width, const std::vector<std::string>& items) {
        onPage(m, page);
        m.setBounds(left, top, width, 20);
        m.setTextSize(11);
        for (const std::string& item : items) m.addRow(item);
        m.setListIndex(0);
    };
    auto well = [&](fw::ImageWell& w, int page, int left, int top) {
        onPage(w, page);
        w.setBounds(left, top, 24, 23);
        // A picture that cannot be read leaves the well empty; the form goes on.
        w.setImage(res::_x_QMbutton::QMbutton());
    };
    auto result = [&](fw::StaticText& t, int page, int left, int top, int width, const std::string& text) {
        onPage(t, page);
        t.setBounds(left, top, width, 32);
        t.multiline = true;
        t.setTextSize(10);
        t.setTextColor(kGrey);
        t.setText(text);
    };
    auto warning = [&](fw::StaticText& t, int page, int left, int top, const std::string& text) {
        onPage(t, page);
        t.setBounds(left, top, 500, 16);
        t.setTextSize(9);
        t.setAlignment(2);
        t.setTextColor(kBlue);
        t.setText(text);
    };
    auto helpBox = [&](fw::TextArea& h, int page, int left, int top, int width, int height, fw::Color back) {
        onPage(h, page);
        h.setBounds(left, top, width, height);
        h.setReadOnly(true);
        h.setAcceptFocus(false);
        h.styled = false;
        h.scrollbarVertical = false;
        h.setTextSize(12);
        h.setAlignment(2);
        h.setTextColor(fw::colors::White);
        h.setBackColor(back);
        h.setVisible(false);
    };

    // ---- page "Main Data"
    onPage(StaticText1, kMain);
    StaticText1.setBounds(17, 36, 99, 20);
    StaticText1.setText("Barcode Data");
    result(CouponResult, kMain, 128, 41, 398, coupon::kPlaceholder);
    warning(warn, kMain, 25, 80, "Fields marked in red are mandatory");

    rowLabel(StaticText2, kMain, 25, 101, "Primary GS1 Company Prefix", true);
    digits(PrimaryPrefix, kMain, 240, 101, 12);
    well(QMPrimaryPrefix, kMain, 527, 101);
    rowLabel(StaticText3, kMain, 25, 129, "Offer Code", true);
    digits(OfferCode, kMain, 240, 129, 6);
    well(QMoc, kMain, 527, 129);
    rowLabel(StaticText4, kMain, 25, 156, "Save Value", true);
    digits(SaveValue, kMain, 240, 156, 5);
    well(QMsv, kMain, 527, 156);
    rowLabel(StaticText5, kMain, 25, 182, "Primary Purchase Requirement", true);
    digits(PPR, kMain, 240, 182, 5);
    well(QMppr, kMain, 527, 182);
    rowLabel(StaticText6, kMain, 25, 210, "Primary Purchase Requirement Code", true);
    popup(PPRC, kMain, 241, 210, 284, coupon::PPRCItems());
    well(QMppr1, kMain, 527, 210);
    rowLabel(StaticText7, kMain, 25, 238, "Primary Purchase Family Code", true);
    digits(PPFC, kMain, 240, 238, 3);
    well(QMppfc, kMain, 527, 238);

    for (fw::CheckBox* box : {&SecondCheck, &ThirdCheck}) {
        onPage(*box, kMain);
        box->setTextSize(10);
    }
    SecondCheck.setBounds(60, 272, 155, 20);
    SecondCheck.setCaption("2nd Qualifying Purchase");
    ThirdCheck.setBounds(240, 272, 155, 20);
    ThirdCheck.setCaption("3rd Qualifying Purchase");
    well(QM2and3, kMain, 527, 271);

    rowLabel(StaticText8, kMain, 25, 304, "Expiration Date", false);
    digits(EXPDATE, kMain, 239, 304, 6);
    well(QMexp, kMain, 527, 304);
    rowLabel(StaticText9, kMain, 25, 332, "Start Date", false);
    digits(STARTDATE, kMain, 239, 332, 6);
    well(QMstart, kMain, 527, 332);
    rowLabel(StaticText10, kMain, 25, 359, "Serial Number", false);
    digits(SERNO, kMain, 239, 359, 15);
    well(QMserno, kMain, 527, 359);
    rowLabel(StaticText11, kMain, 25, 387, "Retailer GS1 Company Prefix/GLN", false);
    digits(RETAILERPREFIX, kMain, 239, 387, 13);
    well(QMret, kMain, 527, 387);
    rowLabel(StaticText12, kMain, 25, 415, "Save Value Code", false);
    popup(SVC, kMain, 239, 415, 285, coupon::SVCItems());
    well(QMsvc, kMain, 527, 414);
    rowLabel(StaticText13, kMain, 25, 438, "Save Value Applies to Which Item", false);
    popup(SVATWI, kMain, 240, 438, 285, coupon::SVATWIItems());
    well(QMsvatwi, kMain, 527, 437);
    rowLabel(StaticText14, kMain, 25, 461, "Store Coupon Flag", false);
    popup(SCF, kMain, 239, 461, 285, coupon::SCFItems());
    well(QMsvatwi1, kMain, 527, 460);
    rowLabel(StaticText15, kMain, 25, 484, "Don't Multiply Flag", false);
    popup(DMF, kMain, 239, 484, 285, coupon::DMFItems());
    well(QMsvatwi11, kMain, 527, 483);

    helpBox(HelpField1, kMain, 20, 55, 504, 72, fw::Color(0x00, 0x92, 0xEB));

    // ---- page "2nd / 3rd Qualifying Purchases"
    onPage(StaticText16, kPurchases);
    StaticText16.setBounds(17, 49, 211, 20);
    StaticText16.setText("Data for 2nd Qualifying Purchase");
    result(CouponResult2, kPurchases, 241, 54, 285, "2nd Qualifying Purchase barcode data will appear here");
    warning(warn2, kPurchases, 17, 88, "");

    rowLabel(StaticText21, kPurchases, 6, 116, "Additional Purchase Rules Code", false);
    popup(APRC, kPurchases, 222, 116, 284, coupon::APRCItems());
    well(QMaprc, kPurchases, 518, 115);
    rowLabel(StaticText22, kPurchases, 6, 144, "2nd Purchase Requirement", false);
    digits(SPR, kPurchases, 221, 144, 5);
    well(QMaprc1, kPurchases, 518, 144);
    rowLabel(StaticText23, kPurchases, 6, 172, "2nd Purchase Requirement Code", false);
    popup(SPRC, kPurchases, 222, 172, 284, coupon::PRCItems());
    well(QMaprc11, kPurchases, 518, 171);
    rowLabel(StaticText24, kPurchases, 6, 200, "2nd Purchase Family Code", false);
    digits(SPFC, kPurchases, 221, 200, 3);
    well(QMpfc2, kPurchases, 518, 200);
    rowLabel(StaticText25, kPurchases, 6, 227, "2nd Purchase GS1 Company Prefix", false);
    digits(SPGCP, kPurchases, 221, 227, 12);
    well(QMpfc21, kPurchases, 518, 227);

    onPage(StaticText17, kPurchases);
    StaticText17.setBounds(17, 294, 211, 20);
    StaticText17.setText("Data for 3rd Qualifying Purchase");
    result(CouponResult3, kPurchases, 241, 299, 285, "3rd Qualifying Purchase barcode data will appear here");
    warning(warn3, kPurchases, 6, 337, "");

    rowLabel(StaticText29, kPurchases, 6, 365, "3rd Purchase Requirement", false);
    digits(TPR, kPurchases, 221, 365, 5);
    well(QMaprc112, kPurchases, 518, 365);
    rowLabel(StaticText28, kPurchases, 6, 395, "3rd Purchase Requirement Code", false);
    popup(TPRC, kPurchases, 222, 395, 284, coupon::PRCItems());
    well(QMaprc113, kPurchases, 518, 394);
    rowLabel(StaticText27, kPurchases, 6, 421, "3rd Purchase Family Code", false);
    digits(TPFC, kPurchases, 221, 421, 3);
    well(QMaprc1111, kPurchases, 518, 421);
    rowLabel(StaticText26, kPurchases, 6, 448, "3rd Purchase GS1 Company Prefix", false);
    digits(TPGCP, kPurchases, 221, 448, 12);
    well(QMpfc211, kPurchases, 518, 448);

    helpBox(HelpField2, kPurchases, 18, 272, 489, 64, fw::Color(0x00, 0x7B, 0xFE));

    // ---- below the tabs
    PushButton3.setBounds(21, 524, 133, 20);
    PushButton3.setCaption("Reset All Values");
    CancelButton.setBounds(365, 524, 80, 20);
    CancelButton.setCaption("Cancel");
    CancelButton.setCancel(true);
    PushButton1.setBounds(457, 524, 80, 20);
    PushButton1.setCaption("OK");
    PushButton1.setDefault(true);
}

void Coupon::ConnectHandlers() {
    TabPanel1.Change = [this] { TabPanel1_Change(); };

    // The main string follows every change of an entry of the first tab: a key
    // released, and any other change of the text (a paste, a drop), so it never
    // lags behind what the fields show.
    for (fw::TextField* f :
         {&PrimaryPrefix, &OfferCode, &SaveValue, &PPR, &PPFC, &EXPDATE, &STARTDATE, &SERNO, &RETAILERPREFIX}) {
        f->KeyUp = [this, f](int key) { MainField_KeyUp(*f, key); };
        f->TextChange = [this, f] { fw::guard("Coupon", f->name() + ".TextChange", [this] { CouponCompose(); }); };
    }
    for (fw::PopupMenu* m : {&PPRC, &SVC, &SVATWI, &SCF, &DMF}) m->Change = [this, m] { MainPopup_Change(*m); };
    for (fw::CheckBox* c : {&SecondCheck, &ThirdCheck}) c->Action = [this, c] { Check_Action(*c); };

    for (fw::TextField* f : {&SPR, &SPFC, &SPGCP}) {
        f->KeyUp = [this, f](int) { SecondEntry_Event(*f, "KeyUp"); };
        f->TextChange = [this, f] { SecondEntry_Event(*f, "TextChange"); };
    }
    for (fw::PopupMenu* m : {&APRC, &SPRC}) m->Change = [this, m] { SecondEntry_Event(*m, "Change"); };
    for (fw::TextField* f : {&TPR, &TPFC, &TPGCP}) {
        f->KeyUp = [this, f](int) { ThirdEntry_Event(*f, "KeyUp"); };
        f->TextChange = [this, f] { ThirdEntry_Event(*f, "TextChange"); };
    }
    TPRC.Change = [this] { ThirdEntry_Event(TPRC, "Change"); };

    PushButton1.Action = [this] { PushButton1_Action(); };
    CancelButton.Action = [this] { CancelButton_Action(); };
    PushButton3.Action = [this] { PushButton3_Action(); };

    for (fw::ImageWell* w :
         {&QMPrimaryPrefix, &QMoc,     &QMsv,   &QMppr,   &QMppr1,    &QMppfc,    &QM2and3,    &QMexp,
          &QMstart,         &QMserno,  &QMret,  &QMsvc,   &QMsvatwi,  &QMsvatwi1, &QMsvatwi11, &QMaprc,
          &QMaprc1,         &QMaprc11, &QMpfc2, &QMpfc21, &QMaprc112, &QMaprc113, &QMaprc1111, &QMpfc211}) {
        w->MouseEnter = [this, w] { Well_MouseEnter(*w); };
        w->MouseExit = [this, w] { Well_MouseExit(*w); };
    }
}
