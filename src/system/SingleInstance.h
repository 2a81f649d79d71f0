// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace quillory {

// Tells whether another copy of the program runs from the same folder. The first copy holds a
// lock file in the program's system folder for as long as it runs, readable by its user alone.
// A lock that names no running copy (left by a copy that died, by another boot, or empty after
// a crash) is taken over.
class SingleInstance final
{
public:
    explicit SingleInstance(const QString& lockPath);
    bool anotherIsRunning();

private:
    bool takeLock();
    bool takeOverNameless();

    QLockFile lock_;
};

} // namespace quillory
