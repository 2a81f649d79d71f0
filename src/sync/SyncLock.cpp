// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/SyncLock.h"

#include "store/Database.h"

namespace quillory {

namespace {

// The file of the connection's main database; empty for one in memory.
QString fileOf(Database& book)
{
    Statement list = book.prepare(QStringLiteral("PRAGMA database_list"));
    while (list.step()) {
        if (list.value(1).toString() == QLatin1String("main"))
            return list.value(2).toString();
    }
    return {};
}

} // namespace

SyncLock::SyncLock(Database& book, int wait)
{
    const QString file = fileOf(book);
    if (file.isEmpty())
        return;
    file_ = std::make_unique<QLockFile>(file + QStringLiteral(".sync-lock"));
    // A long sync keeps its lock however long it runs; only a lock whose process is gone is
    // taken over.
    file_->setStaleLockTime(0);
    file_->tryLock(wait);
}

} // namespace quillory
