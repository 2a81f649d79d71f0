// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

namespace quillory {

// The account's password could not be had or kept: the password command failed or printed
// nothing, or the keyring is not there or holds none. The message is for the user and never
// holds the password.
class PasswordError final : public std::runtime_error
{
public:
    explicit PasswordError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }

    QString message() const { return message_; }

private:
    QString message_;
};

} // namespace quillory
