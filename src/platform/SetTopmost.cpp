#include "platform/SetTopmost.h"

#include <QWidget>

namespace quillory {

void SetTopmost(QWidget* window, bool onTop)
{
    if (!window)
        return;
    // Changing a window's flags hides it; it is shown again below, in its old place.
    const QPoint place = window->pos();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->move(place);
    window->show();
}

} // namespace quillory
