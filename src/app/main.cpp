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
    if (!quillory.start())
        return 0;
    return app.exec();
}
