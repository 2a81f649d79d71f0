// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/XdgFolder.h"

#include <QDir>

namespace quillory {

// Falls back to the home folder when the variable is unset, empty or relative; underHome must
// bring its own leading slash.
QString xdgFolder(const char* variable, const QString& underHome)
{
    QString configured = qEnvironmentVariable(variable);
    if (QDir::isAbsolutePath(configured))
        return configured;
    return QDir::homePath() + underHome;
}

} // namespace quillory
