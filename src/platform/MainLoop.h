// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace mirelo {

using Clock = std::chrono::system_clock;
using TimePoint = Clock::time_point;
using Seconds = std::chrono::duration<double>;

// Which run-loop modes a repeating timer fires in. Common timers also fire while the loop is
// busy with a drag, a resize or a modal alert; default ones wait until it is idle again, and one
// that fell due meanwhile fires once then. Run-loop modes are another desktop's vocabulary, which
// the core keeps (design.md, "Timer modes").
enum class TimerMode { Default, Common };

// A repeating timer, owned through its handle: it runs until it is invalidated or until the last
// handle to it is dropped, whichever comes first. Whoever wants it to run keeps a handle; an
// action that needs its own timer, or its owner, holds them weakly (a strong handle in the action
// would keep the timer alive through itself). A weak handle that can no longer be locked belongs
// to a timer that has stopped for good.
class Timer {
public:
    // Dropping the last handle invalidates the timer.
    virtual ~Timer() = default;
    // Stops the timer: no firing after this returns. Harmless when already invalidated.
    virtual void invalidate() = 0;
    virtual bool isValid() const = 0;
};

// The program's one main thread: its clock, timers, delayed calls and posted tasks. Everything
// here is called on the main thread and runs its actions there.
class MainLoop {
public:
    virtual ~MainLoop() = default;
    // The current wall-clock time.
    virtual TimePoint now() const = 0;
    // Runs `action` every `interval`, the first time one interval from now, until the timer is
    // invalidated or its last handle dropped.
    virtual std::shared_ptr<Timer> scheduleRepeating(Seconds interval, TimerMode mode,
                                                     std::function<void()> action) = 0;
    // Runs `action` once, `delay` from now.
    virtual void runAfter(Seconds delay, std::function<void()> action) = 0;
    // Runs `task` soon, after the current event (and the callback that posted it) has returned.
    virtual void post(std::function<void()> task) = 0;
};

} // namespace mirelo
