// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <memory>

namespace quillory {

class Database;

// One sync of a book at a time, across processes (the tray program's background sync and the
// command line): a lock file beside the book, held while this lives. A lock whose process is
// gone (a sync that was killed) is taken over. A book with no file (in memory) needs none.
class SyncLock final
{
public:
    static constexpr int waitMs = 60'000;

    // Waits up to wait for another sync of the book to end.
    explicit SyncLock(Database& book, int wait = waitMs);

    bool held() const { return !file_ || file_->isLocked(); }

private:
    std::unique_ptr<QLockFile> file_;
};

} // namespace quillory
