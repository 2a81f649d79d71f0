// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

namespace quillory {

// The one CardDAV account the book syncs with, as the book keeps it. Never the password: it
// lives in the desktop's keyring, or the command in passwordCommand prints it.
struct SyncAccount
{
    QString url; // the address book's collection URL, as discovery found it
    QString user;
    QString addressBook;       // its display name, for the user
    QString passwordCommand;   // empty: the password is in the keyring
    QString pinnedFingerprint; // a certificate the user accepted for this server (SHA-256)
    int intervalMinutes = 15;  // how often the tray program syncs
    bool vcard4 = false;       // the server takes vCard 4.0

    bool operator==(const SyncAccount& other) const = default;
};

// How the last sync ended, for --sync-status, the Sync window and the tray tip.
struct SyncOutcome
{
    QDateTime at;        // UTC
    int status = 0;      // the command line's exit status: 0 done, 1 failed, 3 stopped
    QString summary;     // the summary line, or why it failed or stopped
    bool paused = false; // the password was refused: no background sync until it changes
};

} // namespace quillory
