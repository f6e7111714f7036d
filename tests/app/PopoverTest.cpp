// SPDX-License-Identifier: MIT
// The popover window: what opening it does, its size, and where it goes.
#include "app/Popover.h"

#include "ViewTestSupport.h"
#include "app/MireloMenu.h"
#include "app/PopoverPlacement.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>

namespace mirelo::test {
namespace {

// Fixture for the popover: make passes the trust flag to ViewTest's start and then builds the
// popover over the shared state and the simulated workspace, so every test calls make before
// touching popover.
class PopoverTest : public ViewTest {
protected:
    void make(bool trusted) {
        start(trusted);
        popover = std::make_unique<Popover>(state, sim.workspace);
    }

    // Null until make runs; owned by the fixture, so it goes away with each test.
    std::unique_ptr<Popover> popover;
};

TEST_F(PopoverTest, OpeningShowsPermissionAndLoginItemChangedWhileClosed) {
    make(false);
    // Neither the tray icon's rectangle nor a click point is given, so placement falls to the
    // panel-corner rule tested below; trust is false here, so the permission panel is the one
    // expected.
    popover->popUp(std::nullopt, std::nullopt);
    EXPECT_TRUE(shown(find(*popover, "permissionPanel")));
    popover->close();

    // Granted and switched on in the system's settings while the popover was closed.
    sim.accessibility.setTrusted(true);
    sim.loginItem.setStatus(LoginItemStatus::Enabled);
    // The count is read just before reopening, so a higher count afterwards proves popUp asked for
    // the permission again instead of keeping what it learned at the first opening.
    const int trustQueries = sim.accessibility.trustQueries();
    popover->popUp(std::nullopt, std::nullopt);
    EXPECT_GT(sim.accessibility.trustQueries(), trustQueries);
    EXPECT_TRUE(shown(find(*popover, "monitoringPanel")));
    EXPECT_TRUE(find<QCheckBox>(*popover, "launchAtLoginCheckbox")->isChecked());
    // Opening only looks: monitoring is restarted by the permission flow, not by the popover.
    EXPECT_EQ(state->watcher(), nullptr);
}

TEST_F(PopoverTest, ClosingLeavesMonitoringRunning) {
    make(true);
    popover->popUp(std::nullopt, std::nullopt);
    ASSERT_TRUE(popover->isVisible());
    popover->close();
    EXPECT_FALSE(popover->isVisible());
    EXPECT_TRUE(state->isMonitoring());
    EXPECT_NE(state->watcher(), nullptr);
}

TEST_F(PopoverTest, OnlyAClickOnTheTrayIconKeepsItFromReopeningAtOnce) {
    make(true);
    // A 20 by 20 icon near the top edge, in global coordinates, passed to popUp as the icon's
    // geometry; a press on its centre counts as a click on the icon.
    const QRect icon(1000, 2, 20, 20);
    const auto pressAt = [&](QPoint global) {
        // The press carries both the point mapped into the popover and the global point, since it
        // lands outside the popover and it is the global point that falls inside or outside the
        // icon's rectangle.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(popover->mapFromGlobal(global)),
                          QPointF(global), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(popover.get(), &press);
    };

    popover->popUp(icon, std::nullopt);
    // A press outside a popup closes it, but away from the icon the flag stays false, so the next
    // tray activation opens it as usual.
    pressAt(QPoint(300, 500)); // elsewhere
    EXPECT_FALSE(popover->isVisible());
    EXPECT_FALSE(popover->justClosedByIconClick());

    popover->popUp(icon, std::nullopt);
    // A press on the icon's centre closes the popover and also sets the flag, so the tray's own
    // click for that press does not open it straight back.
    pressAt(icon.center());
    EXPECT_FALSE(popover->isVisible());
    EXPECT_TRUE(popover->justClosedByIconClick());
}

TEST_F(PopoverTest, Is280WideAndAsTallAsItsContentWithEveryCodeShown) {
    make(true);
    popover->popUp(std::nullopt, std::nullopt);
    // settle lets deferred layout and resizing run before the size is read.
    settle();
    EXPECT_EQ(popover->width(), 280);
    const int emptyHeight = popover->height();

    state->addOTP("100001", "Notification");
    settle();
    const int oneRowHeight = popover->height();
    const int rowHeight = rows(*popover).front()->height();
    EXPECT_GT(oneRowHeight, emptyHeight);

    for (int i = 2; i <= 10; ++i) {
        state->addOTP(std::to_string(100000 + i), "Notification");
    }
    settle();
    EXPECT_EQ(popover->width(), 280);
    // Each row is as tall as the first, so nine more must add exactly nine row heights: with no
    // scroll area the popover grows instead of scrolling.
    EXPECT_EQ(popover->height(), oneRowHeight + 9 * rowHeight);
    const auto all = rows(*popover);
    ASSERT_EQ(all.size(), 10U);
    // The last row's bottom edge, mapped into the popover, lies within its height, so the tenth
    // code is fully visible.
    EXPECT_LE(all.back()->mapTo(popover.get(), QPoint(0, all.back()->height())).y(),
              popover->height());
    EXPECT_EQ(popover->findChild<QScrollArea*>(), nullptr);
}

TEST_F(PopoverTest, PermissionExplanationWrapsCentredAndFitsInside) {
    make(false);
    popover->popUp(std::nullopt, std::nullopt);
    const auto* explanation = find<QLabel>(*popover, "permissionExplanation");
    ASSERT_NE(explanation, nullptr);
    EXPECT_TRUE(explanation->wordWrap());
    EXPECT_TRUE(explanation->alignment() & Qt::AlignHCenter);
    // 256 pixels: the popover's 280 less a 12-pixel margin on each side, so the text wraps inside
    // the panel instead of widening it.
    EXPECT_EQ(explanation->width(), 280 - 2 * 12);
    // At least two lines tall shows the text really wrapped instead of being cut to one line.
    EXPECT_GE(explanation->height(), 2 * explanation->fontMetrics().lineSpacing());
    const auto* button = find(*popover, "openSettingsButton");
    // From the button's bottom, a 16-pixel gap, a 1-pixel gap, the launch-at-login row, another
    // 1-pixel gap and the quit row must add up to exactly the popover's height, so nothing under
    // the button is stretched or cut.
    EXPECT_EQ(button->mapTo(popover.get(), QPoint(0, button->height())).y() + 16 + 1 +
                  find(*popover, "launchAtLoginRow")->height() + 1 +
                  find(*popover, "quitRow")->height(),
              popover->height());
}

TEST_F(PopoverTest, WithoutATrayOpensAsAnOrdinaryWindowUntilClosed) {
    make(true);
    // The path taken when no tray hosts the icon; title, frame, width and panel are checked once
    // it has settled.
    popover->showAsWindow();
    settle();
    ASSERT_TRUE(popover->isVisible());
    EXPECT_TRUE(popover->isWindow());
    // WindowType_Mask strips the hint bits, so only the window type is compared, and it must be a
    // plain Qt::Window rather than a popup.
    EXPECT_EQ(popover->windowFlags() & Qt::WindowType_Mask, Qt::Window);
    EXPECT_FALSE(popover->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(popover->windowTitle(), QStringLiteral("Mirelo"));
    EXPECT_EQ(popover->width(), 280);
    EXPECT_TRUE(shown(find(*popover, "monitoringPanel")));

    // Asked again while open (a later launch): it stays, where it is.
    popover->move(popover->pos() + QPoint(7, 9));
    const QPoint moved = popover->pos();
    popover->showAsWindow();
    settle();
    EXPECT_TRUE(popover->isVisible());
    EXPECT_EQ(popover->pos(), moved);

    // A tray host came: the next opening is a popup again.
    popover->close();
    // The same object, once closed, must open as a popup again when popUp is called.
    popover->popUp(std::nullopt, std::nullopt);
    EXPECT_TRUE(popover->isVisible());
    EXPECT_FALSE(popover->isWindow());
    EXPECT_TRUE(popover->windowFlags().testFlag(Qt::Popup));
}

// One row of the placement table: icon is the icon's rectangle if the host gave one, click the
// point where it was clicked, available the screen's free area without reserved panels, screen its
// full geometry, by default a 1280 by 800 screen at the origin.
struct PlacementCase {
    const char* name;
    std::optional<QRect> icon;
    std::optional<QPoint> click;
    QRect available;
    QPoint want;
    QRect screen = {0, 0, 1280, 800};
};

TEST(PopoverPlacement, NextToTheTrayIconOrTheClickOrInThePanelsCorner) {
    // Worked case, top panel: the icon's QRect centre x is 609 (600 plus 19 halved down), less
    // half the width, 140, gives 469, and y 26 is four pixels under the icon's bottom at 22; at
    // the right edge 1000 is 1280 less 280; with nothing known the corner sits four pixels in from
    // the free area, 1280 - 280 - 4 = 996 and 24 + 4 = 28.
    const QSize size(280, 200);
    const PlacementCase cases[] = {
        {"top panel: below the icon, centred on it",
         QRect(600, 2, 20, 20),
         {},
         {0, 24, 1280, 776},
         {469, 26}},
        {"top panel, icon at the right edge: pulled inside",
         QRect(1250, 2, 20, 20),
         {},
         {0, 24, 1280, 776},
         {1000, 26}},
        {"bottom panel: above the icon",
         QRect(600, 776, 20, 20),
         {},
         {0, 0, 1280, 772},
         {469, 572}},
        {"left panel: beside the icon", QRect(4, 300, 20, 20), {}, {30, 0, 1250, 800}, {30, 209}},
        {"right panel: beside the icon",
         QRect(1256, 300, 20, 20),
         {},
         {0, 0, 1250, 800},
         {970, 209}},
        {"icon in the free area, upper half: below",
         QRect(100, 100, 20, 20),
         {},
         {0, 0, 1280, 800},
         {0, 124}},
        {"icon in the free area, lower half: above",
         QRect(300, 700, 20, 20),
         {},
         {0, 0, 1280, 800},
         {169, 496}},
        {"second screen",
         QRect(1900, 2, 20, 20),
         {},
         {1280, 24, 1920, 1056},
         {1769, 26},
         {1280, 0, 1920, 1080}},
        {"the icon's geometry wins over the click",
         QRect(600, 2, 20, 20),
         QPoint(100, 700),
         {0, 24, 1280, 776},
         {469, 26}},
        // A StatusNotifierItem host gives no geometry but says where it was clicked: the popover
        // opens next to that point, as beside an icon around it, wholly on its screen.
        {"no geometry: below the click",
         std::nullopt,
         QPoint(400, 300),
         {0, 0, 1280, 800},
         {260, 317}},
        {"empty geometry counts as none", QRect(), QPoint(400, 300), {0, 0, 1280, 800}, {260, 317}},
        {"click in a bar at the lower right that reserves no space: above it, pulled inside",
         std::nullopt,
         QPoint(1270, 790),
         {0, 0, 1280, 800},
         {1000, 574}},
        {"click in a top panel: below it",
         std::nullopt,
         QPoint(1270, 10),
         {0, 24, 1280, 776},
         {1000, 27}},
        {"click in a bottom panel: above it, on the free area",
         std::nullopt,
         QPoint(20, 790),
         {0, 0, 1280, 772},
         {0, 572}},
        {"click in a right panel: left of it, on the free area",
         std::nullopt,
         QPoint(1270, 400),
         {0, 0, 1250, 800},
         {970, 300}},
        {"click on a second screen near its left edge: stays on it",
         std::nullopt,
         QPoint(1282, 10),
         {1280, 24, 1920, 1056},
         {1280, 27},
         {1280, 0, 1920, 1080}},
        {"click in the corner of a screen to the left",
         std::nullopt,
         QPoint(-5, 795),
         {-1920, 0, 1920, 800},
         {-280, 579},
         {-1920, 0, 1920, 800}},
        {"screen smaller than the popover: top-left corner kept inside",
         std::nullopt,
         QPoint(100, 100),
         {0, 0, 200, 150},
         {0, 0},
         {0, 0, 200, 150}},
        // Nothing says where the icon is (a host that sent no position, a second launch before
        // any click): the corner at the panel's end, never the pointer's last X11 position.
        {"nothing known, top panel: top right under it",
         std::nullopt,
         std::nullopt,
         {0, 24, 1280, 776},
         {996, 28}},
        {"nothing known, bottom panel: bottom right over it",
         std::nullopt,
         std::nullopt,
         {0, 0, 1280, 772},
         {996, 568}},
        {"nothing known, right panel: bottom right beside it",
         std::nullopt,
         std::nullopt,
         {0, 0, 1250, 800},
         {966, 596}},
        {"nothing known, left panel: bottom left beside it",
         std::nullopt,
         std::nullopt,
         {30, 0, 1250, 800},
         {34, 596}},
        {"nothing known, no panel reserves space (sway's bar under XWayland): bottom right, "
         "clear of a bar",
         std::nullopt,
         std::nullopt,
         {0, 0, 1280, 800},
         {968, 568}},
        {"nothing known, second screen with a top panel",
         std::nullopt,
         std::nullopt,
         {1280, 24, 1920, 1056},
         {2916, 28},
         {1280, 0, 1920, 1080}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Screen and free area are passed separately: where they differ a panel reserves space,
        // and the expected positions keep to the free area on that side.
        EXPECT_EQ(popoverPosition(size, c.icon, c.click, c.screen, c.available), c.want);
    }
}

TEST(PopoverPlacement, AHostsDisplayPixelsBecomeTheProgramsCoordinates) {
    // Each ScreenScale pairs a screen's geometry in the program's coordinates with its scale
    // factor.
    const std::vector<ScreenScale> single = {{{0, 0, 1280, 800}, 1.0}};
    // Two screens side by side, the second at twice the density: 2560 display pixels wide, 1280
    // of the program's.
    const std::vector<ScreenScale> mixed = {{{0, 0, 1280, 800}, 1.0}, {{1280, 0, 1280, 800}, 2.0}};
    struct Case {
        const char* name;
        std::vector<ScreenScale> screens;
        QPoint pixels;
        QPoint want;
    };
    const Case cases[] = {
        {"unscaled: as it is", single, {1270, 790}, {1270, 790}},
        {"scaled by two: half as far from the origin",
         {{{0, 0, 1280, 800}, 2.0}},
         {2540, 1580},
         {1270, 790}},
        {"first of two screens", mixed, {1000, 10}, {1000, 10}},
        {"second screen, scaled: from its own corner", mixed, {1280 + 2000, 1500}, {2280, 750}},
        {"on no screen: as it is", single, {-40, 900}, {-40, 900}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Second screen, (3280, 1500) in display pixels: 2000 past its edge at 1280, halved to
        // 1000 and added to 1280, gives 2280, and 1500 halved gives 750; a point on no screen is
        // returned unscaled.
        EXPECT_EQ(fromDisplayPixels(c.pixels, c.screens), c.want);
    }
}

TEST(PopoverPlacement, AWindowOpensCentredInTheFreeArea) {
    // Centred in the free area: (1280 - 280) / 2 = 500 and 24 + (776 - 200) / 2 = 312; on an area
    // smaller than the window the top-left corner stays at the area's origin.
    EXPECT_EQ(windowPosition({280, 200}, {0, 24, 1280, 776}), QPoint(500, 312));
    EXPECT_EQ(windowPosition({280, 200}, {1280, 0, 1920, 1080}), QPoint(2100, 440));
    EXPECT_EQ(windowPosition({280, 200}, {0, 0, 200, 150}), QPoint(0, 0));
}

} // namespace
} // namespace mirelo::test
