// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "transfer/ImportedContact.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <vector>

namespace quillory {

// Batches of contacts passed from the thread that reads a file to the one that stores them,
// at most a few waiting at a time so that a reader faster than the book does not hold the
// whole file in memory. The batches the writer is done with go back to the reader to be freed
// there: memory is freed faster by the thread that took it.
class ContactBatches final
{
public:
    explicit ContactBatches(size_t capacity) : capacity_(capacity) {}

    // The reader's side: waits while the queue is full; once the writer gave up, the batch is
    // dropped at once. Frees the batches the writer is done with.
    void put(std::vector<ImportedContact>&& batch);
    // No more batches come: the file was read to its end, or reading failed with `failure`.
    void close(std::exception_ptr failure = nullptr);

    // The writer's side: waits for the next batch, in place of the one given, which the writer
    // is done with; false once the reader closed and every batch was taken. Throws what the
    // reader failed with, when it failed.
    bool take(std::vector<ImportedContact>& batch);
    // The writer stops taking: whatever the reader puts from now on is dropped.
    void abandon();

private:
    const size_t capacity_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<ImportedContact>> waiting_;
    std::vector<std::vector<ImportedContact>> spent_;
    bool closed_ = false;
    bool abandoned_ = false;
    std::exception_ptr failure_;
};

} // namespace quillory
