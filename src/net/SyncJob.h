// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncJobResult.h"

namespace quillory {

class Database;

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
