// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/BookBackup.h"

#include "store/Database.h"

#include <QDir>
#include <QFileInfo>

namespace quillory {

// Finds the file behind the main database and has SQLite write a copy next to it, unless that
// day's copy exists.
QString BookBackup::beside(Database& book, QDate day)
{
    Statement list = book.prepare(QStringLiteral("PRAGMA database_list"));
    QString path;
    while (list.step()) {
        // Rows hold a number, a name and a path; attached databases are passed over.
        if (list.value(1).toString() == QLatin1String("main"))
            path = list.value(2).toString();
    }
    const QFileInfo file(path);
    // "contacts.old.db" splits into "contacts.old" and ".db"; a name without a suffix gets no
    // trailing dot.
    const QString suffix = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    QString copy = file.dir().filePath(file.completeBaseName() + QStringLiteral("-before-sync-") +
                                       day.toString(Qt::ISODate) + suffix);
    if (!QFileInfo::exists(copy))
        book.execute(QStringLiteral("VACUUM INTO ?"), {copy});
    return copy;
}

} // namespace quillory
