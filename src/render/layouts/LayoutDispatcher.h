#pragma once
// BarPatternModule, the layout dispatcher: the layout of the current symbol by
// its family, the common last step of every layout, the bearer-bar step on the
// current symbol and the nominal-height run.

#include <cstdint>

#include "symbols/linear/BarPatternModule.h"

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace BarPatternModule {

// The bearer-bar step with the inputs of the current symbol (Module1, APP,
// GraphicsModule).
void myBearerCalc();
BearerInputs myBearerInputs();

// The nominal-height run: lays the current symbol out at the magnification (%)
// and bar height (mm), then leaves CodeBoxHeight and SettingsModule.minHeightFactor
// for those with nominal X, quiet zones and no bearer bars. The magnification,
// height and height mode are restored afterwards. It runs inside a pass and from
// the height controls between passes, and lays out the data of the pass drawn
// last (Drawing::thePass), which a change outside a pass takes in first.
void myHeightFactor(double mag, double height);

// The room the symbol of the current design needs beyond its bars, measured
// from the design itself: the nominal-height run at the design's magnification
// and its code type's recommended bar height at that magnification (what the
// height controls measure when the height is set). A pass that turns an overall
// height into a bar height runs it first, so a design drawn after another
// code type's load, a reopen or a restart gets the bars it got when it was made.
void myDesignHeightFactor();

// The layout of the current symbol by its family (1 to 13); the whole width in
// drawing units, truncated. 0 for a family outside 1 to 13, for a family whose
// layout is not in the program, or after a failure. The layout lays out the
// data of the pass it is handed (a Code 128 layout puts FNC1 in front of it).
int64_t myWidthCalc(Drawing::Pass& pass, int64_t family, int64_t subType);
// The common last step of every layout: light margins, text sizing, whole width.
int64_t myWidthFinish(Drawing::Pass& pass);

}  // namespace BarPatternModule
