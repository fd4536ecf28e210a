#pragma once
// BarPatternModule, EAN/UPC number sets: which of number set A (odd parity) and
// B (even parity) each symbol character of EAN-13, UPC-E and the add-ons takes.

#include <cstdint>
#include <string>
#include <string_view>

namespace BarPatternModule {

// One letter per symbol character: "A" number set A (odd parity), "B" number set
// B (even parity); set C follows from the position and is never written.

// The pattern of the six left-half characters of EAN-13 chosen by the leading
// digit (0 gives "AAAAAA"); "" outside 0 to 9.
std::string myEANparity(int64_t digit);
// The UPC-E pattern of number system 0 chosen by the check digit (0 gives
// "BBBAAA"); "" outside 0 to 9.
std::string myUPCparity(int64_t checkDigit);
// The two-digit add-on pattern by the value modulo 4: "AA", "AB", "BA", "BB".
std::string myAddon2Parity(int64_t value);
// The five-digit add-on pattern chosen by the add-on's check value (digits at
// odd positions weigh 3, at even positions 9, modulo 10; 0 gives "BBAAA").
std::string myAddon5Parity(std::string_view digits);
// The check value itself (0 to 9) that selects the five-digit add-on pattern.
int64_t myAddon5Check(std::string_view digits);

}  // namespace BarPatternModule
