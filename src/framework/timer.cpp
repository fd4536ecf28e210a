#include "timer.h"
#include "eventturns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "core.h"

namespace fw {

// ---------------------------------------------------------------- Timer

struct Timer::Impl {
    QTimer timer;
};

Timer::Timer() : d_(std::make_unique<Impl>()) {
    QObject::connect(&d_->timer, &QTimer::timeout, [this] { fire(); });
}

Timer::~Timer() = default;

void Timer::restart() {
    d_->timer.stop();
    if (mode_ == ModeOff || !QCoreApplication::instance()) return;
    d_->timer.setSingleShot(mode_ == ModeSingle);
    d_->timer.start(int(std::clamp<int64_t>(period_, 0, 0x7FFFFFFF)));
}

void Timer::setMode(int m) {
    m = std::clamp(m, int(ModeOff), int(ModeMultiple));
    if (m == mode_) return;
    mode_ = m;
    restart();
}

void Timer::setPeriod(int64_t ms) {
    ms = std::max<int64_t>(0, ms);
    if (ms == period_) return;
    period_ = ms;
    if (mode_ != ModeOff) restart();
}

void Timer::Reset() { restart(); }

void Timer::fire() {
    if (mode_ == ModeSingle) {
        mode_ = ModeOff;
        d_->timer.stop();
    }
    if (mode_ == ModeOff && !Action) return;
    // No exception crosses the event loop.
    if (enabled && Action) guard("Timer", "Action", [this] { Action(); });
}

// ---------------------------------------------------------------- threads

namespace {
std::vector<Thread*>& runningThreads() {
    static std::vector<Thread*> t;
    return t;
}
}  // namespace

struct Thread::Impl {
    QTimer starter;
    std::shared_ptr<bool> alive;  // cleared when the Thread object goes while its body runs
};

Thread::Thread() : d_(std::make_unique<Impl>()) {
    d_->starter.setSingleShot(true);
    QObject::connect(&d_->starter, &QTimer::timeout, [this] {
        if (pending_) body();
    });
}

Thread::~Thread() {
    if (d_->alive) *d_->alive = false;
    auto& r = runningThreads();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Thread::Start() {
    if (running() || pending_) return;
    killed_ = false;
    pending_ = true;
    if (QCoreApplication::instance())
        d_->starter.start(0);
    else
        body();
}

void Thread::runNow() {
    if (running()) return;
    d_->starter.stop();
    killed_ = false;
    pending_ = true;
    body();
}

void Thread::body() {
    pending_ = false;
    state_ = Running;
    runningThreads().push_back(this);
    auto alive = std::make_shared<bool>(true);
    d_->alive = alive;
    try {
        if (Run) Run();
    } catch (const ThreadEndException&) {
        // Killed: ends quietly.
    } catch (const std::exception& e) { reportException(&e, "Thread", "Run"); } catch (...) {
        reportException(nullptr, "Thread", "Run");
    }
    if (!*alive) return;  // the object went away inside its own body
    d_->alive = nullptr;
    auto& r = runningThreads();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    state_ = NotRunning;
}

void Thread::Kill() {
    if (pending_) {
        pending_ = false;
        d_->starter.stop();
    }
    if (running()) killed_ = true;
}

void Thread::Sleep(int64_t ms) {
    const State before = state_;
    if (state_ == Running) state_ = Sleeping;
    processEvents(ms);
    if (state_ == Sleeping) state_ = before;
    if (killed_) throw ThreadEndException();
}

Thread* currentThread() {
    auto& r = runningThreads();
    return r.empty() ? nullptr : r.back();
}

namespace {
// When the events last had their turn from a yield.
std::chrono::steady_clock::time_point& lastTurn() {
    static std::chrono::steady_clock::time_point t;
    return t;
}
}  // namespace

namespace {
int& yieldHolds() {
    static int holds = 0;
    return holds;
}
}  // namespace

YieldHold::YieldHold() { ++yieldHolds(); }
YieldHold::~YieldHold() { --yieldHolds(); }

void YieldToNextThread() {
    if (yieldHolds() > 0) {
        Thread* t = currentThread();
        if (t && t->killRequested()) throw ThreadEndException();
        return;
    }
    processEvents(0);
    lastTurn() = std::chrono::steady_clock::now();
    // A Kill that came in while events ran ends the body here.
    Thread* t = currentThread();
    if (t && t->killRequested()) throw ThreadEndException();
}

namespace {
bool& turnsAtEveryYield() {
    static bool on = false;
    return on;
}
}  // namespace

void TurnAtEveryYield(bool on) { turnsAtEveryYield() = on; }

void YieldWhenDue() {
    const auto now = std::chrono::steady_clock::now();
    if (yieldHolds() == 0 && (turnsAtEveryYield() || now - lastTurn() >= std::chrono::milliseconds(1))) {
        YieldToNextThread();
        return;
    }
    Thread* t = currentThread();
    if (t && t->killRequested()) throw ThreadEndException();
}

void RestartYieldSlice() { lastTurn() = {}; }

namespace {

int gYields = 0;  // processEvents calls under way

std::vector<TurnWatch*>& watches() {
    static std::vector<TurnWatch*> list;
    return list;
}

// The events that only paint or lay out a window: none of the program's
// handlers runs for them, so no design changes.
bool onlyPaints(const QEvent* event) {
    switch (event->type()) {
        case QEvent::Paint:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::LayoutRequest:
        case QEvent::Polish:
        case QEvent::PolishRequest:
        case QEvent::ChildAdded:
        case QEvent::ChildPolished:
        case QEvent::ChildRemoved:
        case QEvent::StyleChange:
        case QEvent::DynamicPropertyChange:
            return true;
        default:
            return false;
    }
}

// Sees every event the application delivers while a watch lives, and tells
// the watches whose turns it falls in.
class TurnFilter : public QObject {
public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (onlyPaints(event)) return false;
        for (TurnWatch* w : std::vector<TurnWatch*>(watches()))
            if (w->depth() < gYields) w->eventDelivered();
        return false;
    }
};

TurnFilter& turnFilter() {
    static TurnFilter* filter = new TurnFilter;
    return *filter;
}

// The watches of the step whose turn begins or ends at `depth`.
void lookAtTurn(int depth, bool begins) {
    for (TurnWatch* w : std::vector<TurnWatch*>(watches()))
        if (w->depth() == depth) {
            if (begins)
                w->turnBegins();
            else
                w->turnEnds();
        }
}

}  // namespace

TurnWatch::TurnWatch(std::function<void(bool eventsRan)> look) : look_(std::move(look)), depth_(gYields) {
    if (watches().empty() && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(&turnFilter());
    watches().push_back(this);
}

TurnWatch::~TurnWatch() {
    auto& list = watches();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (list.empty() && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeEventFilter(&turnFilter());
}

void TurnWatch::eventDelivered() {
    // The first event of a turn: what the step did since its last turn is its own.
    const bool first = !eventsInTurn_;
    eventsInTurn_ = true;
    look(!first);
}

void TurnWatch::turnEnds() {
    if (eventsInTurn_) look(true);
    eventsInTurn_ = false;
}

void TurnWatch::look(bool eventsRan) {
    // What it does when told is the step's own; an event it made would be no event's.
    if (looking_) return;
    looking_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{looking_};
    look_(eventsRan);
}

bool atEventLoopTop() {
    return QCoreApplication::instance() != nullptr && currentThread() == nullptr && gYields == 0 &&
           QThread::currentThread()->loopLevel() <= 1;
}

void processEvents(int64_t ms) {
    if (!QCoreApplication::instance()) return;
    // The watches of the step that turns the loop see it begin and end.
    struct Turn {
        int depth = gYields;
        Turn() {
            lookAtTurn(depth, true);
            ++gYields;
        }
        ~Turn() {
            --gYields;
            lookAtTurn(depth, false);
        }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
    } turn;
    if (ms <= 0) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(int(std::min<int64_t>(ms, 0x7FFFFFFF)), &loop, &QEventLoop::quit);
    loop.exec();
}

void callLater(std::function<void()> fn) {
    if (!QCoreApplication::instance()) return;
    QTimer::singleShot(0, QCoreApplication::instance(), [fn = std::move(fn)] { guard("fw", "callLater", fn); });
}

}  // namespace fw
