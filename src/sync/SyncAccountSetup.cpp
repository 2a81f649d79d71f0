// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/SyncAccountSetup.h"

#include "sync/SyncBackend.h"
#include "sync/SyncStore.h"

namespace quillory {

namespace {

// Picks one of the address books found, makes the book's account from it, and stores or removes
// that account together with its keyring entry. The keyring is touched only for accounts without a
// password command. A book can be picked by the last part of its path, where empty segments are
// skipped, so /dav/contacts/ and /dav/contacts both give "contacts".
QString lastSegment(const QUrl& url)
{
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return segments.isEmpty() ? QString() : segments.constLast();
}

} // namespace

// The result points into books, so it is valid only while that vector lives unchanged.
const AddressBookInfo* SyncAccountSetup::choose(const std::vector<AddressBookInfo>& books,
                                                const QString& name)
{
    if (books.empty())
        return nullptr;
    if (name.isEmpty())
        return &books.front();
    // Display names are compared for all books before any path, so a book displayed as "Work" wins
    // over an earlier one whose path ends in work.
    for (const AddressBookInfo& book : books) {
        if (book.displayName.compare(name, Qt::CaseInsensitive) == 0)
            return &book;
    }
    for (const AddressBookInfo& book : books) {
        if (lastSegment(book.url).compare(name, Qt::CaseInsensitive) == 0)
            return &book;
    }
    return nullptr;
}

SyncAccount SyncAccountSetup::accountFor(const AddressBookInfo& chosen,
                                         const DavCredentials& credentials,
                                         const QString& passwordCommand)
{
    SyncAccount account;
    account.url = chosen.url.toString();
    account.user = credentials.user;
    account.addressBook = chosen.displayName;
    account.passwordCommand = passwordCommand;
    account.pinnedFingerprint = credentials.pinnedFingerprint;
    account.vcard4 = chosen.takesVCard4;
    return account;
}

void SyncAccountSetup::save(Database& book, const SyncAccount& account, const QString& password,
                            SyncBackend& keyring)
{
    SyncStore store(book);
    // The old entry goes first: the new one may have the same key (the same user and server).
    if (const std::optional<SyncAccount> old = store.account();
        old && old->passwordCommand.isEmpty())
        keyring.forgetPassword(*old);
    // An account whose password could not be kept is not set up.
    if (account.passwordCommand.isEmpty())
        keyring.storePassword(account, password);
    store.setAccount(account);
    // Only the pause is lifted; the time, status and summary of the last sync stay as they were.
    if (std::optional<SyncOutcome> outcome = store.lastOutcome(); outcome && outcome->paused) {
        outcome->paused = false;
        store.setOutcome(*outcome);
    }
}

void SyncAccountSetup::remove(Database& book, SyncBackend& keyring)
{
    SyncStore store(book);
    // Read before the account is removed, because the keyring entry is looked up by it afterwards.
    const std::optional<SyncAccount> account = store.account();
    store.removeAccount();
    if (account && account->passwordCommand.isEmpty())
        keyring.forgetPassword(*account);
}

} // namespace quillory
