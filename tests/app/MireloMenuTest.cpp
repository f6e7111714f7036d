// SPDX-License-Identifier: MIT
// The popover's content on the simulated platform: what it shows for each state, and what its
// controls do.
#include "app/MireloMenu.h"

#include "ViewTestSupport.h"
#include "app/ToggleSwitch.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace mirelo::test {
namespace {

class MenuTest : public ViewTest {
protected:
    // start comes before the menu is built, because the menu takes state and sim.workspace. settle
    // runs last, so every test that calls open finds the menu shown and laid out.
    void open(bool trusted) {
        start(trusted);
        menu = std::make_unique<MireloMenu>(state, sim.workspace);
        menu->show();
        settle();
    }

    // The ids of the state's recent entries, in their order. A test records them before a click
    // and compares them after it, which catches any entry that was added, removed or moved.
    std::vector<std::string> recentIds() const {
        std::vector<std::string> ids;
        for (const auto& entry : state->recentOTPs()) {
            ids.push_back(entry.id.toString());
        }
        return ids;
    }

    std::unique_ptr<MireloMenu> menu;
};

// Two clicks take monitoring from on to off and back; the watcher is null while off and present
// while on. The switch must also follow a change it did not cause, made straight on the state.
TEST_F(MenuTest, SwitchInvertsMonitoringOnEveryClickAndShowsTheResult) {
    open(true);
    auto* toggle = find<ToggleSwitch>(*menu, "monitoringSwitch");
    ASSERT_TRUE(shown(toggle));
    EXPECT_TRUE(toggle->isChecked());

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_FALSE(state->isMonitoring());
    EXPECT_EQ(state->watcher(), nullptr);
    EXPECT_FALSE(toggle->isChecked());

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(state->isMonitoring());
    EXPECT_NE(state->watcher(), nullptr);
    EXPECT_TRUE(toggle->isChecked());

    // Turned off elsewhere, the switch follows.
    state->toggleMonitoring();
    // settle comes before the check, so the switch can catch up with a state change it did not
    // make.
    settle();
    EXPECT_FALSE(toggle->isChecked());
}

// Without permission, the monitoring panel is never created, so findChild finds nothing. Granting
// permission is noticed by the poll; losing it again is noticed here through a direct
// checkPermissions call, with no waiting.
TEST_F(MenuTest, PermissionPanelGivesWayToMonitoringPanelWhileOpenAndComesBackWhenLost) {
    open(false);
    EXPECT_FALSE(shown(find<ToggleSwitch>(*menu, "monitoringSwitch")));
    EXPECT_TRUE(shown(find(*menu, "permissionPanel")));
    EXPECT_EQ(menu->findChild<QWidget*>(QStringLiteral("monitoringPanel")), nullptr);
    EXPECT_TRUE(shown(find(*menu, "launchAtLoginCheckbox")));
    EXPECT_TRUE(shown(find(*menu, "quitButton")));

    QTest::mouseClick(find<QPushButton>(*menu, "openSettingsButton"), Qt::LeftButton);
    // Exactly one URL is opened for one click, and it is the accessibility settings page.
    ASSERT_EQ(sim.workspace.openedURLs().size(), 1U);
    EXPECT_EQ(sim.workspace.openedURLs().front(), kAccessibilitySettingsURL);

    // The user grants the permission; the flow's poll notices it within a second.
    sim.accessibility.setTrusted(true);
    // One simulated second is enough for the permission poll to run once and swap the panels.
    advance(1.0);
    EXPECT_TRUE(shown(find(*menu, "monitoringPanel")));
    EXPECT_EQ(menu->findChild<QWidget*>(QStringLiteral("permissionPanel")), nullptr);
    EXPECT_TRUE(shown(find<ToggleSwitch>(*menu, "monitoringSwitch")));

    sim.accessibility.setTrusted(false);
    state->checkPermissions();
    settle();
    EXPECT_TRUE(shown(find(*menu, "permissionPanel")));
    EXPECT_FALSE(shown(find<ToggleSwitch>(*menu, "monitoringSwitch")));
}

// The codes arrive at 0, 5 and 12 seconds. The middle row, 222222, is therefore 12 − 5 = 7 seconds
// old, and the oldest, 111111, is 12 seconds old.
TEST_F(MenuTest, RowsShowEveryCodeNewestFirstWithSourceAndAge) {
    open(true);
    state->addOTP("111111", "Notification");
    advance(5);
    state->addOTP("222222", "Notification");
    advance(7);
    state->addOTP("333333", "Notification");
    settle();

    EXPECT_EQ(shownCodes(*menu), (std::vector<std::string>{"333333", "222222", "111111"}));
    const auto shownRows = rows(*menu);
    ASSERT_EQ(shownRows.size(), 3U);
    EXPECT_EQ(text(*shownRows[1], "sourceLine"), "Notification · 7s ago");
    EXPECT_EQ(text(*shownRows[2], "sourceLine"), "Notification · 12s ago");
    EXPECT_EQ(text(*menu, "recentCodesHeading"), "Recent Codes");
    EXPECT_FALSE(shown(find(*menu, "emptyState")));
}

TEST_F(MenuTest, ClickingAnOlderRowAnywhereCopiesThatRowsCodeAndChangesNothingElse) {
    open(true);
    for (const char* code : {"111111", "222222", "333333"}) {
        state->addOTP(code, "Notification");
        advance(1);
    }
    const auto before = rows(*menu);
    ASSERT_EQ(before.size(), 3U);
    const auto ids = recentIds();
    const auto notifications = sim.notifications.addedRequests().size();

    // The blank middle of the oldest row, between its texts and the copy glyph.
    OTPRow* oldest = before[2];
    // The gap runs from the right edge of the wider text to the left edge of the glyph. If the
    // texts end at 100 and the glyph starts at 200, the click lands at x = 150, away from both.
    const int textsRight = std::max(find(*oldest, "code")->geometry().right(),
                                    find(*oldest, "sourceLine")->geometry().right());
    const int glyphLeft = find(*oldest, "copyGlyph")->geometry().left();
    // The gap must be more than two pixels, so the midpoint lies strictly between the texts and
    // the glyph.
    ASSERT_LT(textsRight + 2, glyphLeft);
    QTest::mouseClick(oldest, Qt::LeftButton, {},
                      QPoint((textsRight + glyphLeft) / 2, oldest->height() / 2));
    EXPECT_EQ(sim.pasteboard.stringForType(kPasteboardTypeString), "111111");

    // The code text of the middle row.
    OTPRow* middle = before[1];
    QTest::mouseClick(middle, Qt::LeftButton, {}, find(*middle, "code")->geometry().center());
    EXPECT_EQ(sim.pasteboard.stringForType(kPasteboardTypeString), "222222");

    // Copying must change nothing else. The ids keep their order, the row widgets are the same
    // objects, no notification is added and monitoring stays on.
    settle();
    EXPECT_EQ(recentIds(), ids);
    EXPECT_EQ(rows(*menu), before); // the same row widgets, in the same order
    EXPECT_EQ(sim.notifications.addedRequests().size(), notifications);
    EXPECT_TRUE(state->isMonitoring());
}

// The status line shows while the list is empty. Stopping monitoring changes its text, not its
// presence.
TEST_F(MenuTest, EmptyListShowsTheStatusLineAndReturnsWhenTheLastCodeExpires) {
    open(true);
    EXPECT_TRUE(shown(find(*menu, "emptyState")));
    EXPECT_EQ(text(*menu, "emptyMessage"), "No OTP codes detected yet");
    EXPECT_EQ(text(*menu, "statusLine"), "Monitoring");

    QTest::mouseClick(find<ToggleSwitch>(*menu, "monitoringSwitch"), Qt::LeftButton);
    settle();
    EXPECT_EQ(text(*menu, "statusLine"), "Stopped");

    // Codes stay while monitoring is off, and the status line goes while they are there.
    state->addOTP("482913", "Notification");
    settle();
    EXPECT_FALSE(shown(find(*menu, "emptyState")));
    EXPECT_EQ(shownCodes(*menu), std::vector<std::string>{"482913"});

    advance(150); // past the two minutes an entry is kept, and a cleanup pass
    EXPECT_TRUE(rows(*menu).empty());
    EXPECT_TRUE(shown(find(*menu, "emptyState")));
    // The last code has expired, but monitoring is still off, so the status line returns as
    // "Stopped".
    EXPECT_EQ(text(*menu, "statusLine"), "Stopped");
}

// The checkbox always shows the login item's reported status, never just the click. A failure
// raises an alert carrying its text, and RequiresApproval leaves the box off. Enabled turns it on,
// and a further click unregisters the item.
TEST_F(MenuTest, LaunchAtLoginCheckboxShowsWhatTheLoginItemReports) {
    open(true);
    auto* checkbox = find<QCheckBox>(*menu, "launchAtLoginCheckbox");
    ASSERT_NE(checkbox, nullptr);
    EXPECT_FALSE(checkbox->isChecked());

    // With this failure set, the next register attempt fails with exactly this text, which the
    // alert must then show.
    sim.loginItem.setRegisterFailure("The autostart folder is read-only");
    QTest::mouseClick(checkbox, Qt::LeftButton);
    EXPECT_FALSE(checkbox->isChecked());
    ASSERT_FALSE(sim.alerts.alerts().empty());
    EXPECT_EQ(sim.alerts.alerts().back().informativeText, "The autostart folder is read-only");

    // Registered, but waiting for the user's approval: still not on.
    sim.loginItem.setRegisterFailure(std::nullopt);
    sim.loginItem.setStatusAfterRegister(LoginItemStatus::RequiresApproval);
    QTest::mouseClick(checkbox, Qt::LeftButton);
    EXPECT_FALSE(checkbox->isChecked());

    sim.loginItem.setStatusAfterRegister(LoginItemStatus::Enabled);
    QTest::mouseClick(checkbox, Qt::LeftButton);
    EXPECT_TRUE(checkbox->isChecked());
    EXPECT_EQ(sim.loginItem.status(), LoginItemStatus::Enabled);

    QTest::mouseClick(checkbox, Qt::LeftButton);
    EXPECT_FALSE(checkbox->isChecked());
    EXPECT_EQ(sim.loginItem.status(), LoginItemStatus::NotRegistered);
}

// Quit works even without accessibility permission, and one click terminates the program exactly
// once.
TEST_F(MenuTest, QuitButtonEndsTheProgram) {
    open(false);
    QTest::mouseClick(find(*menu, "quitButton"), Qt::LeftButton);
    EXPECT_EQ(sim.workspace.terminateCount(), 1);
}

// The launchAtLoginPromptShown preference is set before open, so the menu starts with that flag
// already on.
TEST_F(MenuTest, OpenedOnceALongLostBusIsBackTheSwitchAndTheStatusAgree) {
    sim.preferences.setBool("launchAtLoginPromptShown", true);
    open(true);
    advance(1.5);
    sim.accessibility.setTrusted(false);
    advance(6.0 + 700.0); // the loss, and more than the permission poll's ten minutes
    auto* toggle = find<ToggleSwitch>(*menu, "monitoringSwitch");
    EXPECT_FALSE(shown(toggle));

    sim.accessibility.setTrusted(true);
    // Reopening the menu after permission returns, then advance(0), runs what is due now without
    // moving the clock. The switch must come back checked, agreeing with the "Monitoring" status
    // line.
    menu->appear();
    advance(0);
    EXPECT_TRUE(shown(toggle));
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(text(*menu, "statusLine"), "Monitoring");
}

} // namespace
} // namespace mirelo::test
