#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace quillory {

// Moves a window by hand with the pointer until the mouse button that started the move is
// released, for desktops that do not move windows themselves and for buttons their own move
// does not follow.
class WindowDrag final : public QObject
{
    Q_OBJECT

public:
    WindowDrag(QWidget* window, Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    QPointer<QWidget> window_;
    Qt::MouseButton button_;
    QPoint grab_; // the pointer's offset from the window's corner
};

} // namespace quillory
