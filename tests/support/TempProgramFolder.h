// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/ContactFile.h"
#include "system/ProgramFolder.h"

#include <QDir>
#include <QTemporaryDir>

namespace quillory::test {

// A program folder of its own for one test: system/ with an empty contact book.
class TempProgramFolder final
{
public:
    TempProgramFolder() : folder_(dir_.path())
    {
        QDir(dir_.path()).mkpath(QStringLiteral("system"));
        QDir(dir_.path()).mkpath(QStringLiteral("wav"));
        createContactFile(folder_.database());
    }

    const ProgramFolder& folder() const { return folder_; }
    QString database() const { return folder_.database(); }
    QString settings() const { return folder_.settings(); }
    QString path(const QString& relative) const { return dir_.filePath(relative); }

private:
    QTemporaryDir dir_;
    ProgramFolder folder_;
};

} // namespace quillory::test
