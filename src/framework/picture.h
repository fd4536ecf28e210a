#pragma once
// Pictures: bitmaps the program draws symbols, texts and previews into.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "color.h"

namespace fw {

class Graphics;

// A bitmap of Width x Height pixels, 32 bits (ARGB) inside whatever depth is asked
// for. A picture made with a depth (Picture(w, h, 32)) starts blank: opaque white.
// A picture made without one (Picture(w, h)) starts fully transparent, for masks
// and overlays.
//
// Pictures are objects, not values: copying is explicit (Clone), and code that
// hands pictures around shares them through PicturePtr. Its Graphics belongs to
// the picture and keeps its settings (colour, font, pen) between uses.
class Picture {
public:
    Picture(int64_t width, int64_t height, int depth);
    Picture(int64_t width, int64_t height);  // transparent start
    Picture(Picture&&) noexcept;
    Picture& operator=(Picture&&) noexcept;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();

    static std::shared_ptr<Picture> create(int64_t width, int64_t height, int depth = 32);
    // A picture for a screen of `pixelRatio` device pixels a pixel (a scaled
    // screen): Width x Height in its coordinates, as every drawing sees it,
    // with the device's pixels behind them, so what is drawn keeps the
    // screen's sharpness. Depth 0 starts transparent, as Picture(w, h) does.
    // A ratio of 1 (or one that is no number above 1) is an ordinary picture.
    static std::shared_ptr<Picture> create(int64_t width, int64_t height, int depth, double pixelRatio);
    // Device pixels per pixel: 1 but for a picture made for a scaled screen.
    double PixelRatio() const;
    std::shared_ptr<Picture> Clone() const;

    int64_t Width() const;
    int64_t Height() const;
    int Depth() const;    // the depth asked for (32, 24, ...); 0 for a transparent start
    bool isNull() const;  // zero width or height (or a size that could not be allocated)

    // The drawing context of this picture (created on first use, kept with it).
    Graphics& graphics();

    // One pixel; outside the picture Pixel gives transparent black and SetPixel does nothing.
    // On a picture for a scaled screen a pixel is the device pixels its coordinates cover
    // (Pixel reads the first of them); RGBBytes gives one pixel per coordinate the same way.
    Color Pixel(int64_t x, int64_t y) const;
    void SetPixel(int64_t x, int64_t y, Color c);
    // Every pixel becomes opaque black where it is at least half covered (alpha
    // 128 or more) and opaque white elsewhere: the mask of what a drawing over
    // a transparent start covers. The same as SetPixel for every pixel, a row
    // at a time; rows nothing was drawn on stay one colour, unfilled.
    void CoverageToMask();
    // Every pixel's red, green and blue bytes, rows from the top: what Pixel gives
    // for each, without the cost of a call per pixel. Empty for a null picture.
    std::vector<uint8_t> RGBBytes() const;
    // The same for the top-left `width` x `height` pixels only (clamped to the
    // picture), rows of that width: a preview taken from a screen-sized picture
    // neither fills nor reads the rest of it.
    std::vector<uint8_t> RGBBytes(int64_t width, int64_t height) const;
    // The same bytes as a text (the pixel strip of a document's preview, which
    // goes to the file as it is made).
    std::string RGBText(int64_t width, int64_t height) const;

    // Resolution in dots per inch that an exported file records (72 by default).
    double HorizontalResolution = 72.0;
    double VerticalResolution = 72.0;

    // Writes the picture as "PNG", "JPEG", "TIFF" or "BMP" (letter case ignored);
    // quality 0..100 for JPEG, -1 the default. Written to a temporary file beside
    // the target and renamed over it, so a failed write leaves the old file.
    // False (and a reason in *error when given) on failure.
    bool Save(const std::string& path, const std::string& format, int quality = -1, std::string* error = nullptr) const;
    // Writes a TIFF, LZW-compressed (compression code 5) or not (code 1). With
    // `keepTransparency` the alpha channel goes into the file as the picture's
    // transparency; without it the picture is flattened onto white. Written like Save.
    bool SaveTIFF(const std::string& path, bool lzw, bool keepTransparency, std::string* error = nullptr) const;
    // The same with a mask picture of the same size as this one giving the
    // transparency: black is opaque, white fully transparent, greys between.
    // A mask of another size fails (nothing written).
    bool SaveTIFF(const std::string& path, bool lzw, const Picture& mask, std::string* error = nullptr) const;
    // Reads a picture file; nothing when it is missing or not a picture.
    static std::shared_ptr<Picture> Open(const std::string& path);

    struct Impl;
    Impl* impl() const { return d_.get(); }  // framework use only (see qt_access.h)

private:
    std::unique_ptr<Impl> d_;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace fw
