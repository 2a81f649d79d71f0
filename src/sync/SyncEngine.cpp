// SPDX-License-Identifier: GPL-3.0-or-later
#include "sync/SyncEngine.h"

#include "sync/SyncRun.h"

namespace quillory {

// Hands each sync to a fresh SyncRun, so no counts carry over.
SyncReport SyncEngine::run(const SyncOptions& options)
{
    return SyncRun(book_, server_, options).run();
}

} // namespace quillory
