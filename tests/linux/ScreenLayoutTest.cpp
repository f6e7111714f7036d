// SPDX-License-Identifier: MIT
#include "platform/linux/windows/ScreenLayout.h"

#include <gtest/gtest.h>

namespace mirelo {
namespace {

// Screens come in top-left device coordinates with the primary first, and frames come out with y
// going up from the primary's bottom-left corner. For example, the primary at (1920, 0, 1280,
// 1024) and a display at (0, 0, 1920, 1080) give x = 0 − 1920 = −1920 and y = 1024 − 1080 = −56. A
// scale of 2 leaves the frame's size as given, and no screens give no frames.
TEST(ScreenLayout, FramesAreRelativeToThePrimaryBottomLeft) {
    struct Case {
        const char* name;
        std::vector<ScreenGeometry> screens; // the primary first
        std::vector<Rect> want;
    };
    const Case kCases[] = {
        {"one display", {{{0, 0, 1280, 800}, 1}}, {{0, 0, 1280, 800}}},
        {"primary right of a taller display",
         {{{1920, 0, 1280, 1024}, 1}, {{0, 0, 1920, 1080}, 1}},
         {{0, 0, 1280, 1024}, {-1920, -56, 1920, 1080}}},
        {"second display above the primary",
         {{{0, 1080, 1920, 1080}, 1}, {{0, 0, 1920, 1080}, 1}},
         {{0, 0, 1920, 1080}, {0, 1080, 1920, 1080}}},
        {"second display below and right",
         {{{0, 0, 1920, 1080}, 1}, {{1920, 1080, 1280, 800}, 2}},
         {{0, 0, 1920, 1080}, {1920, -800, 1280, 800}}},
        {"no displays", {}, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE puts the case's name on any failure from this line.
        EXPECT_EQ(ScreenLayout(c.screens).bottomLeftFrames(), c.want);
    }
}

// The window is placed by the display that holds it: the offset from that display's origin and the
// size are divided by its scale, and the result is shifted so the primary's top-left is 0. For
// example, x 1680 on a scale-2 display at 1280 gives 1280 + 400 / 2 = 1480, and 1000 × 600 becomes
// 500 × 300. A window off every display uses the primary's scale, so −4000 becomes −2000, and with
// no displays the rectangle is unchanged.
TEST(ScreenLayout, WindowPixelsBecomeTopLeftPointsOfTheDisplayHoldingThem) {
    struct Case {
        const char* name;
        std::vector<ScreenGeometry> screens;
        Rect devicePixels;
        Rect want;
    };
    const Case kCases[] = {
        {"one display, no scaling",
         {{{0, 0, 1280, 800}, 1}},
         {10, 20, 400, 300},
         {10, 20, 400, 300}},
        {"primary not at the desktop's origin",
         {{{1920, 0, 1280, 1024}, 1}, {{0, 0, 1920, 1080}, 1}},
         {1930, 20, 400, 300},
         {10, 20, 400, 300}},
        {"window on the display left of the primary",
         {{{1920, 0, 1280, 1024}, 1}, {{0, 0, 1920, 1080}, 1}},
         {100, 50, 400, 300},
         {-1820, 50, 400, 300}},
        {"scaled display", {{{0, 0, 1280, 800}, 2}}, {200, 100, 800, 600}, {100, 50, 400, 300}},
        {"scaled second display keeps its origin",
         {{{0, 0, 1280, 800}, 1}, {{1280, 0, 1280, 800}, 2}},
         {1680, 200, 1000, 600},
         {1480, 100, 500, 300}},
        {"window off every display goes by the primary",
         {{{0, 0, 1280, 800}, 2}},
         {-4000, -4000, 200, 200},
         {-2000, -2000, 100, 100}},
        {"no displays", {}, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScreenLayout(c.screens).toTopLeftGlobal(c.devicePixels), c.want);
    }
}

} // namespace
} // namespace mirelo
