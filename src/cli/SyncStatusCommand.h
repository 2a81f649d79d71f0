// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// quillory --sync-status: the account, the last sync's time and result, the local changes
// waiting for the next sync and every kept conflict with both values.
class SyncStatusCommand final
{
public:
    explicit SyncStatusCommand(QString bookPath) : bookPath_(std::move(bookPath)) {}

    // The exit status.
    int run();

private:
    QString bookPath_;
};

} // namespace quillory
