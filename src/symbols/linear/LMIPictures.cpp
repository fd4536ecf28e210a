// The bitmap forms of the marks printed beside a symbol: the light-margin
// indicator chevron and the "H" height gauge, in the design's colours.

#include <cmath>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/LMIPictures.h"

namespace BarPatternModule {

namespace {
constexpr double kP = 72.0 / 25.4 * 2.0;  // drawing units per millimetre
// Below this size the pen would be 0 pixels wide and the halved picture could
// have no width: such a request gets the smallest chevron that still shows.
constexpr int64_t kSmallestLMI = 10;
}  // namespace

std::shared_ptr<fw::Picture> myLMImaker(int64_t size, const std::string& side, fw::Color bar, fw::Color background) {
    return fw::guard(
        "BarPatternModule", "myLMIMaker",
        [&] {
        if (size < kSmallestLMI) size = kSmallestLMI;
        const bool left = fw::eq(side, "Left");
        const int64_t w = static_cast<int64_t>(std::trunc(0.7 * double(size)));
        const int64_t p = size / 10;

        // Drawn at full size first, then halved, so the arms keep their shape.
        auto a = fw::Picture::create(w, size, 32);
        auto& ga = a->graphics();
        ga.ForeColor = background;
        ga.FillRect(0, 0, double(a->Width()), double(a->Height()));
        ga.ForeColor = bar;
        ga.PenWidth = double(p);
        ga.PenHeight = double(p);
        const double hgt = double(a->Height());
        const double mid = hgt / 2;
        if (left) {
            ga.DrawLine(double(w - p), double(p), double(p), mid);
            ga.DrawLine(double(p), mid, double(w - p), hgt - double(p));
        } else {
            ga.DrawLine(double(p), double(p), double(w - p), mid);
            ga.DrawLine(double(w - p), mid, double(p), hgt - double(p));
        }

        auto b = fw::Picture::create(w / 2, size / 2, 32);
        auto& gb = b->graphics();
        gb.ForeColor = background;
        gb.FillRect(0, 0, double(b->Width()), double(b->Height()));
        gb.DrawPicture(*a, 0, 0, double(b->Width()), double(b->Height()), left ? double(p) : 0.0, double(p),
                       double(a->Width()), double(a->Height()));
        return b;
        },
        std::shared_ptr<fw::Picture>{});
}

std::shared_ptr<fw::Picture> myHGauge(int64_t n, fw::Color bar, fw::Color background) {
    return fw::guard(
        "BarPatternModule", "myHGauge",
        [&] {
        if (n < 0) n = 0;  // a negative gap would fold the uprights over each other
        const double u = 0.8 * kP;
        const double gap = double(n) * 0.1 * kP;
        const double wg = std::trunc(u + gap + u);
        const double hg = std::trunc(7 * kP);
        const double top = 3 * kP;
        auto gauge = fw::Picture::create(int64_t(wg), int64_t(hg), 32);
        auto& g = gauge->graphics();
        g.ForeColor = background;
        g.FillRect(0, 0, double(gauge->Width()), double(gauge->Height()));
        g.ForeColor = bar;
        g.FillRect(0, 0, u, hg);
        g.FillRect(u + gap, 0, u, hg);
        // The crossbar stops one pixel short of the right edge.
        g.FillRect(0, top, wg - 1, top / 3);
        return gauge;
    }, std::shared_ptr<fw::Picture>{});
}

}  // namespace BarPatternModule
