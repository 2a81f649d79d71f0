// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

namespace quillory {

// What the program goes on past without telling the user, for whoever is looking into a fault.
// Silent unless switched on: QT_LOGGING_RULES="quillory.debug=true".
Q_DECLARE_LOGGING_CATEGORY(debugLog)

// A place in the source. The compilers' own builtins fill it in as default arguments, where they
// give the caller's place: clang 14 has no std::source_location with this standard library.
struct SourcePlace
{
    const char* file;
    int line;
    const char* function;
};

// Notes the failure being handled, where it was absorbed and what it said. Call it from inside
// a catch block.
void logAbsorbed(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                 const char* function = __builtin_FUNCTION());
void logAbsorbed(const SourcePlace& where);

} // namespace quillory
