// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/AccountTransaction.h"

#include "store/Database.h"
#include "store/DbError.h"

namespace quillory {

// Takes the write lock first and compares the stored account second, so nobody can change it
// between the check and commit(). A missing row counts as changed. If this throws, the
// transaction_ already built rolls back.
AccountTransaction::AccountTransaction(Database& book, const SyncAccount& account)
    : transaction_(book)
{
    Statement current = book.prepare(QStringLiteral("SELECT url, user FROM sync_account"));
    if (!current.step() || current.value(0).toString() != account.url ||
        current.value(1).toString() != account.user)
        throw DbError("the sync account was changed or removed while the sync ran; the next "
                      "sync starts afresh with the account as it is now");
}

} // namespace quillory
