// QR Code encoding.

#include "symbols/matrix/QRModule.h"

namespace QRModule {

// TODO(QR encoding): segments the data and chooses the version; until then
// every text counts as fitting and the version stays as it is.
bool PreEncoder(const std::string& data, int64_t unused) {
    (void)data;
    (void)unused;
    return true;
}

}  // namespace QRModule
