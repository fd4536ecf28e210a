#pragma once
// CheckSums: the check-digit routines of every linear family, the character
// value tables they rest on, and two number-form conversions (UPC-E zero
// suppression and the base-32 pharmacy number). Every routine is a pure
// function of its arguments, so the interactive verifier and the batch thread
// may call them alike. A routine that fails reports to the exception reporter
// with the location "CheckSums" and returns its empty value.

#include <cstdint>
#include <string>
#include <string_view>

namespace CheckSums {

// --- numeric check digits -------------------------------------------------------

std::string Mod10_1(std::string_view data);     // GS1 modulo 10 (EAN, UPC, GTIN, SSCC)
std::string Mod10_4(std::string_view data);     // POSTNET / PLANET: plain digit sum
std::string Mod10_8(std::string_view data);     // weights 2, 3, 4 … from the right
std::string Mod11_2(std::string_view data);     // ISBN-10; "" for a negative sum
std::string Mod11_4(std::string_view data);     // ISSN; weights 2, 3, 4 … from the right
std::string Mod11_3(std::string_view data);     // PZN (six digits); "10": no check digit exists
std::string Mod11_3b(std::string_view data);    // PZN (seven digits); "10": no check digit exists
std::string Mod11_5(std::string_view data);     // UPU S10 serial number
std::string Mod11CheckLook(int64_t remainder);  // 11 − r, "X" for 10, "0" for 11, "" otherwise
std::string Mod10_7(std::string_view digit);    // check digit → letter (alphabet without I)

// --- text utilities ---------------------------------------------------------------

std::string myStripAlpha(std::string_view s);                                 // the digits only
std::string myNumbersOnly(std::string_view s, std::string_view replacement);  // non-digits replaced
std::string myReverse(std::string_view s);
std::string myStringFix(std::string_view s, std::string_view pad, int64_t count);

// --- number-form conversions ------------------------------------------------------

std::string myZeroInsertion(std::string_view upcE);    // six-digit UPC-E body → ten-digit UPC-A body
std::string myZeroSuppression(std::string_view upcA);  // ten-digit UPC-A body → UPC-E body, or ""
std::string myPARAFLookUp(int64_t value);              // 0…31 → one base-32 character
std::string myPARAFconvert(std::string_view number);   // decimal number → six base-32 characters

// --- character values and check characters ------------------------------------------

int64_t Code39LookValOut(std::string_view ch);  // 0…43 ("*" 43), 0 outside the table
std::string Code39LookValIn(int64_t value);
std::string Mod43_1(std::string_view data);  // Code 39

std::string Mod16CheckLook(int64_t value);   // Codabar value → character
std::string Mod16_1(std::string_view data);  // Codabar, start and stop included

int64_t C128LookValOut(std::string_view ch);                        // one character or a two-digit pair
std::string C128LookValIn(int64_t value, std::string_view subset);  // subset "B" or "C"
std::string Mod103_1(std::string_view data);                        // unweighted; "" for remainders 95…102
std::string Mod103_2(std::string_view codewords);                   // weighted over a TAB-separated codeword list

std::string Mod36_1(std::string_view data);  // 4-state customer code

// --- selection by the code type's check-algorithm name --------------------------------
//
// Several routines have inputs for which no check character exists: Mod103_1
// when the sum leaves 95 to 102 (no printable subset B character), Mod11_2 for
// a negative sum, Mod11_3 and Mod11_3b when the remainder is 10. Their plain
// result ("" or "10") must never be written into the data: auto-correct would
// otherwise replace the entered check character by nothing and silently cut the
// last character of the data. The verifier therefore asks through myCheckFor,
// whose result says "no check character" in a field of its own.

struct CheckResult {
    bool selected = false;  // the name names one of the ten check routines
    bool exists = false;    // a check character exists for this data
    std::string check;      // the routine's result as it stands ("" or "10" when !exists)
};

// True for the ten check-algorithm names ("Mod10_1", "Mod10_8", "Mod11_2",
// "Mod11_3", "Mod11_3b", "Mod11_4", "Mod11_5", "Mod16_1", "Mod43_1",
// "Mod103_1"), letter case ignored.
bool isCheckAlgorithm(std::string_view name);

// Runs the routine that `name` selects on `data` (the data without its check
// character). An unknown name selects nothing: selected and exists are false.
CheckResult myCheckFor(std::string_view name, std::string_view data);

}  // namespace CheckSums
