#include "dm_read.h"

#include <dmtx.h>

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace dmtest {

namespace {
constexpr int kQuiet = 3;

std::vector<uint8_t> pixels(const Grid& g, int kScale, int& w, int& h) {
    w = (g.width + 2 * kQuiet) * kScale;
    h = (g.height + 2 * kQuiet) * kScale;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h, 255);
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x)
            if (g.modules.at(static_cast<size_t>(y) * g.width + x))
                for (int dy = 0; dy < kScale; ++dy)
                    for (int dx = 0; dx < kScale; ++dx)
                        px[static_cast<size_t>((y + kQuiet) * kScale + dy) * w + (x + kQuiet) * kScale + dx] = 0;
    return px;
}

// libdmtx's region finder misses some symbols at one module size and finds
// them at another, as a scanner at another distance would: try a few.
Reading readWithDmtxAt(const Grid& grid, int scale) {
    int w = 0, h = 0;
    std::vector<uint8_t> px = pixels(grid, scale, w, h);
    Reading r;
    DmtxImage* img = dmtxImageCreate(px.data(), w, h, DmtxPack8bppK);
    if (!img) return r;
    dmtxImageSetProp(img, DmtxPropImageFlip, DmtxFlipNone);
    DmtxDecode* dec = dmtxDecodeCreate(img, 1);
    DmtxTime timeout = dmtxTimeAdd(dmtxTimeNow(), 5000);
    DmtxRegion* reg = dmtxRegionFindNext(dec, &timeout);
    if (reg) {
        DmtxMessage* msg = dmtxDecodeMatrixRegion(dec, reg, DmtxUndefined);
        if (msg) {
            r.ok = true;
            r.bytes.assign(reinterpret_cast<const char*>(msg->output), msg->outputIdx);
            dmtxMessageDestroy(&msg);
        }
        dmtxRegionDestroy(&reg);
    }
    dmtxDecodeDestroy(&dec);
    dmtxImageDestroy(&img);
    return r;
}
}  // namespace

Reading readWithDmtx(const Grid& grid) {
    Reading r;
    for (int scale : {5, 3, 6}) {
        r = readWithDmtxAt(grid, scale);
        if (r.ok) break;
    }
    return r;
}

Reading readWithZXing(const Grid& grid) {
    int w = 0, h = 0;
    std::vector<uint8_t> px = pixels(grid, 4, w, h);
    ZXing::ImageView view(px.data(), w, h, ZXing::ImageFormat::Lum);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::DataMatrix);
    hints.setTryHarder(false);
    ZXing::Result res = ZXing::ReadBarcode(view, hints);
    Reading r;
    if (res.isValid()) {
        r.ok = true;
        const auto& b = res.bytes();
        r.bytes.assign(b.begin(), b.end());
    }
    return r;
}

std::string latin1(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            unsigned char d = static_cast<unsigned char>(utf8[++i]);
            out += static_cast<char>(((c & 0x1F) << 6) | (d & 0x3F));
        }
    }
    return out;
}

}  // namespace dmtest
