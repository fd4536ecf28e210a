#pragma once
// BarPatternModule, the EAN symbol maker: EAN-13, EAN-8, UPC-A, UPC-E, ISBN,
// ISSN and their add-ons, painted from the EAN encoder's result.

#include <cstdint>
#include <string>

namespace fw {
class Graphics;
}  // namespace fw

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace BarPatternModule {

// What the encodation step hands to the later steps of one makeEAN call.
struct EANEncodation {
    int64_t shortAddon = 0, shortGuard = 0, shortCentre = 0;  // 1 short bars; -1 read as 0
    std::string startGuard, centreGuard, endGuard;            // width lists, field 1 a label
    int64_t codeLength = 0;
    std::string parityPattern;         // "A"/"B" per left-half character
    int64_t firstDigit = 0;            // first position of theCodeData drawn as bars
    int64_t leftHalfLength = 0;        // the centre guard comes before firstDigit + leftHalfLength
    int64_t undrawnTail = 0;           // positions at the end not drawn (UPC-E check digit)
    bool isAddonSymbol = false;        // every character from set A or B
    double barsLeft = 0, barsTop = 0;  // drawing units: left and top edge of the bars
};

// The encodation step of makeEAN: X, theCodeData, the pass's hrcText (and for ISBN and
// ISSN the pass's data) and the record of the layout key.
EANEncodation myEANEncode(Drawing::Pass& pass, int64_t family, int64_t subType);

// Draws an EAN-13, EAN-8, UPC-A, UPC-E, ISBN or ISSN symbol (or, for the keys
// "1,5" and "1,6", the add-on alone) into the pass's theOSpict, the vector
// groups and the EPS drawing buffers, then presents it in g. False after a failure.
// The data is the pass's; an ISBN or ISSN leaves there the form it drew.
bool makeEAN(fw::Graphics& g, Drawing::Pass& pass, int64_t family, int64_t subType);

// The 2- or 5-digit add-on: guard, digits by `parity`, delineators; bars into g
// and the add-on vector groups, PostScript into the pass's postScript.addonBars.
bool makeAddon(fw::Graphics& g, Drawing::Pass& pass, const std::string& digits, double startX, double xMM,
               const std::string& parity, bool lowered);

// The light-margin indicator step shared by the linear makers: indicators into
// theOSpict, mask_v and grp_v, and the pass's postScript.extras.
void myLMIstep(Drawing::Pass& pass);

}  // namespace BarPatternModule
