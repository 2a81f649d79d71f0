// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

namespace quillory {

class ProgramFolder;

// The program's command-line modes: importing and exporting contacts, help and version. They
// run without a display and beside a running tray program (the book is shared through
// SQLite), print one summary line and end with 0, or print an error on stderr and end with 1
// (2, with the usage, for any argument that is no command or makes no sense).
class CommandLine final
{
public:
    // Whether the arguments are the command line's (a mode, or a mistake refused with the
    // usage) rather than the tray program's, which takes none.
    static bool wanted(int argc, char** argv);
    // Runs the mode the arguments ask for; the process's exit status. Needs a
    // QCoreApplication, and no more.
    static int run(const QStringList& arguments, const ProgramFolder& folder);
};

} // namespace quillory
