// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/PictureButton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

namespace quillory {

namespace {

// Drawn afresh at the size it is shown, so the picture stays sharp on any screen.
QPixmap renderPicture(const QString& picture, QSize size, qreal ratio)
{
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(picture);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

} // namespace

PictureButton::PictureButton(QWidget* parent, const Shape& shape)
    : QWidget(parent), image_(new QLabel(this)), picture_(shape.picture),
      rest_(shape.box.topLeft()), pressed_(shape.pressed), released_(shape.released.value_or(rest_))
{
    setObjectName(shape.boxName);
    setGeometry(shape.box);
    setAutoFillBackground(true);
    image_->setObjectName(shape.imageName);
    image_->setGeometry(QRect(QPoint(0, 0), shape.image));
    if (shape.framed) {
        image_->setFrameShape(QFrame::Box);
        image_->setLineWidth(1);
    }
    image_->setScaledContents(true);
    image_->installEventFilter(this);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::shiftBy(int dx)
{
    const QPoint by(dx, 0);
    rest_ += by;
    pressed_ += by;
    released_ += by;
    move(pos() + by);
}

bool PictureButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != image_)
        return QWidget::eventFilter(watched, event);
    // Drawn as it is first painted: a window builds pictures it may never show, as the shrunk
    // card does its command bar.
    if (event->type() == QEvent::Paint && !picture_.isEmpty()) {
        image_->setPixmap(renderPicture(picture_, image_->size(), devicePixelRatioF()));
        picture_.clear();
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        // The second press of a double click shifts the box too, but runs the command once.
        secondOfDouble_ = event->type() == QEvent::MouseButtonDblClick;
        // Where the image was when pressed: shifting the box must not move the target away
        // from a pointer that stays where it was.
        pressedImage_ = QRect(image_->mapToGlobal(QPoint(0, 0)), image_->size());
        move(pressed_);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        move(released_);
        if (mouse->button() == Qt::LeftButton && !secondOfDouble_ &&
            pressedImage_.contains(mouse->globalPosition().toPoint()))
            Q_EMIT clicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillory
