// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// The folder of the running program, and every file the program reads there or keeps in its
// data folder. The data folder is the program folder itself, except for a program installed
// for everyone or one its user cannot write: then each user's data lives in their own folder.
class ProgramFolder final
{
public:
    // A program keeping its data beside itself.
    explicit ProgramFolder(const QString& root)
        : ProgramFolder(root, root, root + QStringLiteral("/quillory"))
    {
    }
    ProgramFolder(QString root, QString dataRoot, QString launcher)
        : root_(std::move(root)), dataRoot_(std::move(dataRoot)), launcher_(std::move(launcher))
    {
    }

    // The folder for the program in programDir, as every way of starting it must use: beside
    // the program where this user may write its system folder and it is not the program
    // systemLink starts; otherwise $XDG_DATA_HOME/quillory (~/.local/share/quillory), where the
    // first start copies the program's empty book in and no later start replaces it. That
    // folder and its system folder are made the user's alone (0700), every file in it too (0600).
    static ProgramFolder locate(const QString& programDir,
                                const QString& systemLink = QStringLiteral("/usr/bin/quillory"));

    const QString& root() const { return root_; }
    const QString& dataRoot() const { return dataRoot_; }
    QString database() const { return dataRoot_ + QStringLiteral("/system/phonedata.mdb"); }
    QString settings() const { return dataRoot_ + QStringLiteral("/system/psetting.ini"); }
    QString sound() const { return root_ + QStringLiteral("/wav/rmdmsg.wav"); }
    QString help() const { return root_ + QStringLiteral("/help.html"); }
    QString soundOutput() const { return root_ + QStringLiteral("/modules/libquillory_sound.so"); }
    QString syncModule() const { return root_ + QStringLiteral("/modules/libquillory_sync.so"); }
    QString printOutput() const { return root_ + QStringLiteral("/modules/libquillory_print.so"); }
    // The command that starts the program: for a program installed for everyone, the link
    // on every user's PATH rather than the folder it happens to be installed in.
    QString program() const { return launcher_; }
    // One lock per data folder, so each user of a shared program runs their own copy.
    QString instanceLock() const { return dataRoot_ + QStringLiteral("/system/quillory.lock"); }

private:
    QString root_;
    QString dataRoot_;
    QString launcher_;
};

} // namespace quillory
