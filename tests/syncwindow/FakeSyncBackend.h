// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dav/DavError.h"
#include "sync/PasswordError.h"
#include "sync/SyncBackend.h"
#include "sync/SyncStore.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <optional>

namespace quillory::test {

// How long a test waits for the sync's thread (the tray program's runs only when the processor
// is otherwise idle): long for a busy machine; a wait ends as soon as what it waits for is there.
constexpr int waitMs = 30000;

// A server and a keyring that answer as the test says and record what they were asked. The sync
// records its outcome in the book, as the real one does; it runs on the runner's thread.
class FakeSyncBackend final : public SyncBackend
{
public:
    SyncJobResult sync(Database& book, const SyncOptions& options) override
    {
        QMutexLocker lock(&mutex);
        syncs.append(options);
        SyncJobResult result = nextSync;
        if (!result.outcome.at.isValid())
            result.outcome.at = QDateTime::currentDateTimeUtc();
        SyncStore(book).setOutcome(result.outcome);
        return result;
    }

    std::vector<AddressBookInfo> findAddressBooks(const QString& typedUrl,
                                                  const DavCredentials& credentials) override
    {
        QMutexLocker lock(&mutex);
        searches.append({typedUrl, credentials});
        if (searchFails && searchFailures > 0) {
            --searchFailures;
            throw *searchFails;
        }
        return books;
    }

    QString readPassword(const SyncAccount& account) override
    {
        if (!keyring.contains(account.user))
            throw PasswordError(QStringLiteral("no password is stored"));
        return keyring.value(account.user);
    }
    void storePassword(const SyncAccount& account, const QString& password) override
    {
        if (keyringMissing)
            throw PasswordError(QStringLiteral("no keyring is running"));
        keyring.insert(account.user, password);
    }
    void forgetPassword(const SyncAccount& account) override { keyring.remove(account.user); }
    // The test brings the network back by calling networkBack.
    bool watchNetwork(QObject&, std::function<void()> back) override
    {
        networkBack = std::move(back);
        return true;
    }

    QList<SyncOptions> syncOptions()
    {
        QMutexLocker lock(&mutex);
        return syncs;
    }

    struct Search
    {
        QString typedUrl;
        DavCredentials credentials;
    };

    QMutex mutex;
    SyncJobResult nextSync;
    QList<SyncOptions> syncs;
    std::vector<AddressBookInfo> books;
    // The next searchFailures searches fail so.
    std::optional<DavError> searchFails;
    int searchFailures = 0;
    QList<Search> searches;
    QMap<QString, QString> keyring; // by user
    bool keyringMissing = false;
    std::function<void()> networkBack; // empty until the sync watches the network
};

} // namespace quillory::test
