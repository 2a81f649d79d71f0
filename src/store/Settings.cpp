// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/Settings.h"

#include "store/IniFile.h"

namespace quillory {

Settings::Settings(const QString& file) : file_(file) {}

bool Settings::set(const FlagSetting& setting, bool value)
{
    return write(setting, SettingValues::text(value));
}

bool Settings::set(const ColorSetting& setting, quint32 value)
{
    return write(setting, SettingValues::text(value));
}

bool Settings::set(const DateSetting& setting, QDate value)
{
    return write(setting, SettingValues::text(value));
}

bool Settings::set(const TextSetting& setting, const QString& value)
{
    return write(setting, value);
}

// What the key read as before and after the write tells a change: the text may differ where
// the value does not ("01" and "1"), and a text is read back without its surrounding blanks.
template <typename Setting> bool Settings::write(const Setting& setting, const QString& text)
{
    const auto before = get(setting);
    if (!WriteIni(setting.key, text, file_))
        return false;
    if (get(setting) != before)
        Q_EMIT changed(setting.key);
    return true;
}

} // namespace quillory
