#pragma once
// The US coupon's text under its DataBar Expanded symbol (CouponText.cpp). It
// keeps its APP name; app/APP.h includes this header.

#include <string>

namespace APP {

// The company prefix, "-" and the offer code of an element string that starts
// with "(8110)"; "" otherwise. The windows' reading of the data field puts the
// coupon editor away first (Coupon::TextFromDataField).
std::string SmallCouponReader(const std::string& elementString);

}  // namespace APP
