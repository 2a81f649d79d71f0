#pragma once

#include <exception>

namespace quillory {

// Runs one step of a handler that goes on past its failures: a step that fails is skipped,
// nothing is reported, and the handler carries on with its next step. Returns whether the
// step ran through.
template <typename Step> bool absorb(Step&& step)
{
    try {
        step();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace quillory
