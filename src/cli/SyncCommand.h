// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncReport.h"

#include <QString>

namespace quillory {

class SyncBackend;

// quillory --sync [--dry-run] [--force-delete] and --sync-remove.
class SyncCommand final
{
public:
    // The server and the keyring are the backend's.
    SyncCommand(QString bookPath, SyncBackend& backend)
        : bookPath_(std::move(bookPath)), backend_(backend)
    {
    }

    // One sync: its summary line on stdout and status 0; 1 with the reason on stderr when it
    // failed; 3 with why when a safety stop held it.
    int sync(const SyncOptions& options);
    // Forgets the account, its state and its keyring entry; every contact stays.
    int remove();

private:
    QString bookPath_;
    SyncBackend& backend_;
};

} // namespace quillory
