#include "platform/WindowDrag.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

namespace quillory {

WindowDrag::WindowDrag(QWidget* window)
    : window_(window), grab_(QCursor::pos() - window->frameGeometry().topLeft())
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool WindowDrag::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && window_) {
        window_->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - grab_);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease || !window_) {
        deleteLater();
        QCoreApplication::instance()->removeEventFilter(this);
    }
    return false;
}

} // namespace quillory
