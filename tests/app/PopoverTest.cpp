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

class PopoverTest : public ViewTest {
protected:
    void make(bool trusted) {
        start(trusted);
        popover = std::make_unique<Popover>(state, sim.workspace);
    }

    std::unique_ptr<Popover> popover;
};

TEST_F(PopoverTest, OpeningShowsPermissionAndLoginItemChangedWhileClosed) {
    make(false);
    popover->popUp(std::nullopt);
    EXPECT_TRUE(shown(find(*popover, "permissionPanel")));
    popover->close();

    // Granted and switched on in the system's settings while the popover was closed.
    sim.accessibility.setTrusted(true);
    sim.loginItem.setStatus(LoginItemStatus::Enabled);
    const int trustQueries = sim.accessibility.trustQueries();
    popover->popUp(std::nullopt);
    EXPECT_GT(sim.accessibility.trustQueries(), trustQueries);
    EXPECT_TRUE(shown(find(*popover, "monitoringPanel")));
    EXPECT_TRUE(find<QCheckBox>(*popover, "launchAtLoginCheckbox")->isChecked());
    // Opening only looks: monitoring is restarted by the permission flow, not by the popover.
    EXPECT_EQ(state->watcher(), nullptr);
}

TEST_F(PopoverTest, ClosingLeavesMonitoringRunning) {
    make(true);
    popover->popUp(std::nullopt);
    ASSERT_TRUE(popover->isVisible());
    popover->close();
    EXPECT_FALSE(popover->isVisible());
    EXPECT_TRUE(state->isMonitoring());
    EXPECT_NE(state->watcher(), nullptr);
}

TEST_F(PopoverTest, OnlyAClickOnTheTrayIconKeepsItFromReopeningAtOnce) {
    make(true);
    const QRect icon(1000, 2, 20, 20);
    const auto pressAt = [&](QPoint global) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(popover->mapFromGlobal(global)),
                          QPointF(global), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(popover.get(), &press);
    };

    popover->popUp(icon);
    pressAt(QPoint(300, 500)); // elsewhere
    EXPECT_FALSE(popover->isVisible());
    EXPECT_FALSE(popover->justClosedByIconClick());

    popover->popUp(icon);
    pressAt(icon.center());
    EXPECT_FALSE(popover->isVisible());
    EXPECT_TRUE(popover->justClosedByIconClick());
}

TEST_F(PopoverTest, Is280WideAndAsTallAsItsContentWithEveryCodeShown) {
    make(true);
    popover->popUp(std::nullopt);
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
    EXPECT_EQ(popover->height(), oneRowHeight + 9 * rowHeight);
    const auto all = rows(*popover);
    ASSERT_EQ(all.size(), 10U);
    EXPECT_LE(all.back()->mapTo(popover.get(), QPoint(0, all.back()->height())).y(),
              popover->height());
    EXPECT_EQ(popover->findChild<QScrollArea*>(), nullptr);
}

TEST_F(PopoverTest, PermissionExplanationWrapsCentredAndFitsInside) {
    make(false);
    popover->popUp(std::nullopt);
    const auto* explanation = find<QLabel>(*popover, "permissionExplanation");
    ASSERT_NE(explanation, nullptr);
    EXPECT_TRUE(explanation->wordWrap());
    EXPECT_TRUE(explanation->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(explanation->width(), 280 - 2 * 12);
    EXPECT_GE(explanation->height(), 2 * explanation->fontMetrics().lineSpacing());
    const auto* button = find(*popover, "openSettingsButton");
    EXPECT_EQ(button->mapTo(popover.get(), QPoint(0, button->height())).y() + 16 + 1 +
                  find(*popover, "launchAtLoginRow")->height() + 1 +
                  find(*popover, "quitRow")->height(),
              popover->height());
}

TEST_F(PopoverTest, WithoutATrayOpensAsAnOrdinaryWindowUntilClosed) {
    make(true);
    popover->showAsWindow();
    settle();
    ASSERT_TRUE(popover->isVisible());
    EXPECT_TRUE(popover->isWindow());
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
    popover->popUp(std::nullopt);
    EXPECT_TRUE(popover->isVisible());
    EXPECT_FALSE(popover->isWindow());
    EXPECT_TRUE(popover->windowFlags().testFlag(Qt::Popup));
}

struct PlacementCase {
    const char* name;
    std::optional<QRect> icon;
    QPoint pointer;
    QRect available;
    QPoint want;
};

TEST(PopoverPlacement, NextToTheTrayIconOrAtThePointerInsideTheFreeArea) {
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
        {"second screen", QRect(1900, 2, 20, 20), {}, {1280, 24, 1920, 1056}, {1769, 26}},
        // A StatusNotifierItem host gives no geometry: the popover opens next to the pointer,
        // as beside an icon around it, wholly on the screen that holds the pointer.
        {"no geometry: below the pointer", std::nullopt, {400, 300}, {0, 0, 1280, 800}, {260, 317}},
        {"empty geometry counts as none", QRect(), {400, 300}, {0, 0, 1280, 800}, {260, 317}},
        {"no geometry, pointer in the lower right corner: above it, pulled inside",
         std::nullopt,
         {1270, 790},
         {0, 0, 1280, 800},
         {1000, 574}},
        {"no geometry, pointer in a top panel: below it",
         std::nullopt,
         {1270, 10},
         {0, 24, 1280, 776},
         {1000, 27}},
        {"no geometry, pointer in a bottom panel: above it, on the free area",
         std::nullopt,
         {20, 790},
         {0, 0, 1280, 772},
         {0, 572}},
        {"no geometry, pointer in a right panel: left of it, on the free area",
         std::nullopt,
         {1270, 400},
         {0, 0, 1250, 800},
         {970, 300}},
        {"no geometry, second screen, pointer near its left edge: stays on it",
         std::nullopt,
         {1282, 10},
         {1280, 24, 1920, 1056},
         {1280, 27}},
        {"no geometry, screen to the left, pointer in its corner",
         std::nullopt,
         {-5, 795},
         {-1920, 0, 1920, 800},
         {-280, 579}},
        {"no geometry, screen smaller than the popover: top-left corner kept inside",
         std::nullopt,
         {100, 100},
         {0, 0, 200, 150},
         {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(popoverPosition(size, c.icon, c.pointer, c.available), c.want);
    }
}

TEST(PopoverPlacement, AWindowOpensCentredInTheFreeArea) {
    EXPECT_EQ(windowPosition({280, 200}, {0, 24, 1280, 776}), QPoint(500, 312));
    EXPECT_EQ(windowPosition({280, 200}, {1280, 0, 1920, 1080}), QPoint(2100, 440));
    EXPECT_EQ(windowPosition({280, 200}, {0, 0, 200, 150}), QPoint(0, 0));
}

} // namespace
} // namespace mirelo::test
