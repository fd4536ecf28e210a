#pragma once
// Framework only: the finished pixels of smoothed text fills, kept to be laid
// down again where the same text is drawn at the same place.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qt_access.h"

namespace fw {

// Mixes v into a hash value (boost's hash_combine step).
inline void hashMix(size_t& h, size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

// What a smoothed fill made of a box of pixels that all had one colour before
// (or, for a text, that held the pixels kept with it), by the key of the fill
// (text, face, size, colour, exact place): the same fill over the same ground
// makes the same bytes, since each pixel it blends depends on nothing but the
// outline, its place and that pixel before, so a box still all of that colour
// (holding those pixels) takes the kept pixels instead of Qt's fill. `Hash`
// hashes a Key.
template <class Key, class Hash>
class StampCache {
public:
    struct Stamp {
        QRect box;
        QRgb under = 0;            // the colour of every pixel of the box before the fill
        std::vector<QRgb> before;  // or, where the box was not of one colour, its pixels then
        std::vector<QRgb> pixels;  // the box after it, row by row
        // Not empty for a fill that reached beyond the picture's right or
        // bottom edge: the box is what of it the picture held, which a
        // picture of this size alone holds the same way.
        QSize picture;
    };

    // The stamp may stand in img: its box lies inside, and a box cut at a
    // picture's far edge is laid only in a picture of that size.
    static bool fits(const QImage& img, const Stamp& st) {
        return img.rect().contains(st.box) && (st.picture.isEmpty() || st.picture == img.size());
    }

    // The stamp kept for key, or null.
    const Stamp* find(const Key& key) const {
        const auto hit = map_.find(key);
        return hit == map_.end() ? nullptr : &hit->second;
    }

    // Lays the stamp's pixels into img when its box lies inside img and still
    // holds the pixels it had before the fill; false otherwise.
    static bool put(QImage& img, const Stamp& st) {
        if (!fits(img, st)) return false;
        if (st.before.empty() ? !allOf(img, st.box, st.under) : !holds(img, st.box, st.before)) return false;
        lay(img, st);
        return true;
    }

    // Lays the stamp's pixels into img (its box inside img) without a look at
    // what they replace: for a box known to be all of the stamp's `under`.
    static void lay(QImage& img, const Stamp& st) {
        const QRgb* from = st.pixels.data();
        uchar* const bits = img.bits();
        const qsizetype pitch = img.bytesPerLine();
        const size_t w = size_t(st.box.width());
        for (int r = st.box.top(); r <= st.box.bottom(); ++r, from += w)
            std::memcpy(reinterpret_cast<QRgb*>(bits + qsizetype(r) * pitch) + st.box.left(), from, w * sizeof(QRgb));
    }

    // A stamp for a ground of one colour (not one kept with the pixels under it).
    static bool overOneColour(const Stamp& st) { return st.before.empty(); }

    // Keeps box's pixels of img (inside it) as what the fill of key made over
    // `under`, in place of any stamp the key had.
    void keep(Key key, const QImage& img, const QRect& box, QRgb under) { keep(std::move(key), img, box, under, {}); }

    // The same for a fill cut at the edges of img: box is what of it img
    // holds; one cut at the right or bottom edge stands in pictures of img's
    // size alone (no picture has pixels left of its left edge or above its top).
    void keepCut(Key key, const QImage& img, const QRect& box, QRgb under, bool farEdge) {
        keep(std::move(key), img, box, under, {}, farEdge ? img.size() : QSize());
    }

    // The same for a box whose pixels before the fill (row by row) were not all
    // of one colour: a text laid over the lines it labels.
    void keep(Key key, const QImage& img, const QRect& box, std::vector<QRgb> before) {
        keep(std::move(key), img, box, 0, std::move(before));
    }

    // The pixels of box (inside img), row by row.
    static std::vector<QRgb> pixelsOf(const QImage& img, const QRect& box) {
        std::vector<QRgb> v;
        v.reserve(size_t(box.width()) * size_t(box.height()));
        for (int r = box.top(); r <= box.bottom(); ++r) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(r)) + box.left();
            v.insert(v.end(), line, line + box.width());
        }
        return v;
    }

    static constexpr size_t kMaxEntries = 4096, kMaxPixels = size_t(4) << 20;

private:
    // box (inside img) holds `pixels`, row by row.
    static bool holds(const QImage& img, const QRect& box, const std::vector<QRgb>& pixels) {
        const QRgb* from = pixels.data();
        for (int r = box.top(); r <= box.bottom(); ++r, from += box.width())
            if (!std::equal(from, from + box.width(), reinterpret_cast<const QRgb*>(img.constScanLine(r)) + box.left()))
                return false;
        return true;
    }

    void keep(Key key, const QImage& img, const QRect& box, QRgb under, std::vector<QRgb> before,
              QSize picture = QSize()) {
        if (const auto old = map_.find(key); old != map_.end()) {
            pixels_ -= old->second.pixels.size() + old->second.before.size();
            map_.erase(old);
        }
        const size_t area = size_t(box.width()) * size_t(box.height()) * (before.empty() ? 1 : 2);
        // A few thousand texts at most; past that (data whose text never
        // comes back at the same place) the cache starts again rather than
        // growing.
        if (map_.size() >= kMaxEntries || pixels_ + area > kMaxPixels) {
            map_.clear();
            pixels_ = 0;
        }
        Stamp st{box, under, std::move(before), pixelsOf(img, box), picture};
        pixels_ += area;
        map_.emplace(std::move(key), std::move(st));
    }

    std::unordered_map<Key, Stamp, Hash> map_;
    size_t pixels_ = 0;
};

}  // namespace fw
