// SPDX-License-Identifier: GPL-3.0-or-later
#include "syncwindow/SyncRunner.h"

#include "dav/DavError.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "sync/SyncStore.h"

#include <QDateTime>
#include <optional>

namespace quillory {

namespace {

// The account the background may sync, or none: a book that never had one has no sync tables
// either, and is left exactly as it is. paused: none because the password was refused.
std::optional<SyncAccount> accountToSync(Database& book, bool background, int& interval,
                                         bool& paused)
{
    // The table is looked for before a SyncStore is made, so a book without one is only read.
    Statement tables = book.prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sync_account'"));
    if (!tables.step())
        return std::nullopt;
    SyncStore store(book);
    auto account = store.account();
    if (!account)
        return std::nullopt;
    // Set before the pause is looked at, so that a skipped sync still reports the account's own
    // interval.
    interval = account->intervalMinutes;
    if (background) {
        // Only a background sync heeds the pause: one the user asks for goes ahead and may end it.
        const auto last = store.lastOutcome();
        paused = last && last->paused;
        if (paused)
            return std::nullopt;
    }
    return account;
}

SyncJobResult failed(const QString& reason)
{
    SyncJobResult run;
    run.outcome.at = QDateTime::currentDateTimeUtc();
    run.outcome.status = 1;
    run.outcome.summary = reason;
    return run;
}

} // namespace

SyncRunner::SyncRunner(QString bookFile, SyncBackend& backend)
    : bookFile_(std::move(bookFile)), backend_(backend)
{
}

SyncRunner::~SyncRunner() = default;

bool SyncRunner::requestSync(bool background, const SyncOptions& options)
{
    // exchange() sets the flag and tells its old value in one step, so of two requests only the
    // first goes on. The flag is set before the run is queued, so running() is true while it still
    // waits.
    if (running_.exchange(true))
        return false;
    QMetaObject::invokeMethod(
        this, [this, background, options] { runSync(background, options); }, Qt::QueuedConnection);
    return true;
}

// Searches do not touch running_. They share the runner's event loop with the syncs, so one asked
// for during a sync waits until that has ended.
void SyncRunner::requestDiscovery(const QString& typedUrl, const DavCredentials& credentials)
{
    QMetaObject::invokeMethod(
        this, [this, typedUrl, credentials] { runDiscovery(typedUrl, credentials); },
        Qt::QueuedConnection);
}

Database& SyncRunner::book()
{
    // When opening throws, book_ stays empty and the next run tries again.
    if (!book_)
        book_ = Database::open(bookFile_);
    return *book_;
}

void SyncRunner::runSync(bool background, const SyncOptions& options)
{
    // The default interval is reported when the book has no account or fails before it is read.
    int interval = SyncAccount().intervalMinutes;
    bool paused = false;
    std::optional<SyncJobResult> run;
    try {
        if (accountToSync(book(), background, interval, paused)) {
            Q_EMIT syncStarted();
            run = backend_.sync(book(), options);
        }
    } catch (const std::exception& error) {
        run = failed(QString::fromUtf8(error.what()));
    }
    // Cleared before the signals go out: BackgroundSync::waitForNext() does nothing while
    // running() is true, so a later clearing could leave its timer unset and end the background
    // syncs.
    running_ = false;
    if (run)
        Q_EMIT syncFinished(*run, interval);
    else
        Q_EMIT syncSkipped(interval, paused);
}

void SyncRunner::runDiscovery(const QString& typedUrl, const DavCredentials& credentials)
{
    try {
        const auto found = backend_.findAddressBooks(typedUrl, credentials);
        Q_EMIT addressBooksFound(QList<AddressBookInfo>(found.begin(), found.end()));
    } catch (const DavError& error) {
        // Only a DavError has a fingerprint to hand on; other errors go out with an empty one.
        Q_EMIT discoveryFailed(error.message(), error.fingerprint());
    } catch (const std::exception& error) {
        Q_EMIT discoveryFailed(QString::fromUtf8(error.what()), {});
    }
}

} // namespace quillory
