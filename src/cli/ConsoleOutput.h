// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// What the command line says: the summary on stdout, errors on stderr, and while a long run
// goes on a progress line on stderr, only when stderr is a terminal (a log or a pipe gets no
// progress lines).
class ConsoleOutput final
{
public:
    ConsoleOutput();

    void summary(const QString& line);
    // "quillory: " and the message; the exit status to end with.
    int error(const QString& message);
    // Overwrites the progress line.
    void progress(const QString& line);

private:
    void clearProgress();

    bool terminal_;
    bool progressShown_ = false;
};

} // namespace quillory
