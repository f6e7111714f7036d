// SPDX-License-Identifier: MIT
#include "platform/linux/QtMainLoop.h"

#include "ServicesTestSupport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mirelo {
namespace {

using namespace std::chrono_literals;
using test::insideTheApplicationLoop;
using test::pumpUntil;

// A task posted while another runs is queued behind the tasks already posted, not run at once, so
// the order is first begins, first ends, second, then posted by first.
TEST(QtMainLoop, PostedTasksRunAfterTheCurrentEventInOrder) {
    QtMainLoop loop;
    std::vector<std::string> order;
    loop.post([&] {
        order.emplace_back("first begins");
        loop.post([&] { order.emplace_back("posted by first"); });
        order.emplace_back("first ends");
    });
    loop.post([&] { order.emplace_back("second"); });
    // Nothing has run yet, because post() only queues the task and the loop has not been pumped.
    EXPECT_TRUE(order.empty()) << "ran inside post()";

    // Stops the test if the four entries do not arrive while pumpUntil pumps the loop.
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<std::string>{"first begins", "first ends", "second",
                                               "posted by first"}));
}

TEST(QtMainLoop, RepeatingTimerFiresUntilItInvalidatesItself) {
    QtMainLoop loop;
    int fired = 0;
    // The action captures owner by value; reading it after invalidate() inside that action shows
    // the running closure stays alive for the rest of its call.
    auto owner = std::make_shared<std::string>("owner"); // read after the invalidation
    std::shared_ptr<Timer> timer;
    // The action reads timer by reference; the handle is assigned before the loop fires anything,
    // so it is set by the first firing.
    timer = loop.scheduleRepeating(Seconds(0.005), TimerMode::Default, [&, owner] {
        ++fired;
        if (fired == 3) {
            timer->invalidate();
            EXPECT_EQ(*owner, "owner");
        }
    });
    EXPECT_TRUE(timer->isValid());
    ASSERT_TRUE(pumpUntil([&] { return fired == 3; }));
    // The invalidation made by the action is seen through the outside handle too.
    EXPECT_FALSE(timer->isValid());

    bool later = false;
    // A 50 ms wait is ten 5 ms intervals, which leaves room for a stray fourth firing to show up.
    loop.runAfter(Seconds(0.05), [&] { later = true; });
    ASSERT_TRUE(pumpUntil([&] { return later; }));
    EXPECT_EQ(fired, 3);
}

// Timer handles are shared: the timer keeps firing while any copy lives and stops once the last is
// dropped.
TEST(QtMainLoop, ATimerRunsWhileAHandleIsHeldAndDroppingTheLastStopsIt) {
    QtMainLoop loop;
    int fired = 0;
    auto handle = loop.scheduleRepeating(Seconds(0.005), TimerMode::Common, [&] { ++fired; });
    std::shared_ptr<Timer> copy = handle;
    std::weak_ptr<Timer> weakHandle = handle;
    // One of two handles is gone, so the copy still keeps the timer firing.
    handle.reset();
    ASSERT_TRUE(pumpUntil([&] { return fired >= 2; }));

    copy.reset(); // the last handle
    // The weak handle expires with the last strong one, so the loop holds no strong handle of its
    // own.
    EXPECT_TRUE(weakHandle.expired());
    const int whenDropped = fired;
    int other = 0;
    // A second timer on the same 5 ms interval acts as a clock: its ten firings give the dropped
    // timer room to fire again if it still could.
    const auto witness =
        loop.scheduleRepeating(Seconds(0.005), TimerMode::Default, [&] { ++other; });
    ASSERT_TRUE(pumpUntil([&] { return other >= 10; }));
    EXPECT_EQ(fired, whenDropped);
}

// The action resets the only handle to its own timer while it runs, and the captured owner must
// still be readable afterwards.
TEST(QtMainLoop, AnActionMayDropItsOwnTimersLastHandle) {
    QtMainLoop loop;
    int fired = 0;
    auto owner = std::make_shared<std::string>("owner"); // read after the handle is gone
    std::shared_ptr<Timer> handle;
    handle = loop.scheduleRepeating(Seconds(0.005), TimerMode::Default, [&, owner] {
        ++fired;
        handle.reset();
        EXPECT_EQ(*owner, "owner");
    });
    int other = 0;
    const auto witness =
        loop.scheduleRepeating(Seconds(0.005), TimerMode::Default, [&] { ++other; });
    ASSERT_TRUE(pumpUntil([&] { return other >= 10; }));
    // The timer fired once, and dropping its handle inside that firing stopped it.
    EXPECT_EQ(fired, 1);
}

// Destroying the loop ends every timer it still runs, and leaves handles that outlive it usable.
TEST(QtMainLoop, TheLoopEndsTheTimersItStillRuns) {
    int fired = 0;
    std::shared_ptr<Timer> kept;
    {
        QtMainLoop loop;
        kept = loop.scheduleRepeating(Seconds(0.005), TimerMode::Common, [&] { ++fired; });
        ASSERT_TRUE(pumpUntil([&] { return fired >= 2; }));
    }
    // Any firing after this count would mean the timer survived its loop.
    const int whenLoopEnded = fired;
    // The loop's destruction marks the held timer invalid.
    EXPECT_FALSE(kept->isValid());
    kept->invalidate(); // harmless after the loop is gone

    bool settled = false;
    // The QtMainLoop is gone, so Qt's own single-shot timer gives the 50 ms wait, which is ten of
    // the old 5 ms intervals.
    QTimer::singleShot(50ms, [&] { settled = true; });
    ASSERT_TRUE(pumpUntil([&] { return settled; }));
    EXPECT_EQ(fired, whenLoopEnded);
    kept.reset(); // and so is dropping it
}

// Invalidating a timer stops it before its next interval, and a second invalidate() is allowed.
TEST(QtMainLoop, InvalidatedTimerStopsAtOnce) {
    QtMainLoop loop;
    int fired = 0;
    auto timer = loop.scheduleRepeating(Seconds(0.005), TimerMode::Default, [&] { ++fired; });
    ASSERT_TRUE(pumpUntil([&] { return fired >= 2; }));
    timer->invalidate();
    timer->invalidate();
    const int whenInvalidated = fired;

    int other = 0;
    const auto witness =
        loop.scheduleRepeating(Seconds(0.005), TimerMode::Default, [&] { ++other; });
    ASSERT_TRUE(pumpUntil([&] { return other >= 10; }));
    EXPECT_EQ(fired, whenInvalidated);
}

// A nested QEventLoop stands in for a modal dialog. Default-mode timers must not fire inside it,
// while Common-mode ones do. Once it ends, a Default timer that came due fires once soon after,
// then goes back to its interval.
TEST(QtMainLoop, ANestedLoopHoldsDefaultTimersWhileCommonOnesFireAndAHeldOneFiresOnceAfter) {
    QtMainLoop loop;
    insideTheApplicationLoop([&] {
        constexpr auto kDefaultInterval = 100ms;
        bool nested = false;
        int fired = 0;
        int firedNested = 0;
        int droppedFired = 0;
        int droppedWhenInvalidated = 0;
        int commonNested = 0;
        const auto timer =
            loop.scheduleRepeating(Seconds(kDefaultInterval), TimerMode::Default, [&] {
                ++fired;
                firedNested += nested ? 1 : 0;
            });
        // Held by the nested loop too, and invalidated before it ends: it owes nothing.
        auto dropped = loop.scheduleRepeating(Seconds(kDefaultInterval), TimerMode::Default,
                                              [&] { ++droppedFired; });
        // The timer must first show that it fires in the outer loop, or a silent nested loop would
        // prove nothing.
        ASSERT_TRUE(pumpUntil([&] { return fired >= 1; })) << "no firing in the main loop";

        // A modal dialog's loop, until the default timers have been due at least twice in it.
        QEventLoop modal;
        QElapsedTimer clock;
        // This Common-mode timer is what ends the nested loop. It counts only firings while
        // nested, and it quits once the clock reads at least 2 × 100 + 100 / 2 = 250 ms and it has
        // fired three times. By then each 100 ms Default timer was due at least twice.
        const auto common = loop.scheduleRepeating(Seconds(0.005), TimerMode::Common, [&] {
            if (!nested) {
                return;
            }
            ++commonNested;
            if (clock.elapsed() >= 2 * kDefaultInterval.count() + kDefaultInterval.count() / 2 &&
                commonNested >= 3) {
                // The dropped timer's count is recorded just before it is invalidated inside the
                // nested loop, so no catch-up firing is owed to it.
                droppedWhenInvalidated = droppedFired;
                dropped->invalidate();
                modal.quit();
            }
        });
        // The flag is set just before exec(), so only firings inside the nested loop are counted.
        nested = true;
        clock.start();
        modal.exec();
        nested = false;
        // Any Default-mode firing while nested fails here.
        EXPECT_EQ(firedNested, 0) << "a default-mode timer fired inside the nested loop";
        EXPECT_GE(commonNested, 3);

        // Once, soon after: before the timer's next interval could have passed.
        const int before = fired;
        ASSERT_TRUE(pumpUntil([&] { return fired > before; }));
        // Though due at least twice while held, the timer fires exactly once on coming back.
        EXPECT_EQ(fired, before + 1);
        // And then on its interval again; the invalidated one stays silent.
        ASSERT_TRUE(pumpUntil([&] { return fired >= before + 3; }));
        // The dropped timer stayed silent after its invalidation.
        EXPECT_EQ(droppedFired, droppedWhenInvalidated);
        EXPECT_TRUE(timer->isValid());
    });
}

// now() follows the wall clock to within 50 ms, and runAfter(0.1 s) runs no sooner than 95 ms
// after start, which allows 5 ms of timer slack.
TEST(QtMainLoop, RunAfterWaitsItsDelayAndNowIsTheWallClock) {
    QtMainLoop loop;
    const TimePoint start = loop.now();
    EXPECT_LE(std::chrono::abs(start - Clock::now()), std::chrono::milliseconds(50));
    std::optional<TimePoint> ranAt;
    loop.runAfter(Seconds(0.1), [&] { ranAt = loop.now(); });
    ASSERT_TRUE(pumpUntil([&] { return ranAt.has_value(); }));
    EXPECT_GE(*ranAt - start, std::chrono::milliseconds(95));
}

} // namespace
} // namespace mirelo
