// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// quillory --import FILE [--replace]: reads a vCard or CSV file and adds its contacts to the
// book in one transaction, then prints one summary line. A file that cannot be read whole, or
// a book that refuses, leaves the book as it was and ends with an error naming the line.
class ImportCommand final
{
public:
    explicit ImportCommand(QString bookPath) : bookPath_(std::move(bookPath)) {}

    // The exit status.
    int run(const QString& file, bool replace);

private:
    QString bookPath_;
};

} // namespace quillory
