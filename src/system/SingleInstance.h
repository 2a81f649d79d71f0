// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>
#include <future>

namespace quillory {

// Tells whether another copy of the program runs from the same folder. The first copy holds a
// lock file in the program's system folder for as long as it runs, readable by its user alone.
// A lock that names no running copy (left by a copy that died, by another boot, or empty after
// a crash) is taken over.
class SingleInstance final
{
public:
    explicit SingleInstance(const QString& lockPath);
    // Starts taking the lock on a thread of its own, for the start to go on meanwhile: taking it
    // waits for the disk.
    void checkAhead();
    // Waits for the check started ahead, if one was.
    bool anotherIsRunning();

private:
    bool takeLock();
    bool takeOverNameless();

    QLockFile lock_;
    // Last, so a check still running is waited for before the lock goes.
    std::future<bool> ahead_;
};

} // namespace quillory
