// Timers and cooperative threads: a thread's body runs on the main thread and its
// yields let timers and other events run.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "framework/eventturns.h"
#include "framework/timer.h"
#include "support/wait.h"

namespace {

TEST(Timer, FiredByHandFollowsItsMode) {
    fw::Timer t;
    int fired = 0;
    t.Action = [&] { ++fired; };
    t.setMode(fw::Timer::ModeMultiple);
    t.fire();
    t.fire();
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(t.mode(), fw::Timer::ModeMultiple);
    t.setMode(fw::Timer::ModeSingle);
    t.fire();
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(t.mode(), fw::Timer::ModeOff) << "a single timer turns itself off";
}

TEST(Timer, RunsFromTheEventLoop) {
    fw::Timer t;
    int fired = 0;
    t.Action = [&] { ++fired; };
    t.setPeriod(10);
    t.setMode(fw::Timer::ModeMultiple);
    EXPECT_TRUE(vrxtest::waitUntil([&] { return fired >= 3; }));
    t.setMode(fw::Timer::ModeOff);
    const int stopped = fired;
    fw::processEvents(50);
    EXPECT_EQ(fired, stopped);

    t.setMode(fw::Timer::ModeSingle);
    fw::processEvents(80);
    EXPECT_EQ(fired, stopped + 1);
    EXPECT_EQ(t.mode(), fw::Timer::ModeOff);
}

TEST(Timer, AnExceptionInActionDoesNotEscape) {
    fw::Timer t;
    t.Action = [] { throw std::runtime_error("boom"); };
    t.setMode(fw::Timer::ModeMultiple);
    EXPECT_NO_THROW(t.fire());
}

TEST(Thread, StartReturnsAtOnceAndTheBodyRunsOnTheMainThread) {
    fw::Thread th;
    const auto main = std::this_thread::get_id();
    std::vector<std::string> log;
    th.Run = [&] {
        EXPECT_EQ(std::this_thread::get_id(), main);
        EXPECT_EQ(fw::currentThread(), &th);
        log.push_back("body");
    };
    th.Start();
    log.push_back("after Start");
    EXPECT_TRUE(th.running() || log.size() == 1);
    fw::processEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"after Start", "body"}));
    EXPECT_FALSE(th.running());
    EXPECT_EQ(fw::currentThread(), nullptr);
}

TEST(Thread, YieldLetsTimersRunInsideTheBody) {
    fw::Timer progress;
    int ticks = 0;
    progress.Action = [&] { ++ticks; };
    progress.setPeriod(5);
    progress.setMode(fw::Timer::ModeMultiple);

    fw::Thread th;
    int records = 0;
    bool cancel = false;
    fw::Timer canceller;
    canceller.Action = [&] { cancel = true; };
    canceller.setPeriod(60);
    canceller.setMode(fw::Timer::ModeSingle);
    th.Run = [&] {
        // A batch: one record per pass, yielding between, until the Cancel comes in.
        while (!cancel && records < 100000) {
            ++records;
            th.Sleep(2);
            fw::YieldToNextThread();
        }
    };
    th.runNow();
    EXPECT_TRUE(cancel) << "the cancel timer ran while the body was busy";
    EXPECT_GT(ticks, 0);
    EXPECT_LT(records, 100000);
}

TEST(Thread, KillEndsTheBodyAtItsNextYield) {
    // Either yield: the one of every step, and the one of a long pass's loop.
    for (void (*yield)() : {&fw::YieldToNextThread, &fw::YieldWhenDue}) {
        fw::Thread th;
        int passes = 0;
        th.Run = [&] {
            for (;;) {
                ++passes;
                if (passes == 3) th.Kill();
                yield();
            }
        };
        th.runNow();
        EXPECT_EQ(passes, 3);
        EXPECT_FALSE(th.running());
    }
    // Killed before it started: the body never runs.
    fw::Thread th;
    int passes = 0;
    th.Run = [&] { ++passes; };
    th.Start();
    th.Kill();
    fw::processEvents(20);
    EXPECT_EQ(passes, 0);
}

// The yield of a long pass's loop (a character, a piece of text) turns the
// event loop once its slice is over, not at every step: an event still comes
// in within a few milliseconds (a kill still ends the body at once: above),
// and a step in between costs next to nothing.
TEST(Thread, AYieldWhenDueLetsEventsInWithinItsSlice) {
    using clock = std::chrono::steady_clock;
    fw::Timer ticker;
    int ticks = 0;
    ticker.Action = [&] { ++ticks; };
    ticker.setPeriod(0);
    ticker.setMode(fw::Timer::ModeMultiple);
    // The loop runs until the events have had a few turns: a busy machine may
    // hold it for most of any fixed time. The deadline only ends a loop that
    // never lets them in.
    const auto start = clock::now();
    int64_t steps = 0;
    while (ticks < 5 && clock::now() - start < std::chrono::minutes(2)) {
        fw::YieldWhenDue();
        ++steps;
    }
    ticker.setMode(fw::Timer::ModeOff);
    EXPECT_GE(ticks, 5) << "the events had their turn during the loop";
    EXPECT_LT(ticks, steps / 4) << "the event loop turned at (nearly) every step";
}

}  // namespace

// A watch of a long step's turns of the event loop tells what the step did
// between its turns (false) from what each event of a turn did (true), one
// event at a time, those an event's own turn runs too. A turn that delivers no
// event, or only events that paint, tells it nothing: what the step did
// before it is told at the next turn an event runs in.
TEST(TurnWatch, TellsEachEventOfAStepsTurnsFromTheStep) {
    int value = 0, seen = 0, looks = 0;
    std::vector<std::pair<int, bool>> changes;  // what changed since the last look, and whether events did it
    fw::TurnWatch watch([&](bool eventsRan) {
        ++looks;
        if (value != seen) changes.push_back({value - seen, eventsRan});
        seen = value;
    });
    value += 1;  // the step's own
    fw::callLater([&] { value += 10; });
    fw::callLater([&] {
        value += 100;
        fw::callLater([&] { value += 1000; });
        fw::processEvents();  // a turn of the event's own
    });
    fw::processEvents();
    value += 2;  // the step's own again
    const int looksBefore = looks;
    fw::processEvents();
    QObject painted;
    QCoreApplication::postEvent(&painted, new QEvent(QEvent::UpdateRequest));
    fw::processEvents();
    EXPECT_EQ(looks, looksBefore) << "turns without an event of the program's cost the watch nothing";
    value += 3;
    fw::callLater([&] { value += 20; });
    fw::processEvents();
    const std::vector<std::pair<int, bool>> expected = {{1, false},   {10, true}, {100, true},
                                                        {1000, true}, {5, false}, {20, true}};
    EXPECT_EQ(changes, expected);
}
