// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/DebugLog.h"

#include <exception>

namespace quillory {

// Runs one step of a handler that goes on past its failures: a step that fails is skipped,
// nothing is reported to the user (the debug log notes it), and the handler carries on with its
// next step. Returns whether the step ran through.
template <typename Step>
bool absorb(Step&& step, const char* file = __builtin_FILE(), int line = __builtin_LINE(),
            const char* function = __builtin_FUNCTION())
{
    try {
        step();
        return true;
    } catch (const std::exception&) {
        logAbsorbed(SourcePlace{file, line, function});
        return false;
    }
}

} // namespace quillory
