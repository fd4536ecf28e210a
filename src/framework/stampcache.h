#pragma once
// Framework only: the finished pixels of smoothed text fills, kept to be laid
// down again where the same text is drawn at the same place.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qt_access.h"

namespace fw {

// Mixes v into a hash value (boost's hash_combine step).
inline void hashMix(size_t& h, size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

// What a smoothed fill made of a box of pixels that all had one colour before,
// by the key of the fill (text, face, size, colour, exact place): the same
// fill over the same ground makes the same bytes, so a box still all of that
// colour takes the kept pixels instead of Qt's fill. `Hash` hashes a Key.
template <class Key, class Hash>
class StampCache {
public:
    struct Stamp {
        QRect box;
        QRgb under = 0;            // the colour of every pixel of the box before the fill
        std::vector<QRgb> pixels;  // the box after it, row by row
    };

    // The stamp kept for key, or null.
    const Stamp* find(const Key& key) const {
        const auto hit = map_.find(key);
        return hit == map_.end() ? nullptr : &hit->second;
    }

    // Lays the stamp's pixels into img when its box lies inside img and is
    // still all of the colour it had before the fill; false otherwise.
    static bool put(QImage& img, const Stamp& st) {
        if (!img.rect().contains(st.box) || !allOf(img, st.box, st.under)) return false;
        const QRgb* from = st.pixels.data();
        for (int r = st.box.top(); r <= st.box.bottom(); ++r, from += st.box.width())
            std::copy(from, from + st.box.width(), reinterpret_cast<QRgb*>(img.scanLine(r)) + st.box.left());
        return true;
    }

    // Keeps box's pixels of img (inside it) as what the fill of key made over
    // `under`, in place of any stamp the key had.
    void keep(Key key, const QImage& img, const QRect& box, QRgb under) {
        if (const auto old = map_.find(key); old != map_.end()) {
            pixels_ -= old->second.pixels.size();
            map_.erase(old);
        }
        const size_t area = size_t(box.width()) * size_t(box.height());
        // A few thousand texts at most; past that (data whose text never
        // comes back at the same place) the cache starts again rather than
        // growing.
        if (map_.size() >= kMaxEntries || pixels_ + area > kMaxPixels) {
            map_.clear();
            pixels_ = 0;
        }
        Stamp st{box, under, {}};
        st.pixels.reserve(area);
        for (int r = box.top(); r <= box.bottom(); ++r) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(r)) + box.left();
            st.pixels.insert(st.pixels.end(), line, line + box.width());
        }
        pixels_ += area;
        map_.emplace(std::move(key), std::move(st));
    }

    static constexpr size_t kMaxEntries = 4096, kMaxPixels = size_t(4) << 20;

private:
    std::unordered_map<Key, Stamp, Hash> map_;
    size_t pixels_ = 0;
};

}  // namespace fw
