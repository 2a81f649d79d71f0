// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace quillory {

// One press of a mouse button on a window's body, from the press to its release. Once the
// pointer has moved a few pixels with the button held, the window follows the pointer until
// the button is released; released sooner, the press was a click and nothing moves. The window
// is moved by hand, as the program sees that release wherever it happens; only where windows
// cannot place themselves (Wayland) is the move handed to the desktop, and only for the left
// button, whose release ends the desktop's move. The object deletes itself when done.
class WindowDrag final : public QObject
{
    Q_OBJECT

public:
    // pressedAt: where the button went down, on the screen.
    WindowDrag(QWidget* window, Qt::MouseButton button, QPoint pressedAt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start();
    void finish();

    QPointer<QWidget> window_;
    Qt::MouseButton button_;
    QPoint pressed_; // where the pointer was pressed, on the screen
    QPoint grab_;    // the pointer's offset from the window's corner
    bool moving_ = false;
};

} // namespace quillory
