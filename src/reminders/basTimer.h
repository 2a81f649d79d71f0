// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SystemTimers.h"

#include <QString>
#include <map>

namespace quillory {

class clsTimer;

// The registry of running timer objects and the one callback every system timer reports to.
class basTimer final
{
public:
    // Only callers that pass this value may register, unregister or tick a timer.
    static constexpr qint32 timerGuard = 0x51554C4C;

    basTimer();

    void AddTimer(clsTimer* timer, int id, qint32 guard);
    void RemoveTimer(int id, qint32 guard);
    // Runs the tick of the timer registered under id; a tick that fails ends there, unseen,
    // and the next one runs as usual.
    void TimerProc(void* window, unsigned message, int id, quint32 time);

    SystemTimers& systemTimers() { return systemTimers_; }

    // Running timers by their id written as decimal digits.
    std::map<QString, clsTimer*> gTimers;

private:
    SystemTimers systemTimers_;
};

} // namespace quillory
