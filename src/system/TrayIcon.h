// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QIcon;

namespace quillory {

// The program's icon in the notification area, and what the user does with it.
class TrayIcon
{
public:
    enum class Action
    {
        LeftRelease,
        DoubleClick,
        RightRelease
    };

    virtual ~TrayIcon() = default;
    // Whether the desktop has a notification area at all.
    virtual bool available() const = 0;
    virtual void add(const QIcon& icon, const QString& tip,
                     std::function<void(Action)> onAction) = 0;
    virtual void remove() = 0;
    // The text shown when the pointer rests on the icon; nothing while there is no icon.
    virtual void setTip(const QString& tip) = 0;
    virtual bool shown() const = 0;
};

} // namespace quillory
