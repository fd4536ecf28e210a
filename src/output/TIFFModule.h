#pragma once
// TIFFModule: the bitmap export settings and the TIFF preview of the program's
// EPS documents: the 196-byte TIFF header and
// the pixel strip that follows it (one uncompressed strip of 8-bit RGB pixels at
// 72 pixels per inch). The DOS EPS header in front of both is in DosEps.h.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/picture.h"
#include "state/Design.h"

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace TIFFModule {

// ---- export settings --------------------------------------------------------
// The settings are the program's settings record's (state::ProgramSettings,
// which holds their defaults); these are its names for them.
inline int64_t& theTIFFres = state::theSettings.exports.theTIFFres;
inline bool& theTIFFComp = state::theSettings.exports.theTIFFComp;
inline int64_t& theJPEGres = state::theSettings.exports.theJPEGres;
inline int64_t& theJPEGquality = state::theSettings.exports.theJPEGquality;
// The byte order of the preview's TIFF header: always "MM", most significant
// byte first.
inline const std::string theTIFFByteOrder = "MM";

// The resolutions an export accepts, and the largest picture it will make:
// beyond these the picture would take gigabytes of memory for no printer's gain.
// The export settings dialogs refuse a resolution below the floor.
constexpr int64_t theRESOLUTIONfloor = 300;
constexpr int64_t kResolutionCeiling = 2400;
constexpr int64_t kMaxExportSide = 30000;        // pixels
constexpr int64_t kMaxExportPixels = 120000000;  // pixels in all

// The bytes (digits / 2 of them) of value, most significant first for "MM" and
// least significant first for "II" (letter case ignored). With shortFlag and "MM"
// the two 16-bit halves swap places, which gives a SHORT followed by two zero
// bytes, the form of a single SHORT in a TIFF value field. A value that needs
// more digits than asked for is refused (empty result) rather than cut.
std::string myHexEndFormat(int64_t value, int64_t digits, const std::string& byteOrder, bool shortFlag);

// The value of a text of hexadecimal digits (letter case ignored); "" gives 0.
int64_t myHexLookUp(const std::string& text);

// The 196-byte TIFF header for a preview of width x height pixels (the drawn
// pass's preview box, theTIFFscreenW x theTIFFscreenH). Width and height
// above 65,535 are written as LONG fields, which TIFF allows for them, so the
// header keeps its size; a strip of 2^32 bytes or more has no form and gives
// the empty text (reported through the failure guard).
std::string myTIFFHeader(int64_t width, int64_t height);

// A picture's pixels as the preview reads them: rows from the top, pixels from
// the left, three bytes (red, green, blue) each.
struct PreviewPixels {
    int64_t width = 0;
    int64_t height = 0;
    std::string rgb;  // 3 x width x height bytes
};

// Copies the pixels of any picture with Width(), Height() and Pixel(x, y)
// returning a colour with Red(), Green() and Blue() (fw::Picture has them).
template <class Pic>
PreviewPixels previewPixelsOf(const Pic& pic) {
    PreviewPixels p;
    p.width = int64_t(pic.Width());
    p.height = int64_t(pic.Height());
    if (p.width <= 0 || p.height <= 0) return PreviewPixels{};
    p.rgb.reserve(size_t(3 * p.width * p.height));
    for (int64_t y = 0; y < p.height; ++y)
        for (int64_t x = 0; x < p.width; ++x) {
            const auto c = pic.Pixel(x, y);
            p.rgb.push_back(char(uint8_t(c.Red())));
            p.rgb.push_back(char(uint8_t(c.Green())));
            p.rgb.push_back(char(uint8_t(c.Blue())));
        }
    return p;
}

// The program's own pictures are read row by row.
inline PreviewPixels previewPixelsOf(const fw::Picture& pic) {
    PreviewPixels p;
    p.width = pic.Width();
    p.height = pic.Height();
    if (p.width <= 0 || p.height <= 0) return PreviewPixels{};
    p.rgb = pic.RGBText(p.width, p.height);
    return p;
}
// Only the top-left `width` x `height` of it: all that a strip of that size
// takes from the picture (the drawing surface is as large as the screen).
inline PreviewPixels previewPixelsOf(const fw::Picture& pic, int64_t width, int64_t height) {
    PreviewPixels p;
    p.width = std::min<int64_t>(pic.Width(), std::max<int64_t>(width, 0));
    p.height = std::min<int64_t>(pic.Height(), std::max<int64_t>(height, 0));
    if (p.width <= 0 || p.height <= 0) return PreviewPixels{};
    p.rgb = pic.RGBText(p.width, p.height);
    return p;
}

// The pixel strip of a preview of width x height pixels: exactly
// 3 x width x height bytes, the size the TIFF header announces. Pixels the
// picture does not have (no picture at all, or one smaller than the preview
// size) are white, so the strip never comes out shorter than its header says
// and the PostScript is never read as pixels.
std::string myGraphicsToHex(const PreviewPixels* surface, int64_t width, int64_t height);

// The TIFF preview of a document, as the DOS EPS header describes it and the
// writers put it after that header: the TIFF header, then the pixel strip.
struct Preview {
    std::string header;  // myTIFFHeader's 196 bytes; empty when the preview has no form
    std::string strip;   // myGraphicsToHex's bytes
};
// The preview of width x height pixels of `surface` (none: a white preview).
// Pixels that are the strip as they stand become it: their bytes are taken,
// not copied.
Preview myPreview(PreviewPixels* surface, int64_t width, int64_t height);

// Draws the symbol from the vector groups of `pass` (the pass drawn last) into
// `g` at `scale` export pixels per point, an add-on where the document has it
// (VectorModule::myAddonPlace). Mode 1: the export picture, filled with the
// background colour first. Mode 0: the mask drawing, the symbol's marks only
// (no background), onto a picture the caller made transparent, so the mask
// comes from what the drawing covers and never from colour values. Any other
// mode draws nothing.
void myDrawGroup(const Drawing::Pass& pass, fw::Graphics& g, double scale, int64_t mode);
// Turns a mask drawing into the two-level mask that the TIFF writer takes:
// covered pixels black (opaque), the rest white (transparent).
void myMaskTransform(fw::Picture& pic);

// The export picture of the symbol `pass` drew at `dpi` (and its mask when
// `mask` is given): sizes the picture from the pass's code box and draws it.
// Nothing, with the reason in *error, when the symbol has no size or the
// picture would pass the limits above.
std::shared_ptr<fw::Picture> myExportPicture(const Drawing::Pass& pass, int64_t dpi, std::shared_ptr<fw::Picture>* mask,
                                             std::string* error);

}  // namespace TIFFModule
