// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/FitOnScreen.h"

#include <algorithm>

namespace quillory {

namespace {

int fitEdge(int wanted, int length, int areaStart, int areaLength)
{
    // The start of the area is applied last, so it wins. In an area from 0 to 1920, wanted 1800
    // with length 400 gives 1520; length 2000 gives -80, then 0.
    return std::max(std::min(wanted, areaStart + areaLength - length), areaStart);
}

} // namespace

QPoint fitOnScreen(const QRect& window, const QRect& area)
{
    return {fitEdge(window.x(), window.width(), area.x(), area.width()),
            fitEdge(window.y(), window.height(), area.y(), area.height())};
}

} // namespace quillory
