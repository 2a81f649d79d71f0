// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/Twips.h"

#include <QWidget>

namespace quillory {

class PictureButton;
class ScreenInfo;

// A window of the program other than the card: no title bar, a thin raised frame, no taskbar
// button, a fixed size centred on the screen and kept inside its usable area (its top-left
// corner in view when it is the larger), moved by dragging its body, deleted when closed.
class FramedWindow : public QWidget
{
    Q_OBJECT

public:
    // The thin frame around the client area, in twips.
    static constexpr int frameTwips = 30;

    // size is the whole window with its frame, in pixels.
    FramedWindow(const QString& name, const QString& title, QSize size, const ScreenInfo& screen);

    // The whole window for a client area of this many twips, in pixels.
    static QSize windowSize(const Twips& twips, int clientWidth, int clientHeight);

    void setBackground(const QColor& color);

protected:
    // The window's framed close picture, at rest and pressed places given in client twips.
    PictureButton* addCloseButton(const QString& boxName, const QString& imageName,
                                  const Twips& twips, QRect rest, QPoint pressed);

    // Closed from the window manager (Alt+F4, a taskbar's Close): as the close picture would.
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PictureButton* closeButton_ = nullptr;
};

} // namespace quillory
