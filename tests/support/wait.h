#pragma once
// Waiting for a condition in a test, never for a fixed time: the event loop
// runs until the condition holds. The deadline only ends a hang, so it is
// generous (tests run on busy machines, two suites at once).
#include <chrono>
#include <functional>

#include "framework/timer.h"

namespace vrxtest {

constexpr double kGenerousSeconds = 120;

inline bool waitUntil(const std::function<bool()>& done, double seconds = kGenerousSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return done();
        fw::processEvents(10);
    }
    return true;
}

}  // namespace vrxtest
