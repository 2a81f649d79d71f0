/*
 * Reads the current local date and time from the system.
 */
#pragma once

#include "platform/Clock.h"

namespace quillory {

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace quillory
