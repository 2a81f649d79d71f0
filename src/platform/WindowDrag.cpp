// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowDrag.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace quillory {

namespace {

// Where the window system does not let a window place itself, only its own move can move one.
bool desktopMovesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// How far the pointer moves with the button held, in pixels, before a press becomes a drag: a
// hand's tremble during a click stays below it.
constexpr int dragStart = 3;

} // namespace

// The press's own place, not the pointer's present one: by the time the press is handled, the
// pointer may have moved on.
WindowDrag::WindowDrag(QWidget* window, Qt::MouseButton button, QPoint pressedAt)
    : window_(window), button_(button), pressed_(pressedAt),
      grab_(pressed_ - window->frameGeometry().topLeft())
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
        // another program, say): the press is over.
        if (!(mouse->buttons() & button_)) {
            finish();
            return false;
        }
        const QPoint pointer = mouse->globalPosition().toPoint();
        if (!moving_ && (pointer - pressed_).manhattanLength() >= dragStart)
            start();
        if (!moving_ || !window_)
            return false;
        window_->move(pointer - grab_);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == button_)
        finish();
    return false;
}

void WindowDrag::start()
{
    // The window may have gone while the button was held.
    if (!window_) {
        finish();
        return;
    }
    QWindow* handle = window_->windowHandle();
    if (desktopMovesWindows() && button_ == Qt::LeftButton && handle) {
        // The desktop's move follows the pointer from here and ends on the release.
        handle->startSystemMove();
        finish();
        return;
    }
    moving_ = true;
}

void WindowDrag::finish()
{
    QCoreApplication::instance()->removeEventFilter(this);
    window_ = nullptr;
    deleteLater();
}

} // namespace quillory
