// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncBackend.h"

#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

namespace quillory {

class Database;

// Runs the syncs and the address-book searches of the tray program on a thread of its own,
// with a connection to the book of its own, so the card never waits for the server. Lives on
// its own QThread (made and ended by the caller); the request calls are made from the GUI
// thread and return at once, the results come as signals.
class SyncRunner final : public QObject
{
    Q_OBJECT

public:
    SyncRunner(QString bookFile, SyncBackend& backend);
    ~SyncRunner() override;

    // Starts one sync unless one runs already (false then). A background sync runs only when
    // the book holds an account whose password was not refused; otherwise it is skipped.
    bool requestSync(bool background, const SyncOptions& options = {});
    void requestDiscovery(const QString& typedUrl, const DavCredentials& credentials);
    bool running() const { return running_; }

Q_SIGNALS:
    void syncStarted();
    // intervalMinutes: the account's, for when the next background sync is due.
    void syncFinished(const quillory::SyncJobResult& run, int intervalMinutes);
    // paused: skipped because the account's password was refused.
    void syncSkipped(int intervalMinutes, bool paused);
    void addressBooksFound(const QList<quillory::AddressBookInfo>& books);
    // fingerprint: the server's certificate did not verify; the user may trust this one.
    void discoveryFailed(const QString& reason, const QString& fingerprint);

private:
    void runSync(bool background, const SyncOptions& options);
    void runDiscovery(const QString& typedUrl, const DavCredentials& credentials);
    Database& book();

    QString bookFile_;
    SyncBackend& backend_;
    std::shared_ptr<Database> book_; // opened on the runner's thread when first needed
    std::atomic_bool running_ = false;
};

} // namespace quillory
