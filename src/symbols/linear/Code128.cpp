// The data preparation of the Code 128 code types, and the codeword lists
// under the document's Minimize Length.

#include "symbols/linear/Code128.h"

#include "framework/core.h"
#include "framework/text.h"
#include "state/Design.h"
#include "symbols/linear/BarPatternModule.h"
#include "state/CodeVariants.h"

namespace BarPatternModule {

namespace {

constexpr const char* kLocation = "BarPatternModule";
const std::string kTab = "\t";
const std::string kFNC1Text = "\xC2\xB9";  // the FNC1 character in UTF-8

}  // namespace

std::string myC128Breakdown(const std::string& runs, const std::string& data) {
    return fw::guard(
        kLocation, "myC128Breakdown",
        [&] { return myC128Encode(runs, data, state::theDesign.options.MinImizeLength == 1).list; }, std::string());
}

std::string myC128BreakdownA(const std::string& valueList) {
    return fw::guard(
        kLocation, "myC128BreakdownA", [&] { return myC128EncodeA(valueList).list; }, std::string());
}

namespace {

bool isGS1Variant(const std::string& name) { return state::freeformGS1_128(state::variantOf(name)); }

bool startsWithFNC1(const std::string& s) { return s.compare(0, kFNC1Text.size(), kFNC1Text) == 0; }

}  // namespace

c128::Request myC128Request(const C128Inputs& in, std::string& data, std::string& free128,
                            const std::string* batchData) {
    const state::Design::CodeIdentity& code = in.design.code;
    // 1. The sub-type 2 variants always begin with FNC1.
    if (code.SubTypeNumber == 2 && !startsWithFNC1(data)) data = kFNC1Text + data;
    // 2. What the automatic encoder reads: the verifier's element string for the
    //    GS1 variants (the entered data is then only the human-readable text).
    if (isGS1Variant(code.CodeTypeName)) {
        if (code.SubTypeNumber == 2 && !startsWithFNC1(free128)) free128 = kFNC1Text + free128;
    } else {
        free128 = data;
    }
    c128::Request r;
    r.humanReadable = data;
    if (state::variantOf(code.CodeTypeName) == state::Variant::Code128SubsetA) {
        // A batch record carries its own data; the keyboard holds the
        // interactive symbol's value list.
        r.variant = c128::Variant::SubsetA;
        r.valueList = batchData ? myC128ValueListOf(*batchData) : in.valueList;
    } else {
        r.data = free128;
        r.minimizeLength = in.design.options.MinImizeLength == 1;
        r.fnc1Start = code.SubTypeNumber == 2;
    }
    return r;
}

int64_t myC128Prepare(const C128Inputs& in, Layout& layout, std::string& data, std::string& free128,
                      const std::string* batchData, c128::Symbol* symbol) {
    // 3. The codewords.
    c128::Symbol s = c128::encode(myC128Request(in, data, free128, batchData));
    if (!s.ok()) {
        layout.codeData.clear();
        if (symbol) *symbol = std::move(s);
        return 0;
    }
    layout.codeData = s.codeData;
    if (symbol) *symbol = std::move(s);
    return fw::CountFieldsB(layout.codeData, kTab);
}

}  // namespace BarPatternModule
