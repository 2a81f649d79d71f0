// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "system/Clock.h"

namespace quillory::test {

// A clock that stands still until the test moves it.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 12, 15), QTime(9, 0)))
        : now_(std::move(start))
    {
    }
    QDateTime now() const override { return now_; }
    void set(QDateTime moment) { now_ = std::move(moment); }
    void advanceDays(int days) { now_ = now_.addDays(days); }
    void advanceSeconds(int seconds) { now_ = now_.addSecs(seconds); }

private:
    QDateTime now_;
};

} // namespace quillory::test
