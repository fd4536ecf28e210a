#pragma once
// What the turns of the event loop inside a long step do (timer.h: YieldWhenDue).

namespace fw {

// Every YieldWhenDue turns the event loop, whatever the time, while on: what a
// very slow machine does, for the tests of what events do in the middle of a
// long step.
void TurnAtEveryYield(bool on);

}  // namespace fw
