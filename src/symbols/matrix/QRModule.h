#pragma once
// QRModule: QR Code encoding, from the data text to the unmasked matrix.

#include <cstdint>
#include <string>

namespace QRModule {

// Set by the pre-encoder when the data fits no version up to 40.
inline bool DataOverload = false;
// The "Too much data!" message has been shown for the current overload.
inline bool Overloadwarned = false;

// Pre-encodes the data at the chosen level and stores the version in APP.VersionNumber.
bool PreEncoder(const std::string& data, int64_t unused);

}  // namespace QRModule
