// SPDX-License-Identifier: GPL-3.0-or-later
#include "syncwindow/DavSyncBackend.h"

#include "sync/PasswordSource.h"
#include "sync/SyncAccountSetup.h"

namespace quillory {

// Passes each call on to the code that does the work: a sync to a SyncJob made for that one call,
// the address-book search to SyncAccountSetup, and the password calls to PasswordSource. Nothing
// is caught or kept here, so an error thrown below reaches the caller.
SyncJobResult DavSyncBackend::sync(Database& book, const SyncOptions& options)
{
    return SyncJob(book).run(options);
}

std::vector<AddressBookInfo> DavSyncBackend::findAddressBooks(const QString& typedUrl,
                                                              const DavCredentials& credentials)
{
    return SyncAccountSetup::findAddressBooks(typedUrl, credentials);
}

QString DavSyncBackend::readPassword(const SyncAccount& account)
{
    return PasswordSource::read(account);
}

void DavSyncBackend::storePassword(const SyncAccount& account, const QString& password)
{
    PasswordSource::store(account, password);
}

void DavSyncBackend::forgetPassword(const SyncAccount& account)
{
    PasswordSource::forget(account);
}

} // namespace quillory
