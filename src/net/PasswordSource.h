// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sync/SyncAccount.h"

#include <QString>

namespace quillory {

// Where the account's password comes from: the output of the account's password command (run
// each time, its first line), else the desktop keyring (Secret Service, through QtKeychain),
// keyed by the server URL and user. Never logged, never written anywhere else.
class PasswordSource final
{
public:
    // Throws PasswordError with a message for the user (the command failed, printed nothing,
    // no keyring, no password stored).
    static QString read(const SyncAccount& account);
    // Keeps the password in the keyring for the account. Throws PasswordError.
    static void store(const SyncAccount& account, const QString& password);
    static void forget(const SyncAccount& account); // no error when there is none
};

} // namespace quillory
