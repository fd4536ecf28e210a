#pragma once
// The code-table variants that the code asks about by name, each a key: code
// that treats one variant apart tests its key (state::codeVariant() ==
// Variant::Code128SubsetA), never the row's display name. The names are the
// code table's second column, which documents, prefs and scripts store: this
// table is the one place that spells them.

#include <string>
#include <string_view>

namespace state {

enum class Variant {
    Other,  // a row that nothing asks about by name
    // EAN, UPC, ISBN, ISSN
    UPCA,
    EAN13v2,
    EAN8v2,
    EAN13Fenwold,
    EAN8Fenwold,
    EAN13Ostrel,
    Telmor7a,
    Telmor7b,
    Telmor8a,
    Quastel7,
    ISBN13v2,
    ISBN13Freeform,
    ISBN13Plus2Freeform,
    ISBN13Plus5Freeform,
    ISBN13Lindqvel,
    ISSNPlus5v2,
    ISSNPlus2Lindqvel,
    // ITF
    ITFVariable,
    ITFVariablev2,
    ITF14Plus6Wide,
    ITF14Plus4Corvash,
    ITFAddon2,
    ITFAddon4,
    ITFAddon6,
    ITFAddon6Wide,
    // Code 39
    Code39FullASCIIA,
    Code39FullASCIIN,
    Code39Stavely,
    Code39Felgate,
    Vesk39,
    Code32,
    ItalianPharmacode,
    IMH,
    PZN,
    PZN7,
    // the postal family
    IntelligentMail,
    POSTNET,
    PLANET,
    // Code 128
    Code128SubsetA,
    GS1_128Freeform,
    GS1_128Kaldor3,
    GS1_128KaldorT1,
    BrovikSSCC18C2,
    // GS1 DataBar
    DataBarOmnidirectional,
    DataBarTruncated,
    DataBarStacked,
    DataBarStackedOmnidirectional,
    DataBarLimited,
    DataBarExpanded,
    DataBarExpandedStacked,
    DataBarCoupon,
    // Data Matrix
    GS1DataMatrix,
    Count_  // the number of keys, not a key
};

// A variant's row: its name and what the verification asks of it. A question
// the code asks of several variants is a flag here, never a list of names.
struct VariantRow {
    Variant key = Variant::Other;
    std::string_view name;
    // The data is GS1 element strings, AIs in brackets, which the AI profile
    // checks (and whose values it turns into the symbol's data).
    bool elementStrings = false;
    // The element strings' own check digits stand for the symbol's: the
    // check-digit step passes them by once the profile found them sound, and
    // Correct never writes a check digit into them.
    bool checkedByProfile = false;
    // The program puts the first FNC1 itself: one typed first is needless.
    bool leadingFNC1 = false;
    // Two FNC1 characters need 3 characters between them (beside every row of a
    // family that takes FNC1).
    bool fnc1Spacing = false;
};

// The row of a variant (Other's, with no flag set, for Other).
const VariantRow& rowOf(Variant v);
// The variant of a code-type name (the table's letters, in any case).
Variant variantOf(std::string_view codeTypeName);
// The code table's name of a variant ("" for Other).
std::string_view nameOf(Variant v);
// The variant of the design's code type.
Variant codeVariant();
// The name a code type has now: older documents, prefs and scripts may name the
// GS1-128 variants by their former names (in any case); any other name is kept.
std::string currentName(const std::string& codeTypeName);

// The DataBar Expanded forms laid out in rows of segments: Expanded Stacked
// and the US Coupon, which is Expanded Stacked.
inline bool stackedExpanded(Variant v) { return v == Variant::DataBarExpandedStacked || v == Variant::DataBarCoupon; }
// The DataBar forms of one row, whose segments across are fixed (every form
// but the two in rows of segments).
inline bool fixedSegments(Variant v) {
    return v == Variant::DataBarOmnidirectional || v == Variant::DataBarTruncated || v == Variant::DataBarStacked ||
           v == Variant::DataBarStackedOmnidirectional || v == Variant::DataBarLimited || v == Variant::DataBarExpanded;
}
// Every DataBar Expanded form.
inline bool expandedForm(Variant v) { return v == Variant::DataBarExpanded || stackedExpanded(v); }
// Code 39 with the Full ASCII character set.
inline bool fullASCII(Variant v) { return v == Variant::Code39FullASCIIA || v == Variant::Code39FullASCIIN; }
// How a Full ASCII variant's data is converted (FullASCIIModule): 1 text, 2 a
// list of codes; 0 for every other variant.
inline int64_t fullASCIIConversion(Variant v) {
    return v == Variant::Code39FullASCIIA ? 1 : v == Variant::Code39FullASCIIN ? 2 : 0;
}
// The GS1-128 forms entered as free element strings.
inline bool freeformGS1_128(Variant v) {
    return v == Variant::GS1_128Freeform || v == Variant::GS1_128Kaldor3 || v == Variant::GS1_128KaldorT1;
}
// The Italian pharmacy forms of Code 39, drawn from their 32-radix digits.
inline bool code32(Variant v) { return v == Variant::IMH || v == Variant::Code32 || v == Variant::ItalianPharmacode; }
// The ITF add-ons drawn alone.
inline bool itfAddon(Variant v) {
    return v == Variant::ITFAddon2 || v == Variant::ITFAddon4 || v == Variant::ITFAddon6 || v == Variant::ITFAddon6Wide;
}
// The pharmacy code PZN, of either length.
inline bool pzn(Variant v) { return v == Variant::PZN || v == Variant::PZN7; }
// The ISBN forms that print the ISBN-10 beside the ISBN-13 ("Dual"), and those
// among them that print an NSBN-10 for a 979 number (the Halden and Orwick forms).
bool dualISBN(std::string_view codeTypeName);
// Every ISBN-13 form (the names that begin "ISBN 13").
bool isbn13(std::string_view codeTypeName);
bool nsbnISBN(std::string_view codeTypeName);
// The ISBN-13 forms entered as 13 digits and hyphenated by the program.
inline bool isbnFreeform(Variant v) {
    return v == Variant::ISBN13Freeform || v == Variant::ISBN13Plus2Freeform || v == Variant::ISBN13Plus5Freeform;
}

}  // namespace state
