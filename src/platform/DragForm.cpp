// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DragForm.h"

#include "platform/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>

namespace quillory {

void DragForm(QWidget* window, const QMouseEvent& press)
{
    // window() finds the top-level window, so a press on a child widget still moves the whole
    // form.
    if (window && press.button() != Qt::NoButton)
        new WindowDrag(window->window(), press.button(), press.globalPosition().toPoint());
}

} // namespace quillory
