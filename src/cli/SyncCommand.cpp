// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SyncCommand.h"

#include "cli/ConsoleOutput.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "sync/PasswordError.h"
#include "sync/SyncAccountSetup.h"
#include "sync/SyncBackend.h"
#include "sync/SyncStore.h"

#include <cstdio>

namespace quillory {

namespace {

const QString setUpAgain = QStringLiteral("quillory --sync-account URL --user NAME");

// What the user can do about a failure, after its reason.
QString advice(const SyncJobResult& result, const std::optional<SyncAccount>& account)
{
    if (!account)
        return QStringLiteral("; set one up with %1").arg(setUpAgain);
    if (!result.untrustedFingerprint.isEmpty())
        return QStringLiteral(".\nIf you trust it, run: quillory --sync-account %1 --user %2 "
                              "--trust-certificate %3")
            .arg(account->url, account->user, result.untrustedFingerprint);
    if (result.outcome.paused)
        return QStringLiteral("; syncing in the tray program waits until the password is given "
                              "again: quillory --sync-account %1 --user %2")
            .arg(account->url, account->user);
    return {};
}

} // namespace

int SyncCommand::sync(const SyncOptions& options)
{
    ConsoleOutput console;
    try {
        const auto book = Database::open(bookPath_);
        const std::optional<SyncAccount> account = SyncStore(*book).account();
        console.progress(QStringLiteral("Syncing"));
        const SyncJobResult result = backend_.sync(*book, options);
        switch (result.outcome.status) {
        case 0:
            console.summary(result.outcome.summary);
            return 0;
        case 3:
            console.error(QStringLiteral("stopped for safety, nothing was deleted: %1\nRun "
                                         "quillory --sync --force-delete to go on anyway.")
                              .arg(result.outcome.summary));
            return 3;
        default:
            return console.error(QStringLiteral("cannot sync: %1%2")
                                     .arg(result.outcome.summary, advice(result, account)));
        }
    } catch (const DbError& error) {
        return console.error(
            QStringLiteral("the contact book failed: %1").arg(QString::fromUtf8(error.what())));
    }
}

int SyncCommand::remove()
{
    ConsoleOutput console;
    try {
        const auto book = Database::open(bookPath_);
        if (!SyncStore(*book).account()) {
            console.summary(QStringLiteral("No sync account is set up; nothing to remove"));
            return 0;
        }
        SyncAccountSetup::remove(*book, backend_);
        console.summary(
            QStringLiteral("Removed the sync account and its state; every contact stays"));
        return 0;
    } catch (const PasswordError& error) {
        return console.error(
            QStringLiteral("removed the sync account and its state, but %1").arg(error.message()));
    } catch (const DbError& error) {
        return console.error(
            QStringLiteral("the contact book failed: %1").arg(QString::fromUtf8(error.what())));
    }
}

} // namespace quillory
