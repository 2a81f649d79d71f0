// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dav/AddressBookInfo.h"
#include "dav/DavCredentials.h"
#include "sync/SyncAccount.h"
#include "sync/SyncJobResult.h"

#include <QString>
#include <QtPlugin>
#include <functional>
#include <vector>

namespace quillory {

class Database;

// What the sync reaches beyond the book: the server and the keyring. The real one lies in the
// sync module, which the program loads when it first syncs or needs a password: its network
// and keyring libraries would cost every start time otherwise. The sync and the search take
// long (they wait for the network); the tray program runs them on the sync's own thread.
class SyncBackend
{
public:
    virtual ~SyncBackend() = default;

    // One sync of the book's account from start to end, recorded in the book. Never throws:
    // the outcome says how it failed.
    virtual SyncJobResult sync(Database& book, const SyncOptions& options) = 0;
    // The address books the user may choose from, found from what the user typed: a server's
    // root or host (a URL without a scheme gets https://), a principal, a home or a collection.
    // Throws DavError (Certificate: DavError::fingerprint() is what to pin); an empty list when
    // the server holds none.
    virtual std::vector<AddressBookInfo> findAddressBooks(const QString& typedUrl,
                                                          const DavCredentials& credentials) = 0;
    // Each throws PasswordError when there is no keyring or it holds no password.
    virtual QString readPassword(const SyncAccount& account) = 0;
    virtual void storePassword(const SyncAccount& account, const QString& password) = 0;
    virtual void forgetPassword(const SyncAccount& account) = 0;
    // Calls back, on the calling thread and while context lives, each time the network comes
    // back after it was lost. False where the desktop cannot tell (no network manager).
    virtual bool watchNetwork(QObject& context, std::function<void()> back) = 0;
};

} // namespace quillory

#define QUILLORY_SYNC_BACKEND_IID "io.github.quillory.SyncBackend/1"
Q_DECLARE_INTERFACE(quillory::SyncBackend, QUILLORY_SYNC_BACKEND_IID)
