// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/SettingValues.h"

#include "store/ShortDate.h"
#include "store/TextNumber.h"

namespace quillory {

// Turns the texts of one IniSnapshot into typed values and typed values back into texts. The get()
// overloads answer from the snapshot built here, so values asked for together belong together; the
// static text() overloads need no file.
SettingValues::SettingValues(const QString& file) : file_(file) {}

// Read as a number, so "1.0" and " 1" count as 1, as they always have.
bool SettingValues::get(const FlagSetting& setting) const
{
    const auto number = numberFromText(file_.value(setting.key));
    if (number == 1)
        return true;
    if (number == 0)
        return false;
    // No number equals neither 1 nor 0, so an empty text, "yes" and "2" all end here, while "0.6"
    // has already rounded to 1.
    return setting.fallback;
}

std::optional<quint32> SettingValues::get(const ColorSetting& setting) const
{
    const auto number = numberFromText(file_.value(setting.key));
    // Checked before the narrowing, which would turn 4294967296 into 0, a valid colour.
    if (!number || *number < 0 || *number > 0xFFFFFFFFLL)
        return std::nullopt;
    return quint32(*number);
}

QDate SettingValues::get(const DateSetting& setting) const
{
    return DateTexts::fromShortDate(file_.value(setting.key));
}

QString SettingValues::get(const TextSetting& setting) const
{
    return file_.value(setting.key);
}

QString SettingValues::text(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

QString SettingValues::text(quint32 colour)
{
    return QString::number(colour);
}

QString SettingValues::text(QDate day)
{
    return DateTexts::shortDate(day);
}

} // namespace quillory
