// SPDX-License-Identifier: GPL-3.0-or-later
#include "reminders/TickTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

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

// A timeout as the timer gives it, without waiting for the interval.
void timeOut(TickTimer& timer)
{
    QMetaObject::invokeMethod(&timer, "timeout");
}

TEST(TickTimer, TicksEverySecondOnceStartedAndNoMoreOnceStopped)
{
    int ticks = 0;
    TickTimer timer([&] { ++ticks; });
    EXPECT_EQ(timer.interval(), 1000);
    EXPECT_FALSE(timer.isActive());

    timer.setInterval(10);
    timer.start();
    timer.start();
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(waitFor([&] { return ticks >= 2; }));

    timer.stop();
    const int ticked = ticks;
    QTest::qWait(50);
    EXPECT_EQ(ticks, ticked);
}

TEST(TickTimer, ATickWaitingToRunKeepsTheNextFromQueueingUpAndAStopDropsIt)
{
    int ticks = 0;
    TickTimer timer([&] { ++ticks; });
    timer.start();
    timeOut(timer);
    timeOut(timer);
    timeOut(timer);
    EXPECT_EQ(ticks, 0); // a tick runs from the event loop, not from the timeout
    QCoreApplication::sendPostedEvents(&timer);
    EXPECT_EQ(ticks, 1);

    timeOut(timer);
    timer.stop();
    QCoreApplication::sendPostedEvents(&timer);
    EXPECT_EQ(ticks, 1);
}

// A modal box runs an event loop of its own until it is answered; the ticks go on meanwhile.
TEST(TickTimer, ATickThatOpensAModalBoxDoesNotHoldBackTheNextTicks)
{
    QEventLoop* openBox = nullptr;
    int ticks = 0;
    int ticksWhileOpen = 0;
    TickTimer timer([&] {
        ++ticks;
        if (openBox) {
            if (++ticksWhileOpen == 2)
                openBox->quit();
            return;
        }
        if (ticks > 1)
            return;
        QEventLoop box;
        openBox = &box;
        QTimer::singleShot(5000, &box, &QEventLoop::quit); // never answered: a deadline
        box.exec();
        openBox = nullptr;
    });
    timer.setInterval(10);
    timer.start();
    EXPECT_TRUE(waitFor([&] { return ticks >= 3 && !openBox; }));
    EXPECT_EQ(ticksWhileOpen, 2);
}

TEST(TickTimer, AFailingTickEndsThereAndTheNextOneRuns)
{
    int ticks = 0;
    TickTimer timer([&] {
        ++ticks;
        throw std::runtime_error("the book is locked");
    });
    timer.setInterval(10);
    timer.start();
    EXPECT_TRUE(waitFor([&] { return ticks >= 3; }));
    EXPECT_TRUE(timer.isActive());
}

} // namespace
