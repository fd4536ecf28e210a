#pragma once
// The steps of the verification pass that its source files share.

#include <cstdint>
#include <string>
#include <vector>

#include "render/Pass.h"
#include "state/Design.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/gs1/DatabarModule.h"
#include "verify/Verify.h"

namespace fw {
class Graphics;
}

namespace verify {

// What a check reads and writes: the drawing's work (Inputs::work), else the
// session's (the design as it stands, the palettes' rows, the program's profile).
state::Design& designOf(const Inputs& in);
DatabarModule::Rows& rowsOf(const Inputs& in);
AI_Module::Profile& profileOf(const Inputs& in);
// What a measuring run of the check is handed: the work as it stands, with what
// the check has handed on so far; without a work what a pass would be handed now.
Drawing::PassStart startOf(const Inputs& in);

// The working values of the checks as every pass starts with them, for the design checked.
void resetPassState(const state::Design& d);

// Fills the whole picture white (the pass's own preparation before its checks).
void wipeWholePicture(fw::Graphics& g);

// The character set of this pass for the design's code type and data kind
// (the design as it stands, without one).
std::string chooseCharsAllowed(const state::Design& d);
std::string chooseCharsAllowed();
// CharacterFaults for the design's code type.
int CharacterFaults(const state::Design& d, char32_t code, const std::string& set);
// The per-character test of the design's data; one line per refused position.
void characterTest(fw::Graphics& g, const state::Design& d);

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
