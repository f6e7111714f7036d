// SPDX-License-Identifier: MIT
#include "platform/linux/QtMainLoop.h"

#include <QAbstractEventDispatcher>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

namespace mirelo {

// A repeating timer of the loop: its action, its mode, and whether it may still fire.
class RepeatingTimer final : public QTimer {
public:
    RepeatingTimer(TimerMode mode, std::function<void()> action, QObject* parent)
        : QTimer(parent), mode_(mode), action_(std::move(action)) {}

    TimerMode mode() const { return mode_; }
    bool isValid() const { return valid_; }

    // Runs the action, unless the timer was invalidated since the firing was due.
    void fire() {
        if (!valid_) {
            return;
        }
        // A copy, so that the action may invalidate its own timer while it runs.
        const auto keep = action_;
        keep();
    }

    void invalidate() {
        valid_ = false;
        stop();
        // Deleted later, not now: the action that is running may be the one invalidating it.
        deleteLater();
    }

private:
    const TimerMode mode_;
    const std::function<void()> action_;
    bool valid_ = true; // stopped is not enough: a held timer is stopped and still valid
};

namespace {

// The loop level of the application's exec(): any loop deeper than it is a nested one.
constexpr int kApplicationLoopLevel = 1;

bool inNestedLoop() {
    return QThread::currentThread()->loopLevel() > kApplicationLoopLevel;
}

std::chrono::milliseconds toMilliseconds(Seconds duration) {
    const double ms = std::round(duration.count() * 1000.0);
    constexpr auto kLongest = static_cast<double>(std::numeric_limits<int>::max());
    if (!(ms > 0)) { // also NaN
        return std::chrono::milliseconds(0);
    }
    return std::chrono::milliseconds(static_cast<int>(std::min(ms, kLongest)));
}

// The caller's handle of a timer that the loop's context owns: the last one to go stops it.
class QtTimer final : public Timer {
public:
    explicit QtTimer(RepeatingTimer* timer) : timer_(timer) {}
    QtTimer(const QtTimer&) = delete;
    QtTimer& operator=(const QtTimer&) = delete;
    ~QtTimer() override { QtTimer::invalidate(); }

    void invalidate() override {
        if (timer_.isNull()) {
            return;
        }
        timer_->invalidate();
        timer_.clear();
    }

    bool isValid() const override { return !timer_.isNull() && timer_->isValid(); }

private:
    QPointer<RepeatingTimer> timer_; // null once invalidated or once the loop is gone
};

} // namespace

QtMainLoop::QtMainLoop() {
    // A nested loop has returned when a loop at the application's level asks for events again.
    // Every loop iteration says so by one of these two signals, whichever dispatcher runs.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &context_,
                     [this] { releaseHeldTimers(); });
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, &context_,
                     [this] { releaseHeldTimers(); });
}

QtMainLoop::~QtMainLoop() = default;

TimePoint QtMainLoop::now() const {
    return Clock::now();
}

std::shared_ptr<Timer> QtMainLoop::scheduleRepeating(Seconds interval, TimerMode mode,
                                                     std::function<void()> action) {
    auto* timer = new RepeatingTimer(mode, std::move(action), &context_);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(toMilliseconds(interval));
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer] {
        if (timer->mode() == TimerMode::Default && inNestedLoop()) {
            // Silent until the nested loop has returned, then one firing for all it missed.
            timer->stop();
            held_.emplace_back(timer);
            return;
        }
        timer->fire();
    });
    timer->start();
    return std::make_shared<QtTimer>(timer);
}

void QtMainLoop::releaseHeldTimers() {
    if (held_.empty() || inNestedLoop()) {
        return;
    }
    for (const QPointer<RepeatingTimer>& timer : std::exchange(held_, {})) {
        if (timer.isNull() || !timer->isValid()) {
            continue;
        }
        timer->start(); // the next interval counts from now
        QMetaObject::invokeMethod(
            timer, [held = timer.data()] { held->fire(); }, Qt::QueuedConnection);
    }
}

void QtMainLoop::runAfter(Seconds delay, std::function<void()> action) {
    QTimer::singleShot(toMilliseconds(delay), Qt::PreciseTimer, &context_, std::move(action));
}

void QtMainLoop::post(std::function<void()> task) {
    QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
}

} // namespace mirelo
