// The variants the code asks about: their names as the code table spells them,
// and what the verification asks of each.
#include "state/CodeVariants.h"

#include <string>

#include "framework/text.h"
#include "state/Module1.h"

namespace state {

namespace {

using V = Variant;
constexpr VariantRow kRows[] = {
    {V::UPCA, "UPC-A"},
    {V::EAN13v2, "EAN-13 v2"},
    {V::EAN8v2, "EAN-8 v2"},
    {V::EAN13Fenwold, "EAN13 - Fenwold"},
    {V::EAN8Fenwold, "EAN8 - Fenwold"},
    {V::EAN13Ostrel, "EAN13 - Ostrel"},
    {V::Telmor7a, "Telmor7a"},
    {V::Telmor7b, "Telmor7b"},
    {V::Telmor8a, "Telmor8a"},
    {V::Quastel7, "Quastel 7"},
    {V::ISBN13v2, "ISBN 13 v2"},
    {V::ISBN13Freeform, "ISBN 13 Freeform"},
    {V::ISBN13Plus2Freeform, "ISBN 13 + 2 Freeform"},
    {V::ISBN13Plus5Freeform, "ISBN 13 + 5 Freeform"},
    {V::ISBN13Lindqvel, "ISBN 13 Lindqvel"},
    {V::ISSNPlus5v2, "ISSN + 5 v2"},
    {V::ISSNPlus2Lindqvel, "ISSN + 2 Lindqvel"},
    {V::ITFVariable, "ITF-Variable"},
    {V::ITFVariablev2, "ITF-Variable v2"},
    {V::ITF14Plus6Wide, "ITF-14 + 6 Wide"},
    {V::ITF14Plus4Corvash, "ITF-14 + 4 Corvash"},
    {V::ITFAddon2, "ITF-Addon 2"},
    {V::ITFAddon4, "ITF-Addon 4"},
    {V::ITFAddon6, "ITF-Addon 6"},
    {V::ITFAddon6Wide, "ITF-Addon 6 Wide"},
    {V::Code39FullASCIIA, "Code 39  - Full ASCII A"},
    {V::Code39FullASCIIN, "Code 39  - Full ASCII N"},
    {V::Code39Stavely, "Code 39  -  Stavely"},
    {V::Code39Felgate, "Code 39 - Felgate"},
    {V::Vesk39, "vesk 39"},
    {V::Code32, "Code 32"},
    {V::ItalianPharmacode, "Italian Pharmacode"},
    {V::IMH, "IMH"},
    {V::PZN, "PZN"},
    {V::PZN7, "PZN7"},
    {V::IntelligentMail, "Intelligent Mail"},
    {V::POSTNET, "POSTNET"},
    {V::PLANET, "PLANET"},
    {V::Code128SubsetA, "Code 128 Subset A"},
    {.key = V::GS1_128Freeform,
     .name = "GS1-128 Freeform",
     .elementStrings = true,
     .checkedByProfile = true,
     .leadingFNC1 = true},
    {.key = V::GS1_128Kaldor3,
     .name = "GS1-128 Kaldor 3",
     .elementStrings = true,
     .checkedByProfile = true,
     .leadingFNC1 = true},
    {.key = V::GS1_128KaldorT1,
     .name = "GS1-128 Kaldor T1",
     .elementStrings = true,
     .checkedByProfile = true,
     .leadingFNC1 = true},
    {V::BrovikSSCC18C2, "Brovik SSCC-18 C2"},
    {V::DataBarOmnidirectional, "GS1-Databar Omnidirectional"},
    {V::DataBarTruncated, "GS1-Databar Truncated"},
    {V::DataBarStacked, "GS1-Databar Stacked"},
    {V::DataBarStackedOmnidirectional, "GS1-Databar Stacked Omnidirectional"},
    {V::DataBarLimited, "GS1-Databar Limited"},
    {.key = V::DataBarExpanded,
     .name = "GS1-Databar Expanded",
     .elementStrings = true,
     .checkedByProfile = true,
     .fnc1Spacing = true},
    {.key = V::DataBarExpandedStacked,
     .name = "GS1-Databar Expanded Stacked",
     .elementStrings = true,
     .checkedByProfile = true,
     .fnc1Spacing = true},
    {.key = V::DataBarCoupon,
     .name = "GS1-Databar US Coupon",
     .elementStrings = true,
     .checkedByProfile = true,
     .fnc1Spacing = true},
    {.key = V::GS1DataMatrix, .name = "GS1-Datamatrix", .elementStrings = true},
};

}  // namespace

Variant variantOf(std::string_view name) {
    if (name.empty()) return V::Other;
    // A pass asks about the design's own name dozens of times, and each
    // lookup compares it with every name ignoring case: the last answer is
    // kept for the same bytes.
    thread_local std::string lastName;
    thread_local Variant last = V::Other;
    if (name == lastName) return last;
    Variant found = V::Other;
    for (const VariantRow& r : kRows)
        if (fw::eq(r.name, name)) {
            found = r.key;
            break;
        }
    lastName.assign(name);
    last = found;
    return found;
}

const VariantRow& rowOf(Variant v) {
    static constexpr VariantRow other{};
    for (const VariantRow& r : kRows)
        if (r.key == v) return r;
    return other;
}

std::string_view nameOf(Variant v) { return rowOf(v).name; }

bool dualISBN(std::string_view name) { return fw::InStr(name, "Dual") > 0; }
bool isbn13(std::string_view name) { return fw::eq(fw::Left(name, 7), "ISBN 13"); }
bool nsbnISBN(std::string_view name) { return fw::InStr(name, "{Halden}") > 0 || fw::InStr(name, "{Orwick}") > 0; }

Variant codeVariant() { return variantOf(Module1::CodeTypeName); }

std::string currentName(const std::string& name) {
    static const char* const kRenamed[][2] = {
        {"EAN/UCC Freeform", "GS1-128 Freeform"}, {"EAN/UCC-128", "GS1-128"},
        {"EAN/UCC Kaldor 3", "GS1-128 Kaldor 3"}, {"EAN/UCC Kaldor 2", "GS1-128 Kaldor 2"},
        {"EAN/UCC Kaldor 1", "GS1-128 Kaldor 1"}, {"EAN/UCC Kaldor T1", "GS1-128 Kaldor T1"},
    };
    for (const auto& r : kRenamed)
        if (fw::eq(name, r[0])) return r[1];
    return name;
}

}  // namespace state
