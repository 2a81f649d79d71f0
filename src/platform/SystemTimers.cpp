// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemTimers.h"

#include <QDateTime>
#include <QTimerEvent>

namespace quillory {

SystemTimers::SystemTimers(Callback callback) : callback_(std::move(callback)) {}

int SystemTimers::SetTimer(int intervalMs)
{
    const int id = startTimer(intervalMs, Qt::PreciseTimer);
    // Qt returns 0 when it starts no timer, so the map holds only ids that are running.
    if (id != 0)
        timers_[id] = {intervalMs, false};
    return id;
}

bool SystemTimers::KillTimer(int id)
{
    // With the entry gone, a tick already queued for this id is dropped when its turn comes.
    if (timers_.erase(id) == 0)
        return false;
    killTimer(id);
    return true;
}

int SystemTimers::intervalOf(int id) const
{
    const auto timer = timers_.find(id);
    return timer == timers_.end() ? 0 : timer->second.interval;
}

void SystemTimers::timerEvent(QTimerEvent* event)
{
    const int id = event->timerId();
    const auto timer = timers_.find(id);
    if (timer == timers_.end() || timer->second.tickQueued)
        return;
    timer->second.tickQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this, id] {
            // Looked up afresh, since KillTimer() may have run while the tick waited.
            const auto ticking = timers_.find(id);
            if (ticking == timers_.end())
                return;
            // Cleared before the callback: if that opens a modal box, the box's event loop can
            // queue this timer's next tick instead of finding it still marked.
            ticking->second.tickQueued = false;
            callback_(nullptr, timerMessage, id,
                      quint32(QTime::currentTime().msecsSinceStartOfDay()));
        },
        Qt::QueuedConnection);
}

} // namespace quillory
