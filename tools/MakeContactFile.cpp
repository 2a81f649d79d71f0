// SPDX-License-Identifier: GPL-3.0-or-later
// Lays out the contact book for the program folder: makes the file with the empty table when
// there is none, and leaves an existing book exactly as it is.
#include "store/ContactFile.h"
#include "store/DbError.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillory-makedb <path/to/phonedata.mdb>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo::exists(path))
        return 0;
    QDir().mkpath(QFileInfo(path).absolutePath());
    try {
        quillory::createContactFile(path);
    } catch (const quillory::DbError& error) {
        std::fprintf(stderr, "quillory-makedb: %s: %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}
