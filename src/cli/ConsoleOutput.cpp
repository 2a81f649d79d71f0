// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ConsoleOutput.h"

#include <cstdio>
#include <unistd.h>

namespace quillory {

// Prints the command line's messages and keeps the progress line out of their way. progress()
// marks its line as shown, and summary() and error() wipe a shown line before they write. Whether
// stderr is a terminal is asked once, here.
ConsoleOutput::ConsoleOutput() : terminal_(isatty(STDERR_FILENO) == 1) {}

void ConsoleOutput::clearProgress()
{
    if (!progressShown_)
        return;
    // Back to the first column, then erase to the end of the line.
    std::fputs("\r\x1b[K", stderr);
    progressShown_ = false;
}

void ConsoleOutput::summary(const QString& line)
{
    clearProgress();
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

int ConsoleOutput::error(const QString& message)
{
    clearProgress();
    std::fputs((QStringLiteral("quillory: ") + message + QLatin1Char('\n')).toUtf8().constData(),
               stderr);
    return 1;
}

void ConsoleOutput::progress(const QString& line)
{
    if (!terminal_)
        return;
    std::fputs(("\r" + line).toUtf8().constData(), stderr);
    std::fflush(stderr);
    progressShown_ = true;
}

} // namespace quillory
