// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminders/TickTimer.h"

#include "system/DebugLog.h"

namespace quillory {

// Only posts the tick on a timeout and runs it later from the event loop, with tickQueued_ marking
// a posted call.
TickTimer::TickTimer(std::function<void()> tick) : tick_(std::move(tick))
{
    setInterval(1000);
    setTimerType(Qt::PreciseTimer);
    connect(this, &QTimer::timeout, this, &TickTimer::queueTick);
}

void TickTimer::queueTick()
{
    if (tickQueued_)
        return;
    tickQueued_ = true;
    QMetaObject::invokeMethod(this, &TickTimer::runTick, Qt::QueuedConnection);
}

void TickTimer::runTick()
{
    // Cleared before the tick, since a modal box opened inside it would otherwise block later
    // ticks from queuing.
    tickQueued_ = false;
    if (!isActive())
        return;
    try {
        tick_();
    } catch (...) {
        logAbsorbed();
    }
}

} // namespace quillory
