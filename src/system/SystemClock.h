// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/Clock.h"

namespace quillory {

// Answers Clock with the machine's current local time, read afresh at each call.
class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace quillory
