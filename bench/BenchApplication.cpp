// SPDX-License-Identifier: GPL-3.0-or-later
#include "BenchApplication.h"

#include <QApplication>

void ensureApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pictures are not built into this executable, and their absence costs nothing.
    qputenv("QT_LOGGING_RULES", "qt.svg.warning=false");
    static int argc = 1;
    static char name[] = "quillory_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
