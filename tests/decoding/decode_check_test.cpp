// The tests' own decoding check: symbols made by other encoders must read
// back, with their format, from pictures and from files; a blank picture, a
// symbol holding other data and a damaged file must not pass.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <set>
#include <vector>
#include <string>

#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <dmtx.h>

#include "framework/picture.h"
#include "support/decode_check.h"

namespace {

constexpr int kModule = 3;  // pixels per module

QImage fromMatrix(const ZXing::BitMatrix& m, int height = 0) {
    const int h = height ? height : m.height() * kModule;
    QImage img(m.width() * kModule, h, QImage::Format_Grayscale8);
    img.fill(255);
    for (int y = 0; y < h; ++y) {
        const int my = height ? 0 : y / kModule;
        for (int x = 0; x < img.width(); ++x)
            if (m.get(x / kModule, my)) img.setPixel(x, y, qRgb(0, 0, 0));
    }
    return img;
}

// A symbol from ZXing's writer: a linear one is one row of modules.
QImage written(ZXing::BarcodeFormat format, const std::string& data) {
    const ZXing::BitMatrix m = ZXing::MultiFormatWriter(format).setMargin(0).encode(data, 0, 0);
    const bool linear = m.height() == 1 || (format != ZXing::BarcodeFormat::QRCode);
    return linear ? fromMatrix(m, 80) : fromMatrix(m);
}

// A Data Matrix from libdmtx's encoder.
QImage dataMatrix(const std::string& data) {
    DmtxEncode* enc = dmtxEncodeCreate();
    dmtxEncodeSetProp(enc, DmtxPropModuleSize, kModule);
    dmtxEncodeSetProp(enc, DmtxPropMarginSize, 0);
    dmtxEncodeSetProp(enc, DmtxPropPixelPacking, DmtxPack24bppRGB);
    std::string bytes = data;
    QImage img;
    if (dmtxEncodeDataMatrix(enc, static_cast<int>(bytes.size()), reinterpret_cast<unsigned char*>(bytes.data())) ==
        DmtxPass) {
        const int w = dmtxImageGetProp(enc->image, DmtxPropWidth), h = dmtxImageGetProp(enc->image, DmtxPropHeight);
        img = QImage(enc->image->pxl, w, h, w * 3, QImage::Format_RGB888).copy();
    }
    dmtxEncodeDestroy(&enc);
    return img;
}

struct Symbol {
    const char* label;
    QImage image;
    const char* data;
    const char* format;  // as the readers name it
    const char* alias;   // the same format as a test may write it
};

std::vector<Symbol> symbols() {
    using F = ZXing::BarcodeFormat;
    return {
        {"ean13", written(F::EAN13, "4006381333931"), "4006381333931", "EAN-13", "ean13"},
        {"ean8", written(F::EAN8, "96385074"), "96385074", "EAN-8", "EAN_8"},
        {"code128", written(F::Code128, "VRX-4.8 abc"), "VRX-4.8 abc", "Code128", "code-128"},
        {"itf", written(F::ITF, "12345678901231"), "12345678901231", "ITF", "itf"},
        {"qr", written(F::QRCode, "Grüße 4.8"), "Grüße 4.8", "QRCode", "qr_code"},
        {"datamatrix", dataMatrix("VRX 4.8"), "VRX 4.8", "DataMatrix", "Data-Matrix"},
    };
}

std::string writeFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_TRUE(f) << path;
    if (f) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return path;
}

// The EAN-13 row as an EPS of filled rectangles, one point a module.
std::string eanEPS() {
    const ZXing::BitMatrix m =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::EAN13).setMargin(0).encode("4006381333931", 0, 0);
    std::string ps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " + std::to_string(m.width()) + " 60\n";
    for (int x = 0; x < m.width(); ++x)
        if (m.get(x, 0)) ps += std::to_string(x) + " 0 1 60 rectfill\n";
    return ps + "showpage\n";
}

std::string le32(uint32_t v) {
    std::string s;
    for (int k = 0; k < 4; ++k) s += static_cast<char>((v >> (8 * k)) & 0xFF);
    return s;
}

// The DOS binary header in front of the PostScript, with a stand-in preview after it.
std::string dosEPS(const std::string& ps, uint32_t claimedLength) {
    const std::string preview(64, '\x55');
    std::string head = "\xC5\xD0\xD3\xC6" + le32(30) + le32(claimedLength) + le32(0) + le32(0) +
                       le32(30 + static_cast<uint32_t>(ps.size())) + le32(static_cast<uint32_t>(preview.size())) +
                       std::string("\xFF\xFF", 2);
    return head + ps + preview;
}

TEST(DecodeCheck, ReadsEveryDecoderFamilyWithItsFormat) {
    for (const Symbol& s : symbols()) {
        SCOPED_TRACE(s.label);
        ASSERT_FALSE(s.image.isNull());
        EXPECT_TRUE(vrxtest::decodePictureCheck(s.image, s.data));
        EXPECT_TRUE(vrxtest::decodePictureCheck(s.image, s.data, s.format));
        EXPECT_TRUE(vrxtest::decodePictureCheck(s.image, s.data, s.alias));
        // Asked for another format, the symbol is not taken for it.
        EXPECT_FALSE(
            vrxtest::decodePictureCheck(s.image, s.data, s.format == std::string("Code128") ? "Code39" : "Code128"));
    }
}

TEST(DecodeCheck, IndependentDecodersAgree) {
    // zbar and ZXing each read the linear symbols on their own.
    for (const Symbol& s : symbols()) {
        if (std::string(s.format) == "DataMatrix") continue;  // zbar has no Data Matrix
        SCOPED_TRACE(s.label);
        std::set<std::string> readers;
        for (const auto& r : vrxtest::readPicture(s.image))
            if (r.text == s.data) readers.insert(r.decoder);
        EXPECT_EQ(readers, (std::set<std::string>{"zxing", "zbar"}))
            << vrxtest::describe(vrxtest::readPicture(s.image));
    }
    const QImage dm = dataMatrix("VRX 4.8");
    std::set<std::string> readers;
    for (const auto& r : vrxtest::readPicture(dm, "DataMatrix")) readers.insert(r.decoder);
    EXPECT_EQ(readers, (std::set<std::string>{"zxing", "dmtx"}))
        << vrxtest::describe(vrxtest::readPicture(dm, "DataMatrix"));
}

TEST(DecodeCheck, BlankAndWrongDataFail) {
    QImage blank(300, 200, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    EXPECT_TRUE(vrxtest::readPicture(blank).empty());
    const auto none = vrxtest::decodePictureCheck(blank, "4006381333931");
    EXPECT_FALSE(none);
    EXPECT_NE(std::string(none.message()).find("nothing"), std::string::npos) << none.message();

    EXPECT_FALSE(vrxtest::decodePictureCheck(QImage(), "4006381333931"));

    // The right symbology with other digits: the failure names what was read.
    const QImage other = written(ZXing::BarcodeFormat::EAN13, "4006381333924");
    const auto wrong = vrxtest::decodePictureCheck(other, "4006381333931");
    EXPECT_FALSE(wrong);
    EXPECT_NE(std::string(wrong.message()).find("4006381333924"), std::string::npos) << wrong.message();
    // A reading that only begins with the expected text is not it.
    EXPECT_FALSE(vrxtest::decodePictureCheck(written(ZXing::BarcodeFormat::Code128, "VRX-4.8 abc"), "VRX-4.8"));
}

// A decoder that aborts (a failed assertion of ZXing's) or exits ends only its
// own read, which gives no reading; what a read made comes back byte for byte.
TEST(DecodeCheck, ADecoderThatAbortsEndsOnlyItsOwnRead) {
    auto row = [](const std::string& bytes) {
        QImage one(static_cast<int>(bytes.size()), 1, QImage::Format_Grayscale8);
        std::memcpy(one.scanLine(0), bytes.data(), bytes.size());
        return one;
    };
    for (const std::string& bytes : {std::string("A\0B\xc3\xa9\n", 6), std::string(70000, 'x')}) {
        SCOPED_TRACE(bytes.size());  // the second more than a pipe holds at once
        const std::vector<vrxtest::Reading> read = vrxtest::readApart("echo", "QRCode", row(bytes));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(read[0].decoder, "echo");
        EXPECT_EQ(read[0].format, "QRCode");
        EXPECT_EQ(read[0].text, bytes);
    }
    EXPECT_TRUE(vrxtest::readApart("abort", "", row("4006381333931")).empty());
    EXPECT_TRUE(vrxtest::readApart("exit", "", row("4006381333931")).empty());
    // And the program reads on.
    EXPECT_TRUE(vrxtest::decodePictureCheck(written(ZXing::BarcodeFormat::EAN13, "4006381333931"), "4006381333931"));
}

TEST(DecodeCheck, TransparentPicturesAndTheProgramsOwnPictures) {
    // Bars on a transparent ground, touching the picture's edges: the ground is
    // taken as white and the margin is added.
    const QImage bars = written(ZXing::BarcodeFormat::EAN13, "4006381333931");
    fw::Picture pic(bars.width(), bars.height());  // transparent start
    for (int y = 0; y < bars.height(); ++y)
        for (int x = 0; x < bars.width(); ++x)
            if (qGray(bars.pixel(x, y)) < 128) pic.SetPixel(x, y, fw::RGB(0, 0, 0));
    EXPECT_TRUE(vrxtest::decodePictureCheck(pic, "4006381333931", "EAN-13"));
    EXPECT_EQ(vrxtest::readPicture(pic, "EAN-13").size(), 2u) << vrxtest::describe(vrxtest::readPicture(pic));
}

TEST(DecodeCheck, Files) {
    const std::string dir = vrxtest::scratchDir("decode_check_files");
    const QImage ean = written(ZXing::BarcodeFormat::EAN13, "4006381333931");
    for (const char* kind : {"png", "jpg", "tif", "bmp"}) {
        const std::string path = dir + "/ean13." + kind;
        ASSERT_TRUE(ean.save(QString::fromStdString(path))) << path;
        EXPECT_TRUE(vrxtest::decodeCheck(path, "4006381333931", "EAN-13")) << kind;
        EXPECT_FALSE(vrxtest::decodeCheck(path, "4006381333924")) << kind;
    }

    const std::string ps = eanEPS();
    const std::string eps = writeFile(dir + "/ean13.eps", ps);
    EXPECT_TRUE(vrxtest::decodeCheck(eps, "4006381333931", "EAN-13"));
    // At 72 dpi a module is one pixel, and still reads; the picture has the bounding box's size.
    std::string error;
    const QImage at72 = vrxtest::rasterise(eps, 72, &error);
    ASSERT_FALSE(at72.isNull()) << error;
    EXPECT_EQ(at72.width(), 95);
    EXPECT_EQ(at72.height(), 60);

    EXPECT_TRUE(vrxtest::decodeCheck(writeFile(dir + "/dos.eps", dosEPS(ps, static_cast<uint32_t>(ps.size()))),
                                     "4006381333931"));
    const auto pastEnd = vrxtest::decodeCheck(writeFile(dir + "/cut.eps", dosEPS(ps, 100000)), "4006381333931");
    EXPECT_FALSE(pastEnd);
    EXPECT_NE(std::string(pastEnd.message()).find("past the end"), std::string::npos) << pastEnd.message();

    const QString pdf = QString::fromStdString(dir + "/ean13.pdf");
    {
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        QPainter p(&writer);
        p.drawImage(QRect(100, 100, ean.width(), ean.height()), ean);
    }
    EXPECT_TRUE(vrxtest::decodeCheck(pdf.toStdString(), "4006381333931", "EAN-13"));

    EXPECT_FALSE(vrxtest::decodeCheck(
        writeFile(dir + "/broken.eps", "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n1 0 nosuchop\n"),
        "4006381333931"));
    EXPECT_FALSE(vrxtest::decodeCheck(dir + "/missing.eps", "4006381333931"));
    EXPECT_FALSE(vrxtest::decodeCheck(writeFile(dir + "/text.txt", "not a picture"), "4006381333931"));
}

}  // namespace
