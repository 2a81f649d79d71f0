// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/Tooltip.h"

#include "widgets/BalloonTip.h"

namespace quillory {

namespace {

QColor colorOf(quint32 number)
{
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

} // namespace

Tooltip::Tooltip() = default;

Tooltip::~Tooltip()
{
    // If the control's window went first, it took the tip with it and the pointer is empty.
    delete window_;
}

void Tooltip::setStyle(int style)
{
    style_ = style;
}

void Tooltip::setCentered(bool centered)
{
    centered_ = centered;
}

void Tooltip::setParentControl(QWidget* control)
{
    parentControl_ = control;
}

void Tooltip::create()
{
    delete window_;
    window_ = nullptr;

    const bool balloon = style_ == 1;
    if (!parentControl_)
        return;

    window_ = new BalloonTip(parentControl_);
    window_->setBalloon(balloon);
    window_->setText(tipText_);
    window_->setCentered(centered_);
    if (!title_.isEmpty() || icon_ != 0)
        window_->setTitleAndIcon(title_, icon_);
    if (foreColor_ != 0)
        window_->setTextColor(colorOf(foreColor_));
    if (backColor_ != 0)
        window_->setBackgroundColor(colorOf(backColor_));
}

void Tooltip::setIcon(int icon)
{
    icon_ = icon;
    applyTitleAndIcon();
}

void Tooltip::setTitle(const QString& title)
{
    title_ = title;
    applyTitleAndIcon();
}

void Tooltip::applyTitleAndIcon()
{
    // Here both are needed, while create() takes either: a window already up keeps its title
    // and icon until there is a whole pair to replace them.
    if (icon_ != 0 && !title_.isEmpty() && window_)
        window_->setTitleAndIcon(title_, icon_);
}

void Tooltip::setForeColor(quint32 color)
{
    foreColor_ = color;
    if (window_)
        window_->setTextColor(colorOf(color));
}

void Tooltip::setBackColor(quint32 color)
{
    backColor_ = color;
    if (window_)
        window_->setBackgroundColor(colorOf(color));
}

void Tooltip::setTipText(const QString& text)
{
    tipText_ = text;
    if (window_)
        window_->setText(text);
}

BalloonTip* Tooltip::tipWindow() const
{
    return window_;
}

} // namespace quillory
