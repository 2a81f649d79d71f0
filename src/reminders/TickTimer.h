// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <functional>

namespace quillory {

// The program's periodic tick: a QTimer of one second, stopped until started. Each timeout runs
// the tick from the event loop on its own, so a tick that opens a modal box does not hold back
// the next one, and while one waits to run no second one queues up behind it. A tick that fails
// ends there, unseen (the debug log notes it), and the next one runs as usual. A tick that was
// waiting when the timer stopped does not run.
class TickTimer final : public QTimer
{
public:
    explicit TickTimer(std::function<void()> tick);

private:
    void queueTick();
    void runTick();

    std::function<void()> tick_;
    bool tickQueued_ = false;
};

} // namespace quillory
