// SPDX-License-Identifier: GPL-3.0-or-later
#include "syncwindow/BackgroundSync.h"

#include "store/Database.h"
#include "store/DbError.h"
#include "sync/SyncBackend.h"
#include "syncwindow/SyncRunner.h"
#include "syncwindow/SyncTip.h"
#include "syncwindow/SyncWindow.h"

#include <QThread>

namespace quillory {

// The runner, its thread and what it uses, kept together: a sync still waiting for the server
// when the program ends is left to end with the process rather than waited for.
struct BackgroundSync::Worker
{
    Worker(const QString& bookFile, std::unique_ptr<SyncBackend> syncBackend)
        : backend(std::move(syncBackend)), runner(new SyncRunner(bookFile, *backend))
    {
        thread.setObjectName(QStringLiteral("sync"));
        runner->moveToThread(&thread);
        QObject::connect(&thread, &QThread::finished, runner, &QObject::deleteLater);
        // The sync takes the processor only when the card does not want it: typing never
        // waits for a sync (on Linux this is SCHED_IDLE).
        thread.start(QThread::IdlePriority);
    }

    std::unique_ptr<SyncBackend> backend;
    SyncRunner* runner;
    QThread thread;
};

namespace {

// How long the end of the program waits for a sync to finish its present step.
constexpr unsigned long endWaitMs = 5000;

} // namespace

BackgroundSync::BackgroundSync(const Services& services, std::unique_ptr<SyncBackend> backend)
    : services_(services),
      worker_(std::make_unique<Worker>(services.folder.database(), std::move(backend))),
      schedule_(services.clock.now())
{
    due_.setSingleShot(true);
    connect(&due_, &QTimer::timeout, this, &BackgroundSync::syncWhenDue);
    connect(worker_->runner, &SyncRunner::syncFinished, this, &BackgroundSync::finished);
    connect(worker_->runner, &SyncRunner::syncSkipped, this,
            [this](int intervalMinutes, bool paused) {
                // A pause is said where a failure would be, until a new password ends it.
                if (paused) {
                    SyncOutcome refused;
                    refused.paused = true;
                    services_.tray.setTip(syncTip(refused));
                }
                schedule_.ran(services_.clock.now(), intervalMinutes);
                waitForNext();
            });
}

BackgroundSync::~BackgroundSync()
{
    delete window_;
    worker_->thread.quit();
    if (!worker_->thread.wait(endWaitMs)) {
        // Every card is applied in its own transaction: the next start finishes the sync.
        (void)worker_.release();
        return;
    }
}

SyncWindow* BackgroundSync::loadedWindow() const
{
    return window_;
}

SyncRunner& BackgroundSync::runner()
{
    return *worker_->runner;
}

void BackgroundSync::start()
{
    started_ = true;
    schedule_ = SyncSchedule(services_.clock.now());
    waitForNext();
}

void BackgroundSync::contactChanged()
{
    schedule_.contactChanged(services_.clock.now());
    waitForNext();
}

// Watching the network waits for the first sync due rather than holding up the card's start.
// Where the desktop cannot tell that the network is back, the interval alone drives the sync.
void BackgroundSync::watchNetwork()
{
    if (watchingNetwork_)
        return;
    watchingNetwork_ = true;
    worker_->backend->watchNetwork(*this, [this] {
        schedule_.networkBack(services_.clock.now());
        waitForNext();
    });
}

void BackgroundSync::waitForNext()
{
    if (!started_ || worker_->runner->running())
        return;
    due_.start(int(std::min<qint64>(schedule_.msUntilDue(services_.clock.now()), INT_MAX)));
}

void BackgroundSync::syncWhenDue()
{
    if (schedule_.msUntilDue(services_.clock.now()) > 0) {
        waitForNext();
        return;
    }
    watchNetwork();
    schedule_.runStarting();
    if (!worker_->runner->requestSync(true))
        waitForNext();
}

void BackgroundSync::finished(const SyncJobResult& run, int intervalMinutes)
{
    services_.tray.setTip(syncTip(run.outcome));
    schedule_.ran(services_.clock.now(), intervalMinutes);
    waitForNext();
}

void BackgroundSync::showWindow()
{
    if (!window_) {
        try {
            window_ = new SyncWindow(Database::open(services_.folder.database()), *worker_->runner,
                                     *worker_->backend, services_.messages, services_.screen);
        } catch (const DbError& error) {
            services_.messages.show(
                QStringLiteral("The sync could not use the contact book.\n\nReason: %1")
                    .arg(QString::fromUtf8(error.what())),
                MessageBoxes::warning, QStringLiteral("Sync"));
            return;
        }
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace quillory
