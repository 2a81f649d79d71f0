// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/FramedWindow.h"

#include "platform/DragForm.h"
#include "platform/WindowFont.h"
#include "system/FitOnScreen.h"
#include "system/ScreenInfo.h"
#include "widgets/PictureButton.h"
#include "widgets/WindowColors.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace quillory {

// Works in two units: windowSize and addCloseButton turn client twips into pixels with the frame
// added, while the constructor takes a size already in pixels. A window therefore gets its size
// from windowSize first and adds its close picture once built. closeButton_ stays null until then,
// and closeEvent uses it to choose between the picture's command and a plain close.
FramedWindow::FramedWindow(const QString& name, const QString& title, QSize size,
                           const ScreenInfo& screen)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(name);
    setWindowTitle(title);
    setWindowIcon(QIcon(QStringLiteral(":/icons/quillory.svg")));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    setFont(windowFont());
    setFixedSize(size);
    // rect() already has the fixed size here, so this must follow setFixedSize. On a 1920 by 1080
    // screen at (0, 0), a 400 by 300 window gets (959, 539) - (199, 149) = (760, 390).
    move(
        fitOnScreen(QRect(screen.geometry().center() - rect().center(), size), screen.available()));
}

QSize FramedWindow::windowSize(const Twips& twips, int clientWidth, int clientHeight)
{
    // The frame counts on both sides: a client width of 3000 twips becomes 3060 before the
    // conversion to pixels.
    return {twips.toPixels(clientWidth + 2 * frameTwips),
            twips.toPixels(clientHeight + 2 * frameTwips)};
}

PictureButton* FramedWindow::addCloseButton(const QString& boxName, const QString& imageName,
                                            const Twips& twips, QRect rest, QPoint pressed)
{
    const QPoint inFrame(frameTwips, frameTwips);
    rest.translate(inFrame);
    pressed += inFrame;
    closeButton_ = new PictureButton(
        this, {boxName, imageName, QStringLiteral(":/icons/close-button.svg"),
               twips.rect(rest.x(), rest.y(), rest.width(), rest.height()),
               QPoint(twips.toPixels(pressed.x()), twips.toPixels(pressed.y())),
               QSize(twips.toPixels(rest.width()), twips.toPixels(rest.height())), true});
    closeButton_->setAccessibleName(QStringLiteral("Close"));
    return closeButton_;
}

void FramedWindow::setBackground(const QColor& color)
{
    paintBackground(*this, color);
}

// The close picture's command asks about unsaved changes or turns the reminder off; a close
// from outside must not skip that.
void FramedWindow::closeEvent(QCloseEvent* event)
{
    // A close() called by the program is not spontaneous and goes through, so a command can still
    // close the window itself.
    if (event->spontaneous() && closeButton_) {
        event->ignore();
        Q_EMIT closeButton_->clicked();
        return;
    }
    QWidget::closeEvent(event);
}

void FramedWindow::mousePressEvent(QMouseEvent* event)
{
    // Any button on the body or a caption moves the window, as a title bar would.
    DragForm(this, *event);
    event->accept();
}

void FramedWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), false);
}

} // namespace quillory
