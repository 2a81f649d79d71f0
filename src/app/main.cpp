#include "app/CommandLine.h"
#include "app/QuilloryApp.h"
#include "platform/ProgramFolder.h"
#include "platform/QuitOnSignal.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Importing and exporting need no display: no window and no tray icon is made for them.
    if (quillory::CommandLine::wanted(argc, argv)) {
        QCoreApplication app(argc, argv);
        return quillory::CommandLine::run(
            QCoreApplication::arguments(),
            quillory::ProgramFolder(QCoreApplication::applicationDirPath()));
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillory"));
    // The program lives in the tray: hiding or closing its windows does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    quillory::QuitOnSignal quitOnSignal;
    quillory::QuilloryApp quillory(QCoreApplication::applicationDirPath());
    if (!quillory.start())
        return 0;
    return app.exec();
}
