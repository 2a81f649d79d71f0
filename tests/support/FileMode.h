// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QString>
#include <sys/stat.h>

namespace quillory::test {

// A file's permission bits as the system keeps them (0600), the file itself rather than what a
// link names; -1 when there is no such file.
inline int fileMode(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                    : -1;
}

} // namespace quillory::test
