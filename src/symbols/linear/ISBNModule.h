#pragma once
// ISBNModule: the ISBN range lists, ISBN hyphenation and the five-digit add-on
// descriptions.
//
// Three lists live in the folder "Data" beside the program:
//   kind 1 "978RangeList.tab"    group and registrant ranges of ISBN-13 prefix 978
//   kind 2 "979RangeList.tab"    the same for prefix 979
//   kind 3 "Addon5RangeList.tab" ranges of five-digit add-on codes (book prices)
// Each is read once at start-up (myLoadRangeFiles, then myBuildRange) and only
// read afterwards; a new list takes effect at the next start.
//
// File format: line 1 holds the list's date (year, month, day) in its first
// three TAB fields; every further line is one row of six TAB fields. Lines may
// end in CR, LF or CR LF. Numbers are read as the number a field begins with,
// truncated, 0 when it begins with none.
//
// Tables are addressed (column, row) with columns 1 to 6 and rows from 1 in file
// order (row 0 is unused); Ubound2() is the number of rows.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/Array2D.h"
#include "state/Design.h"

namespace ISBNModule {

// ---- The "Check Data" confirmation of UPC-A data ----
// The option: 1 asks for UPC-A data to be typed a second time before it is
// drawn; any other value (0 from start) asks nothing. A program setting.
inline int64_t& theDunmereStatus = state::theSettings.switches.theDunmereStatus;
// The question's state: 0 not asked yet, 1 asked (a dialog is open), 2
// confirmed, 3 refused. Every change of the data puts it back to 0.
inline int64_t theDunmereCheck = 0;

// ---- Tables (filled by myBuildRange) ----
// 978 and 979 rows: 1 group value, 2 lowest and 3 highest registrant value,
// 4 group length, 5 registrant length, 6 carried along, not read.
inline state::Array2D<int64_t> theISBNRange{6, 650};
inline state::Array2D<int64_t> theNSBNRange{6, 650};
// Add-on rows, as text: 1 lowest and 2 highest code, 3 to 5 the description
// pieces, 6 the price kind ("", "Price2" or "Price3").
inline state::Array2D<std::string> theAddonRange{6, 650};

// ---- List texts (the lines after the date line, joined by CR) ----
inline std::string nseRangeList;  // 978
inline std::string nsnRangeList;  // 979
inline std::string afRangeList;   // add-on

// ---- What the loader found, indexed by kind 1 to 3 ----
inline std::array<bool, 4> theRangePresent{};
// (kind, date field): year, month, day of the list's first line; 0 when missing.
inline state::Array2D<int64_t> theRangeDate{3, 3};
// Why a list that is there could not be used, or which of its rows are damaged;
// empty when the list is sound or simply missing. The start-up shows these.
inline std::array<std::string, 4> theRangeListProblem{};

// ---- Add-on match record, elements 1 to 3 ----
// 1 row of the latest match, 2 row the add-on caution last opened for,
// 3 number of matches since start-up.
inline std::array<int64_t, 4> theAddonRangeID{};

// ---- Preferences and caution flag ----
inline bool& CheckHyphenation = state::theSettings.switches.CheckHyphenation;
inline bool& theAddonCheck = state::theSettings.switches.theAddonCheck;
inline bool& theAddonDescription = state::theSettings.switches.theAddonDescription;
inline bool theOKAddonCaution = false;  // the add-on caution may open

// Largest list file that is read. The real lists are a few tens of kilobytes;
// anything far larger is not a range list and is refused rather than loaded.
inline constexpr int64_t kMaxRangeFileBytes = 2 * 1024 * 1024;
// Most rows a list may have (the 978 list has some 1,400): a file of many tiny
// lines under the size limit must not fill the memory with empty rows either.
inline constexpr int64_t kMaxRangeRows = 50000;

// ---- Routines ----

// Loads the list named "978RangeList", "979RangeList" or "Addon5RangeList"
// (letter case ignored) from the Data folder; any other name loads nothing.
// Sets theRangePresent, theRangeDate and the kind's list text. A missing file
// counts as not present, silently; a file that is there but cannot be read, is
// too large or is not text also counts as not present and leaves its reason in
// theRangeListProblem.
void myLoadRangeFiles(const std::string& name);
// The same for a list's bytes given whole (a downloaded list, before it is
// written to the Data folder), with the same checks and size limit.
void myLoadRangeText(const std::string& name, const std::string& bytes);

// Turns the list text of kind 1, 2 or 3 into its table and returns true; any
// other kind changes nothing and returns true. Damaged rows (missing numbers,
// lengths that leave no publication digits, reversed ranges, unknown price
// kinds) stay in the table, so row numbers are stable, and are counted in
// theRangeListProblem. A matching row whose lengths leave no publication digit
// gives "Invalid data", and an add-on row without number bounds matches nothing.
// False only after a failure went to the exception reporter.
bool myBuildRange(int64_t kind);

// Line-end normalisation, byte-exact: every `other` becomes `eol`, then every
// pair eol eol becomes one eol in a single left-to-right pass (a run of n line
// ends becomes ceil(n/2)). With CR and LF: CR LF -> CR, CR LF CR LF -> CR CR.
std::string myEnforceLines(std::string_view text, std::string_view eol, std::string_view other);

// Kind 1 or 2: the ten characters after the 978 or 979 prefix, hyphenated as
// group-registrant-publication-check, or "Invalid data" when no range holds
// them (also when the matching range would leave no publication digits).
// Kind 3: the description of a five-digit add-on code, or
// "The add-on code <code> is invalid."; records the match in theAddonRangeID.
// Any other kind: the empty text.
std::string myRangeFinder(int64_t kind, const std::string& digits);

// The folder the lists are read from: <bundle>/Data.
std::string myRangeFolderPath();

}  // namespace ISBNModule
