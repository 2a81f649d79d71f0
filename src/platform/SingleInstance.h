#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace quillory {

// Tells whether another copy of the program runs from the same folder. The first copy holds a
// lock file in the program's system folder for as long as it runs; a lock left by a copy that
// died is taken over.
class SingleInstance final
{
public:
    explicit SingleInstance(const QString& lockPath);
    bool anotherIsRunning();

private:
    QLockFile lock_;
};

} // namespace quillory
