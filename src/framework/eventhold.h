#pragma once
// Holding back the controls' events.

namespace fw {

// Holds back every control's events while it lives: code that puts a whole
// set of values into the controls at once (a new design shown in the palettes)
// sets them as they are, without the handlers writing or changing anything.
// The views still follow the controls.
class EventHold {
public:
    EventHold();
    ~EventHold();
    EventHold(const EventHold&) = delete;
    EventHold& operator=(const EventHold&) = delete;
    static bool held();
};

}  // namespace fw
