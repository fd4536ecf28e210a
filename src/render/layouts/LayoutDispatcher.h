#pragma once
// BarPatternModule, the layout dispatcher: the layout of the current symbol by
// its family, the common last step of every layout, the bearer-bar step on the
// current symbol and the nominal-height run.

#include <cstdint>

#include "symbols/linear/BarPatternModule.h"

namespace Drawing {
struct Pass;
struct PassStart;
}  // namespace Drawing

namespace BarPatternModule {

// The bearer-bar step on the layout of the pass, with the inputs of the
// current symbol (Module1, the design's options, the pass's half).
void myBearerCalc(Drawing::Pass& pass);
BearerInputs myBearerInputs(Drawing::Pass& pass);
// The bearer rooms of the main symbol: in the add-on pass those of the main
// code the add-on is drawn beside, which that pass does not lay out.
BearerRooms myMainBearerRooms(Drawing::Pass& pass);

// The nominal-height run: lays the current symbol out at the magnification (%)
// and bar height (mm) with nominal X, quiet zones and no bearer bars, and gives
// its bars' and whole height (points) and the room beyond the bars
// (minHeightFactor, millimetres at 100 %). It lays out into a pass of its own,
// made from the pass `from` (its data and characters, the main half): neither
// that pass nor the symbol drawn last is touched, nor the design: it measures
// at the design's magnification and its own bar height. It runs inside a pass (from the pass
// itself) and from the verification and the height controls between passes
// (from the design, myDesignPass). It counts as a pass under way: a queued
// redraw waits for it to end.
NominalHeight myHeightFactor(const Drawing::Pass& from, double height);

// The design handed (the one as it stands), to measure from between passes:
// the main half with what the next pass would be handed, the design's data (a
// batch record's up to the code's length) and its family's characters. Never the pass drawn
// last: that may be another design's (the document open before, the code type
// before a change), and a height measured from it depended on what was drawn
// before.
Drawing::Pass myDesignPass(const Drawing::PassStart& start);

// The room the symbol of the current design needs beyond its bars (millimetres
// at 100 %), measured from the design itself: the nominal-height run at the
// design's magnification and its code type's recommended bar height at that
// magnification (what the height controls measure when the height is set). A
// pass that turns an overall height into a bar height takes it first, so a
// design drawn after another code type's load, a reopen or a restart gets the
// bars it got when it was made.
double myDesignHeightRoom(const Drawing::Pass& from);

// The layout of the current symbol by its family (a row of the family table); the
// whole width in drawing units, truncated. 0 for a number no family has, for a family whose
// layout is not in the program, or after a failure. The layout lays out the
// data of the pass it is handed (a Code 128 layout puts FNC1 in front of it).
int64_t myWidthCalc(Drawing::Pass& pass, int64_t family, int64_t subType);
// The common last step of every layout: light margins, text sizing, whole width.
int64_t myWidthFinish(Drawing::Pass& pass);

}  // namespace BarPatternModule
