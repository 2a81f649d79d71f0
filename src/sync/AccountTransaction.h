// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/WriteTransaction.h"
#include "sync/SyncAccount.h"

namespace quillory {

class Database;

// A write of the sync for one account: it takes the book's write lock, then checks that the
// account is still the one the run began with. Someone may set another server or address book
// up, or remove the account, while a sync runs (the Sync window, the command line); the run's
// state must not be stored under the new account. Throws DbError when it changed.
class AccountTransaction final
{
public:
    AccountTransaction(Database& book, const SyncAccount& account);

    void commit() { transaction_.commit(); }

private:
    WriteTransaction transaction_;
};

} // namespace quillory
