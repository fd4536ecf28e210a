#pragma once
// What the turns of the event loop inside a long step do (timer.h: YieldWhenDue).

#include <functional>

namespace fw {

// Every YieldWhenDue turns the event loop, whatever the time, while on: what a
// very slow machine does, for the tests of what events do in the middle of a
// long step.
void TurnAtEveryYield(bool on);

// Tells the step that makes it what the events its turns of the event loop run
// do: while it lives, `look` is called before the first event a turn delivers
// (false), before each further event of that turn and as the turn ends (true).
// What changes between a call and the next call with true was changed by
// events, event by event; what the step itself does between its turns is seen
// with false. A turn that delivers no event calls nothing, nor do the events
// that only paint or lay out a window (they run none of the program's
// handlers): a drawing's turns cost the watch nothing while no key, click,
// timer or message comes. The turns of an event's own (a nested yield) are
// inside that event.
class TurnWatch {
public:
    explicit TurnWatch(std::function<void(bool eventsRan)> look);
    ~TurnWatch();
    TurnWatch(const TurnWatch&) = delete;
    TurnWatch& operator=(const TurnWatch&) = delete;

    // For the event loop's turns (timer.cpp).
    void look(bool eventsRan);
    int depth() const { return depth_; }
    // A turn of the step's begins; an event of it is delivered; the turn ends.
    void turnBegins() { eventsInTurn_ = false; }
    void eventDelivered();
    void turnEnds();

private:
    std::function<void(bool)> look_;
    int depth_ = 0;  // the turns under way as the step made it
    bool looking_ = false;
    bool eventsInTurn_ = false;  // the turn under way has delivered an event
};

}  // namespace fw
