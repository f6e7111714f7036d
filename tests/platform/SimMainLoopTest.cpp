// SPDX-License-Identifier: MIT
#include "platform/sim/SimMainLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace mirelo {
namespace {

using namespace std::chrono_literals;

// What ran, and at how many milliseconds of virtual time.
struct Ran {
    std::string what;
    long long atMs;
    // Defaulted equality lets EXPECT_EQ compare whole vectors of Ran.
    bool operator==(const Ran&) const = default;
    // Lets gtest print a readable Ran when a comparison fails.
    friend std::ostream& operator<<(std::ostream& out, const Ran& ran) {
        return out << ran.what << " at " << ran.atMs << " ms";
    }
};

class SimMainLoopTest : public ::testing::Test {
protected:
    // The callback records its name with virtual elapsed time rounded to whole milliseconds. It
    // captures this, so it must not outlive the fixture.
    std::function<void()> record(std::string what) {
        return [this, what = std::move(what)] {
            runs.push_back(
                Ran{what, std::chrono::round<std::chrono::milliseconds>(loop.elapsed()).count()});
        };
    }

    SimMainLoop loop;
    std::vector<Ran> runs;
};

// Same-time entries run in scheduling order. At 1000 ms: "after 1 s", then the timer, then "after
// 1 s, later". At 2000 ms "after 2 s" was queued at start, before the timer re-armed at 1000 ms,
// so it runs first. The timer's 3000 ms firing is past 2.5 s.
TEST_F(SimMainLoopTest, RunsEverythingInTimeOrderAndSameTimesInTheOrderScheduled) {
    loop.runAfter(2s, record("after 2 s"));
    loop.runAfter(1s, record("after 1 s"));
    const auto timer = loop.scheduleRepeating(1s, TimerMode::Default, record("timer"));
    loop.post(record("posted"));
    loop.runAfter(1s, record("after 1 s, later"));

    loop.advance(2.5s);
    EXPECT_EQ(runs, (std::vector<Ran>{{"posted", 0},
                                      {"after 1 s", 1000},
                                      {"timer", 1000},
                                      {"after 1 s, later", 1000},
                                      {"after 2 s", 2000},
                                      {"timer", 2000}}));
    // Time ends exactly at the requested 2.5 s even though nothing was due then.
    EXPECT_EQ(loop.now(), loop.startTime() + 2500ms);
    // The live repeating timer is not counted among pending calls.
    EXPECT_EQ(loop.pendingCallCount(), 0U);
}

TEST_F(SimMainLoopTest, ATaskPostedFromACallbackRunsAfterItReturnsBeforeLaterEvents) {
    // Work queued from inside the callback, whether posted or at zero delay, runs after it returns
    // and within the same advance. It still runs before the event at 1.001 s.
    loop.runAfter(1s, [this] {
        record("callback")();
        loop.post(record("posted from callback"));
        loop.runAfter(0s, record("zero delay from callback"));
        record("callback returns")();
    });
    loop.runAfter(1.001s, record("next event"));

    loop.advance(1s);
    EXPECT_EQ(runs, (std::vector<Ran>{{"callback", 1000},
                                      {"callback returns", 1000},
                                      {"posted from callback", 1000},
                                      {"zero delay from callback", 1000}}));
    // One more millisecond reaches the event at 1001 ms.
    loop.advance(1ms);
    EXPECT_EQ(runs.back(), (Ran{"next event", 1001}));
}

TEST_F(SimMainLoopTest, RunPendingRunsWhatIsDueNowWithoutMovingTime) {
    loop.post(record("posted"));
    loop.runAfter(1ms, record("delayed"));
    // Runs only what is due at the current instant: the 1 ms call stays queued and time does not
    // move.
    loop.runPending();
    EXPECT_EQ(runs, (std::vector<Ran>{{"posted", 0}}));
    EXPECT_EQ(loop.now(), loop.startTime());
    EXPECT_EQ(loop.pendingCallCount(), 1U);
}

TEST_F(SimMainLoopTest, InvalidationTakesEffectAtOnce) {
    std::shared_ptr<Timer> second;
    // Both timers are due at 1 s and first was scheduled first, so it runs first. Its invalidation
    // of second takes effect even though second is of the other mode and is already due.
    // Invalidating itself stops every later firing.
    std::shared_ptr<Timer> first = loop.scheduleRepeating(1s, TimerMode::Default, [&] {
        record("first")();
        second->invalidate(); // due at this same instant, after this one
        first->invalidate();  // from inside its own action
    });
    second = loop.scheduleRepeating(1s, TimerMode::Common, record("second"));
    // liveTimerCount filters by interval and mode; with no arguments it counts all timers.
    EXPECT_EQ(loop.liveTimerCount(1s, TimerMode::Default), 1U);
    EXPECT_EQ(loop.liveTimerCount(1s, TimerMode::Common), 1U);

    loop.advance(5s);
    EXPECT_EQ(runs, (std::vector<Ran>{{"first", 1000}}));
    EXPECT_FALSE(first->isValid());
    EXPECT_EQ(loop.liveTimerCount(), 0U);
}

TEST_F(SimMainLoopTest, ATimerRunsWhileAHandleIsHeldAndDroppingTheLastStopsIt) {
    auto owner = std::make_shared<int>(0);
    std::weak_ptr<int> watched = owner;
    // The action holds the last reference to owner, so watched shows whether the action is still
    // alive.
    std::shared_ptr<Timer> handle =
        loop.scheduleRepeating(0.1s, TimerMode::Common, [owner] { ++*owner; });
    owner.reset();
    std::shared_ptr<Timer> copy = handle;
    std::weak_ptr<Timer> weakHandle = handle;
    handle.reset();
    loop.advance(1s);
    // 0.1 s over 1 s gives ten firings while only the copy is held.
    ASSERT_FALSE(watched.expired());
    EXPECT_EQ(*watched.lock(), 10);

    copy.reset(); // the last handle: the timer stops and lets go of its action
    EXPECT_TRUE(weakHandle.expired());
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(loop.liveTimerCount(), 0U);
    // Advancing after the stop checks that nothing runs on the freed action.
    loop.advance(1s);
}

TEST_F(SimMainLoopTest, AnActionMayDropItsOwnTimersLastHandle) {
    std::shared_ptr<Timer> handle;
    // The action clears its own timer's last handle while running. The loop must keep the action
    // alive until it returns, and keep holds record's callback inside it.
    handle = loop.scheduleRepeating(1s, TimerMode::Default, [&, keep = record("timer")] {
        keep();
        handle.reset();
    });
    loop.advance(5s);
    EXPECT_EQ(runs, (std::vector<Ran>{{"timer", 1000}}));
    EXPECT_EQ(loop.liveTimerCount(), 0U);
}

TEST_F(SimMainLoopTest, ANestedLoopHoldsDefaultTimersWhileCommonOnesFireAndAHeldOneFiresOnceAfter) {
    // From 0.5 s to 3.5 s the nested loop holds the two Default timers while the Common one fires
    // at 1, 2 and 3 s. At 2 s the Common action invalidates dropped, so dropped never runs.
    const auto held = loop.scheduleRepeating(1s, TimerMode::Default, record("default"));
    std::shared_ptr<Timer> dropped =
        loop.scheduleRepeating(1s, TimerMode::Default, record("dropped while held"));
    const auto common = loop.scheduleRepeating(1s, TimerMode::Common, [&] {
        record("common")();
        if (loop.elapsed() >= 2s) {
            dropped->invalidate();
        }
    });
    loop.advance(0.5s);
    loop.runNestedLoop(3s); // a modal alert from 0.5 s to 3.5 s
    EXPECT_EQ(runs, (std::vector<Ran>{{"common", 1000}, {"common", 2000}, {"common", 3000}}));
    // The held timer's missed firings are collapsed into one pending call.
    EXPECT_EQ(loop.pendingCallCount(), 1U);

    runs.clear();
    loop.runPending(); // once for the three it missed, then its interval from there
    loop.advance(1s);
    // The held timer runs once at 3500 ms and then re-arms from there, so it fires next at 4500
    // ms. The Common timer keeps its own 1 s rhythm, firing at 4000 ms.
    EXPECT_EQ(runs, (std::vector<Ran>{{"default", 3500}, {"common", 4000}, {"default", 4500}}));
    EXPECT_EQ(loop.liveTimerCount(1s, TimerMode::Default), 1U);
}

} // namespace
} // namespace mirelo
