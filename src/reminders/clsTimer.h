// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <functional>

namespace quillory {

class basTimer;

// A periodic tick: enabling starts a system timer with the present interval and registers this
// object for its callback; disabling stops and unregisters it.
class clsTimer final
{
public:
    clsTimer(basTimer& timers, std::function<void()> tick);
    ~clsTimer();
    clsTimer(const clsTimer&) = delete;
    clsTimer& operator=(const clsTimer&) = delete;

    int Interval() const { return interval_; }
    // Takes effect at the next enabling; a running timer keeps its period.
    void setInterval(int milliseconds) { interval_ = milliseconds; }
    bool isEnabled() const { return enabled_; }
    // Starts or stops the ticks.
    void setEnabled(bool enabled);

    // One tick; the guard comes from the callback and is not examined here.
    void Timer_Event(qint32 guard);

private:
    basTimer& timers_;
    std::function<void()> tick_;
    int interval_ = 1000;
    bool enabled_ = false;
    int id_ = 0;
};

} // namespace quillory
