// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/AccountName.h"

#include <pwd.h>
#include <unistd.h>

namespace quillory {

QString accountFullName()
{
    const passwd* user = getpwuid(getuid());
    if (!user)
        return {};
    // A field missing from the record counts as empty text, so fullNameOf can fall back on the
    // login name.
    return fullNameOf(QString::fromLocal8Bit(user->pw_gecos ? user->pw_gecos : ""),
                      QString::fromLocal8Bit(user->pw_name ? user->pw_name : ""));
}

QString fullNameOf(const QString& gecos, const QString& login)
{
    // "Jane Doe,Room 5" gives "Jane Doe"; ",Room 5" gives the login.
    const QString fullName = gecos.section(QLatin1Char(','), 0, 0).trimmed();
    return fullName.isEmpty() ? login : fullName;
}

} // namespace quillory
