// The QR Code symbol maker and its module shapes.
//
// TODO(QR matrix, masking and drawing): the maker, the masks and the module
// outline come with the QR symbols; the version conversion is all that the code
// parameters need of this module until then.

#include "symbols/matrix/qrModuleTKD.h"

#include "framework/text.h"

namespace qrModuleTKD {

int64_t myVersionMatrixConversion(int64_t n, const std::string& mode) {
    if (fw::eq(mode, "Matrix")) return 4 * n + 17;
    if (fw::eq(mode, "Version")) return (n - 17) / 4;
    return 0;
}

}  // namespace qrModuleTKD
