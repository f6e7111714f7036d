// SPDX-License-Identifier: MIT
#include "platform/sim/SimMainLoop.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <utility>

namespace mirelo {

namespace {

// Rounds to the nearest clock tick, so a very small interval can come out as zero; the callers
// clamp what comes out.
Clock::duration toClockDuration(Seconds s) {
    return std::chrono::round<Clock::duration>(s);
}

} // namespace

class SimMainLoop::SimTimer final {
public:
    SimTimer(Clock::duration interval, TimerMode mode, std::function<void()> action)
        : interval_(interval), mode_(mode),
          action_(std::make_shared<std::function<void()>>(std::move(action))) {}

    // Like a real timer, an invalidated one lets go of its action (and what the action holds).
    void invalidate() { action_.reset(); }
    // A timer counts as valid exactly while it still holds its action; invalidate() clears it.
    bool isValid() const { return action_ != nullptr; }

    Clock::duration interval_;
    TimerMode mode_;
    TimePoint nextFire_{};
    // Shared so that a firing keeps the action alive while the action invalidates its timer.
    std::shared_ptr<std::function<void()>> action_;
};

// Destroying the handle invalidates the timer, so the timer stops as soon as the caller drops its
// last pointer to the handle.
class SimMainLoop::TimerHandle final : public Timer {
public:
    explicit TimerHandle(std::shared_ptr<SimTimer> timer) : timer_(std::move(timer)) {}
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;
    ~TimerHandle() override { timer_->invalidate(); }

    void invalidate() override { timer_->invalidate(); }
    bool isValid() const override { return timer_->isValid(); }

private:
    std::shared_ptr<SimTimer> timer_;
};

SimMainLoop::SimMainLoop(TimePoint start) : start_(start), now_(start) {}

SimMainLoop::~SimMainLoop() = default;

// Each event takes the next sequence number, which later() uses to keep scheduling order among
// events due at the same time.
void SimMainLoop::schedule(TimePoint time, std::shared_ptr<SimTimer> timer,
                           std::function<void()> call) {
    events_.push_back(Event{time, nextSequence_++, std::move(timer), std::move(call)});
    std::push_heap(events_.begin(), events_.end(), later);
}

std::shared_ptr<Timer> SimMainLoop::scheduleRepeating(Seconds interval, TimerMode mode,
                                                      std::function<void()> action) {
    // Example: an interval of 0 or -1 s comes out as 0.0001 s.
    Clock::duration step = toClockDuration(interval);
    if (step <= Clock::duration::zero()) {
        // Zero would fire for ever without letting time move on.
        step = toClockDuration(Seconds{0.0001});
    }
    auto timer = std::make_shared<SimTimer>(step, mode, std::move(action));
    timer->nextFire_ = now_ + step;
    // Only weak references are kept, so this list never keeps a timer alive; pruning here stops it
    // growing with dropped timers.
    std::erase_if(timers_, [](const std::weak_ptr<SimTimer>& t) {
        const auto live = t.lock();
        return !live || !live->isValid();
    });
    timers_.push_back(timer);
    schedule(timer->nextFire_, timer, {});
    return std::make_shared<TimerHandle>(std::move(timer));
}

// pendingCalls_ counts calls until they run; a negative delay is clamped to now so time never
// moves backwards.
void SimMainLoop::runAfter(Seconds delay, std::function<void()> action) {
    ++pendingCalls_;
    schedule(now_ + std::max(toClockDuration(delay), Clock::duration::zero()), nullptr,
             std::move(action));
}

// Scheduled at now with a later sequence than anything already due now, so it runs after those
// events.
void SimMainLoop::post(std::function<void()> task) {
    ++pendingCalls_;
    schedule(now_, nullptr, std::move(task));
}

void SimMainLoop::advance(Seconds duration) {
    run(duration, false);
}

void SimMainLoop::runNestedLoop(Seconds duration) {
    run(duration, true);
}

// In builds with asserts this catches re-entry: a callback that advanced time would pop from the
// heap this loop walks. The guard clears the flag even if a callback throws.
void SimMainLoop::run(Seconds duration, bool nested) {
    assert(!running_ && "advance() called from inside a callback");
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running{running_};

    const TimePoint end = now_ + std::max(toClockDuration(duration), Clock::duration::zero());
    std::vector<std::shared_ptr<SimTimer>> held; // stopped until the nested loop ends
    // Events a callback schedules at or before end join the heap and run in this same call, in
    // time order.
    while (!events_.empty() && events_.front().time <= end) {
        std::pop_heap(events_.begin(), events_.end(), later);
        Event event = std::move(events_.back());
        events_.pop_back();
        now_ = event.time;
        if (event.timer) {
            // An invalidated timer's pending firing is simply dropped.
            const auto action = event.timer->action_;
            if (!action) {
                continue;
            }
            // A held timer is not rescheduled, so it gets no more firings while the nested loop
            // runs.
            if (nested && event.timer->mode_ == TimerMode::Default) {
                held.push_back(event.timer);
                continue;
            }
            // The next firing is booked before this one runs; invalidating from inside the
            // action drops it again.
            event.timer->nextFire_ = event.time + event.timer->interval_;
            schedule(event.timer->nextFire_, event.timer, {});
            (*action)();
        } else {
            --pendingCalls_;
            event.call();
        }
    }
    // Time ends at end even if the last event was earlier: advance(1 s) with one event at 0.3 s
    // still leaves now() one second on.
    now_ = end;
    // Each held timer still valid gets one catch-up firing posted at end and its next regular
    // firing one interval after; a 1 s timer held through a 3 s nested loop fires on the next
    // runPending(), then at end + 1 s.
    for (const auto& timer : held) {
        if (!timer->isValid()) {
            continue; // invalidated while held
        }
        timer->nextFire_ = end + timer->interval_;
        schedule(timer->nextFire_, timer, {});
        ++pendingCalls_;
        schedule(end, nullptr, [timer] {
            // A copy: the action may invalidate its own timer while it runs.
            if (const auto action = timer->action_) {
                (*action)();
            }
        });
    }
}

// Skips timers already destroyed or invalidated; the order follows timers_, which is scheduling
// order.
std::vector<SimMainLoop::TimerInfo> SimMainLoop::liveTimers() const {
    std::vector<TimerInfo> result;
    for (const auto& weak : timers_) {
        if (const auto timer = weak.lock(); timer && timer->isValid()) {
            result.push_back(TimerInfo{Seconds{timer->interval_}, timer->mode_, timer->nextFire_});
        }
    }
    return result;
}

// Intervals are compared after rounding to clock ticks, so a Seconds value that differs by
// floating-point error still matches.
std::size_t SimMainLoop::liveTimerCount(Seconds interval, TimerMode mode) const {
    const auto timers = liveTimers();
    return static_cast<std::size_t>(std::count_if(timers.begin(), timers.end(), [&](const auto& t) {
        return toClockDuration(t.interval) == toClockDuration(interval) && t.mode == mode;
    }));
}

} // namespace mirelo
