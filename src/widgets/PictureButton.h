// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QWidget>
#include <optional>

class QLabel;

namespace quillory {

// A command shown as a small picture: the image sits in a borderless box, and pressing any
// mouse button on it shifts the box so the picture looks pressed. Only a left click released
// over the image runs the command; a release anywhere returns the box to its place.
class PictureButton final : public QWidget
{
    Q_OBJECT
public:
    struct Shape
    {
        QString boxName, imageName, picture; // picture: an SVG resource
        QRect box;                           // rest place and size, in pixels
        QPoint pressed;                      // pressed place, in pixels
        QSize image;                         // the image's size; it may overflow the box
        bool framed;                         // a thin single-line frame around the image
        // Where the box goes when the button is let go, if not back to its rest place.
        std::optional<QPoint> released = {};
    };

    PictureButton(QWidget* parent, const Shape& shape);

    QLabel* image() const { return image_; }
    QPoint restPosition() const { return rest_; }
    QPoint pressedPosition() const { return pressed_; }
    // Moves the button sideways, with the places it takes while pressed and once let go.
    void shiftBy(int dx);

Q_SIGNALS:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* image_;
    // The SVG resource, until the image is first painted.
    QString picture_;
    QPoint rest_;
    QPoint pressed_;
    QPoint released_;
    QRect pressedImage_; // on the screen
    bool secondOfDouble_ = false;
};

} // namespace quillory
