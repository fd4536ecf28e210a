#pragma once
// Helpers shared by the AI_Module sources only.

#include <cstdint>
#include <string>
#include <string_view>

namespace AI_Module::detail {

// The whole number that the text begins with: its leading digits, so "12.9" is
// 12 and a text that does not begin with a digit (empty, blank, sign, letter) is 0.
int64_t leadingNumber(std::string_view s);

// Characters from..to (1-based, inclusive) of the text, fewer past its end.
std::string part(const std::string& s, int64_t from, int64_t to);

// Typed data shown inside a message whose fields are split at "|": every "|" is
// shown as the broken bar, so the data cannot add a field.
std::string shown(const std::string& typed);

// A number the AI table's every load makes anew (0 before the first): what is
// worked out from the table is kept with the number of the table it read.
uint64_t tableGeneration();

}  // namespace AI_Module::detail
