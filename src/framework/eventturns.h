#pragma once
// What the turns of the event loop inside a long step do (timer.h: YieldWhenDue).

namespace fw {

// Work that keeps values of its own while the events it lets through run (a
// drawing pass keeps the design it began with): each turn of the event loop
// calls `enter` before the events run, which hands them the live values, and
// `leave` once they have run, which takes the work's own back. The guard
// installed last is the one a turn runs inside; while the events run there is
// none, so that work they start keeps values of its own in its turn.
class EventTurnGuard {
public:
    virtual ~EventTurnGuard() = default;
    virtual void enter() = 0;
    virtual void leave() = 0;
};
// Installs `guard` (null: none) for the turns from now on; returns the one it replaces.
EventTurnGuard* setEventTurnGuard(EventTurnGuard* guard);
// The guard the next turn runs inside, or null.
EventTurnGuard* eventTurnGuard();

// Every YieldWhenDue turns the event loop, whatever the time, while on: what a
// very slow machine does, for the tests of what events do in the middle of a
// long step.
void TurnAtEveryYield(bool on);

}  // namespace fw
