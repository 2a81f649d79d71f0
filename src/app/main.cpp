#include "platform/ProgramFolder.h"
#include "platform/QuitOnSignal.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillory"));
    quillory::QuitOnSignal quitOnSignal;
    const quillory::ProgramFolder folder(QCoreApplication::applicationDirPath());

    // Stands in for the card window until it is built.
    QLabel placeholder(QStringLiteral("Quillory\nContact book: %1").arg(folder.database()));
    placeholder.setMargin(24);
    placeholder.setWindowTitle(QStringLiteral("Quillory"));
    placeholder.show();
    return app.exec();
}
