#include "output/TIFFModule.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "framework/core.h"
#include "framework/text.h"

namespace TIFFModule {

namespace {

constexpr int64_t kHeaderSize = 196;
constexpr int64_t kMaxShort = 65535;
constexpr int64_t kLimit32 = int64_t(1) << 32;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

}  // namespace

int64_t myHexLookUp(const std::string& text) {
    return fw::guard(
        "TIFFModule", "myHexLookUp",
        [&] {
        int64_t v = 0;
        for (char c : text) v = v * 16 + hexDigit(c);
        return v;
        },
        int64_t(0));
}

std::string myHexEndFormat(int64_t value, int64_t digits, const std::string& byteOrder, bool shortFlag) {
    return fw::guard(
        "TIFFModule", "myHexEndFormat",
        [&] {
        if (value < 0) throw std::invalid_argument("negative value for a TIFF field");
        std::string hex = fw::Hex(value);
        if (int64_t(hex.size()) > digits)
            throw std::out_of_range("value " + std::to_string(value) + " does not fit in " + std::to_string(digits) +
                                    " hexadecimal digits");
        hex.insert(0, size_t(digits - int64_t(hex.size())), '0');
        std::vector<std::string> groups;
        for (int64_t k = 1; k <= digits / 2; ++k) groups.push_back(hex.substr(size_t(2 * k - 2), 2));
        if (fw::eq(byteOrder, "II")) {
            std::reverse(groups.begin(), groups.end());
        } else if (shortFlag && fw::eq(byteOrder, "MM") && groups.size() == 4) {
            groups = {groups.at(2), groups.at(3), groups.at(0), groups.at(1)};
        }
        std::string out;
        for (const auto& g : groups) out.push_back(char(uint8_t(myHexLookUp(g))));
        return out;
    }, std::string());
}

namespace {

std::string headerOf(int64_t width, int64_t height) {
    std::string header;
    const bool built = fw::guard("TIFFModule", "myTIFFHeader", [&] {
        const int64_t w = width;
        const int64_t h = height;
        if (w < 0 || h < 0) throw std::invalid_argument("negative preview size");
        const int64_t strip = 3 * w * h;
        if (w >= kLimit32 || h >= kLimit32 || strip >= kLimit32)
            throw std::length_error("the preview is too large for a TIFF strip");

        // The header is written in the byte order its mark declares.
        const bool intel = fw::eq(theTIFFByteOrder, "II");
        const std::string order = intel ? "II" : "MM";
        std::vector<int64_t> bytes;
        bytes.reserve(kHeaderSize);
        auto raw = [&](std::initializer_list<int> bs) {
            for (int b : bs) bytes.push_back(b);
        };
        auto num = [&](int64_t v, int size) {  // a plain SHORT (2) or LONG (4)
            for (int i = 0; i < size; ++i) {
                const int shift = intel ? 8 * i : 8 * (size - 1 - i);
                bytes.push_back((v >> shift) & 0xFF);
            }
        };
        // A value field through the converter.
        auto field = [&](int64_t v, bool asShort) {
            const std::string four = myHexEndFormat(v, 8, order, asShort);
            if (four.size() != 4) throw std::runtime_error("a TIFF header field could not be converted");
            for (char c : four) bytes.push_back(int64_t(uint8_t(c)));
        };
        auto entry = [&](int tag, int type, int64_t count) {
            num(tag, 2);
            num(type, 2);
            num(count, 4);
        };
        auto sizeEntry = [&](int tag, int64_t v) {  // SHORT when it fits, else LONG
            const bool asShort = v <= kMaxShort;
            entry(tag, asShort ? 3 : 4, 1);
            field(v, asShort);
        };

        raw({order[0], order[1]});
        num(42, 2);
        num(8, 4);   // the one image file directory
        num(14, 2);  // its entries
        entry(254, 4, 1);
        num(0, 4);          // NewSubfileType
        sizeEntry(256, w);  // ImageWidth
        sizeEntry(257, h);  // ImageLength
        entry(258, 3, 3);
        num(182, 4);  // BitsPerSample, values at 182
        entry(259, 3, 1);
        num(1, 2);
        num(0, 2);  // Compression: none
        entry(262, 3, 1);
        num(2, 2);
        num(0, 2);  // PhotometricInterpretation: RGB
        entry(273, 4, 1);
        num(kHeaderSize, 4);  // StripOffsets
        entry(277, 3, 1);
        num(3, 2);
        num(0, 2);          // SamplesPerPixel
        sizeEntry(278, h);  // RowsPerStrip
        entry(279, 4, 1);
        field(strip, false);  // StripByteCounts
        entry(282, 5, 1);
        num(188, 4);  // XResolution, value at 188
        entry(283, 5, 1);
        num(188, 4);  // YResolution, the same value
        entry(284, 3, 1);
        num(1, 2);
        num(0, 2);  // PlanarConfiguration: chunky
        entry(296, 3, 1);
        num(2, 2);
        num(0, 2);  // ResolutionUnit: inch
        num(0, 4);  // no further directory
        num(8, 2);
        num(8, 2);
        num(8, 2);  // BitsPerSample values
        num(720000, 4);
        num(10000, 4);  // 72 pixels per inch
        if (int64_t(bytes.size()) != kHeaderSize) throw std::logic_error("TIFF header is not 196 bytes");

        header.reserve(kHeaderSize);
        for (const int64_t b : bytes) header.push_back(char(uint8_t(b)));
        return true;
    }, false);
    if (!built) header.clear();
    return header;
}

}  // namespace

std::string myTIFFHeader(int64_t width, int64_t height) {
    // The symbols of one size have the one header: the last one made is kept.
    static int64_t lastWidth = -1, lastHeight = -1;
    static std::string lastOrder, lastHeader;
    if (width == lastWidth && height == lastHeight && theTIFFByteOrder == lastOrder && !lastHeader.empty())
        return lastHeader;
    std::string header = headerOf(width, height);
    if (!header.empty()) {
        lastWidth = width;
        lastHeight = height;
        lastOrder = theTIFFByteOrder;
        lastHeader = header;
    }
    return header;
}

std::string myGraphicsToHex(const PreviewPixels* surface, int64_t width, int64_t height) {
    const int64_t w = width > 0 ? width : 0;
    const int64_t h = height > 0 ? height : 0;
    std::string strip;
    const bool built = fw::guard("TIFFModule", "myGraphicsToHex", [&] {
        if (3 * w * h >= kLimit32) throw std::length_error("the preview is too large for a TIFF strip");
        const size_t n = size_t(3 * w * h);
        if (surface && surface->width == w && surface->rgb.size() >= n) {
            // The picture's rows are the strip's rows: taken as they are.
            strip.assign(reinterpret_cast<const char*>(surface->rgb.data()), n);
            return true;
        }
        strip.assign(n, char(0xFF));
        if (surface) {
            const int64_t cw = std::min(w, surface->width);
            const int64_t ch = std::min(h, surface->height);
            // Whole rows at a time; what a short buffer lacks stays white.
            for (int64_t y = 0; y < ch && cw > 0; ++y) {
                const size_t from = size_t(3 * y * surface->width);
                if (from >= surface->rgb.size()) break;
                const size_t bytes = std::min(size_t(3 * cw), (surface->rgb.size() - from) / 3 * 3);
                std::memcpy(strip.data() + size_t(3 * y * w), surface->rgb.data() + from, bytes);
            }
        }
        return true;
    }, false);
    // Even after a failure the strip keeps the size the header announces.
    if (!built) strip = 3 * w * h < kLimit32 ? std::string(size_t(3 * w * h), char(0xFF)) : std::string();
    return strip;
}

Preview myPreview(PreviewPixels* surface, int64_t width, int64_t height) {
    Preview preview;
    if (surface && width > 0 && height > 0 && surface->width == width &&
        surface->rgb.size() == size_t(3 * width * height) && 3 * width * height < kLimit32)
        preview.strip = std::move(surface->rgb);
    else
        preview.strip = myGraphicsToHex(surface, width, height);
    preview.header = myTIFFHeader(width, height);
    return preview;
}

}  // namespace TIFFModule
