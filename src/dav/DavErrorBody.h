// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quillory {

// The DAV:error body of a refused request (RFC 4918 16): the preconditions or postconditions
// it names, and the first href in it (no-uid-conflict names the card holding the UID). Text
// that is no such XML gives an empty body: the status alone then says what happened.
class DavErrorBody final
{
public:
    static DavErrorBody parse(const QByteArray& body);

    bool names(const char* condition) const
    {
        return conditions.contains(QLatin1String(condition));
    }

    QStringList conditions; // local names, e.g. "no-uid-conflict", "valid-sync-token"
    QString href;
};

} // namespace quillory
