// SPDX-License-Identifier: GPL-3.0-or-later
// The tray program's start, as main() runs it, up to the card painted on the screen, in a
// program folder given as the argument (its book and settings). With --book, prints the path of
// the generated book of a million contacts instead (made when it is not there yet).

#include "BookGenerator.h"
#include "FirstPaintExit.h"
#include "app/QuilloryApp.h"
#include "system/ProgramFolder.h"
#include "widgets/PictureButtonAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--book") == 0) {
        std::printf("%s\n", qPrintable(BookGenerator(1000000).path()));
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER | --book\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const FirstPaintExit exitWhenPainted;
    QApplication::setApplicationName(QStringLiteral("Quillory"));
    QGuiApplication::setDesktopFileName(QStringLiteral("quillory"));
    QApplication::setQuitOnLastWindowClosed(false);
    QAccessible::installFactory(&quillory::PictureButtonAccessible::create);
    quillory::QuilloryApp quillory(quillory::ProgramFolder(QString::fromLocal8Bit(argv[1])));
    if (!quillory.start())
        return 1;
    return app.exec();
}
