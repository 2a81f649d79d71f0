// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program does before a window is on the screen: one line edit, shown.
// The start-up of the card is set against it (startup.sh).

#include "FirstPaintExit.h"

#include <QApplication>
#include <QLineEdit>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const FirstPaintExit exitWhenPainted;
    QLineEdit edit;
    edit.show();
    return app.exec();
}
