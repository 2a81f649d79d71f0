// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncReport.h"

#include <QString>

namespace quillory {

// quillory --sync [--dry-run] [--force-delete] and --sync-remove.
class SyncCommand final
{
public:
    explicit SyncCommand(QString bookPath) : bookPath_(std::move(bookPath)) {}

    // One sync: its summary line on stdout and status 0; 1 with the reason on stderr when it
    // failed; 3 with why when a safety stop held it.
    int sync(const SyncOptions& options);
    // Forgets the account, its state and its keyring entry; every contact stays.
    int remove();

private:
    QString bookPath_;
};

} // namespace quillory
