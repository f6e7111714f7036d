// SPDX-License-Identifier: MIT
// The path to the permission to read banners, and the launch-at-login question, in virtual time.

#include "state/AppState.h"

#include "StateTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirelo::test {
namespace {

class PermissionFlowTest : public StateTest {
protected:
    const WindowRecord settingsWindow{"System Settings", 0, Rect{100, 50, 1000, 700}};

    std::size_t pollTimers() const {
        return sim.mainLoop.liveTimerCount(Seconds{1}, TimerMode::Default);
    }
    // Each value the status line held before being written, and the value it holds now.
    std::vector<std::string> statusHistory;
    Subscription history;
    void recordStatuses() {
        history = state->observe([this] {
            if (statusHistory.empty() || statusHistory.back() != state->statusMessage()) {
                statusHistory.push_back(state->statusMessage());
            }
        });
    }
};

TEST_F(PermissionFlowTest, AgreeingToTheAlertOpensSettingsShowsThePanelAndPolls) {
    sim.alerts.queueAnswer(kAlertFirstButtonReturn);
    launch(/*trusted=*/false);
    advance(1.0); // the alert is answered "Open System Settings"
    EXPECT_EQ(sim.workspace.openedURLs(),
              std::vector<std::string>{std::string(kAccessibilitySettingsURL)});
    EXPECT_EQ(pollTimers(), 1U);
    EXPECT_TRUE(sim.panels.panels().empty());

    advance(1.0); // the drag panel one second after the link
    ASSERT_EQ(sim.panels.panels().size(), 1U);
    EXPECT_TRUE(sim.panels.lastPanel()->onScreen);
    EXPECT_EQ(sim.alerts.activationCount(), 1); // requestAccessibility itself activates nothing
}

TEST_F(PermissionFlowTest, TheGrantRestartsMonitoringAndEndsThePoll) {
    sim.windowList.setWindows(std::vector{settingsWindow});
    launch(/*trusted=*/false);
    state->requestAccessibility(); // re-check at 3 s
    advance(0.5);
    state->requestAccessibility(); // the poll now ticks at 1.5, 2.5, 3.5 ... s
    advance(2.4);
    recordStatuses();
    sim.accessibility.setTrusted(true);
    advance(0.1); // t = 3 s: the re-check notices first, and only sets the flag
    EXPECT_TRUE(state->hasAccessibilityPermission());
    EXPECT_EQ(watcherTimers(), 0U);
    EXPECT_EQ(state->statusMessage(), "Starting...");
    EXPECT_TRUE(sim.panels.lastPanel()->alive);

    advance(0.5); // the next poll tick handles the grant
    EXPECT_EQ(statusHistory, (std::vector<std::string>{"Starting...", "Stopped"}));
    EXPECT_EQ(state->statusMessage(), "Monitoring");
    EXPECT_EQ(watcherTimers(), 1U);
    EXPECT_EQ(pollTimers(), 0U);
    EXPECT_FALSE(sim.panels.lastPanel()->alive);
    ASSERT_FALSE(sim.alerts.alerts().empty());
    EXPECT_EQ(sim.alerts.alerts().back().messageText, "Launch Mirelo on restart?");
}

TEST_F(PermissionFlowTest, AGrantWhileSwitchedOffEndsStopped) {
    launch(/*trusted=*/false);
    state->toggleMonitoring();
    state->requestAccessibility();
    sim.accessibility.setTrusted(true);
    advance(1.0);
    EXPECT_TRUE(state->hasAccessibilityPermission());
    EXPECT_EQ(state->statusMessage(), "Stopped");
    EXPECT_EQ(watcherTimers(), 0U);
    EXPECT_EQ(pollTimers(), 0U);
}

TEST_F(PermissionFlowTest, ThePollGivesUpAfterTenMinutes) {
    sim.windowList.setWindows(std::vector{settingsWindow}); // keeps the panel up meanwhile
    launch(/*trusted=*/false);
    state->requestAccessibility();
    advance(600); // the tick at exactly 600 s is not later than the deadline
    EXPECT_EQ(pollTimers(), 1U);
    EXPECT_TRUE(sim.panels.lastPanel()->alive);

    advance(1);
    EXPECT_EQ(pollTimers(), 0U);
    EXPECT_FALSE(sim.panels.lastPanel()->alive);
    EXPECT_FALSE(state->hasAccessibilityPermission());
    EXPECT_EQ(state->statusMessage(), "Starting...");
}

TEST_F(PermissionFlowTest, PressingTheButtonTwiceRestartsThePoll) {
    launch(/*trusted=*/false);
    state->requestAccessibility();
    advance(0.5);
    state->requestAccessibility();
    EXPECT_EQ(sim.workspace.openedURLs().size(), 2U);
    EXPECT_EQ(pollTimers(), 1U);

    advance(1.0); // both delayed shows have run: one panel, shown once
    ASSERT_EQ(sim.panels.panels().size(), 1U);
    EXPECT_EQ(sim.panels.lastPanel()->orderFrontCount, 1);

    advance(599.0); // t = 600.5: past the first deadline, not the second
    EXPECT_EQ(pollTimers(), 1U);
    advance(1.0);
    EXPECT_EQ(pollTimers(), 0U);
}

TEST_F(PermissionFlowTest, ATickQueuedByAReplacedPollLeavesTheNewPollAlone) {
    sim.windowList.setWindows(std::vector{settingsWindow}); // keeps the panel up meanwhile
    launch(/*trusted=*/false);
    state->requestAccessibility();
    advance(600);
    // At 601 s the first poll's tick finds its deadline passed and queues its work; the button
    // is pressed again before that work runs.
    sim.mainLoop.runAfter(Seconds{1}, [this] { state->requestAccessibility(); });
    advance(1);
    EXPECT_EQ(pollTimers(), 1U);
    ASSERT_EQ(sim.panels.panels().size(), 1U);
    EXPECT_EQ(sim.panels.lastPanel()->orderOutCount, 0);

    advance(599); // the new poll runs to its own deadline, and sees the grant meanwhile
    EXPECT_EQ(pollTimers(), 1U);
    sim.accessibility.setTrusted(true);
    advance(1);
    EXPECT_EQ(state->statusMessage(), "Monitoring");
    EXPECT_EQ(pollTimers(), 0U);
    EXPECT_EQ(watcherTimers(), 1U);
}

TEST_F(PermissionFlowTest, PromptShowsNothingWhenPermitted) {
    launch(/*trusted=*/true);
    state->promptForAccessibilityIfNeeded();
    EXPECT_TRUE(sim.alerts.events().empty());
}

TEST_F(PermissionFlowTest, CheckPermissionsOnlySetsTheFlag) {
    launch(/*trusted=*/true);
    sim.accessibility.setTrusted(false);
    state->checkPermissions();
    EXPECT_FALSE(state->hasAccessibilityPermission());
    EXPECT_EQ(watcherTimers(), 1U);
    EXPECT_EQ(state->statusMessage(), "Monitoring");
}

TEST_F(StateTest, LaunchAtLoginQuestionIsAskedOncePerAccount) {
    sim.alerts.queueAnswer(kAlertFirstButtonReturn);
    launch(/*trusted=*/true);
    advance(1.0);
    ASSERT_EQ(sim.alerts.events().size(), 2U);
    EXPECT_EQ(sim.alerts.events()[0].kind, SimAlerts::Event::Kind::Activation);
    const Alert& question = sim.alerts.events()[1].alert;
    EXPECT_EQ(question.messageText, "Launch Mirelo on restart?");
    EXPECT_EQ(question.informativeText,
              "Verification codes can arrive at any time, so Mirelo is most useful when it's "
              "already running. You can change this anytime from the menu.");
    EXPECT_EQ(question.style, AlertStyle::Informational);
    EXPECT_EQ(question.buttons, (std::vector<std::string>{"Launch on restart", "Not Now"}));
    EXPECT_TRUE(sim.preferences.boolForKey("launchAtLoginPromptShown"));
    EXPECT_TRUE(state->launchAtLoginEnabled());

    sim.loginItem.setStatus(LoginItemStatus::NotRegistered); // removed by the user later
    state->promptForLaunchAtLoginIfNeeded();
    EXPECT_EQ(sim.alerts.alerts().size(), 1U);
}

TEST_F(StateTest, LaunchAtLoginQuestionWaitsWhileTheItemIsEnabled) {
    sim.loginItem.setStatus(LoginItemStatus::Enabled);
    launch(/*trusted=*/true);
    advance(1.0);
    EXPECT_TRUE(sim.alerts.events().empty());
    EXPECT_FALSE(sim.preferences.contains("launchAtLoginPromptShown"));

    sim.loginItem.setStatus(LoginItemStatus::NotRegistered);
    state->promptForLaunchAtLoginIfNeeded(); // the next opportunity asks
    EXPECT_EQ(sim.alerts.alerts().size(), 1U);
}

TEST_F(StateTest, FailedLaunchAtLoginChangesShowTheServicesDescription) {
    struct Case {
        bool enable;
        LoginItemStatus statusBefore;
        const char* message;
    };
    const Case kCases[] = {
        {true, LoginItemStatus::NotRegistered, "Couldn't enable Launch at Login"},
        {false, LoginItemStatus::Enabled, "Couldn't disable Launch at Login"},
    };
    sim.preferences.setBool("launchAtLoginPromptShown", true);
    launch(/*trusted=*/true);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.message);
        sim.loginItem.setStatus(c.statusBefore);
        sim.loginItem.setRegisterFailure("Permission denied");
        sim.loginItem.setUnregisterFailure("Permission denied");
        state->setLaunchAtLogin(c.enable);
        ASSERT_GE(sim.alerts.events().size(), 2U);
        const auto& events = sim.alerts.events();
        EXPECT_EQ(events[events.size() - 2].kind, SimAlerts::Event::Kind::Activation);
        const Alert& alert = events.back().alert;
        EXPECT_EQ(alert.messageText, c.message);
        EXPECT_EQ(alert.informativeText, "Permission denied");
        EXPECT_EQ(alert.style, AlertStyle::Warning);
        EXPECT_EQ(alert.buttons, std::vector<std::string>{"OK"});
        // The checkbox follows the service, not the click.
        EXPECT_EQ(state->launchAtLoginEnabled(), c.statusBefore == LoginItemStatus::Enabled);
    }
}

TEST_F(StateTest, OnlyTheEnabledStatusCountsAsOn) {
    launch(/*trusted=*/true);
    sim.loginItem.setStatusAfterRegister(LoginItemStatus::RequiresApproval);
    state->setLaunchAtLogin(true); // registered, but waiting for the user's approval
    EXPECT_TRUE(sim.alerts.alerts().empty());
    EXPECT_FALSE(state->launchAtLoginEnabled());
}

} // namespace
} // namespace mirelo::test
