// SPDX-License-Identifier: MIT
// The drag panel follows the settings window in virtual time.

#include "setup/AccessibilityDragPanelController.h"

#include "platform/sim/SimPlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace mirelo {

// Found by gtest through argument-dependent lookup, so failures print points as (x, y).
void PrintTo(const Point& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

namespace {

// One window record, by default a settings window at layer 0.
WindowRecord settings(Rect bounds, const char* owner = "System Settings", int64_t layer = 0) {
    return {owner, layer, bounds};
}

TEST(PanelOrigin, PlacesThePanelOverTheLowerEdgeOfTheLargestSettingsWindow) {
    const std::vector<Rect> primary900{{0, 0, 1440, 900}};
    const Rect window{100, 50, 1000, 700};
    // All three expected points fit x = left + 215 + (width − 215)/2 − 220 and y = 900 − (top +
    // height) − 100 + 34. For big: 200 + 215 + 892.5 − 220 = 1087.5, and 900 − 900 − 100 + 34 =
    // −66.
    const Point example{487.5, 84}; // 100 + 215 + 392.5 - 220, 900 - 750 - 100 + 34
    const Point big{1087.5, -66};   // a 2000 x 800 window at (200, 100)
    struct Case {
        const char* name;
        std::optional<std::vector<WindowRecord>> windows;
        std::vector<Rect> screens;
        std::optional<Point> want;
    };
    const Case kCases[] = {
        {"worked example", std::vector{settings(window)}, primary900, example},
        {"older owner name", std::vector{settings(window, "System Preferences")}, primary900,
         example},
        {"other owner", std::vector{settings(window, "Files")}, primary900, std::nullopt},
        {"owner compared exactly", std::vector{settings(window, "system settings")}, primary900,
         std::nullopt},
        {"not layer 0", std::vector{settings(window, "System Settings", 3)}, primary900,
         std::nullopt},
        {"unreadable owner", std::vector{WindowRecord{std::nullopt, 0, window}}, primary900,
         std::nullopt},
        {"unreadable bounds", std::vector{WindowRecord{"System Settings", 0, std::nullopt}},
         primary900, std::nullopt},
        {"too narrow", std::vector{settings({100, 50, 399, 700})}, primary900, std::nullopt},
        {"too low", std::vector{settings({100, 50, 1000, 299})}, primary900, std::nullopt},
        {"smallest that counts", std::vector{settings({0, 0, 400, 300})}, primary900,
         Point{87.5, 534}},
        {"larger area wins though behind",
         std::vector{settings(window), settings({200, 100, 2000, 800})}, primary900, big},
        {"equal areas: the front-most", std::vector{settings(window), settings({0, 0, 700, 1000})},
         primary900, example},
        {"no window list", std::nullopt, primary900, std::nullopt},
        {"no screens", std::vector{settings(window)}, {}, std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(panelOriginFor(c.windows, c.screens), c.want);
    }
}

class DragPanelTest : public ::testing::Test {
protected:
    void advance(double seconds) { sim.mainLoop.advance(Seconds{seconds}); }
    void showWindow(Rect bounds) { sim.windowList.setWindows(std::vector{settings(bounds)}); }
    void noWindow() { sim.windowList.setWindows(std::vector<WindowRecord>{}); }
    // The panel most recently made by the factory.
    SimPanelRecord& panel() { return *sim.panels.lastPanel(); }

    SimPlatform sim;
    std::shared_ptr<AccessibilityDragPanelController> controller =
        std::make_shared<AccessibilityDragPanelController>(sim.mainLoop, sim.windowList, sim.panels,
                                                           sim.workspace);
};

TEST_F(DragPanelTest, ShowsWithoutAWindowAtTheFallbackThenFollowsTheWindow) {
    sim.windowList.setMainScreen(Rect{0, 0, 1440, 900});
    sim.windowList.setScreens({{0, 0, 1440, 900}});
    controller->show();
    EXPECT_EQ(panel().width, kPanelWidth);
    EXPECT_EQ(panel().height, kPanelHeight);
    // With no window, the panel sits at the fallback origin for the 1440×900 main screen.
    EXPECT_EQ(panel().origin, (Point{500, 120}));
    EXPECT_TRUE(panel().onScreen);
    // Following the window is driven by one Common timer at 0.1 s.
    EXPECT_EQ(sim.mainLoop.liveTimerCount(Seconds{0.1}, TimerMode::Common), 1U);

    showWindow({100, 50, 1000, 700});
    advance(0.1);
    EXPECT_EQ(panel().originsSet.back(), (Point{487.5, 84}));
    // The computed origin is recorded as set, while the panel itself lands on whole pixels.
    EXPECT_EQ(panel().origin, (Point{488, 84})); // on whole pixels, as a real window
}

TEST_F(DragPanelTest, AWindowThatStaysPutLeavesThePanelAloneWhereverItFallsOnPixels) {
    struct Case {
        const char* name;
        Rect window;
        Point want;
    };
    // The default screen here is 1080 high. "halves both ways" gives x = 100.5 + 215 + 392.5 − 220
    // = 488 and y = 1080 − 750.5 − 100 + 34 = 263.5.
    const Case kCases[] = {
        {"whole pixels", {101, 50, 1001, 700}, {489, 264}},
        {"half a pixel across", {100, 50, 1000, 700}, {487.5, 264}},
        {"halves both ways", {100.5, 50.5, 1000, 700}, {488, 263.5}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        showWindow(c.window);
        controller->show();
        advance(1.0); // ten ticks
        // Only one origin is set over all ten ticks, even when the panel's whole-pixel position
        // differs from it.
        EXPECT_EQ(panel().originsSet, std::vector<Point>{c.want});
        controller->hide();
    }
}

TEST_F(DragPanelTest, HidesWhenTheWindowStaysAwayForMoreThanTwoSeconds) {
    showWindow({100, 50, 1000, 700});
    controller->show();
    noWindow();
    advance(0.1); // the first tick without a window starts the grace
    advance(2.0); // exactly 2 s later: still shown
    EXPECT_TRUE(controller->isShown());
    showWindow({100, 50, 1000, 700}); // back in time: the grace starts over
    advance(0.1);
    noWindow();
    // The grace restarts at the 2.3 s tick; at 4.3 s it is exactly 2 s old, so the panel stays. At
    // 4.4 s it is over 2 s and the panel goes.
    advance(2.1);
    EXPECT_TRUE(controller->isShown());
    advance(0.1);
    EXPECT_FALSE(controller->isShown());
    EXPECT_FALSE(panel().alive);
    // Hiding also removes the follow timer and the termination observer.
    EXPECT_EQ(sim.mainLoop.liveTimerCount(Seconds{0.1}, TimerMode::Common), 0U);
    EXPECT_EQ(sim.workspace.terminationObserverCount(), 0U);
}

TEST_F(DragPanelTest, HidesAtOnceWhenTheSettingsApplicationQuits) {
    showWindow({100, 50, 1000, 700});
    controller->show();
    // Other applications, a missing application and one with no identifier are ignored.
    sim.workspace.simulateTermination(RunningApplication{"org.gnome.Nautilus", 77});
    sim.workspace.simulateTermination(std::nullopt);
    sim.workspace.simulateTermination(RunningApplication{std::nullopt, 78});
    advance(0);
    EXPECT_TRUE(controller->isShown());

    sim.workspace.simulateTermination(
        RunningApplication{std::string(kSettingsApplicationIdentifier), 79});
    EXPECT_TRUE(controller->isShown()); // hidden by a queued task, not inside the notification
    advance(0);
    EXPECT_FALSE(controller->isShown());
}

TEST_F(DragPanelTest, ShowWhileShownOnlyRepositionsAndHideTwiceIsHarmless) {
    controller->show();
    showWindow({100, 50, 1000, 700});
    controller->show();
    EXPECT_EQ(sim.panels.panels().size(), 1U);
    EXPECT_EQ(panel().orderFrontCount, 1);
    // y = 1080 − (50 + 700) − 100 + 34 = 264.
    EXPECT_EQ(panel().originsSet.back(), (Point{487.5, 1080 - 750 - 100 + 34}));
    EXPECT_EQ(sim.mainLoop.liveTimerCount(Seconds{0.1}, TimerMode::Common), 1U);
    EXPECT_EQ(sim.workspace.terminationObserverCount(), 1U);

    controller->hide();
    controller->hide();
    EXPECT_FALSE(panel().alive);
    // The second hide does nothing: the panel was ordered out once.
    EXPECT_EQ(panel().orderOutCount, 1);

    controller->show(); // a fresh panel each time it is shown from hidden
    EXPECT_EQ(sim.panels.panels().size(), 2U);
    EXPECT_TRUE(panel().onScreen);
}

TEST_F(DragPanelTest, NoOriginAndNoMainScreenLeavesThePanelAtZero) {
    sim.windowList.setMainScreen(std::nullopt);
    controller->show();
    EXPECT_EQ(panel().origin, (Point{0, 0}));
    // Without a window or a main screen, no origin is set and the panel keeps (0, 0).
    EXPECT_TRUE(panel().originsSet.empty());
}

} // namespace
} // namespace mirelo
