// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// Who talks to the server. The password is only ever held here, in memory.
struct DavCredentials
{
    QString user;
    QString password;
    // A certificate the user accepted although it does not verify: its SHA-256 fingerprint,
    // as DavError::fingerprint() gives it. Empty: only certificates that verify.
    QString pinnedFingerprint;
};

} // namespace quillory
