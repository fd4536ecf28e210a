// The starting design and the start of a new one.
#include "state/Design.h"
#include "state/WindowHooks.h"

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
    if (keepColours) next.colours = theDesign.colours;
    theDesign = std::move(next);
    // The controls show the new design before anything sets them again: a
    // control writes its value into the design only when it changes, so one
    // still showing the design before would keep this design's value out.
    if (WindowHooks::table.showDesign != nullptr) WindowHooks::table.showDesign();
}

}  // namespace state
