// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace quillory {

// The small window of one control's hover tip. It is a child of the control, so it goes away
// with the control's window, and it watches the control to know when the pointer rests on it.
class BalloonTip final : public QWidget
{
    Q_OBJECT

public:
    enum Icon
    {
        NoIcon = 0,
        Information = 1,
        Warning = 2,
        Error = 3,
    };

    // Long enough that passing over a control does not flash its tip.
    static constexpr int RestDelayMs = 600;

    explicit BalloonTip(QWidget* control);

    void setText(const QString& text);
    QString text() const { return text_; }

    void setTitleAndIcon(const QString& title, int icon);
    QString title() const { return title_; }
    int icon() const { return icon_; }

    void setBalloon(bool balloon);
    bool isBalloon() const { return balloon_; }

    void setCentered(bool centered);
    bool isCentered() const { return centered_; }

    void setTextColor(const QColor& color);
    QColor textColor() const { return textColor_; }

    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const { return backgroundColor_; }

    // The part of the window the tip covers: the box, and the stem of a balloon.
    QRegion shape() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void restartRest(const QPoint& globalPointer);
    void dismiss();
    void popUp();
    void relayout();
    void place();
    void updateMask();
    QRect boxRect() const;
    QPainterPath outline() const;
    QColor borderColor() const;
    int stemHeight() const;

    QPointer<QWidget> control_;
    QTimer rest_;
    QPoint pointer_;

    QString text_;
    QString title_;
    int icon_ = NoIcon;
    bool balloon_ = false;
    bool centered_ = false;
    QColor textColor_;
    QColor backgroundColor_;

    // Where the stem sits, decided when the tip is placed: it points up at something below
    // which the tip hangs, or down when the tip had to go above.
    bool stemOnTop_ = true;
    int stemX_ = 0;
};

} // namespace quillory
