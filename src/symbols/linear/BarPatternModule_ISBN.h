#pragma once
// BarPatternModule, ISBN and ISSN expansion: the data typed for an ISBN or ISSN
// symbol turned into the thirteen EAN-13 digits that the symbol encodes.
//
// Both work on data the verification has accepted and never take its check
// character over: it is dropped and the EAN check digit computed anew, so a
// wrong ISBN or ISSN check character cannot reach the bars.

#include <string>

namespace BarPatternModule {

// ISBN-10 variants: "978" + the nine ISBN digits + EAN check digit.
// The ISBN-13 variants (isbn13, state::isbn13 of the code type's name): the
// data's own prefix (978 or 979) and digits + EAN check digit. Hyphens are dropped.
//   0-306-40615-2 -> 9780306406157, 978-0-306-40615-7 -> 9780306406157
std::string myISBNexpansion(const std::string& data, bool isbn13);

// "977" + the seven ISSN digits (hyphen dropped) + the two sequence-variant
// digits + EAN check digit: 0317-847100 -> 9770317847001.
std::string myISSNexpansion(const std::string& data);

}  // namespace BarPatternModule
