#include "app/QuilloryApp.h"
#include "platform/ProgramFolder.h"
#include "platform/QuitOnSignal.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // Answered before any window system is needed, so it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("Quillory " QUILLORY_VERSION);
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillory"));
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillory"));
    // The program lives in the tray: hiding or closing its windows does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    quillory::QuitOnSignal quitOnSignal;
    quillory::QuilloryApp quillory(
        quillory::ProgramFolder::locate(QCoreApplication::applicationDirPath()));
    // A signal during start-up ended the loops of its message boxes; it ends the program too.
    if (!quillory.start() || quitOnSignal.raised())
        return 0;
    return app.exec();
}
