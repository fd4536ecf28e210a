#pragma once
// Timers and cooperative threads. No program code runs on a second OS thread: a
// Thread's body runs on the main thread and YieldToNextThread lets pending events
// (timers, progress, Cancel buttons) run in the middle of it.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

namespace fw {

class Timer {
public:
    enum Mode { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int mode() const { return mode_; }
    void setMode(int m);
    int64_t period() const { return period_; }  // milliseconds
    void setPeriod(int64_t ms);
    // Restarts the countdown.
    void Reset();
    bool enabled = true;

    std::function<void()> Action;

    // Fires now, as the period running out would (a single timer turns off).
    void fire();

private:
    void restart();
    struct Impl;
    std::unique_ptr<Impl> d_;
    int mode_ = ModeOff;
    int64_t period_ = 1000;
};

// Thrown inside a thread's body by YieldToNextThread after Kill; ends the body quietly.
struct ThreadEndException : std::exception {
    const char* what() const noexcept override { return "thread ended"; }
};

class Thread {
public:
    enum State { NotRunning, Running, Sleeping };
    Thread();
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    std::function<void()> Run;
    int priority = 5;
    int64_t stackSize = 0;

    // Starts the body from the event loop and returns at once.
    void Start();
    // Runs the body now, to its end (tests, and callers that want to wait).
    void runNow();
    // Asks the body to end at its next yield.
    void Kill();
    State state() const { return state_; }
    bool running() const { return state_ != NotRunning; }
    bool killRequested() const { return killed_; }
    // Yields for `ms` milliseconds, letting events run.
    void Sleep(int64_t ms);

private:
    void body();
    struct Impl;
    std::unique_ptr<Impl> d_;
    State state_ = NotRunning;
    bool killed_ = false;
    bool pending_ = false;
};

// Lets pending events run (inside a thread body or anywhere on the main thread).
// Inside a killed thread it throws ThreadEndException.
void YieldToNextThread();
// The yield of a loop of many short steps (a character of the data, a piece of
// the human-readable text): the events get their turn once a millisecond has
// passed since their last one, which keeps the program answering through a
// long pass without a turn of the event loop for each of thousands of steps
// (a turn polls the system). In between a step reads the clock. Inside a
// killed thread it throws ThreadEndException at once, like YieldToNextThread.
void YieldWhenDue();
// Held while work runs that no event may see half done (a batch record's check
// and drawing, which put the record's own check state in place of the
// windows'): the yields inside it let no event through (a killed thread's
// still ends). The events wait for the next yield outside it.
class YieldHold {
public:
    YieldHold();
    ~YieldHold();
    YieldHold(const YieldHold&) = delete;
    YieldHold& operator=(const YieldHold&) = delete;
};
// The next YieldWhenDue turns the event loop whatever the time: a pass calls it
// as it starts, so that what was queued before the pass is handled at the
// pass's first yield (where a redraw asked for meanwhile finds the pass running
// and leaves the work to it), as with a turn at every step.
void RestartYieldSlice();
// Runs pending events once (for tests and busy loops); `ms` > 0 keeps running them
// for that long.
void processEvents(int64_t ms = 0);
// The thread whose body is running, or null.
Thread* currentThread();
// True when the code runs from the program's own event loop and from nothing
// under way below it: no thread body, no yield, no message box or dialog
// waiting in a loop of its own. What the program's end from outside waits for,
// so that nothing it ends is half done.
bool atEventLoopTop();
// Runs `fn` from the event loop once the current event has finished (an object
// that ends itself from inside its own event is released this way).
void callLater(std::function<void()> fn);

}  // namespace fw
