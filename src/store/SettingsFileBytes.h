// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace quillory {

// The largest settings file read: far beyond anything the program writes, small enough that
// reading it at every tick costs nothing worth mentioning.
inline constexpr qint64 maxSettingsFileSize = 1 << 20;

// The settings file's bytes as ReadIni and WriteIni take them: empty for a missing file; none
// for a file that cannot be taken (unreadable, larger than maxSettingsFileSize, or a pipe,
// device or folder, which is never opened for reading in a way that could wait or run on).
// Every refusal leaves a line in the debug log; its readers then go on with their defaults.
std::optional<QByteArray> settingsFileBytes(const QString& file);

} // namespace quillory
