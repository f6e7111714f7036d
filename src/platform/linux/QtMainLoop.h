// SPDX-License-Identifier: MIT
#pragma once

#include "platform/MainLoop.h"

#include <QObject>
#include <QPointer>

#include <vector>

namespace mirelo {

class RepeatingTimer;

// The main loop on Qt's event loop, which also runs GLib's main context: GDBus and AT-SPI
// callbacks arrive on this thread too. Make it on the main thread, after the application object.
//
// Qt has no run-loop modes; this loop draws the line the modes stand for. The application's own
// event loop (its exec()) is the main loop; an event loop run inside it is a nested one: a modal
// dialog's exec(), a drag's. While a nested loop runs, default-mode timers are held: each one
// that falls due then fires once soon after the nested loop has returned, and from there on its
// interval again. Common-mode timers, delayed calls and posted tasks run in nested loops too.
// Nested loops are told by the thread's loop level, so every one counts, whoever runs it.
// Timers are precise (millisecond resolution).
class QtMainLoop final : public MainLoop {
public:
    QtMainLoop();
    ~QtMainLoop() override;
    QtMainLoop(const QtMainLoop&) = delete;
    QtMainLoop& operator=(const QtMainLoop&) = delete;

    TimePoint now() const override;
    std::shared_ptr<Timer> scheduleRepeating(Seconds interval, TimerMode mode,
                                             std::function<void()> action) override;
    void runAfter(Seconds delay, std::function<void()> action) override;
    void post(std::function<void()> task) override;

private:
    // Once no nested loop runs any more: restarts the held timers and fires each once.
    void releaseHeldTimers();

    // Parent of every timer and receiver of every delayed call: the loop keeps them until they
    // are invalidated (or their last handle is dropped) or have run, and drops whatever is left
    // when it goes.
    QObject context_;
    // Default-mode timers that fell due in a nested loop, stopped until it has returned.
    std::vector<QPointer<RepeatingTimer>> held_;
};

} // namespace mirelo
