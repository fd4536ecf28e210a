#pragma once
// The GS1 US coupon element string, Application Identifier (8110), without any
// window: composing the main string and the data fields of the 2nd and 3rd
// qualifying purchases from the editor's entries, checking a YYMMDD date, and
// reading an element string back into the entries it came from.
//
// The coupon editor (Coupon.h) holds the entries in its controls and calls these
// routines; they are kept free of windows so that they can be tested and fuzzed
// on their own.
//
// The string is held in human-readable form: "(8110)" and the data digits, with
// no separators. Lengths count characters.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace coupon {

inline constexpr const char* kAI = "(8110)";
// The composed label's first text; OK never copies it.
inline constexpr const char* kPlaceholder = "your barcode data will appear here";
// More data characters than the AI allows.
inline constexpr int64_t kMaxDataLength = 70;

// Items of the editor's pop-up menus, index 0 first.
const std::vector<std::string>& PPRCItems();  // primary requirement code
const std::vector<std::string>& PRCItems();   // 2nd and 3rd requirement codes (SPRC, TPRC)
const std::vector<std::string>& SVCItems();
const std::vector<std::string>& SVATWIItems();
const std::vector<std::string>& SCFItems();
const std::vector<std::string>& DMFItems();
const std::vector<std::string>& APRCItems();

// The digit a requirement-code menu writes for its item: the index, "9" for the
// last item ("Cashier intervention required").
std::string requirementCodeDigit(int64_t index);
// The digit the Save Value Code menu writes: 0, 1, 2, 5, 6 for items 0 to 4.
std::string saveValueCodeDigit(int64_t index);

// True for a real calendar date; every two-digit year is accepted and February
// has 29 days in the years divisible by 4 (00 included).
bool CheckDate(int64_t yy, int64_t mm, int64_t dd);

// ---- the main string

struct MainInput {
    std::string PrimaryPrefix, OfferCode, SaveValue, PPR;
    int64_t PPRC = 0;
    std::string PPFC;
    bool SecondCheck = false;
    std::string CouponResult2;
    bool SPRFlag = false;
    bool ThirdCheck = false;
    std::string CouponResult3;
    bool TPRFlag = false;
    std::string EXPDATE, STARTDATE, SERNO, RETAILERPREFIX;
    int64_t SVC = 0, SVATWI = 0, SCF = 0, DMF = 0;
};

struct MainOutput {
    // The string as far as it could be built: a mandatory piece that fails ends
    // it there. Without a company prefix nothing was built, and the label keeps
    // what it showed (`shown` false, `text` just the AI); the warning says why,
    // and OK takes nothing while it stands.
    std::string text;
    bool shown = true;
    // Empty, or why a piece is missing (the last optional failure, or the length).
    std::string warn;
};

MainOutput composeMain(const MainInput& in);

// ---- the 2nd and 3rd qualifying purchases (data fields 1 and 2)

struct PurchaseInput {
    int64_t rulesCode = 0;        // APRC (2nd purchase only)
    std::string requirement;      // SPR / TPR
    int64_t requirementCode = 0;  // SPRC / TPRC index
    std::string familyCode;       // SPFC / TPFC
    std::string companyPrefix;    // SPGCP / TPGCP
};

struct PurchaseOutput {
    // The label's new text; none when the run writes no text (the 3rd purchase
    // before its requirement has passed).
    std::optional<std::string> shown;
    // A warning to show; none when the run writes none (a warning is never
    // taken away by a later run, only replaced).
    std::optional<std::string> warn;
    // True when `shown` is a complete data field.
    bool complete = false;
};

PurchaseOutput composeSecond(const PurchaseInput& in);
PurchaseOutput composeThird(const PurchaseInput& in);

// ---- reading a string back

// One value for one control of the editor, in the order of the text: a text for
// a text field, an item index for a pop-up menu, "on" for a check box, or a
// composer to run ("SecondCompose", "ThirdCompose").
struct Assignment {
    enum class Kind { Text, Item, Check, Compose };
    Kind kind = Kind::Text;
    std::string control;
    std::string text;
    int64_t item = 0;
};

struct Parse {
    std::vector<Assignment> assignments;
    // Empty, or the first thing in the text the editor could not take: a code
    // that names no item of its menu (the menu keeps its first item) or a data
    // field indicator it does not know (the rest of the text is not read).
    std::string problem;
};

// The mandatory part: none when the text does not begin with "(8110)" (the
// editor then changes nothing); `rest` is what follows the family code.
struct MainParse {
    Parse parse;
    std::string rest;
};
std::optional<MainParse> parseMain(const std::string& text);
// The optional data fields, each opened by its indicator, in any order.
Parse parseDataFields(const std::string& rest);
// Both: the whole text.
std::optional<Parse> parse(const std::string& text);

// The first n characters of s, "|", and the rest. A "|" or "\" inside either
// piece is escaped with "\" so the separator stays the only bare "|".
std::string StringSplitter(const std::string& s, int64_t n);
// The two pieces of a StringSplitter result, unescaped.
std::pair<std::string, std::string> splitterPieces(const std::string& split);

// ---- all entries at once (tests, and the round trip of a composed string)

struct Fields {
    std::string PrimaryPrefix, OfferCode, SaveValue, PPR;
    int64_t PPRC = 0;
    std::string PPFC;
    bool SecondCheck = false, ThirdCheck = false;
    std::string EXPDATE, STARTDATE, SERNO, RETAILERPREFIX;
    int64_t SVC = 0, SVATWI = 0, SCF = 0, DMF = 0;
    int64_t APRC = 0;
    std::string SPR;
    int64_t SPRC = 0;
    std::string SPFC, SPGCP, TPR;
    int64_t TPRC = 0;
    std::string TPFC, TPGCP;
    bool operator==(const Fields&) const = default;
};

// The string the editor composes from these entries (its main label after a
// run of each composer), with its warning.
MainOutput compose(const Fields& f);
// The entries a string sets, from empty entries; none when it is no coupon.
std::optional<Fields> fieldsOf(const std::string& text, std::string* problem = nullptr);

}  // namespace coupon
