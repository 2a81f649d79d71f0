// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminders/basTimer.h"
#include "reminders/clsTimer.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace quillory;

namespace {

// Lets the event loop run until the condition holds or a generous deadline passes.
bool waitFor(const std::function<bool()>& condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < 5000)
        QTest::qWait(5);
    return condition();
}

TEST(ClsTimer, EnablingTwiceStartsOneTimerAndDisablingStopsIt)
{
    basTimer timers;
    int ticks = 0;
    clsTimer timer(timers, [&] { ++ticks; });
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_FALSE(timer.isEnabled());
    timer.setEnabled(false); // off while off: nothing to stop
    EXPECT_EQ(timers.systemTimers().running(), 0);

    timer.setInterval(10);
    timer.setEnabled(true);
    timer.setEnabled(true);
    EXPECT_EQ(timers.systemTimers().running(), 1);
    EXPECT_EQ(timers.gTimers.size(), 1u);
    EXPECT_TRUE(waitFor([&] { return ticks >= 2; }));

    timer.setEnabled(false);
    EXPECT_EQ(timers.systemTimers().running(), 0);
    EXPECT_TRUE(timers.gTimers.empty());
}

TEST(ClsTimer, ANewIntervalWaitsForTheNextEnabling)
{
    basTimer timers;
    clsTimer timer(timers, [] {});
    timer.setEnabled(true);
    const int id = timers.gTimers.begin()->first.toInt();
    timer.setInterval(250);
    EXPECT_EQ(timers.systemTimers().intervalOf(id), 1000);
    timer.setEnabled(false);
    timer.setEnabled(true);
    EXPECT_EQ(timers.systemTimers().intervalOf(timers.gTimers.begin()->first.toInt()), 250);
}

TEST(ClsTimer, DestroyingARunningTimerStopsIt)
{
    basTimer timers;
    {
        clsTimer timer(timers, [] {});
        timer.setEnabled(true);
    }
    EXPECT_EQ(timers.systemTimers().running(), 0);
    EXPECT_TRUE(timers.gTimers.empty());
}

TEST(BasTimer, OnlyTheGuardRegistersAndOnlyRegisteredWindowlessTimersTick)
{
    basTimer timers;
    int ticks = 0;
    clsTimer timer(timers, [&] { ++ticks; });
    timers.AddTimer(&timer, 42, basTimer::timerGuard + 1);
    EXPECT_TRUE(timers.gTimers.empty());
    timers.AddTimer(&timer, 42, basTimer::timerGuard);
    EXPECT_EQ(timers.gTimers.count("42"), 1u);

    int window = 0;
    timers.TimerProc(&window, SystemTimers::timerMessage, 42, 0);
    timers.TimerProc(nullptr, SystemTimers::timerMessage, 7, 0);
    EXPECT_EQ(ticks, 0);
    timers.TimerProc(nullptr, SystemTimers::timerMessage, 42, 0);
    EXPECT_EQ(ticks, 1);

    timers.RemoveTimer(42, 0);
    EXPECT_EQ(timers.gTimers.count("42"), 1u);
    timers.RemoveTimer(42, basTimer::timerGuard);
    EXPECT_TRUE(timers.gTimers.empty());
}

TEST(BasTimer, AFailingTickDoesNotStopTheTimer)
{
    basTimer timers;
    int ticks = 0;
    clsTimer timer(timers, [&] {
        ++ticks;
        throw std::runtime_error("the book is locked");
    });
    timer.setInterval(10);
    timer.setEnabled(true);
    EXPECT_TRUE(waitFor([&] { return ticks >= 3; }));
    EXPECT_TRUE(timer.isEnabled());
}

} // namespace
