// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/FitOnScreen.h"

#include <gtest/gtest.h>

using namespace quillory;

namespace {

// Checks where a window's top left corner ends up when the window must fit into the usable part of
// a screen.
TEST(FitOnScreen, MovesAWindowInJustFarEnoughAndKeepsTheTopLeftOfOneTooLarge)
{
    // A 640 x 512 screen whose top 24 pixels are a panel's.
    const QRect area(0, 24, 640, 488);
    struct Case
    {
        const char* what;
        QRect window;
        QPoint expected;
    };
    // The area ends at x = 640 and y = 24 + 488 = 512. A 200 x 100 window at x = 441 would reach
    // 641, so it moves to 440; at y = 500 it would reach 600, so it moves to 412. Where a window
    // is larger than the area, the area's left or top edge wins.
    const Case cases[] = {
        {"inside: stays", {100, 100, 200, 100}, {100, 100}},
        {"touching the corner: stays", {440, 412, 200, 100}, {440, 412}},
        {"a pixel over the right edge", {441, 100, 200, 100}, {440, 100}},
        {"over the bottom edge", {100, 500, 200, 100}, {100, 412}},
        {"above the panel", {100, 0, 200, 100}, {100, 24}},
        {"left of the screen", {-54, 100, 200, 100}, {0, 100}},
        {"wider than the screen, centred", {-54, 100, 749, 100}, {0, 100}},
        {"wider and taller, off every edge", {700, 600, 749, 600}, {0, 24}},
        {"as large as the area", {10, 10, 640, 488}, {0, 24}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fitOnScreen(c.window, area), c.expected);
    }
}

} // namespace
