// SPDX-License-Identifier: MIT
#pragma once

#include "platform/MainLoop.h"

#include <QObject>

namespace mirelo {

// The main loop on Qt's event loop, which also runs GLib's main context: GDBus and AT-SPI
// callbacks arrive on this thread too. Make it on the main thread, after the application object.
//
// Qt has no run-loop modes: every timer, TimerMode::Default ones included, also fires while a
// modal dialog or a drag runs its own event loop. Timers are precise (millisecond resolution).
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
    // Parent of every timer and receiver of every delayed call: the loop keeps them until they
    // are invalidated (or their last handle is dropped) or have run, and drops whatever is left
    // when it goes.
    QObject context_;
};

} // namespace mirelo
