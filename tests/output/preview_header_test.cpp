// The binary part of a document: the DOS EPS header, the TIFF preview header and
// the preview's pixel strip.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/color.h"
#include "output/DosEps.h"
#include "output/TIFFModule.h"

namespace {

std::vector<int> bytesOf(const std::string& s) {
    std::vector<int> v;
    for (char c : s) v.push_back(uint8_t(c));
    return v;
}

std::vector<int> hexBytes(const std::string& hex) {  // "C5 D0 ..." -> bytes
    std::vector<int> v;
    for (size_t i = 0; i + 1 < hex.size() + 1; i += 3) v.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
    return v;
}

TEST(DosEpsHeader, TenByFivePreviewAndNineHundredBytesOfPostScript) {
    const std::string pixels = TIFFModule::myGraphicsToHex(nullptr, 10, 5);
    const std::string tiff = TIFFModule::myTIFFHeader(10, 5);
    ASSERT_EQ(pixels.size(), 150u);
    ASSERT_EQ(tiff.size(), 196u);
    const std::string header = EPSModule::myEPSTIFFheader(int64_t(tiff.size()), int64_t(pixels.size()), 900);

    EXPECT_EQ(bytesOf(header),
              hexBytes("C5 D0 D3 C6 78 01 00 00 84 03 00 00 00 00 00 00 00 00 00 00 1E 00 00 00 5A 01 00 00 FF FF"));

    // Header, TIFF header and pixels in that order: the TIFF section at 30, the
    // pixels at 226 and the PostScript at 376, where the header says it starts.
    const EPSModule::EPSDocument doc{header, TIFFModule::myPreview(nullptr, 10, 5), "%!PS"};
    EXPECT_EQ(doc.preview.header, tiff);
    EXPECT_EQ(doc.preview.strip, pixels);
    EXPECT_EQ(doc.headers(), header + tiff);
    const std::string file = doc.bytes();
    ASSERT_EQ(file.size(), 380u);
    EXPECT_EQ(file.substr(0, 30), header);
    EXPECT_EQ(file.substr(30, 196), tiff);
    EXPECT_EQ(file.substr(226, 150), pixels);
    EXPECT_EQ(file.substr(376), "%!PS");
}

TEST(DosEpsHeader, EmptyPreviewAndSizesTheFieldsCannotHold) {
    EXPECT_EQ(bytesOf(EPSModule::myEPSTIFFheader(196, 0, 10)),
              hexBytes("C5 D0 D3 C6 E2 00 00 00 0A 00 00 00 00 00 00 00 00 00 00 00 1E 00 00 00 C4 00 00 00 FF FF"));

    const int64_t limit = int64_t(1) << 32;
    struct Case {
        int64_t tiffHeader, pixels, ps;
        bool ok;
    } cases[] = {
        {196, limit - 30 - 196 - 1, 1, true},  // the last start the field can hold
        {196, limit - 30 - 196, 1, false},     // the PostScript would start at 2^32
        {196, 0, limit - 1, true},
        {196, 0, limit, false},
        {196, -1, 10, false},
    };
    // A refused document gets no header that a writer could put into a file.
    for (const auto& c : cases)
        EXPECT_EQ(EPSModule::myEPSTIFFheader(c.tiffHeader, c.pixels, c.ps).size(), c.ok ? 30u : 0u)
            << c.pixels << " " << c.ps;
}

TEST(TiffPreviewHeader, ThreeHundredByOneHundredPixels) {
    const std::string header = TIFFModule::myTIFFHeader(300, 100);
    const std::vector<int> expected = hexBytes(
        "4D 4D 00 2A 00 00 00 08 00 0E "
        "00 FE 00 04 00 00 00 01 00 00 00 00 "
        "01 00 00 03 00 00 00 01 01 2C 00 00 "
        "01 01 00 03 00 00 00 01 00 64 00 00 "
        "01 02 00 03 00 00 00 03 00 00 00 B6 "
        "01 03 00 03 00 00 00 01 00 01 00 00 "
        "01 06 00 03 00 00 00 01 00 02 00 00 "
        "01 11 00 04 00 00 00 01 00 00 00 C4 "
        "01 15 00 03 00 00 00 01 00 03 00 00 "
        "01 16 00 03 00 00 00 01 00 64 00 00 "
        "01 17 00 04 00 00 00 01 00 01 5F 90 "
        "01 1A 00 05 00 00 00 01 00 00 00 BC "
        "01 1B 00 05 00 00 00 01 00 00 00 BC "
        "01 1C 00 03 00 00 00 01 00 01 00 00 "
        "01 28 00 03 00 00 00 01 00 02 00 00 "
        "00 00 00 00 00 08 00 08 00 08 00 0A FC 80 00 00 27 10");
    ASSERT_EQ(expected.size(), 196u);
    EXPECT_EQ(bytesOf(header), expected);
}

TEST(TiffPreviewHeader, LargePreviewsKeepAValidHeader) {
    // Width and height beyond a SHORT are written as LONG fields (TIFF allows
    // either), so the header stays 196 bytes and still describes the strip.
    const std::vector<int> h = bytesOf(TIFFModule::myTIFFHeader(70000, 2));
    ASSERT_EQ(h.size(), 196u);
    EXPECT_EQ(std::vector<int>(h.begin() + 22, h.begin() + 34), hexBytes("01 00 00 04 00 00 00 01 00 01 11 70"));
    EXPECT_EQ(std::vector<int>(h.begin() + 34, h.begin() + 46), hexBytes("01 01 00 03 00 00 00 01 00 02 00 00"));
    EXPECT_EQ(std::vector<int>(h.begin() + 126, h.begin() + 130), hexBytes("00 06 68 A0"));

    // A strip of 2^32 bytes or more has no form: no header at all.
    EXPECT_EQ(TIFFModule::myTIFFHeader(65536, 21846), "");
}

TEST(TiffPreviewHeader, NumberToBytes) {
    struct Case {
        int64_t v;
        const char* order;
        bool shortFlag;
        const char* bytes;
    } cases[] = {
        {300, "MM", false, "00 00 01 2C"}, {300, "MM", true, "01 2C 00 00"}, {300, "II", false, "2C 01 00 00"},
        {300, "mm", true, "01 2C 00 00"},  {0, "MM", false, "00 00 00 00"},  {90000, "MM", false, "00 01 5F 90"},
        {200, "II", false, "C8 00 00 00"},  // a byte above 127 stays one byte of its value
    };
    for (const auto& c : cases)
        EXPECT_EQ(bytesOf(TIFFModule::myHexEndFormat(c.v, 8, c.order, c.shortFlag)), hexBytes(c.bytes)) << c.v;
    // A value too large for its digits is refused instead of being cut.
    EXPECT_EQ(TIFFModule::myHexEndFormat(int64_t(1) << 32, 8, "MM", false), "");

    EXPECT_EQ(TIFFModule::myHexLookUp("2C"), 44);
    EXPECT_EQ(TIFFModule::myHexLookUp("2c"), 44);
    EXPECT_EQ(TIFFModule::myHexLookUp("FF"), 255);
    EXPECT_EQ(TIFFModule::myHexLookUp(""), 0);
}

// A stand-in picture with the pixel access that the preview reads.
struct FakePicture {
    int64_t w, h;
    std::vector<fw::Color> px;
    int64_t Width() const { return w; }
    int64_t Height() const { return h; }
    fw::Color Pixel(int64_t x, int64_t y) const { return px.at(size_t(y * w + x)); }
};

TEST(TiffPreviewStrip, PixelsRowByRowAndAlwaysTheAnnouncedSize) {
    struct Case {
        int64_t w, h;  // preview size
        FakePicture pic;
        bool withPicture;
        const char* strip;
    } cases[] = {
        {2, 1, {2, 1, {fw::RGB(255, 0, 0), fw::RGB(0, 0, 255)}}, true, "FF 00 00 00 00 FF"},
        {1, 2, {1, 2, {fw::colors::White, fw::colors::Black}}, true, "FF FF FF 00 00 00"},
        // transparency is not stored
        {1, 1, {1, 1, {fw::RGB(10, 20, 30, 0)}}, true, "0A 14 1E"},
        // no picture, or a smaller one: white where there are no pixels
        {2, 1, {0, 0, {}}, false, "FF FF FF FF FF FF"},
        {2, 1, {1, 1, {fw::colors::Black}}, true, "00 00 00 FF FF FF"},
        {0, 5, {1, 1, {fw::colors::Black}}, true, ""},
    };
    for (const auto& c : cases) {
        const auto pixels = TIFFModule::previewPixelsOf(c.pic);
        const std::string strip = TIFFModule::myGraphicsToHex(c.withPicture ? &pixels : nullptr, c.w, c.h);
        const std::vector<int> expected = std::string(c.strip).empty() ? std::vector<int>{} : hexBytes(c.strip);
        EXPECT_EQ(bytesOf(strip), expected) << c.w << "x" << c.h;
    }
}

// The strip taken from the top-left corner of a larger picture, whole rows at a
// time, is the strip the pixel-by-pixel copy of the whole picture gave: same
// bytes wherever the preview is smaller, larger or as large as the picture.
TEST(TiffPreviewStrip, TheCornerOfALargePictureGivesTheSameStripAsThePixelCopy) {
    fw::Picture pic(7, 5);
    for (int64_t y = 0; y < 5; ++y)
        for (int64_t x = 0; x < 7; ++x) pic.SetPixel(x, y, fw::RGB(int(10 * x), int(40 * y), int((x * y) % 256), 255));
    FakePicture copy{7, 5, {}};
    for (int64_t y = 0; y < 5; ++y)
        for (int64_t x = 0; x < 7; ++x) copy.px.push_back(pic.Pixel(x, y));
    for (const auto& [w, h] :
         std::vector<std::pair<int64_t, int64_t>>{{3, 2}, {7, 5}, {9, 6}, {1, 5}, {7, 1}, {0, 3}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const auto whole = TIFFModule::previewPixelsOf(copy);
        const std::string expected = TIFFModule::myGraphicsToHex(&whole, w, h);
        const auto corner = TIFFModule::previewPixelsOf(pic, w, h);
        EXPECT_EQ(TIFFModule::myGraphicsToHex(&corner, w, h), expected);
    }
}

}  // namespace
