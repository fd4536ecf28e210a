// Validators of the code table (CodeDat.txt), the human-readable-text table
// (theHRCDa.txt) and the valid characters (validCha.txt), as they are shipped.
// The loaders trust these files, so a slip here (a missing TAB, a stray line
// end, a name the code asks for that no row bears) breaks symbols silently.

#include "framework/text.h"
#include "render/FamilySteps.h"
#include "state/CodeVariants.h"
#include "state/Families.h"
#include "symbols/linear/QuietZones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kTab = "\t";
const std::string kCR = "\r";

std::string readResource(const std::string& name) {
    std::ifstream in(std::string(VRX_SOURCE_DIR) + "/Resources/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Records of a CR-terminated table: every record is followed by a CR, so the
// text after the last CR (nothing) is not a record.
std::vector<std::vector<std::string>> crTerminatedRecords(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    auto lines = fw::SplitB(text, kCR);
    if (!lines.empty()) lines.pop_back();
    for (const auto& line : lines) rows.push_back(fw::SplitB(line, kTab));
    return rows;
}

bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    std::size_t i = (s[0] == '-') ? 1 : 0;
    bool digit = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            digit = true;
        else if (s[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

bool contains(const std::string& s, const std::string& part) { return fw::InStr(s, part) > 0; }

struct CodeRow {
    std::vector<std::string> f;  // f.at(0) is column 1
    const std::string& col(int n) const { return f.at(n - 1); }
    int64_t family() const { return fw::ValInt(col(1)); }
    const std::string& name() const { return col(2); }
    int64_t sub() const { return fw::ValInt(col(45)); }
    double num(int n) const { return fw::Val(col(n)); }
};

class CodeTable : public ::testing::Test {
protected:
    void SetUp() override {
        text = readResource("CodeDat.txt");
        ASSERT_FALSE(text.empty()) << "CodeDat.txt missing";
        for (auto& r : crTerminatedRecords(text)) rows.push_back(CodeRow{r});
        hrc = readResource("theHRCDa.txt");
        ASSERT_FALSE(hrc.empty()) << "theHRCDa.txt missing";
        hrcRows = crTerminatedRecords(hrc);
    }
    const CodeRow* find(const std::string& name) const {
        for (const auto& r : rows)
            if (fw::eq(r.name(), name)) return &r;
        return nullptr;
    }
    const std::vector<std::string>* findHrc(int64_t family, const std::string& name) const {
        for (const auto& r : hrcRows)
            if (fw::eq(r.at(0), fw::Str(family)) && fw::eq(r.at(3), name)) return &r;
        return nullptr;
    }
    std::string text, hrc;
    std::vector<CodeRow> rows;
    std::vector<std::vector<std::string>> hrcRows;
};

TEST_F(CodeTable, RecordsAreCrTerminatedWith47Fields) {
    ASSERT_EQ(text.back(), '\r') << "the last row needs its CR or the parse drops it";
    EXPECT_EQ(text.find('\n'), std::string::npos) << "an LF would become part of a field";
    ASSERT_GT(rows.size(), 100u);
    for (const auto& r : rows) EXPECT_EQ(r.f.size(), 47u) << r.f.at(std::min<size_t>(1, r.f.size() - 1));
    // The parse's own check: TABs plus rows divide evenly into 47 per row.
    const auto tabs = std::count(text.begin(), text.end(), '\t');
    const auto crs = std::count(text.begin(), text.end(), '\r');
    EXPECT_EQ((tabs + crs) % crs, 0);
    EXPECT_EQ((tabs + crs) / crs, 47);
}

TEST_F(CodeTable, NamesAreUniqueIgnoringCase) {
    std::set<std::string> seen;
    for (const auto& r : rows) {
        EXPECT_FALSE(r.name().empty());
        EXPECT_TRUE(seen.insert(fw::Lowercase(r.name())).second) << "duplicate " << r.name();
    }
}

TEST_F(CodeTable, EveryNameTheProgramAsksForIsPresent) {
    // Names compared by the program's own rules, the start-up defaults and the
    // names in documents of earlier versions (after migration).
    const std::vector<std::pair<int, std::string>> wanted = {
        {1, "EAN-13"},
        {1, "EAN-8"},
        {1, "EAN-13 Alternative"},
        {1, "EAN-13 v2"},
        {1, "EAN-8 v2"},
        {1, "EAN-13 + 2"},
        {1, "EAN-13 + 2(B)"},
        {1, "EAN-13 + 5"},
        {1, "EAN13 - Fenwold"},
        {1, "EAN8 - Fenwold"},
        {1, "EAN13 - Ostrel"},
        {1, "Telmor7a"},
        {1, "Telmor7b"},
        {1, "Telmor8a"},
        {1, "Quastel 7"},
        {2, "ITF-14"},
        {2, "ITF-Variable"},
        {2, "ITF-Variable v2"},
        {2, "ITF-Variable + 6"},
        {2, "ITF-14 Merrow Pashby"},
        {2, "ITF-14 + 6"},
        {2, "ITF-14 + 6 US"},
        {2, "ITF-14 + 6 Wide"},
        {2, "ITF-14 + 4 Corvash"},
        {2, "ITF-Addon 2"},
        {2, "ITF-Addon 4"},
        {2, "ITF-Addon 6"},
        {2, "ITF-Addon 6 Wide"},
        {3, "ISBN 13"},
        {3, "ISBN 13 v2"},
        {3, "ISBN 13 Freeform"},
        {3, "ISBN 13 Lindqvel"},
        {3, "ISBN 13 + 2"},
        {3, "ISBN 13 + 2 Alternative"},
        {3, "ISBN 13 + 2 Dual"},
        {3, "ISBN 13 + 2 Dual + Flag"},
        {3, "ISBN 13 + 2 Full Height"},
        {3, "ISBN 13 + 2 Freeform"},
        {3, "ISBN 10 + 2"},
        {3, "ISBN 13 + 5"},
        {3, "ISBN 13 + 5 Alternative"},
        {3, "ISBN 13 + 5 Full Width"},
        {3, "ISBN 13 + 5 Dual"},
        {3, "ISBN 13 + 5 Dual (QD)"},
        {3, "ISBN 13 + 5 Strippable M7"},
        {3, "ISBN 13 + 5 Dual {Halden}"},
        {3, "ISBN 13 + 5 {Halden}"},
        {3, "ISBN 13 + 5 Freeform"},
        {3, "ISBN 10 + 5"},
        {3, "ISBN 10 + 5 DW"},
        {3, "ISBN 13 + 5 Dual + Flag"},
        {3, "ISBN 13 + 5 Dual Flag {Halden}"},
        {3, "ISBN 13 + 5 Flag {Halden}"},
        {3, "ISBN 13 + 5 Dual {Arial}"},
        {3, "ISBN 13 + 5 Dual {Courier}"},
        {3, "ISBN 13 + 5 Dual (JW)"},
        {3, "RG - ISBN + 5"},
        {3, "RG - ISBN + 5 (Alt)"},
        {3, "ISBN 13 + 5 Dual WQB"},
        {3, "ISBN 13 + 5 Dual Non-Strippable (QD)"},
        {3, "ISBN 13 + 5 Dual Strippable (QD)"},
        {3, "ISBN 13 + 5 Dual Non-Strippable {Halden}"},
        {3, "ISBN 13 + 5 Non-Strippable {Halden}"},
        {3, "ISBN 13 + 5 Dual Strippable {Halden}"},
        {3, "ISBN 13 + 5 Non-Strippable - A"},
        {3, "ISBN 13 + 5 Non-Strippable - B"},
        {3, "ISBN 13 + 5 Non-Strippable M7"},
        {3, "ISBN 13 + 5 Strippable - A"},
        {3, "ISBN 13 + 5 Strippable - B"},
        {3, "ISBN 13 + 5 Strippable {Halden}"},
        {3, "ISBN 13 + 5 Dual Flag {Orwick}"},
        {3, "ISBN 13 + 5 Dual Non-Strippable {Orwick}"},
        {3, "ISBN 10"},
        {4, "UPC-A"},
        {4, "UPC-A + 2"},
        {4, "UPC-A + 2 (B)"},
        {4, "UPC-A + 5"},
        {4, "UPC-E"},
        {4, "UPC-E + 2"},
        {4, "UPC-E + 5"},
        {4, "U Non-Strippable - A"},
        {4, "U Non-Strippable - B"},
        {4, "U Strippable - A"},
        {4, "U Strippable - B"},
        {5, "Code 39"},
        {5, "Code 32"},
        {5, "Italian Pharmacode"},
        {5, "IMH"},
        {5, "Code 39  - Full ASCII A"},
        {5, "Code 39  - Full ASCII N"},
        {5, "Code 39  -  Stavely"},
        {5, "Code 39 - Felgate"},
        {5, "vesk 39"},
        {5, "PZN"},
        {5, "PZN7"},
        {6, "Intelligent Mail"},
        {6, "PLANET"},
        {7, "Code 128"},
        {7, "Code 128 Subset A"},
        {7, "GS1-128"},
        {7, "GS1-128 Freeform"},
        {7, "GS1-128 Kaldor 1"},
        {7, "GS1-128 Kaldor 2"},
        {7, "GS1-128 Kaldor 3"},
        {7, "GS1-128 Kaldor T1"},
        {7, "Brovik SSCC-18 C2"},
        {7, "AI (2)14(2)n  -  Varnick"},
        {8, "ISSN"},
        {8, "ISSN + 2"},
        {8, "ISSN-L + 2"},
        {8, "ISSN + 5"},
        {8, "ISSN-L + 5"},
        {8, "ISSN + 2 Lindqvel"},
        {8, "ISSN + 5 v2"},
        {9, "Codabar"},
        {11, "QR Code"},
        {12, "GS1-Databar Omnidirectional"},
        {12, "GS1-Databar Truncated"},
        {12, "GS1-Databar Stacked"},
        {12, "GS1-Databar Stacked Omnidirectional"},
        {12, "GS1-Databar Limited"},
        {12, "GS1-Databar Expanded"},
        {12, "GS1-Databar Expanded Stacked"},
        {12, "GS1-Databar US Coupon"},
        {13, "GS1-Datamatrix"},
    };
    for (const auto& [family, name] : wanted) {
        const CodeRow* r = find(name);
        ASSERT_NE(r, nullptr) << "no row \"" << name << "\"";
        EXPECT_EQ(r->family(), family) << name;
        EXPECT_EQ(r->name(), name) << "the row key must be written exactly";
    }
    // Families 10 and 13 have a plain row besides the named ones.
    int fam10 = 0, fam13 = 0;
    for (const auto& r : rows) {
        fam10 += r.family() == 10;
        fam13 += r.family() == 13;
    }
    EXPECT_GE(fam10, 1);
    EXPECT_GE(fam13, 2);
    // Old names are migrated on load; rows carry only the new ones.
    for (const char* legacy : {"EAN/UCC Freeform", "EAN/UCC-128", "EAN/UCC Kaldor 1", "EAN/UCC Kaldor 2",
                               "EAN/UCC Kaldor 3", "EAN/UCC Kaldor T1"})
        EXPECT_EQ(find(legacy), nullptr) << legacy;
}

TEST_F(CodeTable, FamiliesAndSubTypesAreOnesTheMakersKnow) {
    // Sub-types the family layouts recognise.
    const std::map<int64_t, std::pair<int64_t, int64_t>> range = {
        {1, {1, 6}}, {2, {1, 2}}, {3, {1, 3}},  {4, {1, 6}},  {5, {1, 1}},  {6, {1, 1}}, {7, {1, 2}},
        {8, {1, 3}}, {9, {1, 1}}, {10, {1, 1}}, {11, {1, 1}}, {12, {1, 7}}, {13, {1, 2}}};
    for (const auto& r : rows) {
        ASSERT_TRUE(range.count(r.family())) << r.name() << " family " << r.col(1);
        EXPECT_EQ(r.col(1), fw::Str(r.family())) << "family written plainly: " << r.name();
        auto [lo, hi] = range.at(r.family());
        EXPECT_GE(r.sub(), lo) << r.name();
        EXPECT_LE(r.sub(), hi) << r.name();
    }
    // DataBar sub-types are fixed by name.
    const std::map<std::string, int64_t> databar = {
        {"GS1-Databar Omnidirectional", 1},         {"GS1-Databar Truncated", 2}, {"GS1-Databar Stacked", 3},
        {"GS1-Databar Stacked Omnidirectional", 4}, {"GS1-Databar Limited", 5},   {"GS1-Databar Expanded", 6},
        {"GS1-Databar Expanded Stacked", 7},        {"GS1-Databar US Coupon", 7}};
    for (const auto& [name, sub] : databar) EXPECT_EQ(find(name)->sub(), sub) << name;
    // UPC-E is recognised by sub-types 4 to 6 alone.
    for (const char* n : {"UPC-E", "UPC-E + 2", "UPC-E + 5"}) EXPECT_GE(find(n)->sub(), 4) << n;
}

// Every row is drawn with quiet zones of its kind, in the main pass and in an
// add-on pass, and every variant the quiet-zone table names is a row of its
// family and sub-type: a misspelt name would give the variant its family's
// zones without a word.
TEST_F(CodeTable, EveryRowHasQuietZonesAndEveryVariantWithZonesIsARow) {
    for (const auto& r : rows) {
        for (bool addonPass : {false, true})
            EXPECT_NE(BarPatternModule::myQuietZones(r.family(), r.sub(), r.name(), addonPass), nullptr)
                << r.name() << (addonPass ? " in an add-on pass" : "");
    }
    for (const BarPatternModule::QuietZones& z : BarPatternModule::myQuietZoneTable()) {
        const std::string variant(z.variant);
        SCOPED_TRACE(variant.empty() ? "family " + std::to_string(z.family) : variant);
        EXPECT_FALSE(z.source.empty()) << "where the values come from";
        if (variant.empty()) continue;
        const CodeRow* row = find(variant);
        ASSERT_NE(row, nullptr) << "no code-table row of that name";
        EXPECT_EQ(row->family(), z.family);
        if (z.subType != 0) EXPECT_EQ(row->sub(), z.subType);
    }
}

// Every family of the code table is a row of the family table with a layout and
// a maker, every row of the family table a family of the code table, and every
// variant key names a row of the code table: a misspelt or renamed name would
// leave its variant drawn as its family's plain form, and a family counted
// (family::kCount) without its row or its code-table rows would be a row of
// defaults, or a button that lists nothing.
TEST_F(CodeTable, EveryFamilyIsARowOfTheFamilyTableAndEveryVariantKeyARow) {
    std::set<int64_t> families;
    for (const auto& r : rows) families.insert(r.family());
    for (size_t i = 0; i < family::rows().size(); ++i) {
        EXPECT_EQ(int64_t(family::rows().at(i).id), family::EAN + int64_t(i)) << "the rows in the families' order";
        EXPECT_EQ(families.count(family::EAN + int64_t(i)), 1u) << "family " << i + 1 << " has code-table rows";
    }
    for (int64_t f : families) {
        SCOPED_TRACE("family " + std::to_string(f));
        const family::Row* row = family::rowOf(f);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(int64_t(row->id), f);
        const family::Steps* steps = Drawing::familySteps(f);
        ASSERT_NE(steps, nullptr);
        EXPECT_NE(steps->layout, nullptr);
        EXPECT_NE(steps->maker, nullptr);
        EXPECT_NE(family::stemOf(f, 1), "") << "a document's name begins with its stem";
        // The sub-types a row names are sub-types of the family's code-table rows.
        std::set<int64_t> subs;
        for (const auto& r : rows)
            if (r.family() == f) subs.insert(r.sub());
        if (row->addonSubTypes != 0) {
            EXPECT_EQ(subs.count(row->addonSubTypes), 1u) << "the 2-digit add-on drawn alone";
            EXPECT_EQ(subs.count(row->addonSubTypes + 1), 1u) << "the 5-digit add-on drawn alone";
        }
        if (row->confirmedSubType != 0) EXPECT_EQ(subs.count(row->confirmedSubType), 1u);
    }
    // The first number past the last family has none.
    const int64_t past = family::EAN + int64_t(family::rows().size());
    EXPECT_EQ(family::rowOf(0), nullptr);
    EXPECT_EQ(family::rowOf(past), nullptr);
    // A number no family has is no family's special case.
    EXPECT_FALSE(family::isGrid(past));
    EXPECT_FALSE(family::qualityInBearers(0));
    EXPECT_EQ(family::of(past).preEncoder, family::PreEncoder::None);
    for (int k = 1; k < int(state::Variant::Count_); ++k) {
        const auto v = state::Variant(k);
        const std::string name(state::nameOf(v));
        SCOPED_TRACE(name);
        ASSERT_FALSE(name.empty()) << "key " << k << " has no name";
        EXPECT_NE(find(name), nullptr) << "no code-table row of that name";
        // A variant's key stands for its family too: its rows are of one family.
        std::set<int64_t> of;
        for (const auto& r : rows)
            if (state::variantOf(r.name()) == v) of.insert(r.family());
        EXPECT_EQ(of.size(), 1u);
        EXPECT_EQ(state::variantOf(name), v);
        EXPECT_EQ(state::variantOf(fw::Uppercase(name)), v) << "names are matched in any case";
    }
    EXPECT_EQ(state::variantOf("Code 128"), state::Variant::Other);
}

// The sub-types and variants the family table and the variant keys single out
// are the ones the code table's rows say they are: a sub-type number off by one
// would put UPC-E's check digit into a UPC-A, or leave a DataBar form with
// neither its segments field nor its fixed count.
TEST_F(CodeTable, TheSubTypesAndVariantsSingledOutAreTheTablesOwn) {
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name());
        if (r.family() == family::UPC)
            EXPECT_EQ(family::zeroSuppressedSubType(r.family(), r.sub()), r.name().rfind("UPC-E", 0) == 0);
        else
            EXPECT_FALSE(family::zeroSuppressedSubType(r.family(), r.sub()));
        const int64_t brackets = family::of(r.family()).bracketsSubType;
        EXPECT_EQ(brackets != 0 && r.sub() == brackets, r.col(3).rfind("GS1-128", 0) == 0) << r.col(3);
        const state::Variant v = state::variantOf(r.name());
        if (r.family() == family::DataBar)
            EXPECT_NE(state::fixedSegments(v), state::stackedExpanded(v)) << "one of the two, never both";
        else
            EXPECT_FALSE(state::fixedSegments(v) || state::stackedExpanded(v));
    }
}

TEST_F(CodeTable, ColumnsHoldWhatTheirReadersExpect) {
    const std::vector<int> numeric = {1,  5,  6,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 25,
                                      28, 29, 30, 31, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 45, 46};
    const std::set<std::string> algorithms = {"",        "Mod10_1", "Mod10_8", "Mod11_2", "Mod11_3", "Mod11_3b",
                                              "Mod11_4", "Mod11_5", "Mod16_1", "Mod43_1", "Mod103_1"};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name());
        for (int c : numeric) EXPECT_TRUE(isNumber(r.col(c))) << "column " << c << " \"" << r.col(c) << "\"";
        // Flags and modes are compared as whole texts.
        EXPECT_TRUE(r.col(5) == "1" || r.col(5) == "0");
        EXPECT_TRUE(r.col(7) == "-1" || r.col(7) == "0" || r.col(7) == "2");
        EXPECT_TRUE(r.col(9) == "1" || r.col(9) == "-1" || r.col(9) == "0");
        EXPECT_TRUE(r.col(11) == "-1" || r.col(11) == "0");
        EXPECT_TRUE(algorithms.count(r.col(22))) << r.col(22);
        EXPECT_EQ(r.col(11) == "0", !r.col(22).empty()) << "a check digit needs its routine";
        EXPECT_TRUE(r.col(47) == "N" || r.col(47) == "n" || r.col(47) == "A" || r.col(47) == "a");
        // A starting height locks the recommended-height box: fixed heights only.
        if (r.col(9) == "-1") {
            EXPECT_GT(r.num(10), 0);
        } else {
            EXPECT_EQ(r.col(10), "0");
        }
        if (r.family() != 11 && r.family() != 13) { EXPECT_GT(r.num(34), 0) << "bar height at 100 %"; }
        // Lengths.
        EXPECT_GE(r.num(13), 1);
        EXPECT_LE(r.num(13), r.num(12));
        // Every start-up magnification is the same, so which row is loaded first
        // in a run (the one that fixes it) makes no difference.
        EXPECT_EQ(r.col(6), "100");
        EXPECT_LE(r.num(35), r.num(6));
        EXPECT_GE(r.num(36), r.num(6));
        // Narrow-bar limits agree with the magnification limits.
        EXPECT_GT(r.num(39), 0);
        EXPECT_NEAR(r.num(37), r.num(39) * r.num(35) / 100, 0.01 * r.num(39));
        EXPECT_NEAR(r.num(38), r.num(39) * r.num(36) / 100, 0.01 * r.num(39));
        // A check structure is "first-last" inside the data.
        if (!r.col(24).empty()) {
            auto first = fw::ValInt(fw::NthField(r.col(24), "-", 1));
            auto last = fw::ValInt(fw::NthField(r.col(24), "-", 2));
            EXPECT_GE(first, 1);
            EXPECT_LT(first, last);
            EXPECT_LE(last, r.num(13));
        }
    }
}

TEST_F(CodeTable, AddOnsNameRowsOfTheirOwn) {
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name());
        const bool hidden = r.col(30) == "-1";
        if (hidden) {
            EXPECT_EQ(r.col(29), "0") << "an add-on row takes no add-on of its own";
            continue;
        }
        if (r.num(30) < 1) {
            EXPECT_EQ(r.col(29), "0");
            EXPECT_EQ(r.col(44), "");
            continue;
        }
        EXPECT_LE(r.num(30), r.num(29));
        const CodeRow* a = find(r.col(44));
        ASSERT_NE(a, nullptr) << "add-on row \"" << r.col(44) << "\"";
        EXPECT_EQ(a->name(), r.col(44));
        EXPECT_EQ(a->family(), r.num(43)) << "the add-on pass looks its text up under column 43";
        EXPECT_EQ(a->sub(), r.num(46));
        EXPECT_EQ(a->col(30), "-1") << "add-on rows stay out of the selection list";
        // The add-on row's lengths are the add-on's: the pass loads them.
        EXPECT_EQ(a->num(12), r.num(29));
        EXPECT_EQ(a->num(13), r.num(30));
        // Sub-type 2 would demand an even add-on and lay an ITF add-on out as ITF-14.
        EXPECT_NE(r.num(46), 2);
    }
    // The postal add-on rows must not share the four-state row's name: the
    // add-on pass finds its row by name and would load the main row's
    // parameters in its place.
    for (const auto& r : rows)
        if (r.col(30) == "-1" && r.family() == 6) { EXPECT_FALSE(fw::eq(r.name(), "Intelligent Mail")); }
}

TEST_F(CodeTable, StartUpDefaultsExist) {
    ASSERT_NE(find("EAN-13 Alternative"), nullptr);
    ASSERT_NE(find("UPC-A"), nullptr);
    ASSERT_NE(find("Code 39"), nullptr);
    EXPECT_EQ(find("UPC-A")->family(), 4);
    EXPECT_EQ(find("Code 39")->family(), 5);
    EXPECT_NE(find("EAN-13 Alternative")->col(30), "-1");
}

TEST_F(CodeTable, TextRecordsMatchTheRows) {
    ASSERT_EQ(hrc.back(), '\r') << "custom formats are appended after the last record";
    EXPECT_EQ(hrc.find('\n'), std::string::npos);
    ASSERT_EQ(hrcRows.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& h = hrcRows.at(i);
        SCOPED_TRACE(rows.at(i).name());
        ASSERT_EQ(h.size(), 166u) << "13 header fields and 17 pieces of 9";
        EXPECT_EQ(h.at(0), rows.at(i).col(1));
        EXPECT_EQ(h.at(3), rows.at(i).name());
        EXPECT_EQ(findHrc(rows.at(i).family(), rows.at(i).name()), &h) << "lookup finds its own record";
    }
}

TEST_F(CodeTable, TextRecordFieldsAreWellFormed) {
    const std::set<std::string> fonts = {"OCR-B", "Helvetica", "Arial", "Courier New"};
    for (const auto& h : hrcRows) {
        SCOPED_TRACE(h.at(3));
        const int64_t count = fw::ValInt(h.at(8));
        EXPECT_TRUE(isNumber(h.at(8)));
        EXPECT_GE(count, 1) << "the text sizing needs at least one piece to measure";
        EXPECT_LE(count, 17);
        for (int f : {7, 8}) EXPECT_TRUE(isNumber(h.at(f - 1))) << "field " << f;
        for (int f : {10, 11}) EXPECT_TRUE(h.at(f - 1).empty() || isNumber(h.at(f - 1))) << "field " << f;
        EXPECT_TRUE(h.at(11) == "0" || h.at(11) == "1" || h.at(11) == "2" || h.at(11) == "3");
        EXPECT_TRUE(h.at(12).empty() || h.at(12) == "Yes");
        for (int k = 0; k < 17; ++k) {
            auto field = [&](int j) -> const std::string& { return h.at(13 + 9 * k + j - 1); };
            for (int j : {1, 2, 4, 5, 6, 7, 9}) EXPECT_TRUE(isNumber(field(j))) << "piece " << k << " field " << j;
            if (k < count) {
                EXPECT_TRUE(fonts.count(field(8))) << "piece " << k << " font " << field(8);
                const auto origin = fw::ValInt(field(4));
                EXPECT_TRUE(origin >= 0 && origin <= 4);
                if (fw::Val(field(2)) > 0) { EXPECT_GE(fw::Val(field(1)), 1); }
            } else {
                EXPECT_EQ(field(2), "0");
                EXPECT_EQ(field(3), "") << "a filler slot prints nothing";
            }
        }
    }
}

// The EAN maker hands the text layout a text of fixed shape: the data, for
// ISBN the printed ISBN (plus the ISBN-10 body and check for the dual
// layouts), for ISSN the entry, each followed by the 13 EAN digits. The data
// pieces must take exactly that many characters, or the digits under the bars
// come out shifted or cut.
TEST_F(CodeTable, EanFamilyPiecesCoverTheMakersText) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const CodeRow& r = rows.at(i);
        const auto fam = r.family();
        if (fam != 1 && fam != 3 && fam != 4 && fam != 8) continue;
        SCOPED_TRACE(r.name());
        int64_t textLen = static_cast<int64_t>(r.num(12));
        if (fam == 3) {
            const int64_t isbn = contains(r.name(), "Freeform") ? 17 : textLen;
            textLen = isbn + 13 + (contains(r.name(), "Dual") ? 13 : 0);
        } else if (fam == 8) {
            textLen += 13;
        }
        const auto& h = hrcRows.at(i);
        int64_t next = 1;
        for (int k = 0; k < fw::ValInt(h.at(8)); ++k) {
            const int64_t start = fw::ValInt(h.at(13 + 9 * k));
            const int64_t len = fw::ValInt(h.at(13 + 9 * k + 1));
            if (len == 0) continue;
            // The ISSN label prints the ISSN alone, not the issue digits after it.
            if (fam == 8 && next == 10) next = 12;
            EXPECT_EQ(start, next) << "piece " << k;
            next = start + len;
        }
        EXPECT_EQ(next - 1, textLen);
    }
}

TEST_F(CodeTable, RatioFamiliesStartInsideTheirLimits) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const CodeRow& r = rows.at(i);
        const auto& h = hrcRows.at(i);
        if (r.family() == 2 || r.family() == 5 || r.family() == 9) {
            SCOPED_TRACE(r.name());
            double lo = fw::Val(h.at(9)), hi = fw::Val(h.at(10));
            if (hi == 0) hi = 3.0;
            if (lo == 0) lo = 2.0;
            EXPECT_LT(lo, hi);
            EXPECT_GE(r.num(8), lo);
            EXPECT_LE(r.num(8), hi);
            EXPECT_EQ(r.col(7), "2") << "two-width symbols let the ratio be edited";
        }
    }
}

TEST(ValidChars, OneLinePerFamilyInPatternTableOrder) {
    const std::string text = readResource("validCha.txt");
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), '\r') << "no line end after the last line";
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const auto lines = fw::SplitB(text, kCR);
    ASSERT_EQ(lines.size(), family::rows().size());
    std::map<int64_t, std::string> chars;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto f = fw::SplitB(lines.at(i), kTab);
        ASSERT_EQ(f.size(), 2u) << lines.at(i);
        EXPECT_EQ(f.at(0), fw::Str(static_cast<int64_t>(i + 1)));
        EXPECT_FALSE(f.at(1).empty());
        chars[static_cast<int64_t>(i + 1)] = f.at(1);
    }
    EXPECT_EQ(chars.at(2), "0123456789");
    // Codabar: the twelve characters with two wide elements first.
    EXPECT_EQ(chars.at(9).substr(0, 12), "0123456789-$");
    EXPECT_EQ(chars.at(9).size(), 20u);
    EXPECT_EQ(chars.at(5), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    // The EAN pattern lines are found by the digits' positions: digits first.
    for (int fam : {1, 3, 4, 8}) EXPECT_EQ(chars.at(fam).substr(0, 10), "0123456789") << fam;
    // Each character once, so the first match is the only one.
    for (const auto& [fam, s] : chars) EXPECT_EQ(std::set<char>(s.begin(), s.end()).size(), s.size()) << fam;

    // The pattern tables hold a line for every valid character (ITF one per
    // digit pair) ahead of their start, stop and parameter lines.
    auto lineCount = [](const std::string& name) {
        const std::string t = readResource(name);
        return t.empty() ? -1 : static_cast<int64_t>(fw::SplitB(t, kCR).size());
    };
    const auto c39 = lineCount("bpC39.txt");
    if (c39 > 0) { EXPECT_GE(c39, static_cast<int64_t>(chars.at(5).size()) + 3); }
    const auto cb = lineCount("bpCodaba.txt");
    if (cb > 0) { EXPECT_GE(cb, static_cast<int64_t>(chars.at(9).size()) + 1); }
    const auto itf = lineCount("bapITF.txt");
    if (itf > 0) { EXPECT_GE(itf, 100 + 3); }
}

}  // namespace
