// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// The user's own password command (`pass show dav`, `secret-tool lookup ...`), run through the
// shell each time the password is needed; the first line of what it prints is the password.
class PasswordCommand final
{
public:
    static constexpr int timeoutMs = 60'000;

    // Throws PasswordError when the command cannot start, fails, takes longer than timeoutMs
    // or prints nothing.
    static QString run(const QString& command, int timeout = timeoutMs);
};

} // namespace quillory
