#pragma once

#include <QString>

namespace quillory {

// One value of a private-profile settings file. Section and key names match ignoring case,
// the first matching line wins, and a missing file, section or key reads as "".
QString ReadIni(const QString& section, const QString& key, const QString& file);

// Creates the file, section or key as needed and replaces a value in place, leaving every
// other line as it was. The file is replaced atomically; a write that cannot be made
// (missing folder, read-only file) changes nothing and reports nothing.
void WriteIni(const QString& section, const QString& key, const QString& value,
              const QString& file);

} // namespace quillory
