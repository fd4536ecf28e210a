#pragma once
// The extra texts' import text: an extra text can be its typed text followed
// by a run of characters cut out of the bar code data. Text work alone, for
// the windows, the batch and the settings block's reader.

#include <cstdint>
#include <string>

namespace Module1 {

// The import text: `typed` followed by data positions `from` to `to` (counted
// from 1, from the start or, right to left, from the end of `data`, kept in
// reading order). Positions count characters; a start below 1 counts as 1 and the
// end is cut back to the data, so a range past the data gives what is there and
// an empty range gives the typed text alone.
std::string myImportText(const std::string& typed, const std::string& data, int64_t from, int64_t to, bool leftToRight);

// An extra text as the layout can draw it and the stored record can hold it:
// characters 4, 8, 10, 11 and 12 go, TAB and CR become spaces (the record
// separates its fields with TAB and its lines with CR). The text fields clean
// what is typed the same way; data cut into a text (myImportText) is cleaned too.
std::string myExtraTextClean(const std::string& text);

// The typed part of an import text as drawn: `drawn` less the characters the
// same positions take from `data` (the inverse of myImportText), only where
// `drawn` ends with them. A text that does not (hand-edited, or drawn from other
// data) comes back whole: nothing the user typed is cut off.
std::string myTypedText(const std::string& drawn, const std::string& data, int64_t from, int64_t to, bool leftToRight);

}  // namespace Module1
