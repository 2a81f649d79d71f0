// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/IniSnapshot.h"
#include "store/SettingKey.h"

#include <QDate>
#include <QString>
#include <optional>

namespace quillory {

// The program's settings as the file held them at one read, each key read as its type says;
// for a caller that needs several at once, such as each tick of the timer.
class SettingValues final
{
public:
    explicit SettingValues(const QString& file);

    bool get(const FlagSetting& setting) const;
    std::optional<quint32> get(const ColorSetting& setting) const;
    QDate get(const DateSetting& setting) const;
    QString get(const TextSetting& setting) const;

    // The text each type writes for a value.
    static QString text(bool flag);
    static QString text(quint32 colour);
    static QString text(QDate day);

private:
    IniSnapshot file_;
};

} // namespace quillory
