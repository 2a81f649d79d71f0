// SPDX-License-Identifier: GPL-3.0-or-later
#include "syncwindow/SyncSchedule.h"

#include <algorithm>

namespace quillory {

namespace {

// Keeps the time the next sync is due and, beside it, the soonest time asked for since the last
// run began. A request can only bring these forward; runStarting() clears the second, and ran()
// sets the first anew from both the interval and what was asked meanwhile.
QDateTime sooner(const QDateTime& a, const QDateTime& b)
{
    if (!a.isValid())
        return b;
    if (!b.isValid())
        return a;
    return std::min(a, b);
}

} // namespace

SyncSchedule::SyncSchedule(const QDateTime& started) : due_(started.addSecs(startDelaySeconds)) {}

void SyncSchedule::contactChanged(const QDateTime& now)
{
    ask(now.addSecs(changeDelaySeconds));
}

void SyncSchedule::networkBack(const QDateTime& now)
{
    ask(now);
}

void SyncSchedule::runStarting()
{
    asked_ = QDateTime();
}

void SyncSchedule::ran(const QDateTime& now, int intervalMinutes)
{
    // A run ending at 12:00 with an interval of 15 makes the next due at 12:15, or at 12:00:20
    // when a contact changed at 11:59:50. An interval of 0 counts as 1.
    due_ = sooner(now.addSecs(qint64(std::max(intervalMinutes, 1)) * 60), asked_);
    asked_ = QDateTime();
}

qint64 SyncSchedule::msUntilDue(const QDateTime& now) const
{
    return std::max<qint64>(now.msecsTo(due_), 0);
}

void SyncSchedule::ask(const QDateTime& at)
{
    due_ = sooner(due_, at);
    asked_ = sooner(asked_, at);
}

} // namespace quillory
