#include "app/QuilloryApp.h"
#include "platform/QuitOnSignal.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillory"));
    // The program lives in the tray: hiding or closing its windows does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    quillory::QuitOnSignal quitOnSignal;
    quillory::QuilloryApp quillory(QCoreApplication::applicationDirPath());
    // A signal during start-up ended the loops of its message boxes; it ends the program too.
    if (!quillory.start() || quitOnSignal.raised())
        return 0;
    return app.exec();
}
