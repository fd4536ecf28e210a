#include "state/Windows.h"

#include "state/Module1.h"

namespace state {

StandInWindows& Windows() {
    static StandInWindows w;
    return w;
}

void CodeWindowStandIn::OpenInfo() {
    Module1::InfoOpen = 1;
    geom.Height += 72;
    Separator2Visible = true;
}

void CodeWindowStandIn::CloseInfo() {
    Module1::InfoOpen = 0;
    geom.Height -= 72;
    Separator2Visible = false;
}

void WindowTwoStandIn::SetMeasUnits(int64_t index) {
    if (index == MeasUnits) return;
    MeasUnits = index;
    // TODO(settings palette, dimensions): the palette re-expresses every shown
    // dimension in the new units; here only the record's part of that change.
    if (Module1::DetectChange) Module1::HasSavedFile = false;
    Module1::Microns = (index == 0);
    Module1::MicronText = Module1::Microns ? "1" : "0";
}

}  // namespace state
