// SPDX-License-Identifier: MIT
#include "watcher/NotificationWatcher.h"

#include "WatcherTestSupport.h"

#include <gtest/gtest.h>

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

// A banner source that hears banners as they are posted has them read at once, between polls:
// one look for a burst, by the poll's rules (a set already handled is not reported again, the
// look waits out a modal alert like a poll), and none once the watcher has stopped.
TEST_F(WatcherTest, APostedBannerIsReadAtOnceBetweenPolls) {
    startWatcher();
    loop.advance(0.2s);
    show({"Messages", "Your code is 482913"});
    ax.announceBannerPosted();
    ax.announceBannerPosted(); // the same burst
    loop.advance(0.05s);
    EXPECT_EQ(codes(), std::vector<std::string>{"482913"});
    EXPECT_EQ(watcher->readCount(), 1U);

    loop.advance(1.25s); // the poll: the same banners, nothing new
    EXPECT_EQ(watcher->readCount(), 2U);
    EXPECT_EQ(reports.size(), 1U);

    show({"Bank", "Your code is 731904"});
    ax.announceBannerPosted();
    loop.runNestedLoop(1s); // a modal alert: the look waits for its end
    EXPECT_EQ(reports.size(), 1U);
    loop.runPending();
    EXPECT_EQ(codes(), (std::vector<std::string>{"482913", "731904"}));

    watcher->stop();
    EXPECT_FALSE(ax.hasBannerPostedHandler());
    show({"Shop", "Your code is 555123"});
    ax.announceBannerPosted();
    tick(2);
    EXPECT_EQ(reports.size(), 2U);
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
        WatcherRig rig;
        rig.startWatcher();
        rig.tick(3);
        EXPECT_EQ(rig.ax.trustQueries(), 1);
        rig.clock.shift = c.shift;
        rig.tick();
        EXPECT_EQ(rig.ax.trustQueries(), c.checksOnTick4 ? 2 : 1);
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
        WatcherRig rig;
        rig.show({"Your code is 482913"});
        int readsBeforeTheFailedCheck = -1;
        rig.startWatcher();
        rig.watcher->onAXPermissionLost = nullptr;
        if (c.callbackSet) {
            rig.watcher->onAXPermissionLost = [&] {
                ++rig.permissionLost;
                EXPECT_FALSE(rig.watcher->isPolling());
                EXPECT_EQ(rig.loop.liveTimerCount(), 0U);
                EXPECT_EQ(rig.ax.attributeReads(), readsBeforeTheFailedCheck);
            };
        }
        rig.tick(c.trustedTicks);
        rig.ax.setTrusted(false);
        // Between checks the banners are read, but every read fails without the permission.
        rig.tick(c.lostOnTick - c.trustedTicks - 1);
        EXPECT_TRUE(rig.watcher->isPolling());
        readsBeforeTheFailedCheck = rig.ax.attributeReads();
        const int listQueries = rig.ax.applicationListQueries();

        rig.tick();
        EXPECT_FALSE(rig.watcher->isPolling());
        EXPECT_EQ(rig.loop.liveTimerCount(), 0U);
        EXPECT_EQ(rig.ax.attributeReads(), readsBeforeTheFailedCheck);
        EXPECT_EQ(rig.ax.applicationListQueries(), listQueries);
        EXPECT_EQ(rig.permissionLost, c.callbackSet ? 1 : 0);

        rig.loop.advance(60s);
        EXPECT_EQ(rig.permissionLost, c.callbackSet ? 1 : 0);
        EXPECT_EQ(rig.ax.applicationListQueries(), listQueries);
        EXPECT_EQ(rig.reports.size(), c.trustedTicks > 0 ? 1U : 0U);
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
            WatcherRig rig({.recognition = c.made});
            rig.show({text});
            EXPECT_EQ(rig.watcher->recognition(), c.want);
            rig.startWatcher();
            rig.tick();
            const std::optional<std::string> code =
                rig.reports.empty() ? std::nullopt : std::optional(rig.reports.back().code);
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
        WatcherRig rig;
        rig.startWatcher();
        for (const auto* texts : {&c.first, &c.second}) {
            rig.show(*texts);
            rig.tick();
        }
        EXPECT_EQ(rig.sources(), c.sources);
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
        WatcherRig rig;
        rig.startWatcher();
        for (const auto& step : c.steps) {
            if (step.banners.empty()) {
                rig.center->fail(kAXWindowsAttribute);
            } else {
                rig.center->set(kAXWindowsAttribute, std::vector<AXElementRef>{});
                for (const auto& banner : step.banners) {
                    addBanner(*rig.center, banner);
                }
            }
            rig.loop.advance(step.wait);
        }
        EXPECT_EQ(rig.codes(), c.codes);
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
        WatcherRig rig;
        rig.startWatcher();
        // Fifty sets fill the memory: one more key of any kind would push out the first.
        for (int i = 0; i < 50; ++i) {
            rig.show(bannerSet(i));
            rig.tick();
        }
        switch (c.hide) {
        case Hide::NoBanner:
            rig.center->set(kAXWindowsAttribute, std::vector<AXElementRef>{});
            break;
        case Hide::CentreGone:
            rig.ax.removeApplication(WatcherRig::kCentrePid);
            break;
        case Hide::PermissionGone:
            rig.ax.setTrusted(false);
            break;
        }
        // Ticks 51 and 52 fall between trust checks (tick 49 made one, tick 53 makes the next).
        rig.tick(2);
        if (c.hide == Hide::CentreGone) {
            rig.center = rig.ax.addNotificationCenter(WatcherRig::kCentrePid);
        }
        rig.ax.setTrusted(true);
        rig.show(bannerSet(0));
        rig.tick();
        EXPECT_EQ(rig.reports.size(), 50U);
        EXPECT_TRUE(rig.watcher->isPolling());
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
