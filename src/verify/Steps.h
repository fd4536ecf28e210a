#pragma once
// The steps of the verification pass that its source files share.

#include <cstdint>
#include <string>
#include <vector>

#include "verify/Verify.h"

namespace fw {
class Graphics;
}

namespace verify {

// Fills the whole picture white (the pass's own preparation before its checks).
void wipeWholePicture(fw::Graphics& g);

// The character set of this pass for the code type and data kind.
std::string chooseCharsAllowed();
// The per-character test of the data; one line per refused position.
void characterTest(fw::Graphics& g);

// From the check character on: compare, report, correct, fit DataBar rows, and
// the halves to draw when the data passes (none when it does not).
std::vector<Drawing::Half> checkDigitStep(fw::Graphics& g, const Inputs& in, WindowChanges& out);

// True for the variants whose check characters are those of their GS1 element
// strings, which the AI profile checks (state::VariantRow::checkedByProfile).
bool isGS1ElementVariant(const std::string& name);

// The texts of the pass that are not tied to one step.
inline const std::string kPZNMessage = "The data, excluding check digit, does not form a valid PZN number";
// A check routine that has no character for the data (Code 128 remainders 95 to 102).
inline const std::string kNoCheckMessage = "The data, excluding check digit, has no valid check character";
// "Code 128 Subset A" is drawn from the keyboard's text; without it there is nothing to draw.
// A code type whose row cannot pass the add-on rule whatever is typed.
inline const std::string kCannotDrawMessage = "This code type cannot be drawn";
inline const std::string kEmptyKeyboardMessage = "Enter the data with the Code 128 keyboard";

}  // namespace verify
