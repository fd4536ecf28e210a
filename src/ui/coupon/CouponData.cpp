#include "ui/coupon/CouponData.h"

#include "framework/text.h"

namespace coupon {

const std::vector<std::string>& PPRCItems() {
    static const std::vector<std::string> items{"Number of purchased units",
                                                "Value of qualifying items (2 decimals)",
                                                "Value of total transaction (2 decimals)",
                                                "Minimum weight in pounds (2 decimals)",
                                                "Minimum weight in kilograms (3 decimals)",
                                                "Cashier intervention required"};
    return items;
}

const std::vector<std::string>& PRCItems() {
    static const std::vector<std::string> items{"Number of purchased units",     "Value of qualifying items",
                                                "Value of total transaction",    "Minimum weight (in pounds)",
                                                "Minimum weight (in kilograms)", "Cashier intervention required"};
    return items;
}

const std::vector<std::string>& SVCItems() {
    static const std::vector<std::string> items{
        "Save Value = cents off qualifying items", "Item is free (up to Save Value amount)",
        "Save Value = number of items that are free", "Save Value = percent off purchase item",
        "Save Value = cents of transaction amount"};
    return items;
}

const std::vector<std::string>& SVATWIItems() {
    static const std::vector<std::string> items{"Primary Qualifying Item", "2nd Qualifying Item",
                                                "3rd Qualifying Item"};
    return items;
}

const std::vector<std::string>& SCFItems() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v{"Not a Store Coupon", "Store Coupon - 1 Qualifying Item"};
        for (int n = 2; n <= 8; ++n) v.push_back("Store Coupon - " + std::to_string(n) + " Qualifying Items");
        v.push_back("Store Coupon - All Qualifying Items");
        return v;
    }();
    return items;
}

const std::vector<std::string>& DMFItems() {
    static const std::vector<std::string> items{"Off", "On"};
    return items;
}

const std::vector<std::string>& APRCItems() {
    static const std::vector<std::string> items{"Primary or 2nd or 3rd item", "Primary + 2nd + 3rd items",
                                                "Primary + 2nd or 3rd items", "2nd or 3rd Family Code/Company Prefix"};
    return items;
}

std::string requirementCodeDigit(int64_t index) {
    if (index == 5) return "9";
    return fw::Str(index < 0 ? int64_t(0) : index);
}

std::string saveValueCodeDigit(int64_t index) {
    static const char* digits[] = {"0", "1", "2", "5", "6"};
    return index >= 0 && index < 5 ? digits[index] : "0";
}

bool CheckDate(int64_t yy, int64_t mm, int64_t dd) {
    if (mm < 1 || mm > 12) return false;
    int64_t days = 31;
    if (mm == 4 || mm == 6 || mm == 9 || mm == 11) days = 30;
    if (mm == 2) days = yy % 4 == 0 ? 29 : 28;
    return dd >= 1 && dd <= days;
}

namespace {

std::string digitOf(int64_t n) { return fw::Str(n); }
std::string indexDigit(int64_t index) { return fw::Str(index < 0 ? int64_t(0) : index); }

}  // namespace

MainOutput composeMain(const MainInput& in) {
    using fw::Len;
    MainOutput out;
    std::string s = kAI;
    auto stop = [&](const char* why) {
        out.text = s;
        out.warn = why;
        return out;
    };

    // The mandatory pieces: the first one that fails ends the string there.
    int64_t n = Len(in.PrimaryPrefix);
    if (n < 6 || n > 12) {
        out.shown = false;
        return stop("(Primary GS1 Company Prefix must be 6-12 digits)");
    }
    s += digitOf(n - 6) + in.PrimaryPrefix;
    if (Len(in.OfferCode) != 6) return stop("(Offer Code must be 6 digits)");
    s += in.OfferCode;
    n = Len(in.SaveValue);
    if (n < 1 || n > 5) return stop("(Save Value must be 1-5 digits)");
    s += digitOf(n) + in.SaveValue;
    n = Len(in.PPR);
    if (n < 1 || n > 5) return stop("(Primary Purchase Requirement must be 1-5 digits)");
    s += digitOf(n) + in.PPR + requirementCodeDigit(in.PPRC);
    if (Len(in.PPFC) != 3) return stop("(Primary Purchase Family Code must be 3 digits)");
    s += in.PPFC;

    // The optional data fields: one that fails is left out and the rest goes on;
    // the warning is the last failure's.
    if (in.SecondCheck) {
        if (in.SPRFlag)
            s += in.CouponResult2;
        else
            out.warn = "2nd Purchase Requirement is checked but data is incomplete";
    }
    if (in.ThirdCheck) {
        if (in.TPRFlag)
            s += in.CouponResult3;
        else
            out.warn = "3rd Purchase Requirement is checked but data is incomplete";
    }
    auto date = [&](const std::string& field, const char* id, const char* format) {
        if (field.empty()) return;
        if (Len(field) < 6) {
            out.warn = format;
            return;
        }
        // A longer entry gives its first six digits: the date is YYMMDD.
        const std::string date = fw::Left(field, 6);
        const int64_t yy = fw::ValInt(fw::Mid(date, 1, 2)), mm = fw::ValInt(fw::Mid(date, 3, 2)),
                      dd = fw::ValInt(fw::Mid(date, 5, 2));
        if (CheckDate(yy, mm, dd))
            s += id + date;
        else
            out.warn = "Not a valid date";
    };
    date(in.EXPDATE, "3", "Enter Expiration Date in YYMMDD format");
    date(in.STARTDATE, "4", "Enter Start Date in YYMMDD format");
    if (!in.SERNO.empty()) {
        n = Len(in.SERNO);
        if (n < 6 || n > 15)
            out.warn = "Serial Number must be 6-15 digits";
        else
            s += "5" + digitOf(n - 6) + in.SERNO;
    }
    if (!in.RETAILERPREFIX.empty()) {
        n = Len(in.RETAILERPREFIX);
        if (n < 7 || n > 13)
            out.warn = "Retailer Prefix/GLN must be 7-13 digits";
        else
            s += "6" + digitOf(n - 6) + in.RETAILERPREFIX;
    }
    if (in.SVC > 0 || in.SVATWI > 0 || in.SCF > 0 || in.DMF > 0)
        s += "9" + saveValueCodeDigit(in.SVC) + indexDigit(in.SVATWI) + indexDigit(in.SCF) + indexDigit(in.DMF);
    if (Len(s) - Len(kAI) > kMaxDataLength) out.warn = "Over 70 Characters - INVALID CODE";
    out.text = s;
    return out;
}

namespace {

PurchaseOutput composePurchase(const PurchaseInput& in, bool second) {
    using fw::Len;
    const std::string nth = second ? "2nd" : "3rd";
    PurchaseOutput out;
    std::string s = second ? "1" + indexDigit(in.rulesCode) : "2";
    if (second) out.shown = s;
    const int64_t n = Len(in.requirement);
    if (n < 1 || n > 5) {
        out.warn = nth + " Purchase Requirement should be 1-5 digits";
        return out;
    }
    s += digitOf(n) + in.requirement + requirementCodeDigit(in.requirementCode);
    out.shown = s;
    if (Len(in.familyCode) != 3) {
        out.warn = nth + " Purchase Family Code should be 3 digits";
        return out;
    }
    s += in.familyCode;
    out.shown = s;
    const int64_t m = Len(in.companyPrefix);
    if (m >= 6 && m <= 12) {
        out.shown = s + digitOf(m - 6) + in.companyPrefix;
        out.complete = true;
        return out;
    }
    // The hint names the blank prefix as well, and stays shown with it.
    out.warn = nth + " Purchase GS1 Company Prefix should be 6 to 12 digits or blank";
    if (m == 0) {
        out.shown = s + "9";
        out.complete = true;
    }
    return out;
}

}  // namespace

PurchaseOutput composeSecond(const PurchaseInput& in) { return composePurchase(in, true); }
PurchaseOutput composeThird(const PurchaseInput& in) { return composePurchase(in, false); }

// ---------------------------------------------------------------- reading back

std::string StringSplitter(const std::string& s, int64_t n) {
    auto escaped = [](const std::string& t) {
        std::string out;
        out.reserve(t.size());
        for (char c : t) {
            if (c == '|' || c == '\\') out += '\\';
            out += c;
        }
        return out;
    };
    if (n < 0) n = 0;
    return escaped(fw::Left(s, n)) + "|" + escaped(fw::Mid(s, n + 1));
}

std::pair<std::string, std::string> splitterPieces(const std::string& split) {
    std::pair<std::string, std::string> pieces;
    std::string* into = &pieces.first;
    for (size_t i = 0; i < split.size(); ++i) {
        const char c = split[i];
        if (c == '\\' && i + 1 < split.size()) {
            *into += split[++i];
        } else if (c == '|' && into == &pieces.first) {
            into = &pieces.second;
        } else {
            *into += c;
        }
    }
    return pieces;
}

namespace {

// Cuts elements off the front of the text by position: a "|" in the data is
// data like any other character, never the end of an element.
class Reader {
public:
    explicit Reader(std::string text) : rest_(std::move(text)) {}
    std::string cut(int64_t n) {
        if (n <= 0) return std::string();
        std::string piece = fw::Left(rest_, n);
        rest_ = fw::Mid(rest_, n + 1);
        return piece;
    }
    // A length digit or a code: "0" to "9" count as themselves, anything else
    // (or nothing left) as 0.
    int64_t digit() {
        const std::string c = cut(1);
        return c.size() == 1 && c[0] >= '0' && c[0] <= '9' ? int64_t(c[0] - '0') : 0;
    }
    int64_t length() const { return fw::Len(rest_); }
    std::string first() const { return fw::Left(rest_, 1); }

private:
    std::string rest_;
};

struct Builder {
    Parse& p;
    void text(const char* control, std::string value) {
        p.assignments.push_back({Assignment::Kind::Text, control, std::move(value), 0});
    }
    // An item of a menu; a code that names none leaves the menu alone, once said.
    void item(const char* control, int64_t index, int64_t items, int64_t code, const char* what) {
        if (index >= 0 && index < items) {
            p.assignments.push_back({Assignment::Kind::Item, control, std::string(), index});
        } else if (p.problem.empty()) {
            p.problem = "Code " + fw::Str(code) + " is not a valid " + what;
        }
    }
    void check(const char* control) { p.assignments.push_back({Assignment::Kind::Check, control, "on", 0}); }
    void run(const char* composer) { p.assignments.push_back({Assignment::Kind::Compose, composer, {}, 0}); }
};

// 0 to 5 name their item, 9 the last ("Cashier intervention required").
int64_t requirementItem(int64_t code) { return code == 9 ? 5 : code; }

void readPurchase(Reader& r, Builder& b, bool second) {
    const char* pfx = second ? "2nd" : "3rd";
    if (second) {
        const int64_t rules = r.digit();
        b.item("APRC", rules, int64_t(APRCItems().size()), rules, "Additional Purchase Rules Code");
    }
    const std::string requirement = r.cut(r.digit());
    b.text(second ? "SPR" : "TPR", requirement);
    const int64_t code = r.digit();
    const std::string what = std::string(pfx) + " Purchase Requirement Code";
    b.item(second ? "SPRC" : "TPRC", requirementItem(code), int64_t(PRCItems().size()), code, what.c_str());
    b.text(second ? "SPFC" : "TPFC", r.cut(3));
    // The length digit 9 stands for a blank prefix.
    int64_t prefixLength = r.digit() + 6;
    if (prefixLength == 15) prefixLength = 0;
    b.text(second ? "SPGCP" : "TPGCP", r.cut(prefixLength));
    b.check(second ? "SecondCheck" : "ThirdCheck");
    b.run(second ? "SecondCompose" : "ThirdCompose");
}

}  // namespace

std::optional<MainParse> parseMain(const std::string& text) {
    Reader r(text);
    if (!fw::eq(r.cut(6), kAI)) return std::nullopt;
    MainParse m;
    Builder b{m.parse};
    b.text("PrimaryPrefix", r.cut(r.digit() + 6));
    b.text("OfferCode", r.cut(6));
    b.text("SaveValue", r.cut(r.digit()));
    b.text("PPR", r.cut(r.digit()));
    const int64_t code = r.digit();
    b.item("PPRC", requirementItem(code), int64_t(PPRCItems().size()), code, "Primary Purchase Requirement Code");
    b.text("PPFC", r.cut(3));
    m.rest = r.cut(r.length());
    return m;
}

Parse parseDataFields(const std::string& rest) {
    Reader r(rest);
    Parse p;
    Builder b{p};
    // In any order; a last single character is no field.
    while (r.length() > 1) {
        const std::string indicator = r.first();
        if (indicator == "1" || indicator == "2") {
            r.cut(1);
            readPurchase(r, b, indicator == "1");
        } else if (indicator == "3" || indicator == "4") {
            r.cut(1);
            b.text(indicator == "3" ? "EXPDATE" : "STARTDATE", r.cut(6));
        } else if (indicator == "5" || indicator == "6") {
            r.cut(1);
            const std::string value = r.cut(r.digit() + 6);
            b.text(indicator == "5" ? "SERNO" : "RETAILERPREFIX", value);
        } else if (indicator == "9") {
            r.cut(1);
            const int64_t svc = r.digit();
            const int64_t svcItem = svc == 5 ? 3 : svc == 6 ? 4 : svc;
            b.item("SVC", svcItem, int64_t(SVCItems().size()), svc, "Save Value Code");
            const int64_t which = r.digit();
            b.item("SVATWI", which, int64_t(SVATWIItems().size()), which, "Save Value Applies to Which Item");
            const int64_t store = r.digit();
            b.item("SCF", store, int64_t(SCFItems().size()), store, "Store Coupon Flag");
            const int64_t multiply = r.digit();
            b.item("DMF", multiply, int64_t(DMFItems().size()), multiply, "Don't Multiply Flag");
        } else {
            // No field starts so: what follows cannot be placed, so the reading
            // ends here rather than guess.
            if (p.problem.empty())
                p.problem = "Data field " + indicator + " is unknown: the rest of the coupon data was not read";
            break;
        }
    }
    return p;
}

std::optional<Parse> parse(const std::string& text) {
    std::optional<MainParse> m = parseMain(text);
    if (!m) return std::nullopt;
    Parse p = std::move(m->parse);
    Parse fields = parseDataFields(m->rest);
    p.assignments.insert(p.assignments.end(), fields.assignments.begin(), fields.assignments.end());
    if (p.problem.empty()) p.problem = fields.problem;
    return p;
}

// ---------------------------------------------------------------- all entries

MainOutput compose(const Fields& f) {
    const PurchaseOutput second = composeSecond({f.APRC, f.SPR, f.SPRC, f.SPFC, f.SPGCP});
    const PurchaseOutput third = composeThird({0, f.TPR, f.TPRC, f.TPFC, f.TPGCP});
    MainInput in;
    in.PrimaryPrefix = f.PrimaryPrefix;
    in.OfferCode = f.OfferCode;
    in.SaveValue = f.SaveValue;
    in.PPR = f.PPR;
    in.PPRC = f.PPRC;
    in.PPFC = f.PPFC;
    in.SecondCheck = f.SecondCheck;
    in.CouponResult2 = second.shown.value_or("");
    in.SPRFlag = second.complete;
    in.ThirdCheck = f.ThirdCheck;
    in.CouponResult3 = third.shown.value_or("");
    in.TPRFlag = third.complete;
    in.EXPDATE = f.EXPDATE;
    in.STARTDATE = f.STARTDATE;
    in.SERNO = f.SERNO;
    in.RETAILERPREFIX = f.RETAILERPREFIX;
    in.SVC = f.SVC;
    in.SVATWI = f.SVATWI;
    in.SCF = f.SCF;
    in.DMF = f.DMF;
    return composeMain(in);
}

std::optional<Fields> fieldsOf(const std::string& text, std::string* problem) {
    const std::optional<Parse> p = parse(text);
    if (!p) return std::nullopt;
    if (problem) *problem = p->problem;
    Fields f;
    auto textOf = [&f](const std::string& name) -> std::string* {
        if (name == "PrimaryPrefix") return &f.PrimaryPrefix;
        if (name == "OfferCode") return &f.OfferCode;
        if (name == "SaveValue") return &f.SaveValue;
        if (name == "PPR") return &f.PPR;
        if (name == "PPFC") return &f.PPFC;
        if (name == "EXPDATE") return &f.EXPDATE;
        if (name == "STARTDATE") return &f.STARTDATE;
        if (name == "SERNO") return &f.SERNO;
        if (name == "RETAILERPREFIX") return &f.RETAILERPREFIX;
        if (name == "SPR") return &f.SPR;
        if (name == "SPFC") return &f.SPFC;
        if (name == "SPGCP") return &f.SPGCP;
        if (name == "TPR") return &f.TPR;
        if (name == "TPFC") return &f.TPFC;
        if (name == "TPGCP") return &f.TPGCP;
        return nullptr;
    };
    auto itemOf = [&f](const std::string& name) -> int64_t* {
        if (name == "PPRC") return &f.PPRC;
        if (name == "SVC") return &f.SVC;
        if (name == "SVATWI") return &f.SVATWI;
        if (name == "SCF") return &f.SCF;
        if (name == "DMF") return &f.DMF;
        if (name == "APRC") return &f.APRC;
        if (name == "SPRC") return &f.SPRC;
        if (name == "TPRC") return &f.TPRC;
        return nullptr;
    };
    for (const Assignment& a : p->assignments) {
        switch (a.kind) {
            case Assignment::Kind::Text:
                if (std::string* t = textOf(a.control)) *t = a.text;
                break;
            case Assignment::Kind::Item:
                if (int64_t* i = itemOf(a.control)) *i = a.item;
                break;
            case Assignment::Kind::Check:
                (a.control == "SecondCheck" ? f.SecondCheck : f.ThirdCheck) = true;
                break;
            case Assignment::Kind::Compose:
                break;
        }
    }
    return f;
}

}  // namespace coupon
