// The error-line drawing that every check of the pass shares.

#include <utility>

#include "framework/color.h"
#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "verify/Steps.h"
#include "verify/Verify.h"

namespace verify {

namespace {
void fillWhite(fw::Graphics& g, double width, double height) {
    g.ForeColor = fw::colors::White;
    g.FillRect(0, 0, width, height);
    g.ForeColor = fw::colors::Black;
    theStandingLines.clear();
}
}  // namespace

void wipePicture(fw::Graphics& g, const Inputs& in) {
    int64_t w = g.Width(), h = g.Height();
    if (in.displayWidth >= 0 && in.displayHeight >= 0) {
        w = in.displayWidth;
        h = in.displayHeight;
    }
    fillWhite(g, double(w), double(h));
}

void wipeWholePicture(fw::Graphics& g) { fillWhite(g, double(g.Width()), double(g.Height())); }

// Messages are read on screen at their own size: they are drawn smoothed, or
// the one-pixel stems of a small face fall between pixels and letters go
// missing. The bars elsewhere stay unsmoothed.
namespace {
void drawSmoothed(fw::Graphics& g, const std::string& text, double x, double y) {
    const bool was = std::exchange(g.AntiAlias, true);
    g.DrawString(text, x, y);
    g.AntiAlias = was;
}
}  // namespace

void drawErrorLine(fw::Graphics& g, const std::string& text) {
    g.TextSize = 10;
    const ErrorLine line{text, 10, 20.0 + 20.0 * double(Module1::MyBadCharCount), 10};
    drawSmoothed(g, text, line.x, line.y);
    theDrawnLines.push_back(line);
    theStandingLines.push_back(line);
    ++Module1::MyBadCharCount;
}

void drawMessageAlone(fw::Graphics& g, const Inputs& in, const std::string& text) {
    wipePicture(g, in);
    const ErrorLine line{text, 10, 20, g.TextSize};
    drawSmoothed(g, text, line.x, line.y);
    theDrawnLines.push_back(line);
    theStandingLines.push_back(line);
}

}  // namespace verify
