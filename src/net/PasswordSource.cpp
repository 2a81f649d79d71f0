// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/PasswordSource.h"

#include "net/KeyringJob.h"
#include "sync/PasswordCommand.h"

#include <QUrl>

namespace quillory {

namespace {

// One entry per user and server (not per collection: an address book that moves on the same
// server keeps its password).
QString keyringKey(const SyncAccount& account)
{
    const QUrl url(account.url);
    return QStringLiteral("%1 on %2")
        .arg(account.user, url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery |
                                        QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                               .toString());
}

} // namespace

QString PasswordSource::read(const SyncAccount& account)
{
    if (!account.passwordCommand.isEmpty())
        return PasswordCommand::run(account.passwordCommand);
    return KeyringJob::read(keyringKey(account));
}

void PasswordSource::store(const SyncAccount& account, const QString& password)
{
    KeyringJob::write(keyringKey(account), password);
}

void PasswordSource::forget(const SyncAccount& account)
{
    KeyringJob::remove(keyringKey(account));
}

} // namespace quillory
