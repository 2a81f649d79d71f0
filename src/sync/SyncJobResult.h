// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncAccount.h"
#include "sync/SyncReport.h"

#include <QString>

namespace quillory {

// What one sync ended with.
struct SyncJobResult
{
    // As recorded in the book (a dry run records nothing): status 0 done, 1 failed (summary
    // says why), 3 stopped for safety (summary says why); paused when the password was refused.
    SyncOutcome outcome;
    // What the run did; all zero when it failed before the engine ran.
    SyncReport report;
    // The server's certificate did not verify: its SHA-256 fingerprint, which the user may pin
    // (SyncAccount::pinnedFingerprint) to trust it. Empty otherwise.
    QString untrustedFingerprint;
};

} // namespace quillory
