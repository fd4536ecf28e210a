#pragma once
// AI_Module: GS1 Application Identifiers. The AI table read from
// "AIList.tab.txt", the profiler that turns typed GS1 data ("(01)…(10)…") into
// the element string with its FNC1 separators and a list of findings, and the
// checks it runs: character sets, lengths, check digits, dates and times, value
// limits of the compressed DataBar Expanded methods, AI combinations and HIBC
// secondary data.
//
// Checks return text: "" passes; a fragment that follows an AI begins with ")"
// so the caller can put "The data following AI (" and the AI in front of it.
// Every routine sends a runtime failure to the exception reporter with the
// location "AI_Module" and its own name.

#include <array>
#include <cstdint>
#include <string>

#include "state/Array2D.h"
#include "state/Design.h"

namespace AI_Module {

// --- state ------------------------------------------------------------------------

// The AI table, (column, row): 1 the AI as a number, 2 minimum and 3 maximum
// data length, 4 character-set code (1 digits, 3 the 82-character set), 5 value-
// check type of myAImodCheck, 6 the number of digits of the AI. Row 0 and column
// 0 stay 0. 650 rows of zeros until myBuildAIarray has run.
inline state::Array2D<int64_t> theAIRange{6, 650};

// What a profile leaves: the profiler and its checks work on the record they
// are handed, the program's own (theProfile: the palettes', the scripts') or a
// drawing's copy of it.
struct Profile {
    // The elements of the data last profiled, (element, column) from 1: 1 the AI as
    // typed, 2 its data, 3 "Fixed", "Variable" or "" when the AI is not in the table.
    state::Array2D<std::string> theData_s{0, 3};

    std::string theGS1data_s;      // element string of the last "GS1-Datamatrix" profile that made one
    std::string theGS1source_s;    // and the typed data it was made from
    std::string theLinkCharacter;  // check digit of a correct (01) just profiled, else ""
    std::array<int64_t, 3> theAIcheckValues{0, 0, 0};

    // Whether the value check of some element failed in the last profile. The
    // profiler only reports; an interactive caller may disable its Draw button on it.
    bool theValueCheckFailed_b = false;

    bool operator==(const Profile&) const = default;
};

// The program's profile: that of the data the windows, the scripts and the
// start-up profiled last. The routines without a record work on it, for the
// code type of the design being edited.
inline Profile theProfile;
inline state::Array2D<std::string>& theData_s = theProfile.theData_s;
inline std::string& theGS1data_s = theProfile.theGS1data_s;
inline std::string& theGS1source_s = theProfile.theGS1source_s;
inline std::string& theLinkCharacter = theProfile.theLinkCharacter;
inline std::array<int64_t, 3>& theAIcheckValues = theProfile.theAIcheckValues;
inline bool& theValueCheckFailed_b = theProfile.theValueCheckFailed_b;

// The code type a profile is made for: its variant and family decide the
// leading parenthesis, the FNC1 in front and the compressed methods' limits.
using Code = state::Design::CodeIdentity;

// The FNC1 character of element strings: U+00B9 as one UTF-8 character.
std::string FNC1();

// --- the table --------------------------------------------------------------------

// Loads the AI table from the text of "AIList.tab.txt": lines split at CR, fields
// at TAB, fields 1 to 6 read as whole numbers (0 when missing or not a number).
void myBuildAIarray();
// The same from a given text (the resource's text in the program).
void myBuildAIarrayFrom(const std::string& text);

// --- the profiler -----------------------------------------------------------------

// Line 1 the element string (the typed text after a finding that stops the run),
// then one line per finding: "error" TAB " " message. No finding: line 1 + CR.
// kind is always 1 and has no effect. The profile goes into `into`; the form
// without a record profiles into theProfile for the design's code type, and a
// failed value check leaves no symbol drawn for the data (Module1.CodeDrawn 0).
std::string myAIProfile(Profile& into, const Code& code, int64_t kind, const std::string& data);
std::string myAIProfile(int64_t kind, const std::string& data);
// The element string the "GS1-Datamatrix" encoder takes for typed data: the
// one its profile makes, profiled now unless that was the last one made, and
// "" for data the profile stops on before it makes one. The profile's reports
// (elements, link character, value check) stay those of the data last profiled.
std::string dataMatrixElementString(Profile& profile, const Code& code, const std::string& data);
// "Fixed" for AIs of predefined length (by their first two digits), else "Variable".
std::string myAIfixed(const std::string& ai);
// The element string of the profiled elements for the DataBar Expanded encoder:
// kind 1 all of them, kind 2 from the second on; FNC1 only after "Variable"
// elements; followed by CR. text is not used.
std::string myAIStripper(const Profile& profile, int64_t kind, const std::string& text);
std::string myAIStripper(int64_t kind, const std::string& text);

// --- character sets ---------------------------------------------------------------

// code 1: digits only; code 3: GS1 character set 82; other codes: no test.
std::string myAIalphaCheck(int64_t code, const std::string& text);
// Whether one character belongs to set 82 or set 39 (letter case ignored).
bool myAIcharsetCheck(int64_t set, const std::string& character);

// --- value checks -----------------------------------------------------------------

// The value check of one element: type 1 to 15, the element's data, the position
// of its closing parenthesis in the typed text and the AI's maximum length,
// against the other elements of the profile (which keeps the link character).
std::string myAImodCheck(Profile& profile, const Code& code, int64_t type, const std::string& value, int64_t closeAt,
                         int64_t maxLength);
std::string myAImodCheck(int64_t type, const std::string& value, int64_t closeAt, int64_t maxLength);
bool myDateCheck(const std::string& yymmdd);   // "YY-MM-DD"; day 00 allowed
bool myTimeCheck(const std::string& hhmm);     // "HH-MM"
bool checkforleapyear(const std::string& yy);  // characters 1-2: the year

// The four-digit year of a two-digit GS1 year, by the GS1 rule for the century:
// the year lies at most 50 years ahead of and 49 years behind currentYear.
int64_t gs1FullYear(int64_t yy, int64_t currentYear);

// --- combinations -----------------------------------------------------------------

std::string findAIExc(const Profile& profile, const std::string& ai);
std::string findAIExc(const std::string& ai);
// One line, ended by CR, per forbidden pair found in the comma-separated AI list.
std::string myInValidAICombos(const Profile& profile, const std::string& aiList);
std::string myInValidAICombos(const std::string& aiList);
// "error" TAB message for a duplicated AI or a DataBar (01) that must begin with 9.
std::string myAIpairs(const Profile& profile, const Code& code);
std::string myAIpairs();

// --- HIBC secondary data ----------------------------------------------------------

// One line (TAB, "{message}", CR) per failing field: date or quantity, batch
// number, link character. kind is ignored.
std::string myHIBCCSecondaryChecker(int64_t kind, const std::string& value, const std::string& link);
// The date field of flag "0" to "6": "" when valid, else one message line.
std::string myHIBCCdateChecker(const std::string& flag, const std::string& date);
// "DD-MM-YY" in the order the date test reads it (day, month, year).
std::string myDateFormatConvertor(const std::string& ddmmyy);

}  // namespace AI_Module
