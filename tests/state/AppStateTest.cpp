// SPDX-License-Identifier: MIT
// The state object on the simulated platform, in virtual time: start-up, monitoring, the
// recent codes and the whole road from a banner to the clipboard.

#include "state/AppState.h"

#include "StateTestSupport.h"
#include "detection/OTPExtractor.h"
#include "watcher/NotificationWatcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mirelo::test {
namespace {

TEST_F(StateTest, StartUpWithPermission) {
    launch(/*trusted=*/true);
    EXPECT_EQ(state->statusMessage(), "Monitoring"); // already when the constructor returns
    EXPECT_TRUE(state->hasAccessibilityPermission());
    EXPECT_TRUE(state->isMonitoring());
    EXPECT_EQ(watcherTimers(), 1U);
    EXPECT_TRUE(sim.alerts.alerts().empty());

    advance(1.0); // the follow-up finds the watcher and asks about launch at login
    EXPECT_EQ(watcherTimers(), 1U);
    ASSERT_EQ(sim.alerts.alerts().size(), 1U);
    EXPECT_EQ(sim.alerts.alerts()[0].messageText, "Launch Mirelo on restart?");
    EXPECT_EQ(sim.mainLoop.liveTimerCount(Seconds{30}, TimerMode::Default), 1U); // cleanup
}

TEST_F(StateTest, StartUpWithoutPermission) {
    launch(/*trusted=*/false);
    advance(0.99);
    EXPECT_EQ(state->statusMessage(), "Starting...");
    EXPECT_TRUE(state->isMonitoring());
    EXPECT_FALSE(state->hasAccessibilityPermission());
    EXPECT_EQ(watcherTimers(), 0U);
    EXPECT_TRUE(sim.alerts.events().empty());

    advance(0.01); // the explanatory alert, after bringing the program to the front
    ASSERT_EQ(sim.alerts.events().size(), 2U);
    EXPECT_EQ(sim.alerts.events()[0].kind, SimAlerts::Event::Kind::Activation);
    const Alert& alert = sim.alerts.events()[1].alert;
    EXPECT_EQ(alert.messageText, "Allow Mirelo to read notification banners?");
    EXPECT_EQ(alert.informativeText,
              "Mirelo requires Accessibility permission to read notification banners and copy "
              "verification codes to your clipboard.");
    EXPECT_EQ(alert.style, AlertStyle::Warning);
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Open System Settings", "Not Now"}));
    // "Not Now" (the default answer) does nothing more.
    EXPECT_TRUE(sim.workspace.openedURLs().empty());
    EXPECT_EQ(sim.mainLoop.liveTimerCount(Seconds{1}, TimerMode::Default), 0U);
    EXPECT_EQ(state->statusMessage(), "Starting...");
}

TEST_F(StateTest, PermissionGrantedWithinTheFirstSecondStartsMonitoringAtTheFollowUp) {
    launch(/*trusted=*/false);
    sim.accessibility.setTrusted(true);
    advance(1.0);
    EXPECT_EQ(state->statusMessage(), "Monitoring");
    EXPECT_EQ(watcherTimers(), 1U);
    ASSERT_EQ(sim.alerts.alerts().size(), 1U);
    EXPECT_EQ(sim.alerts.alerts()[0].messageText, "Launch Mirelo on restart?");
}

TEST_F(StateTest, TheWatchersLossReport) {
    launch(/*trusted=*/true);
    advance(1.5); // the first tick checks the trust
    sim.accessibility.setTrusted(false);
    advance(4.5); // the next check is on the fifth tick, 7.5 s after start
    EXPECT_TRUE(state->hasAccessibilityPermission());
    advance(1.5);
    EXPECT_EQ(state->watcher(), nullptr);
    EXPECT_EQ(watcherTimers(), 0U);
    EXPECT_FALSE(state->hasAccessibilityPermission());
    EXPECT_EQ(state->statusMessage(), "Accessibility permission required");
    EXPECT_TRUE(state->isMonitoring());
    for (const Alert& alert : sim.alerts.alerts()) { // no prompt, no settings opened
        EXPECT_NE(alert.messageText, "Allow Mirelo to read notification banners?");
    }
    EXPECT_TRUE(sim.workspace.openedURLs().empty());

    // The permission comes back with the bus: a quiet poll notices and monitoring resumes.
    advance(5);
    EXPECT_EQ(state->statusMessage(), "Accessibility permission required");
    sim.accessibility.setTrusted(true);
    advance(1);
    EXPECT_TRUE(state->hasAccessibilityPermission());
    EXPECT_EQ(state->statusMessage(), "Monitoring");
    EXPECT_EQ(watcherTimers(), 1U);
    EXPECT_EQ(sim.mainLoop.liveTimerCount(Seconds{1}, TimerMode::Default), 0U);
    EXPECT_TRUE(sim.panels.panels().empty());
}

// The permission here is the bus: after an outage longer than the quick poll's ten minutes the
// checks go on quietly, every ten seconds, and a popover opened once the bus is back shows
// monitoring running, not a switch that is on over a status that says otherwise.
class LongLossTest : public StateTest {
protected:
    void loseThePermissionForLong() {
        sim.preferences.setBool("launchAtLoginPromptShown", true); // asked in an earlier run
        launch(/*trusted=*/true);
        advance(1.5);
        sim.accessibility.setTrusted(false);
        advance(6); // the check on the fifth tick, 7.5 s after start, reports the loss
        ASSERT_EQ(state->statusMessage(), "Accessibility permission required");
        advance(601); // the quick poll's last tick, 601 s after the loss
        EXPECT_EQ(sim.mainLoop.liveTimerCount(Seconds{1}, TimerMode::Default), 0U);
        EXPECT_EQ(slowChecks(), 1U);
    }
    std::size_t slowChecks() const {
        return sim.mainLoop.liveTimerCount(Seconds{10}, TimerMode::Default);
    }
    void expectMonitoringAgain() {
        EXPECT_TRUE(state->hasAccessibilityPermission());
        EXPECT_TRUE(state->isMonitoring());
        EXPECT_EQ(state->statusMessage(), "Monitoring");
        EXPECT_EQ(watcherTimers(), 1U);
        EXPECT_EQ(slowChecks(), 0U);
    }
};

TEST_F(LongLossTest, ChecksGoOnEveryTenSecondsUntilThePermissionIsBack) {
    loseThePermissionForLong();
    const int queries = sim.accessibility.trustQueries();
    advance(60);
    EXPECT_EQ(sim.accessibility.trustQueries() - queries, 6);
    EXPECT_EQ(state->statusMessage(), "Accessibility permission required");
    EXPECT_TRUE(sim.alerts.events().empty());
    EXPECT_TRUE(sim.panels.panels().empty());

    sim.accessibility.setTrusted(true);
    advance(10);
    expectMonitoringAgain();
}

TEST_F(LongLossTest, APopoverOpenedOnceThePermissionIsBackShowsMonitoringRunning) {
    loseThePermissionForLong();
    advance(3);
    sim.accessibility.setTrusted(true);
    state->checkPermissions(); // the popover opens, seven seconds before the next check
    sim.mainLoop.runPending();
    expectMonitoringAgain();
}

TEST_F(StateTest, TogglingMakesAFreshWatcherWhoseCodesAreFolded) {
    launch(/*trusted=*/true);
    showBanner({"Bank", "Your verification code is 482913"});
    advance(1.5);
    ASSERT_EQ(state->recentOTPs().size(), 1U);

    state->toggleMonitoring();
    EXPECT_FALSE(state->isMonitoring());
    EXPECT_EQ(state->statusMessage(), "Stopped");
    EXPECT_EQ(state->watcher(), nullptr);
    EXPECT_EQ(watcherTimers(), 0U);

    state->toggleMonitoring();
    EXPECT_TRUE(state->isMonitoring());
    EXPECT_EQ(state->statusMessage(), "Monitoring");
    EXPECT_EQ(watcherTimers(), 1U);
    // The new watcher searches the banner still on screen again; the repeat is folded.
    advance(1.5);
    EXPECT_EQ(state->recentOTPs().size(), 1U);
    EXPECT_EQ(sim.pasteboard.writes().size(), 5U);
}

TEST_F(StateTest, StartAndStopWriteTheStatusAsTold) {
    launch(/*trusted=*/true);
    int writes = changes;
    state->startMonitoring(); // a watcher exists: nothing changes, not even the status
    EXPECT_EQ(changes, writes);
    EXPECT_EQ(watcherTimers(), 1U);

    state->stopMonitoring();
    state->stopMonitoring(); // without a watcher: "Stopped" all the same
    EXPECT_EQ(state->statusMessage(), "Stopped");
    EXPECT_TRUE(state->isMonitoring()); // only the switch changes that
}

TEST_F(StateTest, FromABannerToTheClipboardAndOneNotification) {
    launch(/*trusted=*/true);
    showBanner({"Messages", "Bank", "Your verification code is 482913"});
    advance(1.5);

    ASSERT_EQ(state->recentOTPs().size(), 1U);
    const OTPEntry& entry = state->recentOTPs()[0];
    EXPECT_EQ(entry.code, "482913");
    EXPECT_EQ(entry.source, "Notification"); // whatever the banner said
    EXPECT_EQ(entry.timestamp, sim.mainLoop.startTime() + std::chrono::milliseconds(1500));
    EXPECT_EQ(sim.pasteboard.item(), markedItem("482913"));

    advance(0); // the settings query and the permission question answer later
    ASSERT_EQ(sim.notifications.addedRequests().size(), 1U);
    const NotificationRequest& request = sim.notifications.addedRequests()[0];
    EXPECT_EQ(request.title, "Verification code copied");
    EXPECT_EQ(request.body, "Paste it where you need it.");
    EXPECT_TRUE(request.defaultSound);

    advance(15); // the same banner stays on screen: searched once, reported once
    EXPECT_EQ(state->recentOTPs().size(), 1U);
    EXPECT_EQ(sim.notifications.addedRequests().size(), 1U);
    EXPECT_EQ(sim.pasteboard.writes().size(), 5U);
}

TEST_F(StateTest, RepeatsWithinSixtySecondsAreFolded) {
    launch(/*trusted=*/true);
    state->addOTP("482913", "Notification");
    advance(59.9);
    state->addOTP("482913", "Notification");
    EXPECT_EQ(state->recentOTPs().size(), 1U);
    EXPECT_EQ(sim.pasteboard.writes().size(), 5U);

    advance(0.1); // 60 s: no longer a repeat
    state->addOTP("482913", "Notification");
    advance(0);
    ASSERT_EQ(state->recentOTPs().size(), 2U);
    EXPECT_NE(state->recentOTPs()[0].id, state->recentOTPs()[1].id);
    EXPECT_EQ(sim.pasteboard.writes().size(), 10U);
    EXPECT_EQ(sim.notifications.addedRequests().size(), 2U);
    // Each request has its own identifier, so notifications never replace one another.
    EXPECT_NE(sim.notifications.addedRequests()[0].identifier,
              sim.notifications.addedRequests()[1].identifier);
}

TEST_F(StateTest, TheEleventhCodePushesOutTheOldestInTwoChanges) {
    launch(/*trusted=*/true);
    for (int i = 0; i < 10; ++i) {
        state->addOTP(std::to_string(100000 + i), "Notification");
    }
    const int before = changes;
    state->addOTP("739204", "Notification");
    EXPECT_EQ(changes - before, 2); // the insertion, then the trim
    ASSERT_EQ(state->recentOTPs().size(), 10U);
    EXPECT_EQ(state->recentOTPs().front().code, "739204");
    EXPECT_EQ(state->recentOTPs().back().code, "100001");
}

TEST_F(StateTest, CleanupRemovesEntriesOlderThan120SecondsOnItsPasses) {
    launch(/*trusted=*/true);
    advance(1); // past the start-up follow-up and its writes
    int before = changes;
    advance(29); // the first pass, with nothing to remove, still counts as a change
    EXPECT_EQ(changes - before, 1);

    advance(29);                             // t = 59 s; passes run at 30, 60, 90 ... s
    state->addOTP("111222", "Notification"); // 121 s old at the pass at 180 s
    advance(2);                              // t = 61 s
    state->addOTP("333444", "Notification"); // 119 s old then
    advance(89);                             // t = 150 s: both young enough so far
    EXPECT_EQ(state->recentOTPs().size(), 2U);
    before = changes;
    advance(30); // t = 180
    EXPECT_EQ(changes - before, 1);
    ASSERT_EQ(state->recentOTPs().size(), 1U);
    EXPECT_EQ(state->recentOTPs()[0].code, "333444");
}

TEST_F(StateTest, CopyOTPOnlyWritesTheClipboard) {
    launch(/*trusted=*/true);
    state->addOTP("111222", "Notification");
    state->addOTP("333444", "Notification");
    advance(0);
    const auto list = state->recentOTPs();
    const int before = changes;
    const std::size_t requests = sim.notifications.addedRequests().size();

    state->copyOTP(list[1]);
    advance(0);
    EXPECT_EQ(sim.pasteboard.item(), markedItem("111222"));
    EXPECT_EQ(changes, before);
    EXPECT_EQ(sim.notifications.addedRequests().size(), requests);
    ASSERT_EQ(state->recentOTPs().size(), 2U);
    EXPECT_EQ(state->recentOTPs()[0].id, list[0].id);
    EXPECT_EQ(state->recentOTPs()[1].id, list[1].id);
    EXPECT_EQ(state->recentOTPs()[1].timestamp, list[1].timestamp);
}

TEST_F(StateTest, AReportAfterStopIsStillRecorded) {
    launch(/*trusted=*/true);
    showBanner({"Your verification code is 482913"});
    // The tick reports the code; the switch goes off before the queued report runs.
    sim.mainLoop.runAfter(Seconds{1.5}, [this] { state->toggleMonitoring(); });
    advance(1.5);
    EXPECT_FALSE(state->isMonitoring());
    EXPECT_EQ(state->recentOTPs().size(), 1U);
}

TEST_F(StateTest, DeferredActionsDoNothingOnceTheStateIsGone) {
    launch(/*trusted=*/false);
    state->requestAccessibility();
    state.reset();
    sim.accessibility.setTrusted(true);
    advance(5);
    EXPECT_TRUE(sim.alerts.events().empty());
    EXPECT_TRUE(sim.panels.panels().empty());
    // The permission poll ends itself at its first tick after the state is gone.
    EXPECT_EQ(sim.mainLoop.liveTimerCount(Seconds{1}, TimerMode::Default), 0U);
}

// A state object on `sim`, permitted to read banners, made after the preference
// recogniseMoreCodes was stored as given (nothing: never written).
std::shared_ptr<AppState> launchWith(SimPlatform& sim, std::optional<bool> recogniseMoreCodes) {
    sim.accessibility.setTrusted(true);
    if (recogniseMoreCodes) {
        sim.preferences.setBool(AppState::kRecogniseMoreCodesKey, *recogniseMoreCodes);
    }
    return AppState::make(sim.platform());
}

TEST(RecogniseMoreCodes, AsStoredAtStartUpChoosesTheRecognizerOfEveryMonitoringRun) {
    struct Case {
        const char* name;
        std::optional<bool> stored;
        Recognition want;
    };
    const Case kCases[] = {{"never written", std::nullopt, Recognition::Standard},
                           {"off", false, Recognition::Standard},
                           {"on", true, Recognition::Wide}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimPlatform sim;
        sim.accessibility.addNotificationCenter();
        const auto state = launchWith(sim, c.stored);
        ASSERT_NE(state->watcher(), nullptr);
        EXPECT_EQ(state->watcher()->recognition(), c.want);

        // The store is read at start-up; afterwards the state's own setting rules, whatever
        // another writer puts in the store.
        sim.preferences.setBool(AppState::kRecogniseMoreCodesKey, !c.stored.value_or(false));
        state->toggleMonitoring();
        state->toggleMonitoring();
        ASSERT_NE(state->watcher(), nullptr);
        EXPECT_EQ(state->watcher()->recognition(), c.want);
    }
}

TEST(RecogniseMoreCodes, ACodeOnlyTheWiderRecognizerFindsIsRecordedOnlyWhenOn) {
    constexpr auto kBanner = "Bestätigungscode: 482913";
    ASSERT_FALSE(extractOTP(kBanner)) << "a text the standard recognizer leaves is needed here";
    ASSERT_EQ(extractOTPWide(kBanner), "482913");
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        SimPlatform sim;
        const auto centre = sim.accessibility.addNotificationCenter();
        const auto state = launchWith(sim, on);
        centre->addWindow()->addText(kBanner);
        sim.mainLoop.advance(Seconds{1.5});
        if (on) {
            ASSERT_EQ(state->recentOTPs().size(), 1U);
            EXPECT_EQ(state->recentOTPs()[0].code, "482913");
        } else {
            EXPECT_TRUE(state->recentOTPs().empty());
        }
    }
}

TEST(RecogniseMoreCodes, TurnedOnOrOffReplacesTheRunningWatcherAndIsStored) {
    SimPlatform sim;
    sim.accessibility.addNotificationCenter();
    const auto state = launchWith(sim, std::nullopt);
    const NotificationWatcher* first = state->watcher();
    ASSERT_NE(first, nullptr);

    state->setRecogniseMoreCodes(true);
    ASSERT_NE(state->watcher(), nullptr);
    EXPECT_EQ(state->watcher()->recognition(), Recognition::Wide);
    EXPECT_TRUE(sim.preferences.boolForKey(AppState::kRecogniseMoreCodesKey));
    EXPECT_EQ(sim.mainLoop.liveTimerCount(Seconds{1.5}, TimerMode::Default), 1U);

    // With monitoring off nothing starts; the next run takes the setting.
    state->toggleMonitoring();
    state->setRecogniseMoreCodes(false);
    EXPECT_EQ(state->watcher(), nullptr);
    EXPECT_FALSE(sim.preferences.boolForKey(AppState::kRecogniseMoreCodesKey));
    state->toggleMonitoring();
    ASSERT_NE(state->watcher(), nullptr);
    EXPECT_EQ(state->watcher()->recognition(), Recognition::Standard);
}

TEST(Settings, AsStoredAtStartUp) {
    struct Case {
        const char* name;
        std::optional<std::string> clearAfter;
        std::optional<std::string> showNotification;
        std::vector<std::string> ignored;
        std::optional<int> wantClearAfter;
        bool wantShowNotification;
        std::vector<std::string> wantIgnored;
    };
    const Case kCases[] = {
        {"never written", std::nullopt, std::nullopt, {}, std::nullopt, true, {}},
        {"as the window writes them",
         "45",
         "false",
         {"Chat", "Calendar"},
         45,
         false,
         {"Calendar", "Chat"}},
        {"off", "0", "true", {}, std::nullopt, true, {}},
        {"below and above the range", "3", "yes", {"Chat", "", "Chat"}, 10, true, {"Chat"}},
        {"too large", "100000", std::nullopt, {}, 300, true, {}},
        {"not a number", "30s", std::nullopt, {}, std::nullopt, true, {}},
        {"negative", "-30", std::nullopt, {}, std::nullopt, true, {}},
        {"beyond an int", "99999999999999999999", std::nullopt, {}, std::nullopt, true, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimPlatform sim;
        if (c.clearAfter) {
            sim.preferences.setString(AppState::kClearClipboardAfterKey, *c.clearAfter);
        }
        if (c.showNotification) {
            sim.preferences.setString(AppState::kShowCopiedNotificationKey, *c.showNotification);
        }
        sim.preferences.setStringList(AppState::kIgnoredApplicationsKey, c.ignored);
        const auto state = AppState::make(sim.platform());
        EXPECT_EQ(state->clearClipboardAfter(), c.wantClearAfter);
        EXPECT_EQ(state->showCopiedNotification(), c.wantShowNotification);
        EXPECT_EQ(state->ignoredApplications(), c.wantIgnored);
    }
}

TEST(Settings, AChangeIsAnnouncedStoredAndReadBackByTheNextStart) {
    SimPlatform sim;
    const auto state = AppState::make(sim.platform());
    int changes = 0;
    const Subscription subscription = state->observe([&] { ++changes; });

    state->setClearClipboardAfter(45);
    state->setShowCopiedNotification(false);
    state->setApplicationIgnored("Chat", true);
    state->setApplicationIgnored("Calendar", true);
    state->setApplicationIgnored("Chat", true); // already ignored: no change
    EXPECT_EQ(changes, 4);
    EXPECT_TRUE(state->isApplicationIgnored("Chat"));
    EXPECT_FALSE(state->isApplicationIgnored("chat"));

    const auto later = AppState::make(sim.platform());
    EXPECT_EQ(later->clearClipboardAfter(), 45);
    EXPECT_FALSE(later->showCopiedNotification());
    EXPECT_EQ(later->ignoredApplications(), (std::vector<std::string>{"Calendar", "Chat"}));

    later->setApplicationIgnored("Chat", false);
    later->setClearClipboardAfter(std::nullopt);
    later->setClearClipboardAfter(1000);
    EXPECT_EQ(later->clearClipboardAfter(), 300);
    later->setClearClipboardAfter(0);
    const auto third = AppState::make(sim.platform());
    EXPECT_EQ(third->ignoredApplications(), std::vector<std::string>{"Calendar"});
    EXPECT_EQ(third->clearClipboardAfter(), std::nullopt);
}

TEST_F(StateTest, WithTheNotificationOffACodeIsCopiedSilently) {
    launch(/*trusted=*/true);
    state->setShowCopiedNotification(false);
    showBanner({"Messages", "Bank", "Your verification code is 482913"});
    advance(1.5);
    advance(0);
    EXPECT_EQ(sim.pasteboard.item(), markedItem("482913"));
    EXPECT_TRUE(sim.notifications.addedRequests().empty());

    state->setShowCopiedNotification(true);
    state->addOTP("731904", "Notification");
    advance(0);
    EXPECT_EQ(sim.notifications.addedRequests().size(), 1U);
}

TEST_F(StateTest, ApplicationsSeenAreListedOnceInTheOrderFirstSeen) {
    launch(/*trusted=*/true);
    state->noteApplicationSeen("Chat");
    state->noteApplicationSeen("Calendar");
    state->noteApplicationSeen("Chat");
    state->noteApplicationSeen("");
    EXPECT_EQ(state->seenApplications(), (std::vector<std::string>{"Chat", "Calendar"}));
    EXPECT_EQ(changes, 2);
}

TEST(OTPEntry, TimeAgo) {
    struct Case {
        double age;
        const char* want;
    };
    const Case kCases[] = {{0, "0s ago"},    {59, "59s ago"},    {59.9, "59s ago"},
                           {60, "1m ago"},   {119, "1m ago"},    {3599, "59m ago"},
                           {3600, "1h ago"}, {86400, "24h ago"}, {-5, "-5s ago"},
                           {-0.5, "0s ago"}, {-120, "-120s ago"}};
    const TimePoint made = SimMainLoop::kDefaultStart;
    const OTPEntry entry = OTPEntry::make("482913", "Notification", made);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.age);
        const auto now = made + std::chrono::duration_cast<Clock::duration>(Seconds{c.age});
        EXPECT_EQ(entry.timeAgo(now), c.want);
    }
}

TEST(OTPEntry, EachEntryHasItsOwnVersion4Id) {
    const OTPEntry a = OTPEntry::make("482913", "Notification", {});
    const OTPEntry b = OTPEntry::make("482913", "Notification", {});
    EXPECT_NE(a.id, b.id);
    const std::string text = a.id.toString();
    ASSERT_EQ(text.size(), 36U);
    EXPECT_EQ(text[14], '4');                                         // version
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos); // variant
}

} // namespace
} // namespace mirelo::test
