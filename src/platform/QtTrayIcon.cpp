// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtTrayIcon.h"

#include <QSystemTrayIcon>

namespace quillory {

QtTrayIcon::QtTrayIcon() = default;
QtTrayIcon::~QtTrayIcon() = default;

bool QtTrayIcon::available() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::add(const QIcon& icon, const QString& tip, std::function<void(Action)> onAction)
{
    // While an icon exists, a second call changes nothing: icon, tip and callback all stay as
    // first given. After remove() a new icon can be added.
    if (icon_)
        return; // the icon is added once
    icon_ = std::make_unique<QSystemTrayIcon>(icon);
    icon_->setToolTip(tip);
    // The connection owns the moved callback and lasts as long as the icon, so whatever onAction
    // refers to must live until remove() or the end of this object.
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                     [onAction = std::move(onAction)](QSystemTrayIcon::ActivationReason reason) {
                         switch (reason) {
                         case QSystemTrayIcon::Trigger:
                             onAction(Action::LeftRelease);
                             break;
                         case QSystemTrayIcon::DoubleClick:
                             onAction(Action::DoubleClick);
                             break;
                         case QSystemTrayIcon::Context:
                             onAction(Action::RightRelease);
                             break;
                         // Other activations, such as a middle click, are ignored.
                         default:
                             break;
                         }
                     });
    icon_->show();
}

void QtTrayIcon::remove()
{
    // Deleting the icon takes it off the tray and drops its connection, so onAction gets no
    // further calls.
    icon_.reset();
}

void QtTrayIcon::setTip(const QString& tip)
{
    if (icon_)
        icon_->setToolTip(tip);
}

bool QtTrayIcon::shown() const
{
    return icon_ && icon_->isVisible();
}

} // namespace quillory
