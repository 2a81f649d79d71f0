// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/SingleInstance.h"

#include <QFile>

namespace quillory {

SingleInstance::SingleInstance(const QString& lockPath) : lock_(lockPath)
{
    lock_.setStaleLockTime(0); // only a dead owner makes a lock stale, never its age
}

void SingleInstance::checkAhead()
{
    if (!ahead_.valid() && !lock_.isLocked())
        ahead_ = std::async(std::launch::async, [this] { return takeLock(); });
}

bool SingleInstance::anotherIsRunning()
{
    if (ahead_.valid() ? ahead_.get() : (lock_.isLocked() || takeLock()))
        return false;
    // A lock we could not take because the folder cannot be written says nothing about
    // another copy; only a lock held by a live process does.
    return lock_.error() == QLockFile::LockFailedError;
}

bool SingleInstance::takeLock()
{
    if (!lock_.tryLock(0) && !takeOverNameless())
        return false;
    // It names this copy's process: nobody else's business.
    QFile::setPermissions(lock_.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// A lock that names no copy (empty, as a crash or power cut right after making it leaves it,
// or holding something else) is stale, whatever its age. A copy still writing its name into a
// new lock holds the file locked meanwhile, and then it is not removed.
bool SingleInstance::takeOverNameless()
{
    qint64 process = 0;
    QString host, program;
    if (lock_.error() != QLockFile::LockFailedError || lock_.getLockInfo(&process, &host, &program))
        return false;
    return lock_.removeStaleLockFile() && lock_.tryLock(0);
}

} // namespace quillory
