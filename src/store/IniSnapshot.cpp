// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/IniSnapshot.h"

#include "store/SettingsFileBytes.h"

namespace quillory {

// Splits the settings file once and answers lookups from the kept lines, which stay empty when it
// cannot be read.
IniSnapshot::IniSnapshot(const QString& file)
{
    if (const std::optional<QByteArray> bytes = settingsFileBytes(file))
        lines_ = IniLines::split(*bytes);
}

QString IniSnapshot::value(const QString& section, const QString& key) const
{
    // The search trims only the names in the file, so the given ones are trimmed here.
    const IniLines::Place place = IniLines::locate(lines_, section.trimmed(), key.trimmed());
    return place.key < 0 ? QString() : IniLines::value(lines_[size_t(place.key)]);
}

QString IniSnapshot::value(const SettingKey& setting) const
{
    return value(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key));
}

} // namespace quillory
