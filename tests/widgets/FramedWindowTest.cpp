// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FramedWindow.h"

#include "support/FakeScreen.h"

#include <gtest/gtest.h>

using namespace quillory;
using namespace quillory::test;

namespace {

// The browser (749 x 196 pixels), the options window (298 x 197) and the reminder pop-up go
// to the middle of the screen, and stay inside its usable part (above the 40-pixel panel)
// where the screen is small: a window wider than the screen keeps its left edge, with the
// browser's sort box, in view.
TEST(FramedWindowPlace, CentredOnTheScreenAndKeptInsideItsUsablePart)
{
    struct Case
    {
        const char* what;
        QSize screen, window;
        QPoint expected;
    };
    const Case cases[] = {
        {"browser, 1024 x 768", {1024, 768}, {749, 196}, {(1024 - 749) / 2, (768 - 196) / 2}},
        {"options, 640 x 512", {640, 512}, {298, 197}, {(640 - 298) / 2, (512 - 197) / 2}},
        {"browser, 640 x 512 (1280 x 1024 at scale 2)", {640, 512}, {749, 196}, {0, 158}},
        {"a window taller than the usable part", {640, 240}, {298, 220}, {171, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FakeScreen screen(c.screen);
        FramedWindow window(QStringLiteral("w"), QStringLiteral("Quillory"), c.window, screen);
        EXPECT_EQ(window.pos(), c.expected);
    }
}

} // namespace
