// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ends the process as soon as a window of it has been painted on the screen, so that the time
// the whole process took is the time from its start to its first visible window.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

class FirstPaintExit final : public QObject
{
public:
    FirstPaintExit() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !painted_) {
            const auto* widget = qobject_cast<QWidget*>(watched);
            const QWindow* window = widget ? widget->window()->windowHandle() : nullptr;
            if (window && window->isExposed()) {
                painted_ = true;
                // Once this paint is done and on the screen: the queue runs after the flush.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [] { std::_Exit(0); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool painted_ = false;
};
