#pragma once
// Reading symbols back in the tests, in process, with three independent
// decoders: ZXing-cpp, zbar and libdmtx (linked into the test support only,
// never into the program).
//
// Pictures
//   readPicture(image)          every reading of every decoder, in that order:
//                               ZXing first, then zbar, then libdmtx (libdmtx
//                               only when "DataMatrix" is asked for, or no
//                               format is given and nothing else read a
//                               symbol: it is slow on pictures without a Data
//                               Matrix, so its search is also bounded).
//   decodePictureCheck(image, expected, format)
//                               success when some reading's text is exactly
//                               `expected` (and its format is `format` when one
//                               is given); the message lists every reading.
//   Each decoder reads in a new process (readApart): one that aborts on a
//   failed assertion of its own (ZXing is built with them on) gives no reading
//   and the test goes on.
//   Transparent pixels count as white; a white quiet-zone margin is added
//   around every picture before it is read, so a symbol drawn to the edge of
//   its picture still has its light margins.
//
// Files
//   decodeCheck(path, expected, format)
//                               the same for a file: EPS (with or without the
//                               DOS binary preview header), PostScript and PDF
//                               are rasterised with Ghostscript (run with an
//                               argument list and -dSAFER, at `dpi`); PNG, JPEG,
//                               TIFF and BMP are loaded directly.
//   rasterise(path, dpi)        the picture the decoders are handed for a file
//                               (without the margin); a null image and a reason
//                               in *error when the file cannot be read.
//
// Formats (as ZXing names them; `format` matches ignoring case, "-" and "_",
// so "ean13" and "EAN-13" are the same):
//   "EAN-13" "EAN-8" "UPC-A" "UPC-E" "EAN-2" "EAN-5" (add-ons, zbar only)
//   "Code128" "Code39" "Code93" "Codabar" "ITF" "DataBar" "DataBarExpanded"
//   "QRCode" "MicroQR" "DataMatrix" "PDF417" "Aztec" "MaxiCode"
//   zbar's own names are mapped onto these ("I2/5" is "ITF", "QR-Code" is
//   "QRCode", "DataBar-Exp" is "DataBarExpanded", "ISBN-13" is "EAN-13" ...).
//   Built with AddressSanitizer, zbar reads no Codabar (a fault of libzbar's,
//   see readZbar).
//
// Texts: the symbol's data as bytes; bytes that are valid UTF-8 are kept,
// others are taken as ISO 8859-1 (byte-mode data without an ECI) and given as
// UTF-8. A UPC-A may come back as UPC-A (12 digits) from one decoder and as
// the EAN-13 it stands for from another; add-ons are read as separate
// "EAN-2"/"EAN-5" readings by zbar.

#include <gtest/gtest.h>

// Built with AddressSanitizer (GCC says so by a macro, clang by a feature):
// zbar then reads no Codabar (see readZbar).
#if defined(__SANITIZE_ADDRESS__)
#define VRX_TESTS_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VRX_TESTS_UNDER_ASAN 1
#endif
#endif
#ifndef VRX_TESTS_UNDER_ASAN
#define VRX_TESTS_UNDER_ASAN 0
#endif

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

namespace fw {
class Picture;
}

namespace vrxtest {

struct Reading {
    std::string decoder;  // "zxing", "zbar" or "dmtx"
    std::string format;   // see the list above
    std::string text;     // UTF-8
};

// "EAN-13 \"4006381333931\" (zxing)", one reading a line, or "nothing".
std::string describe(const std::vector<Reading>& readings);

std::vector<Reading> readPicture(const QImage& image, const std::string& format = "");
// The same, but the decoders after the first that gives a reading `enough`
// accepts are not asked (a run of many symbols spends most of its time in
// decoders that would only read the symbol again).
std::vector<Reading> readPicture(const QImage& image, const std::string& format,
                                 const std::function<bool(const Reading&)>& enough);
std::vector<Reading> readPicture(const fw::Picture& picture, const std::string& format = "");

// The readings of `decoder` ("ZXing", "zbar", "libdmtx") of the picture, turned
// grey, made in a new process (the program decode_apart, support/
// decode_apart.cpp) and handed back: a decoder whose failed assertion aborts
// it, that crashes or that has not ended after two minutes ends only that
// process, and the read gives no reading, with a line on the standard error
// naming `decoder`. `format` is ZXing's, as for readPicture, which reads with
// each decoder so. ("echo", "abort" and "exit" try the reading apart itself:
// the first hands the pixels back as one reading of `format`.)
std::vector<Reading> readApart(const std::string& decoder, const std::string& format, const QImage& image);

::testing::AssertionResult decodePictureCheck(const QImage& image, const std::string& expected,
                                              const std::string& format = "");
::testing::AssertionResult decodePictureCheck(const fw::Picture& picture, const std::string& expected,
                                              const std::string& format = "");

QImage rasterise(const std::string& path, int dpi = 300, std::string* error = nullptr);

// The PostScript of an EPS file: all of it, or the part a DOS EPS header points
// to. False and a reason in *error when the file cannot be read or the header
// is damaged.
bool readPostScript(const std::string& path, QByteArray& body, std::string* error = nullptr);

// An EPS document drawn on a page `margin` points wider than its
// %%BoundingBox on every side, without smoothing, so ink the box leaves out
// shows in the margin. *box gets the box's pixels on that picture.
QImage rasteriseAroundBox(const std::string& path, int dpi, int margin, QRect* box, std::string* error = nullptr);

// A rectangle in PostScript points, lower left to upper right.
struct PointBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// An EPS document's %%HiResBoundingBox (*box) and the rectangle around all it
// paints (*ink), as Ghostscript's bbox device measures it (to about 0.02 pt).
// False and a reason in *error when the file cannot be read or paints nothing.
bool documentInk(const std::string& path, PointBox* box, PointBox* ink, std::string* error = nullptr);

// Success when `ink` lies inside `box` to within `allowance` points on every
// side; the message gives both rectangles and the side that reaches over.
::testing::AssertionResult inkInsideBox(const PointBox& box, const PointBox& ink, double allowance);

// What many EPS documents draw, with two Ghostscript runs for all of them
// rather than one a document (a random test writes hundreds): for each path,
// in order, its %%HiResBoundingBox, the rectangle around all it paints (as
// documentInk measures it) and the page it draws, `margin` points around its
// box, at `dpi` (no picture when dpi is 0). `error` says why a document has
// none of them; a document Ghostscript fails on is measured alone, so it costs
// the others nothing. The device counts no white marks as ink; with
// `whiteIsInk` it counts them too (a symbol whose bars are white, or carry no
// ink, on a white or no background paints nothing else).
struct DocumentDrawing {
    bool ok = false;
    std::string error;
    PointBox box, ink;
    QImage picture;
};
std::vector<DocumentDrawing> drawDocuments(const std::vector<std::string>& paths, int dpi, int margin = 10,
                                           bool whiteIsInk = false);

::testing::AssertionResult decodeCheck(const std::string& path, const std::string& expected,
                                       const std::string& format = "", int dpi = 300);

// Always true: the decoders are linked in. Kept only until the last callers
// are gone; a test never skips for want of a decoder.
inline bool decodeToolsPresent() { return true; }

// A fresh, empty folder for one test's files, private to the test process
// and removed when it ends.
std::string scratchDir(const std::string& name);

// A fresh runtime folder for a program a test starts (its XDG_RUNTIME_DIR):
// made with mkdtemp in the system's temporary folder, mode 0700, and removed
// when the test process ends. Short wherever the checkout lies, so the
// program's socket path keeps within the 107 bytes a socket's path may hold.
std::string runtimeFolder();

}  // namespace vrxtest
