// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminders/clsTimer.h"

#include "platform/DebugLog.h"
#include "reminders/basTimer.h"

namespace quillory {

clsTimer::clsTimer(basTimer& timers, std::function<void()> tick)
    : timers_(timers), tick_(std::move(tick))
{
}

clsTimer::~clsTimer()
{
    try {
        setEnabled(false);
    } catch (...) {
        logAbsorbed();
    }
}

void clsTimer::setEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled) {
        // A timer that could not start still counts as enabled, under id 0, and never ticks.
        id_ = timers_.systemTimers().SetTimer(interval_);
        timers_.AddTimer(this, id_, basTimer::timerGuard);
    } else {
        timers_.systemTimers().KillTimer(id_);
        timers_.RemoveTimer(id_, basTimer::timerGuard);
    }
}

void clsTimer::Timer_Event(qint32)
{
    tick_();
}

} // namespace quillory
