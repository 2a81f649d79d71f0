#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace quillory {

// Moves a window by hand with the pointer until the mouse button is released, for desktops
// that do not move windows themselves.
class WindowDrag final : public QObject
{
public:
    explicit WindowDrag(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QPoint grab_; // the pointer's offset from the window's corner
};

} // namespace quillory
