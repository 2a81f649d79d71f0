// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <stdexcept>

namespace quillory {

// A file that cannot be imported or written: what is wrong, and the line of the file where it
// was found (0 when no line is to blame, such as a file that cannot be opened).
class TransferError final : public std::runtime_error
{
public:
    TransferError(int line, const QString& message)
        : std::runtime_error(message.toStdString()), line_(line)
    {
    }

    int line() const { return line_; }
    QString message() const { return QString::fromStdString(what()); }

private:
    int line_;
};

} // namespace quillory
