// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/KeyringJob.h"

#include "sync/PasswordError.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>
#include <type_traits>

namespace quillory {

namespace {

// Turns QtKeychain's asynchronous jobs into blocking calls. read, write and remove each create one
// job under this service name and set its key and any text before wait starts it. wait then runs a
// local event loop until the job finishes or the time is up, and hands back a Finished. The
// callers turn its error code into a plain return or a PasswordError, whose reason mostly comes
// from why.
const QString service = QStringLiteral("Quillory");

struct Finished
{
    // These defaults are what wait returns when the time runs out first: OtherError takes why to
    // its default case, which returns the text below.
    QKeychain::Error error = QKeychain::OtherError;
    QString errorText = QStringLiteral("the keyring did not answer");
    QString text;
};

// Starts the job (which deletes itself once finished) and waits for it.
template <typename Job> Finished wait(Job* job)
{
    Finished finished;
    QEventLoop loop;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job*) {
        finished.error = job->error();
        finished.errorText = job->errorString();
        // Of the three job types only the read job has textData, so for the others this branch
        // must be dropped at compile time; their text stays empty.
        if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>)
            finished.text = job->textData();
        loop.quit();
    });
    // The loop is also the timer's context, so a timer still pending when wait returns goes with
    // the loop.
    QTimer::singleShot(KeyringJob::timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    loop.exec();
    // A job that never finished must not call back into this frame.
    QObject::disconnect(job, nullptr, &loop, nullptr);
    return finished;
}

QString why(const Finished& finished)
{
    switch (finished.error) {
    case QKeychain::NoBackendAvailable:
        return QStringLiteral("no desktop keyring (Secret Service) is running");
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return QStringLiteral("the keyring refused access");
    default:
        return finished.errorText;
    }
}

} // namespace

QString KeyringJob::read(const QString& key)
{
    auto* job = new QKeychain::ReadPasswordJob(service);
    job->setKey(key);
    const Finished finished = wait(job);
    if (finished.error == QKeychain::EntryNotFound)
        throw PasswordError(QStringLiteral("the keyring holds no password for %1").arg(key));
    if (finished.error != QKeychain::NoError)
        throw PasswordError(QStringLiteral("the password could not be read from the keyring: %1")
                                .arg(why(finished)));
    return finished.text;
}

void KeyringJob::write(const QString& key, const QString& password)
{
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setKey(key);
    job->setTextData(password);
    const Finished finished = wait(job);
    if (finished.error != QKeychain::NoError)
        throw PasswordError(
            QStringLiteral("the password could not be kept in the keyring: %1").arg(why(finished)));
}

void KeyringJob::remove(const QString& key)
{
    auto* job = new QKeychain::DeletePasswordJob(service);
    job->setKey(key);
    const Finished finished = wait(job);
    // A timeout arrives here as OtherError and therefore throws.
    switch (finished.error) {
    case QKeychain::NoError:
    case QKeychain::EntryNotFound:
    case QKeychain::NoBackendAvailable:
        return;
    default:
        throw PasswordError(QStringLiteral("the password could not be removed from the keyring: %1")
                                .arg(why(finished)));
    }
}

} // namespace quillory
