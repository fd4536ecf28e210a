#pragma once
// The US coupon's text under its DataBar Expanded symbol (CouponText.cpp). It
// keeps its APP name; app/APP.h includes this header.

#include <string>

namespace APP {

// The company prefix, "-" and the offer code of an element string that starts
// with "(8110)"; "" otherwise. The DataBar layout makes it from the data it
// lays out, for the text's room and for the maker.
std::string SmallCouponReader(const std::string& elementString);

}  // namespace APP
