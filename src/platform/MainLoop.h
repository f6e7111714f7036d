#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace mirelo {

using Clock = std::chrono::system_clock;
using TimePoint = Clock::time_point;
using Seconds = std::chrono::duration<double>;

// Which run-loop modes a repeating timer fires in. Common timers also fire while the loop is
// busy with a drag, a resize or a modal alert; default ones wait until it is idle again.
enum class TimerMode { Default, Common };

// A repeating timer. The main loop keeps it running until it is invalidated; dropping the handle
// does not stop it, so every action must hold its owner weakly.
class Timer {
public:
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
    // Runs `action` every `interval`, the first time one interval from now, until invalidated.
    virtual std::shared_ptr<Timer> scheduleRepeating(Seconds interval, TimerMode mode,
                                                     std::function<void()> action) = 0;
    // Runs `action` once, `delay` from now.
    virtual void runAfter(Seconds delay, std::function<void()> action) = 0;
    // Runs `task` soon, after the current event (and the callback that posted it) has returned.
    virtual void post(std::function<void()> task) = 0;
};

} // namespace mirelo
