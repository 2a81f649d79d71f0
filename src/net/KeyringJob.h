// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// The desktop keyring (Secret Service, through QtKeychain) under the service "Quillory": one
// synchronous call each, waiting in a local event loop, so it works on any thread that may run
// one.
class KeyringJob final
{
public:
    static constexpr int timeoutMs = 60'000; // the keyring may ask the user to unlock it

    // Throws PasswordError (no keyring, nothing stored under key, ...).
    static QString read(const QString& key);
    static void write(const QString& key, const QString& password);
    // Nothing stored under key is no error; a keyring that cannot be reached is not either
    // (nothing stays there to use). Throws PasswordError for any other failure.
    static void remove(const QString& key);
};

} // namespace quillory
