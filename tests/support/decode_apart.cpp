// The tests' decoders, each read in a process of its own: the decode support
// (decode_check.cpp) starts this program for every reading of a picture, so that
// a decoder's failed assertion (ZXing is built with them on) or crash ends this
// process and not the test program, and so that the test program, which runs
// threads, never forks.
//
//   decode_apart DECODER FORMAT WIDTH HEIGHT  < grey pixels
//
// DECODER is "ZXing", "zbar" or "libdmtx"; FORMAT the format asked for (ZXing's
// name, "" for any); the standard input holds WIDTH x HEIGHT bytes of 8-bit grey,
// rows packed, top row first. The readings go to the standard output, each as
// its decoder, format and text, every one a 32-bit length and its bytes. The
// status is 0 when the decoder ran to its end, whatever it read.
//
// For the tests of this reading apart itself: "echo" hands the pixels back
// as the text of one reading of FORMAT, "abort" aborts and "exit" exits with 3.

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// zbar before ZXing: ZXing's error macros clash with zbar's C++ classes.
#include <zbar.h>
using namespace zbar;  // its C interface lives in this namespace under C++

#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ImageView.h>
#include <ZXing/ReadBarcode.h>
#include <ZXing/Result.h>
#include <dmtx.h>

// Built with AddressSanitizer (GCC says so by a macro, clang by a feature):
// zbar then reads no Codabar (see readZbar).
#if defined(__SANITIZE_ADDRESS__)
#define VRX_DECODE_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VRX_DECODE_UNDER_ASAN 1
#endif
#endif
#ifndef VRX_DECODE_UNDER_ASAN
#define VRX_DECODE_UNDER_ASAN 0
#endif

namespace {

struct Reading {
    std::string decoder, format, text;
};

struct Grey {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // packed rows
};

// ---- texts and format names ----

bool validUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t more = c < 0x80                ? 0
                            : c >= 0xC2 && c < 0xE0 ? 1
                            : c >= 0xE0 && c < 0xF0 ? 2
                            : c >= 0xF0 && c < 0xF5 ? 3
                                                    : 9;
        if (more == 9 || (more > 0 && i + more >= s.size())) return false;
        for (size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += more + 1;
    }
    return true;
}

// Bytes as text: UTF-8 when they are UTF-8, else ISO 8859-1.
std::string asText(const std::string& bytes) {
    if (validUtf8(bytes)) return bytes;
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string zbarFormat(zbar_symbol_type_t type) {
    switch (type) {
        case ZBAR_EAN2:
            return "EAN-2";
        case ZBAR_EAN5:
            return "EAN-5";
        case ZBAR_EAN8:
            return "EAN-8";
        case ZBAR_UPCE:
            return "UPC-E";
        case ZBAR_ISBN10:
            return "ISBN-10";
        case ZBAR_UPCA:
            return "UPC-A";
        case ZBAR_EAN13:
        case ZBAR_ISBN13:
            return "EAN-13";
        case ZBAR_I25:
            return "ITF";
        case ZBAR_DATABAR:
            return "DataBar";
        case ZBAR_DATABAR_EXP:
            return "DataBarExpanded";
        case ZBAR_CODABAR:
            return "Codabar";
        case ZBAR_CODE39:
            return "Code39";
        case ZBAR_PDF417:
            return "PDF417";
        case ZBAR_QRCODE:
            return "QRCode";
        case ZBAR_SQCODE:
            return "SQCode";
        case ZBAR_CODE93:
            return "Code93";
        case ZBAR_CODE128:
            return "Code128";
        default:
            return zbar_get_symbol_name(type);
    }
}

// ---- the three decoders ----

void readZXing(const Grey& grey, const std::string& format, std::vector<Reading>& out) {
    const ZXing::ImageView view(grey.pixels.data(), grey.width, grey.height, ZXing::ImageFormat::Lum, grey.width);
    ZXing::DecodeHints hints;
    hints.setTryHarder(true).setTryRotate(true);
    if (!format.empty()) {
        const ZXing::BarcodeFormat f = ZXing::BarcodeFormatFromString(format);
        if (f != ZXing::BarcodeFormat::None) hints.setFormats(f);
        // ZXing 1.4 asserts when it compares two DataBar readings of one
        // picture (the rotated pass reads the symbol again): one pass, one reading.
        if (f == ZXing::BarcodeFormat::DataBar || f == ZXing::BarcodeFormat::DataBarExpanded)
            hints.setTryRotate(false).setMaxNumberOfSymbols(1);
    }
    // ZXing 1.4's down-scaling pass can fail on linear symbols: read the
    // picture as it is first, and down-scale only when that found nothing.
    for (bool downscale : {false, true}) {
        hints.setTryDownscale(downscale);
        const ZXing::Results results = ZXing::ReadBarcodes(view, hints);
        bool any = false;
        for (const auto& r : results) {
            if (!r.isValid()) continue;
            const auto& b = r.bytes();
            std::string bytes(reinterpret_cast<const char*>(b.data()), b.size());
            out.push_back({"zxing", ZXing::ToString(r.format()), asText(bytes)});
            any = true;
        }
        if (any) return;
    }
}

void collectZbar(const zbar_symbol_t* sym, std::vector<Reading>& out) {
    for (; sym; sym = zbar_symbol_next(sym)) {
        const zbar_symbol_type_t type = zbar_symbol_get_type(sym);
        if (type == ZBAR_COMPOSITE) {
            // A symbol with its add-on: report the parts.
            const zbar_symbol_set_t* parts = zbar_symbol_get_components(sym);
            if (parts) collectZbar(zbar_symbol_set_first_symbol(parts), out);
            continue;
        }
        std::string bytes(zbar_symbol_get_data(sym), zbar_symbol_get_data_length(sym));
        out.push_back({"zbar", zbarFormat(type), asText(bytes)});
    }
}

void readZbar(const Grey& grey, std::vector<Reading>& out) {
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 1);
    // Report UPC as UPC and read the add-ons, rather than folding them away.
    for (auto sym : {ZBAR_UPCA, ZBAR_UPCE, ZBAR_EAN2, ZBAR_EAN5})
        zbar_image_scanner_set_config(scanner, sym, ZBAR_CFG_ENABLE, 1);
#if VRX_DECODE_UNDER_ASAN
    // libzbar's own Codabar decoder (not built with the sanitizer) reads past
    // its 32-byte buffer in zbar_decode_width and then frees a pointer it did
    // not allocate, on some symbols: a fault of the library, not ours, which
    // AddressSanitizer stops the test for. Under the sanitizer zbar stays off
    // Codabar and ZXing reads it alone.
    zbar_image_scanner_set_config(scanner, ZBAR_CODABAR, ZBAR_CFG_ENABLE, 0);
#endif
    zbar_image_t* img = zbar_image_create();
    zbar_image_set_format(img, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(img, grey.width, grey.height);
    zbar_image_set_data(img, grey.pixels.data(), grey.pixels.size(), nullptr);
    if (zbar_scan_image(scanner, img) > 0) collectZbar(zbar_image_first_symbol(img), out);
    zbar_image_destroy(img);
    zbar_image_scanner_destroy(scanner);
}

void readDmtx(Grey& grey, std::vector<Reading>& out) {
    // libdmtx wants packed rows, top row first (a mirrored symbol does not read).
    DmtxImage* img = dmtxImageCreate(grey.pixels.data(), grey.width, grey.height, DmtxPack8bppK);
    if (!img) return;
    DmtxDecode* dec = dmtxDecodeCreate(img, 1);
    if (dec) {
        // A picture without a Data Matrix can keep the search busy for minutes.
        DmtxTime timeout = dmtxTimeAdd(dmtxTimeNow(), 15000);
        if (DmtxRegion* reg = dmtxRegionFindNext(dec, &timeout)) {
            if (DmtxMessage* msg = dmtxDecodeMatrixRegion(dec, reg, DmtxUndefined)) {
                std::string bytes(reinterpret_cast<const char*>(msg->output), msg->outputIdx);
                out.push_back({"dmtx", "DataMatrix", asText(bytes)});
                dmtxMessageDestroy(&msg);
            }
            dmtxRegionDestroy(&reg);
        }
        dmtxDecodeDestroy(&dec);
    }
    dmtxImageDestroy(&img);
}

void putText(std::string& to, const std::string& s) {
    const uint32_t n = static_cast<uint32_t>(s.size());
    to.append(reinterpret_cast<const char*>(&n), sizeof n);
    to += s;
}

bool readAll(int fd, std::vector<unsigned char>& into) {
    for (size_t at = 0; at < into.size();) {
        const ssize_t n = ::read(fd, into.data() + at, into.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

bool writeAll(int fd, const std::string& bytes) {
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    // An abort here leaves no core file behind.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    const std::string decoder = argv[1], format = argv[2];
    Grey grey;
    grey.width = std::atoi(argv[3]);
    grey.height = std::atoi(argv[4]);
    if (grey.width < 0 || grey.height < 0) return 2;
    grey.pixels.resize(static_cast<size_t>(grey.width) * static_cast<size_t>(grey.height));
    if (!readAll(0, grey.pixels)) return 2;

    std::vector<Reading> found;
    if (decoder == "ZXing") {
        readZXing(grey, format, found);
    } else if (decoder == "zbar") {
        readZbar(grey, found);
    } else if (decoder == "libdmtx") {
        readDmtx(grey, found);
    } else if (decoder == "echo") {
        found.push_back({"echo", format, std::string(grey.pixels.begin(), grey.pixels.end())});
    } else if (decoder == "abort") {
        std::abort();
    } else if (decoder == "exit") {
        return 3;
    } else {
        return 2;
    }
    std::string bytes;
    for (const Reading& r : found) {
        putText(bytes, r.decoder);
        putText(bytes, r.format);
        putText(bytes, r.text);
    }
    return writeAll(1, bytes) ? 0 : 2;
}
