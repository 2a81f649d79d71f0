// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/TrayIcon.h"

#include <memory>

class QSystemTrayIcon;

namespace quillory {

class QtTrayIcon final : public TrayIcon
{
public:
    // Constructor and destructor are defined in the source file, as unique_ptr can delete the icon
    // only where QSystemTrayIcon is a complete type.
    QtTrayIcon();
    ~QtTrayIcon() override;

    bool available() const override;
    void add(const QIcon& icon, const QString& tip, std::function<void(Action)> onAction) override;
    void remove() override;
    void setTip(const QString& tip) override;
    bool shown() const override;

private:
    // Null before add() and after remove().
    std::unique_ptr<QSystemTrayIcon> icon_;
};

} // namespace quillory
