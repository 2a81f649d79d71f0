// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dav/CardDavDiscovery.h"
#include "dav/DavCredentials.h"
#include "sync/SyncAccount.h"
#include "sync/SyncJob.h"

#include <QString>
#include <vector>

namespace quillory {

class Database;

// What the tray program's sync reaches beyond the book: the server and the keyring. The sync
// and the search take long (they wait for the network) and run on the sync's own thread; the
// password calls are made by the Sync window when the user types a password.
class SyncBackend
{
public:
    virtual ~SyncBackend() = default;

    // One sync of the book's account from start to end, recorded in the book. Never throws:
    // the outcome says how it failed.
    virtual SyncJobResult sync(Database& book, const SyncOptions& options) = 0;
    // The address books the user may choose from, found from what the user typed. Throws
    // DavError.
    virtual std::vector<AddressBookInfo> findAddressBooks(const QString& typedUrl,
                                                          const DavCredentials& credentials) = 0;
    // Each throws PasswordError when there is no keyring or it holds no password.
    virtual QString readPassword(const SyncAccount& account) = 0;
    virtual void storePassword(const SyncAccount& account, const QString& password) = 0;
    virtual void forgetPassword(const SyncAccount& account) = 0;
};

} // namespace quillory
