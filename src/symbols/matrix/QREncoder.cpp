// The QR Code encoder: segments, version, codewords and blocks with their error
// correction, the matrix, the mask and the format information, as one value.

#include "symbols/matrix/QREncoder.h"

#include <algorithm>
#include <stdexcept>

#include "symbols/matrix/QRModule.h"

namespace qr {

namespace {

// Data codewords of the version at the level.
int64_t dataCapacity(int v, const std::string& letter) {
    return QRModule::lookupTable13(v, letter, 3) * QRModule::lookupTable13(v, letter, 5) +
           QRModule::lookupTable13(v, letter, 7) * QRModule::lookupTable13(v, letter, 9);
}

// The bit stream with its terminator (up to four 0 bits), bit padding to the
// codeword boundary and the pad codewords 11101100 and 00010001 in turn, as
// `capacity` codewords.
std::vector<uint8_t> padded(const std::string& bits, int64_t capacity) {
    const size_t cap = size_t(8 * capacity);
    const size_t used = std::min(cap, bits.size() + 4);
    std::vector<uint8_t> out((used + 7) / 8, 0);
    for (size_t i = 0; i < bits.size() && i < used; ++i)
        if (bits[i] == '1') out[i / 8] |= uint8_t(0x80 >> (i % 8));
    bool first = true;
    while (out.size() < size_t(capacity)) {
        out.push_back(first ? 0xEC : 0x11);
        first = !first;
    }
    return out;
}

// The data codewords cut into the version's blocks, interleaved position by
// position, then each block's error correction codewords interleaved the same way.
std::vector<uint8_t> interleaved(int v, const std::string& letter, const std::vector<uint8_t>& data) {
    const int64_t b1 = QRModule::lookupTable13(v, letter, 3), b2 = QRModule::lookupTable13(v, letter, 7);
    const int64_t k1 = QRModule::lookupTable13(v, letter, 5), k2 = QRModule::lookupTable13(v, letter, 9);
    const int64_t blocks = b1 + b2;
    const int64_t ecPerBlock = blocks > 0 ? QRModule::lookupTable13(v, letter, 2) / blocks : 0;
    std::vector<std::vector<uint8_t>> ec;
    std::vector<std::pair<size_t, size_t>> spans;  // first codeword and length of each block
    size_t from = 0;
    for (int64_t j = 0; j < blocks; ++j) {
        const size_t k = size_t(j < b1 ? k1 : k2);
        spans.emplace_back(from, k);
        ec.push_back(LookUpModule::myErrorBytes(
            std::vector<uint8_t>(data.begin() + ptrdiff_t(from), data.begin() + ptrdiff_t(from + k)), ecPerBlock));
        from += k;
    }
    std::vector<uint8_t> out;
    out.reserve(data.size() + size_t(blocks * ecPerBlock));
    const size_t longest = size_t(std::max(k1, k2));
    for (size_t p = 0; p < longest; ++p)
        for (const auto& [first, length] : spans)
            if (p < length) out.push_back(data.at(first + p));
    for (int64_t k = 0; k < ecPerBlock; ++k)
        for (int64_t j = 0; j < blocks; ++j) out.push_back(ec[size_t(j)].at(size_t(k)));
    return out;
}

int versionClass(int v) { return v <= 9 ? 0 : v <= 26 ? 1 : 2; }

}  // namespace

std::optional<Level> levelOf(std::string_view letter) {
    if (letter.size() != 1) return std::nullopt;
    switch (letter[0]) {
        case 'L':
        case 'l':
            return Level::L;
        case 'M':
        case 'm':
            return Level::M;
        case 'Q':
        case 'q':
            return Level::Q;
        case 'H':
        case 'h':
            return Level::H;
        default:
            return std::nullopt;
    }
}

const char* letterOf(Level level) {
    switch (level) {
        case Level::L:
            return "L";
        case Level::M:
            return "M";
        case Level::Q:
            return "Q";
        default:
            return "H";
    }
}

const AlignmentTable& standardAlignment() {
    // ISO/IEC 18004, the row/column coordinates of the alignment pattern centres.
    static const AlignmentTable table{{
        {0},
        {6, 18},
        {6, 22},
        {6, 26},
        {6, 30},
        {6, 34},
        {6, 22, 38},
        {6, 24, 42},
        {6, 26, 46},
        {6, 28, 50},
        {6, 30, 54},
        {6, 32, 58},
        {6, 34, 62},
        {6, 26, 46, 66},
        {6, 26, 48, 70},
        {6, 26, 50, 74},
        {6, 30, 54, 78},
        {6, 30, 56, 82},
        {6, 30, 58, 86},
        {6, 34, 62, 90},
        {6, 28, 50, 72, 94},
        {6, 26, 50, 74, 98},
        {6, 30, 54, 78, 102},
        {6, 28, 54, 80, 106},
        {6, 32, 58, 84, 110},
        {6, 30, 58, 86, 114},
        {6, 34, 62, 90, 118},
        {6, 26, 50, 74, 98, 122},
        {6, 30, 54, 78, 102, 126},
        {6, 26, 52, 78, 104, 130},
        {6, 30, 56, 82, 108, 134},
        {6, 34, 60, 86, 112, 138},
        {6, 30, 58, 86, 114, 142},
        {6, 34, 62, 90, 118, 146},
        {6, 30, 54, 78, 102, 126, 150},
        {6, 24, 50, 76, 102, 128, 154},
        {6, 28, 54, 80, 106, 132, 158},
        {6, 32, 58, 84, 110, 136, 162},
        {6, 26, 54, 82, 110, 138, 166},
        {6, 30, 58, 86, 114, 142, 170},
    }};
    return table;
}

Symbol encode(const Request& r) {
    Symbol out;
    out.level = r.level;
    if (r.version < 0 || r.version > 40) {
        out.error = "there is no QR Code version " + std::to_string(r.version);
        return out;
    }
    const std::string letter = letterOf(r.level);
    // The segmentation and the count widths depend only on the version class
    // (1-9, 10-26, 27-40): one stream per class the choice needs.
    std::string streams[3];
    auto streamOf = [&](int v) -> const std::string& {
        std::string& s = streams[versionClass(v)];
        if (s.empty()) s = QRModule::myDataStream(r.data, v);
        return s;
    };
    int64_t capacity = 0;
    if (r.version == 0) {
        out.version = int(QRModule::myChooseVersion(letter, int64_t(streamOf(5).size()), int64_t(streamOf(17).size()),
                                                    int64_t(streamOf(33).size()), capacity));
        if (out.version == 0) {
            out.error = "Too much data!";
            return out;
        }
    } else {
        capacity = dataCapacity(r.version, letter);
        if (int64_t(streamOf(r.version).size()) > 8 * capacity) {
            out.error = "the data does not fit version " + std::to_string(r.version);
            return out;
        }
        out.version = r.version;
    }
    out.size = 4 * out.version + 17;
    out.dataCodewords = padded(streamOf(out.version), capacity);
    out.codewords = interleaved(out.version, letter, out.dataCodewords);

    Grid unmasked = functionPatterns(out.version, r.alignment);
    placeCodewords(unmasked, out.codewords, out.version);
    out.mask = chooseMask(unmasked);
    out.modules = applyMask(unmasked, out.mask);
    setFormatInformation(out.modules, out.level, out.mask);
    out.fits = true;
    return out;
}

}  // namespace qr
