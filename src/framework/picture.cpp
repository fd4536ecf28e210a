// Pictures: a QImage in ARGB32 behind the program's picture model.

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <cmath>
#include <limits>

#include "files.h"
#include "graphics.h"
#include "picture.h"
#include "qt_access.h"
#include "text.h"

namespace fw {

namespace {

// Pictures are at 72 dots per inch, so one point of text is one pixel.
constexpr int kDotsPerMeter72 = 2835;

// Sizes that QImage cannot hold give a null picture rather than a crash.
bool holdable(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= 1'000'000 && height <= 1'000'000 &&
           width * height <= int64_t(std::numeric_limits<int>::max() / 4);
}

}  // namespace

Picture::Picture(int64_t width, int64_t height, int depth) : d_(std::make_unique<Impl>()) {
    d_->depth = depth;
    if (holdable(width, height)) d_->defer(int(width), int(height), QColor(255, 255, 255, 255), kDotsPerMeter72);
}

Picture::Picture(int64_t width, int64_t height) : d_(std::make_unique<Impl>()) {
    d_->depth = 0;
    if (holdable(width, height)) d_->defer(int(width), int(height), QColor(0, 0, 0, 0), kDotsPerMeter72);
}

Picture::Picture(Picture&& o) noexcept
    : HorizontalResolution(o.HorizontalResolution), VerticalResolution(o.VerticalResolution), d_(std::move(o.d_)) {}

Picture& Picture::operator=(Picture&& o) noexcept {
    d_ = std::move(o.d_);
    HorizontalResolution = o.HorizontalResolution;
    VerticalResolution = o.VerticalResolution;
    return *this;
}

Picture::~Picture() = default;

std::shared_ptr<Picture> Picture::create(int64_t width, int64_t height, int depth) {
    return std::make_shared<Picture>(width, height, depth);
}

std::shared_ptr<Picture> Picture::create(int64_t width, int64_t height, int depth, double pixelRatio) {
    if (!(pixelRatio > 1) || !std::isfinite(pixelRatio) || pixelRatio > 16)
        return depth == 0 ? std::make_shared<Picture>(width, height) : create(width, height, depth);
    auto p = std::make_shared<Picture>(0, 0, depth);
    if (holdable(int64_t(std::ceil(double(width) * pixelRatio)), int64_t(std::ceil(double(height) * pixelRatio))))
        p->d_->forScreen(int(width), int(height), pixelRatio,
                         depth == 0 ? QColor(0, 0, 0, 0) : QColor(255, 255, 255, 255), kDotsPerMeter72);
    return p;
}

double Picture::PixelRatio() const { return d_ ? d_->pixelRatio() : 1.0; }

std::shared_ptr<Picture> Picture::Clone() const {
    auto p = std::make_shared<Picture>(0, 0, d_ ? d_->depth : 32);
    // The pixels are shared until either picture is drawn on (Qt copies
    // them then, and at once for a picture being painted): a clone taken
    // only to be read costs no copy.
    if (d_)
        p->d_->set(d_->img(), d_->pixelRatio() != 1.0 ? d_->logicalWidth() : 0,
                   d_->pixelRatio() != 1.0 ? d_->logicalHeight() : 0);
    p->HorizontalResolution = HorizontalResolution;
    p->VerticalResolution = VerticalResolution;
    return p;
}

int64_t Picture::Width() const { return d_ ? d_->logicalWidth() : 0; }
int64_t Picture::Height() const { return d_ ? d_->logicalHeight() : 0; }
int Picture::Depth() const { return d_ ? d_->depth : 0; }
bool Picture::isNull() const { return !d_ || d_->isNull(); }

Graphics& Picture::graphics() {
    if (!d_) d_ = std::make_unique<Impl>();
    if (!d_->graphics) d_->graphics = std::make_unique<Graphics>(*this);
    return *d_->graphics;
}

Color Picture::Pixel(int64_t x, int64_t y) const {
    if (!d_ || x < 0 || y < 0 || x >= Width() || y >= Height()) return colors::Clear;
    const double r = d_->pixelRatio();
    if (r != 1.0) {
        const QImage& img = d_->img();
        const QRgb v =
            img.pixel(std::min(img.width() - 1, int(double(x) * r)), std::min(img.height() - 1, int(double(y) * r)));
        return Color(qRed(v), qGreen(v), qBlue(v), qAlpha(v));
    }
    QRgb v = d_->rows(int(y), int(y) + 1).pixel(int(x), int(y));
    return Color(qRed(v), qGreen(v), qBlue(v), qAlpha(v));
}

namespace {

// Four pixels at a time by a byte shuffle where the processor has one: each
// sixteen bytes in give their twelve, written sixteen at a time, the next
// pixels' over the last four, so a row ends a pixel and a byte early and is
// finished below. `o` has a byte to spare beyond the row.
#if defined(__x86_64__)
__attribute__((target("ssse3"))) int rgbOfByShuffle(const QRgb* p, int n, uint8_t* o) {
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    int x = 0;
    for (; x + 5 <= n; x += 4, o += 12) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_shuffle_epi8(four, order));
    }
    return x;
}

// Eight pixels at a time where the processor has the wide shuffles: each
// half's twelve bytes moved together, written thirty-two at a time, the next
// pixels' over the last eight.
__attribute__((target("avx2"))) int rgbOfByWideShuffle(const QRgb* p, int n, uint8_t* o) {
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6, 5, 4, 10,
                                           9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m256i together = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
    int x = 0;
    for (; x + 11 <= n; x += 8, o += 24) {
        const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + x));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(eight, order), together);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), bytes);
    }
    return x;
}
#endif

#if defined(__x86_64__)
__attribute__((target("avx2"))) void fillByWideStores(uint32_t* p, size_t n, uint32_t colour) {
    const __m256i v = _mm256_set1_epi32(int(colour));
    size_t i = 0;
    for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), v);
    // The last eight again, over pixels already set.
    if (i < n) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + n - 8), v);
}
__attribute__((target("avx2"))) void fillByWideStores(uint64_t* p, size_t n, uint64_t value) {
    const __m256i v = _mm256_set1_epi64x(int64_t(value));
    size_t i = 0;
    for (; i + 4 <= n; i += 4) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + i), v);
    if (i < n) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + n - 4), v);
}

bool wideStores() {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}
#endif

// The red, green and blue bytes of n pixels: a pixel 0xAARRGGBB is the bytes
// BB GG RR AA in memory.
void rgbOf(const QRgb* p, int n, uint8_t* o) {
    static_assert(std::endian::native == std::endian::little, "a pixel's bytes are read least significant first");
#if defined(__x86_64__)
    static const bool wideShuffle = __builtin_cpu_supports("avx2");
    if (wideShuffle) {
        const int done = rgbOfByWideShuffle(p, n, o);
        p += done;
        o += 3 * size_t(done);
        n -= done;
    }
    static const bool shuffle = __builtin_cpu_supports("ssse3");
    if (shuffle) {
        const int done = rgbOfByShuffle(p, n, o);
        p += done;
        o += 3 * size_t(done);
        n -= done;
    }
#endif
    // Byte-swapped and moved down, a pixel is the bytes RR GG BB 00: each is
    // written four bytes at a time, the next pixel's over its fourth.
    int x = 0;
    for (; x + 1 < n; ++x, o += 3) {
        const uint32_t rgb = __builtin_bswap32(p[x]) >> 8;
        std::memcpy(o, &rgb, 4);
    }
    for (; x < n; ++x, o += 3) {
        o[0] = uint8_t(qRed(p[x]));
        o[1] = uint8_t(qGreen(p[x]));
        o[2] = uint8_t(qBlue(p[x]));
    }
}

// Appends the red, green and blue bytes of the top-left w x h pixels of the
// picture (a picture at its own pixels), rows from the top, to out. A row that
// waits in the state of the row above, or holds the same pixels, is a copy of
// that row's bytes; rows of a picture's band of bars share one row of pixels
// and are read once. Nothing is filled for it.
void appendBytes(std::string& out, const uint8_t* p, size_t n) { out.append(reinterpret_cast<const char*>(p), n); }
void appendBytes(std::vector<uint8_t>& out, const uint8_t* p, size_t n) { out.insert(out.end(), p, p + n); }

template <class Bytes>
void appendRGB(const Picture::Impl& d, int w, int h, Bytes& out) {
    const size_t rowBytes = size_t(w) * 3;
    out.reserve(out.size() + rowBytes * size_t(h));
    const QImage& img = d.rowsToRead(0, 0);
    if (img.isNull()) return;
    // Each row is made in a row of its own and appended: the text is never
    // filled first (a preview of a long symbol is half a megabyte).
    std::vector<uint8_t> made(rowBytes + 1);
    uint64_t lastState = Picture::Impl::kFilledState();
    const QRgb* last = nullptr;  // the pixels of the row above, when filled or shared
    size_t lastAt = 0;
    for (int y = 0; y < h; ++y) {
        const uint64_t state = d.rowState(y);
        const QRgb* row = d.rowPixels(y);
        const size_t at = out.size();
        const bool same = y > 0 && (state == Picture::Impl::kFilledState()
                                        ? last && row && std::memcmp(row, last, size_t(w) * sizeof(QRgb)) == 0
                                        : state == lastState);
        if (same) {
            // Reserved above: the bytes copied stay where they are.
            appendBytes(out, reinterpret_cast<const uint8_t*>(out.data()) + lastAt, rowBytes);
        } else {
            uint8_t* o = made.data();
            if (row) {
                rgbOf(row, w, o);
            } else {
                const QRgb c = d.colourOf(y);
                for (int x = 0; x < w; ++x, o += 3) {
                    o[0] = uint8_t(qRed(c));
                    o[1] = uint8_t(qGreen(c));
                    o[2] = uint8_t(qBlue(c));
                }
            }
            appendBytes(out, made.data(), rowBytes);
        }
        lastState = state;
        last = row;
        lastAt = at;
    }
}

}  // namespace

namespace {

template <class T>
void fillWide(T* from, T* to, T value) {
    if (to <= from) return;
    const size_t n = size_t(to - from);
#if defined(__x86_64__)
    // Thirty-two bytes a store, the last store over the ones before.
    if (n * sizeof(T) >= 32 && wideStores()) return fillByWideStores(from, n, value);
#endif
    std::fill(from, to, value);
}

}  // namespace

void fillPixelsWide(QRgb* from, QRgb* to, QRgb colour) { fillWide(from, to, colour); }

void fillWords(uint64_t* from, uint64_t* to, uint64_t value) { fillWide(from, to, value); }

std::vector<uint8_t> Picture::RGBBytes() const { return RGBBytes(Width(), Height()); }

std::vector<uint8_t> Picture::RGBBytes(int64_t width, int64_t height) const {
    std::vector<uint8_t> out;
    if (!d_ || d_->isNull()) return out;
    const int w = int(std::clamp<int64_t>(width, 0, Width())), h = int(std::clamp<int64_t>(height, 0, Height()));
    if (w == 0 || h == 0) return out;
    if (d_->pixelRatio() != 1.0) {
        out.reserve(size_t(w) * size_t(h) * 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color c = Pixel(x, y);
                out.insert(out.end(), {c.r, c.g, c.b});
            }
        return out;
    }
    appendRGB(*d_, w, h, out);
    return out;
}

std::string Picture::RGBText(int64_t width, int64_t height) const {
    std::string out;
    if (!d_ || d_->isNull()) return out;
    const int w = int(std::clamp<int64_t>(width, 0, Width())), h = int(std::clamp<int64_t>(height, 0, Height()));
    if (w == 0 || h == 0) return out;
    if (d_->pixelRatio() != 1.0) {
        const std::vector<uint8_t> bytes = RGBBytes(width, height);
        return std::string(bytes.begin(), bytes.end());
    }
    appendRGB(*d_, w, h, out);
    return out;
}

void Picture::SetPixel(int64_t x, int64_t y, Color c) {
    if (!d_ || x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    const double r = d_->pixelRatio();
    if (r != 1.0) {
        QImage& img = d_->img();
        const QRect covered = QRect(int(double(x) * r), int(double(y) * r), 1, 1) |
                              QRect(int(std::ceil(double(x + 1) * r)) - 1, int(std::ceil(double(y + 1) * r)) - 1, 1, 1);
        const QRgb v = qRgba(c.r, c.g, c.b, c.a);
        for (int py = covered.top(); py <= covered.bottom() && py < img.height(); ++py)
            for (int px = covered.left(); px <= covered.right() && px < img.width(); ++px) img.setPixel(px, py, v);
        return;
    }
    d_->rows(int(y), int(y) + 1).setPixel(int(x), int(y), qRgba(c.r, c.g, c.b, c.a));
}

void Picture::CoverageToMask() {
    if (!d_ || d_->isNull()) return;
    const QRgb black = qRgba(0, 0, 0, 255), white = qRgba(255, 255, 255, 255);
    auto maskOf = [&](QRgb v) { return qAlpha(v) >= 128 ? black : white; };
    forEachRowRun(*d_, 0, d_->height(), [&](int y, int end, bool pending, QRgb colour) {
        if (pending) {
            d_->fillRows(y, end, maskOf(colour));
            return;
        }
        QImage& img = d_->deviceRows(y, end);
        const int w = img.width();
        for (int r = y; r < end; ++r) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(r));
            for (int x = 0; x < w; ++x) line[x] = maskOf(line[x]);
        }
    });
}

namespace {

QImage flattened(const QImage& img) {
    QImage flat(img.size(), QImage::Format_RGB32);
    flat.setDotsPerMeterX(img.dotsPerMeterX());
    flat.setDotsPerMeterY(img.dotsPerMeterY());
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, img);
    p.end();
    return flat;
}

// The picture is encoded in memory and written as every file of the program is
// (files.h): beside the target and renamed over it, so a failed write leaves the
// old file as it was, a link of another user is not followed, and a full disk is
// reported as such.
bool writeImage(const QImage& img, const std::string& path, const std::string& fmt, int quality, int compression,
                std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return fail(buffer.errorString().toStdString());
    QImageWriter w(&buffer, QByteArray::fromStdString(fmt));
    if (quality >= 0) w.setQuality(std::min(quality, 100));
    if (compression >= 0) w.setCompression(compression);
    if (!w.write(img)) return fail(w.errorString().toStdString());
    buffer.close();
    return WriteFileAtomic(FolderItem(path), std::string_view(bytes.constData(), size_t(bytes.size())), error);
}

// The picture's pixels, read in place, with the resolution the file is to
// record. Setting the resolution on a copy that shares the picture's pixels
// would copy every one of them; a view of them has only its own settings.
QImage exportImage(const Picture& pic, QImage::Format format = QImage::Format_ARGB32) {
    const QImage& src = qimage(pic);
    QImage img(src.constBits(), src.width(), src.height(), src.bytesPerLine(), format);
    img.setDotsPerMeterX(int(pic.HorizontalResolution / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(pic.VerticalResolution / 0.0254 + 0.5));
    return img;
}

// No pixel lets anything show through.
bool opaque(const QImage& img) {
    const int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        QRgb all = 0xffffffffu;
        for (int x = 0; x < w; ++x) all &= row[x];
        if (qAlpha(all) != 255) return false;
    }
    return true;
}

// The picture drawn onto white. An opaque picture is its own flattening: its
// pixels are read as they are, with no picture made and painted for it (the
// exports draw opaque pictures, several megapixels at press resolutions).
QImage flattenedExport(const Picture& pic) {
    if (opaque(qimage(pic))) return exportImage(pic, QImage::Format_RGB32);
    return flattened(exportImage(pic));
}

}  // namespace

bool Picture::Save(const std::string& path, const std::string& format, int quality, std::string* error) const {
    if (isNull()) {
        if (error) *error = "The picture is empty.";
        return false;
    }
    std::string fmt = Lowercase(format);
    if (fmt == "jpg") fmt = "jpeg";
    if (fmt == "tif") fmt = "tiff";
    if (fmt != "png" && fmt != "jpeg" && fmt != "tiff" && fmt != "bmp") {
        if (error) *error = "Unknown picture format \"" + format + "\".";
        return false;
    }
    // JPEG and BMP carry no transparency: flatten onto white as a print would.
    const QImage img = fmt == "jpeg" || fmt == "bmp" ? flattenedExport(*this) : exportImage(*this);
    return writeImage(img, path, fmt, quality, -1, error);
}

bool Picture::SaveTIFF(const std::string& path, bool lzw, bool keepTransparency, std::string* error) const {
    if (isNull()) {
        if (error) *error = "The picture is empty.";
        return false;
    }
    const QImage img = keepTransparency ? exportImage(*this) : flattenedExport(*this);
    // Qt's TIFF writer: compression 1 is LZW, 0 none.
    return writeImage(img, path, "tiff", -1, lzw ? 1 : 0, error);
}

bool Picture::SaveTIFF(const std::string& path, bool lzw, const Picture& mask, std::string* error) const {
    if (isNull() || mask.isNull()) {
        if (error) *error = "The picture is empty.";
        return false;
    }
    if (mask.Width() != Width() || mask.Height() != Height()) {
        if (error) *error = "The mask is not the size of the picture.";
        return false;
    }
    QImage img = flattenedExport(*this).convertToFormat(QImage::Format_ARGB32);
    const QImage& m = qimage(mask);
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        const auto* mrow = reinterpret_cast<const QRgb*>(m.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Mask pixels are read as drawn onto white, so a transparent mask pixel is white.
            QRgb mp = mrow[x];
            int a = qAlpha(mp);
            int grey = (qRed(mp) * 299 + qGreen(mp) * 587 + qBlue(mp) * 114) / 1000;
            grey = (grey * a + 255 * (255 - a)) / 255;
            row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), 255 - grey);
        }
    }
    return writeImage(img, path, "tiff", -1, lzw ? 1 : 0, error);
}

std::shared_ptr<Picture> Picture::Open(const std::string& path) {
    QImageReader r(QString::fromStdString(path));
    // PNG is read by Qt itself. Left to guess, the reader first loads every
    // image-format plugin to ask whether it reads the file: a good part of the
    // program's start-up, whose pictures are PNG.
    static constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
    if (r.device() && r.device()->open(QIODevice::ReadOnly)) {
        if (r.device()->peek(8) == QByteArray(kPngSignature, 8)) {
            r.setFormat("png");
            r.setAutoDetectImageFormat(false);
        }
    }
    QImage img = r.read();
    if (img.isNull()) return nullptr;
    const int dpmX = img.dotsPerMeterX(), dpmY = img.dotsPerMeterY();
    // Set on the only copy: on a shared one, the picture's own setting copies every pixel.
    img.setDotsPerMeterX(kDotsPerMeter72);
    img.setDotsPerMeterY(kDotsPerMeter72);
    auto p = pictureFromImage(img);
    if (dpmX > 0) p->HorizontalResolution = dpmX * 0.0254;
    if (dpmY > 0) p->VerticalResolution = dpmY * 0.0254;
    return p;
}

std::shared_ptr<Picture> pictureFromImage(const QImage& image) {
    auto p = std::make_shared<Picture>(0, 0, 32);
    QImage img = image.convertToFormat(QImage::Format_ARGB32);
    img.setDotsPerMeterX(kDotsPerMeter72);
    img.setDotsPerMeterY(kDotsPerMeter72);
    p->impl()->set(img);
    return p;
}

}  // namespace fw
