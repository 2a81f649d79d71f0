// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dav/AddressBookInfo.h"
#include "dav/DavCredentials.h"
#include "sync/SyncAccount.h"

#include <QString>
#include <vector>

namespace quillory {

class Database;
class SyncBackend;

// Setting the book's one account up, and taking it away again.
class SyncAccountSetup final
{
public:
    // The address book to sync: the one whose name (or last path segment) is name, ignoring
    // case; with no name, the first found. nullptr when none has that name.
    static const AddressBookInfo* choose(const std::vector<AddressBookInfo>& books,
                                         const QString& name);
    // The account for the chosen address book.
    static SyncAccount accountFor(const AddressBookInfo& chosen, const DavCredentials& credentials,
                                  const QString& passwordCommand);
    // Stores the account in the book and, when it has no password command, the password in
    // the keyring; a paused sync (refused password) goes on again. Throws PasswordError,
    // DbError.
    static void save(Database& book, const SyncAccount& account, const QString& password,
                     SyncBackend& keyring);
    // Forgets the account, its state and then its keyring entry; every contact stays. Throws
    // DbError, or PasswordError when the keyring refused to let the entry go (the account is
    // gone by then; a keyring that is not running is no error).
    static void remove(Database& book, SyncBackend& keyring);
};

} // namespace quillory
