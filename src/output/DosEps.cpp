#include "output/DosEps.h"

#include <stdexcept>

#include "framework/core.h"

namespace EPSModule {

namespace {

constexpr int64_t kHeaderLength = 30;
constexpr int64_t kLimit32 = int64_t(1) << 32;

// The four "II" bytes of value (low byte first), as the TIFF header writes
// them: the lengths were checked to fit in 32 bits.
void putLong(std::string& header, int64_t value) {
    if (value < 0 || value >= kLimit32) throw std::runtime_error("a DOS EPS header field could not be converted");
    for (int shift = 0; shift < 32; shift += 8) header.push_back(char(uint8_t(uint64_t(value) >> shift)));
}

}  // namespace

std::string myEPSTIFFheader(int64_t tiffHeaderLength, int64_t pixelLength, int64_t postScriptLength) {
    std::string header;
    const bool built = fw::guard(
        "EPSModule", "myEPSTIFFheader",
        [&] {
        if (tiffHeaderLength < 0 || pixelLength < 0 || postScriptLength < 0)
            throw std::invalid_argument("negative length for the DOS EPS header");
        const int64_t tiff = tiffHeaderLength + pixelLength;
        if (kHeaderLength + tiff >= kLimit32 || postScriptLength >= kLimit32)
            throw std::length_error("the document is too large for the 32-bit fields of the DOS EPS header");

        header = "\xC5\xD0\xD3\xC6";
        putLong(header, kHeaderLength + tiff);  // start of the PostScript
        putLong(header, postScriptLength);      // its length
        header.append(8, '\0');                 // no Windows metafile
        putLong(header, kHeaderLength);         // start of the TIFF section
        putLong(header, tiff);                  // its length
        header += "\xFF\xFF";                   // no checksum given
        if (int64_t(header.size()) != kHeaderLength) throw std::logic_error("DOS EPS header is not 30 bytes");
        return true;
        },
        false);
    if (!built) header.clear();
    return header;
}

}  // namespace EPSModule
