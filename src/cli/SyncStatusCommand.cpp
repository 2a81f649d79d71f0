// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SyncStatusCommand.h"

#include "cli/ConsoleOutput.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "sync/SyncStore.h"

#include <QStringList>

namespace quillory {

namespace {

QString accountText(const SyncAccount& account)
{
    QStringList lines{
        QStringLiteral("Account: %1 at %2").arg(account.user, account.url),
        QStringLiteral("Address book: %1").arg(account.addressBook),
        account.passwordCommand.isEmpty()
            ? QStringLiteral("Password: in the desktop keyring")
            : QStringLiteral("Password: printed by %1").arg(account.passwordCommand),
    };
    if (!account.pinnedFingerprint.isEmpty())
        lines << QStringLiteral("Trusted certificate: %1").arg(account.pinnedFingerprint);
    return lines.join(QLatin1Char('\n'));
}

QString outcomeText(const std::optional<SyncOutcome>& outcome)
{
    if (!outcome)
        return QStringLiteral("Last sync: never");
    const QString when = outcome->at.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"));
    const QString result = outcome->status == 0   ? QStringLiteral("done")
                           : outcome->status == 3 ? QStringLiteral("stopped for safety")
                                                  : QStringLiteral("failed");
    QString text = QStringLiteral("Last sync: %1, %2: %3").arg(when, result, outcome->summary);
    if (outcome->paused)
        text += QStringLiteral("\nSyncing in the tray program is paused until the password is "
                               "given again");
    return text;
}

QString changesText(const QStringList& names)
{
    if (names.isEmpty())
        return QStringLiteral("Local changes waiting: none");
    return QStringLiteral("Local changes waiting: %1\n  %2")
        .arg(names.size())
        .arg(names.join(QStringLiteral("\n  ")));
}

QString conflictsText(const std::vector<SyncConflict>& conflicts)
{
    if (conflicts.empty())
        return QStringLiteral("Conflicts kept: none");
    QStringList lines{QStringLiteral("Conflicts kept: %1 (the server's value is on the card)")
                          .arg(conflicts.size())};
    for (const SyncConflict& conflict : conflicts)
        lines << QStringLiteral("  %1 (%2): mine \"%3\", theirs \"%4\"")
                     .arg(conflict.contactName, conflict.field, conflict.mine, conflict.theirs);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

int SyncStatusCommand::run()
{
    ConsoleOutput console;
    try {
        const auto book = Database::open(bookPath_);
        SyncStore store(*book);
        const std::optional<SyncAccount> account = store.account();
        if (!account) {
            console.summary(QStringLiteral("No sync account is set up"));
            return 0;
        }
        console.summary(QStringList{accountText(*account), outcomeText(store.lastOutcome()),
                                    changesText(store.localChanges()),
                                    conflictsText(store.conflicts())}
                            .join(QLatin1Char('\n')));
        return 0;
    } catch (const DbError& error) {
        return console.error(
            QStringLiteral("the contact book failed: %1").arg(QString::fromUtf8(error.what())));
    }
}

} // namespace quillory
