// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

namespace quillory {

// Where a window goes so that it lies wholly inside area (the screen's part that windows may
// use): its wanted place, moved in just far enough. A window wider or taller than the area
// keeps its left or top edge at the area's, so its top-left corner stays in view.
QPoint fitOnScreen(const QRect& window, const QRect& area);

} // namespace quillory
