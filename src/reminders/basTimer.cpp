// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminders/basTimer.h"

#include "platform/DebugLog.h"
#include "reminders/clsTimer.h"

#include <stdexcept>

namespace quillory {

namespace {

// Routes each system timer callback to the clsTimer registered under its id. A clsTimer adds
// itself when enabled and removes itself when disabled, and TimerProc looks it up in between. A
// wrong guard makes either call do nothing, while a duplicate id on adding or an unknown one on
// removing throws.
QString keyOf(int id)
{
    return QString::number(id);
}

} // namespace

basTimer::basTimer()
    : systemTimers_([this](void* window, unsigned message, int id, quint32 time) {
          TimerProc(window, message, id, time);
      })
{
}

void basTimer::AddTimer(clsTimer* timer, int id, qint32 guard)
{
    if (guard != timerGuard)
        return;
    if (!gTimers.emplace(keyOf(id), timer).second)
        throw std::logic_error("This key is already associated with an element of this collection");
}

void basTimer::RemoveTimer(int id, qint32 guard)
{
    if (guard != timerGuard)
        return;
    if (gTimers.erase(keyOf(id)) == 0)
        throw std::logic_error("Invalid procedure call or argument");
}

void basTimer::TimerProc(void* window, unsigned, int id, quint32)
{
    if (window)
        return;
    const auto timer = gTimers.find(keyOf(id));
    // An id without an entry is dropped quietly here, unlike in RemoveTimer.
    if (timer == gTimers.end())
        return;
    try {
        timer->second->Timer_Event(timerGuard);
    } catch (...) {
        logAbsorbed();
    }
}

} // namespace quillory
