// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace quillory {

// A whole file read into memory, but never more than a limit: a file known to be larger is
// refused before anything is read, and a pipe or device that goes on past the limit (one that
// never ends, like /dev/zero) is refused as soon as it has. So memory never grows past about
// the limit, and reading never waits on a pipe nobody writes when only files are wanted.
class FileBytes final
{
public:
    enum class Accept
    {
        FilesOnly,      // a pipe, device or folder is refused without being read
        FilesAndStreams // a pipe or device is read up to its end or the limit
    };
    enum class Outcome
    {
        Read,
        CannotOpen, // errorNumber says why
        NotAFile,   // a folder, or a pipe or device where only files are wanted
        TooLarge,   // larger than the limit: size says how large when known, else -1
        ReadFailed  // errorNumber says why
    };

    static FileBytes read(const QString& path, qint64 limit, Accept accept);

    Outcome outcome = Outcome::Read;
    QByteArray bytes;
    int errorNumber = 0;
    qint64 size = -1;
    // What the path names when it is not a file: "a folder", "a pipe", "a device".
    QString kind;
    // The system's reason for errorNumber, starting in lower case.
    QString reason() const;
};

} // namespace quillory
