// SPDX-License-Identifier: GPL-3.0-or-later
#include "transfer/ContactBatches.h"

namespace quillory {

// Passes batches between two threads under one mutex: put fills waiting_, take empties it, and
// used batches travel back through spent_. Both sides wait on the same condition variable, so a
// change to waiting_ or to a flag wakes all waiters and each checks its own condition again.
void ContactBatches::put(std::vector<ImportedContact>&& batch)
{
    // Freed once the lock is given up, as it is made before it.
    std::vector<std::vector<ImportedContact>> spent;
    std::unique_lock lock(mutex_);
    spent.swap(spent_);
    changed_.wait(lock, [&] { return abandoned_ || waiting_.size() < capacity_; });
    if (abandoned_)
        return;
    waiting_.push_back(std::move(batch));
    changed_.notify_all();
}

void ContactBatches::close(std::exception_ptr failure)
{
    const std::lock_guard lock(mutex_);
    closed_ = true;
    failure_ = std::move(failure);
    changed_.notify_all();
}

bool ContactBatches::take(std::vector<ImportedContact>& batch)
{
    std::unique_lock lock(mutex_);
    // Empty on the writer's first call, when there is nothing to give back.
    if (!batch.empty())
        spent_.push_back(std::move(batch));
    changed_.wait(lock, [&] { return closed_ || !waiting_.empty(); });
    // Looked at before waiting_, so once reading has failed the batches still queued are not
    // handed out.
    if (failure_)
        std::rethrow_exception(failure_);
    if (waiting_.empty())
        return false;
    batch = std::move(waiting_.front());
    waiting_.pop_front();
    changed_.notify_all();
    return true;
}

void ContactBatches::abandon()
{
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
    waiting_.clear();
    changed_.notify_all();
}

} // namespace quillory
