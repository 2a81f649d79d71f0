// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncAccount.h"
#include "sync/SyncReport.h"

#include <QString>

namespace quillory {

class Database;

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

// One sync of the book's account from start to end: reads the account, the password (its
// command or the keyring), talks to the server, runs the engine and records the outcome.
// A collection that is gone (404/410) is looked for once more from the server's root, by the
// address book's name. Works on any thread that has its own Database connection.
class SyncJob final
{
public:
    explicit SyncJob(Database& book) : book_(book) {}

    // Never throws for what the account, the password, the server or the book did: the
    // outcome says it, with status 1 (no account set up, the password command failed, no
    // answer, ...). The password is never in the outcome.
    SyncJobResult run(const SyncOptions& options);

private:
    Database& book_;
};

} // namespace quillory
