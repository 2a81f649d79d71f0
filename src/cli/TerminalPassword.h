// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory {

// Asks for a password on the user's terminal (the controlling terminal, else standard input
// when it is one) with echo off, and puts the terminal back as it was, also on Ctrl-C.
class TerminalPassword final
{
public:
    // Throws PasswordError when there is no terminal to ask on, or nothing was typed.
    static QString ask(const QString& prompt);
};

} // namespace quillory
