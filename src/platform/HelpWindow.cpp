// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HelpWindow.h"

#include <QKeyEvent>

namespace quillory {

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Escape closes; with a modifier it goes to QTextBrowser like any other key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

} // namespace quillory
