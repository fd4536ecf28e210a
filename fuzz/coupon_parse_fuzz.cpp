// libFuzzer target: the coupon element string read back into the editor's
// entries. Any text must be read to its end without a fault; every menu item
// it selects must be an item of the menu; a coupon that reads without a
// problem and composes without a warning must read back to the same entries;
// and the splitter's two pieces must come back whole whatever "|" the text holds.
//
//   scripts/fuzz coupon_parse [SECONDS]   (built in build-asan/)

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "framework/text.h"
#include "ui/coupon/CouponData.h"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

const std::map<std::string, size_t>& menuSizes() {
    static const std::map<std::string, size_t> sizes{
        {"PPRC", coupon::PPRCItems().size()},     {"SPRC", coupon::PRCItems().size()},
        {"TPRC", coupon::PRCItems().size()},      {"SVC", coupon::SVCItems().size()},
        {"SVATWI", coupon::SVATWIItems().size()}, {"SCF", coupon::SCFItems().size()},
        {"DMF", coupon::DMFItems().size()},       {"APRC", coupon::APRCItems().size()}};
    return sizes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (const auto parsed = coupon::parse(text)) {
        for (const coupon::Assignment& a : parsed->assignments) {
            if (a.kind != coupon::Assignment::Kind::Item) continue;
            const auto it = menuSizes().find(a.control);
            require(it != menuSizes().end());
            require(a.item >= 0 && size_t(a.item) < it->second);
        }
        std::string problem;
        const auto fields = coupon::fieldsOf(text, &problem);
        require(fields.has_value());
        const coupon::MainOutput out = coupon::compose(*fields);
        if (problem.empty() && out.warn.empty()) {
            const auto again = coupon::fieldsOf(out.text);
            require(again.has_value());
            require(coupon::compose(*again).text == out.text);
        }
    }

    const int64_t n = size > 0 ? int64_t(data[0] % 16) : 0;
    const auto pieces = coupon::splitterPieces(coupon::StringSplitter(text, n));
    require(pieces.first == fw::Left(text, n));
    require(pieces.second == fw::Mid(text, n + 1));
    return 0;
}
