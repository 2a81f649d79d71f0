// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/ProgramFolder.h"

#include "system/XdgFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillory {

namespace {

bool isSameFile(const QString& one, const QString& other)
{
    const QString canonical = QFileInfo(one).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

// The first start of a user copies the empty book shipped with the program. A book already
// there is never replaced: QFile::copy refuses an existing target. The copy is the user's
// own, private and writable whatever the shipped file's mode.
void copyEmptyBook(const ProgramFolder& shipped, const ProgramFolder& user)
{
    if (!QDir().mkpath(QFileInfo(user.database()).absolutePath()) ||
        QFileInfo::exists(user.database()))
        return;
    if (QFile::copy(shipped.database(), user.database()))
        QFile::setPermissions(user.database(), QFile::ReadOwner | QFile::WriteOwner);
    // A failed copy leaves no book: opening it then names the file and why it failed.
}

// A user's data folder is theirs alone: the settings hold the reminder's note, the book their
// contacts. Whatever an earlier version left readable by others is made private as well;
// SQLite gives the book's companion files the book's own mode.
void makePrivate(const ProgramFolder& user)
{
    const auto folderMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QString system = QFileInfo(user.database()).absolutePath();
    QFile::setPermissions(user.dataRoot(), folderMode);
    QFile::setPermissions(system, folderMode);
    const QFileInfoList files =
        QDir(system).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo& file : files)
        QFile::setPermissions(file.filePath(), QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

ProgramFolder ProgramFolder::locate(const QString& programDir, const QString& systemLink)
{
    ProgramFolder beside(programDir);
    const bool forEveryone = isSameFile(systemLink, beside.program());
    const QFileInfo system(programDir + QStringLiteral("/system"));
    const bool writable = (system.exists() ? system : QFileInfo(programDir)).isWritable();
    if (!forEveryone && writable)
        return beside;
    ProgramFolder own(programDir,
                      xdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share")) +
                          QStringLiteral("/quillory"),
                      forEveryone ? systemLink : beside.program());
    copyEmptyBook(beside, own);
    makePrivate(own);
    return own;
}

} // namespace quillory
