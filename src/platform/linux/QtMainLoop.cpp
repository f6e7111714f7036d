// SPDX-License-Identifier: MIT
#include "platform/linux/QtMainLoop.h"

#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <limits>

namespace mirelo {
namespace {

std::chrono::milliseconds toMilliseconds(Seconds duration) {
    const double ms = std::round(duration.count() * 1000.0);
    constexpr auto kLongest = static_cast<double>(std::numeric_limits<int>::max());
    if (!(ms > 0)) { // also NaN
        return std::chrono::milliseconds(0);
    }
    return std::chrono::milliseconds(static_cast<int>(std::min(ms, kLongest)));
}

// The caller's handle of a QTimer that the loop's context owns: the last one to go stops it.
class QtTimer final : public Timer {
public:
    explicit QtTimer(QTimer* timer) : timer_(timer) {}
    QtTimer(const QtTimer&) = delete;
    QtTimer& operator=(const QtTimer&) = delete;
    ~QtTimer() override { QtTimer::invalidate(); }

    void invalidate() override {
        if (timer_.isNull()) {
            return;
        }
        timer_->stop();
        // Deleted later, not now: the action that is running may be the one invalidating it.
        timer_->deleteLater();
        timer_.clear();
    }

    bool isValid() const override { return !timer_.isNull() && timer_->isActive(); }

private:
    QPointer<QTimer> timer_; // null once invalidated or once the loop is gone
};

} // namespace

QtMainLoop::QtMainLoop() = default;
QtMainLoop::~QtMainLoop() = default;

TimePoint QtMainLoop::now() const {
    return Clock::now();
}

std::shared_ptr<Timer> QtMainLoop::scheduleRepeating(Seconds interval, TimerMode /*mode*/,
                                                     std::function<void()> action) {
    auto* timer = new QTimer(&context_);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(toMilliseconds(interval));
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        // A copy, so that the action may invalidate its own timer while it runs.
        const auto keep = action;
        if (timer->isActive()) {
            keep();
        }
    });
    timer->start();
    return std::make_shared<QtTimer>(timer);
}

void QtMainLoop::runAfter(Seconds delay, std::function<void()> action) {
    QTimer::singleShot(toMilliseconds(delay), Qt::PreciseTimer, &context_, std::move(action));
}

void QtMainLoop::post(std::function<void()> task) {
    QMetaObject::invokeMethod(&context_, std::move(task), Qt::QueuedConnection);
}

} // namespace mirelo
