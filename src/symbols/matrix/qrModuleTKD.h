#pragma once
// qrModuleTKD: the QR symbol maker and what it draws with — the shaped module
// outline shared by QR Code, Data Matrix and DataBar (as a vector figure and as
// the operands of the PostScript procedure qrBoxBWB). The symbol itself, masked
// and with its format information, comes from the encoder (QREncoder.h) through
// the pre-encoder (QRModule::PreEncoder).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/picture.h"
#include "framework/shapes.h"
#include "state/Array2D.h"
#include "symbols/matrix/QRModule.h"

namespace fw {
class Graphics;
}

namespace qrModuleTKD {

// ---- module state --------------------------------------------------------------------

// The version the palette shows and the height steps and the batch run read
// between passes: the symbol drawn last's, which its pass's asker writes in
// (takeVersion), or the one the code type's options found.
inline int64_t version_qr = 1;      // version of the current symbol
inline int64_t matrixsize_qr = 21;  // modules per side: 17 + 4 x version

// What one drawing of a QR Code symbol works on: the symbol the pre-encoding
// built and the vector picture the maker draws it into, which the JPEG and
// TIFF export draws. The drawing pass holds it (Drawing::Pass::qr).
struct SymbolWork {
    qr::Symbol theSymbol;
    std::shared_ptr<fw::Group2D> lmiGrid_qr;  // the vector picture of the symbol
    // The version the pre-encoding found for the data (where none holds it,
    // the one found last), and its modules per side, which the layout and the
    // height are worked out from.
    int64_t version = 1, matrixSize = 21;
    // No version holds the data: nothing is drawn.
    bool overload = false;
};
// Oversampling of the 2-D previews: their pictures are drawn at twice the
// size and shown at half of it.
inline constexpr int64_t blur_qr = 2;
// Four-character side and corner flags per module (values 8, 4, 2, 1 from the
// left): bottom, top, right, left sides; bottom-left, bottom-right, top-right,
// top-left corners. Shared with the Data Matrix and DataBar outline passes.
inline state::Array2D<std::string> EdgeArray_s;
inline state::Array2D<std::string> CornerArray_s;

// ---- versions ---------------------------------------------------------------------------

// "Matrix": version to modules per side; "Version": modules per side to version.
int64_t myVersionMatrixConversion(int64_t n, const std::string& kind);

// The version of the symbol drawn last, and its modules per side, for what
// reads them between passes (version_qr, matrixsize_qr), and the version data
// that fits none shows (APP.VersionNumber).
inline void takeVersion(int64_t version) {
    APP::VersionNumber = version;
    version_qr = version;
    matrixsize_qr = myVersionMatrixConversion(version, "Matrix");
}

// ---- the shaped module -----------------------------------------------------------------------

// The adjustment coordinates of a total width adjustment of `adjustment` modules:
// element 1 = 1 + a, element 2 = 1 + a / 2, element 3 = -(a / 2).
std::vector<double> myAdjustment(double adjustment);
// The outline as operands of qrBoxBWB: the twelve steps back to front, then the
// first point; thirteen pairs.
std::string myQRbwr(const std::vector<double>& w, int64_t edge, int64_t corner);
// A transparent square of side x scale points (the symbol's points per
// module) centred on the group's origin, of the background colour.
std::shared_ptr<fw::Group2D> myDrawBase(double side, double scale, fw::Color background);

// The maker, makeQR, is the drawing's (render/makers/QRMaker.h).

}  // namespace qrModuleTKD
