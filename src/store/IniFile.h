// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/SettingKey.h"

#include <QString>

namespace quillory {

// One value of a private-profile settings file: "[Section]" lines, each followed by "key=value"
// lines. Section and key names match ignoring case and surrounding blanks; only the first
// matching section is read, and in it the first matching key. Blanks around the value are not
// part of it. The escapes \\, \n and \r in a value read as a backslash, LF and CR; any other
// backslash stands as written. A missing or unreadable file, section or key reads as "".
QString ReadIni(const QString& section, const QString& key, const QString& file);

// Creates the file, section or key as needed and replaces a value in place, leaving every
// other line as it was. A new key goes after the last entry of its section, a new section at
// the end of the file after a blank line; added lines use the file's own line ending. The
// value is written as UTF-8 on one line, its backslashes and line breaks escaped. The file is
// replaced atomically; a write that cannot be made (missing folder, read-only file) changes
// nothing. True when the file holds the value afterwards; most callers go on either way.
bool WriteIni(const QString& section, const QString& key, const QString& value,
              const QString& file);

// The same for one of the program's own settings, named in store/Settings.h.
inline QString ReadIni(const SettingKey& setting, const QString& file)
{
    return ReadIni(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key), file);
}

inline bool WriteIni(const SettingKey& setting, const QString& value, const QString& file)
{
    return WriteIni(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key), value,
                    file);
}

} // namespace quillory
