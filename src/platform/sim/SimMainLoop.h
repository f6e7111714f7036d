// SPDX-License-Identifier: MIT
#pragma once

#include "platform/MainLoop.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace mirelo {

// The main loop in virtual time. Nothing runs until a test calls advance() or runPending();
// then every due timer firing, delayed call and posted task runs in time order, events due at
// the same instant in the order they were scheduled. Single-threaded, like the loop it stands
// for. A timer stops when its last handle is dropped, as on the real loop. A drag or a modal
// alert, which run an event loop of their own on the real loop, is told with runNestedLoop().
class SimMainLoop final : public MainLoop {
public:
    // 2026-01-01 12:00:00 UTC: a realistic wall time, far from the clock's epoch.
    static constexpr TimePoint kDefaultStart =
        std::chrono::sys_days{std::chrono::year{2026} / std::chrono::January / 1} +
        std::chrono::hours{12};

    explicit SimMainLoop(TimePoint start = kDefaultStart);
    SimMainLoop(const SimMainLoop&) = delete;
    SimMainLoop& operator=(const SimMainLoop&) = delete;
    ~SimMainLoop() override;

    TimePoint now() const override { return now_; }
    // A non-positive interval fires every 0.1 ms, as a real run loop would clamp it.
    std::shared_ptr<Timer> scheduleRepeating(Seconds interval, TimerMode mode,
                                             std::function<void()> action) override;
    // A negative delay counts as none.
    void runAfter(Seconds delay, std::function<void()> action) override;
    // Runs at the current virtual time, after the running callback and after whatever was
    // already scheduled for this instant.
    void post(std::function<void()> task) override;

    // Runs everything due up to now() + duration, setting now() to each event's time as it runs,
    // and ends with now() = the old now() + duration. Not to be called from a callback.
    void advance(Seconds duration);
    // Runs what is due now (posted tasks, zero delays) without moving time.
    void runPending() { advance(Seconds{0}); }
    // As advance(), while a nested loop (a modal alert, a drag) runs for `duration`: default-mode
    // timers that fall due are held. When it ends, each held one that is still valid fires once,
    // as a task posted then (runPending() runs it), and from there on its interval again.
    void runNestedLoop(Seconds duration);

    TimePoint startTime() const { return start_; }
    // Virtual time since construction.
    Seconds elapsed() const { return now_ - start_; }

    struct TimerInfo {
        Seconds interval;
        TimerMode mode;
        TimePoint nextFire;
    };
    // The repeating timers not yet invalidated, in the order they were scheduled.
    std::vector<TimerInfo> liveTimers() const;
    std::size_t liveTimerCount() const { return liveTimers().size(); }
    std::size_t liveTimerCount(Seconds interval, TimerMode mode) const;
    // Delayed calls and posted tasks that have not run yet.
    std::size_t pendingCallCount() const { return pendingCalls_; }

private:
    class SimTimer;    // the loop's side of a timer, held by the events of its firings
    class TimerHandle; // the caller's side: the timer runs while one is held
    struct Event {
        TimePoint time;
        std::uint64_t sequence;
        std::shared_ptr<SimTimer> timer; // set for a timer firing
        std::function<void()> call;      // set for a delayed call or posted task
    };
    // Heap order: the earliest event, and among equal times the first scheduled, on top.
    static bool later(const Event& a, const Event& b) {
        return a.time != b.time ? a.time > b.time : a.sequence > b.sequence;
    }

    void schedule(TimePoint time, std::shared_ptr<SimTimer> timer, std::function<void()> call);
    void run(Seconds duration, bool nested);

    TimePoint start_;
    TimePoint now_;
    std::uint64_t nextSequence_ = 0;
    std::size_t pendingCalls_ = 0;
    bool running_ = false;
    std::vector<Event> events_;                   // a heap ordered by later()
    std::vector<std::weak_ptr<SimTimer>> timers_; // for liveTimers(); pruned as they go
};

} // namespace mirelo
