// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>
#include <map>

namespace quillory {

// Numbered timers that all report to one callback, as the desktop's own timer service does.
// A tick is delivered from the event loop on its own, so a tick that opens a modal box does
// not hold back the next one; while a tick waits to be delivered, no second one queues up.
class SystemTimers final : public QObject
{
    Q_OBJECT

public:
    // window (always none here), message, timer id, milliseconds since the epoch's day began
    using Callback = std::function<void(void* window, unsigned message, int id, quint32 time)>;
    static constexpr unsigned timerMessage = 0x0113;

    explicit SystemTimers(Callback callback);

    // The new timer's id, or 0 when none could be started.
    int SetTimer(int intervalMs);
    bool KillTimer(int id);

    int running() const { return int(timers_.size()); }
    int intervalOf(int id) const;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Timer
    {
        int interval;
        bool tickQueued;
    };

    Callback callback_;
    std::map<int, Timer> timers_;
};

} // namespace quillory
