// The US coupon's human-readable text under a DataBar Expanded symbol.
#include <algorithm>

#include "framework/core.h"
#include "framework/text.h"
#include "render/makers/CouponText.h"

namespace APP {

std::string SmallCouponReader(const std::string& elementString) {
    return fw::guard<std::string>("App", "SmallCouponReader", [&] {
        if (!fw::eq(fw::Left(elementString, 6), "(8110)")) return std::string();
        const std::string rest = fw::Mid(elementString, 7);
        const int64_t vli = int64_t(fw::Val(fw::Left(rest, 1)));
        const std::string rest2 = fw::Mid(rest, 2);
        const int64_t prefixLength = std::max<int64_t>(0, vli + 6);
        const std::string prefix = fw::Left(rest2, prefixLength);
        const std::string offer = fw::Left(fw::Mid(rest2, prefixLength + 1), 6);
        return prefix + "-" + offer;
    }, std::string());
}

}  // namespace APP
