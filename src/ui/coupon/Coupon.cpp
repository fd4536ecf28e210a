// The coupon editor's composition, its reading of the code window's coupon, its
// buttons and the events of its entries.
#include "ui/coupon/Coupon.h"

#include "framework/core.h"
#include "framework/text.h"
#include "render/makers/CouponText.h"
#include "ui/CodeWindow.h"

// ---------------------------------------------------------------- composing

bool Coupon::CouponCompose() {
    return fw::guard<bool>("Coupon", "CouponCompose", [this] {
        coupon::MainInput in;
        in.PrimaryPrefix = PrimaryPrefix.text();
        in.OfferCode = OfferCode.text();
        in.SaveValue = SaveValue.text();
        in.PPR = PPR.text();
        in.PPRC = PPRC.listIndex();
        in.PPFC = PPFC.text();
        in.SecondCheck = SecondCheck.value();
        in.CouponResult2 = CouponResult2.text();
        in.SPRFlag = SPRFlag;
        in.ThirdCheck = ThirdCheck.value();
        in.CouponResult3 = CouponResult3.text();
        in.TPRFlag = TPRFlag;
        in.EXPDATE = EXPDATE.text();
        in.STARTDATE = STARTDATE.text();
        in.SERNO = SERNO.text();
        in.RETAILERPREFIX = RETAILERPREFIX.text();
        in.SVC = SVC.listIndex();
        in.SVATWI = SVATWI.listIndex();
        in.SCF = SCF.listIndex();
        in.DMF = DMF.listIndex();
        const coupon::MainOutput out = coupon::composeMain(in);
        if (out.shown) {
            CouponResult.setTextColor(fw::colors::Black);
            CouponResult.setText(out.text);
        }
        warn.setText(out.warn);
        return true;
    }, false);
}

bool Coupon::CheckDate(int64_t yy, int64_t mm, int64_t dd) {
    return fw::guard<bool>("Coupon", "CheckDate", [&] { return coupon::CheckDate(yy, mm, dd); }, false);
}

bool Coupon::SecondCompose() {
    return fw::guard<bool>("Coupon", "SecondCompose", [this] {
        SPRFlag = false;
        const coupon::PurchaseOutput out =
            coupon::composeSecond({APRC.listIndex(), SPR.text(), SPRC.listIndex(), SPFC.text(), SPGCP.text()});
        if (out.shown) CouponResult2.setText(*out.shown);
        if (out.warn) warn2.setText(*out.warn);
        SPRFlag = out.complete;
        return false;
        },
        false);
}

bool Coupon::ThirdCompose() {
    return fw::guard<bool>(
        "Coupon", "ThirdCompose",
        [this] {
        TPRFlag = false;
        const coupon::PurchaseOutput out =
            coupon::composeThird({0, TPR.text(), TPRC.listIndex(), TPFC.text(), TPGCP.text()});
        if (out.shown) CouponResult3.setText(*out.shown);
        if (out.warn) warn3.setText(*out.warn);
        TPRFlag = out.complete;
        return false;
        },
        false);
}

// ---------------------------------------------------------------- reading back

std::string Coupon::StringSplitter(const std::string& s, int64_t n) {
    return fw::guard<std::string>(
        "Coupon", "StringSplitter", [&] { return coupon::StringSplitter(s, n); }, std::string());
}

void Coupon::apply(const coupon::Parse& parse) {
    for (const coupon::Assignment& a : parse.assignments) {
        switch (a.kind) {
            case coupon::Assignment::Kind::Text:
                controlAs<fw::TextField>(a.control).setText(a.text);
                break;
            case coupon::Assignment::Kind::Item:
                controlAs<fw::PopupMenu>(a.control).setListIndex(a.item);
                break;
            case coupon::Assignment::Kind::Check:
                controlAs<fw::CheckBox>(a.control).setValue(true);
                break;
            case coupon::Assignment::Kind::Compose:
                if (a.control == "SecondCompose")
                    SecondCompose();
                else
                    ThirdCompose();
                break;
        }
    }
}

std::string Coupon::ManageDataFields(const std::string& rest) {
    return fw::guard<std::string>(
        "Coupon", "ManageDataFields",
        [&] {
        const coupon::Parse fields = coupon::parseDataFields(rest);
        apply(fields);
        return fields.problem;
        },
        std::string());
}

bool Coupon::CouponRestore() {
    return fw::guard<bool>(
        "Coupon", "CouponRestore",
        [this] {
        const std::optional<coupon::MainParse> main = coupon::parseMain(CodeWindow::instance().DataField.text());
        if (!main) return false;
        // The coupon is read into empty entries: what an earlier coupon left in a
        // field this one does not carry would otherwise be composed into it.
        resetEntries();
        apply(main->parse);
        const std::string problem = ManageDataFields(main->rest);
        CouponCompose();
        // What could not be read is said where the string is shown.
        if (!main->parse.problem.empty())
            warn.setText(main->parse.problem);
        else if (!problem.empty())
            warn.setText(problem);
        return false;
        },
        false);
}

// ---------------------------------------------------------------- events

void Coupon::Event_Open() {
    fw::guard("Coupon", "Open", [this] {
        CancelButton.setLeft(365);
        PushButton1.setLeft(457);
    });
}

void Coupon::TabPanel1_Change() {
    fw::guard("Coupon", "TabPanel1.Change", [this] { CouponCompose(); });
}

void Coupon::MainField_KeyUp(fw::TextField& field, int key) {
    (void)key;
    fw::guard("Coupon", field.name() + ".KeyUp", [this] { CouponCompose(); });
}

void Coupon::MainPopup_Change(fw::PopupMenu& menu) {
    fw::guard("Coupon", menu.name() + ".Change", [this] { CouponCompose(); });
}

void Coupon::Check_Action(fw::CheckBox& box) {
    fw::guard("Coupon", box.name() + ".Action", [this] { CouponCompose(); });
}

// An entry of a purchase renews its data field and, with it, the main string:
// an OK straight from the second tab copies what the entries now say.
void Coupon::SecondEntry_Event(fw::Control& control, const std::string& event) {
    fw::guard("Coupon", control.name() + "." + event, [this] {
        SecondCompose();
        CouponCompose();
    });
}

void Coupon::ThirdEntry_Event(fw::Control& control, const std::string& event) {
    fw::guard("Coupon", control.name() + "." + event, [this] {
        ThirdCompose();
        CouponCompose();
    });
}

// ---------------------------------------------------------------- buttons

void Coupon::PushButton1_Action() {
    fw::guard("Coupon", "PushButton1.Action", [this] {
        // Nothing composed yet: there is nothing to copy.
        if (fw::eq(CouponResult.text(), coupon::kPlaceholder)) {
            Hide();
            return;
        }
        // Only a complete string goes to the symbol: while a warning stands (a
        // missing or wrong entry, a string too long for the AI) the editor stays
        // open with the warning, and the data field keeps what it had.
        CouponCompose();
        if (!warn.text().empty() || CouponResult.text().empty()) {
            fw::Beep();
            return;
        }
        CodeWindow::instance().DataField.setText(CouponResult.text());
        Hide();
    });
}

void Coupon::CancelButton_Action() {
    fw::guard("Coupon", "CancelButton.Action", [this] { Hide(); });
}

void Coupon::resetEntries() {
    APRC.setListIndex(0);
    DMF.setListIndex(0);
    for (fw::TextField* f : {&EXPDATE, &OfferCode, &PPFC, &PPR, &PrimaryPrefix, &RETAILERPREFIX, &SaveValue, &SERNO,
                             &SPFC, &SPGCP, &SPR, &STARTDATE, &TPFC, &TPGCP, &TPR})
        f->setText("");
    for (fw::PopupMenu* m : {&PPRC, &SCF, &SPRC, &SVATWI, &SVC, &TPRC}) m->setListIndex(0);
    SecondCheck.setValue(false);
    ThirdCheck.setValue(false);
    CouponResult.setText("");
    CouponResult2.setText("");
    CouponResult3.setText("");
    // The purchase labels are empty now, so neither holds a complete data field.
    SPRFlag = false;
    TPRFlag = false;
}

void Coupon::PushButton3_Action() {
    fw::guard("Coupon", "PushButton3.Action", [this] { resetEntries(); });
}

void Coupon::PutAway() {
    if (exists()) instance().Hide();
}
