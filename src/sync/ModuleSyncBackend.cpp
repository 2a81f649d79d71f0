// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/ModuleSyncBackend.h"

#include "dav/DavError.h"
#include "sync/PasswordError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <utility>

namespace quillory {

// Naming the module reads nothing yet: the loader learns the file at the first call.
ModuleSyncBackend::ModuleSyncBackend(QString moduleFile) : moduleFile_(std::move(moduleFile)) {}

// The lock is held through the whole first load, so a call on another thread waits for it and then
// gets the same result. A null return means failure_ is set; it is written once, under this lock,
// and not touched again, so callers read it without locking.
SyncBackend* ModuleSyncBackend::module()
{
    const std::lock_guard lock(loading_);
    if (tried_)
        return module_;
    // Set before the load is attempted, which makes a failure final too: later calls return the
    // null module_ at once and failure_ keeps the first reason.
    tried_ = true;
    loader_.setFileName(moduleFile_);
    QObject* const object = loader_.instance();
    module_ = qobject_cast<SyncBackend*>(object);
    // Null in two cases: the library did not load, so object is null and the loader has the
    // reason, or it loaded but its object does not implement SyncBackend.
    if (!module_) {
        failure_ = QStringLiteral("the sync module %1 could not be loaded: %2")
                       .arg(moduleFile_, object ? QStringLiteral("it is no sync module")
                                                : loader_.errorString());
        qWarning("%s", qPrintable(failure_));
        return nullptr;
    }
    // The module's object belongs to the program's main thread, whichever thread loaded it.
    if (QCoreApplication* const app = QCoreApplication::instance())
        object->moveToThread(app->thread());
    return module_;
}

// Gives the three keyring calls a backend they can use without a check.
SyncBackend& ModuleSyncBackend::moduleOrPasswordError()
{
    if (SyncBackend* const backend = module())
        return *backend;
    throw PasswordError(failure_);
}

SyncJobResult ModuleSyncBackend::sync(Database& book, const SyncOptions& options)
{
    if (SyncBackend* const backend = module())
        return backend->sync(book, options);
    // A missing module becomes an ordinary failed outcome, because sync must not throw.
    SyncJobResult result;
    result.outcome.at = QDateTime::currentDateTimeUtc();
    result.outcome.status = 1;
    result.outcome.summary = failure_;
    return result;
}

std::vector<AddressBookInfo> ModuleSyncBackend::findAddressBooks(const QString& typedUrl,
                                                                 const DavCredentials& credentials)
{
    if (SyncBackend* const backend = module())
        return backend->findAddressBooks(typedUrl, credentials);
    throw DavError(DavError::Kind::Network, failure_);
}

QString ModuleSyncBackend::readPassword(const SyncAccount& account)
{
    return moduleOrPasswordError().readPassword(account);
}

void ModuleSyncBackend::storePassword(const SyncAccount& account, const QString& password)
{
    moduleOrPasswordError().storePassword(account, password);
}

void ModuleSyncBackend::forgetPassword(const SyncAccount& account)
{
    moduleOrPasswordError().forgetPassword(account);
}

bool ModuleSyncBackend::watchNetwork(QObject& context, std::function<void()> back)
{
    SyncBackend* const backend = module();
    // Without a module the answer is false, as on a desktop that cannot tell, and back is dropped
    // uncalled.
    return backend && backend->watchNetwork(context, std::move(back));
}

} // namespace quillory
