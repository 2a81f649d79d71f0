#include "platform/DragForm.h"

#include "platform/WindowDrag.h"

#include <QWidget>
#include <QWindow>

namespace quillory {

void DragForm(QWidget* window, Qt::MouseButton button)
{
    if (!window)
        return;
    // The desktop's own move ends on the left button's release only: a drag with another
    // button would go on after its release, so that one is moved by hand.
    QWindow* handle = window->window()->windowHandle();
    if (button == Qt::LeftButton && handle && handle->startSystemMove())
        return;
    new WindowDrag(window->window(), button);
}

} // namespace quillory
