// The starting design and the start of a new one.
#include "state/Design.h"

#include <utility>

namespace state {

namespace {

Design& starting() {
    static Design d;
    return d;
}

}  // namespace

const Design& startingDesign() { return starting(); }

void keepStartingDesign() { starting() = theDesign; }

void startNewDesign(bool keepColours) { startDesignFrom(starting(), keepColours); }

void startDesignFrom(const Design& base, bool keepColours) {
    Design next = base;
    // The palettes write these sections from their controls, each control's
    // handler when the control changes: they stay until the new design's
    // values are put in the controls, so that values and controls agree.
    next.shown = theDesign.shown;
    next.options = theDesign.options;
    next.size = theDesign.size;
    next.dataOptions = theDesign.dataOptions;
    next.adjust = theDesign.adjust;
    next.texts = theDesign.texts;
    if (keepColours) next.colours = theDesign.colours;
    theDesign = std::move(next);
}

}  // namespace state
