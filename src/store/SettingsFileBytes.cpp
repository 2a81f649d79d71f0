// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/SettingsFileBytes.h"

#include "store/FileBytes.h"

#include <QLoggingCategory>
#include <cerrno>

namespace quillory {

namespace {

// The debug log's own category, switched on with QT_LOGGING_RULES="quillory.debug=true".
Q_LOGGING_CATEGORY(settingsLog, "quillory", QtInfoMsg)

void logRefused(const QString& file, const QString& why)
{
    // noquote() keeps QDebug from quoting and escaping the path and the reason.
    qCDebug(settingsLog).noquote()
        << "the settings file" << file << "was not read:" << why << "- the defaults apply";
}

} // namespace

std::optional<QByteArray> settingsFileBytes(const QString& file)
{
    FileBytes read = FileBytes::read(file, maxSettingsFileSize, FileBytes::Accept::FilesOnly);
    switch (read.outcome) {
    case FileBytes::Outcome::Read:
        return std::move(read.bytes);
    case FileBytes::Outcome::CannotOpen:
        // A missing file is no refusal: the empty array is still a value, distinct from nullopt,
        // and nothing is logged. Any other error number is logged and refused.
        if (read.errorNumber == ENOENT)
            return QByteArray();
        logRefused(file, read.reason());
        break;
    case FileBytes::Outcome::NotAFile:
        logRefused(file, QStringLiteral("it is %1, not a file").arg(read.kind));
        break;
    case FileBytes::Outcome::TooLarge:
        // Each arg() fills the lowest marker left, so the size goes to %1 and the limit, 1048576,
        // to %2.
        logRefused(file, QStringLiteral("it holds %1 bytes, more than the %2 a settings file may")
                             .arg(read.size)
                             .arg(maxSettingsFileSize));
        break;
    case FileBytes::Outcome::ReadFailed:
        logRefused(file, read.reason());
        break;
    }
    // Reached by every case that breaks; a caller can thus tell a refused file from an empty one.
    return std::nullopt;
}

} // namespace quillory
