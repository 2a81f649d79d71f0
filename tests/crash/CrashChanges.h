// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/ContactCard.h"
#include "store/Settings.h"

#include <QString>
#include <array>

namespace quillory::test {

// What the crash driver writes, so that the test can tell from a change's short record in the
// driver's output exactly what the book and the settings file must hold after it.
//
// The driver prints "begin <change>" before each change and "done" once it is stored:
//   add <name>               a new contact, written as version 0
//   edit <name> <version>    every column rewritten as that version
//   delete <name>
//   set <setting> <counter>  one of crashSettings written with settingValue()

inline ContactCard crashCard(const QString& name, int version)
{
    ContactCard card;
    card.name = name;
    card.phone = QStringLiteral("v%1").arg(version);
    card.email = name.toLower() + QStringLiteral("@example.org");
    card.city = QStringLiteral("Göteborg");
    card.birthday = QDate(1980, 1, 1).addDays(version);
    card.notes = QStringLiteral("version %1\nwritten by the crash driver, \"quoted\"").arg(version);
    card.remind = version % 2 == 1;
    return card;
}

inline constexpr std::array<SettingKey, 3> crashSettings{{
    Settings::Reminder::Note.key,
    Settings::Reminder::Date.key,
    Settings::SysInfo::OnTop.key,
}};

// Long enough that a torn write would show, with a line break the file must keep escaped.
inline QString settingValue(int counter)
{
    return QStringLiteral("change %1\nsecond line of the change, long enough to span a block %2")
        .arg(counter)
        .arg(QString(200, QLatin1Char('x')));
}

} // namespace quillory::test
