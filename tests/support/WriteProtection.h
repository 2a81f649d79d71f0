// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/QtPrinters.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <unistd.h>

namespace quillory::test {

// Permissions bind every user but root; the ReadOnlyBook CTest runs these checks as nobody.
#define SKIP_UNLESS_PERMISSIONS_BIND()                                                             \
    do {                                                                                           \
        if (geteuid() == 0)                                                                        \
            GTEST_SKIP() << "root may write any file; the ReadOnlyBook test runs this as nobody";  \
    } while (false)

// Takes the write permission off the system folder or the book (or both) for as long as it
// lives, and gives it back so the folder can be removed.
class WriteProtection final
{
public:
    WriteProtection(const TempProgramFolder& program, bool folder, bool book)
        : folder_(QFileInfo(program.database()).path()), book_(program.database()),
          folderWas_(QFile::permissions(folder_)), bookWas_(QFile::permissions(book_))
    {
        if (folder)
            QFile::setPermissions(folder_, folderWas_ & ~writable);
        if (book)
            QFile::setPermissions(book_, bookWas_ & ~writable);
    }
    ~WriteProtection()
    {
        QFile::setPermissions(folder_, folderWas_);
        QFile::setPermissions(book_, bookWas_);
    }
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

private:
    static constexpr QFile::Permissions writable =
        QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    QString folder_;
    QString book_;
    QFile::Permissions folderWas_;
    QFile::Permissions bookWas_;
};

} // namespace quillory::test
