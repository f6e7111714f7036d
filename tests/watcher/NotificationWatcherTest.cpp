// SPDX-License-Identifier: MIT
#include "watcher/NotificationWatcher.h"

#include "WatcherTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirelo::test {
namespace {

TEST_F(WatcherTest, PollsEveryIntervalFromOneIntervalAfterStartUntilStopped) {
    startWatcher();
    EXPECT_TRUE(watcher->isPolling());
    EXPECT_EQ(loop.liveTimerCount(kTick, TimerMode::Default), 1U);

    loop.advance(1.499s);
    EXPECT_EQ(ax.applicationListQueries(), 0);
    loop.advance(0.001s);
    EXPECT_EQ(ax.applicationListQueries(), 1);
    tick(3);
    EXPECT_EQ(ax.applicationListQueries(), 4);

    watcher->stop();
    EXPECT_FALSE(watcher->isPolling());
    EXPECT_EQ(loop.liveTimerCount(), 0U);
    tick(10);
    EXPECT_EQ(ax.applicationListQueries(), 4);
}

TEST_F(WatcherTest, ChecksTrustOnTheFirstTickThenOnEveryFourth) {
    startWatcher();
    std::vector<int> checksAfterTick;
    for (int i = 0; i < 13; ++i) {
        tick();
        checksAfterTick.push_back(ax.trustQueries());
    }
    // Ticks 1, 5, 9 and 13: six seconds is the first multiple of 1.5 s to reach five.
    EXPECT_EQ(checksAfterTick, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4}));
}

// The main loop with its wall clock set forward, as when the system clock is stepped.
class ShiftedClockLoop final : public MainLoop {
public:
    explicit ShiftedClockLoop(SimMainLoop& loop) : loop_(loop) {}
    TimePoint now() const override {
        return loop_.now() + std::chrono::duration_cast<Clock::duration>(shift);
    }
    std::shared_ptr<Timer> scheduleRepeating(Seconds interval, TimerMode mode,
                                             std::function<void()> action) override {
        return loop_.scheduleRepeating(interval, mode, std::move(action));
    }
    void runAfter(Seconds delay, std::function<void()> action) override {
        loop_.runAfter(delay, std::move(action));
    }
    void post(std::function<void()> task) override { loop_.post(std::move(task)); }

    std::chrono::nanoseconds shift{0};

private:
    SimMainLoop& loop_;
};

TEST_F(WatcherTest, ChecksTrustOnceFiveSecondsHavePassedExactly) {
    struct Case {
        const char* name;
        std::chrono::nanoseconds shift; // set after tick 3: tick 4 reads 4.5 s + shift past tick 1
        bool checksOnTick4;
    };
    const Case kCases[] = {{"exactly five seconds", 500ms, true},
                           {"a nanosecond short", 499'999'999ns, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimMainLoop simLoop;
        ShiftedClockLoop shifted(simLoop);
        SimAccessibility access;
        auto w = std::make_shared<NotificationWatcher>(shifted, access);
        w->start();
        simLoop.advance(kTick * 3);
        EXPECT_EQ(access.trustQueries(), 1);
        shifted.shift = c.shift;
        simLoop.advance(kTick);
        EXPECT_EQ(access.trustQueries(), c.checksOnTick4 ? 2 : 1);
    }
}

TEST_F(WatcherTest, LostTrustStopsTheWatcherBeforeReportingAndReadsNothing) {
    struct Case {
        const char* name;
        int trustedTicks; // ticks before the trust goes
        bool callbackSet;
        int lostOnTick;
    };
    const Case kCases[] = {{"gone before the first tick", 0, true, 1},
                           {"gone after the first check", 1, true, 5},
                           {"gone with nobody listening", 1, false, 5}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimMainLoop simLoop;
        SimAccessibility access;
        access.addNotificationCenter()->addWindow()->addText("Your code is 482913");
        auto w = std::make_shared<NotificationWatcher>(simLoop, access);
        int detected = 0;
        int lost = 0;
        int readsBeforeTheFailedCheck = -1;
        w->onOTPDetected = [&](const std::string&, const std::string&) { ++detected; };
        if (c.callbackSet) {
            w->onAXPermissionLost = [&] {
                ++lost;
                EXPECT_FALSE(w->isPolling());
                EXPECT_EQ(simLoop.liveTimerCount(), 0U);
                EXPECT_EQ(access.attributeReads(), readsBeforeTheFailedCheck);
            };
        }
        w->start();
        simLoop.advance(kTick * c.trustedTicks);
        access.setTrusted(false);
        // Between checks the banners are read, but every read fails without the permission.
        simLoop.advance(kTick * (c.lostOnTick - c.trustedTicks - 1));
        EXPECT_TRUE(w->isPolling());
        readsBeforeTheFailedCheck = access.attributeReads();
        const int listQueries = access.applicationListQueries();

        simLoop.advance(kTick);
        EXPECT_FALSE(w->isPolling());
        EXPECT_EQ(simLoop.liveTimerCount(), 0U);
        EXPECT_EQ(access.attributeReads(), readsBeforeTheFailedCheck);
        EXPECT_EQ(access.applicationListQueries(), listQueries);
        EXPECT_EQ(lost, c.callbackSet ? 1 : 0);

        simLoop.advance(60s);
        EXPECT_EQ(lost, c.callbackSet ? 1 : 0);
        EXPECT_EQ(access.applicationListQueries(), listQueries);
        EXPECT_EQ(detected, c.trustedTicks > 0 ? 1 : 0);
    }
}

TEST_F(WatcherTest, ReportsTheCodeWithAllTextsJoinedByBlanks) {
    show({"Messages", "Bank of Westmoor", "Your code is 482913"});
    startWatcher();
    tick();
    EXPECT_EQ(reports,
              (std::vector<Report>{{"482913", "Messages Bank of Westmoor Your code is 482913"}}));
}

TEST(NotificationWatcher, SearchesWithTheRecognizerItWasMadeWith) {
    // Each answer must be the chosen recognizer's own. The wider one finds codes in some of
    // these that the standard one leaves, so there a watcher that ignored its choice is caught
    // (while the wider one is still the standard one under another name, only the choice is).
    const std::string kTexts[] = {"Your verification code is 482913", "Bestätigungscode: 482913",
                                  "Your code: 318-402", "Your order 482913 has shipped"};
    using Recognizer = std::optional<std::string> (*)(std::string_view);
    struct Case {
        const char* name;
        std::optional<Recognition> made; // nothing: the constructor's default
        Recognition want;
        Recognizer recognizer;
    };
    const Case kCases[] = {
        {"default", std::nullopt, Recognition::Standard, extractOTP},
        {"standard", Recognition::Standard, Recognition::Standard, extractOTP},
        {"wide", Recognition::Wide, Recognition::Wide, extractOTPWide},
    };
    for (const auto& c : kCases) {
        for (const auto& text : kTexts) {
            SCOPED_TRACE(std::string(c.name) + ": " + text);
            SimMainLoop loop;
            SimAccessibility access;
            addBanner(*access.addNotificationCenter(), {text});
            auto watcher = c.made ? std::make_shared<NotificationWatcher>(loop, access, *c.made)
                                  : std::make_shared<NotificationWatcher>(loop, access);
            EXPECT_EQ(watcher->recognition(), c.want);
            std::optional<std::string> code;
            watcher->onOTPDetected = [&](const std::string& found, const std::string&) {
                code = found;
            };
            watcher->start();
            loop.advance(kTick);
            EXPECT_EQ(code, c.recognizer(text));
        }
    }
}

TEST_F(WatcherTest, SearchesABannerSetOnceWhileItsKeyIsRemembered) {
    show({"Messages", "Your code is 482913"});
    startWatcher();
    tick(4);
    EXPECT_EQ(reports.size(), 1U);

    show({});
    tick(2);
    show({"Messages", "Your code is 482913"});
    tick(2);
    EXPECT_EQ(reports.size(), 1U);
}

TEST_F(WatcherTest, BannerSetsAreTheSameWhenTheirTextsJoinedWithBarsAre) {
    struct Case {
        const char* name;
        std::vector<std::string> first;
        std::vector<std::string> second;
        std::vector<std::string> sources; // of the reports, in order
    };
    const Case kCases[] = {
        {"same words split differently",
         {"Your code", "is 482913"},
         {"Your code is", "482913"},
         {"Your code is 482913", "Your code is 482913"}},
        {"same key from different texts",
         {"Your code is 482913 | Mail"},
         {"Your code is 482913", "Mail"},
         {"Your code is 482913 | Mail"}},
        {"same texts in another order",
         {"Mail", "Your code is 482913"},
         {"Your code is 482913", "Mail"},
         {"Mail Your code is 482913", "Your code is 482913 Mail"}},
        {"a second banner arrives",
         {"Your code is 482913"},
         {"Your code is 482913", "Lunch?"},
         {"Your code is 482913", "Your code is 482913 Lunch?"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimMainLoop simLoop;
        SimAccessibility access;
        const auto centre = access.addNotificationCenter();
        auto w = std::make_shared<NotificationWatcher>(simLoop, access);
        std::vector<std::string> sources;
        w->onOTPDetected = [&](const std::string&, const std::string& source) {
            sources.push_back(source);
        };
        w->start();
        for (const auto* texts : {&c.first, &c.second}) {
            centre->set(kAXWindowsAttribute, std::vector<AXElementRef>{});
            const auto window = centre->addWindow();
            for (const auto& text : *texts) {
                window->addText(text);
            }
            simLoop.advance(kTick);
        }
        EXPECT_EQ(sources, c.sources);
    }
}

// Banner sets that each carry their own code, so every search shows up as a report.
std::vector<std::string> bannerSet(int i) {
    return {"Banner " + std::to_string(i), "Your code is " + std::to_string(700000 + i)};
}

TEST(NotificationWatcher, SearchesOnlyBannersNewToTheScreenEachOnItsOwn) {
    using Banner = std::vector<std::string>;
    const Banner bank = {"Bank", "Sign-in", "Your verification code is 482913"};
    const Banner mail = {"Mail", "Login", "Your code is 739204"};
    const Banner mailReplaced = {"Mail", "Login", "Your code is 305816"};
    const Banner chat = {"Chat", "Bob", "Running late, see you at 1757"};
    const Banner order = {"Shop", "Seu pedido 48291375 foi enviado e chega amanhã."};
    const Banner ours = {"Mirelo", "Verification code copied", "Paste it where you need it."};
    const Banner meeting = {"Calendar", "Meeting in room 4021 at 3pm"};
    const Banner lunch = {"Chat", "Lunch?"};
    // One step: the banners on screen, newest first (an empty list: the read fails), then time
    // passes.
    struct Step {
        std::vector<Banner> banners;
        Seconds wait;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> codes;
    };
    const Case kCases[] = {
        {"a chat's number beside an open sign-in banner",
         {{{bank}, 12s}, {{chat, bank}, 3s}},
         {"482913"}},
        {"a persistent code is not taken again when another banner comes",
         {{{bank}, 62s}, {{lunch, bank}, 3s}},
         {"482913"}},
        {"a replaced banner's new code, with another code banner open",
         {{{mail}, 3s}, {{bank, mail}, 3s}, {{bank, mailReplaced}, 3s}},
         {"739204", "482913", "305816"}},
        {"an order number beside an open code banner",
         {{{bank}, 3s}, {{order, bank}, 3s}},
         {"482913"}},
        {"no keyword is lent by a banner already on screen",
         {{{ours}, 3s}, {{meeting, ours}, 3s}},
         {}},
        {"a failed read does not make the banners new",
         {{{bank}, 3s}, {{}, 3s}, {{lunch, bank}, 3s}},
         {"482913"}},
        {"the same banner posted twice is two banners",
         {{{bank}, 3s}, {{bank, bank}, 3s}},
         {"482913", "482913"}},
        {"newest banner first when two arrive at once", {{{bank, mail}, 3s}}, {"482913"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimMainLoop simLoop;
        SimAccessibility access;
        const auto centre = access.addNotificationCenter();
        auto w = std::make_shared<NotificationWatcher>(simLoop, access);
        std::vector<std::string> codes;
        w->onOTPDetected = [&](const std::string& code, const std::string&) {
            codes.push_back(code);
        };
        w->start();
        for (const auto& step : c.steps) {
            if (step.banners.empty()) {
                centre->fail(kAXWindowsAttribute);
            } else {
                centre->set(kAXWindowsAttribute, std::vector<AXElementRef>{});
                for (const auto& banner : step.banners) {
                    addBanner(*centre, banner);
                }
            }
            simLoop.advance(step.wait);
        }
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(WatcherTest, RemembersTheLastFiftyBannerSetsDroppingTheOldestOne) {
    startWatcher();
    for (int i = 0; i <= 50; ++i) {
        show(bannerSet(i));
        tick();
    }
    ASSERT_EQ(reports.size(), 51U);

    show(bannerSet(1)); // the oldest kept
    tick();
    EXPECT_EQ(reports.size(), 51U);

    show(bannerSet(0)); // dropped by the 51st set
    tick();
    ASSERT_EQ(reports.size(), 52U);
    EXPECT_EQ(reports.back().code, "700000");
}

TEST_F(WatcherTest, HugeBannerSetsAreForgottenSoonerToKeepMemoryBounded) {
    // Five sets of 220 KB exceed the 1 MB the cache may hold: the oldest goes early.
    const std::string filler(std::size_t{220} << 10, '.');
    startWatcher();
    for (int i = 0; i < 5; ++i) {
        show({filler, "Your code is " + std::to_string(700000 + i)});
        tick();
    }
    ASSERT_EQ(reports.size(), 5U);
    show({filler, "Your code is 700001"}); // still remembered
    tick();
    EXPECT_EQ(reports.size(), 5U);
    show({filler, "Your code is 700000"}); // forgotten: searched again
    tick();
    EXPECT_EQ(reports.size(), 6U);
}

TEST_F(WatcherTest, TicksWithoutTextLeaveTheRememberedSetsAlone) {
    enum class Hide { NoBanner, CentreGone, PermissionGone };
    struct Case {
        const char* name;
        Hide hide;
    };
    const Case kCases[] = {{"no banner on screen", Hide::NoBanner},
                           {"notification centre gone", Hide::CentreGone},
                           {"permission gone between checks", Hide::PermissionGone}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimMainLoop simLoop;
        SimAccessibility access;
        constexpr int kCentrePid = 412;
        auto centre = access.addNotificationCenter(kCentrePid);
        const auto showSet = [&](int i) {
            centre->set(kAXWindowsAttribute, std::vector<AXElementRef>{});
            const auto window = centre->addWindow();
            for (const auto& text : bannerSet(i)) {
                window->addText(text);
            }
        };
        auto w = std::make_shared<NotificationWatcher>(simLoop, access);
        std::vector<std::string> codes;
        w->onOTPDetected = [&](const std::string& code, const std::string&) {
            codes.push_back(code);
        };
        w->start();
        // Fifty sets fill the memory: one more key of any kind would push out the first.
        for (int i = 0; i < 50; ++i) {
            showSet(i);
            simLoop.advance(kTick);
        }
        switch (c.hide) {
        case Hide::NoBanner:
            centre->set(kAXWindowsAttribute, std::vector<AXElementRef>{});
            break;
        case Hide::CentreGone:
            access.removeApplication(kCentrePid);
            break;
        case Hide::PermissionGone:
            access.setTrusted(false);
            break;
        }
        // Ticks 51 and 52 fall between trust checks (tick 49 made one, tick 53 makes the next).
        simLoop.advance(kTick * 2);
        if (c.hide == Hide::CentreGone) {
            centre = access.addNotificationCenter(kCentrePid);
        }
        access.setTrusted(true);
        showSet(0);
        simLoop.advance(kTick);
        EXPECT_EQ(codes.size(), 50U);
        EXPECT_TRUE(w->isPolling());
    }
}

TEST_F(WatcherTest, ATickAfterTheWatcherIsReleasedDoesNothing) {
    show({"Your code is 482913"});
    startWatcher();
    watcher.reset();
    tick(8);
    EXPECT_EQ(ax.trustQueries(), 0);
    EXPECT_EQ(ax.applicationListQueries(), 0);
    EXPECT_TRUE(reports.empty());
}

} // namespace
} // namespace mirelo::test
