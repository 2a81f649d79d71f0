#include "platform/SingleInstance.h"

namespace quillory {

SingleInstance::SingleInstance(const QString& lockPath) : lock_(lockPath)
{
    lock_.setStaleLockTime(0); // only a dead owner makes a lock stale, never its age
}

bool SingleInstance::anotherIsRunning()
{
    if (lock_.isLocked() || lock_.tryLock(0))
        return false;
    // A lock we could not take because the folder cannot be written says nothing about
    // another copy; only a lock held by a live process does.
    return lock_.error() == QLockFile::LockFailedError;
}

} // namespace quillory
