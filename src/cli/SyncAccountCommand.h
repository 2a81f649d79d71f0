// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

class SyncBackend;

// What --sync-account was given.
struct SyncAccountRequest
{
    QString url;
    QString user;
    QString addressBook;     // empty: the first found
    QString passwordCommand; // empty: ask on the terminal and keep it in the keyring
    QString trustedFingerprint;
};

// quillory --sync-account URL --user NAME ...: finds the user's address books, lists them,
// chooses one and keeps the account in the book (the password in the keyring, or the command
// that prints it).
class SyncAccountCommand final
{
public:
    // The server and the keyring are the backend's.
    SyncAccountCommand(QString bookPath, SyncBackend& backend)
        : bookPath_(std::move(bookPath)), backend_(backend)
    {
    }

    // The exit status.
    int run(const SyncAccountRequest& request);

private:
    QString bookPath_;
    SyncBackend& backend_;
};

} // namespace quillory
