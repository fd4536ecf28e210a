#include "output/DosEps.h"

#include <cstring>
#include <stdexcept>

#include "framework/core.h"
#include "framework/text.h"
#include "output/TIFFModule.h"

namespace EPSModule {

std::vector<int64_t> tHH_i;
std::vector<int64_t> tTH_i;
std::vector<uint8_t> tGtH_i;

namespace {

constexpr int64_t kHeaderLength = 30;
constexpr int64_t kLimit32 = int64_t(1) << 32;

// Stores the four "II" bytes of value at elements first .. first + 3, as the
// TIFF header takes them from the converter.
void putLong(int64_t first, int64_t value) {
    const std::string four = TIFFModule::myHexEndFormat(value, 8, "II", false);
    if (four.size() != 4) throw std::runtime_error("a DOS EPS header field could not be converted");
    for (size_t k = 0; k < 4; ++k) tHH_i.at(size_t(first) + k) = int64_t(uint8_t(four[k]));
}

}  // namespace

bool myEPSTIFFheader(int64_t tiffHeaderLength, int64_t pixelLength, int64_t postScriptLength) {
    const bool built = fw::guard(
        "EPSModule", "myEPSTIFFheader",
        [&] {
        tHH_i.clear();
        if (tiffHeaderLength < 0 || pixelLength < 0 || postScriptLength < 0)
            throw std::invalid_argument("negative length for the DOS EPS header");
        const int64_t tiff = tiffHeaderLength + pixelLength;
        if (kHeaderLength + tiff >= kLimit32 || postScriptLength >= kLimit32)
            throw std::length_error("the document is too large for the 32-bit fields of the DOS EPS header");

        std::vector<int64_t> header(size_t(kHeaderLength + 1), 0);
        tHH_i.swap(header);
        tHH_i.at(1) = 197;
        tHH_i.at(2) = 208;
        tHH_i.at(3) = 211;
        tHH_i.at(4) = 198;
        putLong(5, kHeaderLength + tiff);  // start of the PostScript
        putLong(9, postScriptLength);      // its length
        // 13 to 20: no Windows metafile
        putLong(21, kHeaderLength);  // start of the TIFF section
        putLong(25, tiff);           // its length
        tHH_i.at(29) = 255;          // FF FF: no checksum given
        tHH_i.at(30) = 255;
        return true;
        },
        false);
    if (!built) tHH_i.clear();
    return built;
}

std::string myBinaryPreambleHeaders() {
    // Each array's element 0 is unused (they count from 1).
    size_t n = 0;
    for (const auto* a : {&tHH_i, &tTH_i}) n += a->empty() ? 0 : a->size() - 1;
    std::string out(n, '\0');
    char* p = out.data();
    for (const auto* a : {&tHH_i, &tTH_i})
        for (size_t k = 1; k < a->size(); ++k) *p++ = char(uint8_t((*a)[k] & 0xFF));
    return out;
}

std::string_view myPreviewStripBytes() {
    if (tGtH_i.size() <= 1) return {};
    return std::string_view(reinterpret_cast<const char*>(tGtH_i.data()) + 1, tGtH_i.size() - 1);
}

std::string myBinaryPreamble() {
    // The preview strip alone is hundreds of kilobytes: copied in one sweep.
    std::string out = myBinaryPreambleHeaders();
    out += myPreviewStripBytes();
    return out;
}

}  // namespace EPSModule
