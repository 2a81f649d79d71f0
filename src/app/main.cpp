// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/QuilloryApp.h"
#include "cli/CommandLine.h"
#include "system/ProgramFolder.h"
#include "system/QuitOnSignal.h"
#include "widgets/PictureButtonAccessible.h"

#include <QAccessible>
#include <QApplication>

int main(int argc, char** argv)
{
    // Importing and exporting need no display: no window and no tray icon is made for them.
    if (quillory::CommandLine::wanted(argc, argv)) {
        QCoreApplication app(argc, argv);
        // The same book and settings the tray program uses, wherever they live.
        return quillory::CommandLine::run(
            QCoreApplication::arguments(),
            quillory::ProgramFolder::locate(QCoreApplication::applicationDirPath()));
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillory"));
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillory"));
    // The program lives in the tray: hiding or closing its windows does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    // Screen readers announce the command pictures as the buttons they are.
    QAccessible::installFactory(&quillory::PictureButtonAccessible::create);
    quillory::QuitOnSignal quitOnSignal;
    quillory::QuilloryApp quillory(
        quillory::ProgramFolder::locate(QCoreApplication::applicationDirPath()));
    // A signal during start-up ended the loops of its message boxes; it ends the program too.
    if (!quillory.start() || quitOnSignal.raised())
        return 0;
    return app.exec();
}
