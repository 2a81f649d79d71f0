// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/Services.h"
#include "syncwindow/SyncSchedule.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace quillory {

class SyncBackend;
class SyncRunner;
class SyncWindow;
struct SyncJobResult;

// The tray program's sync: runs it in the background when it is due (soon after the start, at
// the account's interval, soon after the card changes the book, when the network comes back),
// one at a time on a thread of its own, tells how it ended in the tray icon's tip, and opens
// the Sync window.
class BackgroundSync final : public QObject
{
    Q_OBJECT

public:
    BackgroundSync(const Services& services, std::unique_ptr<SyncBackend> backend);
    ~BackgroundSync() override;

    // Begins the schedule: the first sync is due a little after this.
    void start();
    // The card added, saved or deleted a contact.
    void contactChanged();
    // Shows the Sync window, loading it when it is not loaded.
    void showWindow();

    SyncWindow* loadedWindow() const;
    SyncRunner& runner();
    // Tests move the schedule on as a finished sync would.
    SyncSchedule& schedule() { return schedule_; }

private:
    struct Worker;

    void watchNetwork();
    void syncWhenDue();
    void waitForNext();
    void finished(const SyncJobResult& run, int intervalMinutes);

    Services services_;
    std::unique_ptr<Worker> worker_;
    SyncSchedule schedule_;
    QTimer due_;
    bool started_ = false;
    bool watchingNetwork_ = false;
    QPointer<SyncWindow> window_;
};

} // namespace quillory
