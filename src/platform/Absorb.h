#pragma once

#include "platform/DebugLog.h"

#include <exception>
#include <source_location>

namespace quillory {

// Runs one step of a handler that goes on past its failures: a step that fails is skipped,
// nothing is reported to the user (the debug log notes it), and the handler carries on with its
// next step. Returns whether the step ran through.
template <typename Step>
bool absorb(Step&& step, std::source_location where = std::source_location::current())
{
    try {
        step();
        return true;
    } catch (const std::exception&) {
        logAbsorbed(where);
        return false;
    }
}

} // namespace quillory
