// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace quillory {

class BalloonTip;

// One control's hover tip. The values are kept here; create() builds the tip window from them,
// and a few setters also reach a window that is already there.
// Colours are numbers, red + 256 * green + 65536 * blue. At create() 0 keeps the platform's tip
// colours; set on a window that is already there, 0 is black like any other number.
class Tooltip final
{
public:
    Tooltip();
    ~Tooltip();
    Tooltip(const Tooltip&) = delete;
    Tooltip& operator=(const Tooltip&) = delete;

    // 1 is a balloon with a stem; anything else a plain box.
    void setStyle(int style);
    void setCentered(bool centered);
    bool centered() const { return centered_; }

    void create();

    void setParentControl(QWidget* control);
    QWidget* parentControl() const { return parentControl_; }

    // 0 none, 1 information, 2 warning, 3 error.
    void setIcon(int icon);

    void setForeColor(quint32 color);
    quint32 foreColor() const { return foreColor_; }

    void setTitle(const QString& title);
    QString title() const { return title_; }

    void setBackColor(quint32 color);
    quint32 backColor() const { return backColor_; }

    void setTipText(const QString& text);

    BalloonTip* tipWindow() const;

private:
    void applyTitleAndIcon();

    quint32 backColor_ = 0;
    QString title_;
    quint32 foreColor_ = 0;
    QPointer<QWidget> parentControl_;
    int icon_ = 0;
    bool centered_ = false;
    int style_ = 0;
    QPointer<BalloonTip> window_;
    QString tipText_;
};

} // namespace quillory
