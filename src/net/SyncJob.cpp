// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/SyncJob.h"

#include "dav/DavError.h"
#include "net/CardDavBook.h"
#include "net/CardDavDiscovery.h"
#include "net/HttpTransport.h"
#include "net/PasswordSource.h"
#include "store/DbError.h"
#include "sync/PasswordError.h"
#include "sync/SyncEngine.h"
#include "sync/SyncLock.h"
#include "sync/SyncStore.h"

#include <QUrl>
#include <optional>

namespace quillory {

namespace {

// Runs one sync and turns its failures into an outcome. SyncJob::run loads the account, takes the
// lock, fetches the password and calls this helper, which joins the local book and the server's
// collection in a SyncEngine. If the collection is not found, foundAgain looks for it by name and
// the engine runs once more with the new address. The outcome is stored last, while the lock is
// still held.
SyncReport runEngine(Database& book, HttpTransport& http, const SyncAccount& account,
                     const SyncOptions& options)
{
    CardDavBook server(http, QUrl(account.url), account.vcard4);
    return SyncEngine(book, server).run(options);
}

// The address book of the account's name, looked for again from its server's root after its
// collection went away. Throws DavError NotFound when the server no longer has it.
SyncAccount foundAgain(HttpTransport& http, const SyncAccount& account)
{
    const QUrl root =
        QUrl(account.url).adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    // The name must match exactly, and the first match wins if two books share it. Only the
    // address and the vCard 4 setting change in the copy; user, password command and pinned
    // fingerprint stay.
    for (const AddressBookInfo& found : CardDavDiscovery::discover(http, root)) {
        if (found.displayName == account.addressBook) {
            SyncAccount moved = account;
            moved.url = found.url.toString();
            moved.vcard4 = found.takesVCard4;
            return moved;
        }
    }
    throw DavError(DavError::Kind::NotFound,
                   QStringLiteral("the address book \"%1\" is no longer on the server %2")
                       .arg(account.addressBook, root.toString()),
                   404);
}

QString certificateText(const DavError& error)
{
    return QStringLiteral("the server's certificate does not verify (SHA-256 fingerprint %1)")
        .arg(error.fingerprint());
}

} // namespace

SyncJobResult SyncJob::run(const SyncOptions& options)
{
    SyncJobResult result;
    SyncOutcome& outcome = result.outcome;
    // Failure is assumed from the start, so the early returns and the handlers below need to set
    // only a summary. The status changes to 0 or 3 once an engine run has returned a report.
    outcome.status = 1;
    std::optional<SyncAccount> account;
    std::optional<SyncLock> lock; // held until the outcome is recorded
    try {
        SyncStore store(book_);
        account = store.account();
        // Set here for the two early returns below, which skip the later assignment and are not
        // recorded.
        outcome.at = QDateTime::currentDateTimeUtc();
        if (!account) {
            outcome.summary = QStringLiteral("no sync account is set up");
            return result;
        }
        // The other sync's outcome stands; this one did nothing to record.
        lock.emplace(book_);
        if (!lock->held()) {
            outcome.summary = QStringLiteral("another sync of this book is still running");
            return result;
        }
        // The password is read after the lock is taken, so a password command does not run when
        // another sync holds the book.
        HttpTransport http(DavCredentials{account->user, PasswordSource::read(*account),
                                          account->pinnedFingerprint});
        try {
            result.report = runEngine(book_, http, *account, options);
        } catch (const DavError& error) {
            // A rethrow from here, like an error from foundAgain or the second run, skips this
            // inner try and reaches the outer handlers. A second NotFound therefore ends the sync
            // instead of starting another search.
            if (error.kind() != DavError::Kind::NotFound)
                throw;
            const SyncAccount moved = foundAgain(http, *account);
            // A dry run changes nothing, the account's URL included.
            if (!options.dryRun)
                store.moveAccount(moved.url, moved.vcard4);
            result.report = runEngine(book_, http, moved, options);
        }
        const bool stopped = result.report.result == SyncReport::Result::Stopped;
        outcome.status = stopped ? 3 : 0;
        outcome.summary =
            stopped ? result.report.stopReason : result.report.summary(options.dryRun);
    } catch (const PasswordError& error) {
        outcome.summary = error.message();
    } catch (const DavError& error) {
        if (error.kind() == DavError::Kind::Unauthorized) {
            outcome.paused = true;
            outcome.summary = QStringLiteral("the server refused the user name or password");
        } else if (error.kind() == DavError::Kind::Certificate) {
            // The fingerprint is also returned on its own, so a caller need not take it out of the
            // summary text.
            result.untrustedFingerprint = error.fingerprint();
            outcome.summary = certificateText(error);
        } else {
            outcome.summary = error.message();
        }
    } catch (const DbError& error) {
        outcome.summary =
            QStringLiteral("the contact book failed: %1").arg(QString::fromUtf8(error.what()));
    } catch (const std::exception& error) {
        // Nothing else is expected; the tray program's thread must not end for it.
        outcome.summary =
            QStringLiteral("the sync failed: %1").arg(QString::fromUtf8(error.what()));
    }
    outcome.at = QDateTime::currentDateTimeUtc();
    // If reading the account itself failed, account is still empty and nothing is recorded.
    if (account && !options.dryRun) {
        try {
            SyncStore(book_).setOutcome(outcome);
        } catch (const DbError&) {
            // The outcome is still returned; the next sync records its own.
        }
    }
    return result;
}

} // namespace quillory
