#include "platform/WindowDrag.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

namespace quillory {

WindowDrag::WindowDrag(QWidget* window, Qt::MouseButton button)
    : window_(window), button_(button), grab_(QCursor::pos() - window->frameGeometry().topLeft())
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject*, QEvent* event)
{
    if (!window_) {
        finish();
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A move that comes without the button held missed its release (released over
        // another program, say): the drag is over.
        if (!(mouse->buttons() & button_)) {
            finish();
            return false;
        }
        window_->move(mouse->globalPosition().toPoint() - grab_);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == button_)
        finish();
    return false;
}

void WindowDrag::finish()
{
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
}

} // namespace quillory
