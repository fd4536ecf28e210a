#pragma once
// qrModuleTKD, the QR Code maker.

namespace fw {
class Graphics;
}  // namespace fw

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace qrModuleTKD {

// Draws the pass's pre-encoded symbol (qr.theSymbol) into the pictures, the vector group and the
// PostScript buffer; the preview into g, with the pass's data as its text.
// False, drawing nothing, when there is no symbol.
bool makeQR(fw::Graphics& g, Drawing::Pass& pass);
// The same for a record of a running batch: nothing of the code window is
// touched and g is not drawn into.
bool BatchmakeQR(fw::Graphics& g, Drawing::Pass& pass);

}  // namespace qrModuleTKD
