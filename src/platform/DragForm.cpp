#include "platform/DragForm.h"

#include "platform/WindowDrag.h"

#include <QWidget>
#include <QWindow>

namespace quillory {

void DragForm(QWidget* window)
{
    if (!window)
        return;
    QWindow* handle = window->window()->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    new WindowDrag(window->window());
}

} // namespace quillory
