// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SetTopmost.h"

#include <QWidget>
#include <QWindow>

namespace quillory {

void SetTopmost(QWidget* window, bool onTop)
{
    if (!window)
        return;
    // Changed in place, on the widget and on its native window if it has one: setting a
    // widget's window flags re-creates its window, which hides it and, under a style sheet,
    // leaves its controls in another font.
    window->overrideWindowFlags(window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop));
    if (QWindow* handle = window->windowHandle())
        handle->setFlag(Qt::WindowStaysOnTopHint, onTop);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->show();
}

} // namespace quillory
